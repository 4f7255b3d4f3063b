/*
 * Reads one statement of the Oracle dialect and builds its syntax tree by recursive descent. The
 * text is tokenized up front, and the methods then share a cursor into the token list, each
 * consuming exactly the construct it returns. Choices are made by looking a token or two ahead,
 * without backtracking. Expression methods call each other from the loosest operator to the
 * tightest, and subqueries lead back to the query rules. A shared depth counter bounds the
 * recursion, and errors leave as a TranslationError with a line and an excerpt.
 */
#include "Parser.h"

#include "Lexer.h"
#include "TranslationError.h"

#include <QSet>

namespace server::sql {
namespace {

// Words that end an expression or a clause, so they are never taken as aliases.
const QSet<QString>& reservedWords()
{
    // Checked against unquoted words only, so a quoted "ORDER" remains usable as a name. LEFT
    // shows why the list matters: in FROM t LEFT JOIN u it would otherwise become the alias of t.
    static const QSet<QString> words = {
        QStringLiteral("FROM"),     QStringLiteral("WHERE"),     QStringLiteral("GROUP"),
        QStringLiteral("ORDER"),    QStringLiteral("HAVING"),    QStringLiteral("UNION"),
        QStringLiteral("MINUS"),    QStringLiteral("INTERSECT"), QStringLiteral("ON"),
        QStringLiteral("JOIN"),     QStringLiteral("LEFT"),      QStringLiteral("RIGHT"),
        QStringLiteral("INNER"),    QStringLiteral("FULL"),      QStringLiteral("CROSS"),
        QStringLiteral("AND"),      QStringLiteral("OR"),        QStringLiteral("NOT"),
        QStringLiteral("AS"),       QStringLiteral("CONNECT"),   QStringLiteral("START"),
        QStringLiteral("INTO"),     QStringLiteral("VALUES"),    QStringLiteral("SET"),
        QStringLiteral("THEN"),     QStringLiteral("WHEN"),      QStringLiteral("ELSE"),
        QStringLiteral("END"),      QStringLiteral("IS"),        QStringLiteral("IN"),
        QStringLiteral("LIKE"),     QStringLiteral("BETWEEN"),   QStringLiteral("BY"),
        QStringLiteral("ASC"),      QStringLiteral("DESC"),      QStringLiteral("NULLS"),
        QStringLiteral("OUTER"),    QStringLiteral("FOR"),       QStringLiteral("SELECT"),
        QStringLiteral("DISTINCT"), QStringLiteral("CASE"),      QStringLiteral("EXISTS"),
        QStringLiteral("NULL"),     QStringLiteral("PRIOR"),     QStringLiteral("ESCAPE"),
        QStringLiteral("USING"),    QStringLiteral("NATURAL"),   QStringLiteral("WITH"),
        QStringLiteral("OVER"),     QStringLiteral("ALL"),       QStringLiteral("ANY"),
        QStringLiteral("SOME"),
    };
    return words;
}

constexpr int kMaxDepth = 200; // deeper nesting is refused rather than overflowing the stack

class Parser
{
  public:
    // Only a reference to the text is kept, so the text must outlive the parser. Excerpts,
    // generated aliases and passwords are cut from it later.
    Parser(const QString& text) : source(text), tokens(tokenize(text)) {}

    StatementPtr statement()
    {
        // False refuses what is valid only inside BEGIN ... END: a bare routine call and the NULL
        // statement.
        auto st = oneStatement(false);
        acceptSymbol(u";");
        acceptSymbol(u"/"); // as SQL*Plus scripts end a block
        if (peek().kind != TokenKind::End)
            fail(QStringLiteral("ORA-00933"), QStringLiteral("SQL command not properly ended"));
        return st;
    }

  private:
    // ---- token helpers -------------------------------------------------
    const Token& peek(int ahead = 0) const
    {
        // Clamped to the last token, which is End, so looking ahead near the end of the text needs
        // no check by the caller.
        const size_t i = std::min(index + size_t(ahead), tokens.size() - 1);
        return tokens[i];
    }
    // Stays on End once it is reached. The returned reference remains valid while parsing
    // continues, because the token list is not changed after construction; many methods hold on to
    // such a token for later error positions.
    const Token& next()
    {
        const Token& t = tokens[index];
        if (index + 1 < tokens.size())
            ++index;
        return t;
    }
    bool acceptWord(QStringView w)
    {
        if (peek().isWord(w)) {
            next();
            return true;
        }
        return false;
    }
    bool acceptSymbol(QStringView s)
    {
        if (peek().isSymbol(s)) {
            next();
            return true;
        }
        return false;
    }

