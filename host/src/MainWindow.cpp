/*
 * Builds the whole window in its constructor and then only reacts to menu actions. Expedition and
 * invoice actions go through the ModuleSession, look-ups through openLookup with a request from
 * menuLookups. Failures arrive in two ways, as returned text from relExpedicao and as exceptions
 * from look-ups, and both end in a message box. The window keeps a reference to the session, which
 * must outlive it.
 */
#include "MainWindow.h"

#include "Lookups.h"
#include "ModuleSession.h"

#include "basewindows/FontScale.h"
#include "ui/Application.h"
#include "window/TF_Espelho_Nota_Saida.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace host {
namespace {

// Takes the result of a session call as it comes: nullopt means success and shows nothing.
void reportModuleError(QWidget* parent, const std::optional<QString>& error)
{
    if (error)
        QMessageBox::critical(parent, QStringLiteral("Quintara"), *error);
}

// Menu texts carry '&' as the shortcut mark, so "&Pesquisas" becomes "Pesquisas" and compares
// equal to the plain title.
QString withoutMarks(QString text)
{
    return text.remove(u'&');
}

// A file in full (its absolute path), a server database as its URI without a password.
QString databaseFullName(const ModuleSession& session)
{
    const CompanyDatabase& database = session.database();
    if (!database.embedded())
        return database.displayName();
    // An embedded database may have been opened by a relative path; making it absolute shows which
    // file is in use whatever the working directory.
    return QDir::toNativeSeparators(QFileInfo(database.displayName()).absoluteFilePath());
}

} // namespace

