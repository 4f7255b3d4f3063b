/*
 * Turns plain calls for a message, a question or a modal window into requests to
 * Interaction::current(), so the calling code is the same whether a person or a script answers.
 * Captions follow the message kind, and mtCustom takes the application's title instead.
 */
#include "ui/Dialogs.h"

#include "ui/Application.h"
#include "ui/Interaction.h"

namespace ui {

namespace {

QString applicationTitle()
{
    const Application* application = Application::current();
    return application ? application->title() : QString();
}

} // namespace

QString captionFor(MsgDlgType kind)
{
    switch (kind) {
    case mtWarning:
        return QStringLiteral("Aviso");
    case mtError:
        return QStringLiteral("Erro");
    case mtInformation:
        return QStringLiteral("Informação");
    case mtConfirmation:
        return QStringLiteral("Confirmação");
    case mtCustom:
        break;
    }
    // Reached for mtCustom and for a value outside the enumeration; the result is empty when no
    // application object exists.
    return applicationTitle();
}

void ShowMessage(const QString& text)
{
    MessageRequest request;
    request.kind = mtCustom;
    request.caption = applicationTitle();
    request.text = text;
    request.buttons = mbOK;
    request.defaultButton = mbOK;
    Interaction::current().showMessage(request);
}

ModalResult MessageDlg(const QString& text, MsgDlgType kind, MsgDlgButtons buttons, int /*helpContext*/)
{
    MessageRequest request;
    request.kind = kind;
    request.caption = captionFor(kind);
    request.text = text;
    // An empty set becomes mbOK, so the message has a button and the default chosen from the set
    // is one of its members.
    request.buttons = buttons ? buttons : MsgDlgButtons(mbOK);
    request.defaultButton = defaultButtonFor(request.buttons);
    return Interaction::current().showMessage(request);
}

ModalResult ShowModal(QWidget& window)
{
    return Interaction::current().runModal(window);
}

} // namespace ui
