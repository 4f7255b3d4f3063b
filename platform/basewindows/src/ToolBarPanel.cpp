/*
 * Builds the white tool bar strip at the top of a window and the buttons that go on it.
 * buildToolBarPanel() stacks the strip over ClientArea, which takes the remaining height and is
 * where a window's own controls belong. It has to run before addToolBarButton(), which needs the
 * tool bar it creates.
 */
#include "basewindows/ToolBarPanel.h"

#include "basewindows/FontScale.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace forms {

namespace {

QFrame* whitePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    // Without this a child widget does not paint its own background, and the white set below would
    // not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

} // namespace

// Call it once per window, on one without a layout: Qt does not replace an existing layout with
// the one installed here.
void ToolBarPanel::buildToolBarPanel(QWidget* window)
{
    ToolBarPanel& p = *this;
    p.Panel_ToolBar = whitePanel(window, QStringLiteral("Panel_ToolBar"));
    p.Panel_ToolBar->setFixedHeight(escala(kToolBarPanelHeight));
    auto* column = new QVBoxLayout(p.Panel_ToolBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    p.Panel_TopToolBar = whitePanel(p.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    p.Panel_TopToolBar->setFixedHeight(escala(5));
    column->addWidget(p.Panel_TopToolBar);

    p.ToolBar1 = new QToolBar(p.Panel_ToolBar);
    p.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    p.ToolBar1->setFixedHeight(escala(30));
    p.ToolBar1->setMovable(false);
    p.ToolBar1->setFloatable(false);
    p.ToolBar1->setContentsMargins(0, 0, 0, 0);
    // The style paints tool bars in its own grey; this one is white like its panel.
    p.ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    column->addWidget(p.ToolBar1);

    p.Panel_Separator_1 = new QFrame(p.ToolBar1);
    p.Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    p.Panel_Separator_1->setFixedWidth(1);
    p.ToolBar1->addWidget(p.Panel_Separator_1);

    p.Bevel_Panel = new QFrame(p.Panel_ToolBar);
    p.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    p.Bevel_Panel->setFrameShape(QFrame::HLine);
    p.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    p.Bevel_Panel->setFixedHeight(3);
    // The stretch takes what the 5 and 30 unit rows leave of the panel's fixed height, which
    // pushes the bevel to the bottom edge.
    column->addStretch(1);
    column->addWidget(p.Bevel_Panel);

    ClientArea = new QWidget(window);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(ClientArea, 1);
}

QToolButton* addToolBarButton(QToolBar* toolBar, const QString& name, const QString& caption,
                              const QString& hint, int width, int height)
{
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setText(caption); // the '&' makes the mnemonic (Alt+letter)
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click leaves the focus in the control being edited, so code that needs the edit finished
    // must clear the focus itself.
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    // Measured in the bold font set above and without the '&', which is not drawn. At a scale of
    // 1, a text 90 wide needs 90 + 8 = 98, so a button stated as 80 becomes 98 wide and its
    // caption is not cut.
    const int text = QFontMetrics(font).horizontalAdvance(QString(caption).remove(u'&')) + escala(8);
    button->setFixedSize(std::max(escala(width), text), escala(height));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
    // The tool bar owns the button; callers keep the returned pointer only to connect or adjust
    // it.
    toolBar->addWidget(button);
    return button;
}

} // namespace forms
