// The batch command: arguments, files written, errors reported.

#include "MirrorFixture.h"

#include "mirror_invoice/Layouts.h"
#include "shared/CallError.h"
#include "window/MirrorCli.h"

#include "GridReadable.h"

#include <QDateEdit>
#include <QScreen>
#include <QTableWidget>
#include <sqlite3.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

using hostwindow::mirror_cli::parseMirrorArgs;
using hostwindow::mirror_cli::runMirror;

namespace {

// What the module's export does: run the layout, report an error through the channel.
hostwindow::MirrorExport exported(void (*layout)(QWidget**))
{
    // The layout pointer is captured by value, so the returned function can outlive this call. The
    // error channel is emptied first, since a message left by an earlier export would otherwise be
    // taken for a failure of this one. An exception derived from std::exception ends here and its
    // text goes into the channel; other exception types pass through.
    return [layout](QWidget** window) {
        modshared::clearCallError();
        try {
            layout(window);
        } catch (const std::exception& e) {
            modshared::setCallError(QString::fromUtf8(e.what()));
        }
    };
}

// Only corvel and pelim resolve to an export. Any other name gives an empty function, which one
// batch test uses on purpose by asking for baltessa.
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

// A file that cannot be opened reads as an empty string, so a missing output file makes the
// contains and startsWith checks fail instead of stopping the test.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Uses plain TEST, so there is no fixture connection behind it: these argument lists must be
// refused before any data is needed.
TEST(MirrorArgs, BadArgumentsAreRefusedWithAMessage)
{
    // Each case has one mistake, and message is a piece of text the error must contain. The date
    // 31/02/2026 has the right form but names no real day, so --from is blamed. From 2026-03-02 to
    // 01/03/2026 mixes both forms and runs backwards by a day, which shows that the dates are
    // compared after parsing.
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
        {{"db", "--layout", "corvel", "--from", "2026-03-02", "--to", "01/03/2026", "--out", "o"},
         "--from comes after --to"},
        {{"db", "--layout", "corvel", "--from", "2026-3-1", "--to", "2026-03-31", "--out", "o"},
         "dd/mm/yyyy or YYYY-MM-DD"},
        {{"db", "--layout", "corvel", "--notes", "1", "--from", "01/03/2026", "--to", "02/03/2026", "--out",
          "o"},
         "--notes"},
        {{"db", "--layout", "corvel", "--notes", "1", "--out", "o", "--bogus"}, "--bogus"},
        {{"db", "--layout", "corvel", "--notes"}, "--notes"},
    };
    for (const auto& c : cases) {
        QString out, err;
        QTextStream o(&out), e(&err);
        // Exit code 2 stands for refused arguments. The other tests expect 1 when a well-formed
        // command fails while running and 0 when it succeeds or its print dialog is cancelled.
        EXPECT_EQ(runMirror(c.args, resolver(), o, e), 2) << c.args.join(u' ').toStdString();
        e.flush();
        EXPECT_TRUE(err.contains(QLatin1String(c.message))) << err.toStdString();
    }
    // A valid list is parsed directly: the layout name comes back in lower case, and the notes
    // keep the order typed, 3 before 1, instead of being sorted.
    const auto request =
        parseMirrorArgs({"db", "--layout", "Pelim", "--notes", "3,1", "--out", "o", "--preview"});
    EXPECT_EQ(request.databasePath, QStringLiteral("db"));
    EXPECT_EQ(request.layout, QStringLiteral("pelim"));
    EXPECT_EQ(request.notes, (QList<double>{3, 1}));
    EXPECT_TRUE(request.preview);
    // Both date forms name the same day.
    const auto iso = parseMirrorArgs(
        {"db", "--layout", "corvel", "--from", "2026-03-01", "--to", "31/03/2026", "--out", "o"});
    EXPECT_EQ(iso.from, QDate(2026, 3, 1));
    EXPECT_EQ(iso.to, QDate(2026, 3, 31));
}

