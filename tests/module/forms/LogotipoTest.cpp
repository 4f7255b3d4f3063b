// The base report's logo read from the company's row of the embedded
// database: loaded on the first run only, and a company without one prints an
// empty frame without a word.

#include "ReportFixture.h"

#include "db/Database.h"
#include "ui/ScriptedInteraction.h"

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The tests don't hand the database to the report. They only set up one named Data_Base before the
// report is made.
class Logotipo : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The connection is registered first, because attachHandle needs the handle that this
        // returns.
        connection = server::EmbeddedConnection::openInMemory(server::companySchema());
        handle = db::ConnectionHandles::registerConnection(connection.get());
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.attachHandle(handle);
    }

    // Undoes SetUp in reverse: the database lets go of the handle before the handle is released,
    // and the connection itself goes with the fixture.
    void TearDown() override
    {
        database.detach();
        db::ConnectionHandles::release(handle);
    }

    // The logo is bound as a parameter, so the same statement takes picture bytes, other bytes or
    // a null.
    void insertCompany(const QVariant& logo)
    {
        connection->execute(
            QStringLiteral("insert into orvik_fis.empresa (codigo_empresa, razao_social, logotipo) "
                           "values (1, 'Frigorífico', :logo)"),
            {{QStringLiteral("logo"), logo}});
    }

    // Encodes the picture in memory. The buffer writes into bytes, which is declared first and so
    // outlives it.
    static QByteArray bmp(const QImage& image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }

    // Declared before scope, which refers to it: members are destroyed in reverse order, so the
    // scope ends first.
    ui::ScriptedInteraction scripted;
    ui::ScopedInteraction scope{scripted};
    std::unique_ptr<server::EmbeddedConnection> connection;
    db::ConnectionHandles::Handle handle = 0;
    db::Database database;
};

TEST_F(Logotipo, LoadedOnTheFirstRunAndKeptForLaterOnes)
{
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(QColor(10, 120, 200));
    insertCompany(bmp(logo));

    formstest::LinhasReport report(40);
    const report::PageModel& first = report.generate();
    // Fatal, since the size check that follows means nothing without a picture.
    ASSERT_FALSE(report.QRImage1->picture().isNull());
    EXPECT_EQ(report.QRImage1->picture().size(), logo.size());
    const auto printed = first.find(QStringLiteral("QRImage1"));
    ASSERT_EQ(printed.size(), size_t(first.pageCount())) << "the logo heads every page";
    EXPECT_EQ(printed.front().item->box, QRectF(10.5, 10.5, 38.6, 12.4));

    // The company changes its logo: this report instance keeps the one it loaded.
    connection->execute(QStringLiteral("update orvik_fis.empresa set logotipo = null"), {});
    // The column is null by now, so a second read would empty the picture.
    report.generate();
    EXPECT_FALSE(report.QRImage1->picture().isNull());
    EXPECT_TRUE(scripted.messages().empty());
}

TEST_F(Logotipo, CompanyWithoutLogoPrintsAnEmptyFrameAndNoMessage)
{
    // Two ways to have no logo: a null column, and bytes that don't decode as a picture. Each turn
    // removes the company before adding it again under code 1, and uses a new report, because a
    // report loads the logo on its first run only.
    for (const QVariant& logo : {QVariant(), QVariant(QByteArray("not a picture"))}) {
        connection->execute(QStringLiteral("delete from orvik_fis.empresa"), {});
        insertCompany(logo);
        formstest::LinhasReport report(5);
        const report::PageModel& model = report.generate();
        EXPECT_EQ(model.pageCount(), 1);
        EXPECT_TRUE(report.QRImage1->picture().isNull());
        // The frame leaves no item in the page model, while the label next to it still prints.
        EXPECT_TRUE(model.find(QStringLiteral("QRImage1")).empty());
        EXPECT_EQ(model.find(QStringLiteral("QRLabel1")).size(), 1u);
    }
    EXPECT_TRUE(scripted.messages().empty());
}

} // namespace
