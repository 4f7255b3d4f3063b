#pragma once
// The module frame on a fresh embedded database holding the small manifest
// fixture (manifest-fixture.sql), session company 1 and user CLERK, with a
// scripted interaction recording what the windows show.

#include "db/Connection.h"
#include "report/PageModel.h"
#include "ui/ScriptedInteraction.h"

#include <server/EmbeddedConnection.h>

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <memory>

namespace manifest {
class TF_Rel_Expedicao;
}

class ManifestFixture : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    db::ResultSet sql(const QString& statement, const db::BoundParams& params = {});
    QVariant scalar(const QString& statement);
    // Runs every statement of a script file (one per line group ending in ";").
    void runScript(const QString& path);

    // A manifest window, shown (FormShow ran).
    std::unique_ptr<manifest::TF_Rel_Expedicao> openWindow();
    // Manifest numbers of the grid, in list order.
    static QList<int> listed(manifest::TF_Rel_Expedicao& window);
    // Marks the rows of these manifests in the grid.
    static void mark(manifest::TF_Rel_Expedicao& window, const QList<int>& manifests);
    // Texts of the messages shown so far.
    QStringList messageTexts() const;

    std::unique_ptr<server::EmbeddedConnection> connection;
    db::ConnectionHandles::Handle handle = 0;
    ui::ScriptedInteraction interaction;
    std::unique_ptr<ui::ScopedInteraction> scoped;
};

// Items of an element in a page model.
int countOf(const report::PageModel& model, const QString& element);
// Texts of an element's items, in page order.
QStringList textsOf(const report::PageModel& model, const QString& element);
