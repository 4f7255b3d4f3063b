/*
 * Turns a print job into files on disk and picks the writer from the format. PDF goes straight to
 * PdfWriter, which opens its own path; the other formats share one sink that owns a QSaveFile and
 * passes begin, page and end to the byte-stream writer on top of it. Since a QSaveFile replaces
 * its target only on commit, a job that throws before the end leaves an existing file as it was.
 */
#include "matrix/FileOutput.h"
#include "rtl/Language.h"

#include "matrix/EscpWriter.h"
#include "matrix/JsonWriter.h"
#include "matrix/PdfWriter.h"
#include "matrix/TextWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace matrix {

namespace {

// Owns the file a byte-stream writer writes to.
class SavedFileSink : public PageSink
{
  public:
    // The writer gets the address of a file that is still closed, so nothing may be written before
    // begin opens it.
    SavedFileSink(Format format, const QString& path) : file_(path)
    {
        // The last branch takes whatever is left, which is JSON because fileSink sends PDF
        // elsewhere.
        if (format == Format::Text)
            writer_ = std::make_unique<TextWriter>(&file_);
        else if (format == Format::Escp)
            writer_ = std::make_unique<EscpWriter>(&file_);
        else
            writer_ = std::make_unique<JsonWriter>(&file_);
    }

    void begin(const JobSettings& settings) override
    {
        if (!file_.open(QIODevice::WriteOnly))
            throw PrintError(cannotWrite());
        // The ESC/P and JSON writers write in begin itself, so the file has to be open by now.
        writer_->begin(settings);
    }
    void page(const Page& page) override { writer_->page(page); }
    void end() override
    {
        // The writer adds its closing bytes first; after the commit the file takes no more.
        writer_->end();
        if (!file_.commit())
            throw PrintError(cannotWrite());
    }

  private:
    QString cannotWrite() const
    {
        return rtl::traduz(QStringLiteral("não foi possível gravar %1: %2"),
                           QStringLiteral("no se pudo grabar %1: %2"), QStringLiteral("cannot write %1: %2"))
            .arg(file_.fileName(), file_.errorString());
    }

    // Declared ahead of the writer that points to it, so it is destroyed after the writer.
    QSaveFile file_;
    std::unique_ptr<PageSink> writer_;
};

} // namespace

Format formatForFile(const QString& path)
{
    // Only the part after the last dot counts, in any case: "a.b.TXT" gives "txt".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("txt"))
        return Format::Text;
    if (suffix == QLatin1String("escp"))
        return Format::Escp;
    if (suffix == QLatin1String("json"))
        return Format::Json;
    if (suffix == QLatin1String("pdf"))
        return Format::Pdf;
    throw PrintError(
        QStringLiteral("%1: unknown print file type (use .txt, .escp, .json or .pdf)").arg(path));
}

std::unique_ptr<PageSink> fileSink(Format format, const QString& path)
{
    if (format == Format::Pdf)
        return std::make_unique<PdfWriter>(path);
    return std::make_unique<SavedFileSink>(format, path);
}

void saveJob(const Job& job, Format format, const QString& path)
{
    auto sink = fileSink(format, path);
    replay(job, *sink);
}

SinkFactory numberedJobFiles(const QString& directory, const QString& prefix, int& jobCount)
{
    // The counter is held by reference and must outlive the returned factory; the directory and
    // prefix are copies.
    return [directory, prefix, &jobCount](const JobSettings&) -> std::unique_ptr<PageSink> {
        // The count goes up before use and is padded to two digits, so a counter at 0 yields
        // "prefix-01".
        const QString base =
            QDir(directory).filePath(prefix + QStringLiteral("-%1").arg(++jobCount, 2, 10, QLatin1Char('0')));
        std::vector<std::unique_ptr<PageSink>> sinks;
        sinks.push_back(fileSink(Format::Text, base + QStringLiteral(".txt")));
        sinks.push_back(fileSink(Format::Escp, base + QStringLiteral(".escp")));
        sinks.push_back(fileSink(Format::Json, base + QStringLiteral(".json")));
        return std::make_unique<TeeSink>(std::move(sinks));
    };
}

} // namespace matrix
