// The look-up dialogs through the real `quintara-host search` on the demo
// database (plus three bars: one inactive, one with a quote in its name):
// what a caller gets back for the script a person would follow.

#include "HostProcess.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

// Field numbers in the options count from 1 in this column order, so --default-field 2 is
// RAZAO_SOCIAL. This constant has to stay above kClientesWordSearch, which is built from it when
// the program starts.
const QString kClientes =
    QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE FROM ORVIK_FIN.CLIENTE");
// The ATIVO column is what gives the report dialog its active-flag choice; with kClientes the step
// active=off fails because no such choice is shown.
const QString kClientesAtivo =
    QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, ATIVO FROM ORVIK_FIN.CLIENTE "
                   "WHERE RAZAO_SOCIAL LIKE 'BAR%'");
// SEL is the marking column for --multi. It is left out of the field numbers: --result-field 1
// returns CODIGO_CLIENTE and --default-field 2 searches RAZAO_SOCIAL, although SEL comes first in
// the statement.
const QString kClientesMarcados =
    QStringLiteral("SELECT 0 SEL, CODIGO_CLIENTE, RAZAO_SOCIAL, ATIVO FROM ORVIK_FIN.CLIENTE "
                   "WHERE RAZAO_SOCIAL LIKE 'BAR%'");
// The first dialog binds the typed value itself.
const QString kClientesWordSearch = kClientes + QStringLiteral(" WHERE RAZAO_SOCIAL LIKE :WordSearch");

// One database serves all the tests of the suite, so the members are static and a test must not
// change the data. Row counts such as the 17 customers are expected in more than one test.
class SearchCommand : public ::testing::Test
{
  protected:
    // Runs once before the first test. The demo data has to be there before the fixture script
    // adds its rows to it.
    static void SetUpTestSuite()
    {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        database = dir->filePath(QStringLiteral("demo.db"));
        const HostRun created = host({QStringLiteral("init-db"), database, QStringLiteral("--demo")});
        ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
        const HostRun fixture =
            host({QStringLiteral("sql"), database, QStringLiteral("-f"), QStringLiteral(SEARCH_FIXTURE_SQL)});
        ASSERT_EQ(fixture.exitCode, 0) << fixture.err.toStdString();
    }
    // Removes the directory as soon as the last test is done, without waiting for static objects
    // to be destroyed when the program ends.
    static void TearDownTestSuite() { dir.reset(); }

    // The bare form adds only the command and the database. The tests for --menu and for bad
    // arguments need it, because they leave out --dialog or --sql or combine them differently.
    static HostRun search(const QStringList& options)
    {
        return host(QStringList{QStringLiteral("search"), database} + options);
    }
    static HostRun search(const char* dialog, const QString& sql, const QStringList& options)
    {
        return search(
            QStringList{QStringLiteral("--dialog"), QLatin1String(dialog), QStringLiteral("--sql"), sql} +
            options);
    }

    static std::unique_ptr<QTemporaryDir> dir;
    static QString database;
};

// Static members that are not inline need a definition outside the class. The directory stays null
// until SetUpTestSuite makes it.
std::unique_ptr<QTemporaryDir> SearchCommand::dir;
QString SearchCommand::database;

// The steps travel as one argument, separated by semicolons. A semicolon that belongs to a value
// is written with a backslash before it, which takes two backslashes in a C++ literal.
QStringList script(const char* steps)
{
    return {QStringLiteral("--script"), QString::fromUtf8(steps)};
}

// Search RAZAO_SOCIAL with "Contendo": first in dialog 2's list, third in the others'.
QStringList contendo(const char* dialog)
{
    // The operator is chosen by its place in the dialog's list, counted from 1, so one operator
    // needs a different number per dialog. Dialog 1 must not be given these options: it refuses
    // --default-field as a usage error.
    return {QStringLiteral("--default-field"), QStringLiteral("2"), QStringLiteral("--default-operator"),
            QLatin1String(dialog) == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("3")};
}

} // namespace

