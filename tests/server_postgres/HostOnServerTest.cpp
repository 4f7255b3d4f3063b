// The host's init-db and sql commands with a server database in place of a file:
// the same demo content, the same printed results, refusals as for a file.

#include "ServerDatabase.h"

#include "CommandRun.h"

#include <QTemporaryDir>

namespace {

// The file database serves as the reference, so no expected output is written down here: both are
// filled by the same command and must print the same text.
TEST(HostOnServer, InitDbWritesTheDemoAsIntoAFileAndSqlPrintsTheSame)
{
    // Has to come before a database is asked for, since without a test server there is none to
    // create.
    SKIP_WITHOUT_TEST_SERVER();
    const QString uri = freshServerDatabase();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("company.db"));
    ASSERT_EQ(command({"init-db", file, "--demo"}).status, 0);
    const Outcome created = command({"init-db", uri, "--demo"});
    ASSERT_EQ(created.status, 0) << created.err.toStdString();
    // Only the start of the message is compared, as the rest depends on the server used.
    EXPECT_TRUE(created.out.startsWith(QStringLiteral("created postgresql://"))) << created.out.toStdString();

    // Whole tables, dates, numbers and texts, printed by the same rules.
    for (const char* statement :
         {"select * from orvik_ven.romaneio order by sequencial_romaneio",
          "select * from orvik_mat.nota_saida order by sequencial_nota_saida",
          "select * from orvik_ven.item_pedido order by sequencial_item_pedido",
          "select codigo_empresa, razao_social, length(logotipo) from orvik_fis.empresa order by 1",
          "select count(*), sum(peso_liquido) from orvik_ven.produto",
          "select * from orvik_ven.v_romaneio order by sequencial_romaneio"}) {
        // The file's run is asserted because its output is the expected value. The server's is
        // only expected, so one failing statement does not hide the others. Statements returning
        // several rows carry an ORDER BY, without which the two engines could list them
        // differently.
        const Outcome onFile = command({"sql", file, statement});
        const Outcome onServer = command({"sql", uri, statement});
        ASSERT_EQ(onFile.status, 0) << statement << ": " << onFile.err.toStdString();
        EXPECT_EQ(onServer.status, 0) << statement << ": " << onServer.err.toStdString();
        EXPECT_EQ(onServer.out.toStdString(), onFile.out.toStdString()) << statement;
    }
}

TEST(HostOnServer, InitDbRefusesADatabaseThatHoldsOneUnlessForced)
{
    SKIP_WITHOUT_TEST_SERVER();
    const QString uri = freshServerDatabase();
    ASSERT_EQ(command({"init-db", uri}).status, 0);
    // This row is the marker: a count of 1 later shows that the refused run left the content
    // alone, and 0 that the forced one replaced it.
    ASSERT_EQ(command({"sql", uri, "insert into orvik.config_orvik (id_config) values (7)"}).status, 0);
    const Outcome again = command({"init-db", uri, "--demo"});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("--force"))) << again.err.toStdString();
    EXPECT_EQ(command({"sql", uri, "select count(*) from orvik.config_orvik"}).out,
              QStringLiteral("COUNT(*)\n1\n"));
    // Forced without --demo, so the table is expected to be empty again.
    EXPECT_EQ(command({"init-db", uri, "--force"}).status, 0);
    EXPECT_EQ(command({"sql", uri, "select count(*) from orvik.config_orvik"}).out,
              QStringLiteral("COUNT(*)\n0\n"));
}

// An unreachable server: status 1 and a message naming the database, never the password.
TEST(HostOnServer, UnreachableServerFailsWithoutShowingThePassword)
{
    // Needs no test server and is not skipped: a host that begins with a slash is a directory for
    // Unix sockets, and as this one does not exist the connection fails at once.
    for (const char* commandName : {"init-db", "sql"}) {
        QStringList args{commandName, "postgresql://clerk:Secret42@/company?host=/nonexistent-socket-dir"};
        // The sql command also takes a statement; with it, the run gets as far as connecting.
        if (QLatin1String(commandName) == QLatin1String("sql"))
            args << "select 1 from dual";
        const Outcome r = command(args);
        EXPECT_EQ(r.status, 1) << commandName;
        EXPECT_TRUE(r.err.contains(QStringLiteral("company"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Secret42"))) << r.err.toStdString();
    }
}

} // namespace
