/*
 * Implements a line edit for decimal numbers whose text is the only store of the number: reading
 * parses that text, and writing replaces it with plain digits at the set count of decimals. A key
 * passes the key-down hook, the key-press hook, the character filter and the width check before
 * QLineEdit sees it. Gaining focus normalises and selects the text, while losing focus tests the
 * range and takes the focus back when the value lies outside it. Without focus the control paints
 * itself, so thousands separators can show without entering the text.
 */
#include "forms/NumEdit.h"

#include "rtl/FormatSettings.h"
#include "rtl/NumberFormat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kCtrlC = 3;
constexpr char16_t kCtrlV = 22;
constexpr char16_t kCtrlX = 24;

QChar decimalSeparator()
{
    return rtl::FormatSettings::current().decimalSeparator;
}

bool isEditingControl(QChar c)
{
    return c == QChar(kCtrlC) || c == QChar(kCtrlV) || c == QChar(kCtrlX);
}

// Keys that move or delete without typing a character.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// The mask is written with a point whatever the current decimal separator is: two decimals with
// separators give "#,0.00", none without give "0".
QString numberMask(int decimals, bool separators)
{
    QString m = separators ? QStringLiteral("#,0") : QStringLiteral("0");
    if (decimals > 0)
        m += u'.' + QString(decimals, u'0');
    return m;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(fixedText(0));
}

// Keeps digits and the first decimal separator and skips everything else, so text that is empty or
// half typed still yields a number. With a comma as separator, "-1.234,50" is collected as
// "01234,50" and returns -1234.5.
long double TNumEdit::Value() const
{
    const QString t = text();
    // Text equal to the object's own name counts as zero; otherwise the digits in a name such as
    // NumEdit1 would be read as a value.
    if (!objectName().isEmpty() && t == objectName())
        return 0;
    const QChar sep = decimalSeparator();
    QString digits = QStringLiteral("0");
    bool sawSeparator = false;
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        } else if (c == sep && !sawSeparator) {
            digits += c;
            sawSeparator = true;
        }
    }
    double v = 0;
    rtl::TryStrToFloat(digits, v);
    // A lone minus leaves only the initial "0" and stays zero without a sign.
    if (digits != u"0" && t.startsWith(u'-'))
        v = -v;
    return v;
}

QString TNumEdit::fixedText(long double value) const
{
    return rtl::FormatFloat(numberMask(decimals_, false), double(value));
}

void TNumEdit::setValue(long double value)
{
    setText(fixedText(value));
    // setText drops the selection, so a focused box selects again and the next key replaces the
    // new value.
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // The value is read before the count changes and then written back in the new format, so
    // reducing the decimals also shortens the stored number.
    const long double v = Value();
    decimals_ = std::clamp(decimals, 0, 255);
    setValue(v);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == Alignment())
        return;
    QLineEdit::setAlignment(horizontal | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == showSeparator_)
        return;
    showSeparator_ = show;
    update();
}

QString TNumEdit::paintedText() const
{
    return rtl::FormatFloat(numberMask(decimals_, showSeparator_), double(Value()));
}

bool TNumEdit::inRange() const
{
    // Both limits at zero mean no limits, so a range of exactly 0 to 0 cannot be set. Otherwise
    // both ends are included.
    if (maxValue_ == 0 && minValue_ == 0)
        return true;
    const long double v = Value();
    return minValue_ <= v && v <= maxValue_;
}

void TNumEdit::beep()
{
    QApplication::beep();
    emit beeped();
}

bool TNumEdit::wholeTextSelected() const
{
    return hasSelectedText() && selectionStart() == 0 && selectedText().size() == text().size();
}

