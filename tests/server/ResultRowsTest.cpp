// Rows handed over as they are stepped, the statement cache, and dates kept as
// wall-clock values whatever the machine's time zone.

#include "EngineFixture.h"

#include <server/PreparedStatements.h>

#include <QDateTime>

#include <cstdlib>
#include <ctime>

namespace {

// One field copied out of a row, so that it can be checked after the statement has finished.
struct Field
{
    server::RawRow::Kind kind;
    QByteArray bytes;
};

// Keeps what the engine hands over, copied while it is valid.
class RecordingSink : public server::RowSink
{
  public:
    // Names are appended, not replaced. A second call would lengthen the list, so comparing the
    // whole list also checks that the columns are announced once per statement.
    void columns(const QStringList& names) override { columnNames << names; }
    void row(const server::RawRow& row) override
    {
        std::vector<Field> fields;
        for (int i = 0; i < row.size(); ++i) {
            const auto kind = row.kind(i);
            QByteArray bytes;
            // Integers and reals are read as numbers and written out as text, so the tests can
            // compare every kind through the same byte array. The remaining kinds, Null included,
            // go through bytes().
            if (kind == server::RawRow::Kind::Integer)
                bytes = QByteArray::number(row.integer(i));
            else if (kind == server::RawRow::Kind::Real)
                bytes = QByteArray::number(row.real(i));
            else
                bytes = row.bytes(i).toByteArray();
            fields.push_back({kind, bytes});
        }
        rows.push_back(std::move(fields));
    }

    QStringList columnNames;
    std::vector<std::vector<Field>> rows;
};

using Kind = server::RawRow::Kind;

class ResultRows : public EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // QUANDO and NOTA get the same text in row 1, so only the declared column type can tell
        // the date from the text. Row 2 is mostly NULL, and row 3 has a date that does not exist
        // in a text column, where it must do no harm.
        raw("CREATE TABLE \"ORVIK.R\" (ID INTEGER, PRECO NUMBER, NOME VARCHAR2(20), QUANDO DATE, NOTA "
            "VARCHAR2(20), FOTO BLOB)");
        raw("INSERT INTO \"ORVIK.R\" VALUES (1, 2.5, 'a' || char(9) || 'b', '2024-03-05T08:30:15', "
            "'2024-03-05T08:30:15', x'0102')");
        raw("INSERT INTO \"ORVIK.R\" VALUES (2, NULL, NULL, NULL, 'x', NULL)");
        raw("INSERT INTO \"ORVIK.R\" VALUES (3, 1, 'c', '2024-03-07T00:00:00', '31/02/2024', NULL)");
    }
};

TEST_F(ResultRows, EachFieldComesWithItsKindAndTheBytesSqliteHolds)
{
    RecordingSink sink;
    connection->executeEach("select id, preco, nome, quando, nota, foto from orvik.r order by id", {}, sink);
    EXPECT_EQ(sink.columnNames, QStringList({"ID", "PRECO", "NOME", "QUANDO", "NOTA", "FOTO"}));
    ASSERT_EQ(sink.rows.size(), 3u);
    const auto& first = sink.rows[0];
    EXPECT_EQ(first[0].kind, Kind::Integer);
    EXPECT_EQ(first[1].kind, Kind::Real);
    EXPECT_EQ(first[1].bytes, "2.5");
    EXPECT_EQ(first[2].kind, Kind::Text);
    EXPECT_EQ(first[2].bytes, "a\tb");
    EXPECT_EQ(first[3].kind, Kind::Date);
    EXPECT_EQ(first[3].bytes, "2024-03-05T08:30:15");
    EXPECT_EQ(first[4].kind, Kind::Text) << "a date-like text in a text column stays text";
    EXPECT_EQ(first[5].kind, Kind::Blob);
    // The length is given explicitly because the blob is binary data, not a C string.
    EXPECT_EQ(first[5].bytes, QByteArray("\x01\x02", 2));
    // A NULL is reported as Null whatever the column type, so an empty DATE field is not of kind
    // Date. Columns 0 and 4 are left out because row 2 has values there.
    for (int i : {1, 2, 3, 5})
        EXPECT_EQ(sink.rows[1][size_t(i)].kind, Kind::Null) << "column " << i;

    // The collecting form gives the same rows as values.
    const auto collected = run("select id, preco, nome, quando, nota, foto from orvik.r order by id");
    EXPECT_EQ(collected.columns, sink.columnNames);
    ASSERT_EQ(collected.rows.size(), 3u);
    EXPECT_EQ(collected.rows[0][3], QVariant(QDateTime(QDate(2024, 3, 5), QTime(8, 30, 15))));
    EXPECT_TRUE(collected.rows[1][3].isNull());
    EXPECT_EQ(collected.rows[2][3], QVariant(QDateTime(QDate(2024, 3, 7), QTime(0, 0))));
    EXPECT_EQ(collected.rows[0][2], QVariant(QStringLiteral("a\tb")));
    EXPECT_EQ(collected.rows[0][5], QVariant(QByteArray("\x01\x02", 2)));
}

