#pragma once
// The options of the host's commands, declared once as QCommandLineOptions:
// the parser reads the command line from them and the help text lists them
// with their descriptions. Usage errors are English and raised as UsageError;
// the command prints them with its usage and exits 2.

#include "rtl/Exception.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace hostcli {

// A command line that cannot be right whatever the database holds.
class UsageError : public rtl::Exception
{
  public:
    using rtl::Exception::Exception;
};

using OptionList = QList<QCommandLineOption>;

// The options without the later ones of a name already listed.
OptionList withoutRepeats(const OptionList& options);

// A parser of these options (the first of a name wins, so a command can join
// lists that share an option) that reads args, the arguments after the
// command's name. Raises UsageError for an unknown option or a missing value.
void parse(QCommandLineParser& parser, const OptionList& options, const QStringList& args);

// "  --out DIR             where the outputs go", one line an option, the
// descriptions aligned.
QString optionsHelp(const OptionList& options);

// --from/--to and the like: dd/mm/yyyy, as the clerks type it, or ISO YYYY-MM-DD.
QDate parseDate(const QString& option, const QString& value);

// A whole number from 1 (--copies, --company, a manifest of --mark).
int positiveNumber(const QString& option, const QString& value);

// A comma-separated list of whole numbers from 1, at least one.
QList<qlonglong> numberList(const QString& option, const QString& value);

// The value of option when it was given, parsed by read; otherwise nothing.
template <typename Read>
auto optionalValue(const QCommandLineParser& parser, const QString& option, Read read)
    -> std::optional<decltype(read(QString(), QString()))>
{
    if (!parser.isSet(option))
        return std::nullopt;
    return read(QStringLiteral("--") + option, parser.value(option));
}

} // namespace hostcli
