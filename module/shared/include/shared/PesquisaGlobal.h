#pragma once
// The module's look-up dialogs as a caller outside the module sees them.
//
// The library start-up makes one of each dialog, a hidden top-level window
// named as below; no export opens them. A caller (the host, another module in
// the same process) reaches them through this contract: it finds the dialog
// among the application's top-level widgets by its object name and calls one
// of its invokable methods by name, with Qt types only, so it never needs the
// dialogs' classes. The dialog runs modally through the interaction seam and
// returns what the person chose.
//
//   F_PesquisaGlobal          Pesquisar(QString sql, int resultField, bool wordSearch) -> QVariant
//                             Resultado(int index) -> QVariant  (column of the accepted row, 1-based)
//   F_PesquisaGlobal2         Pesquisar(QString sql, int resultField, int defaultField,
//                                       int defaultOperator, int style) -> QVariant
//   F_PesquisaGlobal5         Pesquisar(... as above ..., QString orderField) -> QVariant
//   F_PesquisaGlobal5Report   Pesquisar(QVariantMap parametros) -> QVariant (a QStringList)
//
// A cancelled dialog returns an invalid QVariant (Null, or no list for the
// report dialog). A failure inside the call (a statement the database refuses,
// a parameter of the wrong kind) is never thrown across the call: the dialog
// records its message with setCallError and returns an invalid QVariant; the
// helpers below turn that record into an rtl::Exception.

#include "rtl/Exception.h"
#include "shared/CallError.h"

#include <QApplication>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <optional>

namespace modshared {

namespace pesquisa {

// Object names of the four dialogs.
inline const char* const F_PesquisaGlobal = "F_PesquisaGlobal";
inline const char* const F_PesquisaGlobal2 = "F_PesquisaGlobal2";
inline const char* const F_PesquisaGlobal5 = "F_PesquisaGlobal5";
inline const char* const F_PesquisaGlobal5Report = "F_PesquisaGlobal5Report";

// Invokable methods.
inline const char* const Pesquisar = "Pesquisar";
inline const char* const Resultado = "Resultado";

// style of F_PesquisaGlobal2 and F_PesquisaGlobal5: only the list, or the list
// with the search panel.
enum Estilo { Single = 0, WordSearch = 1 };

// Keys of the report dialog's parameters; a key left out keeps its reset value
// (ResultField 1, DefaultField 2, DefaultOperator 3, WordSearch style, the rest
// empty or false). Any other key is refused.
inline const char* const Sql = "Sql";                                         // QString
inline const char* const ResultField = "ResultField";                         // int
inline const char* const DefaultField = "DefaultField";                       // int
inline const char* const DefaultOperator = "DefaultOperator";                 // int
inline const char* const nomeCampoAtivo = "nomeCampoAtivo";                   // QString
inline const char* const Style = "Style";                                     // int (Estilo)
inline const char* const utilizaMultiplasSelecao = "utilizaMultiplasSelecao"; // bool

} // namespace pesquisa

// The dialog of that object name among the top-level widgets; raises an
// rtl::Exception naming it when there is none (the module is not loaded, or
// was released).
inline QWidget* dialogoPesquisa(const char* instance)
{
    const QString name = QLatin1String(instance);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    throw rtl::Exception(QStringLiteral("Diálogo de pesquisa '%1' não encontrado.").arg(name));
}

namespace detail {

// The dialog, once it is known to offer the method of that signature
// ("Pesquisar(QString,int,bool)"); raises naming what is missing.
inline QWidget* dialogoComMetodo(const char* instance, const char* signature)
{
    QWidget* dialog = dialogoPesquisa(instance);
    if (dialog->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) < 0)
        throw rtl::Exception(QStringLiteral("O diálogo '%1' não oferece o método %2.")
                                 .arg(QLatin1String(instance), QLatin1String(signature)));
    clearCallError();
    return dialog;
}

// What a call returned; raises with the message the dialog recorded.
inline QVariant resultadoDaChamada(bool called, const QVariant& result, const char* instance,
                                   const char* signature)
{
    if (std::optional<QString> error = takeCallError())
        throw rtl::Exception(*error);
    if (!called)
        throw rtl::Exception(QStringLiteral("O método %2 do diálogo '%1' não pôde ser chamado.")
                                 .arg(QLatin1String(instance), QLatin1String(signature)));
    return result;
}

} // namespace detail

