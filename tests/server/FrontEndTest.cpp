// Statement shapes of the Oracle dialect: outer joins, names, routines, blocks,
// table functions, roles, errors and the translation cache.

#include "EngineFixture.h"

#include <server/SqlTranslator.h>

namespace {

// Runs Oracle-dialect text through an embedded engine over SQLite and checks the rows, session
// state and error texts that come back. The fixtures put tables in place with raw(), which takes
// SQLite's own SQL, while the tests send Oracle text through run() or value(). Tables made with
// raw() carry schema and table name in one quoted, upper-case identifier, and the Oracle text
// reaches them as schema.table in either case. Routines written in C++ are registered on the
// connection before a statement calls them. A refused statement has to surface as db::EngineError.
class OuterJoins : public EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The three orders break off at different depths: order 1 has a container, an invoice and
        // a sales order, order 2 has a container whose invoice 20 does not exist, and order 3 has
        // no container. The outer join tests count on these gaps.
        raw(R"SQL(
            CREATE TABLE "ORVIK_VEN.PEDIDO" (SEQUENCIAL_PEDIDO INTEGER, SITUACAO TEXT);
            CREATE TABLE "ORVIK_VEN.CONTAINER" (SEQUENCIAL_PEDIDO INTEGER, ID_INVOICE INTEGER, NUMERO_CONTAINER TEXT);
            CREATE TABLE "ORVIK_VEN.INVOICE" (ID_INVOICE INTEGER, ID_ORDEM_VENDA INTEGER, NUMERO_INVOICE TEXT);
            CREATE TABLE "ORVIK_VEN.ORDEM_VENDA" (ID_ORDEM_VENDA INTEGER, TIPO TEXT);
            CREATE TABLE "ORVIK_VEN.ITEM_PEDIDO" (SEQUENCIAL_PEDIDO INTEGER, EXPEDIDO INTEGER);
            INSERT INTO "ORVIK_VEN.PEDIDO" VALUES (1, 'A'), (2, 'A'), (3, 'A');
            INSERT INTO "ORVIK_VEN.CONTAINER" VALUES (1, 10, 'C1'), (2, 20, 'C2');
            INSERT INTO "ORVIK_VEN.INVOICE" VALUES (10, 100, 'INV10');
            INSERT INTO "ORVIK_VEN.ORDEM_VENDA" VALUES (100, 'X');
            INSERT INTO "ORVIK_VEN.ITEM_PEDIDO" VALUES (1, 1), (2, 0);
        )SQL");
    }
};

TEST_F(OuterJoins, ChainKeepsEveryRowOfTheInnerTable)
{
    // The joins depend on each other in the order P, CO, IV, O, but FROM lists them the other way
    // round and WHERE mixes them. The translation has to order them by dependency, or a join would
    // refer to a table not yet joined.
    const auto r = run(R"SQL(
        SELECT P.SEQUENCIAL_PEDIDO, CO.NUMERO_CONTAINER, IV.NUMERO_INVOICE, O.ID_ORDEM_VENDA
          FROM ORVIK_VEN.ORDEM_VENDA O, ORVIK_VEN.INVOICE IV, ORVIK_VEN.CONTAINER CO, ORVIK_VEN.PEDIDO P
         WHERE IV.ID_ORDEM_VENDA     = O.ID_ORDEM_VENDA(+)
           AND P.SEQUENCIAL_PEDIDO   = CO.SEQUENCIAL_PEDIDO (+)
           AND CO.ID_INVOICE         = IV.ID_INVOICE(+)
         ORDER BY P.SEQUENCIAL_PEDIDO)SQL");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][3], QVariant(qlonglong(100)));
    EXPECT_EQ(r.rows[1][1], QVariant(QStringLiteral("C2")));
    // Order 2 keeps its container although the next link is missing, so a NULL further down the
    // chain must not remove the row.
    EXPECT_TRUE(r.rows[1][2].isNull());
    EXPECT_TRUE(r.rows[2][1].isNull());
}