    [[noreturn]] void fail(const QString& code, const QString& what, const Token* at = nullptr) const
    {
        // The excerpt comes from the source and not from the token's text, so the user sees the
        // original case and quotes, cut at 40 characters.
        const Token& t = at ? *at : peek();
        const QString shown = t.kind == TokenKind::End ? QStringLiteral("end of text")
                                                       : source.mid(t.begin, std::min(t.end - t.begin, 40));
        throw TranslationError(code, what, t.line, shown);
    }
    [[noreturn]] void unexpected() const
    {
        if (peek().kind == TokenKind::End)
            fail(QStringLiteral("ORA-00921"), QStringLiteral("unexpected end of SQL command"));
        fail(QStringLiteral("ORA-00900"), QStringLiteral("invalid SQL statement"));
    }
    void expectWord(QStringView w)
    {
        if (!acceptWord(w))
            fail(QStringLiteral("ORA-00900"), QStringLiteral("expected %1").arg(w));
    }
    void expectSymbol(QStringView s)
    {
        if (!acceptSymbol(s)) {
            if (s == u")")
                fail(QStringLiteral("ORA-00907"), QStringLiteral("missing right parenthesis"));
            fail(QStringLiteral("ORA-00900"), QStringLiteral("expected \"%1\"").arg(s));
        }
    }
    // Decides whether a token can be a name or an alias. Optional aliases rest on this test: a
    // clause word fails it and is left for the clause that follows.
    bool isName(const Token& t) const
    {
        return t.kind == TokenKind::QuotedIdentifier ||
               (t.kind == TokenKind::Identifier && !reservedWords().contains(t.text));
    }
    QString name()
    {
        if (!isName(peek()))
            fail(QStringLiteral("ORA-00904"), QStringLiteral("invalid identifier"));
        return next().text;
    }
    QStringList dottedName()
    {
        QStringList parts{name()};
        // The dot is taken only if a name comes after it. Otherwise it stays for the caller, so
        // the cursor never stops behind a dangling dot.
        while (peek().isSymbol(u".") && isName(peek(1))) {
            next();
            parts << name();
        }
        return parts;
    }

    // Counts one level for as long as the enclosing method runs. A pair of parentheses costs two,
    // one in expr and one in primary. A select item starts at level 4 (statement, query, expr,
    // primary), so 98 pairs reach 4 + 2 * 98 = 200 and pass, and one more is refused.
    struct DepthGuard
    {
        explicit DepthGuard(Parser& p) : parser(p)
        {
            if (++parser.depth > kMaxDepth)
                parser.fail(QStringLiteral("ORA-00900"), QStringLiteral("statement nested too deeply"));
        }
        ~DepthGuard() { --parser.depth; }
        Parser& parser;
    };

    // ---- statements ----------------------------------------------------
    StatementPtr oneStatement(bool inBlock)
    {
        DepthGuard guard(*this);
        auto st = std::make_unique<Statement>();
        st->line = peek().line;
        // Refers to the first token and not to the cursor, so it still names that token after an
        // acceptWord has moved on.
        const Token& t = peek();
        if (t.isWord(u"SELECT") || t.isWord(u"WITH") || t.isSymbol(u"(")) {
            st->kind = Statement::Kind::Select;
            st->query = query();
        } else if (acceptWord(u"INSERT")) {
            insert(*st);
        } else if (acceptWord(u"UPDATE")) {
            update(*st);
        } else if (acceptWord(u"DELETE")) {
            st->kind = Statement::Kind::Delete;
            // FROM is optional: DELETE t and DELETE FROM t give the same tree.
            acceptWord(u"FROM");
            st->table = dottedName();
            if (isName(peek()))
                st->alias = name();
            if (acceptWord(u"WHERE"))
                st->where = expr();
        } else if (acceptWord(u"BEGIN")) {
            block(*st);
        } else if (t.isWord(u"DECLARE")) {
            fail(QStringLiteral("ORA-06550"), QStringLiteral("declarations in blocks are not supported"));
        } else if (acceptWord(u"SET")) {
            setRole(*st);
        } else if (acceptWord(u"COMMIT")) {
            acceptWord(u"WORK");
            st->kind = Statement::Kind::Commit;
        } else if (acceptWord(u"ROLLBACK")) {
            acceptWord(u"WORK");
            st->kind = Statement::Kind::Rollback;
            if (acceptWord(u"TO")) { // ROLLBACK [WORK] TO [SAVEPOINT] name
                acceptWord(u"SAVEPOINT");
                st->kind = Statement::Kind::RollbackTo;
                st->savepoint = name();
            }
        } else if (acceptWord(u"SAVEPOINT")) {
            st->kind = Statement::Kind::Savepoint;
            st->savepoint = name();
        } else if (inBlock && acceptWord(u"NULL")) {
            // The word must be tested here, since NULL is reserved and the call branch below would
            // not take it.
            st->kind = Statement::Kind::Null;
        } else if (inBlock && isName(t)) {
            // Reached only after the statement keywords have been ruled out. Parentheses are
            // optional, so "p;" and "p();" both become a call without arguments.
            st->kind = Statement::Kind::Call;
            st->routine = dottedName();
            if (acceptSymbol(u"(")) {
                if (!peek().isSymbol(u")")) {
                    do {
                        st->args.push_back(expr());
                    } while (acceptSymbol(u","));
                }
                expectSymbol(u")");
            }
        } else {
            unexpected();
        }
        return st;
    }