TEST_F(SearchCommand, EachMemberHasItsOwnOperatorOrderAndSingleRowRule)
{
    // "MERCADO" starts one name and is contained in three (customers 1, 7, 11).
    struct Case
    {
        const char* dialog;
        const char* defaultOperator;
        const char* steps;
        const char* out;
        int exitCode;
    };
    // "Starts with" finds customer 7 alone, while "contains" finds 1, 7 and 11; sorting those by
    // name puts HIPERMERCADO, customer 11, in row 1. Where a single row closes the dialog by
    // itself the script has no ok step. In the last case the extra ok gives status 1, yet the 7
    // already accepted is still printed.
    const Case cases[] = {
        // Dialog 2: "Contendo" first; a single row stays for the person.
        {"2", "1", "value=mercado;search;title=razao_social;row=1;ok", "11\n", 0},
        {"2", "2", "value=mercado;search;ok", "7\n", 0},
        // Dialogs 5 and 5report: "Iniciado" first; one row is accepted at once.
        {"5", "1", "value=mercado;search", "7\n", 0},
        {"5", "3", "value=mercado;search;title=razao_social;row=1;ok", "11\n", 0},
        {"5report", "1", "value=mercado;search", "7\n", 0},
        {"5report", "3", "value=mercado;search;title=razao_social;row=1;ok", "11\n", 0},
        // Named operators, in any case.
        {"2", "1", "operator=iniciado;value=mercado;search;ok", "7\n", 0},
        {"5", "1", "operator=<>;column=codigo_cliente;value=1;search;title=codigo_cliente;row=1;ok", "2\n",
         0},
        // A single row in dialog 5 has closed the dialog: the next step cannot apply.
        {"5", "1", "value=mercado;search;ok", "7\n", 1},
    };
    // A failed check prints the dialog and the steps, since all the cases share the same two lines
    // of checks.
    for (const Case& c : cases) {
        const HostRun run =
            search(c.dialog, kClientes,
                   QStringList{QStringLiteral("--default-field"), QStringLiteral("2"),
                               QStringLiteral("--default-operator"), QLatin1String(c.defaultOperator)} +
                       script(c.steps));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.dialog << " " << c.steps << "\n" << run.err.toStdString();
        EXPECT_EQ(run.out, QLatin1String(c.out)) << c.dialog << " " << c.steps;
    }

    // Dialog 1 has search modes instead of operators and never accepts by itself.
    const HostRun modes =
        search("1", kClientesWordSearch, script("operator=Iniciado por;value= mercado ;search;ok"));
    // The typed value had a space on each side and the mode was "starts with", so the match on
    // customer 7 shows that the outer spaces take no part in the search.
    EXPECT_EQ(modes.exitCode, 0) << modes.err.toStdString();
    EXPECT_EQ(modes.out, QStringLiteral("7\n"));
}

TEST_F(SearchCommand, SecondTitleClickReversesOnlyInTheFirstAndTheReportDialog)
{
    // Row 1 after the second click tells the two behaviours apart: customer 1, SUPERMERCADOS,
    // means the order was reversed, and customer 11, HIPERMERCADO, means it is still ascending.
    struct Case
    {
        const char* dialog;
        const char* first; // top row after two clicks on RAZAO_SOCIAL
    };
    // Ascending: HIPERMERCADO (11), MERCADO NORTE (7), SUPERMERCADOS (1).
    for (const Case& c : {Case{"1", "1"}, Case{"2", "11"}, Case{"5", "11"}, Case{"5report", "1"}}) {
        // Dialog 1 needs the statement with :WordSearch and does not accept the default options,
        // so it gets its own set. It searches by "contains" without being told to, as it has to
        // find all three names.
        const bool first = QLatin1String(c.dialog) == QLatin1String("1");
        // The title is written once in capitals and once in small letters; both clicks have to
        // reach the same column for the second to count as a repeat.
        const QStringList options =
            first ? script("value=mercado;search;title=RAZAO_SOCIAL;title=razao_social;row=1;ok")
                  : contendo(c.dialog) +
                        script("value=mercado;search;title=RAZAO_SOCIAL;title=razao_social;row=1;ok");
        const HostRun run = search(c.dialog, first ? kClientesWordSearch : kClientes, options);
        EXPECT_EQ(run.exitCode, 0) << c.dialog << "\n" << run.err.toStdString();
        EXPECT_EQ(run.out, QLatin1String(c.first) + QLatin1Char('\n')) << c.dialog;
    }
}

