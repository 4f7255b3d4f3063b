// A server's result rows as the module reads them: each value as the embedded
// engine gives the same one. The results are made here, with libpq's own
// calls, so no server is needed.

#include "PostgresWire.h"

#include <server/IsoDates.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

using server::wire::kDate;
using server::wire::kNumeric;
using server::wire::kText;
using server::wire::kTimestamp;
using server::wire::kTimestampTz;

// A result of one column of the given type, one row per text (nullopt: NULL).
PGresult* oneColumn(Oid type, const std::vector<std::optional<QByteArray>>& texts)
{
    PGresult* r = PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK);
    PGresAttDesc column{};
    column.name = const_cast<char*>("C");
    column.typid = type;
    column.typlen = -1;
    column.atttypmod = -1;
    PQsetResultAttrs(r, 1, &column);
    for (int row = 0; row < int(texts.size()); ++row) {
        const auto& text = texts[size_t(row)];
        PQsetvalue(r, row, 0, text ? const_cast<char*>(text->constData()) : nullptr,
                   text ? int(text->size()) : -1);
    }
    return r;
}

std::vector<QVariant> column(Oid type, const std::vector<std::optional<QByteArray>>& texts)
{
    server::wire::ResultGuard guard{oneColumn(type, texts)};
    const db::ResultSet result = server::wire::resultSet(guard.r, nullptr, true, false);
    std::vector<QVariant> values;
    for (const auto& row : result.rows)
        values.push_back(row.at(0));
    return values;
}

QVariant localTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QVariant(server::localDateTime(server::wallClock(QDate(y, mo, d), QTime(h, mi, s))));
}

// Rows repeat a date (the manifest's on each of its lines), change it, and
// come back to it: each row has its own, in local time, to the second.
TEST(ServerResultValues, DatesAreLocalWallClockTimesToTheSecondRowByRow)
{
    const struct
    {
        Oid type;
        std::vector<std::optional<QByteArray>> texts;
        std::vector<QVariant> expected;
    } cases[] = {
        {kTimestamp,
         {"2026-12-18 17:18:00", "2026-12-18 17:18:00", "2026-12-18 16:55:00", std::nullopt,
          "2026-12-18 16:55:00", "2026-12-18 17:18:00"},
         {localTime(2026, 12, 18, 17, 18), localTime(2026, 12, 18, 17, 18), localTime(2026, 12, 18, 16, 55),
          QVariant(), localTime(2026, 12, 18, 16, 55), localTime(2026, 12, 18, 17, 18)}},
        {kTimestamp,
         {"2024-03-05 08:30:15.75", "1999-12-31 23:59:59"},
         {localTime(2024, 3, 5, 8, 30, 15), localTime(1999, 12, 31, 23, 59, 59)}},
        {kTimestampTz, {"2024-03-05 08:30:15+00"}, {localTime(2024, 3, 5, 8, 30, 15)}},
        {kDate, {"2024-02-29", "2024-03-01"}, {localTime(2024, 2, 29), localTime(2024, 3, 1)}},
    };
    for (const auto& c : cases) {
        const std::vector<QVariant> values = column(c.type, c.texts);
        ASSERT_EQ(values.size(), c.expected.size());
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(values[i], c.expected[i]) << c.texts[i].value_or("NULL").constData();
            if (c.expected[i].isValid()) {
                EXPECT_EQ(values[i].toDateTime().timeSpec(), Qt::LocalTime);
            }
        }
    }
}

TEST(ServerResultValues, NumbersAndTextsAsTheEmbeddedEngineGivesThem)
{
    EXPECT_EQ(column(kNumeric, {"12", "12.000", "-3.50", "0.001", std::nullopt}),
              (std::vector<QVariant>{QVariant(qlonglong(12)), QVariant(qlonglong(12)), QVariant(-3.5),
                                     QVariant(0.001), QVariant()}));
    EXPECT_EQ(column(kText, {"Romaneio", "", "Ç"}),
              (std::vector<QVariant>{QVariant(QStringLiteral("Romaneio")), QVariant(),
                                     QVariant(QStringLiteral("Ç"))}));
}

} // namespace
