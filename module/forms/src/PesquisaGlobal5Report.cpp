/*
 * Searches with optional marking of several rows and an optional active/inactive filter, and
 * returns the chosen values as a list of strings. Pesquisar turns a map of named parameters into
 * parametrosPesquisa, and Open runs executa, then closes the query and resets those parameters.
 * executa opens the statement once to learn its columns, prepares the panels from them, and runs a
 * first search that may settle the answer without showing the window. Marks and row order live in
 * the grid model, so resultado translates grid rows to query rows before reading values.
 */
#include "forms/PesquisaGlobal5Report.h"

#include "basewindows/GridColumns.h"
#include "forms/PesquisaGlobal5ReportGrid.h"
#include "forms/PesquisaGlobalGrid.h"

#include "db/Query.h"
#include "rtl/Exception.h"
#include "shared/PesquisaGlobal.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace forms {

namespace {

// Name removed from the list of searchable fields in multi-selection. The marks themselves are
// read by position, from the first query column.
const QString kSel = QStringLiteral("SEL");

QPushButton* markingButton(QWidget* owner, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(text);
    // Keeps Enter in the dialog from pressing a marking button and changing the marks by accident.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : TF_PesquisaWordSearch(QStringLiteral("F_PesquisaGlobal5Report"), QStringLiteral("&Localizar"),
                            QStringLiteral("Localizar"), operadoresPesquisa5(), 526, 380, owner)
{
    B_Busca->setToolTip(QStringLiteral("Localiza um registro"));
    B_Busca->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Busca->setEnabled(!text.isEmpty()); });

    pnlAtivo = new QFrame(Panel_Pesquisa);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* activeRow = new QHBoxLayout(pnlAtivo);
    activeRow->setContentsMargins(0, 0, 0, 0);
    activeRow->addWidget(chkAtivos);
    activeRow->addWidget(chkInativos);
    activeRow->addStretch(1);
    // Stays hidden until executa knows whether the statement has an active field. B_LocalizaClick
    // takes this hidden state as the sign that the filter is off.
    pnlAtivo->hide();

    pnlMultiplasSelecao = new QFrame(Panel_Pesquisa);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    btnSelecionarTodos =
        markingButton(pnlMultiplasSelecao, "btnSelecionarTodos", QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos =
        markingButton(pnlMultiplasSelecao, "btnDesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao =
        markingButton(pnlMultiplasSelecao, "btnInverterSelecao", QStringLiteral("Inverter Seleção"));
    auto* markingRow = new QHBoxLayout(pnlMultiplasSelecao);
    markingRow->setContentsMargins(0, 0, 0, 0);
    markingRow->addWidget(btnSelecionarTodos);
    markingRow->addWidget(btnDesmarcarTodos);
    markingRow->addWidget(btnInverterSelecao);
    markingRow->addStretch(1);
    pnlMultiplasSelecao->hide();

    panelLayout_->addWidget(pnlAtivo);
    panelLayout_->addWidget(pnlMultiplasSelecao);

    DataSource1 = new PesquisaReportGridModel(*Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    setGridModel(DataSource1);
    // Connected after setGridModel because the view gets its selection model together with its
    // model. Setting another model later would leave this connection on the old selection model,
    // and the row colours would stop following the current row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { DataSource1->setCurrentRow(current.row()); });
    // Only the selection column takes a click: a mark, stored as 1 or 0.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Uses clicked rather than toggled: clicked is not emitted by setChecked, so FormShow can
    // reset both boxes without starting a search for each.
    ui::connectGuarded(chkAtivos, &QCheckBox::clicked, this, [this] { B_LocalizaClick(); });
    ui::connectGuarded(chkInativos, &QCheckBox::clicked, this, [this] { B_LocalizaClick(); });
    ui::connectGuarded(btnSelecionarTodos, &QPushButton::clicked, this,
                       [this] { btnSelecionarTodosClick(); });
    ui::connectGuarded(btnDesmarcarTodos, &QPushButton::clicked, this, [this] { btnDesmarcarTodosClick(); });
    ui::connectGuarded(btnInverterSelecao, &QPushButton::clicked, this,
                       [this] { btnInverterSelecaoClick(); });

    // Runs on each opening, after the model's own reload, which was connected first. The active
    // column stays hidden even when present, because it only serves to colour the rows.
    connect(Query, &db::Query::afterOpen, this, [this] {
        for (int column = 0; column < DataSource1->columnCount(); ++column) {
            const bool shown =
                column != PesquisaReportGridModel::kAtivo && DataSource1->queryColumn(column) >= 0;
            DBGrid1->setColumnHidden(column, !shown);
        }
        // With more than three columns each is as wide as what it shows; with
        // fewer the last one takes the rest of the grid's width.
        QList<int> widths;
        if (Query->FieldCount() <= 3) {
            int last = -1;
            for (int column = 0; column < DataSource1->columnCount(); ++column)
                if (!DBGrid1->isColumnHidden(column))
                    last = column;
            // Positions in the list are grid columns, hidden ones included. With two fields and no
            // multi-selection the last visible column is 2, so the list is 0, 0, kColunaResto.
            for (int column = 0; column <= last; ++column)
                widths << (column == last ? kColunaResto : 0);
        }
        AjusteColunas::instala(DBGrid1, widths);
        // Reloading put the rows back in query order, so the remembered sort no longer holds and
        // the next title click sorts ascending.
        sortColumn_ = -1;
    });

    resetParametros();
}

void TF_PesquisaGlobal5Report::resetParametros()
{
    parametrosPesquisa = TParametrosPesquisa{};
}

// No list means the search was cancelled or failed. An empty list means it was accepted with
// nothing chosen.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> result;
    try {
        result = executa();
    } catch (const ColunaResultadoInvalida&) {
        // The caller's own mistake is the caller's to see.
        Query->Close();
        resetParametros();
        throw;
    } catch (const std::exception&) {
        // The caller learns of a failure by getting no list.
        result.reset();
    }
    // The result already holds its own strings, so closing the query does not affect it. The
    // parameters are cleared because they belong to one run.
    Query->Close();
    resetParametros();
    return result;
}

// Fills a local structure first, so a bad value or an unknown key throws before parametrosPesquisa
// changes. A key left out keeps its default. The multi-selection flag may be a boolean or a
// number, where anything but 0 means on.
QVariant TF_PesquisaGlobal5Report::Pesquisar(const QVariantMap& parametros)
{
    return chamadaExterna([&] {
        namespace k = modshared::pesquisa;
        TParametrosPesquisa p;
        for (auto it = parametros.begin(); it != parametros.end(); ++it) {
            const QString& key = it.key();
            const QVariant& value = it.value();
            // Called only for the keys that need a number, so text parameters are never parsed.
            // Text such as "7x" is refused instead of being read as 0.
            const auto number = [&] {
                bool ok = false;
                const int n = value.toInt(&ok);
                if (!ok)
                    throw rtl::Exception(
                        QStringLiteral("Parâmetro de pesquisa '%1': número esperado, veio '%2'.")
                            .arg(key, value.toString()));
                return n;
            };
            if (key == QLatin1String(k::Sql))
                p.Sql = value.toString();
            else if (key == QLatin1String(k::ResultField))
                p.ResultField = number();
            else if (key == QLatin1String(k::DefaultField))
                p.DefaultField = number();
            else if (key == QLatin1String(k::DefaultOperator))
                p.DefaultOperator = number();
            else if (key == QLatin1String(k::nomeCampoAtivo))
                p.nomeCampoAtivo = value.toString();
            else if (key == QLatin1String(k::Style))
                p.Style = estiloExterno(number());
            else if (key == QLatin1String(k::utilizaMultiplasSelecao))
                p.utilizaMultiplasSelecao =
                    value.typeId() == QMetaType::Bool ? value.toBool() : number() != 0;
            else
                throw rtl::Exception(QStringLiteral("Parâmetro de pesquisa desconhecido: '%1'.").arg(key));
        }
        parametrosPesquisa = p;
        const std::optional<QStringList> values = Open();
        // Keeps "no list" apart from "empty list": the first becomes an invalid QVariant, the
        // second a valid one holding no strings.
        return values ? QVariant(*values) : QVariant();
    });
}

// Carries out one search from start to finish. Its steps depend on each other: the mode is set
// before opening, the columns are known only after opening, and the panels must be ready before
// the first search reads them.
std::optional<QStringList> TF_PesquisaGlobal5Report::executa()
{
    TParametrosPesquisa& p = parametrosPesquisa;
    pnlMultiplasSelecao->setHidden(!p.utilizaMultiplasSelecao);
    // Set before opening because the model takes its marks from the first column while reloading,
    // and only in multi-selection. The active field is not known yet, so it is passed as empty and
    // set further down.
    DataSource1->configure(p.utilizaMultiplasSelecao, QString(), false);

    Query->Close();
    Query->SQL().setText(sqlPesquisa5Report(p.Sql));
    Query->Open();
    // In multi-selection the position counts after "SEL", from 0.
    verificaColunaResultado(p.ResultField.toInt(), p.utilizaMultiplasSelecao ? 0 : 1);

    // The active flag by default only when the statement's result has the
    // column: the letters elsewhere in its text (a literal 'inativo', a table
    // ATIVO_FIXO) are no such column.
    if (p.nomeCampoAtivo.isEmpty() &&
        Query->FieldNames().contains(QLatin1String("ATIVO"), Qt::CaseInsensitive))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    pnlAtivo->setHidden(p.nomeCampoAtivo.isEmpty());
    DataSource1->configure(p.utilizaMultiplasSelecao, p.nomeCampoAtivo, !p.nomeCampoAtivo.isEmpty());

    preencheColunas5Report();
    // Applied after SEL and the active field have left the list, so DefaultField refers to the
    // shortened list.
    selecionaItem(ComboBox1, p.DefaultField.toInt());
    selecionaItem(ComboBox2, p.DefaultOperator.toInt());
    tag_ = 1;

    // Must come before FormShow, whose search may already accept a single row. Resetting
    // afterwards would lose that answer, and not resetting would let an earlier acceptance skip
    // the window.
    resetAccepted();
    FormShow();
    if (!accepted() && !runModal())
        return std::nullopt;
    return resultado();
}

void TF_PesquisaGlobal5Report::preencheColunas5Report()
{
    preencheColunas();
    // Both found first; the later one goes first, so the other keeps its place.
    const int active = parametrosPesquisa.nomeCampoAtivo.isEmpty()
                           ? -1
                           : ComboBox1->findText(parametrosPesquisa.nomeCampoAtivo, Qt::MatchFixedString);
    const int sel =
        parametrosPesquisa.utilizaMultiplasSelecao ? ComboBox1->findText(kSel, Qt::MatchFixedString) : -1;
    // Removing an item shifts those after it. With SEL at 0 and the active field at 3, removing 0
    // first would move the active field to 2 and item 3 would be the wrong one. A value of -1
    // means there is nothing to remove.
    for (int item : {std::max(active, sel), std::min(active, sel)}) {
        if (item >= 0)
            ComboBox1->removeItem(item);
    }
}

void TF_PesquisaGlobal5Report::FormShow()
{
    // Shown through Open only: the first search runs before the window
    // appears, so a single row closes it at once.
    chkAtivos->setChecked(true);
    // With an active field, the first search therefore lists active records only.
    chkInativos->setChecked(false);
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    // isHidden tells whether the panel itself was hidden, not whether it is on screen. That
    // matters because the first search runs before the window is shown.
    const bool activePanel = !pnlAtivo->isHidden();
    if (activePanel && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                       ui::mtInformation, ui::mbOK);
        return;
    }
    Ampulheta ampulheta;
    const TParametrosPesquisa& p = parametrosPesquisa;
    // Starts again from the caller's statement, so the active condition added below does not pile
    // up from one search to the next.
    Query->SQL().setText(sqlPesquisa5Report(p.Sql));
    substituiClausulaWhere(Query->SQL(), linhaWhereAtual());
    // Filters only when exactly one box is checked, since both together mean every record. With
    // the field ATIVO and only "Inativos" checked, the added line is " AND ATIVO = 0 ". It
    // continues the WHERE clause, so it must be added after that clause is in place.
    if (activePanel && chkAtivos->isChecked() != chkInativos->isChecked())
        Query->SQL().add(QStringLiteral(" AND ") + p.nomeCampoAtivo +
                         (chkAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 ")));
    Query->Open();
    aceitaLinhaUnica();
}

// Sorts the rows already loaded instead of running the statement again, which would reload the
// model and lose the user's marks. A second click on the same title reverses the order, and
// another title starts ascending.
void TF_PesquisaGlobal5Report::DBGrid1TitleClick(int column)
{
    sortOrder_ =
        column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortColumn_ = column;
    DataSource1->sort(column, sortOrder_);
    // Sorting moved the current record to another grid row, so the grid's cursor follows it there.
    setCurrentRow(DataSource1->currentRow());
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick()
{
    // Marks the row before accepting, so the double-clicked record is part of the result. It sets
    // the mark rather than toggling it, so a row already marked stays marked.
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        DataSource1->setMarca(currentRow(), 1);
    B_OKClick();
}

// Passes each row's present mark to marker and stores what it returns, which lets one loop serve
// to mark, unmark and invert. The current row is put back at the end.
void TF_PesquisaGlobal5Report::marcaTodos(int (*marker)(int))
{
    const int current = currentRow();
    for (int row = 0; row < DataSource1->rowCount(); ++row)
        DataSource1->setMarca(row, marker(DataSource1->marca(row)));
    setCurrentRow(current);
}

void TF_PesquisaGlobal5Report::btnSelecionarTodosClick()
{
    marcaTodos([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::btnDesmarcarTodosClick()
{
    marcaTodos([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::btnInverterSelecaoClick()
{
    marcaTodos([](int mark) { return mark ? 0 : 1; });
}

// In multi-selection ResultField is used directly as the query column, because SEL takes position
// 0. Otherwise it counts from 1, so one is subtracted. A value of 2 thus reads query column 2 in
// the first case and column 1 in the second.
QStringList TF_PesquisaGlobal5Report::resultado() const
{
    const auto text = [this](int queryRow, int column) {
        return rtl::Variant::fromQVariant(DataSource1->valorConsulta(queryRow, column)).toString();
    };
    const int resultField = parametrosPesquisa.ResultField.toInt();
    QStringList values;
    // A lone row is returned whether it is marked or not. With more rows only the marked ones
    // count, in the order the grid shows them.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        // Counted after "SEL".
        if (Query->RecordCount() == 1)
            return {text(0, resultField)};
        for (int row = 0; row < DataSource1->rowCount(); ++row) {
            if (DataSource1->marca(row))
                values << text(DataSource1->queryRow(row), resultField);
        }
        return values;
    }
    // Without a current row the list stays empty, which the caller can still tell apart from a
    // cancelled search.
    const int row = currentRow();
    if (row >= 0)
        values << text(DataSource1->queryRow(row), resultField - 1);
    return values;
}

} // namespace forms