TEST_F(SearchCommand, ReportDialogSearchesOnShowAndHonoursTheActiveFlag)
{
    struct Case
    {
        const char* name;
        // A QString and not a literal like the other members, because one case adds a condition to
        // kClientes at run time.
        QString sql;
        const char* steps; // nullptr: no script
        const char* out;
        const char* message;
    };
    // The order of the two boxes matters in the third case: switching inactive on first means
    // there is never a moment with neither box set, and the one row left, 16, is accepted without
    // ok. With both set the rows are 15, 16 and 17, so row 3 is 17. With neither, row 2 is still
    // 17 from the list before.
    const Case cases[] = {
        // One row from the first search: the dialog never waits for the person.
        {"one row at once", kClientes + QStringLiteral(" WHERE CODIGO_CLIENTE = 7"), nullptr, "7\n", nullptr},
        // The bars: 15 and 17 active, 16 not; only the active ones are listed first.
        {"active rows first", kClientesAtivo, "row=2;ok", "17\n", nullptr},
        {"only inactive: one row", kClientesAtivo, "inactive=on;active=off", "16\n", nullptr},
        {"both: every bar", kClientesAtivo, "inactive=on;row=3;ok", "17\n", nullptr},
        // Neither box: the message, and the rows of before stay.
        {"neither keeps the rows", kClientesAtivo, "active=off;row=2;ok", "17\n",
         "search: information: Informe uma das situações, \"Ativo\" ou \"Inativo\" !"},
    };
    for (const Case& c : cases) {
        // A null steps pointer leaves out --script altogether, which differs from an empty script:
        // that one fails with the dialog still open.
        const HostRun run = search("5report", c.sql, c.steps ? script(c.steps) : QStringList{});
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.err.toStdString();
        EXPECT_EQ(run.out, QLatin1String(c.out)) << c.name;
        // Only a case that names a message checks standard error; for the rest its content is left
        // open.
        if (c.message) {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.name << "\n"
                                                                        << run.err.toStdString();
        }
    }
}

TEST_F(SearchCommand, MultiSelectionReturnsTheMarkedRows)
{
    struct Case
    {
        const char* steps;
        const char* out;
    };
    // Active bars: 15 and 17 (in the statement's order).
    const Case cases[] = {
        {"mark=all;ok", "15\n17\n"},
        {"mark=2;ok", "17\n"},
        {"mark=all;mark=1;ok", "17\n"},
        {"mark=1;mark=invert;ok", "17\n"},
        {"mark=all;mark=none;ok", ""},
        // A double click marks the current row and accepts.
        {"row=2;dblclick", "17\n"},
        // One row in the result: returned though never marked.
        {"value=central;search", "17\n"},
        {"inactive=on;active=off", "16\n"},
    };
    for (const Case& c : cases) {
        // SEL is in the statement, but it is --multi that makes the dialog return the marked rows,
        // one value per line.
        const HostRun run =
            search("5report", kClientesMarcados,
                   QStringList{QStringLiteral("--multi"), QStringLiteral("--result-field"),
                               QStringLiteral("1"), QStringLiteral("--default-field"), QStringLiteral("2")} +
                       script(c.steps));
        EXPECT_EQ(run.exitCode, 0) << c.steps << "\n" << run.err.toStdString();
        EXPECT_EQ(run.out, QLatin1String(c.out)) << c.steps;
    }
}

// Two --script options open the dialog twice within one process, so anything the first opening
// left behind would show in the second.
TEST_F(SearchCommand, CancelReturnsNullAndTheDialogServesTheNextCall)
{
    struct Case
    {
        const char* dialog;
        QString sql;
        QStringList options;
        // Dialog 5 and the report dialog close on a single row, so their second script ends with
        // the search; dialogs 1 and 2 need the ok.
        const char* second;
        const char* out;
    };
    const Case cases[] = {
        {"1", kClientesWordSearch, {}, "value=porto;search;ok", "16\n"},
        {"2", kClientes, contendo("2"), "value=porto;search;ok", "16\n"},
        {"5", kClientes, contendo("5"), "value=porto;search", "16\n"},
        {"5report", kClientesAtivo, contendo("5report"), "value=oeste;search", "15\n"},
    };
    for (const Case& c : cases) {
        // The first opening is left with a value typed and a search run; the
        // second starts afresh.
        const HostRun run =
            search(c.dialog, c.sql, c.options + script("value=nada;search;cancel") + script(c.second));
        EXPECT_EQ(run.exitCode, 0) << c.dialog << "\n" << run.err.toStdString();
        // The results of the two openings are separated by a line with two dashes: NULL for the
        // cancelled one, then the customer found by the second.
        EXPECT_EQ(run.out, QStringLiteral("NULL\n--\n") + QLatin1String(c.out)) << c.dialog;
    }
}

