/*
 * Shows a report on screen while it is still being made, and lets the user page, zoom and print
 * it. PreviewReport creates the window, runs Execute and returns whether the report was printed;
 * installPreviewAsScreenHandler registers that route with the report class. Execute hooks the
 * report's page callback so that finished pages reach the viewer, and keeps printing disabled
 * until the report is complete. Tool bar, menu and the keys of the page box drive the viewer,
 * whose signals in turn refresh the page box and the status line. report_ is set only while
 * Execute runs.
 */
#include "forms/Preview.h"

#include "forms/NumEdit.h"

#include "basewindows/FontScale.h"
#include "frame/ModuleGlobals.h"
#include "report/Report.h"
#include "report/ReportPages.h"
#include "ui/Application.h"
#include "ui/Guard.h"
#include "ui/Interaction.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace forms {

namespace {

const QColor kNavy(0, 0, 128);

QToolButton* bigButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint,
                       QStyle::StandardPixmap picture)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setFixedSize(escala(65, 50));
    button->setAutoRaise(true);
    // A click must not take the focus away from the page box, whose key handler scrolls the
    // viewer.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(escala(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, kNavy);
    button->setPalette(palette);
    return button;
}

QToolButton* speedButton(QWidget* parent, const QString& name, const QString& hint, Qt::ArrowType arrow,
                         bool toTheEnd)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setFixedSize(escala(25, 25));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setArrowType(arrow);
    // The first and last page buttons show text, which tells them apart from the plain arrows that
    // move one page. The arrow direction then only picks which text.
    if (toTheEnd)
        button->setText(arrow == Qt::LeftArrow ? QStringLiteral("|<") : QStringLiteral(">|"));
    button->setToolButtonStyle(toTheEnd ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    return button;
}

// The label comes back through the caption reference, created but not yet in a layout; the caller
// has to place it.
QFrame* sunkenPanel(QWidget* parent, const QString& name, int width, QLabel*& caption, const QString& text)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setFixedSize(escala(width, 49));
    caption = new QLabel(text, panel);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    caption->setPalette(palette);
    caption->setAlignment(Qt::AlignHCenter);
    return panel;
}

// Lets the window's menu shortcuts win over a control's own use of the key
// (Ctrl+Z is undo in an edit box).
class MenuShortcutsFirst : public QObject
{
  public:
    // The filter only borrows the menu. It and the menu are both children of the window, so they
    // go together.
    MenuShortcutsFirst(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends ShortcutOverride to the focused control before it tries shortcuts, and a
        // control that accepts it keeps the key for itself. Stopping the event here takes that
        // chance away.
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : menu_->actions()) {
            // Separators and items without keys have an empty shortcut and are passed over.
            if (!action->shortcut().isEmpty() &&
                action->shortcut().matches(pressed) == QKeySequence::ExactMatch)
                return true; // left unaccepted: the shortcut runs
        }
        return false;
    }

  private:
    QMenu* menu_;
};

// Esc on the open zoom list is the list's own key (it closes the list), not
// the window's shortcut that closes the preview.
class EscClosesTheList : public QObject
{
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // An accepted override makes Qt deliver Esc as an ordinary key press, which the list
            // then receives.
            event->accept();
            return true;
        }
        return false;
    }
};

} // namespace

