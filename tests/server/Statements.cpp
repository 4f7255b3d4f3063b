// The statements the module and the host send, exactly as they send them; the
// texts live in statements/<name>.sql, the parameters here.

#include "Statements.h"

#include <QFile>

namespace statements {

QString text(const char* name)
{
    QFile file(QStringLiteral(QUINTARA_STATEMENTS_DIR "/%1.sql").arg(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString sql = QString::fromUtf8(file.readAll());
    if (sql.endsWith(u'\n'))
        sql.chop(1); // the file's own line end is not part of the statement
    return sql;
}

std::vector<Case> all()
{
    return {
        {"HandOverRead", {}},
        {"HandOverDelete", {}},
        {"SetCompany", {{"empresa", 1.0}}},
        {"SetNls", {}},
        {"CompanyName", {{"empresa", 1.0}}},
        {"CompanyLogo", {}},
        {"DatabaseUser", {}},
        {"SettingBilling", {}},
        {"SettingCountry", {}},
        {"CurrentCompany", {}},
        {"ServerClock", {}},
        {"InListClear", {{"Chave", 0}}},
        {"InListNumber", {{"CHAVE", 0}, {"DADOS", QStringLiteral("12,5")}}},
        {"InListDate", {{"CHAVE", 0}, {"DADOS", QStringLiteral("05/03/2024")}}},
        {"InListText", {{"CHAVE", 0}, {"DADOS", QStringLiteral("abc")}}},
        {"LineOfBusiness", {{"CODIGO_EMPRESA", 1.0}}},
        {"Inconsistencies", {}},
        {"ErrorMessage", {{"1", QStringLiteral("ORA-00001: unique constraint violated")}}},
        {"RecordInconsistencies", {}},
        {"ClearInconsistencies", {}},
        {"SearchDialogWrapped", {}},
        {"SearchDialogReport", {}},
        {"LinePreferences", {}},
        {"CompanyList", {}},
        {"ManifestList", {{"CODIGO_EMPRESA", 1}, {"DATA_INICIAL", day(-30)}, {"DATA_FINAL", day(0)}}},
        {"ManifestListFiltered",
         {{"CODIGO_EMPRESA", 1}, {"DATA_INICIAL", day(-30)}, {"DATA_FINAL", day(0)}},
         "ManifestList",
         {{"AND R.NUMERO_LACRE IS NULL", "-- AND R.NUMERO_LACRE IS NULL"},
          {"/*FILTRO*/", " WHERE ((V.PEDIDOS = V.EXPEDIDOS AND V.TEM_ITEM_LOTE = 0) OR (V.EXPEDIDOS = 0 AND "
                         "V.TEM_ITEM_LOTE = 0))"}}},
        {"ManifestListSealed",
         {{"CODIGO_EMPRESA", 1}, {"DATA_INICIAL", day(-30)}, {"DATA_FINAL", day(0)}},
         "ManifestList",
         {{"AND R.NUMERO_LACRE IS NULL", "AND R.NUMERO_LACRE IS NOT NULL"}}},
        {"StockAllocation",
         {{"P_CODIGO_EMPRESA", 1.0},
          {"P_DATA_INICIAL", day(-30)},
          {"P_DATA_FINAL", day(0)},
          {"P_SEQUENCIAL_PEDIDO", 0.0},
          {"P_SEQUENCIAL_PRODUTO", 0.0}}},
        {"ManifestReport", {}},
        {"SummaryByLoadingPlace",
         {{"SEQUENCIAL_ROMANEIO", 1.0},
          {"LOCAL_EMBARQUE", 0.0},
          {"TIPO_EMBALAGEM", QString()},
          {"ORDENAR_CODIGO", 1.0}}},
        {"SummaryByProductionDate",
         {{"SEQUENCIAL_ROMANEIO", 1.0},
          {"LOCAL_EMBARQUE", 0.0},
          {"TIPO_EMBALAGEM", QStringLiteral("Outros")},
          {"ORDENAR_CODIGO", 0.0}}},
        {"SlaughterLots", {{"seq_romaneio", 1.0}}},
        {"ShippingProductsInBoxes", {}},
        {"ShippingLinesInBoxes", {}},
        {"TaxListTable", {}},
        {"TaxListPrice", {{"sequencial_produto", 1.0}, {"sequencial_tabela_preco", 1.0}}},
        {"Driver", {{"SEQUENCIAL_ROMANEIO", 1.0}}},
        {"FiscalClassifications", {{"SEQ_NOTA", 1.0}}},
    };
}

} // namespace statements
