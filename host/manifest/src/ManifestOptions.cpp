#include "ManifestOptions.h"

#include <stdexcept>

namespace hostmanifest {
namespace {

[[noreturn]] void usage(const QString& message)
{
    throw std::invalid_argument(message.toStdString());
}

bool onOff(const QString& option, const QString& value)
{
    if (value == QLatin1String("on"))
        return true;
    if (value == QLatin1String("off"))
        return false;
    usage(QStringLiteral("%1 takes on or off, not \"%2\"").arg(option, value));
}

QDate isoDate(const QString& option, const QString& value)
{
    const QDate date = QDate::fromString(value, Qt::ISODate);
    if (!date.isValid() || value.size() != 10)
        usage(QStringLiteral("%1 takes a date YYYY-MM-DD, not \"%2\"").arg(option, value));
    return date;
}

int positive(const QString& option, const QString& value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1)
        usage(QStringLiteral("%1 takes a whole number from 1, not \"%2\"").arg(option, value));
    return n;
}

} // namespace

ManifestOptions parseManifestOptions(const QStringList& args)
{
    ManifestOptions o;
    const auto flags = {
        std::pair{QStringLiteral("--nao-expedidos"), &o.naoExpedidos},
        std::pair{QStringLiteral("--expedidos"), &o.expedidos},
        std::pair{QStringLiteral("--resumo-linha"), &o.resumoLinha},
        std::pair{QStringLiteral("--ordenar-codigo"), &o.ordenarCodigo},
        std::pair{QStringLiteral("--preferencias-linha"), &o.preferenciasLinha},
        std::pair{QStringLiteral("--obs-pedido"), &o.obsPedido},
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QLatin1String("--mark-all")) {
            o.markAll = true;
            continue;
        }
        if (option == QLatin1String("--cancel-print-dialog")) {
            o.cancelPrintDialog = true;
            continue;
        }
        if (!option.startsWith(QLatin1String("--")))
            usage(QStringLiteral("unexpected argument \"%1\"").arg(option));
        if (i + 1 >= args.size())
            usage(QStringLiteral("%1 needs a value").arg(option));
        const QString value = args[++i];

        bool flag = false;
        for (const auto& [name, target] : flags) {
            if (option == name) {
                *target = onOff(option, value);
                flag = true;
            }
        }
        if (flag)
            continue;
        if (option == QLatin1String("--out")) {
            o.outDir = value;
        } else if (option == QLatin1String("--company")) {
            o.company = positive(option, value);
        } else if (option == QLatin1String("--from")) {
            o.from = isoDate(option, value);
        } else if (option == QLatin1String("--to")) {
            o.to = isoDate(option, value);
        } else if (option == QLatin1String("--copies")) {
            o.copies = positive(option, value);
        } else if (option == QLatin1String("--mark")) {
            for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                o.marks.append(positive(option, part.trimmed()));
            if (o.marks.isEmpty())
                usage(QStringLiteral("--mark takes a list of manifest numbers"));
        } else if (option == QLatin1String("--action")) {
            if (value == QLatin1String("visualiza"))
                o.action = Action::Visualiza;
            else if (value == QLatin1String("imprime"))
                o.action = Action::Imprime;
            else if (value == QLatin1String("matricial"))
                o.action = Action::Matricial;
            else
                usage(QStringLiteral("--action takes visualiza, imprime or matricial, not \"%1\"").arg(value));
        } else {
            usage(QStringLiteral("unknown option %1").arg(option));
        }
    }
    if (o.outDir.isEmpty())
        usage(QStringLiteral("--out DIR is required"));
    if (o.markAll && !o.marks.isEmpty())
        usage(QStringLiteral("--mark and --mark-all exclude each other"));
    return o;
}

} // namespace hostmanifest
