/*
 * Runs Query against a real SQLite engine through an attached Database, covering the whole path of
 * a statement: its lines are joined, scanned for parameters, bound and sent, and the rows are then
 * read through a cursor and named fields. Changing the statement closes the query, while parameter
 * values and Field objects are carried over by name. The engine records the last SQL, the last
 * parameters and an execution count, which lets tests check what was sent as well as what came
 * back. Cursor, bookmark and field tests share the three rows inserted by the fixture.
 */
#include "QStringPrinter.h"
#include "SqliteConnection.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "rtl/DateFormat.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

using db::ConnectionHandles;
using db::Database;
using db::Query;

namespace {

// Data_Base attached to a SQLite connection holding a small table of notes.
class QueryTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The handle must be registered before attachHandle, which refuses unknown ones. The table
        // is then created directly on the engine, without going through a Query.
        handle_ = ConnectionHandles::registerConnection(&engine_);
        database_.setDatabaseName("Data_Base");
        database_.attachHandle(handle_);
        engine_.execute("create table nota (numero integer, valor real, cliente text, emissao date)", {});
        // Row 15 is null in all but its number and serves the null checks. The first date is at
        // midnight and the second is not, which matters for how dates turn into text.
        engine_.execute("insert into nota values (7, 1234.5, 'Corvel', '2024-03-15T00:00:00'),"
                        " (12, 0.5, 'Baltessa', '2024-03-16T10:30:00'), (15, null, null, null)",
                        {});
        query_.setObjectName("Q_Nota");
        query_.setDatabaseName("Data_Base");
    }
    void TearDown() override { ConnectionHandles::release(handle_); }

    void openAll()
    {
        query_.SQL().setText("select numero, valor, cliente, emissao from nota order by numero");
        query_.Open();
    }

    // Declared first so that it is destroyed last, after the query and the database that use it.
    // TearDown has released the handle by then, so both are destroyed with a handle that is no
    // longer registered.
    SqliteConnection engine_;
    ConnectionHandles::Handle handle_ = 0;
    Database database_;
    Query query_;
};

TEST_F(QueryTest, StatementLinesAreSentJoinedByLineBreaks)
{
    query_.SQL().add("/*PRG #325*/");
    query_.SQL().add("select numero");
    query_.SQL().add("  from nota");
    query_.Open();
    // The SQL sent has no line break after the last line, whereas text() ends with one.
    EXPECT_EQ(engine_.lastSql, "/*PRG #325*/\nselect numero\n  from nota");
    EXPECT_EQ(query_.RecordCount(), 3);
    EXPECT_EQ(query_.SQL().text(), "/*PRG #325*/\nselect numero\n  from nota\n");
}

TEST_F(QueryTest, ChangingTheStatementClosesTheQuery)
{
    openAll();
    ASSERT_TRUE(query_.Active());
    // Even a trailing space counts as a change. An added empty line and a clear must close the
    // query too.
    query_.SQL().setLine(0, query_.SQL()[0] + " ");
    EXPECT_FALSE(query_.Active());
    query_.Open();
    query_.SQL().add("");
    EXPECT_FALSE(query_.Active());
    query_.Open();
    query_.SQL().clear();
    EXPECT_FALSE(query_.Active());
    EXPECT_THROW(query_.SQL().setLine(5, "x"), rtl::Exception);
}

TEST_F(QueryTest, TextRoundTripKeepsTheLines)
{
    // "\r\n", "\r" and "\n" each end a line. The blank line between c and d is kept, but the final
    // break does not start a sixth line, which is why text() with its closing break reads back as
    // the same five lines.
    query_.SQL().setText("a\r\nb\rc\n\nd\n");
    EXPECT_EQ(query_.SQL().lines(), (QStringList{"a", "b", "c", "", "d"}));
    const QString saved = query_.SQL().text();
    query_.SQL().setText(saved);
    EXPECT_EQ(query_.SQL().lines(), (QStringList{"a", "b", "c", "", "d"}));
    Query other;
    other.SQL() = query_.SQL();
    EXPECT_EQ(other.SQL().lines(), query_.SQL().lines());
}

