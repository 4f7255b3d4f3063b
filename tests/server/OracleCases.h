#pragma once
// Oracle's answers to expressions and statements, as tables: the embedded
// engine is checked against them (OracleSemanticsTest.cpp), and the PostgreSQL
// back end against the embedded engine on the same tables (tests/server_postgres).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>
#include <vector>

namespace oracle_cases {

// "select <expression> from dual" gives one value.
struct ValueCase
{
    const char* expression;
    QVariant expected; // null QVariant: SQL NULL
};

struct DateCase
{
    const char* expression;
    QDateTime expected;
};

// The expression names a case in test listings and failures.
inline void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.expression;
}
inline void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.expression;
}

// Whole statements over two small tables (statementTables()), with Oracle's
// result: one value, or the ORA- code of Oracle's error.
struct StatementCase
{
    const char* name;
    QString sql;
    QVariant expected; // null QVariant: an error
    QString error = {};
};
inline void PrintTo(const StatementCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<ValueCase>& nullRuleCases();
const std::vector<ValueCase>& exactDecimalCases();
const std::vector<ValueCase>& dateFormatCases();
const std::vector<DateCase>& dateArithmeticCases();
const std::vector<DateCase>& dateTruncRoundCases();

std::vector<StatementCase> rownumCases();
std::vector<StatementCase> orderCases();
std::vector<StatementCase> outerJoinCases();
std::vector<StatementCase> conversionCases();
std::vector<StatementCase> longExpressionCases();

} // namespace oracle_cases
