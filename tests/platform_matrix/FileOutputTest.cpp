/*
 * Checks print jobs written to disk. Sinks fed while a report runs must give the same bytes as
 * writing a captured job afterwards, the suffix must pick the format, and a failure must raise
 * PrintError and leave an existing file alone. Results are read back from temporary directories
 * through readAll().
 */
#include "JobCapture.h"

#include "matrix/EscpWriter.h"
#include "matrix/FileOutput.h"
#include "matrix/JsonWriter.h"
#include "matrix/TextWriter.h"
#include "rtl/Language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace matrix;

namespace {
// A file that cannot be opened gives "<missing>" and not an empty array, so it cannot pass for an
// empty output.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

TEST(FileOutput, OneStreamingPassWritesTextEscpAndJsonAlike)
{
    QTemporaryDir dir;
    const QString txt = dir.filePath(QStringLiteral("matrix-01.txt"));
    const QString escp = dir.filePath(QStringLiteral("matrix-01.escp"));
    const QString json = dir.filePath(QStringLiteral("matrix-01.json"));
    auto fill = [](TRDprint& p) {
        p.ImpF(1, 2, QStringLiteral("Romaneio"), expandido);
        p.Novapagina();
        p.ImpF(3, 4, QStringLiteral("Pag: 2"), comp12);
    };
    {
        // The inner block destroys rd and then the factory before the files are read back. The
        // factory is declared first so that it outlives the printer.
        ScopedSinkFactory files([&](const JobSettings&) {
            std::vector<std::unique_ptr<PageSink>> sinks;
            for (const QString& path : {txt, escp, json})
                sinks.push_back(fileSink(formatForFile(path), path));
            return std::make_unique<TeeSink>(std::move(sinks));
        });
        TRDprint rd;
        // Must agree with the 3 passed to captureJob() below. The width is not set here, so the
        // comparison counts on a default of 80 columns.
        rd.setTamanhoQteLinhas(3);
        rd.Abrir();
        fill(rd);
        rd.Fechar();
    }
    const Job job = matrix::test::captureJob(3, 80, fill);
    EXPECT_EQ(readAll(txt), matrix::test::written<TextWriter>(job));
    EXPECT_EQ(readAll(escp), matrix::test::written<EscpWriter>(job));
    EXPECT_EQ(readAll(json), matrix::test::written<JsonWriter>(job));
}

TEST(FileOutput, FormatsComeFromTheSuffixAndFailuresLeaveNoFile)
{
    EXPECT_EQ(formatForFile(QStringLiteral("a/b.TXT")), Format::Text);
    EXPECT_EQ(formatForFile(QStringLiteral("x.escp")), Format::Escp);
    EXPECT_EQ(formatForFile(QStringLiteral("x.json")), Format::Json);
    EXPECT_EQ(formatForFile(QStringLiteral("x.pdf")), Format::Pdf);
    EXPECT_THROW(formatForFile(QStringLiteral("x.doc")), PrintError);
    EXPECT_THROW(formatForFile(QStringLiteral("noext")), PrintError);

    const Job job = matrix::test::captureJob(2, 10, [](TRDprint& p) { p.Imp(1, 1, QStringLiteral("x")); });
    EXPECT_THROW(saveJob(job, Format::Text, QStringLiteral("/nonexistent-dir/x.txt")), PrintError);

    // A job the output refuses half way leaves the old file as it was.
    QTemporaryDir dir;
    const QString escp = dir.filePath(QStringLiteral("long.escp"));
    QFile old(escp);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing flushes "old" to disk, so the file has its content before saveJob() is tried on the
    // same path.
    old.close();
    const Job tooLong = matrix::test::blankJob(200, 10);
    EXPECT_THROW(saveJob(tooLong, Format::Escp, escp), PrintError);
    EXPECT_EQ(readAll(escp), QByteArray("old"));
}

// A file that cannot be written is a print error a clerk reads in the
// interface language.
TEST(FileOutput, AnUnwritableFileIsReportedInTheInterfaceLanguage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/matrix.txt"));
    const std::pair<int, const char*> cases[] = {
        {1, "não foi possível gravar "}, {2, "no se pudo grabar "}, {3, "cannot write "}};
    for (const auto& [language, words] : cases) {
        rtl::setInterfaceLanguage(language);
        // Made anew after each language change and outside the try block: creating the sink must
        // succeed, and only begin() is expected to throw.
        auto sink = fileSink(Format::Text, path);
        try {
            sink->begin(JobSettings{});
            ADD_FAILURE() << "an unwritable file was opened";
        } catch (const PrintError& e) {
            // Only the start is compared, the translated words followed by the path; what comes
            // after is left open.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(words) + path)) << e.what();
        }
    }
    // The loop ends on language 3, which would otherwise remain set for tests that run later in
    // this process.
    rtl::setInterfaceLanguage(1);
}
