/*
 * Turns SQL text into a flat list of tokens in a single left-to-right pass. Each round of the main
 * loop skips blanks and comments, notes where the token starts, and picks the scanning routine by
 * the first character. The routines share one cursor and move it past what they consume, while
 * line and lineStart follow it to give error positions. The list closes with an End token, so a
 * reader can stop there without checking bounds.
 */
#include "Lexer.h"

#include "TranslationError.h"

namespace server::sql {
namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

class Scanner
{
  public:
    explicit Scanner(const QString& s) : src(s) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        for (;;) {
            skipBlanksAndComments();
            Token t;
            // Taken before the token is read, so a string that spans several lines carries the
            // line it starts on.
            t.line = line;
            t.column = pos - lineStart + 1;
            t.begin = pos;
            if (pos >= src.size()) {
                t.kind = TokenKind::End;
                t.end = pos;
                out.push_back(t);
                return out;
            }
            const QChar c = src[pos];
            if (isIdentStart(c)) {
                while (pos < src.size() && isIdentPart(src[pos]))
                    ++pos;
                t.kind = TokenKind::Identifier;
                t.text = src.mid(t.begin, pos - t.begin).toUpper();
            } else if (c == u'"') {
                t.kind = TokenKind::QuotedIdentifier;
                t.text = quoted(u'"', t, QStringLiteral("ORA-01740"),
                                QStringLiteral("missing double quote in identifier"));
                // Empty is refused for names only: '' passes through the string branch below as a
                // token with empty text.
                if (t.text.isEmpty())
                    throw TranslationError(QStringLiteral("ORA-01741"),
                                           QStringLiteral("illegal zero-length identifier"), t.line,
                                           QStringLiteral("\"\""));
            } else if (c == u'\'') {
                t.kind = TokenKind::String;
                t.text = quoted(u'\'', t, QStringLiteral("ORA-01756"),
                                QStringLiteral("quoted string not properly terminated"));
            } else if (c.isDigit() || (c == u'.' && pos + 1 < src.size() && src[pos + 1].isDigit())) {
                t.kind = TokenKind::Number;
                number();
                t.text = src.mid(t.begin, pos - t.begin);
            } else if (c == u':' && pos + 1 < src.size() && isIdentPart(src[pos + 1])) {
                // A digit may follow the colon, so :1 is a parameter as well as :id. The colon
                // stays out of the text, and upper-casing gives :id and :ID the same name. In ":="
                // the next character fails the test above, which leaves it to the symbols.
                ++pos;
                while (pos < src.size() && isIdentPart(src[pos]))
                    ++pos;
                t.kind = TokenKind::Parameter;
                t.text = src.mid(t.begin + 1, pos - t.begin - 1).toUpper();
            } else {
                t.kind = TokenKind::Symbol;
                static const char* const twoChar[] = {"||", "<>", "!=", "^=", "<=", ">=", ":="};
                t.text = QString(c);
                for (const char* op : twoChar) {
                    // Pairs are tried before the single character counts, otherwise "<=" would
                    // split into "<" and "=".
                    if (pos + 1 < src.size() && src[pos] == QLatin1Char(op[0]) &&
                        src[pos + 1] == QLatin1Char(op[1])) {
                        t.text = QString::fromLatin1(op);
                        break;
                    }
                }
                // "|", "!", "^" and ":" are valid only as the start of a pair, so one standing
                // alone ends here.
                if (t.text.size() == 1 && !QStringLiteral("(),.;+-*/=<>%").contains(c))
                    throw TranslationError(QStringLiteral("ORA-00911"), QStringLiteral("invalid character"),
                                           t.line, t.text);
                pos += int(t.text.size());
            }
            t.end = pos;
            out.push_back(std::move(t));
        }
    }

  private:
    // Call it while pos is still on the line break: the next line starts at pos + 1.
    void newline()
    {
        ++line;
        lineStart = pos + 1;
    }

    void skipBlanksAndComments()
    {
        while (pos < src.size()) {
            const QChar c = src[pos];
            if (c == u'\n') {
                newline();
                ++pos;
            } else if (c.isSpace()) {
                ++pos;
            } else if (c == u'-' && pos + 1 < src.size() && src[pos + 1] == u'-') {
                // Stops on the line break itself, so that the loop above counts the line.
                while (pos < src.size() && src[pos] != u'\n')
                    ++pos;
            } else if (c == u'/' && pos + 1 < src.size() && src[pos + 1] == u'*') {
                const int startLine = line;
                pos += 2;
                for (;;) {
                    // The closing mark needs two characters, so with fewer left the comment cannot
                    // end. The error names the line where it began.
                    if (pos + 1 >= src.size())
                        throw TranslationError(QStringLiteral("ORA-01742"),
                                               QStringLiteral("comment not terminated properly"), startLine,
                                               QStringLiteral("/*"));
                    if (src[pos] == u'*' && src[pos + 1] == u'/') {
                        pos += 2;
                        break;
                    }
                    if (src[pos] == u'\n')
                        newline();
                    ++pos;
                }
            } else {
                return;
            }
        }
    }

    // Reads from the opening quote to its match and returns the text between. A doubled quote
    // stands for one: 'it''s' gives it's, and '''' gives a single quote.
    QString quoted(QChar q, const Token& t, const QString& code, const QString& what)
    {
        QString text;
        ++pos;
        for (;;) {
            if (pos >= src.size())
                throw TranslationError(code, what, t.line, src.mid(t.begin, 20));
            const QChar c = src[pos];
            if (c == q) {
                if (pos + 1 < src.size() && src[pos + 1] == q) {
                    text += q;
                    pos += 2;
                    continue;
                }
                ++pos;
                return text;
            }
            if (c == u'\n')
                newline();
            text += c;
            ++pos;
        }
    }

    // Reads digits, a fraction and an exponent, each optional, so .5 starts directly at the point.
    // A point followed by another point is left alone: 1..3 yields 1 first.
    void number()
    {
        while (pos < src.size() && src[pos].isDigit())
            ++pos;
        if (pos < src.size() && src[pos] == u'.' && !(pos + 1 < src.size() && src[pos + 1] == u'.')) {
            ++pos;
            while (pos < src.size() && src[pos].isDigit())
                ++pos;
        }
        if (pos < src.size() && (src[pos] == u'e' || src[pos] == u'E')) {
            // Looks ahead with p and moves pos only once a digit is found. 2e-3 is one number,
            // while in 2em the number ends at 2 and em becomes a word.
            int p = pos + 1;
            if (p < src.size() && (src[p] == u'+' || src[p] == u'-'))
                ++p;
            if (p < src.size() && src[p].isDigit()) {
                pos = p;
                while (pos < src.size() && src[pos].isDigit())
                    ++pos;
            }
        }
    }

    const QString& src;
    int pos = 0;
    int line = 1;
    int lineStart = 0;
};

} // namespace

std::vector<Token> tokenize(const QString& source)
{
    return Scanner(source).run();
}

} // namespace server::sql