    void insert(Statement& st)
    {
        st.kind = Statement::Kind::Insert;
        expectWord(u"INTO");
        st.table = dottedName();
        if (isName(peek()))
            st.alias = name();
        // A parenthesis here opens either a column list or a query that supplies the rows. The
        // token after it decides, and for a query nothing is consumed.
        if (peek().isSymbol(u"(") && !(peek(1).isWord(u"SELECT") || peek(1).isWord(u"WITH"))) {
            next();
            do {
                st.columns << name();
            } while (acceptSymbol(u","));
            expectSymbol(u")");
        }
        if (acceptWord(u"VALUES")) {
            expectSymbol(u"(");
            // The number of values is not compared with the number of columns here.
            do {
                st.values.push_back(expr());
            } while (acceptSymbol(u","));
            expectSymbol(u")");
        } else {
            st.query = query();
        }
    }

    void update(Statement& st)
    {
        st.kind = Statement::Kind::Update;
        st.table = dottedName();
        if (isName(peek()))
            st.alias = name();
        expectWord(u"SET");
        do {
            Assignment a;
            // A qualified target is accepted, but only its last part is kept: SET t.price = 1
            // assigns to PRICE.
            QStringList col = dottedName();
            a.column = col.last();
            expectSymbol(u"=");
            a.value = expr();
            st.sets.push_back(std::move(a));
        } while (acceptSymbol(u","));
        if (acceptWord(u"WHERE"))
            st.where = expr();
    }

    // Expects BEGIN to be consumed already. Every statement needs its semicolon, the last one
    // before END too, and a nested block is read as one of these statements. The semicolon after
    // END is left to the caller.
    void block(Statement& st)
    {
        st.kind = Statement::Kind::Block;
        while (!peek().isWord(u"END")) {
            if (peek().kind == TokenKind::End)
                fail(QStringLiteral("ORA-06550"), QStringLiteral("missing END of block"));
            st.body.push_back(oneStatement(true));
            if (!acceptSymbol(u";"))
                fail(QStringLiteral("ORA-06550"), QStringLiteral("expected \";\""));
        }
        expectWord(u"END");
    }

    void setRole(Statement& st)
    {
        st.kind = Statement::Kind::SetRole;
        expectWord(u"ROLE");
        do {
            // Tests the token kind and not isName, so that reserved words pass as well: SET ROLE
            // ALL is stored as the role ALL.
            if (peek().kind != TokenKind::Identifier && peek().kind != TokenKind::QuotedIdentifier)
                fail(QStringLiteral("ORA-01919"), QStringLiteral("role name expected"));
            st.roles << next().text;
        } while (acceptSymbol(u","));
        if (acceptWord(u"IDENTIFIED")) {
            expectWord(u"BY");
            // The password is everything up to the end of the statement, matched as
            // written (a quoted one without its quotes); it never goes into a message.
            const Token& first = peek();
            // Moves to the end of each token consumed, so blanks and comments after the last one
            // stay outside the password.
            int end = first.begin;
            while (peek().kind != TokenKind::End && !peek().isSymbol(u";"))
                end = next().end;
            // Nothing was consumed. The error carries a fixed text in place of an excerpt from the
            // source.
            if (end == first.begin)
                throw TranslationError(QStringLiteral("ORA-00988"),
                                       QStringLiteral("missing or invalid password(s)"), first.line,
                                       QStringLiteral("IDENTIFIED BY"));
            // Token text of unquoted words is upper-cased, which would change the password, so it
            // is cut from the source, blanks between tokens included. Only a single quoted token
            // gives its unquoted text.
            st.password = first.kind == TokenKind::QuotedIdentifier && end == first.end
                              ? first.text
                              : source.mid(first.begin, end - first.begin);
        }
    }

