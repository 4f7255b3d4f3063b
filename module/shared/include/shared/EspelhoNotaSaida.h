#pragma once
// The host's mirror-invoice window as both sides see it.
//
// The host builds TF_Espelho_Nota_Saida with its own code; the module never
// links it. What they share is this contract: the names of the window's
// components and the accessors that find them by name on the window, raising
// an rtl::Exception that names a missing or mistyped component. The component
// types (db::Query, matrix::TRDprint) live in shared libraries, so both sides
// agree on them. SQLImprimeNota (the header statement's lines) and
// NumeroContinuacao (a number the host fills) are properties of the window.

#include "db/Query.h"
#include "matrix/TRDprint.h"
#include "rtl/Exception.h"
#include "ui/Interaction.h"
#include "ui/Printing.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace modshared {

namespace espelho {

inline const char* const ClassName = "TF_Espelho_Nota_Saida";
inline const char* const InstanceName = "F_Espelho_Nota_Saida";
inline const char* const Caption = "Impressão do Espelho das Notas de Saída";

// Component names.
inline const char* const PrintDialog1 = "PrintDialog1";
inline const char* const RDprint = "RDprint";
inline const char* const Q_Imprime_Nota = "Q_Imprime_Nota";
inline const char* const Q_Item_Nota = "Q_Item_Nota";
inline const char* const Q_Item_Nota_MetodoC = "Q_Item_Nota_MetodoC";
inline const char* const Q_Item_Nota_Servico = "Q_Item_Nota_Servico";
inline const char* const Q_Observacao = "Q_Observacao";
inline const char* const Q_ObservacaoMarchant = "Q_ObservacaoMarchant";
inline const char* const Q_Observacao_MetodoC = "Q_Observacao_MetodoC";
inline const char* const Q_VerificaMarchant = "Q_VerificaMarchant";
inline const char* const Q_VerificaDistribuicao = "Q_VerificaDistribuicao";
inline const char* const Q_Parametros = "Q_Parametros";
inline const char* const Q_Frete = "Q_Frete";
inline const char* const Q_Resumo = "Q_Resumo";
inline const char* const Q_PesoNota = "Q_PesoNota";
inline const char* const Q_PesquisaEmpresa = "Q_PesquisaEmpresa";
inline const char* const Q_Nota_Saida = "Q_Nota_Saida";
// Properties of the window.
inline const char* const SQLImprimeNota = "SQLImprimeNota";       // QStringList
inline const char* const NumeroContinuacao = "NumeroContinuacao"; // double

} // namespace espelho

// The window behind the host's variable, with its components found by name.
class EspelhoNotaSaida
{
  public:
    // The address of the host's window variable; a null address or an empty
    // variable raises.
    static EspelhoNotaSaida fromVariable(QWidget** variable)
    {
        if (variable == nullptr || *variable == nullptr)
            throw rtl::Exception(QStringLiteral("%1: a janela do host não foi informada")
                                     .arg(QLatin1String(espelho::ClassName)));
        return EspelhoNotaSaida(*variable);
    }

    explicit EspelhoNotaSaida(QWidget* window) : window_(window) {}
    QWidget* window() const { return window_; }

    // Runs the window's print dialog through the interaction seam, so batch
    // runs and tests answer it from a script. The dialog component only has to
    // exist; a "Copies" property on it is offered and takes the number chosen.
    // True when the user confirmed.
    bool ExecutePrintDialog(int& copies) const
    {
        QObject* dialog = component(espelho::PrintDialog1);
        ui::PrintRequest request;
        request.title = window_->windowTitle();
        bool ok = false;
        const int offered = dialog->property("Copies").toInt(&ok);
        request.copies = ok && offered > 0 ? offered : 1;
        const ui::PrintChoice choice = ui::Interaction::current().printDialog(request);
        copies = choice.accepted && choice.copies > 0 ? choice.copies : request.copies;
        return choice.accepted;
    }
    matrix::TRDprint& RDprint() const
    {
        auto* printer = qobject_cast<matrix::TRDprint*>(component(espelho::RDprint));
        if (printer == nullptr)
            throw wrongKind(espelho::RDprint, "TRDprint");
        return *printer;
    }
    db::Query& Q_Imprime_Nota() const { return query(espelho::Q_Imprime_Nota); }
    db::Query& Q_Item_Nota() const { return query(espelho::Q_Item_Nota); }
    db::Query& Q_Item_Nota_MetodoC() const { return query(espelho::Q_Item_Nota_MetodoC); }
    db::Query& Q_Item_Nota_Servico() const { return query(espelho::Q_Item_Nota_Servico); }
    db::Query& Q_Observacao() const { return query(espelho::Q_Observacao); }
    db::Query& Q_ObservacaoMarchant() const { return query(espelho::Q_ObservacaoMarchant); }
    db::Query& Q_Observacao_MetodoC() const { return query(espelho::Q_Observacao_MetodoC); }
    db::Query& Q_VerificaMarchant() const { return query(espelho::Q_VerificaMarchant); }
    db::Query& Q_VerificaDistribuicao() const { return query(espelho::Q_VerificaDistribuicao); }
    db::Query& Q_Parametros() const { return query(espelho::Q_Parametros); }
    db::Query& Q_Frete() const { return query(espelho::Q_Frete); }
    db::Query& Q_Resumo() const { return query(espelho::Q_Resumo); }
    db::Query& Q_PesoNota() const { return query(espelho::Q_PesoNota); }
    db::Query& Q_PesquisaEmpresa() const { return query(espelho::Q_PesquisaEmpresa); }
    db::Query& Q_Nota_Saida() const { return query(espelho::Q_Nota_Saida); }

    QStringList SQLImprimeNota() const
    {
        const QVariant value = property(espelho::SQLImprimeNota);
        if (!value.canConvert<QStringList>())
            throw wrongKind(espelho::SQLImprimeNota, "lista de linhas");
        return value.toStringList();
    }
    double NumeroContinuacao() const
    {
        bool ok = false;
        const double value = property(espelho::NumeroContinuacao).toDouble(&ok);
        if (!ok)
            throw wrongKind(espelho::NumeroContinuacao, "número");
        return value;
    }

    db::Query& query(const char* name) const
    {
        auto* found = qobject_cast<db::Query*>(component(name));
        if (found == nullptr)
            throw wrongKind(name, "query");
        return *found;
    }

  private:
    QObject* component(const char* name) const
    {
        QObject* found = window_->findChild<QObject*>(QLatin1String(name));
        if (found == nullptr)
            throw rtl::Exception(QStringLiteral("%1: componente '%2' não encontrado")
                                     .arg(window_->objectName(), QLatin1String(name)));
        return found;
    }
    QVariant property(const char* name) const
    {
        const QVariant value = window_->property(name);
        if (!value.isValid())
            throw rtl::Exception(QStringLiteral("%1: propriedade '%2' não encontrada")
                                     .arg(window_->objectName(), QLatin1String(name)));
        return value;
    }
    rtl::Exception wrongKind(const char* name, const char* kind) const
    {
        return rtl::Exception(QStringLiteral("%1: o componente '%2' não é do tipo %3")
                                  .arg(window_->objectName(), QLatin1String(name), QString::fromUtf8(kind)));
    }

    QWidget* window_;
};

} // namespace modshared
