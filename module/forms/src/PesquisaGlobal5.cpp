/*
 * Variant of TF_PesquisaGlobal2 that keeps the ROWID column out of sight, accepts an initial order
 * field and, after each search, offers a lone row for acceptance through aceitaLinhaUnica. ROWID
 * is only hidden in the grid and removed from the field list. It stays in the query, so
 * ResultField can still return it.
 */
#include "forms/PesquisaGlobal5.h"

#include "forms/PesquisaGlobalGrid.h"

#include "db/Query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace forms {

namespace {
const QString kRowId = QStringLiteral("ROWID");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : TF_PesquisaGlobal2(QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("&Localizar"),
                         QStringLiteral("Localizar"), operadoresPesquisa5(), 540, 438, owner)
{
    B_Busca->setToolTip(QStringLiteral("Localiza um registro"));
    // Matches the empty search box at the start. From then on textChanged decides, and since the
    // text is not trimmed, a single space enables the button.
    B_Busca->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Busca->setEnabled(!text.isEmpty()); });
}

// Sets the hidden state of every column rather than only of ROWID, so a column hidden for an
// earlier statement becomes visible again.
void TF_PesquisaGlobal5::ajustaColunas()
{
    // The row address serves the caller's statement, not the person choosing.
    for (int column = 0; column < DataSource1->columnCount(); ++column)
        DBGrid1->setColumnHidden(column, DataSource1->fieldName(column).toUpper() == kRowId);
    // This match ignores case. It gives -1 once the item is gone, so repeated calls do no harm.
    const int item = ComboBox1->findText(kRowId, Qt::MatchFixedString);
    if (item >= 0)
        ComboBox1->removeItem(item);
}

rtl::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                      int DefaultOperator, pgStyle Style, const QString& OrderField)
{
    abreConsulta(SQL, OrderField);
    preparaPainel(DefaultField, DefaultOperator, Style);
    return executaModal(ResultField);
}

QVariant TF_PesquisaGlobal5::Pesquisar(const QString& sql, int resultField, int defaultField,
                                       int defaultOperator, int style, const QString& orderField)
{
    return chamadaExterna([&] {
        return valorExterno(
            Open(sql, resultField, defaultField, defaultOperator, estiloExterno(style), orderField));
    });
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    Ampulheta ampulheta;
    substituiClausulaWhere(Query->SQL(), linhaWhereAtual());
    Query->Open();
    // Has to follow the opening, since it judges the rows the new search found.
    aceitaLinhaUnica();
}

} // namespace forms
