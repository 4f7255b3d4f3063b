/*
 * Tests the way from a printer setting to the bytes that arrive at the printer. Settings come from
 * environment variables or a settings file; each test puts its own in place through Environment
 * and points the output at a temporary file, a script posing as lp, or a PDF. printSmallJob then
 * prints through that setting and returns the ESC/P stream to compare with. Environment variables
 * and the message language belong to the whole process, so they have to be put back after each
 * test.
 */
#include "JobCapture.h"

#include "matrix/EscpWriter.h"
#include "matrix/PrinterOutput.h"
#include "matrix/TRDprint.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace matrix;

namespace {

// Sets environment variables for one test and puts them back afterwards.
class Environment
{
  public:
    void set(const char* name, const QByteArray& value)
    {
        // The old state must be saved before the change. Whether the variable existed is kept
        // apart, since qgetenv returns an empty value both for an unset and for an empty one.
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
        qunsetenv(name);
    }
    ~Environment()
    {
        // Backwards, so that a variable changed several times ends with its first saved value. For
        // unset, then "device:/dev/null", then "bogus", the steps restore the device, then unset,
        // then what was there before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (std::get<1>(*it))
                qputenv(std::get<0>(*it), std::get<2>(*it));
            else
                qunsetenv(std::get<0>(*it));
        }
    }

  private:
    // Name, whether it was set, old value. The names are kept as bare pointers, so callers must
    // pass string literals or others that outlive this object.
    std::vector<std::tuple<const char*, bool, QByteArray>> saved_;
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // The marker makes a file that was never written differ from an empty one in a failure
    // message.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces the whole content, and the file is closed on return, so the next reader sees it
// complete. It returns void because ASSERT_TRUE needs that; a failure leaves this function only,
// not the calling test.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A small job printed with the preview off, and the ESC/P stream it must give.
QByteArray printSmallJob(int copies)
{
    // Prints the job for real through the configured output, then runs the same fill again into a
    // recorder to get the expected stream. The stream returned holds one copy whatever copies
    // says. Errors of the real output leave from here before anything is captured.
    TRDprint rd;
    rd.setObjectName(QStringLiteral("RDprint1"));
    rd.setTamanhoQteLinhas(4);
    rd.setTamanhoQteColunas(20);
    rd.setNumerodeCopias(copies);
    auto fill = [](TRDprint& p) {
        p.ImpF(1, 2, QStringLiteral("Romaneio"), expandido);
        p.Novapagina();
        p.Imp(4, 1, QStringLiteral("fim"));
    };
    rd.Abrir();
    fill(rd);
    rd.Fechar();
    return matrix::test::written<EscpWriter>(matrix::test::captureJob(rd, fill));
}

} // namespace

TEST(PrinterOutput, SettingTextsAreParsedOrRefused)
{
    struct Case
    {
        const char* setting;
        bool valid;
        PrinterTarget::Kind kind;
        const char* name;
    };
    // The prefix is read in either case and blanks around the name are dropped. Only qt may go
    // without a name. Refused queue names include those with a slash or with a leading dash, which
    // lp would read as an option. Kind and name of the refused rows are not looked at.
    const Case cases[] = {
        {"raw:EPSON_LX300", true, PrinterTarget::Kind::RawQueue, "EPSON_LX300"},
        {"RAW: EPSON ", true, PrinterTarget::Kind::RawQueue, "EPSON"},
        {"device:/dev/usb/lp0", true, PrinterTarget::Kind::Device, "/dev/usb/lp0"},
        {"qt:", true, PrinterTarget::Kind::Graphic, ""},
        {"qt:HP LaserJet", true, PrinterTarget::Kind::Graphic, "HP LaserJet"},
        {"pdf:/tmp/out.pdf", true, PrinterTarget::Kind::Pdf, "/tmp/out.pdf"},
        {"raw:", false, {}, ""},
        {"raw:EPSON; rm -rf /", false, {}, ""},
        {"raw:-oevil", false, {}, ""},
        {"raw:a/b", false, {}, ""},
        {"device:", false, {}, ""},
        {"pdf:", false, {}, ""},
        {"lpt1", false, {}, ""},
        {"smb:printer", false, {}, ""},
    };
    for (const Case& c : cases) {
        if (!c.valid) {
            EXPECT_THROW(parsePrinterTarget(QString::fromUtf8(c.setting)), PrintError) << c.setting;
            continue;
        }
        PrinterTarget t = parsePrinterTarget(QString::fromUtf8(c.setting));
        EXPECT_EQ(t.kind, c.kind) << c.setting;
        EXPECT_EQ(t.name, QString::fromUtf8(c.name)) << c.setting;
    }
}

