#pragma once
// The classic message-box and modal-run calls of the windows, routed through the
// current interaction (Interaction::current()).

#include "ui/Message.h"
#include "ui/ModalResult.h"

#include <QString>

class QWidget;

namespace ui {

// A box with the text and an OK button under the application's title.
void ShowMessage(const QString& text);

// A box of the kind with its standard caption ("Aviso", "Erro", "Informação",
// "Confirmação"; the application's title for mtCustom); returns the result of
// the button pressed.
ModalResult MessageDlg(const QString& text, MsgDlgType kind, MsgDlgButtons buttons, int helpContext = 0);

// The caption MessageDlg gives a kind.
QString captionFor(MsgDlgType kind);

// Shows window modally through the current interaction.
ModalResult ShowModal(QWidget& window);

} // namespace ui