TEST_F(SearchCommand, AQuoteIsSearchedForAsACharacter)
{
    struct Case
    {
        const char* dialog;
        const char* steps;
        const char* out;
    };
    // The escaped semicolons keep the whole DELETE text inside one value step; unescaped, they
    // would split the script. A search without a match leaves the dialog open even in dialog 5, so
    // these cases still need ok, and accepting an empty grid prints NULL with status 0.
    const Case cases[] = {
        {"2", "value=d'oeste;search;ok", "15\n"},
        {"5", "value=D'OESTE;search", "15\n"},
        {"5report", "value=d'oeste;search", "15\n"},
        // A value written to end the statement is only a value: nothing matches.
        {"2", "value=x'\\; DELETE FROM ORVIK_FIN.CLIENTE\\; --;search;ok", "NULL\n"},
        {"5", "value=' OR '1'='1;search;ok", "NULL\n"},
    };
    for (const Case& c : cases) {
        const HostRun run = search(c.dialog, kClientes, contendo(c.dialog) + script(c.steps));
        EXPECT_EQ(run.exitCode, 0) << c.dialog << " " << c.steps << "\n" << run.err.toStdString();
        EXPECT_EQ(run.out, QLatin1String(c.out)) << c.dialog << " " << c.steps;
    }
    // Dialog 1 is tried separately because it takes the other statement and none of the contendo
    // options.
    const HostRun first = search("1", kClientesWordSearch, script("value=d'oeste;search;ok"));
    EXPECT_EQ(first.out, QStringLiteral("15\n")) << first.err.toStdString();

    const HostRun count =
        host({QStringLiteral("sql"), database, QStringLiteral("select count(*) from orvik_fin.cliente")});
    // Counted after all the searches: the 17 customers are still there, so the DELETE text was
    // never run as a statement.
    EXPECT_EQ(count.out, QStringLiteral("COUNT(*)\n17\n"));
}

TEST_F(SearchCommand, BadArgumentsPrintTheUsageAndExitWithTwo)
{
    // Apart from the empty list, each entry breaks one rule: a required option missing, an unknown
    // value, an option the chosen dialog does not take, a field number below 1 or not a number, or
    // two ways of giving the statement. The script entries show that steps are checked before the
    // dialog opens: row=0 is a usage error, whereas row=99 is well formed and fails only against
    // the actual grid.
    const QStringList cases[] = {
        {},
        {QStringLiteral("--sql"), kClientes},
        {QStringLiteral("--dialog"), QStringLiteral("2")},
        {QStringLiteral("--dialog"), QStringLiteral("9"), QStringLiteral("--sql"), kClientes},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--multi")},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--order-field"), QStringLiteral("CIDADE")},
        {QStringLiteral("--dialog"), QStringLiteral("1"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--default-field"), QStringLiteral("2")},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--result-field"), QStringLiteral("um")},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--result-field"), QStringLiteral("0")},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--style"), QStringLiteral("fancy")},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--script")},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--script"), QStringLiteral("value=x;frobnicate")},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--script"), QStringLiteral("case=sideways")},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--script"), QStringLiteral("row=0")},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--script"), QStringLiteral("ok=now")},
        {QStringLiteral("--menu"), QStringLiteral("Clientes"), QStringLiteral("--sql"), kClientes},
        {QStringLiteral("--menu"), QStringLiteral("Fornecedores")},
        {QStringLiteral("--dialog"), QStringLiteral("2"), QStringLiteral("--sql"), kClientes,
         QStringLiteral("--bogus")},
    };
    for (const QStringList& options : cases) {
        // Uses the form that adds nothing of its own, so the list is exactly what the command
        // receives after the database.
        const HostRun run = search(options);
        EXPECT_EQ(run.exitCode, 2) << options.join(u' ').toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: quintara-host search")))
            << options.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Without even a database path the status is the same.
    EXPECT_EQ(host({QStringLiteral("search")}).exitCode, 2);
}

