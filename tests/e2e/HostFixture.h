#pragma once
// A host session on a fresh database file, with the module loaded through
// dlopen and a scripted interaction recording what the module shows.

#include "ModuleSession.h"

#include "ui/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

class HostFixture : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the session and loads the module (no DBSync yet).
    void startSession(const host::SessionOptions& overrides = {});
    // Starts the session, hands the connection over and runs DBSync, which must succeed.
    void startSyncedSession();
    QVariant scalar(const QString& statement);

    QTemporaryDir dir;
    QString databasePath;
    std::unique_ptr<host::ModuleSession> session;
    ui::ScriptedInteraction interaction;
    std::unique_ptr<ui::ScopedInteraction> scoped;
};
