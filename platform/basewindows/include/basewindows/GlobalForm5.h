#pragma once
// TF_Global_Form5: the plain base window. Single border, centred, client area
// 398 x 210, the white tool-bar panel at its top. Derived windows put their
// controls into ClientArea, the space under the tool-bar panel.

#include "basewindows/ToolBarPanel.h"

#include <QDialog>
#include <QFrame>

namespace forms {

class TF_Global_Form5 : public QDialog, public ToolBarPanel
{
    Q_OBJECT
  public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

  protected:
    // Runs under the event guard each time the window is shown.
    virtual void FormShow() {}
    void showEvent(QShowEvent* event) override;
};

} // namespace forms
