/*
 * Drives a numeric edit box with real key, mouse and focus events and checks the text, caret,
 * beeps and painted form that result. The fixture shows the box next to a second field in an
 * active window, since focus changes work only there. Most key tests first set text and caret with
 * editing(), then send keys with type(), and read the beeps through a signal spy. The Brazilian
 * format set at the start gives every expected text its decimal comma and thousands point.
 */
#include "forms/NumEdit.h"

#include "rtl/FormatSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with the box and a second control to move the focus to.
class NumEditTest : public ::testing::Test
{
  protected:
    // The layout hands both fields to the window as children, so the window deletes them. The wait
    // matters: without an active window setFocus gives no keyboard focus.
    void SetUp() override
    {
        rtl::FormatSettings::setCurrent(rtl::FormatSettings::brazilian());
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit;
        other = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(300, 100);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The ASSERT leaves only this helper: the failure is recorded, but the calling test goes on.
    void focusBox()
    {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // Focused box with the text and the caret (-1: at the end), nothing selected.
    void editing(const QString& text, int caret = -1)
    {
        focusBox();
        edit->setText(text);
        edit->deselect();
        edit->setCursorPosition(caret < 0 ? text.size() : caret);
    }

    // Sends one key click for each character. Backspace and Return go out as named keys, and the
    // others must be Latin-1.
    void type(const QString& keys)
    {
        for (QChar c : keys) {
            if (c == u'\b')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else if (c == u'\r')
                QTest::keyClick(edit, Qt::Key_Return);
            else
                QTest::keyClick(edit, c.toLatin1());
        }
    }

    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

// Each case starts from a text and a caret, types the keys, and checks text, caret and the number
// of beeps. A refused key beeps once and changes nothing, so "a \r" gives 3.
TEST_F(NumEditTest, KeyFilter)
{
    struct Case
    {
        const char* text;
        int decimals;
        int caret; // -1: end
        const char* keys;
        const char* expected;
        int caretAfter;
        int beeps;
    };
    const Case cases[] = {
        {"12,50", 2, -1, "3", "12,50", 5, 1}, // full decimal part, caret at the end
        {"12,50", 2, 4, "3", "12,53", 5, 0},  // inside it: the digit takes a place
        {"12,50", 2, -1, "\b", "12,5", 4, 0}, // backspace deletes one digit
        {"12,50", 2, 4, "\b", "12,0", 3, 0},  // only the digit before the caret
        {"12,50", 2, 2, "-", "-12,50", 3, 0}, // sign on, caret stays at its digit
        {"-12,50", 2, 3, "-", "12,50", 2, 0}, // sign off
        {"0,00", 2, 1, "-", "0,00", 1, 0},    // zero has no sign
        {"12", 2, -1, ".5", "12,5", 4, 0},    // a full stop enters a comma
        {"12", 0, -1, ",", "12", 2, 1},       // no decimals: separators beep
        {"12", 0, -1, ".", "12", 2, 1},
        {"-12,50", 2, 0, "5", "-12,50", 0, 1}, // nothing in front of the sign
        {"-12,50", 2, 0, "-", "12,50", 0, 0},  // but the minus still toggles
        {"12,50", 2, 1, ",", "12,50", 3, 0},   // second separator: caret jumps behind the first
        {"12345", 2, 2, ",", "12,34", 3, 0},   // new separator keeps Decimals digits
        {"12", 2, -1, "a \r", "12", 2, 3},     // letters, blanks and Enter beep
        {"", 2, -1, "123", "123", 3, 0},
    };
    for (const Case& c : cases) {
        // Set before the text, because changing the decimals rewrites the text in the box.
        edit->setDecimals(c.decimals);
        editing(QString::fromUtf8(c.text), c.caret);
        // Created after the set-up, so it counts only beeps caused by the typed keys.
        QSignalSpy beeps(edit, &TNumEdit::beeped);
        type(QString::fromUtf8(c.keys));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.expected)) << c.text << " + " << c.keys;
        EXPECT_EQ(edit->cursorPosition(), c.caretAfter) << c.text << " + " << c.keys;
        EXPECT_EQ(beeps.count(), c.beeps) << c.text << " + " << c.keys;
    }
}

// With everything selected the minus starts a new number. As a sign toggle it would have given
// -12,50.
TEST_F(NumEditTest, MinusOnWholeSelectionReplacesTheText)
{
    editing("12,50");
    edit->selectAll();
    type("-5");
    EXPECT_EQ(edit->text(), "-5");
    EXPECT_EQ(double(edit->Value()), -5.0);
}

TEST_F(NumEditTest, ClipboardKeysNeverLoseADigit)
{
    editing("12,50", 4);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier); // nothing selected: nothing cut
    EXPECT_EQ(edit->text(), "12,50");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "12,50");
}

