#include "frame/GlobalRoutines.h"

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

QString NomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto query = newQuery(
        {QStringLiteral("select RAZAO_SOCIAL NOME from ORVIK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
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
        auto query = newQuery({QStringLiteral("SELECT LOGOTIPO FROM ORVIK_FIS.EMPRESA"),
                               QStringLiteral(" WHERE CODIGO_EMPRESA = ORVIK.PKG_ORVIK.GET_EMPRESA")});
        query->Open();
        if (query->IsEmpty() || query->FieldByName(QStringLiteral("LOGOTIPO")).IsNull())
            return std::nullopt;
        QImage image;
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
    auto query = newQuery({QStringLiteral("select user \"USER\" from dual")});
    query->Open();
    return query->FieldByName(QStringLiteral("USER")).AsString();
}

rtl::Variant ParametroConfiguracao(const QString& columnName)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    if (!identifier.match(columnName).hasMatch())
        throw rtl::Exception(
            QStringLiteral("Nome de parâmetro de configuração inválido: \"%1\"").arg(columnName));
    auto query =
        newQuery({QStringLiteral("SELECT ") + columnName + QStringLiteral(" FROM ORVIK.CONFIG_ORVIK")});
    query->Open();
    if (query->IsEmpty())
        return rtl::Variant::null();
    return query->field(0).Value();
}

rtl::Variant EmpresaCorrente()
{
    auto query = newQuery({QStringLiteral("select ORVIK.PKG_ORVIK.Get_Empresa EMPRESA from dual")});
    query->Open();
    return rtl::Variant(query->FieldByName(QStringLiteral("EMPRESA")).AsInteger());
}

rtl::DateTime DataHoraServidor()
{
    auto query = newQuery({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    query->Open();
    return query->FieldByName(QStringLiteral("Data")).AsDateTime();
}

void LimpaClausulaIn(int chave)
{
    auto query = newQuery({QStringLiteral("DELETE ORVIK.CLAUSULA_IN WHERE CHAVE = :Chave")});
    query->ParamByName(QStringLiteral("Chave")).setAsInteger(chave);
    query->ExecSQL();
}

void GravaClausulaIn(int chave, const rtl::Variant& valor)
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
        throw rtl::Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    auto query = newQuery({QStringLiteral("INSERT INTO ORVIK.CLAUSULA_IN ( CHAVE , "), columnLine,
                           QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    query->ParamByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    query->ParamByName(QStringLiteral("DADOS")).setAsString(valor.toString());
    query->ExecSQL();
}

void SubstituiNoSQL(db::Query& query, const QString& marker, const QString& replacement)
{
    const int count = query.SQL().count();
    for (int i = 0; i < count; ++i)
        query.SQL().setLine(i, modtext::SubstituiTexto(query.SQL()[i], marker, replacement));
}

QString RamoAtividadeEmpresa(double codigoEmpresa)
{
    auto query = newQuery({QStringLiteral("SELECT RAMO_ATIVIDADE FROM ORVIK_FIS.EMPRESA "),
                           QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    query->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    query->Open();
    if (query->IsEmpty())
        return {};
    return query->FieldByName(QStringLiteral("RAMO_ATIVIDADE")).AsString();
}

bool TemPermissao(const QString&, const QString&)
{
    return true;
}

} // namespace frame