TF_Preview::TF_Preview(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The window opens maximized, so this size matters when the user restores it.
    resize(escala(979, 692));
    setWindowState(Qt::WindowMaximized);

    // Has to run before the rest: the layout, the event filters and the connections below use the
    // controls it creates.
    buildToolBar();

    ppViewer1 = new TppViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setZoomPercentage(100);
    // Matches the first entry of the zoom list, which FormShow selects without telling the viewer.
    ppViewer1->setZoomSetting(TppZoomSetting::PageWidth);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    // The strip grows with the label, so a large font is not cut off.
    Panel1->setFixedHeight(std::max(escala(15), L_Status->sizeHint().height()));
    QPalette palette = L_Status->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    L_Status->setPalette(palette);
    auto* statusLayout = new QHBoxLayout(Panel1);
    statusLayout->setContentsMargins(2, 0, 2, 0);
    statusLayout->addWidget(L_Status);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto addItem = [this](const QString& name, const QString& caption, const QKeySequence& shortcut) {
        QAction* action = PopupMenu1->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        // The pop-up menu is closed most of the time, and its actions would not answer to their
        // keys. Adding them to the window itself makes the shortcuts work there.
        addAction(action);
        return action;
    };
    Imprime1 =
        addItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Irparapgina1 = addItem(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                           QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = addItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Sair1 = addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    auto* shortcutsFirst = new MenuShortcutsFirst(PopupMenu1, this);
    // The page box and the zoom box are the controls that take the focus and might claim a menu
    // key. The zoom list gets a different filter, as Esc has another meaning there.
    NumEdit1->installEventFilter(shortcutsFirst);
    AdrockComboBox1->installEventFilter(shortcutsFirst);
    AdrockComboBox1->view()->installEventFilter(new EscClosesTheList(this));

    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    ui::connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    ui::connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    ui::connectGuarded(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    ui::connectGuarded(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    ui::connectGuarded(NumEdit1, &TNumEdit::entered, this, [this] { NumEdit1Enter(); });
    ui::connectGuarded(NumEdit1, &TNumEdit::exited, this, [this] { NumEdit1Exit(); });
    // This is a plain callback and not a signal, so connectGuarded cannot wrap it and the guard is
    // written out.
    NumEdit1->setOnKeyDown([this](TNumEdit&, int& key, Qt::KeyboardModifiers modifiers) {
        ui::guard([&] { NumEdit1KeyDown(key, modifiers); }, this);
    });
    ui::connectGuarded(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
                       [this] { AdrockComboBox1Change(); });
    ui::connectGuarded(ppViewer1, &TppViewer::pageChanged, this, [this] { ppViewer1PageChange(); });
    ui::connectGuarded(ppViewer1, &TppViewer::statusChanged, this, [this] { ppViewer1StatusChange(); });
    ui::connectGuarded(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(); });
    ui::connectGuarded(Irparapgina1, &QAction::triggered, this, [this] { Irparapgina1Click(); });
    ui::connectGuarded(Zoom1, &QAction::triggered, this, [this] { Zoom1Click(); });
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    setTabOrder(NumEdit1, AdrockComboBox1);
    setFocusProxy(nullptr);
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::buildToolBar()
{
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(escala(55));
    auto* column = new QVBoxLayout(ToolBar1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 0);
    row->setSpacing(2);
    column->addLayout(row);
    auto* line = new QFrame(ToolBar1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);

    B_Sair = bigButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                       QStringLiteral("Fechar a janela"), QStyle::SP_DialogCloseButton);
    B_Imprime = bigButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), QStyle::SP_FileDialogDetailedView);
    auto* divider = new QFrame(ToolBar1);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);

    Panel2 = sunkenPanel(ToolBar1, QStringLiteral("Panel2"), 155, Label1, QStringLiteral("Paginação"));
    Label1->setObjectName(QStringLiteral("Label1"));
    SpeedButton3 = speedButton(Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("Primeira página"),
                               Qt::LeftArrow, true);
    SpeedButton4 = speedButton(Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("Página anterior"),
                               Qt::LeftArrow, false);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setFixedSize(escala(34, 24));
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    NumEdit1->setFont(bold);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setValue(1);
    SpeedButton5 = speedButton(Panel2, QStringLiteral("SpeedButton5"), QStringLiteral("Próxima página"),
                               Qt::RightArrow, false);
    SpeedButton6 = speedButton(Panel2, QStringLiteral("SpeedButton6"), QStringLiteral("Última página"),
                               Qt::RightArrow, true);
    auto* pageColumn = new QVBoxLayout(Panel2);
    pageColumn->setContentsMargins(3, 1, 3, 2);
    pageColumn->setSpacing(1);
    pageColumn->addWidget(Label1);
    auto* pageRow = new QHBoxLayout;
    pageRow->setSpacing(1);
    // The casts give the braced list one common type; without them the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                       static_cast<QWidget*>(SpeedButton6)})
        pageRow->addWidget(w);
    pageColumn->addLayout(pageRow);

    Panel3 = sunkenPanel(ToolBar1, QStringLiteral("Panel3"), 138, Label2, QStringLiteral("Zoom"));
    Label2->setObjectName(QStringLiteral("Label2"));
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->setEditable(false);
    // AdrockComboBox1Change compares the first three captions letter by letter and reads the
    // number out of the others, so a changed caption must be changed there too. Page width has to
    // stay first, because FormShow selects index 0.
    AdrockComboBox1->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    // The box and its list show every item whole, and the panel holds the box.
    AdrockComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    AdrockComboBox1->setFixedWidth(std::max(escala(124), AdrockComboBox1->sizeHint().width()));
    AdrockComboBox1->view()->setMinimumWidth(AdrockComboBox1->width());
    // The 6 covers the 3 pixel margins left and right. A box 150 wide in a frame of 1 needs 150 +
    // 2 + 6 = 158, and the panel takes that if it is more than its own width.
    Panel3->setFixedWidth(std::max(Panel3->width(), AdrockComboBox1->width() + 2 * Panel3->frameWidth() + 6));
    auto* zoomColumn = new QVBoxLayout(Panel3);
    zoomColumn->setContentsMargins(3, 1, 3, 2);
    zoomColumn->setSpacing(1);
    zoomColumn->addWidget(Label2);
    zoomColumn->addWidget(AdrockComboBox1, 0, Qt::AlignHCenter);

    row->addWidget(B_Sair);
    row->addWidget(B_Imprime);
    row->addWidget(divider);
    row->addWidget(Panel2);
    row->addWidget(Panel3);
    row->addStretch(1);
}