TEST_F(QueryTest, ParametersAreFoundOutsideQuotesAndComments)
{
    // Each :nao sits in a block comment, a quoted string, a line comment or a quoted identifier,
    // so none counts. What remains is :Empresa, :EMPRESA, :1 and :x2. The first two are one
    // parameter under its first spelling, which leaves three.
    query_.SQL().setText("select /* :nao */ ':nao' as a, :Empresa as e -- :nao\n"
                         "  from nota where numero = :EMPRESA or numero = :1 or :x2 = \":nao\"");
    QStringList names;
    for (int i = 0; i < query_.ParamCount(); ++i)
        names << query_.param(i).name();
    EXPECT_EQ(names, (QStringList{"Empresa", "1", "x2"}));
    EXPECT_THROW(query_.ParamByName("nao"), rtl::Exception);
    EXPECT_EQ(&query_.ParamByName(":empresa"), &query_.ParamByName("EMPRESA"));

    // The colon of an assignment ":=" does not begin a parameter, so only valor is found.
    query_.SQL().setText("BEGIN x := :valor; END;");
    ASSERT_EQ(query_.ParamCount(), 1);
    EXPECT_EQ(query_.param(0).name(), "valor");
}

TEST_F(QueryTest, OneNameIsOneValueAtEveryPlace)
{
    // Both spellings share the value 12 and the engine receives a single parameter. Row 12 matches
    // the first condition and row 7 the second, since 7 + 5 = 12, giving a count of 2.
    query_.SQL().setText("select count(*) as n from nota where numero = :seq or numero + 5 = :SEQ");
    query_.ParamByName("seq").setAsFloat(12);
    query_.Open();
    ASSERT_EQ(engine_.lastParams.size(), 1u);
    EXPECT_EQ(engine_.lastParams[0].name, "seq");
    EXPECT_EQ(query_.FieldByName("N").AsInteger(), 2); // 12, and 7 + 5
}

TEST_F(QueryTest, ParametersBindWithTheirTypes)
{
    query_.SQL().setText("select :f as f, :i as i, :s as s, :d as d, :v as v, :n as n");
    // A whole number set as a float must still reach the engine as a double, while integers arrive
    // as 64-bit values. An explicit null counts as bound, unlike a parameter that was never given
    // a value.
    query_.ParamByName("f").setAsFloat(2);
    query_.ParamByName("i").setAsInteger(3);
    query_.ParamByName("s").setAsString("x");
    query_.ParamByName("d").setAsDateTime(rtl::DateTime::encode(2024, 3, 15, 10, 30));
    query_.ParamByName("v").setValue(rtl::Variant(4));
    query_.ParamByName("n").setValue(rtl::Variant::null());
    query_.ExecSQL();
    const auto& p = engine_.lastParams;
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].value.typeId(), QMetaType::Double);
    EXPECT_EQ(p[1].value.typeId(), QMetaType::LongLong);
    EXPECT_EQ(p[2].value, QVariant(QStringLiteral("x")));
    EXPECT_EQ(p[3].value, QVariant(QDateTime(QDate(2024, 3, 15), QTime(10, 30))));
    EXPECT_EQ(p[4].value.typeId(), QMetaType::LongLong);
    EXPECT_TRUE(p[5].value.isNull());
}

TEST_F(QueryTest, AnUnboundParameterIsNamedWithTheStatementsFirstLine)
{
    query_.SQL().add("SELECT /*PRG#7780*/ C.tabela_pauta  ");
    query_.SQL().add("  FROM nota C where numero = :numero");
    // Comparing the counter before and after shows that the missing value is detected before the
    // engine is called.
    const int before = engine_.executions;
    try {
        query_.Open();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.message().contains("'numero'")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("SELECT /*PRG#7780*/ C.tabela_pauta")) << e.message().toStdString();
    }
    EXPECT_EQ(engine_.executions, before); // nothing was sent
    EXPECT_FALSE(query_.Active());
}

TEST_F(QueryTest, ParameterValuesSurviveAStatementChangeByName)
{
    query_.SQL().setText("select * from nota where numero = :numero");
    query_.ParamByName("numero").setAsFloat(12);
    // Adding the line changes the parameter list. numero keeps its 12 because the name is still
    // there, while cliente is new and starts unbound. Both conditions then match only row 12.
    query_.SQL().add(" and cliente = :cliente");
    EXPECT_TRUE(query_.ParamByName("numero").isBound());
    EXPECT_FALSE(query_.ParamByName("cliente").isBound());
    query_.ParamByName("cliente").setAsString("Baltessa");
    query_.Open();
    EXPECT_EQ(query_.RecordCount(), 1);
}