HostMainWindow::HostMainWindow(ModuleSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("HostMainWindow"));
    setWindowTitle(
        QStringLiteral("Quintara - Expedição e Faturamento - %1").arg(session.database().shortName()));
    // Sizes and margins go through escala, so a new fixed size added here should do the same to
    // stay in proportion.
    resize(forms::escala(800, 500));

    // What the window is for and who is working in it.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(forms::escala(24), forms::escala(24), forms::escala(24), forms::escala(24));
    auto* title = new QLabel(QStringLiteral("Quintara - Expedição e Faturamento"), central);
    title->setObjectName(QStringLiteral("titulo"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    title->setFont(big);
    auto* details = new QLabel(central);
    details->setObjectName(QStringLiteral("sessao"));
    // Company, user and database names come from data; as plain text, a name containing something
    // like <b> is shown literally instead of being read as markup.
    details->setTextFormat(Qt::PlainText);
    QStringList lookupNames;
    for (const MenuLookup& lookup : menuLookups())
        lookupNames << lookup.name;
    // The four texts go in through one arg() call, which replaces all markers in a single pass.
    // With chained calls, a "%2" inside a company name would be taken for a marker and swallow the
    // next value.
    details->setText(QStringLiteral("Empresa: %1\nUsuário: %2\nBanco de dados: %3\n\n"
                                    "Expedição: romaneios para carregamento.\n"
                                    "Faturamento: espelhos das notas de saída.\n"
                                    "Pesquisas: %4.")
                         .arg(companyName(), session_.database().user(), databaseFullName(session_),
                              lookupNames.join(QStringLiteral(", "))));
    column->addWidget(title);
    column->addWidget(details);
    column->addStretch(1);
    setCentralWidget(central);

    QMenu* shipping = menuBar()->addMenu(QStringLiteral("&Expedição"));
    connect(shipping->addAction(QStringLiteral("Romaneio para Carregamento")), &QAction::triggered, this,
            [this] { reportModuleError(this, session_.relExpedicao(true)); });
    connect(shipping->addAction(QStringLiteral("Romaneio para Carregamento (não modal)")),
            &QAction::triggered, this, [this] { reportModuleError(this, session_.relExpedicao(false)); });

    QMenu* billing = menuBar()->addMenu(QStringLiteral("&Faturamento"));
    connect(billing->addAction(QStringLiteral("Impressão do Espelho das Notas de Saída")),
            &QAction::triggered, this, [this] {
                // The window lives on the stack and exec() blocks until it is closed, so it is
                // gone when the action ends. The resolver holds a plain pointer to the session,
                // which the window does not own.
                hostwindow::TF_Espelho_Nota_Saida mirrorWindow(this);
                mirrorWindow.setExportResolver(
                    [module = &session_](const QString& layout) { return module->mirrorExport(layout); });
                mirrorWindow.exec();
            });

    QMenu* lookups = menuBar()->addMenu(QStringLiteral("&Pesquisas"));
    // The lambda's reference binds to the element in the static list, not to the loop variable, so
    // it is still valid when the action fires long after the loop.
    for (const MenuLookup& lookup : menuLookups())
        connect(lookups->addAction(lookup.name), &QAction::triggered, this,
                [this, &lookup] { runLookup(lookup); });

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    connect(file->addAction(QStringLiteral("&Sair")), &QAction::triggered, this, &QMainWindow::close);
    // Always in view: a look-up's result shows for a while on the left of it.
    sessionLabel_ = new QLabel(sessionText(), this);
    sessionLabel_->setObjectName(QStringLiteral("sessaoStatus"));
    // A permanent widget is not covered by showMessage, so a look-up result cannot hide the
    // session. The text is computed once, here; a later change of company does not reach the label
    // by itself.
    statusBar()->addPermanentWidget(sessionLabel_);
}

// Gives "7 - NAME" when the company row has a name, and just "7" when the row is absent, the name
// is null or the query fails. If reading the code itself throws, company is still 0 and the text
// is "0". It never throws for a std::exception, which lets the constructor call it freely.
QString HostMainWindow::companyName() const
{
    qlonglong company = 0;
    try {
        company = session_.company();
        const db::ResultSet rows = session_.connection().execute(
            QStringLiteral("SELECT RAZAO_SOCIAL FROM ORVIK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
            {{QStringLiteral("EMPRESA"), company}});
        if (!rows.rows.empty() && !rows.rows.front().front().isNull())
            return QStringLiteral("%1 - %2").arg(company).arg(rows.rows.front().front().toString());
    } catch (const std::exception&) {
        // A database without the company table still shows the company's code.
    }
    return QString::number(company);
}

QString HostMainWindow::sessionText() const
{
    return QStringLiteral("Empresa: %1 | Usuário: %2 | Banco: %3")
        .arg(companyName(), session_.database().user(), session_.database().shortName());
}

// Both texts must match in full and with the same case. If a menu has the right title but lacks
// the item, the search goes on to the next top-level entry.
QAction* HostMainWindow::menuAction(const QString& menu, const QString& item) const
{
    for (QAction* top : menuBar()->actions()) {
        if (!top->menu() || withoutMarks(top->text()) != menu)
            continue;
        for (QAction* entry : top->menu()->actions())
            if (withoutMarks(entry->text()) == item)
                return entry;
    }
    return nullptr;
}

// Opens a look-up dialog of the module from the "Pesquisas" menu and shows
// what was chosen in the status bar.
void HostMainWindow::runLookup(const MenuLookup& lookup)
{
    // Qt does not support exceptions leaving a slot, so a failed look-up has to be caught here and
    // shown.
    try {
        const std::optional<QStringList> values = openLookup(lookup.request);
        // Three outcomes are told apart: no list (cancelled or failed in the report dialog), an
        // empty list (confirmed with nothing marked), and values, so {"12", "15"} shows as "12,
        // 15".
        const QString shown = !values             ? QStringLiteral("nada escolhido")
                              : values->isEmpty() ? QStringLiteral("nenhum marcado")
                                                  : values->join(QStringLiteral(", "));
        statusBar()->showMessage(QStringLiteral("%1: %2").arg(lookup.name, shown), kResultTimeout);
    } catch (const std::exception& error) {
        QMessageBox::critical(this, QStringLiteral("Quintara"), ui::errorMessage(error));
    }
}

} // namespace host