    // ---- queries -------------------------------------------------------
    QueryPtr query()
    {
        DepthGuard guard(*this);
        auto q = std::make_unique<Query>();
        if (acceptWord(u"WITH")) {
            // A common table's body is a full query, so it may have a WITH, set operators and an
            // ORDER BY of its own.
            do {
                CommonTable ct;
                ct.name = name();
                if (acceptSymbol(u"(")) {
                    do {
                        ct.columns << name();
                    } while (acceptSymbol(u","));
                    expectSymbol(u")");
                }
                expectWord(u"AS");
                expectSymbol(u"(");
                ct.query = query();
                expectSymbol(u")");
                q->with.push_back(std::move(ct));
            } while (acceptSymbol(u","));
        }
        // Terms and operators form two flat lists, with one term more than operators. a UNION b
        // MINUS c gives the terms a, b, c and the operators UNION, EXCEPT, all at one level from
        // left to right.
        q->terms.push_back(queryTerm());
        for (;;) {
            QString op;
            if (acceptWord(u"UNION"))
                op = acceptWord(u"ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
            else if (acceptWord(u"INTERSECT"))
                op = QStringLiteral("INTERSECT");
            else if (acceptWord(u"MINUS"))
                op = QStringLiteral("EXCEPT");
            else
                break;
            q->operators << op;
            q->terms.push_back(queryTerm());
        }
        // Belongs to the whole query, not to the last term: selectCore stops before ORDER. A term
        // with an ordering of its own has to stand in parentheses.
        if (peek().isWord(u"ORDER")) {
            next();
            expectWord(u"BY");
            q->orderBy = orderList();
        }
        if (acceptWord(u"FOR")) {
            // Row locks mean nothing to a single-session file: FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP
            // LOCKED].
            expectWord(u"UPDATE");
            if (acceptWord(u"OF")) {
                do {
                    // Read for its syntax only; nothing of the FOR UPDATE clause enters the tree.
                    dottedName();
                } while (acceptSymbol(u","));
            }
            if (acceptWord(u"WAIT")) {
                if (peek().kind != TokenKind::Number)
                    unexpected();
                next();
            } else if (acceptWord(u"SKIP")) {
                expectWord(u"LOCKED");
            } else {
                acceptWord(u"NOWAIT");
            }
        }
        return q;
    }

    // Sets exactly one of nested and core. Code that walks the tree tests nested and otherwise
    // relies on core being there.
    QueryTerm queryTerm()
    {
        QueryTerm term;
        if (acceptSymbol(u"(")) {
            term.nested = query();
            expectSymbol(u")");
        } else {
            term.core = selectCore();
        }
        return term;
    }

    std::unique_ptr<SelectCore> selectCore()
    {
        auto core = std::make_unique<SelectCore>();
        expectWord(u"SELECT");
        // UNIQUE is Oracle's synonym of DISTINCT. ALL is the default and leaves no trace in the
        // tree.
        if (acceptWord(u"DISTINCT"))
            core->distinct = true;
        else if (acceptWord(u"UNIQUE"))
            core->distinct = true;
        else
            acceptWord(u"ALL");
        do {
            core->items.push_back(selectItem());
        } while (acceptSymbol(u","));
        // FROM may be missing, in which case the list stays empty.
        if (acceptWord(u"FROM"))
            fromList(*core);
        if (acceptWord(u"WHERE"))
            core->where = expr();
        // Neither word can be taken as a table alias, since both are reserved, so the clause is
        // noticed here and refused by name.
        if (peek().isWord(u"CONNECT") || peek().isWord(u"START"))
            fail(QStringLiteral("ORA-00900"), QStringLiteral("hierarchical queries are not supported"));
        if (peek().isWord(u"GROUP")) {
            next();
            expectWord(u"BY");
            do {
                core->groupBy.push_back(expr());
            } while (acceptSymbol(u","));
        }
        if (acceptWord(u"HAVING"))
            core->having = expr();
        return core;
    }

    SelectItem selectItem()
    {
        SelectItem item;
        if (acceptSymbol(u"*")) {
            item.star = true;
            return item;
        }
        // Needs three tokens of lookahead, since t.* and t.name begin alike. Only one qualifier is
        // recognised before the star.
        if (isName(peek()) && peek(1).isSymbol(u".") && peek(2).isSymbol(u"*")) {
            item.star = true;
            item.starQualifier = next().text;
            next();
            next();
            return item;
        }
        // Remembered because an item without an alias may be named after its own tokens.
        const int from = index;
        item.expr = expr();
        if (acceptWord(u"AS")) {
            item.alias = name();
        } else if (isName(peek())) {
            item.alias = name();
        } else if (item.expr->kind == Expr::Kind::Name && !item.expr->outerMark) {
            // A plain column is named by its last part: t.name becomes NAME.
            item.alias = item.expr->parts.last();
        } else {
            // Oracle names an unaliased expression by its text, blanks removed.
            QString text;
            // Joining the tokens drops blanks and comments. Text literals stay as written and
            // everything else is upper-cased, so nvl( a, 'x y' ) is named NVL(A,'x y').
            for (int i = from; i < int(index); ++i)
                text += tokens[i].kind == TokenKind::String
                            ? source.mid(tokens[i].begin, tokens[i].end - tokens[i].begin)
                            : source.mid(tokens[i].begin, tokens[i].end - tokens[i].begin).toUpper();
            item.alias = text.left(30);
        }
        return item;
    }

    // Builds one flat list in which each joined item carries the join kind and the ON condition
    // that tie it to what stands before it. Items after a comma get neither, and rewriteOuterJoins
    // relies on that to tell the old style from ANSI joins.
    void fromList(SelectCore& core)
    {
        core.from.push_back(fromItem());
        for (;;) {
            if (acceptSymbol(u",")) {
                core.from.push_back(fromItem());
                continue;
            }
            FromItem::Join join;
            if (acceptWord(u"JOIN")) {
                join = FromItem::Join::Inner;
            } else if (peek().isWord(u"INNER") && peek(1).isWord(u"JOIN")) {
                next();
                next();
                join = FromItem::Join::Inner;
            } else if (peek().isWord(u"LEFT")) {
                next();
                acceptWord(u"OUTER");
                expectWord(u"JOIN");
                join = FromItem::Join::Left;
            } else if (peek().isWord(u"CROSS")) {
                next();
                expectWord(u"JOIN");
                join = FromItem::Join::Cross;
            } else if (peek().isWord(u"RIGHT") || peek().isWord(u"FULL") || peek().isWord(u"NATURAL")) {
                fail(QStringLiteral("ORA-00900"), QStringLiteral("this join is not supported"));
            } else {
                // Whatever comes next, such as WHERE, a closing parenthesis or the end, belongs to
                // the caller.
                break;
            }
            FromItem item = fromItem();
            item.join = join;
            // A cross join has no condition; for the other joins ON is required.
            if (join != FromItem::Join::Cross) {
                expectWord(u"ON");
                item.on = expr();
            }
            core.from.push_back(std::move(item));
        }
    }

    FromItem fromItem()
    {
        FromItem item;
        item.line = peek().line;
        // TABLE is not a reserved word, so the parenthesis is what marks a table function.
        if (peek().isWord(u"TABLE") && peek(1).isSymbol(u"(")) {
            next();
            next();
            item.kind = FromItem::Kind::TableFunction;
            item.function = expr();
            // The argument is read as a full expression and checked afterwards. A plain name is
            // allowed because a function without arguments may be written without parentheses.
            if (item.function->kind != Expr::Kind::Call && item.function->kind != Expr::Kind::Name)
                fail(QStringLiteral("ORA-22905"),
                     QStringLiteral("cannot access rows from a non-nested table item"));
            expectSymbol(u")");
        } else if (acceptSymbol(u"(")) {
            item.kind = FromItem::Kind::Subquery;
            // A parenthesis in FROM always starts a query here, so a join wrapped in parentheses
            // is not accepted.
            item.query = query();
            expectSymbol(u")");
        } else {
            item.name = dottedName();
            // At most a schema and a table.
            if (item.name.size() > 2)
                fail(QStringLiteral("ORA-00933"), QStringLiteral("table name has too many parts"));
        }
        acceptWord(u"AS");
        if (isName(peek()))
            item.alias = name();
        return item;
    }

    // Shared by a query's ORDER BY and by window clauses.
    std::vector<OrderItem> orderList()
    {
        std::vector<OrderItem> list;
        do {
            OrderItem o;
            o.expr = expr();
            if (acceptWord(u"DESC"))
                o.descending = true;
            else
                acceptWord(u"ASC");
            // 1 puts NULLs first and 2 puts them last. If the clause is absent, the field keeps
            // its default, so a later step can tell that nothing was written.
            if (acceptWord(u"NULLS")) {
                if (acceptWord(u"FIRST"))
                    o.nulls = 1;
                else if (acceptWord(u"LAST"))
                    o.nulls = 2;
                else
                    unexpected();
            }
            list.push_back(std::move(o));
        } while (acceptSymbol(u","));
        return list;
    }

    // ---- expressions ---------------------------------------------------
    ExprPtr make(Expr::Kind kind, const Token& at)
    {
        // The line and the excerpt let later passes report errors after the tokens are gone;
        // rewriteOuterJoins uses both. For an operator node they belong to the operator, not to
        // its left operand.
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->line = at.line;
        e->token = source.mid(at.begin, std::min(at.end - at.begin, 40));
        return e;
    }

    // Entry point for a complete expression. Nested ones in parentheses, argument lists and CASE
    // come back through here and are counted by the guard.
    ExprPtr expr()
    {
        DepthGuard guard(*this);
        return orExpr();
    }

    ExprPtr binary(const QString& op, ExprPtr l, ExprPtr r, const Token& at)
    {
        auto e = make(Expr::Kind::Binary, at);
        e->text = op;
        e->args.push_back(std::move(l));
        e->args.push_back(std::move(r));
        return e;
    }

    // Operators of one precedence level, applied left to right, kept as flat
    // chains so that a long expression costs no depth. A level may hold several
    // families ("+" and "-" beside "||"); where the family changes, the chain so
    // far becomes the first operand of a new one, which counts as nesting.
    ExprPtr chain(const std::initializer_list<std::initializer_list<const char16_t*>>& families,
                  ExprPtr (Parser::*operand)())
    {
        // Returns the position of the family a token belongs to, or -1 if it ends the chain. Words
        // must be unquoted, so a column written "AND" is not taken for the operator.
        auto familyOf = [&](const Token& t) {
            int i = 0;
            for (const auto& family : families) {
                for (const char16_t* op : family) {
                    const QStringView v(op);
                    if (t.kind == TokenKind::Symbol ? t.text == v : t.isWord(v))
                        return i;
                }
                ++i;
            }
            return -1;
        };
        // If no operator follows, this operand is returned as it is, without a chain around it.
        auto l = (this->*operand)();
        int current = -1;
        int wraps = 0;
        for (;;) {
            const Token& at = peek();
            const int f = familyOf(at);
            if (f < 0)
                break;
            // Traced for a + b - c || d: "+" opens a chain that also takes "-", with operands a,
            // b, c. "||" is of another family, so that chain becomes the first operand of a second
            // one, followed by d.
            if (f != current) {
                if (current >= 0) {
                    ++wraps;
                    // Each change of family puts the tree one level deeper on its left side.
                    // Counting it keeps a long alternation of "+" and "||" within the limit that
                    // recursive walks of the tree depend on.
                    if (++depth > kMaxDepth)
                        fail(QStringLiteral("ORA-00900"), QStringLiteral("statement nested too deeply"));
                }
                auto c = make(Expr::Kind::Chain, at);
                // The text is the first operator of the family, so a - b has the text "+" and the
                // actual "-" in ops. Read ops to learn which operator was written.
                c->text = QString::fromUtf16((families.begin() + f)->begin()[0]);
                c->args.push_back(std::move(l));
                l = std::move(c);
                current = f;
            }
            next();
            // Keeps one operand more than operators: ops[i] stands between args[i] and args[i +
            // 1].
            l->ops << at.text;
            l->args.push_back((this->*operand)());
        }
        // Gives back the levels taken in the loop, as no guard object does it for them.
        depth -= wraps;
        return l;
    }

    // AND is the operand level of OR and so binds tighter: a OR b AND c becomes an OR of a and the
    // AND chain.
    ExprPtr orExpr() { return chain({{u"OR"}}, &Parser::andExpr); }
    ExprPtr andExpr() { return chain({{u"AND"}}, &Parser::notExpr); }

    // Takes a whole predicate as its operand, so NOT a = 1 means NOT (a = 1). A repeated NOT
    // recurses, hence the guard.
    ExprPtr notExpr()
    {
        if (peek().isWord(u"NOT")) {
            DepthGuard guard(*this);
            const Token& at = next();
            auto e = make(Expr::Kind::Unary, at);
            e->text = QStringLiteral("NOT");
            e->args.push_back(notExpr());
            return e;
        }
        return predicate();
    }

    // Reads an additive expression and at most one comparison or test after it. Without one the
    // expression itself is returned, which is how plain values pass through this level. In a = b =
    // c the second "=" is left over and is rejected further up.
    ExprPtr predicate()
    {
        auto l = additive();
        const Token& at = peek();
        static const QStringList comparisons = {
            QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("^="),
            QStringLiteral("<"), QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">=")};
        if (at.kind == TokenKind::Symbol && comparisons.contains(at.text)) {
            next();
            QString op = at.text;
            // The three spellings of "not equal" are reduced to one, so later code has a single
            // operator to handle.
            if (op == u"!=" || op == u"^=")
                op = QStringLiteral("<>");
            if (peek().isWord(u"ANY") || peek().isWord(u"ALL") || peek().isWord(u"SOME"))
                fail(QStringLiteral("ORA-00900"),
                     QStringLiteral("ANY and ALL comparisons are not supported"));
            return binary(op, std::move(l), additive(), at);
        }
        bool negated = false;
        // NOT is consumed only if the word after it fits; otherwise it stays for the caller.
        if (peek().isWord(u"NOT") &&
            (peek(1).isWord(u"IN") || peek(1).isWord(u"BETWEEN") || peek(1).isWord(u"LIKE"))) {
            next();
            negated = true;
        }
        if (acceptWord(u"IN")) {
            expectSymbol(u"(");
            ExprPtr e;
            // The tested value is args[0] in both forms. A list adds its members from args[1] on,
            // while a query goes into e->query.
            if (peek().isWord(u"SELECT") || peek().isWord(u"WITH")) {
                e = make(Expr::Kind::InQuery, at);
                e->args.push_back(std::move(l));
                e->query = query();
            } else {
                e = make(Expr::Kind::InList, at);
                e->args.push_back(std::move(l));
                do {
                    e->args.push_back(expr());
                } while (acceptSymbol(u","));
            }
            expectSymbol(u")");
            e->negated = negated;
            return e;
        }
        if (acceptWord(u"BETWEEN")) {
            auto e = make(Expr::Kind::Between, at);
            e->negated = negated;
            e->args.push_back(std::move(l));
            // The bounds are read below the AND level, or the first bound would swallow the AND
            // that separates them. In x BETWEEN 1 AND 5 AND y = 2 the operands are x, 1 and 5, and
            // the second AND is left for andExpr.
            e->args.push_back(additive());
            expectWord(u"AND");
            e->args.push_back(additive());
            return e;
        }
        if (acceptWord(u"LIKE")) {
            auto e = make(Expr::Kind::Like, at);
            e->negated = negated;
            e->args.push_back(std::move(l));
            e->args.push_back(additive());
            // A third operand exists only when ESCAPE was written.
            if (acceptWord(u"ESCAPE"))
                e->args.push_back(additive());
            return e;
        }
        if (negated)
            unexpected();
        if (acceptWord(u"IS")) {
            auto e = make(Expr::Kind::IsNull, at);
            e->negated = acceptWord(u"NOT");
            expectWord(u"NULL");
            e->args.push_back(std::move(l));
            return e;
        }
        return l;
    }