TEST_F(OuterJoins, ConstantFilterOnTheOuterTableGoesIntoItsJoin)
{
    // Oracle keeps order 2 (its container fails the filter) with NULLs.
    const auto r = run(R"SQL(
        SELECT P.SEQUENCIAL_PEDIDO, C.NUMERO_CONTAINER
          FROM ORVIK_VEN.PEDIDO P, ORVIK_VEN.CONTAINER C
         WHERE P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO(+)
           AND C.NUMERO_CONTAINER(+) = 'C1'
         ORDER BY 1)SQL");
    // Were the filter applied after the join, orders 2 and 3 would have NULL or 'C2' in the
    // container column and fail it, leaving one row instead of three.
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][1], QVariant(QStringLiteral("C1")));
    EXPECT_TRUE(r.rows[1][1].isNull());
}

TEST_F(OuterJoins, InsideCorrelatedSubqueriesAndWithUnaliasedTables)
{
    // Order 2 counts 0 invoices because COUNT of a column skips the NULL left by the outer join,
    // while its one item with EXPEDIDO = 0 gives 1. ITEM_PEDIDO has no alias and is qualified by
    // its bare table name, and CONTAINER is found without a schema. EXISTS drops order 3, which
    // has no container.
    const auto r = run(R"SQL(
        SELECT P.SEQUENCIAL_PEDIDO,
               (SELECT COUNT(IV.ID_INVOICE)
                  FROM ORVIK_VEN.CONTAINER C, ORVIK_VEN.INVOICE IV
                 WHERE C.ID_INVOICE = IV.ID_INVOICE(+)
                   AND C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) INVOICES,
               (SELECT COUNT(1) FROM ORVIK_VEN.ITEM_PEDIDO
                 WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND EXPEDIDO = 0) ABERTOS
          FROM ORVIK_VEN.PEDIDO P
         WHERE EXISTS (SELECT C.SEQUENCIAL_PEDIDO, C.ID_INVOICE FROM CONTAINER C WHERE C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
         ORDER BY P.SEQUENCIAL_PEDIDO)SQL");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1], QVariant(qlonglong(1)));
    EXPECT_EQ(r.rows[1][1], QVariant(qlonglong(0)));
    EXPECT_EQ(r.rows[1][2], QVariant(qlonglong(1)));
}

TEST_F(OuterJoins, TwoOuterTablesInOneConditionAreRefused)
{
    // With (+) on both sides neither table is the one whose rows are kept, so the condition has no
    // meaning as an outer join.
    EXPECT_THROW(run("select 1 from orvik_ven.pedido p, orvik_ven.container c where p.sequencial_pedido(+) = "
                     "c.sequencial_pedido(+)"),
                 db::EngineError);
}

// Gives the tests a log table, a user TESTER who belongs to company 3 only, and one routine of
// each kind: function, procedure and table function. They are registered under full upper-case
// names, yet the tests call them in other cases and partly without the schema.
class Routines : public EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        raw("CREATE TABLE \"ORVIK.LOG\" (TEXTO TEXT); CREATE TABLE \"ORVIK.USUARIO_EMPRESA\" (USUARIO TEXT, "
            "CODIGO_EMPRESA INTEGER);"
            "INSERT INTO \"ORVIK.USUARIO_EMPRESA\" VALUES ('TESTER', 3);");
        auto& r = connection->routines();
        r.addFunction("ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE", [](server::RoutineCall& c) -> QVariant {
            return QStringLiteral("agente %1").arg(c.args.value(0).toLongLong());
        });
        r.addProcedure("ORVIK.PKG_TESTE.GRAVA", [](server::RoutineCall& c) -> QVariant {
            // The row is written before the argument is checked, so a call with 'falha' fails with
            // a write already made. FailingProcedureLeavesNoPartialWrites needs this order to
            // prove that the write is undone.
            sqlite3_exec(c.db, "INSERT INTO \"ORVIK.LOG\" VALUES ('gravado')", nullptr, nullptr, nullptr);
            if (c.args.value(0).toString() == "falha")
                throw db::EngineError(QStringLiteral("ORA-20001: falhou"));
            return {};
        });
        // Row i holds product i, 10 * i boxes and day i of January 2024, so an argument of 3 ends
        // with product 3, 30 boxes and 3 January. Arguments above 31 would produce invalid dates.
        r.addTableFunction("ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA", [](server::RoutineCall& c) {
            db::ResultSet rs;
            rs.columns = {"CODIGO_PRODUTO", "TOTAL_CAIXAS", "DATA_PRODUCAO"};
            const qlonglong n = c.args.value(0).toLongLong();
            for (qlonglong i = 1; i <= n; ++i)
                rs.rows.push_back({QVariant(i), QVariant(i * 10),
                                   QVariant(QDateTime(QDate(2024, 1, int(i)), QTime(0, 0)))});
            return rs;
        });
    }
};