TEST(PrinterOutput, EnvironmentOverridesTheSettingsFileWhichOverridesTheDefault)
{
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("matrix.conf"));
    Environment env;
    env.unset("QUINTARA_MATRIX_PRINTER");
    env.set("QUINTARA_MATRIX_CONFIG", conf.toUtf8());
    // A settings file that does not exist is no error.
    EXPECT_EQ(configuredPrinter().kind, PrinterTarget::Kind::Graphic); // no file: Qt's default printer
    EXPECT_TRUE(configuredPrinter().name.isEmpty());

    writeFile(conf, "printer=raw:MATRICIAL\n");
    // The same process sees the new file content, so the setting is read afresh and not kept from
    // the first call.
    EXPECT_EQ(configuredPrinter().kind, PrinterTarget::Kind::RawQueue);
    EXPECT_EQ(configuredPrinter().name, QStringLiteral("MATRICIAL"));

    env.set("QUINTARA_MATRIX_PRINTER", "device:/dev/null");
    EXPECT_EQ(configuredPrinter().kind, PrinterTarget::Kind::Device);

    env.set("QUINTARA_MATRIX_PRINTER", "bogus");
    // A bad value in the environment raises an error; it does not fall back to the file, which
    // still names a valid queue.
    EXPECT_THROW(configuredPrinter(), PrintError);
}

TEST(PrinterOutput, RawQueueGetsTheEscpStreamThroughLpWithoutAShell)
{
    QTemporaryDir dir;
    // A stand-in lp that records its arguments and the file it was given.
    const QString fakeLp = dir.filePath(QStringLiteral("lp"));
    // The script writes one argument per line to args. The empty loop leaves the last argument in
    // $last, the file to print, which is copied while lp still runs.
    writeFile(fakeLp, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\n"
                                     "for last; do :; done\ncp \"$last\" '%1/printed'\n")
                          .arg(dir.path())
                          .toUtf8());
    QFile::setPermissions(fakeLp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Environment env;
    // The script's directory comes first so that its lp is found before the system's; the rest of
    // PATH stays because the script calls cp.
    env.set("PATH", dir.path().toUtf8() + ":" + qgetenv("PATH"));
    // A shell would expand the $(...) in this name. The queue name has to arrive at lp letter for
    // letter, as a single argument.
    env.set("QUINTARA_MATRIX_PRINTER", "raw:EPSON$(touch_pwned)");

    const QByteArray expected = printSmallJob(3);
    const QStringList args = QString::fromUtf8(readAll(dir.filePath(QStringLiteral("args")))).split('\n');
    ASSERT_GE(args.size(), 9);
    // The number of copies is left to lp with -n, so the file itself holds the stream once. The
    // job title follows -t and is the component's name here. The path of the file comes last and
    // varies, so it is not compared.
    EXPECT_EQ(args.mid(0, 8),
              (QStringList{"-d", "EPSON$(touch_pwned)", "-o", "raw", "-n", "3", "-t", "RDprint1"}));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("printed"))), expected);
    EXPECT_FALSE(QFile::exists(QStringLiteral("touch_pwned")));
}

TEST(PrinterOutput, FailingLpIsReportedWithItsMessage)
{
    QTemporaryDir dir;
    const QString fakeLp = dir.filePath(QStringLiteral("lp"));
    writeFile(fakeLp, "#!/bin/sh\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n");
    QFile::setPermissions(fakeLp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Environment env;
    // PATH can be this directory alone, since the script uses only what the shell has built in.
    env.set("PATH", dir.path().toUtf8());
    env.set("QUINTARA_MATRIX_PRINTER", "raw:NOPE");
    // Caught by hand instead of with EXPECT_THROW, because the message has to carry what lp wrote
    // to its error output.
    try {
        printSmallJob(1);
        FAIL() << "no error";
    } catch (const PrintError& e) {
        EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
    }
}

TEST(PrinterOutput, DeviceFileGetsEveryCopy)
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lp0"));
    Environment env;
    env.set("QUINTARA_MATRIX_PRINTER", "device:" + device.toUtf8());
    const QByteArray once = printSmallJob(2);
    // A device has no copy count of its own, so the output repeats the stream: two copies are the
    // same bytes twice.
    EXPECT_EQ(readAll(device), once + once);

    env.set("QUINTARA_MATRIX_PRINTER", "device:/nonexistent-dir/lp0");
    EXPECT_THROW(printSmallJob(1), PrintError);
}

