/*
 * Reads which printer to use and sends jobs to it. A setting of the form kind:name, taken from the
 * environment or from a settings file, is parsed into a PrinterTarget, and makePrinterSink turns
 * that into a sink. Raw queues and devices receive an ESC/P stream that is first spooled to a
 * temporary file and handed over only in end, so a job that fails midway sends nothing to them.
 * Graphic targets are painted through QPrinter page by page, and PDF targets go to PdfWriter.
 */
#include "matrix/PrinterOutput.h"

#include "matrix/EscpWriter.h"
#include "matrix/PageRenderer.h"
#include "matrix/PdfWriter.h"
#include "rtl/Language.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

namespace matrix {

namespace {

// Five minutes, or 300000 ms, after which lp is given up.
constexpr int LpTimeoutMs = 5 * 60 * 1000;

QString settingsFile()
{
    // A path from the environment replaces the default one entirely, even if no such file exists.
    const QString explicitFile = qEnvironmentVariable("QUINTARA_MATRIX_CONFIG");
    if (!explicitFile.isEmpty())
        return explicitFile;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quintara/matrix.conf");
}

// The ESC/P stream of a job, spooled to a temporary file and handed to the
// printer when the job ends.
class RawSpoolSink : public PageSink
{
  public:
    // The writer keeps a pointer to the spool file, which is still closed here; begin opens it.
    explicit RawSpoolSink(PrinterTarget target) : target_(std::move(target)), writer_(&spool_) {}

    void begin(const JobSettings& settings) override
    {
        settings_ = settings;
        if (!spool_.open())
            throw PrintError(rtl::traduz(QStringLiteral("não foi possível criar o arquivo de impressão: %1"),
                                         QStringLiteral("no se pudo crear el archivo de impresión: %1"),
                                         QStringLiteral("cannot create the print spool file: %1"))
                                 .arg(spool_.errorString()));
        // Comes after the open because the writer sends its setup codes at once. A form with too
        // many rows makes it throw here, before anything reaches the printer.
        writer_.begin(settings);
    }
    void page(const Page& page) override { writer_.page(page); }
    void end() override
    {
        writer_.end();
        // lp opens the file by name in another process, so bytes still in Qt's buffer would be
        // missing from the printout.
        if (!spool_.flush())
            throw PrintError(rtl::traduz(QStringLiteral("não foi possível gravar o arquivo de impressão: %1"),
                                         QStringLiteral("no se pudo grabar el archivo de impresión: %1"),
                                         QStringLiteral("cannot write the print spool file: %1"))
                                 .arg(spool_.errorString()));
        if (target_.kind == PrinterTarget::Kind::RawQueue)
            submitToQueue();
        else
            copyToDevice();
    }

