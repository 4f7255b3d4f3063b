#include "report/QueryPipeline.h"
#include "report/Report.h"
#include "report/ReportError.h"

#include "db/Database.h"
#include "db/Query.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Answers every statement with the same three rows.
class FixedRows : public db::Connection
{
  public:
    db::ResultSet execute(const QString&, const db::BoundParams&) override
    {
        db::ResultSet rs;
        rs.columns = {"GRUPO", "VALOR"};
        rs.rows = {{QString("A"), 1.5}, {QString("A"), 2.0}, {QString("B"), 4.0}};
        return rs;
    }
    QString engineName() const override { return "fixed rows"; }
};

class QueryPipelineTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The handle links the connection to the database, and the query reaches that database by
        // the shared name "Report_Test", so all of this must be in place before Open().
        handle_ = db::ConnectionHandles::registerConnection(&engine_);
        database_.setDatabaseName("Report_Test");
        database_.attachHandle(handle_);
        query_.setObjectName("Q_Relatorio");
        query_.setDatabaseName("Report_Test");
        query_.SQL().setText("select grupo, valor from t");
    }
    void TearDown() override { db::ConnectionHandles::release(handle_); }

    FixedRows engine_;
    db::ConnectionHandles::Handle handle_ = 0;
    db::Database database_;
    db::Query query_;
};

} // namespace

TEST_F(QueryPipelineTest, WalksTheQueryAndHandlersSeeTheReportsRow)
{
    QueryPipeline pipe(query_);
    EXPECT_FALSE(pipe.isOpen());
    EXPECT_TRUE(pipe.eof());
    query_.Open();
    EXPECT_EQ(pipe.recordCount(), 3);
    // moveTo() counts from 0 and RecNo() from 1, so position 2 is record 3.
    pipe.moveTo(2);
    EXPECT_EQ(query_.RecNo(), 3);
    EXPECT_FALSE(pipe.eof());
    pipe.next();
    EXPECT_TRUE(pipe.eof());
    // Past the last row a known field gives an invalid value instead of an error; an unknown name
    // throws, as checked below.
    EXPECT_FALSE(pipe.value("valor").isValid());
    pipe.moveTo(2);
    EXPECT_FALSE(pipe.eof());
    EXPECT_EQ(pipe.value("valor").toDouble(), 4.0);
    EXPECT_THROW(pipe.value("nada"), ReportError);

    Report report;
    report.setPipeline(&pipe);
    Group* g = report.addGroup("G", "GRUPO");
    QStringList seenInFooter;
    g->footer()->setBeforePrint([&] { seenInFooter << query_.FieldByName("VALOR").Value().toString(); });
    report.detail()->setHeight(5);
    report.detail()->add<DBText>("Valor")->setField("VALOR");
    const PageModel& m = report.generate();
    EXPECT_EQ(m.find("Valor").size(), 3u);
    // The end of group A shows when the row with B is reached, yet A's footer must see A's last
    // row, with 2.
    EXPECT_EQ(seenInFooter, QStringList({"2", "4"}));

    query_.Close();
    EXPECT_EQ(report.generate().pageCount(), 0);
}