TEST(PrinterOutput, TheCharacterTableSettingReachesThePrinter)
{
    // The name needs its "pc" and must be one of the supported tables; case and surrounding blanks
    // do not matter, as the next check shows.
    for (const char* bad : {"pc437", "utf-8", "860"})
        EXPECT_THROW(parseCharacterTable(QString::fromLatin1(bad)), PrintError) << bad;
    EXPECT_EQ(parseCharacterTable(QStringLiteral(" PC860 ")), CharacterTable::Pc860);

    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("matrix.conf"));
    const QString device = dir.filePath(QStringLiteral("lp0"));
    Environment env;
    env.unset("QUINTARA_MATRIX_CHARSET");
    env.set("QUINTARA_MATRIX_CONFIG", conf.toUtf8());
    env.set("QUINTARA_MATRIX_PRINTER", "device:" + device.toUtf8());
    // With neither the variable nor the file, plain ASCII is used.
    EXPECT_EQ(configuredCharacterTable(), CharacterTable::Ascii);
    writeFile(conf, "charset=pc850\n");
    EXPECT_EQ(configuredCharacterTable(), CharacterTable::Pc850);
    env.set("QUINTARA_MATRIX_CHARSET", "pc860");
    EXPECT_EQ(configuredCharacterTable(), CharacterTable::Pc860);

    TRDprint rd;
    rd.setTamanhoQteLinhas(2);
    rd.setTamanhoQteColunas(20);
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("São Paulo"));
    rd.Fechar();
    const QByteArray stream = readAll(device);
    // The length 8 is given because the sequence holds zero bytes; without it the array would end
    // at the first one.
    EXPECT_TRUE(stream.contains(QByteArray("\x1B(t\x03\x00\x01\x07\x00", 8)))
        << stream.toHex(' ').toStdString();
    // In table 860 the letter ã is the single byte 0x84, while table 850 has it elsewhere. This
    // shows that the variable won over the pc850 in the file.
    EXPECT_TRUE(stream.contains("S\x84o Paulo")) << stream.toHex(' ').toStdString();

    // A setting the printer cannot be given stops the job before it starts.
    env.set("QUINTARA_MATRIX_CHARSET", "klingon");
    // The character table is checked at Abrir, and a refused job leaves the component closed.
    // Compare the missing printer below, which is reported only at Fechar.
    EXPECT_THROW(rd.Abrir(), PrintError);
    EXPECT_FALSE(rd.isOpen());
}

TEST(PrinterOutput, WithoutASettingOrADefaultPrinterTheMessageSaysWhatToSet)
{
    QTemporaryDir dir;
    Environment env;
    env.unset("QUINTARA_MATRIX_PRINTER");
    env.unset("QUINTARA_MATRIX_CHARSET");
    env.set("QUINTARA_MATRIX_CONFIG", dir.filePath(QStringLiteral("none.conf")).toUtf8());
    // No print server answers: the system has no default printer.
    env.set("CUPS_SERVER", dir.filePath(QStringLiteral("no-cups.sock")).toUtf8());
    const struct
    {
        int language;
        const char* words;
    } cases[] = {
        {1, "Nenhuma impressora matricial configurada"},
        {2, "No hay ninguna impresora matricial configurada"},
        {3, "No dot-matrix printer is configured"},
    };
    for (const auto& c : cases) {
        // Set before the job, so that the error raised at Fechar is in this language.
        setMessageLanguage(c.language);
        TRDprint rd;
        rd.setTamanhoQteLinhas(2);
        rd.setTamanhoQteColunas(20);
        rd.Abrir();
        rd.Imp(1, 1, QStringLiteral("x"));
        try {
            rd.Fechar();
            ADD_FAILURE() << "a job without a printer printed";
        } catch (const PrintError& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.words))) << message.toStdString();
            // Besides the sentence in the user's language, the message names the variable and the
            // very settings file that would be read.
            EXPECT_TRUE(message.contains(QStringLiteral("QUINTARA_MATRIX_PRINTER"))) << message.toStdString();
            EXPECT_TRUE(message.contains(dir.filePath(QStringLiteral("none.conf")))) << message.toStdString();
        }
        // The failed Fechar has still closed the job.
        EXPECT_FALSE(rd.isOpen());
    }
    // The language outlasts this test, so it is put back to 1. The checks in the loop do not
    // return early, so this line is reached even when they fail.
    setMessageLanguage(1);
}

TEST(PrinterOutput, PdfStandInPrinterWritesTheGraphicRendering)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printer.pdf"));
    Environment env;
    env.set("QUINTARA_MATRIX_PRINTER", "pdf:" + pdf.toUtf8());
    // The returned ESC/P stream is not needed: a pdf target gets the drawn pages instead. "%PDF"
    // is how such a file begins.
    printSmallJob(1);
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
}
