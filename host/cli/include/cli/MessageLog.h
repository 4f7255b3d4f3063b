#pragma once
// messages.log of the batch commands, one format for all: a line per message
// the run showed, its kind as a word, a tab and its text on one line (line
// breaks as "\n").

#include "ui/Dialogs.h"

#include <QString>

namespace hostcli {

inline QString kindName(ui::MsgDlgType kind)
{
    switch (kind) {
    case ui::mtWarning:
        return QStringLiteral("warning");
    case ui::mtError:
        return QStringLiteral("error");
    case ui::mtInformation:
        return QStringLiteral("information");
    case ui::mtConfirmation:
        return QStringLiteral("confirmation");
    case ui::mtCustom:
        break;
    }
    return QStringLiteral("custom");
}

inline QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// One line of messages.log.
inline QString logLine(const QString& kind, const QString& text)
{
    return kind + QLatin1Char('\t') + oneLine(text) + QLatin1Char('\n');
}

} // namespace hostcli