void TNumEdit::rewriteForEditing()
{
    setText(fixedText(Value()));
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    // Qt gives the focus before it delivers the click; remember that this
    // click brought the focus.
    clickBringsFocus_ = event->reason() == Qt::MouseFocusReason;
    rewriteForEditing();
    QLineEdit::focusInEvent(event);
    selectAll();
    emit entered();
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    // The base class still handles the loss of focus, but exited is not emitted, and the value is
    // left as typed for the user to correct.
    if (!inRange()) {
        QLineEdit::focusOutEvent(event);
        if (onOutOfRange_)
            onOutOfRange_(*this);
        else
            beep();
        // Qt cannot refuse a focus change; take the focus back once it is done.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    update();
    QLineEdit::focusOutEvent(event);
    emit exited();
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    // The flag is needed because hasFocus is already true when the click that brought the focus
    // arrives. Selection follows the base call, which would otherwise clear it by placing the
    // caret; later clicks just place the caret.
    const bool entering = clickBringsFocus_ || !hasFocus();
    clickBringsFocus_ = false;
    QLineEdit::mousePressEvent(event);
    if (entering && event->button() == Qt::LeftButton)
        selectAll();
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (onKeyDown_) {
        onKeyDown_(*this, key, event->modifiers());
        // A hook swallows the key by setting it to 0. Any other change it makes to key has no
        // effect, as the code below reads the event again.
        if (key == 0) {
            event->accept();
            return;
        }
    }
    const QString typed = event->text();
    if (typed.size() != 1 || isNavigationKey(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar ch = typed.front();
    // Ctrl with a letter types its control character, as the classic edit box did.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        ch = QChar(char16_t(event->key() - Qt::Key_A + 1));
    const QChar original = ch;
    if (onKeyPress_)
        onKeyPress_(*this, ch);
    const QChar passed = ch.isNull() ? QChar() : filterCharacter(ch);
    if (passed.isNull()) {
        event->accept();
        return;
    }
    if (!fitsAfterTyping(passed)) {
        event->accept(); // no horizontal scrolling: typing stops when the box is full
        return;
    }
    // An unchanged character goes on as the original event, so Ctrl+C, Ctrl+V and Ctrl+X keep the
    // modifier QLineEdit recognises them by. A changed one, such as a point turned into a comma,
    // needs a new event carrying the new text, without Ctrl so that it is inserted.
    if (passed == original) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced(event->type(), 0, event->modifiers() & ~Qt::ControlModifier, QString(passed));
    QLineEdit::keyPressEvent(&replaced);
}

// Returns the character to insert, or a null one when the key was refused or already carried out
// here. It may change the text and caret even when it returns a character, so call it once per
// key.
QChar TNumEdit::filterCharacter(QChar ch)
{
    const QChar sep = decimalSeparator();

    // Admission.
    if (ch == u',' || ch == u'.')
        ch = sep;
    bool admitted =
        ch.isDigit() || ch == u'-' || ch == sep || ch == QChar(kBackspace) || isEditingControl(ch);
    if (admitted && ch != u'-' && Value() < 0 && cursorPosition() == 0 && !hasSelectedText())
        admitted = false; // nothing goes in front of the sign
    if (ch == sep && decimals_ == 0)
        admitted = false;
    if (!admitted) {
        beep();
        return {};
    }

    // The minus key toggles the sign and keeps the caret at its digit.
    if (ch == u'-') {
        if (wholeTextSelected())
            return ch; // the typed minus replaces the text
        const int pos = cursorPosition();
        const QString before = text();
        const long double v = Value();
        QString after = before;
        if (v < 0)
            after.remove(0, 1);
        else if (v > 0)
            after.prepend(u'-');
        setText(after);
        // The caret moves with the change in length: in "12,5" caret 2 becomes 3 when the minus is
        // added and 2 again when it is removed. The lower bound covers a caret in front of the
        // removed sign. Zero keeps its text.
        setCursorPosition(std::max(0, int(pos + after.size() - before.size())));
        return {};
    }

    // A second separator jumps behind the first; a new one keeps Decimals digits behind it.
    if (ch == sep) {
        const QString t = text();
        const int pos = cursorPosition();
        if (t.contains(sep) && !wholeTextSelected()) {
            setCursorPosition(t.indexOf(sep) + 1);
            return {};
        }
        // With two decimals, a separator typed at caret 2 of "12345" first cuts the text to
        // "1234", and the insertion then gives "12,34". The caret is set again because setText
        // moves it to the end.
        if (!wholeTextSelected() && pos + decimals_ < t.size()) {
            setText(t.left(pos + decimals_));
            setCursorPosition(pos);
        }
    }

    // A full decimal part: a digit typed inside it overwrites; at its end it is refused.
    // Backspace and the clipboard keys are left alone: they must not lose a digit.
    if (ch != QChar(kBackspace) && !isEditingControl(ch)) {
        const QString t = text();
        const int p = t.indexOf(sep) + 1; // 1-based; 0 when none
        const int pos = cursorPosition();
        // With two decimals, typing 9 right after the comma of "12,34" drops the 4 and inserts the
        // 9, giving "12,93": later digits shift right and the last one falls out. At caret 5 there
        // is nothing to push out, so the key is refused.
        if (p > 0 && pos >= p && !hasSelectedText() && t.size() - p >= decimals_) {
            if (pos < t.size()) {
                setText(t.left(t.size() - 1));
                setCursorPosition(pos);
            } else {
                beep();
                return {};
            }
        }
    }
    return ch;
}

bool TNumEdit::fitsAfterTyping(QChar ch) const
{
    // Control characters add no width, and a hidden box has no meaningful layout to measure
    // against.
    if (!isVisible() || ch.unicode() < 32)
        return true;
    QString after = text();
    int pos = cursorPosition();
    // Typing replaces the selection, so the selected part is taken out before measuring; a full
    // box can then still be overtyped.
    if (hasSelectedText()) {
        pos = selectionStart();
        after.remove(pos, selectedText().size());
    }
    after.insert(pos, ch);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const QMargins m = textMargins();
    return fontMetrics().horizontalAdvance(after) <= area.width() - m.left() - m.right() - 4;
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    // While editing, QLineEdit draws the raw text, so the caret and selection match what is
    // stored. The formatted text below is only drawn, never stored.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const QMargins m = textMargins();
    const int leftMargin = m.left() + 2; // the edit box's own left margin
    const QString s = paintedText();
    const int w = fontMetrics().horizontalAdvance(s);
    int x = area.left() + leftMargin;
    const Qt::Alignment a = Alignment();
    if (a & Qt::AlignRight)
        x = area.right() - w - leftMargin - 1;
    else if (a & Qt::AlignHCenter)
        x = (area.left() + area.right() - w) / 2;
    p.setClipRect(area);
    p.setFont(font());
    p.setPen(isEnabled() ? palette().color(QPalette::Text)
                         : palette().color(QPalette::Disabled, QPalette::Text));
    // drawText takes the baseline, not the top, so the ascent is added to the centred top edge: an
    // area at 2 of height 20 with a font of height 16 and ascent 13 gives 2 + 2 + 13 = 17.
    const int y = area.top() + (area.height() - fontMetrics().height()) / 2 + fontMetrics().ascent();
    p.drawText(x, y, s);
}
