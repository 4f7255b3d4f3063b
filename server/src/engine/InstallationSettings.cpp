#include <server/InstallationSettings.h>

#include <QProcessEnvironment>
#include <QSettings>

namespace server {

InstallationSettings InstallationSettings::load()
{
    InstallationSettings s;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString file = env.value(QStringLiteral("QUINTARA_SERVER_SETTINGS"));
    if (!file.isEmpty()) {
        QSettings ini(file, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("roles"));
        for (const QString& role : ini.childKeys())
            s.rolePasswords.insert(role.toUpper(), ini.value(role).toString());
        ini.endGroup();
        s.clockOffsetDays = ini.value(QStringLiteral("clock/offset_days"), 0.0).toDouble();
    }
    const QString prefix = QStringLiteral("QUINTARA_ROLE_PASSWORD_");
    for (const QString& key : env.keys()) {
        if (key.startsWith(prefix) && key.size() > prefix.size())
            s.rolePasswords.insert(key.mid(prefix.size()).toUpper(), env.value(key));
    }
    bool ok = false;
    const double offset = env.value(QStringLiteral("QUINTARA_CLOCK_OFFSET_DAYS")).toDouble(&ok);
    if (ok)
        s.clockOffsetDays = offset;
    return s;
}

} // namespace server
