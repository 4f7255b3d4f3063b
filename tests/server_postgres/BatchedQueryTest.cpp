// Runs of one query as one statement: the parameters read from the batch's
// row, the runs' values as array literals, the answer split back by run.

#include "BatchedQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(BatchedQuery, ParametersAreReadFromTheBatchOutsideQuotesOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"select $1 from t where a = $2", "select b.p1 from t where a = b.p2"},
        {"select ($12)::numeric", "select (b.p12)::numeric"},
        {"select '$1', 'it''s $2', $3", "select '$1', 'it''s $2', b.p3"},
        {"select \"col$1\" from \"t\"\"$2\" where x = $1",
         "select \"col$1\" from \"t\"\"$2\" where x = b.p1"},
        {"select x$1, _$2, $", "select x$1, _$2, $"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(server::batchedParameters(sql).toStdString(), expected) << sql;
}

server::wire::BoundStep step(std::vector<std::optional<QByteArray>> values, Oid type = server::wire::kText)
{
    server::wire::BoundStep b;
    b.sql = "select $1";
    for (const std::optional<QByteArray>& v : values) {
        b.values.push_back({v, false, v ? type : 0});
        b.types.push_back(v ? type : 0);
        b.formats.push_back(0);
    }
    for (const server::wire::WireValue& v : b.values) {
        b.pointers.push_back(v.bytes ? v.bytes->constData() : nullptr);
        b.lengths.push_back(v.bytes ? int(v.bytes->size()) : 0);
    }
    return b;
}

TEST(BatchedQuery, ValuesBecomeArrayLiteralsAndOnlyAlikeRunsGoTogether)
{
    const server::wire::BoundStep a = step({QByteArray("a\"b")}), b = step({QByteArray("c\\d,{e}")});
    const auto batch = server::batchedQuery({&a, &b});
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->values.front().bytes->toStdString(), R"({"a\"b","c\\d,{e}"})");
    EXPECT_EQ(batch->types.front(), Oid(1009));
    EXPECT_NE(batch->sql.indexOf("(select b.p1) r"), -1) << batch->sql.toStdString();

    // A NULL is typed by the server from the query: not with a text of another run.
    const server::wire::BoundStep none = step({std::nullopt});
    EXPECT_FALSE(server::batchedQuery({&a, &none}));
    const server::wire::BoundStep noneToo = step({std::nullopt});
    const auto nulls = server::batchedQuery({&none, &noneToo});
    ASSERT_TRUE(nulls);
    EXPECT_EQ(nulls->values.front().bytes->toStdString(), "{NULL,NULL}");
    // A value sent in binary, or of a type without an array type here, is not batched.
    server::wire::BoundStep bytes = step({QByteArray("x")});
    bytes.formats.front() = 1;
    EXPECT_FALSE(server::batchedQuery({&bytes, &a}));
    const server::wire::BoundStep flag = step({QByteArray("t")}, server::wire::kBool);
    EXPECT_FALSE(server::batchedQuery({&flag, &flag}));
}

TEST(BatchedQuery, TheAnswerIsSplitByRunWithoutTheBatchsColumns)
{
    db::ResultSet whole;
    whole.columns = {"quintara_run", "N", "quintara_row"};
    whole.rows = {
        {qlonglong(1), 5, qlonglong(1)}, {qlonglong(1), 4, qlonglong(2)}, {qlonglong(3), 9, qlonglong(1)}};
    const std::vector<db::ResultSet> answers = server::splitBatchedAnswer(whole, 3);
    ASSERT_EQ(answers.size(), 3u);
    for (const db::ResultSet& answer : answers)
        EXPECT_EQ(answer.columns, QStringList{"N"});
    EXPECT_EQ(answers[0].rows, (std::vector<std::vector<QVariant>>{{5}, {4}}));
    EXPECT_TRUE(answers[1].rows.empty());
    EXPECT_EQ(answers[2].rows, (std::vector<std::vector<QVariant>>{{9}}));
}

} // namespace
