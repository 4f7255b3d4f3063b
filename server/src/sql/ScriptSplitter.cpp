// Splits a script into statements the way SQL*Plus users write them: a
// statement ends at ";" (not part of it), an anonymous block at its final
// "END;" (part of it), and a line holding only "/" ends either.

#include <server/SqlTranslator.h>

#include "Lexer.h"

namespace server {

QStringList splitOracleScript(const QString& script)
{
    const std::vector<sql::Token> tokens = sql::tokenize(script);
    QStringList statements;
    int start = -1;
    bool block = false;
    int depth = 0;
    auto lineIsSlashOnly = [&](const sql::Token& t) {
        const qsizetype lineStart = script.lastIndexOf(u'\n', t.begin - 1) + 1;
        qsizetype lineEnd = script.indexOf(u'\n', t.end);
        if (lineEnd < 0)
            lineEnd = script.size();
        return script.mid(lineStart, lineEnd - lineStart).trimmed() == u"/";
    };
    auto finish = [&](int end) {
        if (start >= 0) {
            const QString text = script.mid(start, end - start).trimmed();
            if (!text.isEmpty())
                statements << text;
        }
        start = -1;
        block = false;
        depth = 0;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const sql::Token& t = tokens[i];
        if (t.kind == sql::TokenKind::End) {
            finish(t.begin);
            break;
        }
        if (t.isSymbol(u"/") && lineIsSlashOnly(t)) {
            finish(t.begin);
            continue;
        }
        if (start < 0) {
            if (t.isSymbol(u";"))
                continue;
            start = t.begin;
            block = t.isWord(u"BEGIN") || t.isWord(u"DECLARE");
        }
        if (t.isWord(u"BEGIN") || t.isWord(u"CASE"))
            ++depth;
        else if (t.isWord(u"END"))
            --depth;
        if (!t.isSymbol(u";"))
            continue;
        if (!block)
            finish(t.begin);
        else if (depth <= 0)
            finish(t.end);
    }
    return statements;
}

} // namespace server