TEST_F(QueryTest, CursorMovesBothWays)
{
    openAll();
    EXPECT_TRUE(query_.Bof());
    EXPECT_FALSE(query_.Eof());
    EXPECT_EQ(query_.RecNo(), 1);
    QList<int> seen;
    // The third Next finds no further row: it sets Eof but leaves the cursor on row 3. That is why
    // the Prior after the loop lands on row 2, with 12, and clears Eof.
    while (!query_.Eof()) {
        seen << query_.FieldByName("numero").AsInteger();
        query_.Next();
    }
    EXPECT_EQ(seen, (QList<int>{7, 12, 15}));
    EXPECT_EQ(query_.RecNo(), 3); // stays on the last row
    query_.Prior();
    EXPECT_EQ(query_.FieldByName("numero").AsInteger(), 12);
    EXPECT_FALSE(query_.Eof());
    // The first call moves from row 2 to row 1, and the second cannot move and sets Bof.
    query_.Prior();
    query_.Prior();
    EXPECT_TRUE(query_.Bof());
    EXPECT_EQ(query_.RecNo(), 1);
    query_.Last();
    EXPECT_TRUE(query_.Eof());
    EXPECT_EQ(query_.FieldByName("numero").AsInteger(), 15);
    query_.First();
    // From row 1 of 3 only two steps are possible, so the return value is the distance really
    // moved.
    EXPECT_EQ(query_.MoveBy(5), 2);
    query_.setRecNo(2);
    EXPECT_EQ(query_.FieldByName("numero").AsInteger(), 12);
    // Record numbers run from 1 to 3, so 4 is refused. valueAt counts rows from 0 instead: row 2
    // holds 15, and row 3 gives an invalid QVariant rather than an exception.
    EXPECT_THROW(query_.setRecNo(4), rtl::Exception);
    EXPECT_EQ(query_.valueAt(2, 0), QVariant(qlonglong(15))); // without moving
    EXPECT_EQ(query_.RecNo(), 2);
    EXPECT_FALSE(query_.valueAt(3, 0).isValid());
}

TEST_F(QueryTest, BookmarksBelongToOneResult)
{
    openAll();
    query_.Next();
    const db::Bookmark mark = query_.GetBookmark();
    query_.Last();
    query_.GotoBookmark(mark);
    EXPECT_EQ(query_.FieldByName("numero").AsInteger(), 12);
    query_.Close();
    query_.Open();
    // The reopened query has the same statement and the same rows, yet a mark from the earlier
    // result must be refused.
    EXPECT_FALSE(query_.BookmarkValid(mark));
    EXPECT_THROW(query_.GotoBookmark(mark), rtl::Exception);
}

TEST_F(QueryTest, AnEmptyResultIsAtBothEnds)
{
    query_.SQL().setText("select numero from nota where numero < 0");
    query_.Open();
    EXPECT_TRUE(query_.Eof());
    EXPECT_TRUE(query_.Bof());
    EXPECT_TRUE(query_.IsEmpty());
    EXPECT_EQ(query_.RecordCount(), 0);
    // Record numbers start at 1, so 0 means there is no current row. Fields still exist and read
    // as null or zero, and moving does not throw.
    EXPECT_EQ(query_.RecNo(), 0);
    EXPECT_TRUE(query_.FieldByName("numero").IsNull());
    EXPECT_EQ(query_.FieldByName("numero").AsFloat(), 0.0);
    query_.Next();
    query_.Last();
    EXPECT_TRUE(query_.Eof());
}

TEST_F(QueryTest, AClosedQueryRefusesToMove)
{
    EXPECT_THROW(query_.First(), rtl::Exception);
    EXPECT_THROW(query_.RecordCount(), rtl::Exception);
    // Eof answers true instead of throwing, so a loop that runs until Eof ends at once on a closed
    // query.
    EXPECT_TRUE(query_.Eof());
    EXPECT_EQ(query_.FindField("numero"), nullptr);
}

