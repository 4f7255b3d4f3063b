#pragma once
// Results of message boxes and modal runs, with the classic values (a message
// box answers with the value of the button pressed).

class QWidget;

namespace ui {

using ModalResult = int;

constexpr ModalResult mrNone = 0;
constexpr ModalResult mrOk = 1;
constexpr ModalResult mrCancel = 2;
constexpr ModalResult mrAbort = 3;
constexpr ModalResult mrRetry = 4;
constexpr ModalResult mrIgnore = 5;
constexpr ModalResult mrYes = 6;
constexpr ModalResult mrNo = 7;
constexpr ModalResult mrAll = 8;
constexpr ModalResult mrNoToAll = 9;
constexpr ModalResult mrYesToAll = 10;

// Ends the modal run of window with result: a QDialog through done(), any other
// widget by keeping the result and closing it. Outside a modal run it closes the
// window all the same.
void setModalResult(QWidget& window, ModalResult result);

// The result set on window since its modal run began; mrNone when none was set.
ModalResult modalResult(const QWidget& window);

// Forgets a result set earlier; a modal run starts with this.
void clearModalResult(QWidget& window);

} // namespace ui
