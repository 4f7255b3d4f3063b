#pragma once
// Tokens of the Oracle dialect. Comments (hints included) are dropped here, so
// nothing downstream ever sees them.

#include <QString>

#include <vector>

namespace server::sql {

enum class TokenKind { Identifier, QuotedIdentifier, String, Number, Parameter, Symbol, End };

struct Token
{
    TokenKind kind = TokenKind::End;
    QString text; // identifiers upper-case, quoted ones as written, strings unescaped
    int line = 1;
    int column = 1;
    int begin = 0; // offsets into the source, for naming unaliased columns
    int end = 0;

    bool isSymbol(QStringView s) const { return kind == TokenKind::Symbol && text == s; }
    bool isWord(QStringView w) const { return kind == TokenKind::Identifier && text == w; }
};

// Splits the whole text; throws TranslationError on an unterminated string,
// quoted name or comment, or a character the dialect does not know.
std::vector<Token> tokenize(const QString& source);

} // namespace server::sql
