#pragma once
// TF_Single_Form5: a single working window on TF_Global_Form5. Sizeable, sees
// typed characters before its controls (Enter moves on, except in grids and
// multi-line boxes), B_Sair closes it, Esc (through its context menu) too.

#include "basewindows/GlobalForm5.h"
#include "basewindows/KeyPreview.h"

class QAction;
class QMenu;
class QToolButton;

namespace forms {

class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
  public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

    virtual void B_SairClick();
    void Sair1Click();
    // Runs in the constructor; a derived window's own start-up runs in its.
    void FormCreate();
    // The window's view of every typed character; set Key to 0 to swallow it.
    virtual void FormKeyPress(QWidget* Sender, QChar& Key);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace forms