TEST_F(Routines, SessionCompanyWithAndWithoutParentheses)
{
    // The parameter is written :empresa and supplied as EMPRESA, so names match without regard to
    // case. It arrives as the double 3.0 and must be read back as the integer 3.
    run("BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(:empresa); END;", {{"EMPRESA", 3.0}});
    // Oracle lets a function without arguments be called without parentheses, so a dotted name
    // that looks like a column has to be resolved as a routine, with or without its schema.
    EXPECT_EQ(value("select ORVIK.PKG_ORVIK.Get_Empresa EMPRESA from dual"), QVariant(qlonglong(3)));
    EXPECT_EQ(value("select orvik.pkg_orvik.get_empresa() from dual"), QVariant(qlonglong(3)));
    EXPECT_EQ(value("select pkg_orvik.get_empresa from dual"), QVariant(qlonglong(3)));
    EXPECT_EQ(connection->session().company, 3);
}

TEST_F(Routines, PermissionComesFromTheUsersCompanies)
{
    EXPECT_EQ(value("select ORVIK.PERMISSAO_EMPRESA(3) from dual"), QVariant(qlonglong(1)));
    EXPECT_EQ(value("select ORVIK.PERMISSAO_EMPRESA( 4) from dual"), QVariant(qlonglong(0)));
}

TEST_F(Routines, FunctionsInSqlReceiveColumnValues)
{
    // SUBSTR asks for 250 characters of an 8-character text and gets all of it, which shows that a
    // routine's result can feed a built-in function.
    EXPECT_EQ(value("select SUBSTR(ORVIK_VEN.PKG_ROMANEIO.concatena_agente(7), 1, 250) Agente from dual"),
              QVariant(QStringLiteral("agente 7")));
}

TEST_F(Routines, ErrorRaisedInsideAQueryKeepsItsOracleText)
{
    connection->routines().addFunction("ORVIK.PKG_TESTE.RECUSA", [](server::RoutineCall&) -> QVariant {
        throw db::EngineError(QStringLiteral("ORA-20002: Recusado"));
    });
    run("insert into orvik.log values ('antes')");
    try {
        // The exception is thrown while the INSERT is running. Its text must come out unchanged,
        // with nothing put before or after it, and the row from the earlier, completed INSERT must
        // stay.
        run("insert into orvik.log select orvik.pkg_teste.recusa() from dual");
        FAIL() << "no error";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.text(), "ORA-20002: Recusado");
    }
    EXPECT_EQ(value("select count(*) from orvik.log"), QVariant(qlonglong(1)));
}

TEST_F(Routines, BlockRunsProceduresAndDmlWithParametersInOrder)
{
    // Only the written order leaves the single row 'depois': GRAVA logs 'gravado', DELETE removes
    // it, then INSERT adds the last row. If DELETE ran first, two rows would remain.
    run("BEGIN\n  ORVIK.PKG_TESTE.GRAVA(:x);\n  DELETE ORVIK.LOG WHERE TEXTO = :apaga;\n  INSERT INTO "
        "ORVIK.LOG VALUES ('depois');\nEND;",
        {{"x", QStringLiteral("ok")}, {"APAGA", QStringLiteral("gravado")}});
    const auto r = run("select texto from orvik.log");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0], QVariant(QStringLiteral("depois")));
}