// The same title serves the preview window, the print dialog and the print job. The window's own
// caption is the last resort.
QString TF_Preview::title() const
{
    // A title the caller gave, else what the report says it is (its name at least).
    if (!JobTitle.isEmpty())
        return JobTitle;
    if (report_ && !report_->documentName().isEmpty())
        return report_->documentName();
    return windowTitle();
}

// Borrows the report for the length of this call. The window keeps a pointer to it and the viewer
// to its pages, and both are dropped before the call returns.
void TF_Preview::Execute(report::Report& report)
{
    report_ = &report;
    Printed = false;
    // The earlier callback is kept for two uses: it still hears of each page during the preview,
    // and it is put back afterwards.
    const report::Report::PageMade toldBefore = report.onPageMade();
    // Cleans up on every way out, exceptions included. It is declared after toldBefore, which it
    // refers to, so it is destroyed first and the reference is still good.
    struct Forget
    {
        TF_Preview* window;
        report::Report& report;
        const report::Report::PageMade& toldBefore;
        ~Forget()
        {
            report.setOnPageMade(toldBefore);
            window->ppViewer1->setPages(nullptr);
            window->ppViewer1->setPagesMade(-1);
            window->report_ = nullptr;
        }
    } forget{this, report, toldBefore};

    // The window shows while the report is made: the viewer takes each page as
    // it is finished, and printing waits for the whole report.
    B_Imprime->setEnabled(false);
    Imprime1->setEnabled(false);
    // Zero tells the viewer that making has begun with no page ready. The value -1 is passed once
    // making is over.
    ppViewer1->setPagesMade(0);
    ui::Interaction::current().previewWindowWhileMaking(
        *this, report::ReportPages(report.pages()), title(), [&](const ui::PagesMade& told) {
            // These lambdas hold references to locals of Execute, so they must not be called after
            // it returns.
            report.setOnPageMade([&](int made, bool done) {
                ppViewer1->setPagesMade(done ? -1 : made);
                // Having no earlier callback counts as a yes.
                const bool wanted = !toldBefore || toldBefore(made, done);
                // told stands first in the expression, so it hears of each page even when the
                // earlier callback has said no. The report gets a yes only if both agree.
                return told(made, done) && wanted;
            });
            report.generate();
            // Put back as soon as the report is made, while the preview may stay open; the cleanup
            // above repeats it for the case where generate throws.
            report.setOnPageMade(toldBefore);
            // A report that was stopped halfway stays on view but cannot be printed.
            B_Imprime->setEnabled(report.complete());
            Imprime1->setEnabled(report.complete());
        });
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guard([this] { FormShow(); }, this);
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->popup(event->globalPos());
}

