#pragma once
// Settings of one installation of the embedded server, kept outside the code:
// role passwords and the server clock's offset.
//
// Read from an INI file (path in the environment variable QUINTARA_SERVER_SETTINGS):
//     [roles]
//     ORVIK_USER=<password>
//     [clock]
//     offset_days=0
// The environment variables QUINTARA_ROLE_PASSWORD_<ROLE> and
// QUINTARA_CLOCK_OFFSET_DAYS override the file. Passwords are never logged.

#include <QHash>
#include <QString>

namespace server {

struct InstallationSettings
{
    QHash<QString, QString> rolePasswords; // role (upper-case) -> password
    double clockOffsetDays = 0;

    static InstallationSettings load();
};

struct TranslatedStep;

// SET ROLE ... IDENTIFIED BY: throws db::EngineError (ORA-01919, ORA-01979)
// unless every role is known and the password is its password. The comparison
// takes the same time wherever the texts differ.
void checkRolePasswords(const InstallationSettings& settings, const TranslatedStep& setRole);

} // namespace server