    // Oracle gives "||" the same precedence as "+" and "-", so they share a level. They are
    // separate families because concatenation and arithmetic must not mix in one chain.
    ExprPtr additive() { return chain({{u"+", u"-"}, {u"||"}}, &Parser::multiplicative); }
    ExprPtr multiplicative() { return chain({{u"*", u"/"}}, &Parser::unary); }

    // Numbers arrive without a sign, so -5 is a minus applied to 5. The sign binds tighter than
    // "*", and repeated signs nest.
    ExprPtr unary()
    {
        if (peek().isSymbol(u"-") || peek().isSymbol(u"+")) {
            DepthGuard guard(*this);
            const Token& at = next();
            auto e = make(Expr::Kind::Unary, at);
            e->text = at.text;
            e->args.push_back(unary());
            return e;
        }
        return primary();
    }

    ExprPtr primary()
    {
        DepthGuard guard(*this);
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::String:
        case TokenKind::Number:
        case TokenKind::Parameter: {
            next();
            auto e = make(t.kind == TokenKind::String   ? Expr::Kind::String
                          : t.kind == TokenKind::Number ? Expr::Kind::Number
                                                        : Expr::Kind::Parameter,
                          t);
            // Holds the token's value, with a string already unescaped, whereas the excerpt set by
            // make is the source as written.
            e->text = t.text;
            return e;
        }
        case TokenKind::End:
            // Does not return, so control cannot run into the next case.
            unexpected();
        case TokenKind::Symbol:
            if (t.isSymbol(u"(")) {
                next();
                // A parenthesis has three meanings, told apart by what follows: SELECT or WITH
                // makes a scalar subquery, a comma after the first expression makes a tuple, and
                // anything else is grouping.
                if (peek().isWord(u"SELECT") || peek().isWord(u"WITH")) {
                    auto e = make(Expr::Kind::Subquery, t);
                    e->query = query();
                    expectSymbol(u")");
                    return e;
                }
                auto first = expr();
                if (peek().isSymbol(u",")) {
                    auto e = make(Expr::Kind::Tuple, t);
                    e->args.push_back(std::move(first));
                    while (acceptSymbol(u","))
                        e->args.push_back(expr());
                    expectSymbol(u")");
                    return e;
                }
                expectSymbol(u")");
                // Grouping gets no node of its own; the shape of the tree already expresses it.
                return first;
            }
            unexpected();
        case TokenKind::Identifier:
            // The reserved words that can begin an expression must be handled before the general
            // check below, which would refuse them.
            if (t.text == u"NULL") {
                next();
                return make(Expr::Kind::Null, t);
            }
            if (t.text == u"CASE")
                return caseExpr();
            if (t.text == u"EXISTS" && peek(1).isSymbol(u"(")) {
                next();
                next();
                auto e = make(Expr::Kind::Exists, t);
                e->query = query();
                expectSymbol(u")");
                return e;
            }
            if (t.text == u"CAST" && peek(1).isSymbol(u"(")) {
                // CAST(x AS type) converts as the matching TO_ function does.
                next();
                next();
                auto e = make(Expr::Kind::Call, t);
                e->args.push_back(expr());
                expectWord(u"AS");
                // Kept so that an unknown type is reported at its own place, since the cursor will
                // have moved past it.
                const Token& type = peek();
                const QString typeName = name();
                if (acceptSymbol(u"(")) {
                    do {
                        // Length and precision must be plain numbers. They are checked for syntax
                        // and not stored in the call.
                        if (peek().kind != TokenKind::Number)
                            unexpected();
                        next();
                    } while (acceptSymbol(u","));
                    expectSymbol(u")");
                }
                expectSymbol(u")");
                if (QStringList{"NUMBER", "INTEGER", "INT", "FLOAT", "DECIMAL", "NUMERIC"}.contains(typeName))
                    e->parts = QStringList{QStringLiteral("TO_NUMBER")};
                else if (QStringList{"VARCHAR2", "VARCHAR", "CHAR", "NVARCHAR2", "NCHAR"}.contains(typeName))
                    e->parts = QStringList{QStringLiteral("TO_CHAR")};
                else if (typeName == u"DATE")
                    e->parts = QStringList{QStringLiteral("TO_DATE")};
                else
                    fail(QStringLiteral("ORA-00902"), QStringLiteral("invalid datatype"), &type);
                return e;
            }
            // Only a string right after the word makes a date literal: DATE 'd' becomes
            // TO_DATE('d', 'YYYY-MM-DD'). Otherwise DATE goes on as an ordinary name.
            if (t.text == u"DATE" && peek(1).kind == TokenKind::String) {
                next();
                const Token& lit = next();
                auto e = make(Expr::Kind::Call, t);
                e->parts = QStringList{QStringLiteral("TO_DATE")};
                auto s = make(Expr::Kind::String, lit);
                s->text = lit.text;
                e->args.push_back(std::move(s));
                auto f = make(Expr::Kind::String, lit);
                f->text = QStringLiteral("YYYY-MM-DD");
                e->args.push_back(std::move(f));
                return e;
            }
            if (reservedWords().contains(t.text))
                unexpected();
            return nameOrCall();
        // A quoted name skips the keyword tests above, so "CASE" in quotes is a column.
        case TokenKind::QuotedIdentifier:
            return nameOrCall();
        }
        unexpected();
    }

