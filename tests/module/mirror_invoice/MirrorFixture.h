#pragma once
// A module synchronised with a fresh embedded database holding one company, a
// customer, a carrier and whatever notes a test adds; the host's window on
// it; print jobs captured in memory.

#include "db/Connection.h"
#include "matrix/Job.h"
#include "matrix/Routing.h"
#include "ui/ScriptedInteraction.h"
#include "window/TF_Espelho_Nota_Saida.h"

#include <server/EmbeddedConnection.h>

#include <gtest/gtest.h>

#include <QString>
#include <QVariantMap>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A row built from texts placed at columns, as the grid shows it.
inline QString line(std::initializer_list<std::pair<int, QString>> texts)
{
    QString row;
    for (const auto& [column, text] : texts) {
        row = row.leftJustified(column - 1 + text.size(), u' ');
        row.replace(column - 1, text.size(), text);
    }
    return row;
}

class MirrorFixture : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    void sql(const QString& statement);
    // INSERT of the columns given, in the order of the map.
    void insert(const QString& table, const QVariantMap& values);

    // A note of customer 10 with its values; columns override the defaults.
    void nota(int sequencial, int numero, const QString& origem, const QVariantMap& columns = {});
    // A product item of a note (product seq = code - 1000, created on demand).
    void item(int nota, int codigoProduto, const QVariantMap& columns = {});
    void servico(int nota, const QString& descricao, const QVariantMap& columns = {});

    // Prints the notes through the window and the layout; returns the jobs.
    void print(void (*layout)(QWidget**), const QList<double>& notes);

    const matrix::Page& page(int index = 0) const;
    // Text of the grid from (row, column), length characters (blanks kept).
    QString cell(int row, int column, int length, int pageIndex = 0) const;
    QString row(int row, int pageIndex = 0) const;

    std::unique_ptr<server::EmbeddedConnection> connection;
    db::ConnectionHandles::Handle handle = 0;
    ui::ScriptedInteraction interaction;
    std::unique_ptr<ui::ScopedInteraction> scoped;
    std::unique_ptr<matrix::ScopedSinkFactory> capture;
    std::unique_ptr<hostwindow::TF_Espelho_Nota_Saida> window;
    std::vector<matrix::Job> jobs;
};
