#include "ResultText.h"

#include <QDateTime>

#include <charconv>
#include <cmath>

namespace host {

QString valueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        return QString::fromLatin1(buf, int(r.ptr - buf));
    }
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        return QStringLiteral("<BLOB %1 bytes>").arg(value.toByteArray().size());
    default: {
        const QString s = value.toString();
        // Most texts need no escape: copy only when one of the four characters occurs.
        qsizetype i = 0;
        while (i < s.size() && s[i] != u'\\' && s[i] != u'\t' && s[i] != u'\n' && s[i] != u'\r')
            ++i;
        if (i == s.size())
            return s;
        QString escaped = s.left(i);
        for (; i < s.size(); ++i) {
            switch (s[i].unicode()) {
            case u'\\': escaped += QStringLiteral("\\\\"); break;
            case u'\t': escaped += QStringLiteral("\\t"); break;
            case u'\n': escaped += QStringLiteral("\\n"); break;
            case u'\r': escaped += QStringLiteral("\\r"); break;
            default: escaped += s[i];
            }
        }
        return escaped;
    }
    }
}

void writeResult(const db::ResultSet& result, QTextStream& out)
{
    if (result.columns.isEmpty())
        return;
    out << result.columns.join(u'\t') << '\n';
    for (const auto& row : result.rows) {
        QStringList fields;
        fields.reserve(qsizetype(row.size()));
        for (const QVariant& v : row)
            fields << valueText(v);
        out << fields.join(u'\t') << '\n';
    }
}

} // namespace host
