#pragma once
// Lets a window see typed characters before its controls do, and the Enter
// rule the base windows share: Enter moves to the next control, moves a data
// grid's column, or (where allowed) breaks the line in a multi-line text box.

#include <QChar>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QTableView;
class QWidget;

namespace forms {

class KeyPreview : public QObject
{
    Q_OBJECT
  public:
    // handler(control, key): control is the one the character is typed into (the
    // window itself when no control has the focus); setting key to 0 swallows it.
    using Handler = std::function<void(QWidget* control, QChar& key)>;
    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
    Handler handler_;
};

constexpr QChar kEnter = QChar(13);

// The grid a control belongs to (the grid itself or one of its cell editors), if any.
QTableView* dataGridOf(QWidget* control, QWidget* window);
bool isMultiLineTextBox(const QWidget* control);

// The Enter rule. Any key but Enter passes. In a data grid the grid's current
// column moves one to the right (after the last back to the first) and Enter
// passes on; in a multi-line text box Enter passes when multiLineKeepsEnter;
// anywhere else Enter is swallowed and the focus moves to the next control.
void applyEnterRule(QWidget* window, QWidget* control, QChar& key, bool multiLineKeepsEnter);

// Enter and Esc, which the base windows keep from the dialog's own handling
// (default buttons, closing): their rules are the window's.
bool isWindowRuleKey(const QKeyEvent* event);

// Moves the focus to the control after control in the window's tab order.
void focusNextControl(QWidget* window, QWidget* control);

} // namespace forms
