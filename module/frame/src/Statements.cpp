/*
 * Supplies the SQL texts built into the module as Qt resources, arranged as one directory per part
 * and one .sql file per statement. A text is read on first use and then served from a cache; the
 * listing functions look at the resource tree directly and bypass that cache.
 */
#include "frame/Statements.h"

#include "rtl/Exception.h"
#include "rtl/Language.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace frame {
namespace {

const QString kRoot = QStringLiteral(":/statements");

} // namespace

QString statement(const QString& part, const QString& name)
{
    // The module runs on one thread (see docs/architecture.md): no lock.
    static QHash<QString, QString> loaded;
    const QString path = kRoot + u'/' + part + u'/' + name + QStringLiteral(".sql");
    // The full path is the key, so equal names in different parts stay apart. A missing file is
    // never cached and throws on every call.
    if (const auto found = loaded.constFind(path); found != loaded.constEnd())
        return *found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw rtl::Exception(rtl::traduz(QStringLiteral("O módulo não tem a instrução SQL %1/%2."),
                                         QStringLiteral("El módulo no tiene la instrucción SQL %1/%2."),
                                         QStringLiteral("The module has no SQL statement %1/%2."))
                                 .arg(part, name));
    QString text = QString::fromUtf8(file.readAll());
    // Just one line feed is removed; a further blank line at the end stays in the statement.
    if (text.endsWith(u'\n'))
        text.chop(1); // the file's own line end is not part of the statement
    loaded.insert(path, text);
    return text;
}

QStringList statementLines(const QString& part, const QString& name)
{
    // An empty statement yields a list with one empty line, not an empty list.
    return statement(part, name).split(u'\n');
}

QStringList statementParts()
{
    return QDir(kRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList statementNames(const QString& part)
{
    QStringList names =
        QDir(kRoot + u'/' + part).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // Drops the four characters of ".sql", so the names can be passed to statement() as they are.
    for (QString& name : names)
        name.chop(4);
    return names;
}

} // namespace frame