    ExprPtr nameOrCall()
    {
        const Token& at = peek();
        QStringList parts = dottedName();
        // An opening parenthesis normally starts a call, but "(", "+", ")" in a row is the outer
        // join mark. As tokens are compared, blanks inside the mark do not matter.
        if (peek().isSymbol(u"(") && !(peek(1).isSymbol(u"+") && peek(2).isSymbol(u")"))) {
            next();
            auto e = make(Expr::Kind::Call, at);
            e->parts = parts;
            if (acceptSymbol(u"*")) {
                e->starArgument = true;
            } else if (!peek().isSymbol(u")")) {
                if (acceptWord(u"DISTINCT"))
                    e->distinct = true;
                else
                    acceptWord(u"ALL");
                // LEADING and its kin would otherwise be read as a column name and end in a
                // misleading error about a parenthesis.
                if (parts.size() == 1 && parts[0] == u"TRIM" &&
                    (peek().isWord(u"LEADING") || peek().isWord(u"TRAILING") || peek().isWord(u"BOTH")))
                    fail(QStringLiteral("ORA-00900"),
                         QStringLiteral("TRIM with LEADING, TRAILING or BOTH is not supported"));
                do {
                    e->args.push_back(expr());
                } while (acceptSymbol(u","));
            }
            expectSymbol(u")");
            // OVER is reserved, so it cannot have been taken as an alias. Without it e->over stays
            // null, which separates a plain call from a window call.
            if (peek().isWord(u"OVER")) {
                next();
                e->over = overClause();
            }
            return e;
        }
        auto e = make(Expr::Kind::Name, at);
        e->parts = parts;
        if (peek().isSymbol(u"(") && peek(1).isSymbol(u"+") && peek(2).isSymbol(u")")) {
            next();
            next();
            next();
            e->outerMark = true;
        }
        return e;
    }