TEST_F(QueryTest, FieldsByNameWithoutRegardToCase)
{
    openAll();
    EXPECT_EQ(query_.FieldNames(), (QStringList{"numero", "valor", "cliente", "emissao"}));
    EXPECT_EQ(query_.FieldCount(), 4);
    EXPECT_EQ(query_.FieldByName("CLIENTE").AsString(), "Corvel");
    EXPECT_EQ(query_.FindField("Valor"), &query_.FieldByName("valor"));
    EXPECT_EQ(query_.FindField("nao_existe"), nullptr);
    try {
        // FindField reports a missing name with null, while FieldByName throws, using the query's
        // object name as prefix and the spelling the caller gave.
        query_.FieldByName("Nao_Existe");
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "Q_Nota: Field 'Nao_Existe' not found");
    }
}

TEST_F(QueryTest, FieldValuesAndConversions)
{
    openAll();
    // These references are taken once and follow the cursor: after each Next below they read the
    // new current row.
    auto& valor = query_.FieldByName("valor");
    auto& emissao = query_.FieldByName("emissao");
    EXPECT_EQ(valor.DataType(), db::FieldType::Float);
    EXPECT_EQ(emissao.DataType(), db::FieldType::DateTime);
    EXPECT_DOUBLE_EQ(valor.AsFloat(), 1234.5);
    EXPECT_EQ(valor.AsString(), "1234,5");
    // 1234.5 lies halfway between 1234 and 1235, and the even neighbour wins.
    EXPECT_EQ(valor.AsInteger(), 1234); // ties to even
    EXPECT_EQ(emissao.Value().type(), rtl::varDate);
    EXPECT_EQ(emissao.AsDateTime(), rtl::DateTime::encode(2024, 3, 15));
    // A date at midnight is written without its time, while the second row's 10:30 is written in
    // full.
    EXPECT_EQ(emissao.AsString(), "15/03/2024");
    query_.Next();
    EXPECT_EQ(emissao.AsString(), "16/03/2024 10:30:00");
    query_.Next();
    EXPECT_TRUE(valor.IsNull());
    EXPECT_TRUE(valor.Value().isNull());
    EXPECT_EQ(valor.AsString(), "");
    EXPECT_EQ(query_.FieldByName("cliente").AsString(), "");
    EXPECT_EQ(emissao.AsDateTime().value(), 0.0);

    query_.First();
    try {
        query_.FieldByName("cliente").AsFloat();
        FAIL();
    } catch (const rtl::ConvertError& e) {
        EXPECT_TRUE(e.message().contains("'cliente'")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Corvel")) << e.message().toStdString();
    }
}

TEST_F(QueryTest, AFieldReferenceOutlivesReopening)
{
    openAll();
    db::Field& cliente = query_.FieldByName("cliente");
    query_.Close();
    EXPECT_TRUE(cliente.IsNull()); // closed: reads null, never freed memory
    query_.Open();
    EXPECT_EQ(&query_.FieldByName("CLIENTE"), &cliente);
    EXPECT_EQ(cliente.AsString(), "Corvel");
    query_.SQL().setText("select numero from nota");
    query_.Open();
    // The new result has no such column, so the query no longer finds the field, but the object
    // stays alive for holders of the reference. Index -1 marks it as unattached and it reads as
    // empty.
    EXPECT_EQ(cliente.Index(), -1);
    EXPECT_EQ(cliente.AsString(), "");
    EXPECT_EQ(query_.FindField("cliente"), nullptr);
}

TEST_F(QueryTest, DisplayTextFollowsTheDisplayFormat)
{
    openAll();
    auto& valor = query_.FieldByName("valor");
    EXPECT_EQ(valor.DisplayText(), "1234,5");
    // In the format ',' asks for grouping and '.' marks the decimals, but the text is written with
    // '.' for thousands and ',' for decimals: 1234.5 becomes "1.234,500".
    valor.setDisplayFormat("#,0.000;-#,0.000");
    EXPECT_EQ(valor.DisplayText(), "1.234,500");
    // With an explicit format the time is shown even at midnight, unlike the default text.
    query_.FieldByName("emissao").setDisplayFormat("dd/mm/yyyy hh:nn");
    EXPECT_EQ(query_.FieldByName("emissao").DisplayText(), "15/03/2024 00:00");
    query_.Close();
    query_.Open(); // kept across reopening
    EXPECT_EQ(query_.FieldByName("VALOR").DisplayFormat(), "#,0.000;-#,0.000");
    query_.Last();
    EXPECT_EQ(query_.FieldByName("valor").DisplayText(), ""); // null shows nothing
}

TEST_F(QueryTest, EngineErrorsKeepTheEngineText)
{
    query_.SQL().setText("select raise_application_error(-20001, 'Empresa nao permitida') as x");
    try {
        query_.Open();
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), "ORA-20001: Empresa nao permitida");
        EXPECT_STREQ(e.what(), "ORA-20001: Empresa nao permitida");
        EXPECT_EQ(e.statement(), query_.SQL().statement());
    }
    // An Open that fails must leave the query closed and not listed among the database's open
    // datasets.
    EXPECT_FALSE(query_.Active());
    EXPECT_TRUE(database_.openDatasets().empty());

    query_.SQL().setText("select * from tabela_que_nao_existe");
    EXPECT_THROW(query_.Open(), db::DatabaseError);
    // The closing parenthesis is left out on purpose, so that ExecSQL meets a syntax error and has
    // to report it as a DatabaseError as well.
    query_.SQL().setText("insert into nota (numero) values ('x'");
    EXPECT_THROW(query_.ExecSQL(), db::DatabaseError);
}

