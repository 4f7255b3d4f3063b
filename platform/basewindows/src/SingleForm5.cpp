#include "basewindows/SingleForm5.h"

#include "basewindows/FontScale.h"

#include "ui/Guard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace forms {

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner)
{
    // Sizeable, with system menu and minimize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    B_Sair = addToolBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                              QStringLiteral("Fechar a tela"), 65, 26);
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Beside the caption: 26 pixels leave no room to read a caption under a glyph.
    B_Sair->setIconSize(escala(12, 12));
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Sair1); // the shortcut works anywhere in the window
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    new KeyPreview(this, [this](QWidget* control, QChar& key) { FormKeyPress(control, key); });

    FormCreate();
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    B_Sair->click();
}

void TF_Single_Form5::FormCreate()
{
    QCoreApplication::processEvents();
}

void TF_Single_Form5::FormKeyPress(QWidget* Sender, QChar& Key)
{
    applyEnterRule(this, Sender, Key, /*multiLineKeepsEnter=*/true);
}

void TF_Single_Form5::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc belong to the window's own rules, not to default buttons.
    if (isWindowRuleKey(event))
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu3->popup(event->globalPos());
}

} // namespace forms
