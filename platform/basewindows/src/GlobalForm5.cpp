#include "basewindows/GlobalForm5.h"

#include "basewindows/FontScale.h"

#include "ui/Guard.h"

namespace forms {

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    // Single border: the window keeps the size it was made with.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(escala(398, 210));

    buildToolBarPanel(this);
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centraNaTela(this);
    ui::guard([this] { FormShow(); }, this);
}

} // namespace forms
