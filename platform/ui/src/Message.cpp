/*
 * Translates between message buttons, modal results and Windows-style MessageBox flags.
 * messageBoxRequest() splits the flag word into three fields for buttons, icon and default button,
 * and fills one MessageRequest from them. The interactions use resultOf() to turn a button into
 * the result that the caller receives.
 */
#include "ui/Message.h"

#include <rtl/Exception.h>

#include <vector>

namespace ui {

ModalResult resultOf(MsgDlgBtn button)
{
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    // Help decides nothing, so it has no result of its own.
    case mbHelp:
        return mrNone;
    }
    return mrNone;
}

MsgDlgBtn defaultButtonFor(MsgDlgButtons buttons)
{
    // OK wins over Yes, and both win over the general order: a set of Yes, No and Cancel gives
    // mbYes. An empty set still gives mbOK, which is then not a member of the set.
    if (buttons & mbOK)
        return mbOK;
    if (buttons & mbYes)
        return mbYes;
    for (MsgDlgBtn button : kButtonOrder)
        if (buttons & button)
            return button;
    return mbOK;
}

MessageRequest messageBoxRequest(const QString& text, const QString& caption, unsigned flags)
{
    // The buttons in the order the flag word's default-button index counts them.
    std::vector<MsgDlgBtn> buttons;
    switch (flags & 0xFu) {
    case MB_OK:
        buttons = {mbOK};
        break;
    case MB_OKCANCEL:
        buttons = {mbOK, mbCancel};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {mbAbort, mbRetry, mbIgnore};
        break;
    case MB_YESNOCANCEL:
        buttons = {mbYes, mbNo, mbCancel};
        break;
    case MB_YESNO:
        buttons = {mbYes, mbNo};
        break;
    case MB_RETRYCANCEL:
        buttons = {mbRetry, mbCancel};
        break;
    default:
        // Codes outside the list raise an exception here, before a request is built, so a caller
        // never gets a message with guessed buttons.
        throw rtl::Exception(QStringLiteral("MessageBox: unknown button code 0x%1").arg(flags & 0xFu, 0, 16));
    }

    MessageRequest request;
    request.text = text;
    request.caption = caption;
    switch (flags & 0xF0u) {
    case 0:
        request.kind = mtCustom;
        break;
    case MB_ICONSTOP:
        request.kind = mtError;
        break;
    case MB_ICONQUESTION:
        request.kind = mtConfirmation;
        break;
    case MB_ICONWARNING:
        request.kind = mtWarning;
        break;
    case MB_ICONINFORMATION:
        request.kind = mtInformation;
        break;
    default:
        throw rtl::Exception(QStringLiteral("MessageBox: unknown icon code 0x%1").arg(flags & 0xF0u, 0, 16));
    }

    request.buttons = 0;
    for (MsgDlgBtn button : buttons)
        request.buttons |= button;
    // A default index past the last button falls back to the first, as the system does.
    const std::size_t index = (flags & 0xF00u) >> 8;
    // With MB_YESNO, 0x100 in the flags gives index 1 and so mbNo; 0x300 gives index 3, past the
    // two buttons, and so mbYes.
    request.defaultButton = index < buttons.size() ? buttons[index] : buttons.front();
    return request;
}

} // namespace ui
