/*
 * Turns lists of QCommandLineOption into a parsed command line and an aligned help text, and
 * option values into dates and numbers. parse() and optionsHelp() both pass their list through
 * withoutRepeats(), so the help shows the options the parser accepts. The value readers share one
 * signature, which lets optionalValue() take any of them. What they refuse leaves as a UsageError,
 * so a returned value needs no further check.
 */
#include "cli/Options.h"

#include <algorithm>

namespace hostcli {

namespace {

QString optionNames(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

} // namespace

OptionList withoutRepeats(const OptionList& options)
{
    OptionList kept;
    QStringList known;
    for (const QCommandLineOption& option : options) {
        const QStringList names = option.names();
        // One shared name drops the whole option: after {o, out}, an option {o, output} is left
        // out and --output stays unknown.
        if (std::any_of(names.begin(), names.end(), [&](const QString& n) { return known.contains(n); }))
            continue;
        known << names;
        kept << option;
    }
    return kept;
}

void parse(QCommandLineParser& parser, const OptionList& options, const QStringList& args)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.addOptions(withoutRepeats(options));
    // QCommandLineParser skips the first string as the program's name, so without one in front the
    // first real argument would be lost. Its parse() returns false on an error, where process()
    // would end the program.
    if (parser.parse(QStringList{QStringLiteral("quintara-host")} + args))
        return;
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.front();
        throw UsageError(QStringLiteral("unknown option %1%2").arg(name.size() == 1 ? "-" : "--", name));
    }
    // Qt's sentence is fitted to follow a prefix: "Missing value after '--out'." becomes "missing
    // value after '--out'".
    QString message = parser.errorText();
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    if (!message.isEmpty())
        message[0] = message[0].toLower();
    throw UsageError(message);
}

QString optionsHelp(const OptionList& allOptions)
{
    const OptionList options = withoutRepeats(allOptions);
    constexpr qsizetype widest = 30;
    qsizetype width = 0;
    // The cap keeps one long name from pushing all descriptions right. Names of 12 and 38
    // characters give width 30: the first is padded by 18, the second has its description on the
    // next line after 36 spaces.
    for (const QCommandLineOption& option : options)
        width = std::max(width, std::min(widest, optionNames(option).size()));
    QString text;
    for (const QCommandLineOption& option : options) {
        const QString names = optionNames(option);
        text += QStringLiteral("    ") + names;
        if (names.size() > width)
            text += QLatin1Char('\n') + QString(width + 4, QLatin1Char(' '));
        else
            text += QString(width - names.size(), QLatin1Char(' '));
        text += QStringLiteral("  ") + option.description() + QLatin1Char('\n');
    }
    return text;
}

QDate parseDate(const QString& option, const QString& value)
{
    const QString text = value.trimmed();
    QDate date;
    // The length test comes first so that the indexes stay inside the text. 1/2/2024 has 8
    // characters and matches neither form, and 31/02/2024 matches but is no real day; both leave
    // an invalid date.
    if (text.size() == 10 && text[2] == u'/' && text[5] == u'/')
        date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    else if (text.size() == 10 && text[4] == u'-' && text[7] == u'-')
        date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw UsageError(
            QStringLiteral("%1 takes a date dd/mm/yyyy or YYYY-MM-DD, not \"%2\"").arg(option, value));
    return date;
}

int positiveNumber(const QString& option, const QString& value)
{
    bool ok = false;
    // ok is also false for empty text, trailing letters and values beyond int, such as 2147483648.
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < 1)
        throw UsageError(QStringLiteral("%1 takes a whole number from 1, not \"%2\"").arg(option, value));
    return n;
}

QList<qlonglong> numberList(const QString& option, const QString& value)
{
    QList<qlonglong> numbers;
    // Empty parts are skipped, so "3,,5," gives 3 and 5, but a blank between commas is a part and
    // is refused. Order and duplicates are kept.
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong n = part.trimmed().toLongLong(&ok);
        if (!ok || n < 1)
            throw UsageError(QStringLiteral("%1 takes whole numbers from 1 separated by commas, not \"%2\"")
                                 .arg(option, part.trimmed()));
        numbers << n;
    }
    if (numbers.isEmpty())
        throw UsageError(QStringLiteral("%1 takes a list of numbers separated by commas").arg(option));
    return numbers;
}

} // namespace hostcli
