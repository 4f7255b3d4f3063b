/*
 * Rewrites SQL definitions in a single left-to-right pass that cuts the input into comments,
 * quoted texts, words, numbers and single characters, and appends what remains of each to the
 * output. Quoted pieces are taken whole, so nothing inside them is translated. When the caller
 * wants foreign keys apart, a second pass goes over the finished output line by line and relies on
 * what the first left there: keywords in upper case, names in double quotes and line breaks in
 * place. The ALTER TABLEs it collects can run only once the tables they name exist.
 */
#include "PostgresDdl.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace server {
namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
// Digits count after the first character, so VARCHAR2 is read as one word and found among the
// types, not as VARCHAR followed by a 2.
bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Where a quoted text or name ends: after its closing quote (a doubled quote
// stays inside).
qsizetype quotedEnd(const QString& s, qsizetype at)
{
    // The character at the start position decides which quote closes. For 'a''b' from 0, the
    // quotes at 2 and 3 are passed as a pair and the one at 5 ends the text, giving 6. A text that
    // is never closed runs to the end of the input.
    const QChar quote = s[at];
    qsizetype i = at + 1;
    while (i < s.size()) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

// The REFERENCES clauses of column definitions taken out, as ALTER TABLEs.
QString withoutReferences(const QString& text, QString& foreignKeys)
{
    static const QRegularExpression table(QStringLiteral(R"(CREATE\s+TABLE\s+("[^"]+"))"));
    // Needs the quoted column name first and the whole clause on the same line. A table-level
    // FOREIGN KEY line starts with an unquoted keyword, so it does not match and stays in the
    // table.
    static const QRegularExpression column(
        QStringLiteral(R"(^(\s*("[^"]+")\s.*?)\s+REFERENCES\s+("[^"]+")\s*\(([^)]*)\))"));
    QStringList lines = text.split(u'\n');
    QString current;
    for (QString& line : lines) {
        if (const auto m = table.match(line); m.hasMatch())
            current = m.captured(1);
        if (const auto m = column.match(line); m.hasMatch() && !current.isEmpty()) {
            foreignKeys += QStringLiteral("ALTER TABLE %1 ADD FOREIGN KEY (%2) REFERENCES %3 (%4);\n")
                               .arg(current, m.captured(2), m.captured(3), m.captured(4));
            // Keeps what follows the clause, above all the comma: "B_ID" numeric REFERENCES "B"
            // ("ID"), becomes "B_ID" numeric, in the table.
            line = m.captured(1) + line.mid(m.capturedEnd(0));
        }
    }
    return lines.join(u'\n');
}

} // namespace

QString postgresDefinitions(const QString& definitions, QString* foreignKeys)
{
    static const QHash<QString, QString> types = {
        {QStringLiteral("INTEGER"), QStringLiteral("numeric")},
        {QStringLiteral("NUMBER"), QStringLiteral("numeric")},
        {QStringLiteral("NUMERIC"), QStringLiteral("numeric")},
        {QStringLiteral("REAL"), QStringLiteral("numeric")},
        {QStringLiteral("VARCHAR2"), QStringLiteral("varchar")},
        {QStringLiteral("VARCHAR"), QStringLiteral("varchar")},
        {QStringLiteral("DATE"), QStringLiteral("timestamp(0)")},
        {QStringLiteral("BLOB"), QStringLiteral("bytea")},
        {QStringLiteral("CLOB"), QStringLiteral("text")},
        {QStringLiteral("TEXT"), QStringLiteral("text")},
    };
    // Words that go out unquoted. A keyword or function missing here is taken for a name and
    // quoted, so a definition that uses a new one needs it added.
    static const QSet<QString> words = {
        QStringLiteral("CREATE"),     QStringLiteral("TABLE"),   QStringLiteral("TEMP"),
        QStringLiteral("TEMPORARY"),  QStringLiteral("INDEX"),   QStringLiteral("VIEW"),
        QStringLiteral("UNIQUE"),     QStringLiteral("ON"),      QStringLiteral("AS"),
        QStringLiteral("IF"),         QStringLiteral("NOT"),     QStringLiteral("EXISTS"),
        QStringLiteral("NULL"),       QStringLiteral("PRIMARY"), QStringLiteral("KEY"),
        QStringLiteral("REFERENCES"), QStringLiteral("DEFAULT"), QStringLiteral("CHECK"),
        QStringLiteral("CONSTRAINT"), QStringLiteral("FOREIGN"), QStringLiteral("SELECT"),
        QStringLiteral("DISTINCT"),   QStringLiteral("FROM"),    QStringLiteral("JOIN"),
        QStringLiteral("LEFT"),       QStringLiteral("INNER"),   QStringLiteral("OUTER"),
        QStringLiteral("WHERE"),      QStringLiteral("AND"),     QStringLiteral("OR"),
        QStringLiteral("IN"),         QStringLiteral("IS"),      QStringLiteral("INSERT"),
        QStringLiteral("INTO"),       QStringLiteral("VALUES"),  QStringLiteral("CASE"),
        QStringLiteral("WHEN"),       QStringLiteral("THEN"),    QStringLiteral("ELSE"),
        QStringLiteral("END"),        QStringLiteral("LIKE"),    QStringLiteral("BETWEEN"),
        QStringLiteral("UNION"),      QStringLiteral("ALL"),     QStringLiteral("GROUP"),
        QStringLiteral("BY"),         QStringLiteral("ORDER"),   QStringLiteral("HAVING"),
        QStringLiteral("ASC"),        QStringLiteral("DESC"),    QStringLiteral("COALESCE"),
        QStringLiteral("COUNT"),      QStringLiteral("SUM"),     QStringLiteral("MIN"),
        QStringLiteral("MAX"),
    };
    QString out;
    out.reserve(definitions.size() + definitions.size() / 4);
    const QString& s = definitions;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        // Tested before the quotes, so that an apostrophe in a comment does not open a text. The
        // line break itself is kept, as withoutReferences works by lines.
        if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
            while (i < s.size() && s[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            const qsizetype end = quotedEnd(s, i);
            out += s.mid(i, end - i);
            i = end;
            continue;
        }
        if (isWordStart(c)) {
            qsizetype end = i;
            while (end < s.size() && isWordPart(s[end]))
                ++end;
            // Unquoted names that differ only in case become the same name; names already quoted
            // never get here and keep their case.
            const QString word = s.mid(i, end - i).toUpper();
            i = end;
            // Only a dot directly after the word makes it a prefix. In CREATE TEMP TABLE it goes
            // on to the keywords.
            if (word == u"TEMP" && i < s.size() && s[i] == u'.') {
                ++i; // temp."IX_..." : the index goes beside its temp table
                continue;
            }
            // Only the type's name changes; a length after it is copied by later turns of the
            // loop, so VARCHAR2(20) becomes varchar(20).
            if (const auto t = types.constFind(word); t != types.constEnd())
                out += *t;
            else if (words.contains(word))
                out += word;
            else
                out += u'"' + word + u'"';
            continue;
        }
        if (c.isDigit()) {
            while (i < s.size() && (s[i].isDigit() || s[i] == u'.'))
                out += s[i++];
            continue;
        }
        out += c;
        ++i;
    }
    // Without foreignKeys the clauses stay in their columns, so a table must then come after the
    // others it refers to.
    return foreignKeys ? withoutReferences(out, *foreignKeys) : out;
}

} // namespace server
