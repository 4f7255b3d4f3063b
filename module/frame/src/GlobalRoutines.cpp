/*
 * Answers small questions about the company, user, server clock and configuration, and stores
 * values for later use under a numeric key. Nearly every routine builds a fresh query from a named
 * statement, binds its parameters and reads one field or executes it; the query is released on
 * return. Two statements have a column filled in as text, since a column name cannot be bound as a
 * parameter, and two helpers build those. Database errors pass to the caller, except when reading
 * the logo.
 */
#include "frame/GlobalRoutines.h"

#include "frame/Statements.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "text/LineText.h"

#include <QRegularExpression>

#include <memory>

namespace frame {
namespace {

std::unique_ptr<db::Query> newQuery(const QStringList& lines)
{
    auto query = std::make_unique<db::Query>();
    query->setDatabaseName(QStringLiteral("Data_Base"));
    query->SQL().setLines(lines);
    return query;
}

} // namespace

// Both the announcement and the actual read build their text here, so the two match exactly. The
// name must start with a letter, followed by letters, digits, "_", "$" or "#": "PRAZO_1" passes,
// while "1PRAZO", an empty name or one with a blank raises.
QStringList SqlParametroConfiguracao(const QString& columnName)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    if (!identifier.match(columnName).hasMatch())
        throw rtl::Exception(
            QStringLiteral("Nome de parâmetro de configuração inválido: \"%1\"").arg(columnName));
    QStringList lines = sqlLines(QStringLiteral("ParametroConfiguracao"));
    // Works on this call's own list; the kept statement text retains its marker for the next call.
    lines.replaceInStrings(QStringLiteral("/*COLUNA*/"), columnName);
    return lines;
}

// The chosen text also closes the statement's column list, hence the bracket in each. An integer
// or currency value selects NUMERO, a string CARACTER.
QStringList SqlGravaClausulaIn(const rtl::Variant& valor)
{
    QString columnLine;
    switch (valor.type()) {
    case rtl::varSmallint:
    case rtl::varInteger:
    case rtl::varSingle:
    case rtl::varDouble:
    case rtl::varCurrency:
    case rtl::varByte:
        columnLine = QStringLiteral("NUMERO ) ");
        break;
    case rtl::varDate:
        columnLine = QStringLiteral("DATA )");
        break;
    case rtl::varString:
    case rtl::varUString:
        columnLine = QStringLiteral("CARACTER ) ");
        break;
    default:
        // Types without a column, null among them, are refused before anything is sent.
        throw rtl::Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    QStringList lines = sqlLines(QStringLiteral("GravaClausulaIn"));
    lines.replaceInStrings(QStringLiteral("/*COLUNA*/"), columnLine);
    return lines;
}

QString NomeEmpresa(double codigoEmpresa)
{
    // Zero or a negative code stands for all companies and needs no query. An unknown positive
    // code gives an empty name instead.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto query = newQuery(sqlLines(QStringLiteral("NomeEmpresa")));
    query->ParamByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    query->Open();
    if (query->IsEmpty())
        return {};
    // Only a to z change; accented letters stay as they are.
    return rtl::UpperCase(query->FieldByName(QStringLiteral("NOME")).AsString());
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        auto query = newQuery(sqlLines(QStringLiteral("LogotipoEmpresa")));
        query->Open();
        if (query->IsEmpty() || query->FieldByName(QStringLiteral("LOGOTIPO")).IsNull())
            return std::nullopt;
        QImage image;
        // Bytes that cannot be decoded count as no logo, just like a missing row or a null column.
        if (!image.loadFromData(query->FieldByName(QStringLiteral("LOGOTIPO")).AsBytes(), "BMP"))
            return std::nullopt;
        return image;
    } catch (const std::exception&) {
        // A missing logo is never worth a message: the report prints without it.
        return std::nullopt;
    }
}

QString UsuarioBanco()
{
    auto query = newQuery(sqlLines(QStringLiteral("UsuarioBanco")));
    query->Open();
    return query->FieldByName(QStringLiteral("USER")).AsString();
}

void AnunciaParametroConfiguracao(const QString& columnName)
{
    // The query is a temporary that ends with this line. An invalid column name raises here
    // already, not only at the later read.
    newQuery(SqlParametroConfiguracao(columnName))->ReadAhead();
}

rtl::Variant ParametroConfiguracao(const QString& columnName)
{
    auto query = newQuery(SqlParametroConfiguracao(columnName));
    query->Open();
    // Without a configuration row the answer is null rather than an error.
    if (query->IsEmpty())
        return rtl::Variant::null();
    // Read by position, because the field's name changes with the column asked for.
    return query->field(0).Value();
}

rtl::Variant EmpresaCorrente()
{
    auto query = newQuery(sqlLines(QStringLiteral("EmpresaCorrente")));
    query->Open();
    return rtl::Variant(query->FieldByName(QStringLiteral("EMPRESA")).AsInteger());
}

// Date and time together; a caller that wants just the day takes datePart.
rtl::DateTime DataHoraServidor()
{
    auto query = newQuery(sqlLines(QStringLiteral("DataHoraServidor")));
    query->Open();
    return query->FieldByName(QStringLiteral("Data")).AsDateTime();
}

void LimpaClausulaIn(int chave)
{
    auto query = newQuery(sqlLines(QStringLiteral("LimpaClausulaIn")));
    query->ParamByName(QStringLiteral("Chave")).setAsInteger(chave);
    query->ExecSQL();
}

// Sends one value per call, so a list of three takes three calls with the same key. The value is
// bound as text whatever its type: 7 goes as "7", and only the column differs.
void GravaClausulaIn(int chave, const rtl::Variant& valor)
{
    auto query = newQuery(SqlGravaClausulaIn(valor));
    query->ParamByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    query->ParamByName(QStringLiteral("DADOS")).setAsString(valor.toString());
    query->ExecSQL();
}

// Edits the query's statement in place, so it belongs before opening it. Lines are handled one by
// one: a marker split over two lines is not found.
void SubstituiNoSQL(db::Query& query, const QString& marker, const QString& replacement)
{
    const int count = query.SQL().count();
    for (int i = 0; i < count; ++i)
        query.SQL().setLine(i, modtext::SubstituiTexto(query.SQL()[i], marker, replacement));
}

QString RamoAtividadeEmpresa(double codigoEmpresa)
{
    auto query = newQuery(sqlLines(QStringLiteral("RamoAtividadeEmpresa")));
    query->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    query->Open();
    // An unknown company gives an empty text, the same as NomeEmpresa does for an unknown positive
    // code.
    if (query->IsEmpty())
        return {};
    return query->FieldByName(QStringLiteral("RAMO_ATIVIDADE")).AsString();
}

bool TemPermissao(const QString&, const QString&)
{
    return true;
}

} // namespace frame
