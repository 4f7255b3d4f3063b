/*
 * Builds the search dialog that the lookup forms share: a search panel over a result grid, OK and
 * Cancela buttons, two pop-up menus, and a word-search form that adds the choice of column,
 * operator and letter case. Buttons, menu items and grid signals lead through guarded connections
 * to a small set of handlers, while an event filter on the whole application turns F3, Enter and
 * Esc into those same menu items. The outcome travels in accepted_ together with the modal result,
 * and runModal reports success only when both agree. The grid shows nothing until a model is
 * handed over with setGridModel.
 */
#include "forms/PesquisaGlobalBase.h"

#include "basewindows/FontScale.h"
#include "basewindows/GridColumns.h"

#include "db/Query.h"
#include "rtl/Exception.h"
#include "shared/CallError.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/ModalResult.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace forms {

namespace {

// The menu becomes the owner of the action, so callers may keep the plain pointer as long as the
// menu lives.
QAction* menuItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // The keys are the window's own (eventFilter); the menu only shows them.
    action->setShortcutContext(Qt::WidgetShortcut);
    // Some platforms leave shortcuts out of context menus; this asks for them to be drawn, as the
    // menu is where the user learns the keys.
    action->setShortcutVisibleInContextMenu(true);
    return action;
}

QPushButton* button(QWidget* owner, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter would press one of them. Turning that
    // off leaves Enter to the event filter.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TF_PesquisaGlobalBase::TF_PesquisaGlobalBase(const QString& name, const QString& searchCaption,
                                             const QString& panelItemCaption, int clientWidth,
                                             int clientHeight, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(escala(clientWidth, clientHeight));

    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));

    Panel_Pesquisa = new QFrame(this);
    Panel_Pesquisa->setObjectName(QStringLiteral("Panel_Pesquisa"));
    Panel_Pesquisa->setFrameShape(QFrame::StyledPanel);
    panelLayout_ = new QVBoxLayout(Panel_Pesquisa);
    Word_Search = new QLineEdit(Panel_Pesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    // The caption, ampersand included, picks the object names: "&Localizar" gives B_Localiza and
    // Localizar2, and other captions give B_Pesquisa and Pesquisar1. Changing the caption
    // therefore changes the names too.
    const bool localiza = searchCaption == QLatin1String("&Localizar");
    B_Busca = button(Panel_Pesquisa, localiza ? QStringLiteral("B_Localiza") : QStringLiteral("B_Pesquisa"),
                     searchCaption);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(Word_Search, 1);
    valueRow->addWidget(B_Busca);
    panelLayout_->addLayout(valueRow);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One whole row at a time, so that currentRow has a single meaning.
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    // The header emits sectionClicked only for clickable sections, and DBGrid1TitleClick hangs on
    // that signal.
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    B_OK = button(this, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = button(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Tabela = button(this, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    // The button starts hidden, and this constructor connects no handler to it, unlike its two
    // neighbours.
    B_Tabela->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_Tabela);
    buttons->addStretch(1);
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancela);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel_Pesquisa);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ItemBusca = menuItem(PopupMenu1, localiza ? QStringLiteral("Localizar2") : QStringLiteral("Pesquisar1"),
                         searchCaption, QKeySequence(Qt::Key_F3));
    OK1 = menuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = menuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                        QKeySequence(Qt::Key_Escape));
    // This menu belongs to the search panel, where Enter means "search"; in PopupMenu1, which
    // serves the rest of the window, Enter means OK.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 =
        menuItem(PopupMenu2, QStringLiteral("Localizar1"), panelItemCaption, QKeySequence(Qt::Key_Return));

    // A button and the menu item for the same deed call one handler, so mouse, menu and keyboard
    // cannot drift apart.
    ui::connectGuarded(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    ui::connectGuarded(B_Cancela, &QPushButton::clicked, this, [this] { B_CancelaClick(); });
    ui::connectGuarded(B_Busca, &QPushButton::clicked, this, [this] { BuscaClick(); });
    ui::connectGuarded(ItemBusca, &QAction::triggered, this, [this] { BuscaClick(); });
    ui::connectGuarded(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    ui::connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    ui::connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    ui::connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                       [this](int column) { DBGrid1TitleClick(column); });
    ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });

    // Sees the keys before the controls do, as the pop-up menus' shortcuts would.
    qApp->installEventFilter(this);
}

// The view does not take ownership of the model, so the model has to stay alive for as long as the
// grid uses it.
void TF_PesquisaGlobalBase::setGridModel(QAbstractItemModel* model)
{
    DBGrid1->setModel(model);
    // Every column as wide as what it shows, within the dialog.
    AjusteColunas::instala(DBGrid1);
}

