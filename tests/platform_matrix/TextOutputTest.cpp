/*
 * Runs small print jobs through the plain-text writer and compares the resulting bytes with the
 * expected text. Each table entry gives a page size in rows and columns and a callback that places
 * texts by row and column, both counted from 1. captureJob turns the callback into a job, and
 * written<TextWriter> turns that job into bytes. The comparison is exact, so a missing blank row
 * or a stray trailing space fails.
 */
#include "JobCapture.h"

#include "matrix/TextWriter.h"

#include <gtest/gtest.h>

using namespace matrix;
using matrix::test::captureJob;
using matrix::test::written;

TEST(TextOutput, SmallJobsGiveExactlyTheirRows)
{
    struct Case
    {
        const char* name;
        int rows, columns;
        std::function<void(TRDprint&)> fill;
        const char* expected;
    };
    const Case cases[] = {
        {"blank page is all blank rows", 3, 10, [](TRDprint& p) { p.Imp(2, 1, QStringLiteral("   ")); },
         "\n\n\n"},
        {"text at its column, blank rows kept", 4, 10,
         [](TRDprint& p) {
             p.Imp(2, 3, QStringLiteral("ab"));
             p.ImpF(4, 1, QStringLiteral("z"), comp17);
         },
         "\n  ab\n\nz\n"},
        {"trailing blanks trimmed", 2, 10, [](TRDprint& p) { p.Imp(1, 2, QStringLiteral("a   ")); },
         " a\n\n"},
        {"gaps between texts are blanks", 1, 20,
         [](TRDprint& p) {
             // The right-hand text is placed first, so the output has to follow columns, not the
             // order of the calls.
             p.Imp(1, 10, QStringLiteral("B"));
             p.ImpF(1, 1, QStringLiteral("A"), expandido);
         },
         "A        B\n"},
        {"overlap overwrites cell by cell", 1, 10,
         [](TRDprint& p) {
             p.Imp(1, 1, QStringLiteral("12345"));
             p.Imp(1, 2, QStringLiteral("ab"));
         },
         "1ab45\n"},
        {"clipped at the last column, outside dropped", 2, 5,
         [](TRDprint& p) {
             // From column 4 of 5 only x and y fit; z is cut, not wrapped to row 2.
             p.Imp(1, 4, QStringLiteral("xyz"));
             p.Imp(3, 1, QStringLiteral("no"));
             p.Imp(2, 6, QStringLiteral("no"));
         },
         "   xy\n\n"},
        {"pages separated by a form feed line", 2, 5,
         [](TRDprint& p) {
             p.Imp(1, 1, QStringLiteral("p1"));
             // Two breaks in a row leave page 2 empty, yet its two blank rows are still written.
             p.Novapagina();
             p.Novapagina();
             p.Imp(2, 1, QStringLiteral("p3"));
         },
         "p1\n\n\f\n\n\n\f\n\np3\n"},
        {"UTF-8 kept as placed", 1, 20, [](TRDprint& p) { p.Imp(1, 1, QStringLiteral("Observação: ÇÃ")); },
         "Observação: ÇÃ\n"},
    };
    for (const Case& c : cases) {
        Job job = captureJob(c.rows, c.columns, c.fill);
        EXPECT_EQ(written<TextWriter>(job), QByteArray(c.expected)) << c.name;
    }
}