TEST_F(QueryTest, ExecSqlRunsDmlAndOpenNeedsAResult)
{
    // Rows 12 and 15 are above 10, hence two affected rows.
    query_.SQL().setText("delete from nota where numero > :n");
    query_.ParamByName("n").setAsInteger(10);
    query_.ExecSQL();
    EXPECT_EQ(query_.RowsAffected(), 2);
    query_.SQL().setText("delete from nota");
    try {
        // A delete returns no result set, so Open must throw and leave the query closed. An empty
        // statement is refused as well.
        query_.Open();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "Error creating cursor handle");
    }
    EXPECT_FALSE(query_.Active());
    query_.SQL().clear();
    EXPECT_THROW(query_.Open(), rtl::Exception);
}

TEST_F(QueryTest, AnUnknownAliasIsAClearError)
{
    // Naming an unknown alias does not throw here. The lookup fails only at Open, and the message
    // carries the query's object name.
    query_.setDatabaseName("Outra_Base");
    query_.SQL().setText("select 1 as x");
    try {
        query_.Open();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "Q_Nota: Database 'Outra_Base' not found");
    }
}

TEST_F(QueryTest, ScrollSignalsPauseWhileControlsAreDisabled)
{
    int scrolls = 0;
    int changes = 0;
    QObject::connect(&query_, &Query::afterScroll, [&] { ++scrolls; });
    QObject::connect(&query_, &Query::dataChanged, [&] { ++changes; });
    openAll();
    EXPECT_EQ(scrolls, 1); // opening lands on the first row
    query_.Next();
    EXPECT_EQ(scrolls, 2);
    query_.DisableControls();
    // Disabling nests: after two calls the first EnableControls changes nothing, and only the
    // second lifts the pause. The moves made meanwhile are not replayed as scroll signals, so the
    // count stays at 2.
    query_.DisableControls();
    query_.First();
    while (!query_.Eof())
        query_.Next();
    query_.First();
    query_.EnableControls();
    EXPECT_EQ(scrolls, 2);
    const int changesBefore = changes;
    query_.EnableControls();
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(changes, changesBefore + 1); // one refresh when the last disable is lifted
    EXPECT_FALSE(query_.ControlsDisabled());
    // The nesting count must not drop below zero. The Next that follows has to emit its signal as
    // usual.
    query_.EnableControls(); // an extra enable does no harm
    query_.Next();
    EXPECT_EQ(scrolls, 3);
}

TEST_F(QueryTest, OwnedByItsParentAndFoundByName)
{
    QObject form;
    auto* query = new Query(&form);
    query->setObjectName("Q_Romaneio");
    query->setDatabaseName("Data_Base");
    query->SQL().add("select 1 as x");
    query->Open();
    EXPECT_EQ(form.findChild<Query*>("Q_Romaneio"), query);
    EXPECT_EQ(database_.openDatasets().size(), 1u);
    // Deleting a QObject also removes it from its parent, so form will not delete it again. The
    // open query must take itself off the database's list, or a dangling pointer would remain
    // there.
    delete query;
    EXPECT_TRUE(database_.openDatasets().empty());
}

} // namespace