  private:
    void submitToQueue()
    {
        // The raw option asks CUPS to pass the bytes on unfiltered, since they are already printer
        // codes. The copies are left to lp here, whereas copyToDevice repeats the stream itself.
        QStringList args{QStringLiteral("-d"),  target_.name,         QStringLiteral("-o"),
                         QStringLiteral("raw"), QStringLiteral("-n"), QString::number(settings_.copies)};
        // An empty title is left out, so lp chooses its own job name.
        if (!settings_.title.isEmpty())
            args << QStringLiteral("-t") << settings_.title;
        args << spool_.fileName();
        QProcess lp;
        lp.start(QStringLiteral("lp"), args); // an argument list: no shell sees the names
        // Fails mainly when the lp program cannot be found or run.
        if (!lp.waitForStarted())
            throw PrintError(rtl::traduz(QStringLiteral("não foi possível executar o lp: %1"),
                                         QStringLiteral("no se pudo ejecutar lp: %1"),
                                         QStringLiteral("cannot run lp: %1"))
                                 .arg(lp.errorString()));
        // Waits for lp to end because the temporary file is deleted together with this sink, and
        // lp must have read it by then.
        if (!lp.waitForFinished(LpTimeoutMs)) {
            lp.kill();
            // Collects the killed process, so the QProcess is not destroyed while its child still
            // runs.
            lp.waitForFinished();
            throw PrintError(rtl::traduz(QStringLiteral("o lp não terminou de imprimir em %1"),
                                         QStringLiteral("lp no terminó de imprimir en %1"),
                                         QStringLiteral("lp did not finish printing to %1"))
                                 .arg(target_.name));
        }
        // A crash and a non-zero exit code are both failures; what lp wrote to its error output
        // becomes part of the message.
        if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
            throw PrintError(
                rtl::traduz(QStringLiteral("o lp não conseguiu imprimir em %1: %2"),
                            QStringLiteral("lp no pudo imprimir en %1: %2"),
                            QStringLiteral("lp could not print to %1: %2"))
                    .arg(target_.name, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
    }

    void copyToDevice()
    {
        QFile device(target_.name);
        if (!device.open(QIODevice::WriteOnly))
            throw PrintError(rtl::traduz(QStringLiteral("não foi possível abrir a impressora %1: %2"),
                                         QStringLiteral("no se pudo abrir la impresora %1: %2"),
                                         QStringLiteral("cannot open printer device %1: %2"))
                                 .arg(target_.name, device.errorString()));
        // A device knows nothing of copies, so the whole stream is sent once for each; a count of
        // 0 sends nothing.
        for (int copy = 0; copy < settings_.copies; ++copy) {
            // The writer left the position at the end of the file, and so does each copy, so every
            // pass starts by going back.
            spool_.seek(0);
            while (!spool_.atEnd()) {
                // Blocks of 64 KiB keep memory use flat however long the job is.
                const QByteArray chunk = spool_.read(1 << 16);
                // A short write counts as an error as well, since the lost bytes would garble the
                // codes that follow.
                if (device.write(chunk) != chunk.size())
                    throw PrintError(
                        rtl::traduz(QStringLiteral("não foi possível gravar na impressora %1: %2"),
                                    QStringLiteral("no se pudo grabar en la impresora %1: %2"),
                                    QStringLiteral("cannot write to printer device %1: %2"))
                            .arg(target_.name, device.errorString()));
            }
        }
        // Brings out errors in the last buffered bytes; the destructor would close the file
        // without reporting them.
        if (!device.flush())
            throw PrintError(rtl::traduz(QStringLiteral("não foi possível gravar na impressora %1: %2"),
                                         QStringLiteral("no se pudo grabar en la impresora %1: %2"),
                                         QStringLiteral("cannot write to printer device %1: %2"))
                                 .arg(target_.name, device.errorString()));
    }

    PrinterTarget target_;
    JobSettings settings_;
    // Has to stay ahead of writer_, which is built with its address. The file is removed when the
    // sink is destroyed.
    QTemporaryFile spool_;
    EscpWriter writer_;
};

// Graphic mode through Qt's printing, page by page.
class QtPrinterSink : public PageSink
{
  public:
    // configured false: no printer setting was made and this is the system's
    // default printer, so a failure to start says which setting to make.
    QtPrinterSink(QString printerName, bool configured)
        : printerName_(std::move(printerName)), configured_(configured)
    {
    }

    void begin(const JobSettings& settings) override
    {
        if (!QGuiApplication::instance())
            throw PrintError(QStringLiteral("printing through Qt needs a QGuiApplication"));
        settings_ = settings;
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // With no name, QPrinter stays on the system's default printer.
        if (!printerName_.isEmpty())
            printer_->setPrinterName(printerName_);
        // Checked before the general test below, so a user who never chose a printer is told how
        // to configure one instead of reading that a printer is missing.
        if (!configured_ && (QPrinterInfo::defaultPrinter().isNull() || !printer_->isValid()))
            throw PrintError(noPrinterConfiguredMessage());
        if (!printer_->isValid())
            throw PrintError(QStringLiteral("no printer %1 is installed")
                                 .arg(printerName_.isEmpty() ? QStringLiteral("(default)") : printerName_));
        printer_->setDocName(settings.title);
        printer_->setCopyCount(settings.copies);
        // Puts the origin at the corner of the paper. The margins are part of the computed page
        // size and are drawn by renderPage, so the driver's own would shift the text a second
        // time.
        printer_->setFullPage(true);
        // FuzzyMatch lets a form close to a standard size be taken as that size, which printers
        // are more likely to accept. The PDF writer asks for the exact size instead.
        printer_->setPageSize(
            QPageSize(pageSizePoints(settings), QPageSize::Point, QString(), QPageSize::FuzzyMatch));
        // Printer name, copies and page size are set before this point, since starting the painter
        // starts the print job.
        if (!painter_.begin(printer_.get())) {
            if (!configured_)
                throw PrintError(noPrinterConfiguredMessage());
            throw PrintError(QStringLiteral("cannot start printing on %1").arg(printer_->printerName()));
        }
        first_ = true;
    }

    void page(const Page& page) override
    {
        // The painter's begin already provides the first page, so only later ones ask for a new
        // one.
        if (!first_ && !printer_->newPage())
            throw PrintError(QStringLiteral("the printer refused a new page"));
        first_ = false;
        // Points to device pixels, reduced to fit a smaller paper.
        const QSizeF paper = pageSizePoints(settings_);
        const QRectF area = printer_->paperRect(QPrinter::DevicePixel);
        // Device pixels per point: at 1200 dpi this is about 16.67.
        const double natural = printer_->resolution() / 72.0;
        // The smallest factor wins, so the page is shrunk but never enlarged, with the same factor
        // on both axes. A form 720 points wide on 9600 pixels at 1200 dpi gets 9600 / 720, about
        // 13.33, instead of 16.67.
        const double scale =
            std::min({natural, area.width() / paper.width(), area.height() / paper.height()});
        // Saved and restored around each page, or the scales would multiply from one page to the
        // next.
        painter_.save();
        painter_.scale(scale, scale);
        renderPage(painter_, page, settings_);
        painter_.restore();
    }

    void end() override
    {
        if (!painter_.end())
            throw PrintError(QStringLiteral("printing on %1 failed").arg(printer_->printerName()));
    }

  private:
    QString printerName_;
    bool configured_;
    JobSettings settings_;
    std::unique_ptr<QPrinter> printer_;
    // Declared after printer_, so it is destroyed before the device it paints on.
    QPainter painter_;
    bool first_ = true;
};

// The environment variable, else the key of the settings file; empty when neither is set.
QString installationSetting(const char* variable, const QString& key)
{
    QString setting = qEnvironmentVariable(variable);
    // A variable that is set but empty counts as not set, so the file is read then too.
    if (setting.isEmpty()) {
        const QString file = settingsFile();
        // A missing file or key leaves the result empty; neither is an error.
        if (QFile::exists(file))
            setting = QSettings(file, QSettings::IniFormat).value(key).toString();
    }
    return setting;
}

void requireName(const PrinterTarget& target, const QString& setting)
{
    // The name has been trimmed by the caller, so blanks alone count as empty too.
    if (target.name.isEmpty())
        throw PrintError(QStringLiteral("printer setting \"%1\" names no printer").arg(setting));
}

} // namespace

PrinterTarget parsePrinterTarget(const QString& setting)
{
    // Only the first colon separates, so a path may contain more: "pdf:C:/out.pdf" gives the kind
    // pdf and the name C:/out.pdf.
    const qsizetype colon = setting.indexOf(QLatin1Char(':'));
    if (colon < 0)
        throw PrintError(
            QStringLiteral("printer setting \"%1\" is not raw:QUEUE, device:PATH, qt:[NAME] or pdf:PATH")
                .arg(setting));
    // Case and blanks around the kind do not matter: " RAW : MATRICIAL" is the raw queue
    // MATRICIAL.
    const QString kind = setting.left(colon).trimmed().toLower();
    PrinterTarget target;
    target.name = setting.mid(colon + 1).trimmed();
    if (kind == QLatin1String("raw")) {
        target.kind = PrinterTarget::Kind::RawQueue;
        requireName(target, setting);
        // CUPS queue names are printable characters without blanks, '/' or '#'.
        const bool valid = std::all_of(target.name.begin(), target.name.end(), [](QChar c) {
            // The first comparison rejects the blank and the control characters below it in one
            // test.
            return c.unicode() > 0x20 && c.unicode() != 0x7F && c != QLatin1Char('/') &&
                   c != QLatin1Char('#');
        });
        // A leading hyphen is refused as well, because on lp's command line it reads like an
        // option.
        if (!valid || target.name.startsWith(QLatin1Char('-')))
            throw PrintError(QStringLiteral("\"%1\" is not a valid CUPS queue name").arg(target.name));
    } else if (kind == QLatin1String("device")) {
        target.kind = PrinterTarget::Kind::Device;
        requireName(target, setting);
    } else if (kind == QLatin1String("qt")) {
        // The only kind that may lack a name: "qt:" alone means the system's default printer.
        target.kind = PrinterTarget::Kind::Graphic;
    } else if (kind == QLatin1String("pdf")) {
        target.kind = PrinterTarget::Kind::Pdf;
        requireName(target, setting);
    } else {
        throw PrintError(
            QStringLiteral("printer setting \"%1\" is not raw:QUEUE, device:PATH, qt:[NAME] or pdf:PATH")
                .arg(setting));
    }
    return target;
}

PrinterTarget configuredPrinter()
{
    const QString setting = installationSetting("QUINTARA_MATRIX_PRINTER", QStringLiteral("printer"));
    if (setting.isEmpty())
        return PrinterTarget{PrinterTarget::Kind::Graphic, QString(), false};
    return parsePrinterTarget(setting);
}

CharacterTable parseCharacterTable(const QString& setting)
{
    const QString name = setting.trimmed().toLower();
    // An empty setting means ASCII, so an installation that sets nothing gets no table selection
    // codes in its ESC/P stream.
    if (name.isEmpty() || name == QLatin1String("ascii"))
        return CharacterTable::Ascii;
    if (name == QLatin1String("pc850"))
        return CharacterTable::Pc850;
    if (name == QLatin1String("pc860"))
        return CharacterTable::Pc860;
    // A misspelt name is an error rather than a silent return to ASCII, which would lose the
    // accents unnoticed.
    throw PrintError(
        QStringLiteral("character table setting \"%1\" is not ascii, pc850 or pc860").arg(setting));
}

CharacterTable configuredCharacterTable()
{
    // Read again on each call, so a changed setting takes effect without a restart.
    return parseCharacterTable(installationSetting("QUINTARA_MATRIX_CHARSET", QStringLiteral("charset")));
}

std::unique_ptr<PageSink> makePrinterSink(const PrinterTarget& target)
{
    switch (target.kind) {
    case PrinterTarget::Kind::RawQueue:
    // Both kinds share one sink, which looks at the kind again in end to choose between lp and the
    // device.
    case PrinterTarget::Kind::Device:
        return std::make_unique<RawSpoolSink>(target);
    case PrinterTarget::Kind::Pdf:
        return std::make_unique<PdfWriter>(target.name);
    case PrinterTarget::Kind::Graphic:
        // Leaves the switch for the Qt sink below, which also takes any value outside the
        // enumeration.
        break;
    }
    return std::make_unique<QtPrinterSink>(target.name, target.configured);
}

// The interface language lives in the application object's property, where the
// window framework keeps it (ui/Language.h), so the whole process reads one value.
void setMessageLanguage(int language)
{
    // Affects the whole process, including messages from other writers and the captions of
    // previews opened later.
    rtl::setInterfaceLanguage(language);
}

int messageLanguage()
{
    return rtl::interfaceLanguage();
}

QString noPrinterConfiguredMessage()
{
    // Names the file that would really be read, including one given through the environment.
    const QString file = QDir::toNativeSeparators(settingsFile());
    // The numbering matches the preview dialog: 2 is Spanish, 3 English, and everything else
    // Portuguese.
    switch (messageLanguage()) {
    case 2:
        return QStringLiteral(
                   "No hay ninguna impresora matricial configurada y la impresora predeterminada del sistema "
                   "no está disponible. Defina la variable de entorno QUINTARA_MATRIX_PRINTER (por ejemplo "
                   "raw:MATRICIAL para una cola CUPS sin controlador) o la clave printer del archivo de "
                   "configuración %1 (vea docs/matrix-printing.md).")
            .arg(file);
    case 3:
        return QStringLiteral(
                   "No dot-matrix printer is configured and the system's default printer is not available. "
                   "Set the environment variable QUINTARA_MATRIX_PRINTER (for example raw:MATRICIAL for a "
                   "raw CUPS queue) or the key printer of the settings file %1 (see "
                   "docs/matrix-printing.md).")
            .arg(file);
    default:
        return QStringLiteral(
                   "Nenhuma impressora matricial configurada, e a impressora padrão do sistema não está "
                   "disponível. Defina a variável de ambiente QUINTARA_MATRIX_PRINTER (por exemplo "
                   "raw:MATRICIAL para uma fila CUPS sem driver) ou a chave printer do arquivo de "
                   "configurações %1 (veja docs/matrix-printing.md).")
            .arg(file);
    }
}

} // namespace matrix