TEST_F(Routines, FailingProcedureLeavesNoPartialWrites)
{
    try {
        run("BEGIN INSERT INTO ORVIK.LOG VALUES ('antes'); ORVIK.PKG_TESTE.GRAVA('falha'); END;");
        FAIL() << "no error";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.text(), "ORA-20001: falhou");
    }
    // Both the block's own INSERT and the row written inside the procedure are gone, so the block
    // succeeds or fails as a whole.
    EXPECT_EQ(value("select count(*) from orvik.log"), QVariant(qlonglong(0)));
}

TEST_F(Routines, TableFunctionRowsJoinLikeATable)
{
    const auto r = run("select t.codigo_produto, t.total_caixas, t.data_producao from "
                       "TABLE(ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(:SEQ)) T "
                       "where t.codigo_produto > 1 order by 1",
                       {{"seq", 3.0}});
    // The argument 3 yields products 1 to 3 and the filter removes product 1, so rows[1] is
    // product 3 with 30 boxes.
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1][1], QVariant(qlonglong(30)));
    EXPECT_EQ(r.rows[1][2], QVariant(QDateTime(QDate(2024, 1, 3), QTime(0, 0))));
    // A second call with another argument sees only its own rows.
    EXPECT_EQ(
        run("select * from table(pkg_lote_entrada.ppl_caixa_expedida(:seq))", {{"seq", 1.0}}).rows.size(),
        1u);
}

TEST_F(Routines, UnknownRoutineIsATranslationError)
{
    // An unknown name must fail both as a procedure in a block and as a function in a query.
    EXPECT_THROW(run("BEGIN ORVIK.NAO_EXISTE; END;"), db::EngineError);
    EXPECT_THROW(run("select orvik.pkg_x.nada(1) from dual"), db::EngineError);
}

TEST_F(EngineTest, SetRoleChecksTheInstallationPassword)
{
    run("SET ROLE ORVIK_USER IDENTIFIED BY S3CRET");
    run("SET ROLE ORVIK_USER IDENTIFIED BY \"S3CRET\";");
    EXPECT_TRUE(connection->session().enabledRoles.contains("ORVIK_USER"));
    // The comparison is exact: the right letters in lower case, a missing password and one with a
    // digit in front are all refused.
    for (const char* wrong :
         {"SET ROLE ORVIK_USER IDENTIFIED BY s3cret", "SET ROLE ORVIK_USER IDENTIFIED BY X",
          "SET ROLE ORVIK_USER", "SET ROLE ORVIK_USER IDENTIFIED BY 3S3CRET"}) {
        try {
            run(wrong);
            FAIL() << wrong;
        } catch (const db::EngineError& e) {
            EXPECT_TRUE(e.text().startsWith("ORA-01979")) << e.what();
            // The check ignores case because one of the wrong attempts is the password in lower
            // case, and echoing the statement in the error would reveal it.
            EXPECT_FALSE(e.text().contains("S3CRET", Qt::CaseInsensitive)) << "the password never shows";
        }
    }
    // The password belongs to its role and does not open another one.
    EXPECT_THROW(run("SET ROLE OUTRO IDENTIFIED BY S3CRET"), db::EngineError);
}

