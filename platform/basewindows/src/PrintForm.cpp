/*
 * Base window for reports, with buttons to preview, print and close. A click on preview or print
 * goes through its Executa method to executaGuardado(), which ends a pending edit, refuses a
 * second run while one is active and then calls the stored handler. The handler is read at click
 * time, so a derived window can replace it after construction. Each time the window is shown, the
 * permission check decides whether the two buttons are enabled.
 */
#include "basewindows/PrintForm.h"

#include "basewindows/FontScale.h"

#include "rtl/Exception.h"
#include "ui/Guard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace forms {

TF_Print_Form::TF_Print_Form(PermissionCheck temPermissao, QWidget* owner)
    : QDialog(owner), temPermissao_(std::move(temPermissao))
{
    setWindowTitle(QStringLiteral("Relatorio"));
    // Single border, system menu only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(escala(467, 199));

    // Must come first: it creates ToolBar1, which the buttons below are added to.
    buildToolBarPanel(this);

    B_Visualiza = addToolBarButton(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                   QStringLiteral("Exibe o relatório no vídeo"), 80, 26);
    B_Imprime = addToolBarButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                 QStringLiteral("Imprime o relatório"), 80, 26);
    ToolBar1->addSeparator();
    B_Sair = addToolBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                              QStringLiteral("Fecha a tela"), 80, 26);
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->AllowPageRange = true;

    // The menu shows its shortcuts; the base binds nothing to its items.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Visualiza1 = PopupMenu1->addAction(QStringLiteral("&Visualiza"));
    Visualiza1->setObjectName(QStringLiteral("Visualiza1"));
    Visualiza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("&Imprime"));
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Adding the actions to the window as well keeps their shortcuts active while the menu is
    // closed.
    addActions({Visualiza1, Imprime1, Sair1});

    new KeyPreview(this, [this](QWidget* control, QChar& key) { FormKeyPress(control, key); });

    // Last, because it connects the buttons created above.
    FormCreate();
}

void TF_Print_Form::FormCreate()
{
    QCoreApplication::processEvents();
    // The buttons run what the derived window gave them, through the guard.
    if (!EventoVisualizaFilho)
        EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    if (!EventoImprimeFilho)
        EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    // A second connection would run the report twice for one click.
    if (!wrappersConnected_) {
        ui::connectGuarded(B_Visualiza, &QToolButton::clicked, this,
                           [this] { ExecutaVisualiza(B_Visualiza); });
        ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { ExecutaImprime(B_Imprime); });
        wrappersConnected_ = true;
    }
    BotaoClicado = false;
}

void TF_Print_Form::FormShow()
{
    // An empty permission check counts as refusal. The object name is part of the question, so a
    // derived window must have set its own before it is shown.
    const bool podeImprimir = temPermissao_ && temPermissao_(QStringLiteral("print"), objectName());
    B_Imprime->setEnabled(podeImprimir);
    B_Visualiza->setEnabled(podeImprimir);
}

void TF_Print_Form::FormKeyPress(QWidget* Sender, QChar& Key)
{
    applyEnterRule(this, Sender, Key, /*multiLineKeepsEnter=*/false);
}

void TF_Print_Form::B_SairClick()
{
    close();
}

void TF_Print_Form::B_ConfiguraClick()
{
    // The result can be ignored: accepted copies stay in PrintDialog1 for whoever prints later.
    PrintDialog1->Execute();
}

void TF_Print_Form::B_VisualizaClick(QObject*) {}

void TF_Print_Form::B_ImprimeClick(QObject*) {}

void TF_Print_Form::ExecutaVisualiza(QObject* Sender)
{
    executaGuardado(EventoVisualizaFilho, Sender);
}

void TF_Print_Form::ExecutaImprime(QObject* Sender)
{
    executaGuardado(EventoImprimeFilho, Sender);
}

void TF_Print_Form::executaGuardado(const TNotifyEvent& handler, QObject* Sender)
{
    // Leaving the focused control finishes a pending edit before the report reads it.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // A handler that processes events can let a second click in. The throw comes before the Reset
    // object exists, so the refused call does not clear the flag of the run still in progress.
    if (BotaoClicado)
        throw rtl::Abort();
    BotaoClicado = true;
    // The destructor clears the flag on a normal return and when the handler throws; otherwise one
    // failed report would block both buttons from then on.
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{BotaoClicado};
    if (handler)
        handler(Sender);
}

void TF_Print_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centraNaTela(this);
    // The guard keeps an exception from the permission check from passing through Qt's event
    // delivery.
    ui::guard([this] { FormShow(); }, this);
}

void TF_Print_Form::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc belong to the window's own rules: Esc is a menu shortcut
    // that does nothing here, and Enter never presses a default button.
    if (isWindowRuleKey(event))
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}

void TF_Print_Form::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->popup(event->globalPos());
}

} // namespace forms
