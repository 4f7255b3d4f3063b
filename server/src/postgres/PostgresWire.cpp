/*
 * Converts between the program's values and libpq's, in both directions. On the way out, bindStep
 * looks up each parameter a step uses by name, has wireValue encode it and lays the results out as
 * the parallel arrays libpq takes. On the way back, resultSet either throws for a refused command,
 * with oracleText wording the error, or reads the rows through fieldValue and the date conversion.
 * The two directions agree on their conventions: empty text and NULL are one, and truth values are
 * the numbers 1 and 0. Results stay the caller's to clear, also when resultSet throws.
 */
#include "PostgresWire.h"

#include <server/IsoDates.h>

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace server::wire {

// Oracle's text for a server error: the routines' own ORA- texts as they are,
// PostgreSQL's conditions as Oracle names them.
QString oracleText(const PGresult* result, PGconn* conn)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Without a result, or without a primary message in it, the connection's last error is used.
    const QString message = QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
    // Tested before the SQLSTATE, so a text a routine raised itself is passed on whatever state it
    // carries.
    if (message.startsWith(QLatin1String("ORA-")))
        return message;
    static const QHash<QString, QString> byState = {
        {QStringLiteral("22012"), QStringLiteral("ORA-01476: divisor is equal to zero")},
        {QStringLiteral("22P02"), QStringLiteral("ORA-01722: invalid number")},
        {QStringLiteral("22003"), QStringLiteral("ORA-01426: numeric overflow")},
        {QStringLiteral("22008"),
         QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0")},
        {QStringLiteral("22007"), QStringLiteral("ORA-01821: date format not recognized")},
        {QStringLiteral("23505"), QStringLiteral("ORA-00001: unique constraint violated")},
        {QStringLiteral("23502"), QStringLiteral("ORA-01400: cannot insert NULL")},
        {QStringLiteral("23503"),
         QStringLiteral("ORA-02291: integrity constraint violated - parent key not found")},
        {QStringLiteral("40P01"), QStringLiteral("ORA-00060: deadlock detected while waiting for resource")},
        {QStringLiteral("42P01"), QStringLiteral("ORA-00942: table or view does not exist")},
        {QStringLiteral("42883"), QStringLiteral("ORA-00904: invalid identifier")},
    };
    const QString code = QString::fromLatin1(state ? state : "");
    const auto it = byState.constFind(code);
    // PostgreSQL's own message follows in brackets: state 22012 gives "ORA-01476: divisor is equal
    // to zero (division by zero)". A state not in the table, or none at all, ends as ORA-00600
    // with the code and message as its arguments.
    if (it != byState.constEnd())
        return *it + QStringLiteral(" (") + message + u')';
    return QStringLiteral("ORA-00600: internal error code, arguments: [%1], [%2]").arg(code, message);
}

namespace {

// A numeric as the embedded engine gives a number: whole numbers within
// qlonglong's range as qlonglong, others as double.
QVariant numberValue(QByteArrayView text)
{
    QByteArrayView whole = text;
    // Zeros after the point do not make a fraction: 12.00 is cut to 12 and given as qlonglong,
    // while 12.50 goes out as the double 12.5.
    const qsizetype point = text.indexOf('.');
    if (point >= 0) {
        bool fraction = false;
        for (qsizetype i = point + 1; i < text.size(); ++i)
            fraction = fraction || text[i] != '0';
        if (fraction)
            return QVariant(text.toDouble());
        whole = text.first(point);
    }
    bool ok = false;
    const qlonglong n = whole.toLongLong(&ok);
    // Fails for a whole number beyond qlonglong's range, which then falls through to double.
    if (ok)
        return QVariant(n);
    return QVariant(text.toDouble());
}

bool isDateType(Oid type)
{
    return type == kDate || type == kTimestamp || type == kTimestampTz;
}

// A date as the embedded engine gives one: the server's wall-clock time, local.
QVariant dateValue(QByteArrayView text)
{
    if (const auto wallClock = parseServerDateText(text))
        return QVariant(localDateTime(*wallClock));
    // Used when the text is not read as a server date: its first ten characters are taken as an
    // ISO date, at midnight. The minimum keeps the cut inside a shorter text, which then gives an
    // invalid date.
    return QVariant(QDateTime(
        QDate::fromString(QString::fromLatin1(text.first(std::min<qsizetype>(10, text.size()))), Qt::ISODate),
        QTime(0, 0)));
}

} // namespace

QVariant fieldValue(const PGresult* r, int row, int column)
{
    // Must come first, since libpq gives an empty string for NULL and the number conversions would
    // turn that into 0.
    if (PQgetisnull(r, row, column))
        return {};
    const QByteArrayView text(PQgetvalue(r, row, column), PQgetlength(r, row, column));
    const Oid type = PQftype(r, column);
    if (isDateType(type))
        return dateValue(text);
    switch (type) {
    case kNumeric:
        return numberValue(text);
    case kInt2:
    case kInt4:
    case kInt8:
        return QVariant(text.toLongLong());
    case kFloat4:
    case kFloat8:
        return QVariant(text.toDouble());
    case kBool:
        return QVariant(qlonglong(text == "t" ? 1 : 0));
    case kBytea: {
        size_t length = 0;
        // Fields arrive in text form, so the bytes are escaped. libpq allocates the decoded
        // buffer; it is copied into the QByteArray and must be released with PQfreemem.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text.data()), &length);
        QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return QVariant(value);
    }
    default:
        // Oracle has no empty text.
        if (text.isEmpty())
            return {};
        return QVariant(QString::fromUtf8(text));
    }
}

WireValue wireValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        // Only the date and time to the second are sent, without milliseconds or a zone.
        return {v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8(), false, kTimestamp};
    case QMetaType::QDate:
        return {v.toDate().toString(Qt::ISODate).toUtf8(), false, kTimestamp};
    case QMetaType::Double:
        // 17 significant digits are enough for a double to read back as the same value.
        return {QByteArray::number(v.toDouble(), 'g', 17), false, kNumeric};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Integers go as numeric whatever their size, the type postgresDefinitions gives number
        // columns.
        return {v.toString().toUtf8(), false, kNumeric};
    case QMetaType::Bool:
        return {QByteArray(v.toBool() ? "1" : "0"), false, kNumeric};
    case QMetaType::QByteArray:
        // Sent in binary form, so no escaping is needed and the length, not a zero byte, ends the
        // value.
        return {v.toByteArray(), true, kBytea};
    default: {
        const QString text = v.toString();
        if (text.isEmpty())
            return {};
        // The type stays 0, which leaves the server to infer it from where the parameter stands.
        return {text.toUtf8()};
    }
    }
}