TEST_F(EngineTest, SysdateFollowsTheServerClockOffset)
{
    const QDateTime before = QDateTime::currentDateTime();
    // The offset is in days, so 0.5 moves the server clock by 43200 seconds.
    connection->setClockOffset(0.5);
    const QVariant clock = value("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_EQ(clock.typeId(), QMetaType::QDateTime);
    const QDateTime server = clock.toDateTime();
    // The 2 seconds below allow for fractions of a second lost in SYSDATE, and the 5 above for the
    // time the query takes.
    EXPECT_GE(before.secsTo(server), 43200 - 2);
    EXPECT_LE(before.secsTo(server), 43200 + 5);
    EXPECT_EQ(value("select user \"USER\" from dual"), QVariant(QStringLiteral("TESTER")));
}

TEST_F(EngineTest, UnreadableTextNamesLineAndToken)
{
    try {
        run("select a,\n  b\n  fromm dual x y");
        FAIL() << "no error";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().contains("line 3")) << e.what();
        EXPECT_TRUE(e.text().contains("\"")) << e.what();
    }
    try {
        run("select 1 from\n orvik.nao_existe");
        FAIL() << "no error";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().startsWith("ORA-00942")) << e.what();
        EXPECT_TRUE(e.text().contains("line 2")) << e.what();
    }
    // No result is asserted here: each text may run or be refused. Any exception other than
    // EngineError escapes the loop and fails the test.
    for (const char* bad :
         {"select 'open", "select /* open", "select (1 from dual", "", "BEGIN", "select 1 from dual where",
          "select ((((((((((((((((((((((((((((((((((((((((1)))))))))))))))))))))))))))))))))))))))) from "
          "dual"}) {
        try {
            run(bad);
        } catch (const db::EngineError&) {
        }
    }
}

TEST_F(EngineTest, DeeplyNestedTextIsRefusedNotCrashed)
{
    // A parser that recurses once per parenthesis could exhaust the stack at 5000 levels, so the
    // depth has to be limited and reported as an ordinary error.
    const QString deep = QStringLiteral("select ") + QString(5000, u'(') + u'1' + QString(5000, u')') +
                         QStringLiteral(" from dual");
    EXPECT_THROW(run(deep), db::EngineError);
}

TEST_F(EngineTest, MissingParameterIsRefused)
{
    // A parameter without a value is an error and does not count as NULL. The next line binds :A
    // and :a from one entry whose key carries the colon, giving 2 + 2 = 4.
    EXPECT_THROW(run("select :a from dual"), db::EngineError);
    EXPECT_EQ(value("select :A + :a from dual", {{":a", 2}}), QVariant(qlonglong(4)));
}

TEST_F(EngineTest, EachTextIsTranslatedOnce)
{
    const QString sql = "select 1 from dual";
    run(sql);
    // The count is taken after the first run, which fills the cache, so the two repeats add
    // exactly two hits. A size of 1 also requires that no other text went through the cache of
    // this connection before.
    const size_t hits = connection->translations().hits();
    run(sql);
    run(sql);
    EXPECT_EQ(connection->translations().hits(), hits + 2);
    EXPECT_EQ(connection->translations().size(), 1u);
}

TEST_F(EngineTest, RownumLimitsRows)
{
    raw("CREATE TABLE \"ORVIK.N\" (V INTEGER); INSERT INTO \"ORVIK.N\" VALUES (3), (1), (2);");
    EXPECT_EQ(run("select v from orvik.n where rownum = 1").rows.size(), 1u);
    EXPECT_EQ(run("select v from orvik.n where v > 0 and rownum <= 2").rows.size(), 2u);
    // The inner query sorts before the outer one numbers its rows, so the limit keeps the highest
    // value, 3.
    EXPECT_EQ(value("select v from (select v from orvik.n order by v desc) where rownum < 2"),
              QVariant(qlonglong(3)));
    // Rows are numbered as they come, before ORDER BY sorts them.
    const auto numbered = run("select rownum, v from orvik.n order by v");
    ASSERT_EQ(numbered.rows.size(), 3u);
    // The values were inserted as 3, 1, 2, so the value 1 was numbered 2 before sorting put it
    // first.
    EXPECT_EQ(numbered.rows[0][0], QVariant(qlonglong(2)));
    EXPECT_EQ(numbered.rows[0][1], QVariant(qlonglong(1)));
    // Two of the rows (whichever come first), sorted.
    const auto firstTwo = run("select v from orvik.n where rownum <= 2 order by v desc");
    ASSERT_EQ(firstTwo.rows.size(), 2u);
    EXPECT_GT(firstTwo.rows[0][0].toLongLong(), firstTwo.rows[1][0].toLongLong());
    EXPECT_EQ(run("select v from orvik.n where rownum <= :n", {{"n", 2.0}}).rows.size(), 2u);
    EXPECT_EQ(run("select v from orvik.n where rownum < :n", {{"n", 2.0}}).rows.size(), 1u);
    EXPECT_NO_THROW(run("BEGIN NULL; END;\n/"));
}