// TF_PesquisaGlobal over the caller's statement (its condition uses the
// parameter WordSearch); resultField counts from 0. The value, or an invalid
// QVariant on cancel.
inline QVariant pesquisaGlobal(const QString& sql, int resultField, bool wordSearch)
{
    const char* signature = "Pesquisar(QString,int,bool)";
    QWidget* dialog = detail::dialogoComMetodo(pesquisa::F_PesquisaGlobal, signature);
    QVariant result;
    const bool called = QMetaObject::invokeMethod(dialog, pesquisa::Pesquisar, Qt::DirectConnection,
                                                  Q_RETURN_ARG(QVariant, result), Q_ARG(QString, sql),
                                                  Q_ARG(int, resultField), Q_ARG(bool, wordSearch));
    return detail::resultadoDaChamada(called, result, pesquisa::F_PesquisaGlobal, signature);
}

// Column index (1-based) of the row the last pesquisaGlobal accepted; an index
// outside the row raises.
inline QVariant pesquisaGlobalResultado(int index)
{
    const char* signature = "Resultado(int)";
    QWidget* dialog = detail::dialogoComMetodo(pesquisa::F_PesquisaGlobal, signature);
    QVariant result;
    const bool called = QMetaObject::invokeMethod(dialog, pesquisa::Resultado, Qt::DirectConnection,
                                                  Q_RETURN_ARG(QVariant, result), Q_ARG(int, index));
    return detail::resultadoDaChamada(called, result, pesquisa::F_PesquisaGlobal, signature);
}

// TF_PesquisaGlobal2; positions count from 1.
inline QVariant pesquisaGlobal2(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                pesquisa::Estilo style)
{
    const char* signature = "Pesquisar(QString,int,int,int,int)";
    QWidget* dialog = detail::dialogoComMetodo(pesquisa::F_PesquisaGlobal2, signature);
    QVariant result;
    const bool called = QMetaObject::invokeMethod(dialog, pesquisa::Pesquisar, Qt::DirectConnection,
                                                  Q_RETURN_ARG(QVariant, result), Q_ARG(QString, sql),
                                                  Q_ARG(int, resultField), Q_ARG(int, defaultField),
                                                  Q_ARG(int, defaultOperator), Q_ARG(int, int(style)));
    return detail::resultadoDaChamada(called, result, pesquisa::F_PesquisaGlobal2, signature);
}

// TF_PesquisaGlobal5; orderField empty for the statement's own order.
inline QVariant pesquisaGlobal5(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                pesquisa::Estilo style, const QString& orderField)
{
    const char* signature = "Pesquisar(QString,int,int,int,int,QString)";
    QWidget* dialog = detail::dialogoComMetodo(pesquisa::F_PesquisaGlobal5, signature);
    QVariant result;
    const bool called = QMetaObject::invokeMethod(
        dialog, pesquisa::Pesquisar, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
        Q_ARG(QString, sql), Q_ARG(int, resultField), Q_ARG(int, defaultField), Q_ARG(int, defaultOperator),
        Q_ARG(int, int(style)), Q_ARG(QString, orderField));
    return detail::resultadoDaChamada(called, result, pesquisa::F_PesquisaGlobal5, signature);
}

// TF_PesquisaGlobal5Report with parameters under the keys above. The values
// chosen, or no list on cancel (and on a failure inside the dialog, which it
// swallows as it does for every caller, but for a result column the statement
// lacks: that raises).
inline std::optional<QStringList> pesquisaGlobal5Report(const QVariantMap& parametros)
{
    const char* signature = "Pesquisar(QVariantMap)";
    QWidget* dialog = detail::dialogoComMetodo(pesquisa::F_PesquisaGlobal5Report, signature);
    QVariant result;
    const bool called =
        QMetaObject::invokeMethod(dialog, pesquisa::Pesquisar, Qt::DirectConnection,
                                  Q_RETURN_ARG(QVariant, result), Q_ARG(QVariantMap, parametros));
    detail::resultadoDaChamada(called, result, pesquisa::F_PesquisaGlobal5Report, signature);
    if (!result.isValid())
        return std::nullopt;
    return result.toStringList();
}

} // namespace modshared
