#pragma once
// TF_Print_Form: the base of windows that launch a report. Tool bar with
// B_Visualiza, B_Imprime and B_Sair; the two print buttons run the derived
// window's handlers (B_VisualizaClick / B_ImprimeClick, or whatever was put in
// EventoVisualizaFilho / EventoImprimeFilho) through a guard that lets only one
// of them run at a time. Enter moves to the next control everywhere but in data
// grids. The context menu's shortcuts are shown but do nothing in the base.
// Whether the user may print in the window is asked of the check its owner
// gives (the module its users' rights, the host its own rule).

#include "basewindows/KeyPreview.h"
#include "basewindows/PrintDialog.h"
#include "basewindows/ToolBarPanel.h"

#include <QDialog>
#include <QFrame>

#include <functional>

class QAction;
class QMenu;
class QToolButton;

namespace forms {

class TF_Print_Form : public QDialog, public ToolBarPanel
{
    Q_OBJECT
  public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    // True when the user may do `acao` ("print") in the window named `janela`.
    using PermissionCheck = std::function<bool(const QString& acao, const QString& janela)>;

    // An empty check lets nobody print.
    explicit TF_Print_Form(PermissionCheck temPermissao, QWidget* owner = nullptr);

    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Sair = nullptr;
    TPrintDialog* PrintDialog1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Visualiza1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;

    // A preview or print started from the tool bar is running.
    bool BotaoClicado = false;
    // The handlers the print buttons run; by default the virtual handlers below.
    // A derived window may put one handler in both and tell them apart by Sender.
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;

    // Runs in the constructor (safe to run again); a derived window's own
    // start-up runs in its constructor.
    void FormCreate();
    // Enables the print buttons by the user's right to print in this window.
    virtual void FormShow();
    // The window's view of every typed character; set Key to 0 to swallow it.
    virtual void FormKeyPress(QWidget* Sender, QChar& Key);
    virtual void B_SairClick();
    void B_ConfiguraClick();
    // Empty in the base; derived windows override them.
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void ExecutaVisualiza(QObject* Sender);
    void ExecutaImprime(QObject* Sender);
    void executaGuardado(const TNotifyEvent& handler, QObject* Sender);

    PermissionCheck temPermissao_;
    bool wrappersConnected_ = false;
};

} // namespace forms