TEST_F(EngineTest, WithClausesAndForUpdate)
{
    // The name a is used twice, inside b and in the scalar subquery, and b's column list renames v
    // + 1 to w, so w is 2 and n is 1.
    const auto r = run("with a as (select 1 v from dual), b (w) as (select v + 1 from a) "
                       "select b.w, (select count(*) from a) n from b for update nowait");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0], QVariant(qlonglong(2)));
    EXPECT_EQ(r.rows[0][1], QVariant(qlonglong(1)));
    EXPECT_THROW(run("select * from a"), db::EngineError) << "a WITH name lives only in its statement";
}

TEST_F(EngineTest, UnknownQuotedColumnIsAnErrorNotText)
{
    raw("CREATE TABLE \"ORVIK.Q\" (NOME TEXT); INSERT INTO \"ORVIK.Q\" VALUES ('a');");
    EXPECT_EQ(value("select \"NOME\" from orvik.q"), QVariant(QStringLiteral("a")));
    try {
        // SQLite can take an unknown name in double quotes as a text literal, and the query would
        // then compare the word CODIGO with the pattern and return no rows instead of failing.
        run("select * from (select nome from orvik.q) where \"CODIGO\" like '%a%'");
        FAIL() << "no error";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().startsWith("ORA-00904")) << e.what();
    }
}

TEST_F(EngineTest, DualHasOneRow)
{
    const auto r = run("select * from dual");
    EXPECT_EQ(r.columns, QStringList({"DUMMY"}));
    EXPECT_EQ(value("select count(*) from sys.dual d where d.dummy = 'X'"), QVariant(qlonglong(1)));
}

TEST_F(EngineTest, UnionAllWithParenthesisedBranchesAndHints)
{
    // The line comment must end at the newline, or it would swallow the rest of the union and
    // leave one row.
    EXPECT_EQ(run("select /*+RULE*/ 1 a from dual -- comment\n union all (select 2 from dual) union all "
                  "select 3 from dual")
                  .rows.size(),
              3u);
    EXPECT_EQ(run("select * from ((select 1 a from dual) union all (select 2 a from dual)) order by a desc")
                  .rows[0][0],
              QVariant(qlonglong(2)));
}

TEST_F(EngineTest, DeleteWithoutFromAndUpdateByTableName)
{
    raw("CREATE TABLE \"ORVIK.CLAUSULA_IN\" (CHAVE INTEGER, NUMERO NUMERIC); INSERT INTO "
        "\"ORVIK.CLAUSULA_IN\" VALUES (0, 1), (1, 2);");
    const auto d = run("DELETE ORVIK.CLAUSULA_IN WHERE CHAVE = :Chave", {{"CHAVE", 0}});
    EXPECT_EQ(d.rowsAffected, 1);
    // The DELETE has left only the row (1, 2), so the update, which qualifies its column by the
    // bare table name, turns 2 into 3.
    run("update orvik.clausula_in set numero = clausula_in.numero + 1");
    EXPECT_EQ(value("select numero from clausula_in"), QVariant(qlonglong(3)));
}

} // namespace

namespace {

TEST(RolePassword, DigitFirstPasswordsMatchWhole)
{
    // This test builds its own connection because the role's password is part of the options given
    // at opening. A password that starts with a digit could be split into a number and a name, so
    // the full text must match and its first characters alone must not.
    server::ConnectionOptions options;
    options.settings.rolePasswords.insert(QStringLiteral("ORVIK_USER"), QStringLiteral("4RT29XK"));
    auto c = server::EmbeddedConnection::openInMemory(options);
    c->execute(QStringLiteral("SET ROLE ORVIK_USER IDENTIFIED BY 4RT29XK"), {});
    EXPECT_THROW(c->execute(QStringLiteral("SET ROLE ORVIK_USER IDENTIFIED BY 4RT"), {}), db::EngineError);
}

} // namespace