TEST_F(NumEditTest, ParsingTheText)
{
    // A text equal to the box's own name counts as 0. Without that rule the digit in "NumEdit1"
    // would be read as 1, as "12-3" is read as 123.
    edit->setObjectName("NumEdit1");
    // Points are skipped, a second comma is ignored, and a minus counts only as the very first
    // character: "-7,5 " is -7.5, but with blanks in front it is 7.5.
    const std::pair<const char*, double> cases[] = {
        {"1.234,56", 1234.56}, {"12-3", 123},   {"", 0},          {"-5", -5},      {"-0,00", 0}, {"abc", 0},
        {"1,2,3", 1.23},       {"NumEdit1", 0}, {"  -7,5 ", 7.5}, {"-7,5 ", -7.5},
    };
    for (const auto& [text, value] : cases) {
        edit->setText(QString::fromUtf8(text));
        EXPECT_DOUBLE_EQ(double(edit->Value()), value) << text;
    }
}

TEST_F(NumEditTest, EditsPlainAndPaintsFormatted)
{
    // The focus is elsewhere, so this is the resting state: the text holds no thousands points,
    // and only the painted form shows them.
    other->setFocus();
    edit->setValue(1234567.5L);
    EXPECT_EQ(edit->text(), "1234567,50");
    EXPECT_EQ(edit->paintedText(), "1.234.567,50");
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), "1234567,50");
    edit->setShowSeparator(true);
    edit->setDecimals(3);
    EXPECT_EQ(edit->text(), "1234567,500");

    // Focus entering rewrites the text for editing and selects it all.
    edit->setText("1.234,5");
    QSignalSpy entered(edit, &TNumEdit::entered);
    focusBox();
    EXPECT_EQ(edit->text(), "1234,500");
    EXPECT_EQ(edit->selectedText(), "1234,500");
    EXPECT_EQ(entered.count(), 1);

    // Painting renders something either way.
    QImage img(edit->size(), QImage::Format_ARGB32);
    edit->render(&img);
    other->setFocus();
    edit->render(&img);
}

TEST_F(NumEditTest, ClickIntoTheBoxSelectsAll)
{
    edit->setValue(42);
    other->setFocus();
    // The click that brings the focus selects everything, so typing replaces the value. The second
    // click finds the box focused and clears the selection.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "42,00");
    // Already focused: a click places the caret as usual.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(NumEditTest, RangeCheckKeepsTheFocus)
{
    edit->setMinValue(1);
    edit->setMaxValue(10);
    QSignalSpy exited(edit, &TNumEdit::exited);
    QSignalSpy beeps(edit, &TNumEdit::beeped);

    focusBox();
    edit->setValue(11);
    other->setFocus();
    // Waits through the event loop, as the focus need not be back as soon as setFocus returns.
    QTRY_VERIFY(edit->hasFocus());
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(exited.count(), 0);
    EXPECT_EQ(edit->selectedText(), "11,00");

    int calls = 0;
    // A handler takes the place of the beep, so the beep count stays at 1 while the focus still
    // comes back.
    edit->setOnOutOfRange([&](TNumEdit&) { ++calls; });
    other->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(beeps.count(), 1);

    // The upper bound itself is allowed.
    edit->setValue(10);
    other->setFocus();
    // Lets queued events run first, so a late return of the focus would be seen by the next check.
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exited.count(), 1);

    // Without bounds any value leaves.
    edit->setMinValue(0);
    // Both bounds at 0 mean no check at all, not a range holding only 0.
    edit->setMaxValue(0);
    focusBox();
    edit->setValue(-99999);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exited.count(), 2);
}

TEST_F(NumEditTest, KeyDownAndKeyPressHandlersRunFirst)
{
    std::vector<int> keys;
    // The handler gets the key by reference, and setting it to 0 swallows the key. The press
    // handler below drops a character in the same way with a null one.
    edit->setOnKeyDown([&](TNumEdit&, int& key, Qt::KeyboardModifiers) {
        keys.push_back(key);
        if (key == Qt::Key_PageDown)
            key = 0;
    });
    edit->setOnKeyPress([](TNumEdit&, QChar& ch) {
        if (ch == u'9')
            ch = QChar();
    });
    editing("1");
    type("9\r");
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(edit->text(), "1");
    // The 9 is in the list although its character was dropped: the key-down handler runs before
    // the press handler.
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_9, Qt::Key_Return, Qt::Key_PageDown}));
}

TEST_F(NumEditTest, TypingStopsWhenTheBoxIsFull)
{
    // How many digits fit in 60 pixels depends on the font, so the test asks only for a true
    // prefix of the typed digits. A full box must still accept Backspace.
    edit->setFixedWidth(60);
    edit->setDecimals(0);
    editing("");
    type("12345678901234567890");
    const QString typed = edit->text();
    EXPECT_GE(typed.size(), 3);
    EXPECT_LT(typed.size(), 20);
    EXPECT_TRUE(QStringLiteral("12345678901234567890").startsWith(typed));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text().size(), typed.size() - 1);
}
