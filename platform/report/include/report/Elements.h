#pragma once
// What a band prints. Geometry is in the report's design unit, relative to the
// band's top-left corner. Event handlers may change any property (visibility,
// position, size, text) while the report runs; the engine reads them as it
// lays each band out.

#include "report/FontSpec.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace report {

class Band;
class BandSet;
class Group;
class Pipeline;

enum class Alignment { Left, Center, Right };
enum class WrapMode { Word, Character };

class Element : public QObject
{
    Q_OBJECT
  public:
    enum class Kind { Label, DBText, Memo, Line, Shape, Image, SystemValue, CheckBox, Calc, SubReport };

    Kind kind() const { return kind_; }
    Band* band() const;
    QString name() const { return objectName(); }

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double v) { left_ = v; }
    void setTop(double v) { top_ = v; }
    void setWidth(double v) { width_ = v; }
    void setHeight(double v) { height_ = v; }
    void setGeometry(double left, double top, double width, double height);

    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // Moves down by as much as the given element (of the same band) grew.
    Element* shiftRelativeTo() const { return shiftRelativeTo_; }
    void setShiftRelativeTo(Element* e) { shiftRelativeTo_ = e; }

    // Data binding for elements that show a field. Without a pipeline of its own
    // the element reads the pipeline of the band set it prints in.
    QString field() const { return field_; }
    void setField(const QString& f) { field_ = f; }
    Pipeline* pipeline() const { return pipeline_; }
    void setPipeline(Pipeline* p) { pipeline_ = p; }

    // Fired just before the element prints, after its band's before-print.
    void setOnPrint(std::function<void()> handler) { onPrint_ = std::move(handler); }
    const std::function<void()>& onPrint() const { return onPrint_; }

  protected:
    Element(Kind kind, QObject* parent) : QObject(parent), kind_(kind) {}

  private:
    Kind kind_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    Element* shiftRelativeTo_ = nullptr;
    QString field_;
    Pipeline* pipeline_ = nullptr;
    std::function<void()> onPrint_;
};

// Elements that print text on one line (or several, for memos).
class TextElement : public Element
{
    Q_OBJECT
  public:
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& f) { font_ = f; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; }
    // Number mask or date format applied to the value (see Format.h).
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& f) { displayFormat_ = f; }

  protected:
    using Element::Element;

  private:
    FontSpec font_;
    Alignment alignment_ = Alignment::Left;
    QString displayFormat_;
};

class Label : public TextElement
{
    Q_OBJECT
  public:
    explicit Label(QObject* parent = nullptr) : TextElement(Kind::Label, parent) {}
    QString text() const { return text_; }
    void setText(const QString& t) { text_ = t; }

  private:
    QString text_;
};

// The value of a field of the current row, through the display format.
class DBText : public TextElement
{
    Q_OBJECT
  public:
    explicit DBText(QObject* parent = nullptr) : TextElement(Kind::DBText, parent) {}
};

// Several lines: its own lines, or a field's text when a field is set. A
// stretching memo grows downward with its wrapped text and the band with it;
// blank lines are kept.
class Memo : public TextElement
{
    Q_OBJECT
  public:
    explicit Memo(QObject* parent = nullptr) : TextElement(Kind::Memo, parent) {}
    QStringList lines() const { return lines_; }
    void setLines(const QStringList& l) { lines_ = l; }
    void setText(const QString& t) { lines_ = t.split(u'\n'); }
    void addLine(const QString& l) { lines_.append(l); }
    void clear() { lines_.clear(); }
    bool stretch() const { return stretch_; }
    void setStretch(bool s) { stretch_ = s; }
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode m) { wrapMode_ = m; }

  private:
    QStringList lines_;
    bool stretch_ = false;
    WrapMode wrapMode_ = WrapMode::Word;
};

// A straight rule along the top edge of its frame (or the left edge when vertical).
class Line : public Element
{
    Q_OBJECT
  public:
    explicit Line(QObject* parent = nullptr) : Element(Kind::Line, parent) {}
    bool isVertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    double penWidth() const { return penWidth_; } // points
    void setPenWidth(double pt) { penWidth_ = pt; }
    QColor color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; }

  private:
    bool vertical_ = false;
    double penWidth_ = 0.75;
    QColor color_ = Qt::black;
};

// A rectangle with an optional fill and an optional border.
class Shape : public Element
{
    Q_OBJECT
  public:
    explicit Shape(QObject* parent = nullptr) : Element(Kind::Shape, parent) {}
    QColor fillColor() const { return fill_; } // invalid: no fill
    void setFillColor(const QColor& c) { fill_ = c; }
    QColor borderColor() const { return border_; } // invalid: no border
    void setBorderColor(const QColor& c) { border_ = c; }
    double penWidth() const { return penWidth_; }
    void setPenWidth(double pt) { penWidth_ = pt; }

  private:
    QColor fill_;
    QColor border_ = Qt::black;
    double penWidth_ = 0.75;
};

// A picture stretched to its frame; an empty picture leaves the frame empty.
class Image : public Element
{
    Q_OBJECT
  public:
    explicit Image(QObject* parent = nullptr) : Element(Kind::Image, parent) {}
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& p) { picture_ = p; }
    // Free for handlers, e.g. "loaded once" markers.
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

  private:
    QImage picture_;
    int tag_ = 0;
};

// Values the engine knows: page number, page count, print date and time.
class SystemValue : public TextElement
{
    Q_OBJECT
  public:
    enum class Value { PageNumber, PageCount, PageNOfM, PrintDateTime, PrintDate, PrintTime };
    explicit SystemValue(QObject* parent = nullptr) : TextElement(Kind::SystemValue, parent) {}
    Value value() const { return value_; }
    void setValue(Value v) { value_ = v; }

  private:
    Value value_ = Value::PageNumber;
};

// A square with a check mark when checked; bound to a field when a field is set
// (a true, non-zero or "S"/"T"/"Y"/"1" value checks it).
class CheckBox : public Element
{
    Q_OBJECT
  public:
    explicit CheckBox(QObject* parent = nullptr) : Element(Kind::CheckBox, parent) {}
    bool isChecked() const { return checked_; }
    void setChecked(bool c) { checked_ = c; }

  private:
    bool checked_ = false;
};

// A total over the rows of its band set: sum, count, minimum, maximum or
// average of a field, reset when the given group starts (or once per run).
class Calc : public TextElement
{
    Q_OBJECT
  public:
    enum class Function { Sum, Count, Min, Max, Average };
    explicit Calc(QObject* parent = nullptr) : TextElement(Kind::Calc, parent) {}
    Function function() const { return function_; }
    void setFunction(Function f) { function_ = f; }
    Group* resetGroup() const { return resetGroup_; }
    void setResetGroup(Group* g) { resetGroup_ = g; }

    // The current total (what prints).
    QVariant result() const;
    void reset() { state_ = {}; }
    void accumulate(const QVariant& v);

    // Saved and restored when the engine lays a kept-together group out again.
    struct State
    {
        double sum = 0;
        long long count = 0;
        QVariant min, max;
    };
    const State& state() const { return state_; }
    void setState(const State& s) { state_ = s; }

  private:
    Function function_ = Function::Sum;
    Group* resetGroup_ = nullptr;
    State state_;
};

// A report inside a band: its own pipeline and bands, printed from the
// element's top and flowing across pages as far as it needs.
class SubReport : public Element
{
    Q_OBJECT
  public:
    explicit SubReport(QObject* parent = nullptr);
    BandSet* body() const { return body_; }

  private:
    BandSet* body_;
};

} // namespace report
