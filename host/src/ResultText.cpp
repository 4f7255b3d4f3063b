/*
 * Turns single values and whole results into tab-separated UTF-8 lines. Stepped rows go through
 * appendValueText straight into the buffer, while finished results go through valueText, by way of
 * QVariant and QString; both share the same small appenders. ResultWriter gathers the lines in
 * pending_ and passes them on once a row brings the buffer to 64 KB, or when flush() is called.
 */
#include "ResultText.h"

#include <QDateTime>
#include <QFileDevice>

#include <charconv>
#include <cmath>

namespace host {
namespace {

void appendInteger(QByteArray& out, qint64 value)
{
    // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no terminator,
    // so the length comes from the end pointer it returns.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// Whole numbers print without a fraction, as the engine returns them as integers;
// others in their shortest exact digits, written out (1E20 as 100000000000000000000)
// within the 40 digits Oracle writes out, in exponent form beyond.
void appendReal(QByteArray& out, double value)
{
    // Below 9e15 a whole double is exact and fits qint64, so 3.0 prints as 3. NaN fails the first
    // test and infinity the second; both go on to to_chars.
    if (value == std::floor(value) && std::fabs(value) < 9e15)
        return appendInteger(out, qint64(value));
    const double magnitude = std::fabs(value);
    const bool writtenOut = magnitude < 1e40 && magnitude >= 1e-40;
    // The longest fixed form lies near 1e-40: a sign, "0." and about 56 decimals, well inside 96
    // characters.
    char digits[96];
    const auto end = writtenOut
                         ? std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr
                         : std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// "YYYY-MM-DDTHH:MM:SS" as "YYYY-MM-DD HH:MM:SS".
void appendIsoDate(QByteArray& out, QByteArrayView iso)
{
    // Needs at least 11 bytes: the separator at index 10 is skipped and whatever follows it is
    // kept.
    out.append(iso.first(10));
    out.append(' ');
    out.append(iso.sliced(11));
}

void appendEscaped(QByteArray& out, QByteArrayView text)
{
    // start marks the beginning of the run not yet copied. For a, tab, b the loop appends a and
    // the escape at index 1 and sets start to 2; b follows after the loop.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char* escape = c == '\\'   ? "\\\\"
                             : c == '\t' ? "\\t"
                             : c == '\n' ? "\\n"
                             : c == '\r' ? "\\r"
                                         : nullptr;
        if (!escape)
            continue;
        out.append(text.sliced(start, i - start));
        out.append(escape);
        start = i + 1;
    }
    // When the last character was escaped, start equals the size and this appends nothing.
    out.append(text.sliced(start));
}

void appendBlob(QByteArray& out, qsizetype size)
{
    out.append("<BLOB ");
    appendInteger(out, size);
    out.append(" bytes>");
}

} // namespace

QString valueText(const QVariant& value)
{
    QByteArray text;
    // Invalid and null values both become an empty field, so they cannot be told from an empty
    // text in the output.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        appendInteger(text, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        appendReal(text, value.toDouble());
        break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        break;
    case QMetaType::QByteArray:
        appendBlob(text, value.toByteArray().size());
        break;
    default:
        appendEscaped(text, value.toString().toUtf8());
    }
    return QString::fromUtf8(text);
}

void appendValueText(QByteArray& out, const server::RawRow& row, int column)
{
    switch (row.kind(column)) {
    case server::RawRow::Kind::Null:
        break;
    case server::RawRow::Kind::Integer:
        appendInteger(out, row.integer(column));
        break;
    case server::RawRow::Kind::Real:
        appendReal(out, row.real(column));
        break;
    case server::RawRow::Kind::Date:
        appendIsoDate(out, row.bytes(column));
        break;
    case server::RawRow::Kind::Text:
        appendEscaped(out, row.bytes(column));
        break;
    case server::RawRow::Kind::Blob:
        appendBlob(out, row.bytes(column).size());
        break;
    }
}

void ResultWriter::columns(const QStringList& names)
{
    pending_.append(names.join(u'\t').toUtf8());
    pending_.append('\n');
}

void ResultWriter::row(const server::RawRow& row)
{
    for (int i = 0; i < row.size(); ++i) {
        if (i > 0)
            pending_.append('\t');
        appendValueText(pending_, row, i);
    }
    pending_.append('\n');
    // Tested after the line end, so a piece handed on here ends with a complete row.
    if (pending_.size() >= 64 * 1024)
        flush();
}

void ResultWriter::write(const db::ResultSet& result)
{
    // A result without columns prints nothing, not even an empty header line.
    if (result.columns.isEmpty())
        return;
    columns(result.columns);
    for (const auto& values : result.rows) {
        QStringList fields;
        for (const QVariant& v : values)
            fields << valueText(v);
        pending_.append(fields.join(u'\t').toUtf8());
        pending_.append('\n');
        if (pending_.size() >= 64 * 1024)
            flush();
    }
}

void ResultWriter::flush()
{
    if (pending_.isEmpty())
        return;
    // Straight to the device when the stream has one (stdout): no round trip
    // through UTF-16. Text already queued in the stream goes first.
    out_.flush();
    // A stream built over a string has no device; its text is then decoded and goes through the
    // stream itself.
    if (QIODevice* device = out_.device()) {
        device->write(pending_);
        // A file keeps a buffer of its own: empty it, so what follows on
        // another stream (an error on stderr) comes after these rows.
        if (auto* file = qobject_cast<QFileDevice*>(device))
            file->flush();
    } else
        out_ << QString::fromUtf8(pending_);
    // Emptied so that the flush in the destructor does not write the same rows again.
    pending_.clear();
}

} // namespace host