bool failed(const PGresult* r)
{
    // Success is just these two states, so an empty query counts as failed, and so does a null
    // result, for which libpq reports a fatal error.
    const ExecStatusType status = PQresultStatus(r);
    return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
}

bool isOneQuery(const Translation& t)
{
    // ReadAhead relies on this when it binds only the first step and expects rows from it.
    return t.steps.size() == 1 && t.steps.front().kind == TranslatedStep::Kind::Sql &&
           t.steps.front().returnsRows;
}

BoundStep bindStep(const TranslatedStep& step, const Translation& t, const db::BoundParams& params,
                   bool untypedAsText)
{
    // The numbers must be in ascending order, as the last one sets the array size. With 1 and 3
    // there are three slots; the second is sent as a NULL of type text.
    const int count = step.parameterNumbers.empty() ? 0 : step.parameterNumbers.back();
    BoundStep b;
    b.sql = step.sql.toUtf8();
    b.values.resize(size_t(count));
    b.pointers.assign(size_t(count), nullptr);
    b.lengths.assign(size_t(count), 0);
    b.formats.assign(size_t(count), 0);
    b.types.assign(size_t(count), kText);
    for (int n : step.parameterNumbers) {
        const QString& wanted = t.parameters[n - 1];
        const size_t i = size_t(n - 1);
        b.types[i] = 0;
        for (const db::BoundParam& p : params) {
            // The first parameter with the name wins, in any case of letters. A name that is not
            // bound leaves the value empty and so sends NULL.
            if (p.name.compare(wanted, Qt::CaseInsensitive) == 0) {
                b.values[i] = wireValue(p.value);
                break;
            }
        }
        if (b.values[i].bytes) {
            // Points into the bytes held by values, which must stay alive and unchanged until
            // libpq has sent them. A pointer left null is how libpq is told of NULL.
            b.pointers[i] = b.values[i].bytes->constData();
            b.lengths[i] = int(b.values[i].bytes->size());
            b.formats[i] = b.values[i].binary ? 1 : 0;
            b.types[i] = b.values[i].type;
        }
        // Catches texts and NULLs alike; numbers, dates and bytes already carry a type and keep
        // it.
        if (untypedAsText && b.types[i] == 0)
            b.types[i] = kText;
    }
    return b;
}

db::ResultSet resultSet(const PGresult* r, PGconn* conn, bool returnsRows, bool reportUntyped)
{
    if (failed(r)) {
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        // Thrown only for a caller ready to run the statement again; for others the same refusal
        // becomes an EngineError.
        if (reportUntyped && state && qstrcmp(state, "42P08") == 0)
            throw UndeterminedParameter{};
        throw db::EngineError(oracleText(r, conn));
    }
    db::ResultSet result;
    // Rows from a step not marked as returning any are not read; only their count is reported,
    // below.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && returnsRows) {
        const int columns = PQnfields(r);
        for (int c = 0; c < columns; ++c)
            result.columns << QString::fromUtf8(PQfname(r, c));
        const int rows = PQntuples(r);
        result.rows.reserve(size_t(rows));
        RepeatedDates dates;
        dates.reset(columns);
        std::vector<bool> dateColumns;
        // A column has one type for all its rows, so this is worked out once and not for each
        // field.
        for (int c = 0; c < columns; ++c)
            dateColumns.push_back(isDateType(PQftype(r, c)));
        for (int row = 0; row < rows; ++row) {
            std::vector<QVariant> values;
            values.reserve(size_t(columns));
            for (int c = 0; c < columns; ++c) {
                // A NULL date must go to fieldValue, since its text would reach the date
                // conversion empty.
                if (dateColumns[size_t(c)] && !PQgetisnull(r, row, c))
                    values.push_back(dates.value(
                        c, QByteArrayView(PQgetvalue(r, row, c), PQgetlength(r, row, c)), dateValue));
                else
                    values.push_back(fieldValue(r, row, c));
            }
            result.rows.push_back(std::move(values));
        }
    } else {
        // libpq gives an empty string for commands that have no count, such as CREATE TABLE, and
        // that reads as 0.
        result.rowsAffected = QByteArray(PQcmdTuples(const_cast<PGresult*>(r))).toLongLong();
    }
    return result;
}

} // namespace server::wire
