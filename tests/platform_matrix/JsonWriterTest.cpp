/*
 * Checks the JSON made of a print job by parsing it back and comparing values, so spacing and key
 * order do not matter. A job is captured from a TRDprint, or built blank, and then replayed into
 * the writer over a memory buffer. No printer takes part.
 */
#include "JobCapture.h"

#include "matrix/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace matrix;
using matrix::test::captureJob;
using matrix::test::written;

TEST(JsonWriter, ListsEveryPlacedTextInCallOrderWithItsCellAndFontSet)
{
    TRDprint rd;
    rd.setObjectName(QStringLiteral("RDprint1"));
    rd.setFonteTamanhoPadrao(FonteTamanho::S20cpp);
    Job job = matrix::test::captureJob(rd, [](TRDprint& p) {
        p.ImpF(3, 25, QStringLiteral("Expedição \"1\""), expandido);
        p.Imp(4, 2, QStringLiteral("plain"));
        // Row 70 lies beyond the 66 rows of the page, so this call adds no entry and the array
        // holds three texts, not four.
        p.Imp(70, 1, QStringLiteral("outside"));
        p.Novapagina();
        p.ImpF(63, 74, QStringLiteral("Pag: 2"), comp12);
    });
    const QByteArray json = written<JsonWriter>(job);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Stops the test on broken JSON and shows the raw bytes; the checks below would only see an
    // empty object.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    const QJsonObject root = doc.object();
    EXPECT_EQ(root["settings"]["title"].toString(), QStringLiteral("RDprint1"));
    EXPECT_EQ(root["settings"]["rows"].toInt(), 66);
    EXPECT_EQ(root["settings"]["defaultPitch"].toString(), QStringLiteral("S20cpp"));
    EXPECT_EQ(root["pageCount"].toInt(), 2);
    const QJsonArray texts = root["texts"].toArray();
    ASSERT_EQ(texts.size(), 3);
    // Imp takes no font, so "plain" is listed with comp20, the set of the default pitch S20cpp.
    const QJsonObject expected[] = {
        {{"page", 1},
         {"row", 3},
         {"column", 25},
         {"font", expandido},
         {"text", QStringLiteral("Expedição \"1\"")}},
        {{"page", 1}, {"row", 4}, {"column", 2}, {"font", comp20}, {"text", QStringLiteral("plain")}},
        {{"page", 2}, {"row", 63}, {"column", 74}, {"font", comp12}, {"text", QStringLiteral("Pag: 2")}},
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(texts[i].toObject(), expected[i]) << i;
}

TEST(JsonWriter, EmptyJobIsValidJson)
{
    Job job = matrix::test::blankJob(2, 2);
    const QJsonDocument doc = QJsonDocument::fromJson(written<JsonWriter>(job));
    EXPECT_TRUE(doc.isObject());
    EXPECT_TRUE(doc.object()["texts"].toArray().isEmpty());
    EXPECT_EQ(doc.object()["pageCount"].toInt(), 1);
}