TEST_F(ResultRows, StatementsWithoutRowsHandNothingOverAndStillRun)
{
    RecordingSink sink;
    // The block adds one row and removes one, so the count checked below stays at 3 + 1 - 1 = 3. A
    // count of 3 alone would also fit a block that did nothing; the update of NOME is checked
    // separately.
    connection->executeEach("begin insert into orvik.r (id) values (4); delete orvik.r where id = 2; end;",
                            {}, sink);
    connection->executeEach("update orvik.r set nome = 'z' where id = 1", {}, sink);
    EXPECT_TRUE(sink.columnNames.isEmpty());
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_EQ(value("select count(*) from orvik.r"), QVariant(qlonglong(3)));
    EXPECT_EQ(value("select nome from orvik.r where id = 1"), QVariant(QStringLiteral("z")));
}

TEST_F(ResultRows, AFailingRowStopsTheStatementAfterTheRowsBeforeIt)
{
    RecordingSink sink;
    // The divisions give 10 / 2 = 5, 10 / 1 = 10 and then 10 / 0. Rows already handed over are not
    // taken back when the error comes, so a sink can hold part of a result when executeEach
    // throws.
    EXPECT_THROW(connection->executeEach("select id, 10 / (3 - id) from orvik.r", {}, sink), db::EngineError);
    // Rows 1 and 2 divide; row 3 divides by zero (no ORDER BY: rows come as stepped).
    EXPECT_EQ(sink.rows.size(), 2u);
}

// Dates are wall-clock values: the hour a clock change skips must not move
// midnight, and a day stays 24 hours long. Brazil's old summer time began at
// midnight on the first Sunday of November.
class WallClockDates : public EngineTest
{
  protected:
    void SetUp() override
    {
        // The zone is process-wide state, so it is saved before it is replaced. hadZone is kept
        // apart because qgetenv gives an empty array both for an unset variable and for an empty
        // one.
        saved = qgetenv("TZ");
        hadZone = qEnvironmentVariableIsSet("TZ");
        // A POSIX rule that needs no zone database: three hours behind UTC, with summer time from
        // midnight on the first Sunday of November to the third Sunday of February. It is set
        // before the base SetUp so that the engine starts under it, and tzset() makes the C
        // library read it.
        qputenv("TZ", "BRT3BRST,M11.1.0/0,M2.3.0/0");
        tzset();
        EngineTest::SetUp();
    }
    void TearDown() override
    {
        // The old zone goes back, or is removed if there was none; otherwise later tests in the
        // same process would run under this one.
        if (hadZone)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        tzset();
    }

    QByteArray saved;
    bool hadZone = false;
};

TEST_F(WallClockDates, MidnightOfTheDayTheClocksSkipStaysMidnight)
{
    // 04/11/2018 is the Sunday on which 00:00 jumps to 01:00, so that midnight does not exist in
    // local time. Computed in local time, the day would last 23 hours and the difference to 05/11
    // would be 23 / 24 instead of 1, and noon plus one day would come out at 13:00. Results are
    // compared as text, so the test makes no local QDateTime of its own.
    const struct
    {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"to_char(trunc(to_date('04/11/2018 10:00', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI:SS')",
         "04/11/2018 00:00:00"},
        {"to_char(to_date('03/11/2018 12:00', 'DD/MM/YYYY HH24:MI') + 1, 'DD/MM/YYYY HH24:MI:SS')",
         "04/11/2018 12:00:00"},
        {"to_char(to_date('04/11/2018', 'DD/MM/YYYY'), 'DD/MM/YYYY HH24:MI:SS')", "04/11/2018 00:00:00"},
        {"to_char(to_date('05/11/2018', 'DD/MM/YYYY') - to_date('04/11/2018', 'DD/MM/YYYY'))", "1"},
        {"to_char(to_date('04/11/2018', 'DD/MM/YYYY') - to_date('03/11/2018', 'DD/MM/YYYY'))", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value(QStringLiteral("select %1 from dual").arg(QLatin1String(c.expression))).toString(),
                  QLatin1String(c.expected))
            << c.expression;
}

TEST(PreparedStatements, AStatementInUseIsNeverHandedOutTwiceAndAllGoBeforeTheConnectionCloses)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    {
        // The inner block destroys the cache before the connection is closed. Its destructor has
        // to finalize the statements handed back to it, or the close below would return
        // SQLITE_BUSY.
        server::PreparedStatements cache(db);
        const QByteArray text = "SELECT 1";
        sqlite3_stmt* first = cache.take(text);
        sqlite3_stmt* second = cache.take(text);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, second) << "the same text while the first still runs gets its own statement";
        // The first statement is left standing on a row when it is handed back, so the cache has
        // to accept one that was not run to its end.
        ASSERT_EQ(sqlite3_step(first), SQLITE_ROW);
        cache.give(text, first);
        cache.give(text, second);
        EXPECT_EQ(cache.take(text), first) << "a statement handed back is reused";
        cache.give(text, first);
        // Text that does not compile gives a null pointer, so a caller has to check the result of
        // take() before stepping it.
        EXPECT_EQ(cache.take("SELECT FROM nowhere"), nullptr);
    }
    // The plain close refuses while any statement is left prepared.
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

} // namespace
