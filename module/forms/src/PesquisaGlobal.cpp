/*
 * Runs a modal search whose filter is a parameter named WordSearch bound into the caller's SQL,
 * and returns one column of the chosen row. Pesquisar stores the statement, the result column and
 * the mode, then calls Open, which opens the query through FormShow, runs the window and copies
 * the chosen row into Results. GetResults reads that copy afterwards, once the query is closed.
 * With word search on, the statement needs the WordSearch parameter. ResultField counts columns
 * from 0, but GetResults counts them from 1.
 */
#include "forms/PesquisaGlobal.h"

#include "forms/PesquisaGlobalGrid.h"

#include "db/Query.h"
#include "rtl/Exception.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace forms {

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : TF_PesquisaGlobalBase(QStringLiteral("F_PesquisaGlobal"), QStringLiteral("&Pesquisar"),
                            QStringLiteral("&Localizar"), 426, 336, owner)
{
    GroupModo = new QGroupBox(QStringLiteral("Modo de Pesquisa:"), Panel_Pesquisa);
    GroupModo->setObjectName(QStringLiteral("GroupModo"));
    const auto radio = [this](const char* name, const QString& caption, const QString& hint) {
        auto* r = new QRadioButton(caption, GroupModo);
        r->setObjectName(QString::fromLatin1(name));
        r->setToolTip(hint);
        return r;
    };
    RadioConteudo = radio("RadioConteudo", QStringLiteral("Conteúdo"),
                          QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioIniciado = radio("RadioIniciado", QStringLiteral("Iniciado por"),
                          QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioFinalizado = radio("RadioFinalizado", QStringLiteral("Finalizado por"),
                            QStringLiteral("Considera o final do campo para executar a pesquisa"));
    // "Contains" is also the mode valorPesquisa falls back to when neither of the other two
    // buttons is checked.
    RadioConteudo->setChecked(true);
    auto* modes = new QHBoxLayout(GroupModo);
    modes->addWidget(RadioConteudo);
    modes->addWidget(RadioIniciado);
    modes->addWidget(RadioFinalizado);
    panelLayout_->insertWidget(0, GroupModo);

    setGridModel(new PesquisaGridModel(*Query, this));
    DBGrid1->model()->setObjectName(QStringLiteral("DataSource1"));
}

// Upper-cases and trims the text, then puts % on each open side: " ana " becomes "%ANA%", "ANA%"
// or "%ANA" depending on the mode. Empty text leaves only wildcards.
QString TF_PesquisaGlobal::valorPesquisa(const QString& typed) const
{
    const QString value = typed.toUpper().trimmed();
    if (RadioIniciado->isChecked())
        return value + QLatin1Char('%');
    if (RadioFinalizado->isChecked())
        return QLatin1Char('%') + value;
    return QLatin1Char('%') + value + QLatin1Char('%');
}

void TF_PesquisaGlobal::FormShow()
{
    ItemBusca->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel_Pesquisa->show();
        tag_ = 1;
        // The box was cleared above, so the first search binds only wildcards and the list starts
        // unfiltered.
        Query->ParamByName(QStringLiteral("WordSearch")).setAsString(valorPesquisa(Word_Search->text()));
    } else {
        Panel_Pesquisa->hide();
        tag_ = 0;
    }
    Query->Close();
    Query->Open();
}

rtl::Variant TF_PesquisaGlobal::Open()
{
    // Emptied before anything can fail or be cancelled, so GetResults never returns values from an
    // earlier search.
    Results.clear();
    rtl::Variant result = rtl::Variant::null();
    try {
        FormShow();
        verificaColunaResultado(ResultField, 0);
        if (runModal()) {
            const int row = currentRow();
            if (row >= 0) {
                // The whole row is copied while the query is still open, because it is closed
                // before returning.
                for (int column = 0; column < Query->FieldCount(); ++column)
                    Results.push_back(rtl::Variant::fromQVariant(Query->valueAt(row, column)));
                result = rtl::Variant::fromQVariant(Query->valueAt(row, ResultField));
            }
        }
    } catch (...) {
        // Closes the query on failure too, then lets the caller see the error.
        Query->Close();
        throw;
    }
    Query->Close();
    return result;
}

rtl::Variant TF_PesquisaGlobal::GetResults(int index) const
{
    // Valid positions run from 1 to the number of columns: after a three-column row, 3 reads
    // Results[2] and 4 throws. After a cancelled search each index throws.
    if (index < 1 || index > int(Results.size()))
        throw rtl::Exception(QStringLiteral("Coluna %1 fora do resultado da pesquisa (1 a %2).")
                                 .arg(index)
                                 .arg(Results.size()));
    return Results[size_t(index - 1)];
}

QVariant TF_PesquisaGlobal::Pesquisar(const QString& sql, int resultField, bool wordSearch)
{
    return chamadaExterna([&] {
        Query->Close();
        Query->SQL().setText(sql);
        ResultField = resultField;
        WordSearch = wordSearch;
        return valorExterno(Open());
    });
}

QVariant TF_PesquisaGlobal::Resultado(int index) const
{
    return chamadaExterna([&] { return valorExterno(GetResults(index)); });
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    Ampulheta ampulheta;
    // Unlike FormShow, this binds what is typed at the moment of the click. The query is then
    // closed and opened so the statement runs with the new value.
    Query->ParamByName(QStringLiteral("WordSearch")).setAsString(valorPesquisa(Word_Search->text()));
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    OrdenaGridPorColuna(DBGrid1, column);
}

} // namespace forms
