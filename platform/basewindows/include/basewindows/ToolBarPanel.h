#pragma once
// The white tool-bar panel every base window carries at its top: a 5-pixel
// strip, the tool bar itself (30 high) starting with a 1-pixel separator, and a
// 3-pixel line along the bottom edge; 37 pixels in all, at the reference font
// (FontScale.h). Under it, ClientArea takes the rest of the window: derived
// windows put their controls there.

#include <QString>

class QFrame;
class QToolBar;
class QToolButton;
class QWidget;

namespace forms {

struct ToolBarPanel
{
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QFrame* Panel_Separator_1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QWidget* ClientArea = nullptr;

  protected:
    // Builds the panel and the client area, laid out top to bottom, in window.
    void buildToolBarPanel(QWidget* window);
};

constexpr int kToolBarPanelHeight = 37;

// A flat tool-bar button, navy bold, with its caption (mnemonic included) and
// hint; width and height as stated, at the running font, and never narrower
// than its caption.
QToolButton* addToolBarButton(QToolBar* toolBar, const QString& name, const QString& caption,
                              const QString& hint, int width, int height);

} // namespace forms
