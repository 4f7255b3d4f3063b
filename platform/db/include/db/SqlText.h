#pragma once
// The statement of a query as a list of lines. Every change tells the owning
// query, which closes and reads its parameters again.

#include <QString>
#include <QStringList>

#include <functional>

namespace db {

class SqlText
{
  public:
    explicit SqlText(std::function<void()> changed) : changed_(std::move(changed)) {}

    int count() const { return lines_.size(); }
    const QString& operator[](int index) const { return lines_.at(index); }
    QString line(int index) const;                // raises rtl::Exception when out of range
    void setLine(int index, const QString& text); // raises rtl::Exception when out of range
    void add(const QString& line);
    void insert(int index, const QString& line);
    void removeAt(int index);
    void clear();
    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines);

    // Each line followed by "\n"; setText() splits at CR, LF or CR LF, and a
    // final line break adds no empty line, so setText(text()) keeps the lines.
    QString text() const;
    void setText(const QString& text);
    // The statement as sent: the lines joined with "\n".
    QString statement() const { return lines_.join(QLatin1Char('\n')); }

    SqlText& operator=(const QStringList& lines)
    {
        setLines(lines);
        return *this;
    }
    SqlText(const SqlText&) = delete;
    SqlText& operator=(const SqlText& other)
    {
        setLines(other.lines_);
        return *this;
    }

  private:
    QStringList lines_;
    std::function<void()> changed_;
};

} // namespace db
