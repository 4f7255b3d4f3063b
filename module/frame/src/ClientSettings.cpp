/*
 * Collects the connection values and the role password from the environment and an optional INI
 * file, and lays out the connection values as the NAME=value list a database object takes. Nothing
 * is cached, so each load reads the sources again.
 */
#include "frame/ClientSettings.h"

#include <QSettings>

namespace frame {

// The file is read first and the role variable last, so the variable wins. It counts as soon as it
// is set, even to an empty text, which then replaces the file's password.
ClientSettings ClientSettings::load()
{
    ClientSettings result;
    const QString path = qEnvironmentVariable("QUINTARA_CLIENT_SETTINGS");
    if (!path.isEmpty()) {
        QSettings file(path, QSettings::IniFormat);
        result.rolePassword = file.value(QStringLiteral("roles/ORVIK_USER")).toString();
        result.serverName = file.value(QStringLiteral("database/SERVER NAME")).toString();
        result.userName = file.value(QStringLiteral("database/USER NAME")).toString();
        result.password = file.value(QStringLiteral("database/PASSWORD")).toString();
    }
    if (qEnvironmentVariableIsSet("QUINTARA_ROLE_PASSWORD_ORVIK_USER"))
        result.rolePassword = qEnvironmentVariable("QUINTARA_ROLE_PASSWORD_ORVIK_USER");
    return result;
}

// The role password is left out on purpose of this list: it is needed only after connecting.
// DEFAULT COMPANY is read back by the data module's after-connect handler.
QStringList designTimeParameters(const ClientSettings& settings)
{
    return {
        QStringLiteral("SERVER NAME=") + settings.serverName,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + settings.userName,
        QStringLiteral("PASSWORD=") + settings.password,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

} // namespace frame
