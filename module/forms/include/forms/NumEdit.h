#pragma once
// TNumEdit: a one-line edit box for a number. Focused, the user edits the plain
// number (fixed notation, no thousands separators); unfocused, the box paints
// the number formatted. Typed characters go through a filter that admits only a
// well-formed number, keeps the number of decimals and lets the minus key
// toggle the sign; leaving the box can check a range. Separators are those of
// the process-wide regional settings (rtl::FormatSettings::current()).

#include <QLineEdit>

#include <functional>

class TNumEdit : public QLineEdit
{
    Q_OBJECT
  public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Parsed from the text on every read: its digits and first decimal
    // separator, negative when the text starts with a minus sign.
    long double Value() const;
    void setValue(long double value);

    // Right by default; applies to editing and to painting.
    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void setAlignment(Qt::Alignment alignment);
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    long double MaxValue() const { return maxValue_; }
    void setMaxValue(long double v) { maxValue_ = v; }
    long double MinValue() const { return minValue_; }
    void setMinValue(long double v) { minValue_ = v; }
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);

    // Called when the focus leaves with the value out of range; without it the
    // box beeps.
    void setOnOutOfRange(std::function<void(TNumEdit&)> handler) { onOutOfRange_ = std::move(handler); }
    // Key-down (every key, before the box handles it; setting the key to 0
    // swallows it) and key-press (typed characters, before the filter; setting
    // the character to 0 swallows it).
    void setOnKeyDown(std::function<void(TNumEdit&, int& key, Qt::KeyboardModifiers)> h)
    {
        onKeyDown_ = std::move(h);
    }
    void setOnKeyPress(std::function<void(TNumEdit&, QChar& ch)> h) { onKeyPress_ = std::move(h); }

    // What the box paints while it does not have the focus.
    QString paintedText() const;
    // Passes when both bounds are 0 or MinValue <= Value <= MaxValue.
    bool inRange() const;

  signals:
    // Focus entered (after the text was rewritten for editing).
    void entered();
    // Focus left with the range check passed.
    void exited();
    // The standard warning beep sounded (refused key, value out of range).
    void beeped();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QChar filterCharacter(QChar ch);
    bool wholeTextSelected() const;
    bool fitsAfterTyping(QChar ch) const;
    void beep();
    QString fixedText(long double value) const;
    void rewriteForEditing();

    int decimals_ = 2;
    long double maxValue_ = 0;
    long double minValue_ = 0;
    bool showSeparator_ = true;
    bool clickBringsFocus_ = false;
    std::function<void(TNumEdit&)> onOutOfRange_;
    std::function<void(TNumEdit&, int&, Qt::KeyboardModifiers)> onKeyDown_;
    std::function<void(TNumEdit&, QChar&)> onKeyPress_;
};
