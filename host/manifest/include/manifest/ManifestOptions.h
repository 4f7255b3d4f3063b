#pragma once
// The options of `quintara-host manifest`, parsed and checked.

#include "cli/Options.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hostmanifest {

enum class Action { Visualiza, Imprime, Matricial };

struct ManifestOptions
{
    QString outDir;
    std::optional<int> company;
    std::optional<QDate> from;
    std::optional<QDate> to;
    bool naoExpedidos = true;
    bool expedidos = false;
    bool resumoLinha = false;
    bool ordenarCodigo = false;
    bool preferenciasLinha = false;
    bool obsPedido = false;
    QList<int> marks;
    bool markAll = false;
    Action action = Action::Visualiza;
    int copies = 1;
    bool cancelPrintDialog = false;
};

// The options of the command, for the parser and the help text.
hostcli::OptionList manifestOptionList();

// The options as the parser read them; raises hostcli::UsageError for a bad
// one. Positional arguments are the caller's.
ManifestOptions manifestOptionsFrom(const QCommandLineParser& parser);

// Parses args (options only) against manifestOptionList(); raises
// hostcli::UsageError with a message for the user on any bad option.
ManifestOptions parseManifestOptions(const QStringList& args);

} // namespace hostmanifest