// Sets both the flag and the modal result, because runModal asks for both. A double click and a
// search with a single hit also end here.
void TF_PesquisaGlobalBase::B_OKClick()
{
    accepted_ = true;
    ui::setModalResult(*this, ui::mrOk);
}

// Clears the flag as well, so that an OK given earlier in the same run does not survive a cancel.
void TF_PesquisaGlobalBase::B_CancelaClick()
{
    accepted_ = false;
    ui::setModalResult(*this, ui::mrCancel);
}

void TF_PesquisaGlobalBase::Localizar1Click()
{
    BuscaClick();
    // The search may have ended with the dialog closed, and then the focus is left alone.
    // Otherwise the grid takes it, so that the next Enter confirms a row instead of searching
    // again.
    if (isVisible())
        DBGrid1->setFocus();
}

void TF_PesquisaGlobalBase::DBGrid1DblClick()
{
    B_OKClick();
}

// Gives -1 when there is no model or no row. With rows but no current cell it answers 0, so
// confirming without a selection means the first row.
int TF_PesquisaGlobalBase::currentRow() const
{
    QAbstractItemModel* model = DBGrid1->model();
    if (!model || model->rowCount() == 0)
        return -1;
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? current.row() : 0;
}

// A row outside the model is ignored and the current cell stays where it was.
void TF_PesquisaGlobalBase::setCurrentRow(int row)
{
    QAbstractItemModel* model = DBGrid1->model();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    int column = 0;
    // Looks for the first visible column to hold the current cell. With columns 0 and 1 of four
    // hidden it stops at 2; with all four hidden it stops at 3, which still makes a valid index.
    while (column < model->columnCount() - 1 && DBGrid1->isColumnHidden(column))
        ++column;
    DBGrid1->setCurrentIndex(model->index(row, column));
}

bool TF_PesquisaGlobalBase::runModal()
{
    // The same dialog can be run again, so the answer of the previous run is wiped before it
    // shows.
    accepted_ = false;
    const ui::ModalResult result = ui::ShowModal(*this);
    return accepted_ && result == ui::mrOk;
}

// Runs a call for an outside caller and turns its exceptions into the shared call error. An empty
// QVariant alone does not prove failure, since an abort gives one too: the call error tells the
// difference.
QVariant TF_PesquisaGlobalBase::chamadaExterna(const std::function<QVariant()>& call)
{
    // Clearing first keeps an error from an earlier call from being taken for this one's.
    modshared::clearCallError();
    try {
        return call();
    } catch (const rtl::Abort&) {
        // An abort is a quiet end: nothing is recorded. Its handler stands ahead of the general
        // ones, which would report it as an error.
        return {};
    } catch (const std::exception& error) {
        modshared::setCallError(ui::errorMessage(error));
    } catch (...) {
        modshared::setCallError(QStringLiteral("Erro desconhecido."));
    }
    return {};
}

// A null value becomes an invalid QVariant, the same empty result that chamadaExterna gives.
QVariant TF_PesquisaGlobalBase::valorExterno(const rtl::Variant& value)
{
    return value.isNull() ? QVariant() : value.toQVariant();
}

// Checks the number before the cast, because casting any other integer would yield a pgStyle that
// matches neither style. Run inside chamadaExterna, the exception ends up as the call error.
pgStyle TF_PesquisaGlobalBase::estiloExterno(int style)
{
    if (style != pgSingle && style != pgWordSearch)
        throw rtl::Exception(
            QStringLiteral("Estilo de pesquisa %1 inválido (0: só a lista, 1: com a pesquisa).").arg(style));
    return pgStyle(style);
}

// Positions are counted from first, so the caller decides between counting from 0 or 1. With first
// 1 and four columns, 1 to 4 pass while 0 and 5 throw; a query without columns lets no position
// pass.
void TF_PesquisaGlobalBase::verificaColunaResultado(int position, int first) const
{
    const int columns = Query->FieldCount();
    if (position < first || position >= first + columns)
        throw ColunaResultadoInvalida(
            QStringLiteral("Coluna de resultado %1 fora das colunas da pesquisa (%2 a %3).")
                .arg(position)
                .arg(first)
                .arg(first + columns - 1));
}

// A single hit is accepted at once, without waiting for the user. Several hits put the cursor on
// the first row, and none leaves the dialog as it is, ready for another search.
void TF_PesquisaGlobalBase::aceitaLinhaUnica()
{
    if (Query->RecordCount() == 1) {
        B_OKClick();
    } else if (Query->RecordCount() > 1) {
        Query->First();
        setCurrentRow(0);
    }
}