void TF_Preview::FormShow()
{
    // Each showing starts afresh, so that NumEdit1Enter hands the pages to the viewer again.
    Executed = false;
    {
        // Without the blocker a change of index would run AdrockComboBox1Change, which sets the
        // zoom and moves the focus.
        const QSignalBlocker quiet(AdrockComboBox1);
        AdrockComboBox1->setCurrentIndex(0);
    }
    // The page box is the first control to take the focus; its entry puts the
    // report on the viewer (also where no focus arrives, as without a screen).
    NumEdit1->setFocus(Qt::OtherFocusReason);
    // If setFocus has already brought the entry event, Executed is true and this second call does
    // nothing.
    NumEdit1Enter();
}

// Loads the report into the viewer the first time the box is entered. Later entries, or an entry
// with no report set, leave the viewer alone.
void TF_Preview::NumEdit1Enter()
{
    if (Executed || !report_)
        return;
    ppViewer1->setPages(&report_->pages());
    Executed = true;
}

void TF_Preview::B_SairClick()
{
    close();
}

void TF_Preview::B_ImprimeClick()
{
    // Only a whole report prints.
    if (!report_ || report_->generating() || !report_->complete() || report_->pages().pageCount() == 0)
        return;
    const report::PageModel& model = report_->pages();
    ui::PrintRequest request;
    // The dialog offers the report's own number of copies and a page range from 1 to the last page
    // made.
    request.title = title();
    request.copies = report_->copies();
    request.allowPageRange = true;
    request.minPage = 1;
    request.maxPage = model.pageCount();
    const ui::PrintChoice choice = ui::Interaction::current().printDialog(request);
    if (!choice.accepted)
        return;
    ui::Interaction::current().print(report::ReportPages(model), choice, title());
    // Reached only after the user accepted and print came back without an exception. PreviewReport
    // returns this flag to its caller.
    Printed = true;
}

void TF_Preview::SpeedButton3Click()
{
    ppViewer1->FirstPage();
}

void TF_Preview::SpeedButton4Click()
{
    ppViewer1->PriorPage();
}

void TF_Preview::SpeedButton5Click()
{
    ppViewer1->NextPage();
}

void TF_Preview::SpeedButton6Click()
{
    ppViewer1->LastPage();
}

// Runs when the box is left and also on Enter, through NumEdit1KeyDown.
void TF_Preview::NumEdit1Exit()
{
    // The box holds a whole number (no decimals); a huge one means the last page.
    const long double value = std::floor(NumEdit1->Value());
    // Clamped before the cast, because converting a number that does not fit an int is undefined.
    // Typing 3000000000 becomes 2147483647, and the viewer deals with the page being too high.
    const long double limit = std::numeric_limits<int>::max();
    const int page = static_cast<int>(std::clamp(value, -limit, limit));
    ppViewer1->GotoPage(page);
    // The viewer may have kept or clamped the page: the box shows where it is.
    ppViewer1PageChange();
}

