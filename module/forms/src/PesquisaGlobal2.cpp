/*
 * Searches by rewriting the SQL text itself: the panel's choices give the WHERE clause, a clicked
 * column title gives the ORDER BY, and the query is opened again. Open works in a fixed order:
 * abreConsulta loads and opens the statement, preparaPainel sets up the search panel, and
 * executaModal runs the window and reads the value. The order matters because the value is read
 * from the open query, which executaModal closes at the end. Result columns count from 1 here.
 */
#include "forms/PesquisaGlobal2.h"

#include "forms/PesquisaGlobalGrid.h"

#include "db/Query.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace forms {

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TF_PesquisaGlobal2(QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("&Pesquisar"),
                         QStringLiteral("&Localizar"), operadoresPesquisa2(), 705, 440, owner)
{
}

// Lets a derived window such as TF_PesquisaGlobal5 supply its own name, captions, operators and
// size while sharing the grid model and the column handling.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(const QString& name, const QString& searchCaption,
                                       const QString& panelItemCaption, const QStringList& operators,
                                       int clientWidth, int clientHeight, QWidget* owner)
    : TF_PesquisaWordSearch(name, searchCaption, panelItemCaption, operators, clientWidth, clientHeight,
                            owner)
{
    DataSource1 = new PesquisaGridModel(*Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    setGridModel(DataSource1);
    connect(Query, &db::Query::afterOpen, this, [this] { ajustaColunas(); });
}

void TF_PesquisaGlobal2::abreConsulta(const QString& SQL, const QString& OrderField)
{
    Query->Close();
    Query->SQL().setText(sqlPesquisa2(SQL, OrderField));
    Query->Open();
}

void TF_PesquisaGlobal2::preparaPainel(int DefaultField, int DefaultOperator, pgStyle Style)
{
    WordSearch = Style == pgWordSearch;
    if (Style == pgWordSearch) {
        B_Busca->show();
        Panel_Pesquisa->show();
        ItemBusca->setEnabled(true);
        preencheColunas();
        selecionaItem(ComboBox1, DefaultField);
        // The field list has just been filled, so columns that ajustaColunas drops must be dropped
        // again. DefaultField was applied before that, so it refers to the full list.
        ajustaColunas();
        selecionaItem(ComboBox2, DefaultOperator);
        tag_ = 1;
    } else {
        B_Busca->hide();
        Panel_Pesquisa->hide();
        ItemBusca->setEnabled(false);
        tag_ = 0;
    }
}

// Gives a null variant when the window is cancelled or no row is current. resultField 1 reads
// query column 0.
rtl::Variant TF_PesquisaGlobal2::executaModal(int resultField)
{
    ResultField = resultField;
    rtl::Variant result = rtl::Variant::null();
    try {
        // Checked inside the try, so that a bad position also closes the query abreConsulta
        // opened.
        verificaColunaResultado(resultField, 1);
        if (runModal()) {
            const int row = currentRow();
            if (row >= 0)
                result = rtl::Variant::fromQVariant(Query->valueAt(row, resultField - 1));
        }
    } catch (...) {
        Query->Close();
        throw;
    }
    Query->Close();
    return result;
}

rtl::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                      int DefaultOperator, pgStyle Style)
{
    abreConsulta(SQL, QString());
    preparaPainel(DefaultField, DefaultOperator, Style);
    return executaModal(ResultField);
}

QVariant TF_PesquisaGlobal2::Pesquisar(const QString& sql, int resultField, int defaultField,
                                       int defaultOperator, int style)
{
    return chamadaExterna([&] {
        return valorExterno(Open(sql, resultField, defaultField, defaultOperator, estiloExterno(style)));
    });
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    Ampulheta ampulheta;
    // Edits the text now in the query, not the caller's original, so changes made by earlier
    // searches and title clicks are its starting point.
    substituiClausulaWhere(Query->SQL(), linhaWhereAtual());
    Query->Open();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column)
{
    const QString field = DataSource1->fieldName(column);
    // A column with no field name behind it cannot be ordered by, so the click does nothing.
    if (field.isEmpty())
        return;
    Ampulheta ampulheta;
    substituiClausulaOrderBy(Query->SQL(), field);
    Query->Open();
}

} // namespace forms
