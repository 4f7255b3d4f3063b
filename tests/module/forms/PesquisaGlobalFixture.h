#pragma once
// The look-up dialogs on a fresh embedded database with a few customers (one
// inactive, one with a quote in its name, one without a trade name), the
// module started and synchronised, and a scripted interaction.

#include "db/Connection.h"
#include "ui/ScriptedInteraction.h"

#include <server/EmbeddedConnection.h>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QTableView;

class PesquisaGlobalFixture : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    db::ResultSet sql(const QString& statement);
    // What the next modal run does with the dialog.
    template <typename Dialog> void duringModal(std::function<void(Dialog&)> action)
    {
        interaction.onModal([action](QWidget& window) { action(dynamic_cast<Dialog&>(window)); });
    }
    QStringList messageTexts() const;
    // Texts of a grid column (shown rows, top to bottom).
    static QStringList column(QTableView* grid, int column);

    std::unique_ptr<server::EmbeddedConnection> connection;
    db::ConnectionHandles::Handle handle = 0;
    ui::ScriptedInteraction interaction;
    std::unique_ptr<ui::ScopedInteraction> scoped;
};

// The customers of the fixture: code, name, trade name, town, active flag.
inline const QString kClientes = QStringLiteral(
    "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CIDADE, ATIVO FROM ORVIK_FIN.CLIENTE");