TEST_F(SearchCommand, AStepThatCannotApplyCancelsTheDialogWithStatusOne)
{
    struct Case
    {
        const char* dialog;
        QStringList options;
        const char* steps;
        const char* out;
        const char* message;
    };
    // These scripts are well formed but do not fit the dialog as it stands, so the status is 1 and
    // not the 2 of a usage error. Steps are counted from 1. In "ok;cancel" the first step has
    // already accepted customer 1, which is therefore printed although the second fails; the other
    // cases print NULL because the dialog was cancelled. A script that just runs out, even an
    // empty one, counts as a failure too.
    const Case cases[] = {
        {"2",
         {},
         "column=NOME_INEXISTENTE;ok",
         "NULL\n",
         "step 1 (column=NOME_INEXISTENTE): column \"NOME_INEXISTENTE\" is not in the dialog's list "
         "(CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE)"},
        {"5", {}, "operator=parecido", "NULL\n", "operator \"parecido\" is not in the dialog's list"},
        {"2", {}, "title=NADA", "NULL\n", "the grid has no column \"NADA\""},
        {"2", {}, "row=99", "NULL\n", "the grid has 17 row(s)"},
        {"2", {}, "mark=all", "NULL\n", "F_PesquisaGlobal2 has no control btnSelecionarTodos"},
        {"5report", {}, "mark=all", "NULL\n", "F_PesquisaGlobal5Report shows no marking buttons"},
        {"5report", {}, "active=off", "NULL\n", "shows no active-flag choice"},
        {"1", {}, "column=CIDADE", "NULL\n", "F_PesquisaGlobal has no control ComboBox1"},
        {"2",
         {QStringLiteral("--style"), QStringLiteral("single")},
         "value=x",
         "NULL\n",
         "shows no value field (Word_Search is hidden)"},
        {"5", {}, "search", "NULL\n", "F_PesquisaGlobal5: B_Localiza is disabled"},
        {"5", {}, "ok;cancel", "1\n", "step 2 (cancel): F_PesquisaGlobal5 is already closed"},
        {"2",
         {},
         "value=porto",
         "NULL\n",
         "the script ended with F_PesquisaGlobal2 still open; it was cancelled"},
        {"2", {}, "", "NULL\n", "still open; it was cancelled"},
    };
    for (const Case& c : cases) {
        // Comparing with a QLatin1String compares the text; two plain char pointers would be
        // compared by address.
        const HostRun run = search(c.dialog, c.dialog == QLatin1String("1") ? kClientesWordSearch : kClientes,
                                   c.options + script(c.steps));
        EXPECT_EQ(run.exitCode, 1) << c.dialog << " " << c.steps << "\n" << run.err.toStdString();
        EXPECT_EQ(run.out, QLatin1String(c.out)) << c.dialog << " " << c.steps;
        // The expected text may be only part of the output, so some cases give the whole message
        // with its step number and others just the end of it.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.steps << "\n"
                                                                    << run.err.toStdString();
    }
}

TEST_F(SearchCommand, FailuresInsideTheDialogReachStderr)
{
    // A statement the database refuses: the call fails, nothing is printed.
    const HostRun refused = search("2", QStringLiteral("SELECT * FROM ORVIK_FIN.NADA"), script("ok"));
    EXPECT_EQ(refused.exitCode, 1);
    // Empty output, not NULL: the call itself failed, so there is no result to print, whereas a
    // cancelled dialog does have one.
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains(QStringLiteral("ORA-00942"))) << refused.err.toStdString();

    // A sort the first dialog cannot make: "Erro no filtro!", the old order back.
    const HostRun sort = search("1", kClientesWordSearch + QStringLiteral(" AND CIDADE <> 'order by'"),
                                script("value=porto;search;title=CIDADE;ok"));
    // The words "order by" stand only inside a string constant of the statement, and that is
    // enough to make the click on the title fail. The failure is shown as a message and does not
    // end the script, so ok still returns customer 16 with status 0.
    EXPECT_EQ(sort.exitCode, 0) << sort.err.toStdString();
    EXPECT_EQ(sort.out, QStringLiteral("16\n"));
    EXPECT_TRUE(sort.err.contains(QStringLiteral("search: error: Erro no filtro!")))
        << sort.err.toStdString();
}

TEST_F(SearchCommand, MenuStatementsRunOnTheDemoData)
{
    struct Case
    {
        const char* menu;
        const char* steps;
        const char* out;
    };
    // The menu entries behave differently: Clientes takes several marks and lists only the active
    // bars, 15 and 17 without 16; Produtos accepts its single row at once; Empresas waits for ok
    // even when one row is left.
    const Case cases[] = {
        {"Clientes", "operator=iniciado;value=bar;search;mark=all;ok", "15\n17\n"},
        {"Produtos", "value=picanha;search", "1001\n"},
        {"Romaneios", "title=SEQUENCIAL_ROMANEIO;row=1;ok", "1\n"},
        {"Empresas", "value=quesnel;search;ok", "4\n"},
    };
    for (const Case& c : cases) {
        // A menu entry brings its own dialog and statement, so neither is passed; giving --sql as
        // well would be a usage error.
        const HostRun run =
            search({QStringLiteral("--menu"), QLatin1String(c.menu), QStringLiteral("--company"),
                    QStringLiteral("1"), QStringLiteral("--script"), QLatin1String(c.steps)});
        EXPECT_EQ(run.exitCode, 0) << c.menu << "\n" << run.err.toStdString();
        EXPECT_EQ(run.out, QLatin1String(c.out)) << c.menu;
    }
}
