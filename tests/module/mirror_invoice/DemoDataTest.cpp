// Every layout over the demo company's notes: the host's statements deliver
// what the layouts read on real data, of every origin.

#include "hostwindow/TF_Espelho_Nota_Saida.h"
#include "matrix/Routing.h"
#include "mirror/Layouts.h"
#include "frame/Lifecycle.h"
#include "ui/ScriptedInteraction.h"

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

TEST(MirrorDemoData, EveryLayoutPrintsTheDemoNotes)
{
    auto connection = server::EmbeddedConnection::openInMemory(server::companySchema());
    // The demo is written as a database file is: without enforcing its foreign keys.
    sqlite3_exec(connection->handle(), "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr);
    server::generateDemo(connection->handle(), 1, QDate(2026, 3, 15));
    connection->execute(QStringLiteral("BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(1); END;"), {});
    const auto handle = db::ConnectionHandles::registerConnection(connection.get());
    ui::ScriptedInteraction interaction;
    ui::ScopedInteraction scoped(interaction);
    frame::LibraryStartup();
    frame::DBSync(handle);

    QList<double> notes;
    for (const auto& row : connection->execute(QStringLiteral(
             "select sequencial_nota_saida from orvik_mat.nota_saida where codigo_empresa = orvik.pkg_orvik.get_empresa "
             "order by origem, sequencial_nota_saida"), {}).rows)
        notes << row.front().toDouble();
    ASSERT_FALSE(notes.isEmpty());

    std::vector<matrix::Job> jobs;
    {
        matrix::ScopedSinkFactory capture([&](const matrix::JobSettings&) {
            return std::make_unique<matrix::JobRecorder>([&](matrix::Job&& job) { jobs.push_back(std::move(job)); });
        });
        hostwindow::TF_Espelho_Nota_Saida window;
        window.RDprint->OpcoesPreview().Preview = true;
        for (auto layout : {mirror::ImprimeEspelhoCorvel, mirror::ImprimeEspelhoBaltessa, mirror::ImprimeEspelhoPelim,
                            mirror::ImprimeEspelhoDrumont, mirror::ImprimeEspelhoQuesnel})
            EXPECT_NO_THROW(window.ImprimeEspelho(notes, layout));
    }
    ASSERT_EQ(jobs.size(), 5u);
    for (const matrix::Job& job : jobs)
        EXPECT_GE(job.pages.size(), size_t(notes.size()));

    frame::LibExit();
    db::ConnectionHandles::release(handle);
}
