/*
 * Turns a technical database error text into one message for the user by trying a chain of
 * finders, from the most specific to the least. Each finder returns nullopt when it has nothing to
 * say, and the first one with a result ends the search. Three of them read the message table
 * through lookUp(); the application error finder takes its message from the text itself. When all
 * fail, the text comes back with its stack lines removed.
 */
#include "ErrorMessages.h"

#include <server/SqliteStatement.h>

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace server::schema {

namespace {

// The code is upper-cased before the comparison, so rows are found only if CODIGO is stored in
// upper case.
std::optional<QString> lookUp(sqlite3* db, const QString& code)
{
    SqliteStatement query(db, R"(SELECT MENSAGEM FROM "ORVIK.MENSAGEM_ERRO" WHERE CODIGO = ?)");
    query.bind(1, code.toUpper());
    if (query.next())
        return query.text(0);
    return std::nullopt;
}

// "ORA-00001: unique constraint (ORVIK_VEN.PK_PEDIDO) violated" names the constraint.
std::optional<QString> byConstraintName(sqlite3* db, const QString& text)
{
    static const QRegularExpression constraint(
        QStringLiteral(R"(\(\s*([A-Za-z0-9_$#]+)\.([A-Za-z0-9_$#]+)\s*\))"));
    for (auto it = constraint.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        // The name with its schema goes first, so a row for ORVIK_VEN.PK_PEDIDO wins over one for
        // plain PK_PEDIDO.
        if (auto message = lookUp(db, match.captured(1) + QLatin1Char('.') + match.captured(2)))
            return message;
        if (auto message = lookUp(db, match.captured(2)))
            return message;
    }
    return std::nullopt;
}

// Application errors raised by server routines carry the user's text already.
std::optional<QString> applicationErrorText(const QString& text)
{
    // The message runs up to the next Oracle error line (the call stack).
    static const QRegularExpression application(
        QStringLiteral(R"(ORA-20\d{3}:[ \t]*(.*?)(?=\r?\nORA-\d{5}|$))"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = application.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString message = match.captured(1);
    message.remove(QLatin1Char('\r'));
    message = message.trimmed();
    if (message.isEmpty())
        return std::nullopt;
    return message;
}

// Codes are tried in the order they appear, and one without a row is skipped, so a later code in
// the text can still supply the message.
std::optional<QString> byErrorCode(sqlite3* db, const QString& text)
{
    static const QRegularExpression code(QStringLiteral(R"(ORA-\d{5})"));
    for (auto it = code.globalMatch(text); it.hasNext();) {
        if (auto message = lookUp(db, it.next().captured(0)))
            return message;
    }
    return std::nullopt;
}

// The embedded engine reports constraint failures in SQLite's words.
std::optional<QString> byEngineConstraint(sqlite3* db, const QString& text)
{
    static const struct
    {
        const char* phrase;
        const char* code;
    } kPhrases[] = {
        {"UNIQUE constraint failed", "ORA-00001"},      {"PRIMARY KEY constraint failed", "ORA-00001"},
        {"FOREIGN KEY constraint failed", "ORA-02291"}, {"NOT NULL constraint failed", "ORA-01400"},
        {"CHECK constraint failed", "ORA-02290"},
    };
    for (const auto& phrase : kPhrases) {
        // The first phrase found decides: if its code has no row, the result is nullopt and the
        // remaining phrases are not tried.
        if (text.contains(QLatin1String(phrase.phrase), Qt::CaseInsensitive))
            return lookUp(db, QLatin1String(phrase.code));
    }
    return std::nullopt;
}

bool isStackLine(const QString& line)
{
    static const QRegularExpression stack(QStringLiteral(R"(^ORA-(06512|04088|06510)\b)"));
    return stack.match(line).hasMatch();
}

// The database's own message, without the call stack: its Oracle codes stay,
// so that an error without a message of ours still says which one it is.
QString readable(const QString& text)
{
    QStringList kept;
    // Trimming comes before the stack test because that pattern is anchored to the start of the
    // line.
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        line = line.trimmed();
        if (!line.isEmpty() && !isStackLine(line))
            kept << line;
    }
    // If the text held nothing but stack lines, it is returned whole rather than as an empty
    // message.
    return kept.isEmpty() ? text.trimmed() : kept.join(QLatin1Char('\n'));
}

} // namespace

QString userMessageFor(sqlite3* db, const QString& technicalText)
{
    if (technicalText.trimmed().isEmpty())
        return {};
    // The constraint must be tried before the error code: the same text also contains ORA-00001,
    // whose general message would otherwise hide the one for the constraint.
    if (auto message = byConstraintName(db, technicalText))
        return *message;
    // This also precedes the code search, which could otherwise pick a row for a stack code such
    // as ORA-06512 further down and lose the routine's own text.
    if (auto message = applicationErrorText(technicalText))
        return *message;
    if (auto message = byErrorCode(db, technicalText))
        return *message;
    if (auto message = byEngineConstraint(db, technicalText))
        return *message;
    return readable(technicalText);
}

} // namespace server::schema
