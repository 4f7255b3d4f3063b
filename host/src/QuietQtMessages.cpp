/*
 * Filters two known platform warnings out of Qt's log and passes other messages to the handler
 * installed before.
 */
#include "QuietQtMessages.h"

#include <QString>
#include <QtGlobal>

namespace host {
namespace {

QtMessageHandler previousHandler = nullptr;

bool isPlatformNotice(QtMsgType type, const QString& message)
{
    return type == QtWarningMsg &&
           (message.startsWith(QLatin1String("This plugin does not support propagateSizeHints()")) ||
            message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")));
}

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isPlatformNotice(type, message))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void installQuietQtMessages()
{
    // Call this once: a second call would store quietHandler as its own predecessor, and it would
    // then call itself endlessly.
    previousHandler = qInstallMessageHandler(quietHandler);
}

} // namespace host
