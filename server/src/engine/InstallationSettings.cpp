/*
 * Loads the role passwords and clock offset of an installation, and checks the passwords that a
 * translated step supplies for its roles. load() reads the optional INI file first and the
 * environment second, so the environment wins. Role names are upper-cased on storing and on
 * lookup, which makes them case-insensitive.
 */
#include <server/InstallationSettings.h>

#include <db/Connection.h>
#include <server/SqlTranslator.h>

#include <QProcessEnvironment>
#include <QSettings>

namespace server {
namespace {

bool constantTimeEquals(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // Differences are gathered instead of returning at the first one, so the loop always covers
    // all of a. The sizes are mixed in because a longer b would otherwise match on its prefix.
    unsigned diff = unsigned(x.size() ^ y.size());
    for (qsizetype i = 0; i < x.size(); ++i)
        diff |= unsigned(uchar(x[i]) ^ uchar(i < y.size() ? y[i] : 0));
    return diff == 0;
}

} // namespace

void checkRolePasswords(const InstallationSettings& settings, const TranslatedStep& step)
{
    for (const QString& role : step.roles) {
        const auto it = settings.rolePasswords.constFind(role.toUpper());
        if (it == settings.rolePasswords.constEnd())
            throw db::EngineError(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role.toUpper()));
        // A step without a password fails even when the stored one is empty.
        if (!step.hasPassword || !constantTimeEquals(step.password, *it))
            throw db::EngineError(
                QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role.toUpper()));
    }
}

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
        // The size test skips a variable that has the prefix but no role name.
        if (key.startsWith(prefix) && key.size() > prefix.size())
            s.rolePasswords.insert(key.mid(prefix.size()).toUpper(), env.value(key));
    }
    bool ok = false;
    // An unset or non-numeric variable leaves ok false, and the file's offset stays.
    const double offset = env.value(QStringLiteral("QUINTARA_CLOCK_OFFSET_DAYS")).toDouble(&ok);
    if (ok)
        s.clockOffsetDays = offset;
    return s;
}

} // namespace server
