/*
 * Declares the options of the manifest command and turns a parsed command line into a checked
 * ManifestOptions. The on|off options sit in one table that both the option list and the reader
 * walk, so a new entry is declared and read without further code. parseManifestOptions() goes the
 * whole way from arguments to fields; manifestOptionsFrom() is its second half, for a parser that
 * already knows manifestOptionList() and has parsed. Single values are checked as they are read,
 * and rules between options after that.
 */
#include "manifest/ManifestOptions.h"

namespace hostmanifest {
namespace {

using hostcli::UsageError;

// The window's check boxes that take on|off, with the field each sets.
struct Flag
{
    const char* name;
    // Decoded as UTF-8 for its accented letters, while name is decoded as Latin-1 and should stay
    // plain ASCII.
    const char* description;
    // A pointer to member, so one loop can set a different bool of ManifestOptions for each entry.
    bool ManifestOptions::*field;
};

// The order here is the order in the help. The defaults named in the texts repeat the initialisers
// in ManifestOptions, so a changed default has to be changed in both places.
const Flag kFlags[] = {
    {"nao-expedidos", "\"Não Expedidos\" filter (default on)", &ManifestOptions::naoExpedidos},
    {"expedidos", "\"Expedidos\" filter (default off)", &ManifestOptions::expedidos},
    {"resumo-linha", "\"Imprimir Resumo por Linha de Produto\" (default off)", &ManifestOptions::resumoLinha},
    {"ordenar-codigo", "\"Ordenar Resumo por Código Produto\" (default off)",
     &ManifestOptions::ordenarCodigo},
    {"preferencias-linha", "\"Imprimir Preferências de Linha de Produto\" (default off)",
     &ManifestOptions::preferenciasLinha},
    {"obs-pedido", "\"Imprimir Observações por Pedido\" (default off)", &ManifestOptions::obsPedido},
};

// The match is exact: "On", "1" and an empty value are refused.
bool onOff(const QString& option, const QString& value)
{
    if (value == QLatin1String("on"))
        return true;
    if (value == QLatin1String("off"))
        return false;
    throw UsageError(QStringLiteral("%1 takes on or off, not \"%2\"").arg(option, value));
}

Action action(const QString& value)
{
    if (value == QLatin1String("visualiza"))
        return Action::Visualiza;
    if (value == QLatin1String("imprime"))
        return Action::Imprime;
    if (value == QLatin1String("matricial"))
        return Action::Matricial;
    throw UsageError(QStringLiteral("--action takes visualiza, imprime or matricial, not \"%1\"").arg(value));
}

} // namespace

hostcli::OptionList manifestOptionList()
{
    hostcli::OptionList options{
        {QStringLiteral("out"), QStringLiteral("where the outputs go (required; created when missing)"),
         QStringLiteral("DIR")},
        {QStringLiteral("company"), QStringLiteral("the company chosen in the window's list"),
         QStringLiteral("N")},
        {QStringLiteral("from"),
         QStringLiteral("first day of the range, dd/mm/yyyy or YYYY-MM-DD (default today)"),
         QStringLiteral("DATE")},
        {QStringLiteral("to"),
         QStringLiteral("last day of the range, dd/mm/yyyy or YYYY-MM-DD (default today)"),
         QStringLiteral("DATE")},
    };
    // The value name makes the parser demand a value, so --expedidos as the last argument is an
    // error, not a short form of "on". Options declared without one, such as mark-all, are plain
    // switches.
    for (const Flag& flag : kFlags)
        options.append(
            {QString::fromLatin1(flag.name), QString::fromUtf8(flag.description), QStringLiteral("on|off")});
    options.append({
        {QStringLiteral("mark"), QStringLiteral("manifests to mark (SEQUENCIAL_ROMANEIO, comma-separated)"),
         QStringLiteral("LIST")},
        {QStringLiteral("mark-all"), QStringLiteral("mark every listed manifest (\"Selecionar tudo\")")},
        {QStringLiteral("action"), QStringLiteral("the button to click (default visualiza)"),
         QStringLiteral("visualiza|imprime|matricial")},
        {QStringLiteral("copies"), QStringLiteral("copies chosen in the print dialog (default 1)"),
         QStringLiteral("N")},
        {QStringLiteral("cancel-print-dialog"), QStringLiteral("cancel the print dialog instead")},
    });
    return options;
}

ManifestOptions manifestOptionsFrom(const QCommandLineParser& parser)
{
    using namespace hostcli;
    ManifestOptions o;
    // For an option given more than once, value() returns the last one: --mark 3 --mark 5 marks
    // only 5, while --mark 3,5 marks both.
    o.outDir = parser.value(QStringLiteral("out"));
    // Stays empty when the option is absent, which tells the run to leave the window's own choice
    // alone. The same holds for from and to.
    o.company = optionalValue(parser, QStringLiteral("company"), positiveNumber);
    o.from = optionalValue(parser, QStringLiteral("from"), parseDate);
    o.to = optionalValue(parser, QStringLiteral("to"), parseDate);
    for (const Flag& flag : kFlags) {
        const QString name = QString::fromLatin1(flag.name);
        // An option not given keeps the field's initial value, so naoExpedidos stays true until
        // --nao-expedidos off.
        if (parser.isSet(name))
            o.*flag.field = onOff(QStringLiteral("--") + name, parser.value(name));
    }
    if (parser.isSet(QStringLiteral("mark"))) {
        for (qlonglong manifest : numberList(QStringLiteral("--mark"), parser.value(QStringLiteral("mark"))))
            o.marks.append(int(manifest));
    }
    o.markAll = parser.isSet(QStringLiteral("mark-all"));
    if (parser.isSet(QStringLiteral("action")))
        o.action = action(parser.value(QStringLiteral("action")));
    if (parser.isSet(QStringLiteral("copies")))
        o.copies = positiveNumber(QStringLiteral("--copies"), parser.value(QStringLiteral("copies")));
    o.cancelPrintDialog = parser.isSet(QStringLiteral("cancel-print-dialog"));

    // Catches a missing --out and an empty one alike. It comes after the value checks, so a bad
    // --copies is reported before a missing --out.
    if (o.outDir.isEmpty())
        throw UsageError(QStringLiteral("--out DIR is required"));
    // numberList() refuses an empty list, so empty marks here mean that --mark was not given.
    if (o.markAll && !o.marks.isEmpty())
        throw UsageError(QStringLiteral("--mark and --mark-all exclude each other"));
    // Compared only when both are given; a single one is not measured against today. Equal dates
    // pass as a range of one day.
    if (o.from && o.to && *o.from > *o.to)
        throw UsageError(QStringLiteral("--from comes after --to"));
    return o;
}

ManifestOptions parseManifestOptions(const QStringList& args)
{
    QCommandLineParser parser;
    hostcli::parse(parser, manifestOptionList(), args);
    // A space inside a list ends up here: --mark 3, 4 reads "3," as the value and leaves "4" as an
    // unexpected argument.
    if (!parser.positionalArguments().isEmpty())
        throw hostcli::UsageError(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().front()));
    return manifestOptionsFrom(parser);
}

} // namespace hostmanifest