void TF_PesquisaGlobalBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With tag_ at 1 the search field gets the focus with its old text selected, so typing
    // replaces it. Any other value starts on the grid.
    if (tag_ == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobalBase::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc are the pop-up menus' keys, not the dialog's default buttons.
    const int key = event->key();
    // QDialog would reject itself on Esc and could press a default button on Enter, going around
    // the handlers that keep accepted_ in step with the result.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}

// The filter sits on the application and sees events for every object in it, so each branch first
// makes sure that the target is this window or something inside it. Returning true swallows the
// event.
bool TF_PesquisaGlobalBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu && watched->isWidgetType()) {
        auto* control = static_cast<QWidget*>(watched);
        if (control == this || isAncestorOf(control)) {
            const bool inPanel = control == Panel_Pesquisa || Panel_Pesquisa->isAncestorOf(control);
            // A control's own menu (the value field's edit menu) gives way to the window's.
            (inPanel ? PopupMenu2 : PopupMenu1)->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return false;
    }
    // The filter stays installed while the dialog is hidden, so an invisible dialog must not react
    // to keys.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !isVisible())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    if (control != this && !isAncestorOf(control))
        return false;
    // A key a control ignored travels on to its parents: it was handled already.
    QWidget* focus = QApplication::focusWidget();
    // Say the focus is in Word_Search and it ignores a key: Qt then offers the key to
    // Panel_Pesquisa, an ancestor of the focus, and this test lets it pass without a second run.
    if (focus && focus != control && control->isAncestorOf(focus))
        return false;
    bool handled = false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // handled is filled through a reference before the action runs, so the key still counts as
    // used if the guard stops an exception.
    ui::guard([&] { handleWindowKey(control, key, handled); }, this);
    return handled;
}

void TF_PesquisaGlobalBase::handleWindowKey(QWidget* control, int key, bool& handled)
{
    QAction* item = nullptr;
    if (key == Qt::Key_F3)
        item = ItemBusca;
    else if (key == Qt::Key_Escape)
        item = Cancela1;
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        item = control == Panel_Pesquisa || Panel_Pesquisa->isAncestorOf(control) ? Localizar1 : OK1;
    if (!item)
        return;
    // Set before the enabled test, so a disabled item still uses up its key and the control
    // underneath does not get it.
    handled = true;
    if (item->isEnabled())
        item->trigger();
}

// ---------------------------------------------------------------------------

TF_PesquisaWordSearch::TF_PesquisaWordSearch(const QString& name, const QString& searchCaption,
                                             const QString& panelItemCaption, const QStringList& operators,
                                             int clientWidth, int clientHeight, QWidget* owner)
    : TF_PesquisaGlobalBase(name, searchCaption, panelItemCaption, clientWidth, clientHeight, owner)
{
    // The base constructor has already made the panel with its value field and button; these
    // controls join that same panel.
    ComboBox1 = new QComboBox(Panel_Pesquisa);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel_Pesquisa);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel_Pesquisa);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // Upper case is the starting choice. Radio buttons with one parent exclude each other, so
    // checking one clears the other two.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel_Pesquisa);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel_Pesquisa);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    auto* columnRow = new QHBoxLayout;
    columnRow->addWidget(ComboBox1, 1);
    columnRow->addWidget(ComboBox2);
    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(RadioMaiuscula);
    caseRow->addWidget(RadioMinuscula);
    caseRow->addWidget(RadioIdentico);
    caseRow->addStretch(1);
    // Both rows go in at index 0, so the later one lands on top: column row, case row, then the
    // value row from the base class. Swapping the two lines would swap the rows.
    panelLayout_->insertLayout(0, caseRow);
    panelLayout_->insertLayout(0, columnRow);
}

// Upper case is also the answer when none of the buttons is checked.
Caixa TF_PesquisaWordSearch::caixa() const
{
    if (RadioMinuscula->isChecked())
        return Caixa::Minusculas;
    if (RadioIdentico->isChecked())
        return Caixa::Identico;
    return Caixa::Maiusculas;
}

QString TF_PesquisaWordSearch::linhaWhereAtual() const
{
    // The column is always one of the query's own: the list offers nothing else.
    if (ComboBox1->currentIndex() < 0)
        throw rtl::Exception(QStringLiteral("Selecione o campo da pesquisa."));
    return linhaWhere(ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(), caixa());
}

void TF_PesquisaWordSearch::preencheColunas()
{
    // Emptied first, so that a refill leaves no names of an earlier query for linhaWhereAtual to
    // use.
    ComboBox1->clear();
    ComboBox1->addItems(Query->FieldNames());
}

void TF_PesquisaWordSearch::selecionaItem(QComboBox* combo, int position1)
{
    // Positions count from 1: 3 selects index 2. Zero, a negative number or one past the end
    // selects nothing.
    combo->setCurrentIndex(position1 >= 1 && position1 <= combo->count() ? position1 - 1 : -1);
}

} // namespace forms
