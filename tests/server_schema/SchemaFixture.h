#pragma once
// An in-memory database with the schema, a registry that records the data
// routines so tests can call them by name, and small SQL helpers.

#include <server/Schema.h>

#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

class RecordingRegistry : public server::RoutineRegistry
{
  public:
    void addFunction(const QString& name, server::RoutineFn fn) override { functions[name] = std::move(fn); }
    void addProcedure(const QString& name, server::RoutineFn fn) override
    {
        procedures[name] = std::move(fn);
    }
    void addTableFunction(const QString& name, server::TableFn fn) override
    {
        tableFunctions[name] = std::move(fn);
    }

    std::map<QString, server::RoutineFn> functions;
    std::map<QString, server::RoutineFn> procedures;
    std::map<QString, server::TableFn> tableFunctions;
};

class SchemaTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs SQL that returns nothing; fails the test on error.
    void exec(const char* sql);
    // First column of the first row (null variant without rows).
    QVariant scalar(const QString& sql);
    // Number of rows a query returns.
    int count(const QString& sql);

    QVariant callFunction(const char* name, const QVariantList& args);
    void callProcedure(const char* name, const QVariantList& args);
    db::ResultSet callTable(const char* name, const QVariantList& args);

    sqlite3* db = nullptr;
    RecordingRegistry registry;
    server::SessionState session;
};