    // Both parts are optional, so OVER () gives an empty clause that is still present in the tree.
    std::unique_ptr<Over> overClause()
    {
        auto over = std::make_unique<Over>();
        expectSymbol(u"(");
        if (acceptWord(u"PARTITION")) {
            expectWord(u"BY");
            do {
                over->partitionBy.push_back(expr());
            } while (acceptSymbol(u","));
        }
        if (acceptWord(u"ORDER")) {
            expectWord(u"BY");
            over->orderBy = orderList();
        }
        if (peek().isWord(u"ROWS") || peek().isWord(u"RANGE"))
            fail(QStringLiteral("ORA-00900"), QStringLiteral("window frames are not supported"));
        expectSymbol(u")");
        return over;
    }

    // All parts go into one operand list: the tested value if there is one, then pairs of WHEN and
    // THEN, then ELSE. CASE x WHEN 1 THEN 'a' ELSE 'b' END gives x, 1, 'a', 'b' with both flags
    // set. The flags are needed to tell the first and last entries from the pairs.
    ExprPtr caseExpr()
    {
        const Token& at = next();
        auto e = make(Expr::Kind::Case, at);
        if (!peek().isWord(u"WHEN")) {
            e->hasOperand = true;
            e->args.push_back(expr());
        }
        // At least one WHEN is required, also after an operand.
        if (!peek().isWord(u"WHEN"))
            fail(QStringLiteral("ORA-00905"), QStringLiteral("missing keyword"));
        while (acceptWord(u"WHEN")) {
            e->args.push_back(expr());
            expectWord(u"THEN");
            e->args.push_back(expr());
        }
        if (acceptWord(u"ELSE")) {
            e->hasElse = true;
            e->args.push_back(expr());
        }
        expectWord(u"END");
        return e;
    }

    const QString& source;
    // Must not change while parsing: peek and next hand out references into it.
    std::vector<Token> tokens;
    size_t index = 0;
    // Levels currently open, raised and lowered by DepthGuard and by chain.
    int depth = 0;
};

} // namespace

// The parser lives only for this call. The returned tree holds its own strings and does not refer
// to the tokens.
StatementPtr parseStatement(const QString& text)
{
    return Parser(text).statement();
}

} // namespace server::sql