TEST_F(MirrorFixture, BatchRunWritesTheJobFilesAndTheLog)
{
    window.reset(); // the command makes its own window
    capture.reset();
    nota(1, 12, QStringLiteral("A"));
    // The second row has the higher key and the later date but the lower number, 7 against 12.
    // Printing 7 first therefore proves ordering by note number, not by key or issue date.
    nota(2, 7, QStringLiteral("A"), {{"data_emissao", "2026-03-05T00:00:00"}});
    item(1, 1001);
    QTemporaryDir dir;
    QString out, err;
    QTextStream o(&out), e(&err);

    // The notes printed are those inserted through the fixture's in-memory connection; "db" fills
    // the place of the database path.
    const int rc = runMirror(
        {"db", "--layout", "corvel", "--from", "01/03/2026", "--to", "31/03/2026", "--out", dir.path()},
        resolver(), o, e);

    e.flush();
    ASSERT_EQ(rc, 0) << err.toStdString();
    const QString text = readAll(dir.filePath("matrix-01.txt"));
    EXPECT_TRUE(text.contains(QStringLiteral("000007")));
    EXPECT_TRUE(text.contains(QStringLiteral("000012")));
    EXPECT_LT(text.indexOf(QStringLiteral("000007")), text.indexOf(QStringLiteral("000012")));
    // Two notes give two pages, and the text file parts them with a form feed. The JSON page count
    // of 2 below checks the same thing from the job's own data.
    EXPECT_TRUE(text.contains(u'\f'));
    EXPECT_TRUE(QFile::exists(dir.filePath("matrix-01.escp")));
    EXPECT_TRUE(readAll(dir.filePath("matrix-01.json")).contains(QStringLiteral("\"pageCount\":2")));
    EXPECT_TRUE(readAll(dir.filePath("matrix-01.json"))
                    .contains(QStringLiteral("\"title\":\"Espelho das Notas 7, 12 - Corvel\"")));
    // A log entry starts with its kind and a tab, so searching for the kind with the tab does not
    // match the same word inside a message.
    EXPECT_TRUE(readAll(dir.filePath("messages.log")).contains(QStringLiteral("print-dialog\t")));
    // The selection the host wrote stays for the module's statement.
    EXPECT_EQ(
        connection->execute(QStringLiteral("select count(*) from orvik.clausula_in where chave = 1"), {})
            .rows.front()
            .front()
            .toInt(),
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

    // The argument parser accepts baltessa, but this resolver has no export for it. The result is
    // therefore 1, a failed run, and not 2.
    EXPECT_EQ(
        runMirror({"db", "--layout", "baltessa", "--notes", "1", "--out", dir.path()}, resolver(), o, e), 1);
    // Cancelling the print dialog is a normal way to end: exit code 0, no job file, and a note of
    // it in the log.
    EXPECT_EQ(
        runMirror({"db", "--layout", "corvel", "--notes", "1", "--cancel-print-dialog", "--out", dir.path()},
                  resolver(), o, e),
        0);
    // All three runs share one directory, so this check has to stay before the last run, which
    // does leave a matrix-01.txt.
    EXPECT_FALSE(QFile::exists(dir.filePath("matrix-01.txt")));
    EXPECT_TRUE(readAll(dir.filePath("messages.log")).contains(QStringLiteral("(cancelled)")));

    // A statement error inside the export reaches the command as an error.
    ASSERT_EQ(sqlite3_exec(connection->handle(), "DROP TABLE \"ORVIK_MAT.NOTA_SAIDA_ICMS\"", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // The baltessa run already wrote to err. Flushing and then clearing it makes the later check
    // for a non-empty text speak of the last run alone.
    e.flush();
    err.clear();
    EXPECT_EQ(runMirror({"db", "--layout", "corvel", "--notes", "1", "--out", dir.path()}, resolver(), o, e),
              1);
    e.flush();
    EXPECT_FALSE(err.isEmpty());
    // The failed export still leaves its job file behind, so the file's existence is no sign of
    // success; the exit code and the log entry are.
    EXPECT_TRUE(QFile::exists(dir.filePath("matrix-01.txt")));
    EXPECT_TRUE(readAll(dir.filePath("messages.log")).contains(QStringLiteral("error\t")));
}

TEST_F(MirrorFixture, WindowPrintsTheMarkedNotesAndShowsAnExportError)
{
    nota(1, 7, QStringLiteral("A"));
    nota(2, 8, QStringLiteral("A"), {{"data_emissao", "2026-04-01T00:00:00"}});
    // The period is 1 to 31 March, so the note issued on 1 April is not listed. MarcaNota then
    // returns false for key 2, which exists in the table but not in the list.
    window->ListaNotas(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(window->NotasListadas(), (QList<double>{1}));
    EXPECT_FALSE(window->MarcaNota(2));
    ASSERT_TRUE(window->MarcaNota(1));
    window->setExportResolver(resolver());
    window->show();
    // Lets the events queued by show run, so that a message raised while opening would already be
    // recorded when the checks below look for it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(interaction.messages().empty());

    window->B_VisualizaClick(nullptr);
    ASSERT_EQ(jobs.size(), 1u);
    // Reads columns 148 to 153 of row 5, where the note number is printed padded with zeros to six
    // digits.
    EXPECT_EQ(cell(5, 148, 6), QStringLiteral("000007"));
    EXPECT_TRUE(interaction.printDialogs().empty());

    // An export that fails: the message is shown, the window stays usable.
    connection->execute(QStringLiteral("update orvik_fis.empresa set ramo_atividade = 'X'"), {});
    ASSERT_EQ(sqlite3_exec(connection->handle(), "DROP TABLE \"ORVIK_MAT.NOTA_SAIDA_ICMS\"", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    window->B_ImprimeClick(nullptr);
    ASSERT_FALSE(interaction.messages().empty());
    EXPECT_EQ(interaction.messages().back().kind, ui::mtError);
    // The failed export also delivers a job, making two with the earlier preview. RDprint must be
    // closed again afterwards, or the window could not be counted on for another print.
    EXPECT_EQ(jobs.size(), 2u);
    EXPECT_FALSE(window->RDprint->isOpen());
}

TEST_F(MirrorFixture, WindowShowsMoneyInTheBrazilianFormAndSaysWhenAPeriodIsEmpty)
{
    nota(1, 7, QStringLiteral("A"), {{"valor_total", 151860.95}});
    nota(2, 8, QStringLiteral("A"), {{"valor_total", 0.5}});
    window->ListaNotas(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(window->Grid_Notas->rowCount(), 2);
    QStringList valores;
    // Column 5 holds the total. Its text is grouped with points and has a decimal comma with two
    // places, so 0.5 becomes 0,50 and 151860.95 becomes 151.860,95.
    for (int row = 0; row < 2; ++row) {
        const QTableWidgetItem* valor = window->Grid_Notas->item(row, 5);
        valores << valor->text();
        EXPECT_EQ(valor->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    }
    // Sorting as text keeps the comparison independent of the row order, which is not what this
    // test is about.
    valores.sort();
    EXPECT_EQ(valores, (QStringList{QStringLiteral("0,50"), QStringLiteral("151.860,95")}));
    // The window is never shown here, so isVisible would be false for both widgets whatever their
    // state. isHidden tells whether the widget itself was hidden.
    EXPECT_FALSE(window->Grid_Notas->isHidden());
    EXPECT_TRUE(window->L_SemNotas->isHidden());

    window->ListaNotas(QDate(2026, 1, 1), QDate(2026, 1, 31));
    EXPECT_TRUE(window->Grid_Notas->isHidden());
    EXPECT_FALSE(window->L_SemNotas->isHidden());
    EXPECT_EQ(window->L_SemNotas->text(),
              QStringLiteral("Nenhuma nota da empresa emitida de 01/01/2026 a 31/01/2026."));

    // Listing a filled period again must bring the grid back and hide the notice, so both states
    // are set on every listing and not just when the list is empty.
    window->ListaNotas(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_FALSE(window->Grid_Notas->isHidden());
    EXPECT_TRUE(window->L_SemNotas->isHidden());
}

TEST_F(MirrorFixture, BatchRunRefusesAnEmptyOrUnknownSelection)
{
    window.reset();
    capture.reset();
    nota(1, 7, QStringLiteral("A"));
    item(1, 1001);
    // In the second case note 1 exists, yet the whole run is refused because 99 and 100 do not.
    // The message names just the missing keys, and nothing is printed for the valid one.
    const struct
    {
        QStringList selection;
        const char* message;
    } cases[] = {
        {{"--from", "01/01/2026", "--to", "31/01/2026"},
         "Nenhuma nota da empresa emitida de 01/01/2026 a 31/01/2026."},
        {{"--notes", "1,99,100"}, "Nota(s) não encontrada(s): 99, 100."},
    };
    for (const auto& c : cases) {
        // A new directory for each case keeps the files of one run from deciding the checks of the
        // next.
        QTemporaryDir dir;
        QString out, err;
        QTextStream o(&out), e(&err);
        const int rc = runMirror(QStringList{"db", "--layout", "corvel", "--out", dir.path()} + c.selection,
                                 resolver(), o, e);
        e.flush();
        EXPECT_EQ(rc, 1) << c.message;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("matrix-01.txt"))) << c.message;
        EXPECT_FALSE(QFile::exists(dir.filePath("matrix-01.escp"))) << c.message;
        EXPECT_TRUE(readAll(dir.filePath("messages.log"))
                        .contains(QStringLiteral("error\t") + QString::fromUtf8(c.message)));
    }
}

// Adds notes sized around the limits of the forms. Key 1 is note 7 with 23 products, one more than
// the 22 rows of Corvel and Baltessa; key 2 is note 8 with 16 services, one more than Quesnel's
// 15; key 3 is note 9 with a single product and fits everywhere.
class LongNotes : public MirrorFixture
{
  protected:
    void SetUp() override
    {
        // The base set-up must come first, because the inserts below need its connection and the
        // customer, product line and other rows it creates.
        MirrorFixture::SetUp();
        nota(1, 7, QStringLiteral("A"));
        for (int i = 1; i <= 23; ++i)
            item(1, 1000 + i);
        nota(2, 8, QStringLiteral("S"));
        for (int i = 1; i <= 16; ++i)
            servico(2, QStringLiteral("SERVICO %1").arg(i));
        nota(3, 9, QStringLiteral("A"));
        // Product 1001 was already created for note 7, so this adds an item row that points to the
        // same product.
        item(3, 1001);
    }
    // Builds the expected warning. The parameter nota is the printed number, not the key, and
    // cabem must equal ate - de + 1: rows 21 to 42 hold 22 lines, rows 28 to 42 hold 15.
    static QString aviso(int nota, int linhas, const char* layout, int cabem, int de, int ate)
    {
        return QStringLiteral("Nota %1: %2 linhas de itens, e o formulário %3 comporta %4 (linhas %5 a %6). "
                              "As demais serão impressas sobre os totais, sem quebra de página.")
            .arg(nota)
            .arg(linhas)
            .arg(QLatin1String(layout))
            .arg(cabem)
            .arg(de)
            .arg(ate);
    }
};

TEST_F(LongNotes, EachLayoutWarnsOfTheNotesItsFormCannotHold)
{
    const struct
    {
        const char* layout;
        QStringList warnings;
    } cases[] = {
        {"corvel", {aviso(7, 23, "Corvel", 22, 21, 42)}},
        {"baltessa", {aviso(7, 23, "Baltessa", 22, 21, 42)}},
        {"pelim", {}},
        {"drumont", {}}, // continues a note on further pages
        {"quesnel",
         {aviso(8, 16, "Quesnel", 15, 28, 42), aviso(7, 23, "Quesnel", 15, 28, 42)}}, // in the order given
    };
    // The keys are passed as 3, 2, 1, so Quesnel must name note 8 before note 7. The 16 services
    // of note 8 fit into Corvel's 22 rows, which is why only note 7 is named there.
    for (const auto& c : cases)
        EXPECT_EQ(window->PreparaImpressao({3, 2, 1}, QLatin1String(c.layout)), c.warnings) << c.layout;
}

TEST_F(LongNotes, BatchRunAndWindowWarnBeforePrinting)
{
    {
        QTemporaryDir dir;
        QString out, err;
        QTextStream o(&out), e(&err);
        // Note 3 fits and adds no warning, so err can be compared as a whole with the single line
        // for note 7. A warning leaves the exit code at 0.
        const int rc =
            runMirror({"db", "--layout", "corvel", "--notes", "1,3", "--out", dir.path()}, resolver(), o, e);
        e.flush();
        ASSERT_EQ(rc, 0) << err.toStdString();
        EXPECT_EQ(err, QStringLiteral("mirror: warning: ") + aviso(7, 23, "Corvel", 22, 21, 42) + u'\n');
        EXPECT_TRUE(
            readAll(dir.filePath("messages.log")).startsWith(QStringLiteral("warning\tNota 7: 23 linhas")));
        // Printed as the form has it: the last item row under the totals of row 43.
        const QString text = readAll(dir.filePath("matrix-01.txt"));
        // Items start at row 21, so the 22nd, product 1022, takes row 42, the last one free. The
        // 23rd falls on row 43, and the next check stops one digit short of its full description.
        EXPECT_TRUE(text.contains(QStringLiteral("PRODUTO 1022"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("   1023   PRODUTO 102"))) << text.toStdString();
    }

    window->ListaNotas(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(window->MarcaNota(1));
    window->setExportResolver(resolver());
    window->CB_Layout->setCurrentIndex(window->CB_Layout->findData(QStringLiteral("pelim")));
    window->B_VisualizaClick(nullptr);
    EXPECT_TRUE(interaction.messages().empty());
    // The batch run above went to its own files and added nothing to jobs, although the fixture's
    // recorder was still in place. This one job is the Pelim preview.
    ASSERT_EQ(jobs.size(), 1u);

    window->CB_Layout->setCurrentIndex(window->CB_Layout->findData(QStringLiteral("corvel")));
    window->B_VisualizaClick(nullptr);
    ASSERT_EQ(interaction.messages().size(), 1u);
    EXPECT_EQ(interaction.messages().front().kind, ui::mtWarning);
    EXPECT_EQ(interaction.messages().front().text, aviso(7, 23, "Corvel", 22, 21, 42));
    // The warning informs but does not stop the print: the Corvel job is recorded as well.
    EXPECT_EQ(jobs.size(), 2u);
}

// Opened on a day without notes, the window lists the last day before it that
// has some, with every column titled and the dates with their times whole; it
// opens centred like the module's windows.
TEST_F(MirrorFixture, WindowOpensCentredOnTheLastDayWithNotesShowingItsColumnsWhole)
{
    nota(1, 7, QStringLiteral("A"), {{"data_emissao", "2026-03-10T14:25:00"}});
    nota(2, 8, QStringLiteral("A"), {{"data_emissao", "2026-03-12T09:05:00"}});
    nota(3, 9, QStringLiteral("A"), {{"data_emissao", "2026-03-20T09:05:00"}});
    // Note 8 was issued at 09:05 on the 12th, and that day counts as having notes, so the time of
    // day does not matter. With no earlier note at all, the date passed in comes back unchanged.
    EXPECT_EQ(window->InicioPeriodo(QDate(2026, 3, 12)), QDate(2026, 3, 12));
    EXPECT_EQ(window->InicioPeriodo(QDate(2026, 3, 1)), QDate(2026, 3, 1)) << "nothing before: today";

    // The end date has to be set before show, because opening the window works out the start date
    // from it. From the 15th it goes back to the 12th, past the empty days between; the note of
    // the 20th stays outside the period.
    window->DE_DataFinal->setDate(QDate(2026, 3, 15));
    window->show();
    EXPECT_EQ(window->DE_DataInicial->date(), QDate(2026, 3, 12));
    EXPECT_EQ(window->NotasListadas(), (QList<double>{2}));
    QTableWidget& grid = *window->Grid_Notas;
    for (int column = 0; column < grid.columnCount(); ++column)
        EXPECT_FALSE(grid.horizontalHeaderItem(column)->text().isEmpty()) << column;
    expectGridReadable(grid, {0, 1, 2, 3, 5});
    const QRect screen = window->screen()->availableGeometry();
    // Two pixels of slack allow for halves lost when the centre of an odd width or height is
    // rounded.
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(window->frameGeometry().center().y() - screen.center().y()), 2);
}
