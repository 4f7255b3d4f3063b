#pragma once
// A module frame started on a fresh embedded database: the schema, one
// session, the data module attached to it through DBSync, and a scripted
// interaction recording what the module shows.

#include "db/Connection.h"
#include "ui/ScriptedInteraction.h"

#include <server/EmbeddedConnection.h>

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <memory>

class FrameFixture : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs Oracle-dialect SQL on the session, as the host would.
    db::ResultSet sql(const QString& statement, const db::BoundParams& params = {});
    QVariant scalar(const QString& statement);
    void syncModule();

    std::unique_ptr<server::EmbeddedConnection> connection;
    db::ConnectionHandles::Handle handle = 0;
    ui::ScriptedInteraction interaction;
    std::unique_ptr<ui::ScopedInteraction> scoped;
};
