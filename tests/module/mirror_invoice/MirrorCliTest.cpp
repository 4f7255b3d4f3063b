// The batch command: arguments, files written, errors reported.

#include "MirrorFixture.h"

#include "hostwindow/MirrorCli.h"
#include "mirror/Layouts.h"
#include "modshared/CallError.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using hostwindow::mirror_cli::parseMirrorArgs;
using hostwindow::mirror_cli::runMirror;

namespace {

// What the module's export does: run the layout, report an error through the channel.
hostwindow::MirrorExport exported(void (*layout)(QWidget**))
{
    return [layout](QWidget** window) {
        modshared::clearCallError();
        try {
            layout(window);
        } catch (const std::exception& e) {
            modshared::setCallError(QString::fromUtf8(e.what()));
        }
    };
}

hostwindow::ExportResolver resolver()
{
    return [](const QString& layout) -> hostwindow::MirrorExport {
        if (layout == QLatin1String("corvel"))
            return exported(mirror::ImprimeEspelhoCorvel);
        if (layout == QLatin1String("pelim"))
            return exported(mirror::ImprimeEspelhoPelim);
        return {};
    };
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(MirrorArgs, BadArgumentsAreRefusedWithAMessage)
{
    const struct
    {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"db", "--notes", "1", "--out", "o"}, "--layout"},
        {{"db", "--layout", "xyz", "--notes", "1", "--out", "o"}, "--layout"},
        {{"db", "--layout", "corvel", "--notes", "1"}, "--out"},
        {{"db", "--layout", "corvel", "--out", "o"}, "--notes"},
        {{"db", "--layout", "corvel", "--notes", "1,x", "--out", "o"}, "--notes"},
        {{"db", "--layout", "corvel", "--from", "01/03/2026", "--out", "o"}, "--to"},
        {{"db", "--layout", "corvel", "--from", "31/02/2026", "--to", "01/03/2026", "--out", "o"}, "--from"},
        {{"db", "--layout", "corvel", "--notes", "1", "--from", "01/03/2026", "--to", "02/03/2026", "--out", "o"}, "--notes"},
        {{"db", "--layout", "corvel", "--notes", "1", "--out", "o", "--bogus"}, "--bogus"},
        {{"db", "--layout", "corvel", "--notes"}, "--notes"},
    };
    for (const auto& c : cases) {
        QString out, err;
        QTextStream o(&out), e(&err);
        EXPECT_EQ(runMirror(c.args, resolver(), o, e), 2) << c.args.join(u' ').toStdString();
        e.flush();
        EXPECT_TRUE(err.contains(QLatin1String(c.message))) << err.toStdString();
    }
    const auto request = parseMirrorArgs({"db", "--layout", "Pelim", "--notes", "3,1", "--out", "o", "--preview"});
    EXPECT_EQ(request.databasePath, QStringLiteral("db"));
    EXPECT_EQ(request.layout, QStringLiteral("pelim"));
    EXPECT_EQ(request.notes, (QList<double>{3, 1}));
    EXPECT_TRUE(request.preview);
}

TEST_F(MirrorFixture, BatchRunWritesTheJobFilesAndTheLog)
{
    window.reset(); // the command makes its own window
    capture.reset();
    nota(1, 12, QStringLiteral("A"));
    nota(2, 7, QStringLiteral("A"), {{"data_emissao", "2026-03-05T00:00:00"}});
    item(1, 1001);
    QTemporaryDir dir;
    QString out, err;
    QTextStream o(&out), e(&err);

    const int rc = runMirror({"db", "--layout", "corvel", "--from", "01/03/2026", "--to", "31/03/2026", "--out", dir.path()},
                             resolver(), o, e);

    e.flush();
    ASSERT_EQ(rc, 0) << err.toStdString();
    const QString text = readAll(dir.filePath("matrix-01.txt"));
    EXPECT_TRUE(text.contains(QStringLiteral("000007")));
    EXPECT_TRUE(text.contains(QStringLiteral("000012")));
    EXPECT_LT(text.indexOf(QStringLiteral("000007")), text.indexOf(QStringLiteral("000012")));
    EXPECT_TRUE(text.contains(u'\f'));
    EXPECT_TRUE(QFile::exists(dir.filePath("matrix-01.escp")));
    EXPECT_TRUE(readAll(dir.filePath("matrix-01.json")).contains(QStringLiteral("\"pageCount\":2")));
    EXPECT_TRUE(readAll(dir.filePath("messages.log")).contains(QStringLiteral("print dialog")));
    // The selection the host wrote stays for the module's statement.
    EXPECT_EQ(connection->execute(QStringLiteral("select count(*) from orvik.clausula_in where chave = 1"), {})
                  .rows.front().front().toInt(),
              2);
}

TEST_F(MirrorFixture, BatchRunReportsTheExportsErrorAndTheCancelledDialog)
{
    window.reset();
    capture.reset();
    nota(1, 7, QStringLiteral("A"));
    QTemporaryDir dir;
    QString out, err;
    QTextStream o(&out), e(&err);

    EXPECT_EQ(runMirror({"db", "--layout", "baltessa", "--notes", "1", "--out", dir.path()}, resolver(), o, e), 1);
    EXPECT_EQ(runMirror({"db", "--layout", "corvel", "--notes", "1", "--cancel-print-dialog", "--out", dir.path()},
                        resolver(), o, e),
              0);
    EXPECT_FALSE(QFile::exists(dir.filePath("matrix-01.txt")));
    EXPECT_TRUE(readAll(dir.filePath("messages.log")).contains(QStringLiteral("(cancelled)")));

    // A statement error inside the export reaches the command as an error.
    ASSERT_EQ(sqlite3_exec(connection->handle(), "DROP TABLE \"ORVIK_MAT.NOTA_SAIDA_ICMS\"", nullptr, nullptr, nullptr),
              SQLITE_OK);
    e.flush();
    err.clear();
    EXPECT_EQ(runMirror({"db", "--layout", "corvel", "--notes", "1", "--out", dir.path()}, resolver(), o, e), 1);
    e.flush();
    EXPECT_FALSE(err.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath("matrix-01.txt")));
    EXPECT_TRUE(readAll(dir.filePath("messages.log")).contains(QStringLiteral("error: ")));
}

TEST_F(MirrorFixture, WindowPrintsTheMarkedNotesAndShowsAnExportError)
{
    nota(1, 7, QStringLiteral("A"));
    nota(2, 8, QStringLiteral("A"), {{"data_emissao", "2026-04-01T00:00:00"}});
    window->ListaNotas(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(window->NotasListadas(), (QList<double>{1}));
    EXPECT_FALSE(window->MarcaNota(2));
    ASSERT_TRUE(window->MarcaNota(1));
    window->setExportResolver(resolver());
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(interaction.messages().empty());

    window->B_VisualizaClick(nullptr);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(cell(5, 148, 6), QStringLiteral("000007"));
    EXPECT_TRUE(interaction.printDialogs().empty());

    // An export that fails: the message is shown, the window stays usable.
    connection->execute(QStringLiteral("update orvik_fis.empresa set ramo_atividade = 'X'"), {});
    ASSERT_EQ(sqlite3_exec(connection->handle(), "DROP TABLE \"ORVIK_MAT.NOTA_SAIDA_ICMS\"", nullptr, nullptr, nullptr),
              SQLITE_OK);
    window->B_ImprimeClick(nullptr);
    ASSERT_FALSE(interaction.messages().empty());
    EXPECT_EQ(interaction.messages().back().kind, ui::mtError);
    EXPECT_EQ(jobs.size(), 2u);
    EXPECT_FALSE(window->RDprint->isOpen());
}
