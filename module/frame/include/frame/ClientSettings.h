#pragma once
// Installation settings of the module's side of the connection, kept outside
// the code: the password of the database role and the design-time connection
// parameters used when Database1 connects by itself.
//
// Read from the INI file named by the environment variable
// QUINTARA_CLIENT_SETTINGS:
//     [roles]
//     ORVIK_USER=<password>
//     [database]
//     SERVER NAME=<alias>
//     USER NAME=<account>
//     PASSWORD=<password>
// QUINTARA_ROLE_PASSWORD_ORVIK_USER overrides the role's password. Passwords
// are never logged or shown.

#include <QString>
#include <QStringList>

namespace frame {

struct ClientSettings
{
    QString rolePassword; // ORVIK_USER
    QString serverName;
    QString userName;
    QString password;

    static ClientSettings load();
};

// Design-time parameter lines of Database1, with the installation's values.
QStringList designTimeParameters(const ClientSettings& settings);

} // namespace frame
