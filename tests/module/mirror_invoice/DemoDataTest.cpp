// Every layout over the demo company's notes: the host's statements deliver
// what the layouts read on real data, of every origin; the day's notes fit
// every form.

#include "frame/Lifecycle.h"
#include "matrix/Routing.h"
#include "mirror_invoice/Layouts.h"
#include "ui/ScriptedInteraction.h"
#include "window/TF_Espelho_Nota_Saida.h"

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QRegularExpression>

namespace {

// A fixed day keeps the run independent of the clock. The demo company is generated around it, and
// the window is later asked to list the notes of exactly this day.
const QDate kToday(2026, 3, 15);

// Each test gets a freshly generated in-memory company. The fixture selects company 1 and
// registers the connection under a handle, and DBSync passes that handle to the frame. notas()
// asks the same connection for note keys, which the tests then hand to the window.
class MirrorDemoData : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        connection = server::EmbeddedConnection::openInMemory(server::companySchema());
        // The demo is written as a database file is: without enforcing its foreign keys.
        sqlite3_exec(connection->handle(), "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr);
        server::generateDemo(connection->handle(), 1, kToday);
        empresa(1);
        handle = db::ConnectionHandles::registerConnection(connection.get());
        scoped = std::make_unique<ui::ScopedInteraction>(interaction);
        frame::LibraryStartup();
        frame::DBSync(handle);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse. The handle was registered with a raw pointer to the connection,
        // so it is released before the connection is destroyed.
        frame::LibExit();
        scoped.reset();
        db::ConnectionHandles::release(handle);
        connection.reset();
    }
    void empresa(int codigo)
    {
        connection->execute(QStringLiteral("BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(%1); END;").arg(codigo), {});
    }
    // Keys of the selected company's notes, grouped by origin. The condition is pasted behind the
    // company filter, so it is either empty or starts with "and". The result follows the last
    // empresa() call.
    QList<double> notas(const QString& condition)
    {
        QList<double> notes;
        for (const auto& row :
             connection
                 ->execute(QStringLiteral("select sequencial_nota_saida from orvik_mat.nota_saida where "
                                          "codigo_empresa = orvik.pkg_orvik.get_empresa "
                                          "%1 order by origem, sequencial_nota_saida")
                               .arg(condition),
                           {})
                 .rows)
            notes << row.front().toDouble();
        return notes;
    }

    std::unique_ptr<server::EmbeddedConnection> connection;
    db::ConnectionHandles::Handle handle = 0;
    ui::ScriptedInteraction interaction;
    std::unique_ptr<ui::ScopedInteraction> scoped;
};

} // namespace

TEST_F(MirrorDemoData, EveryLayoutPrintsTheDemoNotes)
{
    const QList<double> notes = notas(QString());
    ASSERT_FALSE(notes.isEmpty());

    // Declared outside the block because the recorders move their jobs into it, and the checks
    // read it after the window and the capture are gone.
    std::vector<matrix::Job> jobs;
    {
        matrix::ScopedSinkFactory capture([&](const matrix::JobSettings&) {
            return std::make_unique<matrix::JobRecorder>(
                [&](matrix::Job&& job) { jobs.push_back(std::move(job)); });
        });
        hostwindow::TF_Espelho_Nota_Saida window;
        window.RDprint->OpcoesPreview().Preview = true;
        const std::pair<const char*, void (*)(QWidget**)> layouts[] = {
            {"corvel", mirror::ImprimeEspelhoCorvel},
            {"baltessa", mirror::ImprimeEspelhoBaltessa},
            {"pelim", mirror::ImprimeEspelhoPelim},
            {"drumont", mirror::ImprimeEspelhoDrumont},
            {"quesnel", mirror::ImprimeEspelhoQuesnel}};
        for (const auto& [name, layout] : layouts) {
            // The layout name decides which item statement the window holds, so this has to come
            // before each layout prints.
            window.PreparaImpressao(notes, QLatin1String(name));
            EXPECT_NO_THROW(window.ImprimeEspelho(notes, layout)) << name;
        }
    }
    // An assertion that stops the test, since jobs[3] is read below. The jobs stand in the order
    // of the layouts array, which makes index 3 Drumont.
    ASSERT_EQ(jobs.size(), 5u);
    // Each note starts its own page; a layout that continues long notes may give more pages than
    // notes.
    for (const matrix::Job& job : jobs)
        EXPECT_GE(job.pages.size(), size_t(notes.size()));

    // Drumont prints the service note's text rows as texts: the Suframa
    // discount and the load-order line.
    QString drumont;
    // Rows count from 1. Each row ends in a line feed, so the pattern below can demand ten blanks
    // from the start of a row, which puts the text at column 11.
    for (const matrix::Page& page : jobs[3].pages)
        for (int r = 1; r <= page.rows(); ++r)
            drumont += page.rowText(r) + u'\n';
    EXPECT_TRUE(
        drumont.contains(QStringLiteral("Desconto Referente ICMS Suframa Protocolo PIN 2026/004512")));
    EXPECT_TRUE(
        drumont.contains(QRegularExpression(QStringLiteral("\n {10}CARGA 1 DE 2 - ORDEM DE CARREGAMENTO"))))
        << drumont.toStdString();
}

TEST_F(MirrorDemoData, TheDaysNotesFitEveryForm)
{
    hostwindow::TF_Espelho_Nota_Saida window;
    for (int company : {1, 4}) {
        empresa(company);
        // The same day at both ends limits the list to that day.
        window.ListaNotas(kToday, kToday);
        const QList<double> today = window.NotasListadas();
        ASSERT_FALSE(today.isEmpty()) << company;
        // An empty answer means that no note was refused for this form.
        for (const QString& layout : hostwindow::TF_Espelho_Nota_Saida::Layouts())
            EXPECT_EQ(window.PreparaImpressao(today, layout), QStringList())
                << company << " " << layout.toStdString();
    }
    // The note that shows the pages of the multi-page layout is of the day before.
    empresa(1);
    // notas() reads the selected company, and the loop above left company 4 selected, hence the
    // switch back to 1 before this query.
    const QList<double> long45 = notas(QStringLiteral("and nota_saida = 1001"));
    ASSERT_EQ(long45.size(), 1);
    EXPECT_EQ(window.PreparaImpressao(long45, QStringLiteral("drumont")), QStringList());
    // The same note that Drumont spreads over pages is refused here, with one entry in the answer.
    EXPECT_EQ(window.PreparaImpressao(long45, QStringLiteral("corvel")).size(), 1);
}