// Lets the page box work the viewer, so the user can read on without leaving it.
void TF_Preview::NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // Only these three modifiers count, so a key pad flag does not matter, while Ctrl+Shift+End is
    // not taken for Ctrl+End.
    const bool ctrlAlone =
        (Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        // Scrolls up within the page first. At the top it goes to the foot of the page before, so
        // that reading backwards is continuous; at the top of page 1 nothing happens.
        if (!ppViewer1->atTop()) {
            ppViewer1->scrollVertical(-10);
        } else if (ppViewer1->AbsolutePageNo() > 1) {
            // The page has to change before the scroll, or the old page would be the one scrolled.
            ppViewer1->PriorPage();
            ppViewer1->scrollToBottom();
        }
        break;
    case Qt::Key_PageDown:
        // The mirror of PageUp: down to the foot of the page, then to the top of the next, and
        // nothing at the foot of the last page.
        if (!ppViewer1->atBottom()) {
            ppViewer1->scrollVertical(10);
        } else if (ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) {
            ppViewer1->NextPage();
            ppViewer1->scrollToTop();
        }
        break;
    case Qt::Key_End:
        // With Ctrl the key moves through the report, without it only within the current page.
        if (ctrlAlone)
            ppViewer1->LastPage();
        else
            ppViewer1->scrollToBottom();
        break;
    case Qt::Key_Home:
        if (ctrlAlone)
            ppViewer1->FirstPage();
        else
            ppViewer1->scrollToTop();
        break;
    case Qt::Key_Left:
        ppViewer1->scrollHorizontal(-1);
        break;
    case Qt::Key_Right:
        ppViewer1->scrollHorizontal(1);
        break;
    case Qt::Key_Up:
        ppViewer1->scrollVertical(-1);
        break;
    case Qt::Key_Down:
        ppViewer1->scrollVertical(1);
        break;
    default:
        break;
    }
}

void TF_Preview::AdrockComboBox1Change()
{
    const QString item = AdrockComboBox1->currentText();
    if (item == QStringLiteral("Largura da Página")) {
        ppViewer1->setZoomSetting(TppZoomSetting::PageWidth);
    } else if (item == QStringLiteral("Página Inteira")) {
        ppViewer1->setZoomSetting(TppZoomSetting::WholePage);
    } else if (item == QStringLiteral("Tamanho Normal")) {
        // The percentage is set before the mode that uses it, so the viewer does not switch to
        // Percentage with an old number.
        ppViewer1->setZoomPercentage(100);
        ppViewer1->setZoomSetting(TppZoomSetting::Percentage);
    } else if (item.endsWith(u'%')) {
        // Drops the sign and reads the rest: "75%" gives 75.
        ppViewer1->setZoomPercentage(item.chopped(1).toInt());
        ppViewer1->setZoomSetting(TppZoomSetting::Percentage);
    }
    // Returns the focus to the page box after a choice, so the scrolling keys work again at once.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Follows the viewer whoever moved it: buttons, keys or scrolling. NumEdit1Exit calls it too, to
// replace a number the viewer did not take.
void TF_Preview::ppViewer1PageChange()
{
    NumEdit1->setValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->Status());
}

void TF_Preview::Imprime1Click()
{
    // Goes through the button, whose click() does nothing while it is disabled, so the menu item
    // obeys the same state.
    B_Imprime->click();
}

void TF_Preview::Irparapgina1Click()
{
    // Only moves the focus. The user then types a page, and Enter or leaving the box goes there.
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Zoom1Click()
{
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Sair1Click()
{
    B_Sair->click();
}

bool PreviewReport(report::Report& report, const QString& jobTitle)
{
    ui::Application* application = frame::ModuleApplication;
    // With a module application the window is created, and later destroyed, through it; without
    // one it is a plain new and delete. The two ways must not be mixed.
    TF_Preview* F_Preview = application ? application->create<TF_Preview>() : new TF_Preview;
    // Releases the window also when Execute throws.
    struct Release
    {
        ui::Application* application;
        TF_Preview*& window;
        ~Release()
        {
            if (application)
                application->destroy(window);
            else
                delete window;
        }
    } release{application, F_Preview};
    F_Preview->JobTitle = jobTitle;
    F_Preview->Execute(report);
    // The flag is read before the release above destroys the window.
    return F_Preview->Printed;
}

// Until this has run, the report class does not know of this preview. The handler returns nothing,
// so whether the user printed is not passed on.
void installPreviewAsScreenHandler()
{
    report::Report::setScreenHandler([](report::Report& report) { PreviewReport(report); });
}

} // namespace forms
