#pragma once
// How the sql command prints results: tab-separated UTF-8 text, NULL as an
// empty field, numbers in their shortest form with a point, dates as
// YYYY-MM-DD HH:MM:SS, text with tab, line breaks and backslash escaped
// (\t \n \r \\) so a row stays one line, pictures as <BLOB n bytes>.

#include <server/EmbeddedConnection.h>

#include <QByteArray>
#include <QTextStream>
#include <QVariant>

namespace host {

// One value as the sql command prints it.
QString valueText(const QVariant& value);

// One field of a row as the engine steps it, by the same rules, appended as UTF-8.
void appendValueText(QByteArray& out, const server::RawRow& row, int column);

// Writes each result as it is stepped: a header line of column names, then one
// line per row. Output goes out in large pieces, and all of it by flush().
class ResultWriter : public server::RowSink
{
  public:
    explicit ResultWriter(QTextStream& out) : out_(out) {}
    ~ResultWriter() override { flush(); }
    ResultWriter(const ResultWriter&) = delete;
    ResultWriter& operator=(const ResultWriter&) = delete;

    void columns(const QStringList& names) override;
    void row(const server::RawRow& row) override;
    // A whole result as it came back (a server connection's): the same text.
    void write(const db::ResultSet& result);
    void flush();

  private:
    QTextStream& out_;
    QByteArray pending_;
};

} // namespace host
