#pragma once
// Message boxes: what a box asks (kind, caption, text, buttons) and the classic
// flag words of the Windows-style MessageBox call, decoded into that.

#include "ui/ModalResult.h"

#include <QString>

namespace ui {

enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a box, as a set of bits.
enum MsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};
using MsgDlgButtons = unsigned;

constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr MsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// The buttons of a set in the order a box shows them.
constexpr MsgDlgBtn kButtonOrder[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                      mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

// The result a button gives (mbHelp gives mrNone: it does not close a box).
ModalResult resultOf(MsgDlgBtn button);

// One message box to show.
struct MessageRequest
{
    MsgDlgType kind = mtInformation;
    QString caption; // empty: the application's title
    QString text;
    MsgDlgButtons buttons = mbOK;
    MsgDlgBtn defaultButton = mbOK; // pressed by Enter; must be one of buttons
};

// The default button a box chooses when none is named: OK, else Yes, else the
// first button shown.
MsgDlgBtn defaultButtonFor(MsgDlgButtons buttons);

// Flag words of MessageBox(text, caption, flags): buttons, icon, default button.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;

// The box a MessageBox call with these flags shows. Unknown button or icon codes
// are refused with rtl::Exception rather than guessed.
MessageRequest messageBoxRequest(const QString& text, const QString& caption, unsigned flags);

} // namespace ui
