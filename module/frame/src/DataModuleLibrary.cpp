/*
 * Owns the module's database object, language dispatcher and localizer, and prepares each database
 * session. Construction sets the connection parameters and the after-connect handler, then loads
 * the translations; it does not open the connection itself. Once a connection is made, the handler
 * enables the role, sets the session's formats and selects the company. The other methods send
 * short statements through the same alias.
 */
#include "frame/DataModuleLibrary.h"

#include "frame/ClientSettings.h"
#include "frame/Statements.h"

#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace frame {
namespace {

// Literals, not QString objects: the library start-up may run before this
// file's static objects are constructed.
constexpr char16_t kAlias[] = u"Data_Base";
constexpr char16_t kTranslationFile[] = u"traducaodevexpress.ini";

std::unique_ptr<db::Query> newQuery()
{
    auto query = std::make_unique<db::Query>();
    query->setDatabaseName(QString::fromUtf16(kAlias));
    return query;
}

// A role password travels inside the SET ROLE text, where no parameter can be
// bound; only letters and digits are let through so it cannot change the statement.
QString checkedRolePassword(const QString& password)
{
    // Built on first use, which suits a start-up that may precede static construction. At least
    // one character is required, so a password that was never configured raises here, before any
    // statement is sent; underscores pass too.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plain.match(password).hasMatch())
        throw rtl::Exception(QStringLiteral(
            "A senha do papel ORVIK_USER não está configurada ou contém caracteres inválidos "
            "(configure QUINTARA_ROLE_PASSWORD_ORVIK_USER ou o arquivo QUINTARA_CLIENT_SETTINGS)."));
    return password;
}

} // namespace

// The three helpers are children of this object, so Qt deletes them with it. The handler is
// attached here, before anyone can connect through Database1.
TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main = new LanguageDispatcher(this);
    cxLocalizer = new Localizer(this);
    Database1 = new db::Database(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDatabaseName(QString::fromUtf16(kAlias));
    Database1->setParams(designTimeParameters(ClientSettings::load()));
    Database1->AfterConnect = [this](db::Database& database) { Database1AfterConnect(database); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // The host's connection is only borrowed: detaching leaves it open.
    Database1->closeDatasets();
    // Runs before QObject deletes the children, so Database1 still exists at this point. The
    // datasets are closed first, while the connection is still attached.
    Database1->detach();
}

// The environment variable takes precedence. Without an application object Qt cannot tell the
// executable's folder, so the current folder is used.
QString TDataModule_Library::translationFolder()
{
    const QString overridden = qEnvironmentVariable("QUINTARA_TRANSLATION_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

// A missing file is normal: the localizer stays inactive and controls keep their built-in texts. A
// file that exists but cannot be read raises out of the constructor.
void TDataModule_Library::DataModuleCreate()
{
    const QString path = QDir(translationFolder()).filePath(QString::fromUtf16(kTranslationFile));
    if (!QFileInfo::exists(path))
        return;
    cxLocalizer->loadFromFile(path);
    // Indexes start at 0, so this picks the file's second section, or the only one when there is
    // just one. It is activated last, once texts and language are in place.
    cxLocalizer->setLanguageIndex(1);
    cxLocalizer->setActive(true);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    auto query = newQuery();
    query->SQL().setLines(sqlLines(QStringLiteral("SetEmpresa")));
    query->ParamByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    query->ExecSQL();
}

// Returns the session parameters as NAME=value lines and then runs ApagaParametrosSessao. The rows
// are copied before the query is closed and reused. A row named "*BDE*X" with value 2 becomes
// "X=2" plus a line break; no rows give an empty text.
QString TDataModule_Library::LeParametrosSessao()
{
    auto query = newQuery();
    query->SQL().setLines(sqlLines(QStringLiteral("LeParametrosSessao")));
    query->Open();
    QStringList lines;
    for (query->First(); !query->Eof(); query->Next()) {
        QString name = query->FieldByName(QStringLiteral("NAME")).AsString();
        name.remove(QStringLiteral("*BDE*"));
        lines << name + u'=' + query->FieldByName(QStringLiteral("C_VALUE")).AsString();
    }
    query->Close();
    query->SQL().clear();
    query->SQL().setLines(sqlLines(QStringLiteral("ApagaParametrosSessao")));
    query->ExecSQL();

    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The steps share one query and run in order, the role first so that its privileges are active for
// what follows. An exception in one step skips the rest.
void TDataModule_Library::Database1AfterConnect(db::Database& database)
{
    auto query = std::make_unique<db::Query>();
    query->setDatabaseName(database.DatabaseName());

    // Settings are loaded again at each connect, so a password changed since construction is
    // picked up.
    query->SQL().add(QStringLiteral("SET ROLE ORVIK_USER IDENTIFIED BY ") +
                     checkedRolePassword(ClientSettings::load().rolePassword));
    query->ExecSQL();

    query->SQL().clear();
    query->SQL().setLines(sqlLines(QStringLiteral("SetNlsParameters")));
    query->ExecSQL();

    bool isNumber = false;
    QString text = database.paramValue(QStringLiteral("DEFAULT COMPANY")).trimmed();
    text.replace(rtl::FormatSettings::current().decimalSeparator, u'.');
    double company = text.toDouble(&isNumber);
    if (!isNumber)
        company = 1;
    query->SQL().clear();
    query->SQL().setLines(sqlLines(QStringLiteral("SetEmpresa")));
    query->ParamByName(QStringLiteral("empresa")).setAsFloat(company);
    query->ExecSQL();
}

} // namespace frame
