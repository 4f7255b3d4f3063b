// Master data of the demo company group: companies, users, product lines and
// products, customers, agents, carriers, fiscal tables, stock.

#include "DemoContext.h"
#include "DemoLogos.h"

namespace server::schema {

namespace {

// An empty string is stored as null, not as empty text; foreign customers use this for their
// missing state, registration and tax number.
QVariant nullable(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Id 0 means no reference, as with products that have no packaging.
QVariant nullable(qlonglong number)
{
    return number == 0 ? QVariant() : QVariant(number);
}

// Campaign production ranges are stored as text in this form, unlike the dates made by c.day.
QString ddmmyyyy(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Runs first among the master data steps, because it fills c.companies, and the loops over
// companies in writeUsers, writeFiscalTables and writeStock depend on that list.
void writeCompanies(DemoContext& c)
{
    // A row is a flat list of values matched to these names by position, so a column added here
    // needs a value in each add call below.
    TableWriter companies(c.db, "ORVIK_FIS.EMPRESA",
                          {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "LOGOTIPO", "RAMO_ATIVIDADE",
                           "ENDERECO", "NUMERO", "BAIRRO", "CEP", "CIDADE", "UF", "CNPJ",
                           "INSCRICAO_ESTADUAL", "CODIGO_PAIS"});
    companies.add({1, "Frigorífico Quintara Ltda", "Quintara Carnes", demoLogo(0), "FRIG",
                   "Rodovia Raposo Tavares, km 572", "S/N", "Distrito Industrial", "19064-000",
                   "Presidente Prudente", "SP", cnpjFor(11222333), "562.118.442.110", 1058});
    companies.add({2, "Quintara Alimentos do Sul S.A.", "Quintara Sul", demoLogo(1), "FRIG",
                   "Avenida Brasil Oeste", "2850", "São José", "99025-001", "Passo Fundo", "RS",
                   cnpjFor(22333444), "091/0456789", 1058});
    // The foreign company: no state, CNPJ or state registration, and country code 5860 instead of
    // 1058. ManifestWriter gives company 3 the plate state PY, so this row has to keep its number.
    companies.add({3, "Frigorífico Río Plata S.A.", "Río Plata", demoLogo(2), "FRIG",
                   "Ruta Transchaco, km 14", "S/N", "Mariano Roque Alonso", "2060", "Asunción", QVariant(),
                   QVariant(), QVariant(), 5860});
    // Has no logo, so the demo data also holds the case of a null LOGOTIPO.
    companies.add({4, "Quesnel Indústria de Alimentos Ltda", "Quesnel", QVariant(), "SOAP",
                   "Avenida Fernando Corrêa da Costa", "4100", "Coxipó", "78080-000", "Cuiabá", "MT",
                   cnpjFor(33444555), "13.312.456-7", 1058});
    c.companies = {1, 2, 3, 4};

    TableWriter config(
        c.db, "ORVIK.CONFIG_ORVIK",
        {"ID_CONFIG", "NOME_INSTALACAO", "CALCULO_FATURAMENTO", "CODIGO_PAIS_EMPRESA", "TABELA_PAUTA"});
    // The last value matches price table 2, the fiscal list created in writeProductLines.
    config.add({1, "Quintara Demonstração", "METODO_C", 5860, 2});

    TableWriter parameters(c.db, "ORVIK_VEN.PARAMETROS_VENDA",
                           {"CODIGO_EMPRESA", "IMPRIME_FRETE_NOTA", "PERCENTUAL_BASE", "UTILIZA_SELO_FISCAL",
                            "IMPRIME_IPI_NOTA"});
    // Companies 1 and 3 have a zero base percentage and both tax flags off, while 2 and 4 have 20
    // and both on. IMPRIME_FRETE_NOTA is on for 1 and 4, so it occurs with either setting.
    parameters.add({1, 1, 0, 0, 0});
    parameters.add({2, 0, 20, 1, 1});
    parameters.add({3, 0, 0, 0, 0});
    parameters.add({4, 1, 20, 1, 1});
}

// Sets up two levels of access: DEMO and ORVIK are linked to all companies and teams, while
// VENDEDOR is tied to companies 1 and 2, regions 1 and 2, and team 1.
void writeUsers(DemoContext& c)
{
    TableWriter userCompanies(c.db, "ORVIK.USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"});
    for (const char* user : {"DEMO", "ORVIK"})
        for (qlonglong company : c.companies)
            userCompanies.add({user, company});
    userCompanies.add({"VENDEDOR", 1});
    userCompanies.add({"VENDEDOR", 2});

    TableWriter employees(c.db, "ORVIK_RH.FUNCIONARIO",
                          {"CODIGO_FUNCIONARIO", "NOME", "USERNAME", "FUNCAO", "VISUALIZAR_REGIOES"});
    employees.add({1, "Administrador do Sistema", "ORVIK", "ADMINISTRADOR", 1});
    employees.add({2, "Usuário de Demonstração", "DEMO", "EXPEDIÇÃO", 1});
    // With VISUALIZAR_REGIOES at 0, this user gets two REGIAO_USUARIO rows further down; the users
    // with 1 have none.
    employees.add({3, "Carlos Eduardo Mendes", "VENDEDOR", "VENDEDOR", 0});
    const char* drivers[] = {"José Aparecido da Silva", "Valdir Rodrigues", "Sebastião Moreira Lima",
                             "Anderson Luís Batista",   "Ramón Giménez",    "Edson Carvalho"};
    // Driver codes start at 10, clear of the staff codes 1 to 3. showcaseManifests indexes
    // c.drivers up to 4, so at least five drivers are needed.
    qlonglong code = 10;
    for (const char* driver : drivers) {
        employees.add({code, driver, QVariant(), "MOTORISTA", 0});
        c.drivers.push_back(code++);
    }

    TableWriter regions(c.db, "ORVIK_FIN.REGIAO_VENDA", {"SEQUENCIAL_REGIAO_VENDA", "NOME"});
    const char* regionNames[] = {"GRANDE SÃO PAULO", "INTERIOR PAULISTA", "SUL",
                                 "NORDESTE",         "CENTRO-OESTE",      "EXPORTAÇÃO"};
    // Ids follow the order of the names, so the last one becomes region 6, which the hand-made
    // export manifest uses.
    qlonglong region = 1;
    for (const char* name : regionNames) {
        regions.add({region, name});
        c.regions.push_back(region++);
    }
    TableWriter regionUsers(c.db, "ORVIK_FIN.REGIAO_USUARIO", {"SEQUENCIAL_REGIAO_VENDA", "USUARIO"});
    regionUsers.add({1, "VENDEDOR"});
    regionUsers.add({2, "VENDEDOR"});

    TableWriter teams(c.db, "ORVIK_VEN.EQUIPE_VENDA", {"ID_EQUIPE_VENDA", "DESCRICAO"});
    // randomManifest draws teams from 0 to 3, where 0 is none, so these three ids must exist.
    teams.add({1, "EQUIPE VAREJO"});
    teams.add({2, "EQUIPE ATACADO"});
    teams.add({3, "EQUIPE EXPORTAÇÃO"});
    TableWriter teamUsers(c.db, "ORVIK_VEN.EQUIPE_VENDA_USUARIO", {"ID_EQUIPE_VENDA", "USERNAME"});
    for (const char* user : {"DEMO", "ORVIK"})
        for (int team = 1; team <= 3; ++team)
            teamUsers.add({team, user});
    teamUsers.add({1, "VENDEDOR"});
}

// Fills lookup tables with fixed ids that products and orders use as literals. Changing an id here
// means changing those literals too.
void writeFiscalTables(DemoContext& c)
{
    TableWriter classifications(
        c.db, "ORVIK_FIS.CLASSIFICACAO_FISCAL",
        {"ID_CLASSIFICACAO_FISCAL", "CODIGO_CLASSIFICACAO", "CODIGO_NCM", "DESCRICAO"});
    // The ids 1 to 6 and their codes are repeated in kClassifications in writeProductLines; the
    // two lists must stay in step.
    classifications.add({1, "0201.30", "02013000", "Carnes bovinas frescas ou refrigeradas, desossadas"});
    classifications.add({2, "0202.30", "02023000", "Carnes bovinas congeladas, desossadas"});
    classifications.add({3, "0206.29", "02062990", "Miudezas comestíveis de bovinos, congeladas"});
    classifications.add({4, "1601.00", "16010000", "Enchidos e produtos semelhantes, de carne"});
    classifications.add({5, "0201.20", "02012020", "Quartos traseiros ou dianteiros de bovinos"});
    classifications.add({6, "0203.19", "02031900", "Carnes de suíno, frescas ou refrigeradas"});

    TableWriter natures(c.db, "ORVIK_FIS.NATUREZA_OPERACAO", {"CODIGO_NATUREZA_OPERACAO", "DESCRICAO"});
    natures.add({"5101", "VENDA DE PRODUÇÃO DO ESTABELECIMENTO"});
    natures.add({"6101", "VENDA DE PRODUÇÃO DO ESTABELECIMENTO - INTERESTADUAL"});
    natures.add({"6109", "VENDA DE PRODUÇÃO DESTINADA À ZONA FRANCA DE MANAUS OU ÁREAS DE LIVRE COMÉRCIO"});
    natures.add({"7101", "VENDA DE PRODUÇÃO DO ESTABELECIMENTO - EXPORTAÇÃO"});
    natures.add({"5401", "VENDA DE PRODUÇÃO EM OPERAÇÃO COM SUBSTITUIÇÃO TRIBUTÁRIA"});
    natures.add({"5933", "PRESTAÇÃO DE SERVIÇO TRIBUTADO PELO ISSQN"});

    TableWriter groups(c.db, "ORVIK_FIS.GRUPO_TRIBUTARIO",
                       {"ID_GRUPO_TRIBUTARIO", "DESCRICAO", "OBSERVACAO"});
    // Between them the notes cover null, a line break and a long paragraph. The rows of kProducts
    // use groups 1 and 2 only.
    groups.add({1, "TRIBUTAÇÃO INTEGRAL", QVariant()});
    groups.add({2, "REDUÇÃO DE BASE",
                "Base de cálculo do ICMS reduzida conforme art. 39 do RICMS.\r\nRedução aplicada aos "
                "produtos de origem animal."});
    groups.add({3, "ZONA FRANCA DE MANAUS",
                "Isenção do ICMS conforme Convênio ICMS 65/88: remessa destinada à Zona Franca de Manaus, "
                "com desconto do "
                "ICMS concedido ao destinatário, indicado no corpo da nota fiscal, referente ao benefício "
                "Suframa do "
                "destinatário; manter a via do canhoto com o Protocolo de Ingresso de Mercadoria Nacional."});
    groups.add({4, "EXPORTAÇÃO", "Operação de exportação - não incidência do ICMS (LC 87/96, art. 3º, II)."});

    TableWriter categories(c.db, "ORVIK_VEN.CATEGORIA_PEDIDO",
                           {"SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO", "GERAR_NOTA_REMESSA"});
    // Orders use these ids directly: 2 is the one with GERAR_NOTA_REMESSA set, and the manifests
    // pair it with a consignee; 3 goes to foreign customers.
    categories.add({1, "VENDA NORMAL", 0});
    categories.add({2, "VENDA COM REMESSA POR CONTA E ORDEM", 1});
    categories.add({3, "EXPORTAÇÃO", 0});
    categories.add({4, "BONIFICAÇÃO", 0});

    TableWriter carriers(
        c.db, "ORVIK_FIN.TRANSPORTADORA",
        {"CODIGO_TRANSPORTADORA", "RAZAO_SOCIAL", "CGC", "ENDERECO", "CIDADE", "UF", "INSCRICAO_ESTADUAL"});
    carriers.add({1, "TRANSPORTES FRIOVIA LTDA", "45.678.912/0001-34", "Rua dos Transportes, 120",
                  "Presidente Prudente", "SP", "562.334.998.117"});
    carriers.add({2, "RODOFRIO LOGÍSTICA S.A.", "12.987.654/0001-21", "Avenida Perimetral, 3400",
                  "Porto Alegre", "RS", "096/2233445"});
    // Tax number and registration hold the fillers "." and "0" here instead of null.
    carriers.add({3, "TRANSPORTADOR AUTÔNOMO", ".", "Estrada Municipal, s/n", "Cuiabá", "MT", "0"});
    c.carriers = {1, 2, 3};

    TableWriter freight(c.db, "ORVIK_VEN.TABELA_FRETE",
                        {"ID_TABELA_FRETE", "DESCRICAO", "CODIGO_EMPRESA", "UF_DESTINO", "TIPO_FRETE",
                         "ALIQUOTA_ICMS", "VALOR_POR_QUILO"});
    // One counter runs over all companies, three rows each: company 1 gets 1 to 3, company 2 gets
    // 4 to 6, and so on up to 12.
    qlonglong id = 1;
    for (qlonglong company : c.companies) {
        freight.add({id++, "FRETE CIF - PRÓPRIO", company, QVariant(), 1, 12, 0.18});
        freight.add({id++, "FRETE FOB - DESTINATÁRIO", company, QVariant(), 2, 7, 0.15});
        freight.add({id++, "FRETE TERCEIROS", company, QVariant(), 3, 12, 0.21});
    }
}

void writeProductLines(DemoContext& c)
{
    TableWriter lines(c.db, "ORVIK_VEN.LINHA",
                      {"SEQUENCIAL_LINHA", "CODIGO_LINHA", "DESCRICAO", "LOCAL_EMBARQUE", "HABILITA_PEPS"});
    // The six lines mix loading places 1, 2 and null with HABILITA_PEPS values 0, 1, 2 and null,
    // so each of those settings has products behind it.
    lines.add({1, 10, "BOVINOS RESFRIADOS", 1, 1});
    lines.add({2, 20, "BOVINOS CONGELADOS", 2, 2});
    lines.add({3, 30, "MIÚDOS BOVINOS", QVariant(), 0});
    lines.add({4, 40, "EMBUTIDOS E DEFUMADOS", QVariant(), QVariant()});
    lines.add({5, 50, "CARCAÇAS E QUARTOS", 1, 0});
    lines.add({6, 60, "SUÍNOS", 2, 1});

    TableWriter packaging(c.db, "ORVIK_VEN.EMBALAGEM", {"ID_EMBALAGEM", "TIPO", "DESCRICAO"});
    packaging.add({1, "Caixa Papelão", "CAIXA DE PAPELÃO ONDULADO"});
    packaging.add({2, "Vácuo", "EMBALAGEM PLÁSTICA A VÁCUO"});
    packaging.add({3, "Bandeja", "BANDEJA ISOPOR COM FILME"});

    TableWriter conservation(c.db, "ORVIK_VEN.TIPO_CONSERVACAO", {"ID_TIPO_CONSERVACAO", "DESCRICAO"});
    conservation.add({1, "RESFRIADO"});
    conservation.add({2, "CONGELADO"});

    // Packaging 0 means none and becomes null. The kind decides how orders treat a product: PC
    // makes it a piece, which randomManifest sells mostly by weight and in smaller counts.
    struct Row
    {
        qlonglong code;
        const char* description;
        qlonglong line, packaging, conservation, classification;
        const char* kind;
        const char* unit;
        double weight, price;
        int shelfLife;
        qlonglong taxGroup;
    };
    // The position in this list, counted from 1, is the product id, and ids are literals
    // elsewhere: in the campaigns below, the hand-made manifests and randomManifest, which draws 1
    // to 23 and sells 13 and 23 by unit only. Row 24 has no weight and has to stay outside that
    // range. A row inserted in the middle would shift them all.
    static const Row kProducts[] = {
        {1001, "PICANHA BOVINA RESFRIADA CX 18KG", 1, 1, 1, 1, "CX", "KG", 18, 62.90, 30, 1},
        {1002, "CONTRAFILÉ BOVINO RESFRIADO CX 20KG", 1, 1, 1, 1, "CX", "KG", 20, 44.50, 30, 2},
        {1003, "ALCATRA COMPLETA RESFRIADA A VÁCUO", 1, 2, 1, 1, "CX", "KG", 22.5, 39.80, 30, 2},
        {1004, "MAMINHA BOVINA RESFRIADA A VÁCUO", 1, 2, 1, 1, "CX", "KG", 15, 41.20, 30, 1},
        {2001, "COXÃO MOLE BOVINO CONGELADO CX 25KG", 2, 1, 2, 2, "CX", "KG", 25, 31.70, 365, 1},
        {2002, "COSTELA BOVINA CONGELADA CX 24KG", 2, 1, 2, 2, "CX", "KG", 24, 22.40, 365, 1},
        {2003, "CUPIM BOVINO CONGELADO A VÁCUO", 2, 2, 2, 2, "CX", "KG", 20, 28.90, 365, 2},
        {2004, "MÚSCULO BOVINO CONGELADO CX 25KG", 2, 1, 2, 2, "CX", "KG", 25, 24.10, 365, 1},
        {3001, "FÍGADO BOVINO CONGELADO", 3, 3, 2, 3, "CX", "KG", 12, 12.30, 180, 1},
        {3002, "RABADA BOVINA CONGELADA", 3, 3, 2, 3, "CX", "KG", 10, 21.60, 180, 1},
        {3003, "LÍNGUA BOVINA RESFRIADA", 3, 0, 1, 3, "CX", "KG", 8, 18.75, 20, 1},
        {4001, "LINGUIÇA TOSCANA DEFUMADA CX 10KG", 4, 1, 1, 4, "CX", "KG", 10, 16.90, 60, 2},
        {4002, "SALSICHA HOT DOG CX 12KG", 4, 1, 1, 4, "CX", "UN", 12, 11.40, 60, 2},
        {4003, "BACON EM MANTA DEFUMADO", 4, 2, 1, 4, "CX", "KG", 5, 27.30, 90, 1},
        {5001, "TRASEIRO BOVINO (QUARTO)", 5, 0, 1, 5, "PC", "KG", 95, 23.80, 15, 1},
        {5002, "DIANTEIRO BOVINO (QUARTO)", 5, 0, 1, 5, "PC", "KG", 80, 18.60, 15, 1},
        {5003, "MEIA CARCAÇA SUÍNA", 6, 0, 1, 6, "PC", "KG", 42, 12.90, 10, 1},
        {5004, "PONTA DE AGULHA BOVINA", 5, 0, 1, 5, "PC", "KG", 30, 17.40, 15, 1},
        {6001, "LOMBO SUÍNO CONGELADO CX 20KG", 6, 1, 2, 6, "CX", "KG", 20, 19.90, 365, 1},
        {6002, "PERNIL SUÍNO CONGELADO CX 24KG", 6, 1, 2, 6, "CX", "KG", 24, 14.70, 365, 1},
        {6003, "COSTELINHA SUÍNA RESFRIADA EM BANDEJA", 6, 3, 1, 6, "CX", "KG", 12, 21.50, 20, 1},
        {6004, "PANCETA SUÍNA RESFRIADA", 6, 0, 1, 6, "CX", "KG", 14, 23.20, 20, 1},
        {3004, "MOCOTÓ BOVINO", 3, 0, 2, 3, "PC", "UN", 2.5, 9.80, 180, 1},
        {9001, "PRODUTO SEM PESO CADASTRADO", 4, 1, 1, 4, "CX", "KG", 0, 10.00, 30, 1},
    };
    TableWriter products(c.db, "ORVIK_VEN.PRODUTO",
                         {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "SEQUENCIAL_LINHA",
                          "ID_EMBALAGEM", "ID_TIPO_CONSERVACAO", "ID_CLASSIFICACAO_FISCAL", "ESPECIE_VOLUME",
                          "CODIGO_UNIDADE_MEDIDA", "PESO_LIQUIDO", "DIAS_VALIDADE"});
    TableWriter prices(c.db, "ORVIK_VEN.ITEM_PRECO",
                       {"SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_PRODUTO", "PRECO"});
    TableWriter priceTables(c.db, "ORVIK_VEN.TABELA_PRECO", {"SEQUENCIAL_TABELA_PRECO", "DESCRICAO"});
    // Table 1 holds sale prices and table 2 the tax list. Both are written before the prices that
    // name them.
    priceTables.add({1, "TABELA PADRÃO"});
    priceTables.add({2, "PAUTA FISCAL ICMS"});
    // Indexed by classification id. Ids start at 1, so entry 0 is a filler that no row of
    // kProducts selects.
    static const char* kClassifications[] = {"",        "0201.30", "0202.30", "0206.29",
                                             "1601.00", "0201.20", "0203.19"};
    qlonglong id = 1;
    for (const Row& row : kProducts) {
        products.add({id, row.code, row.description, row.line, nullable(row.packaging), row.conservation,
                      row.classification, row.kind, row.unit, row.weight, row.shelfLife});
        // Product 1 at 62.90 gets 73.335 in table 2, from 62.90 * 1.15 + 1.0; product 4 at 41.20
        // gets 37.08, a tenth less.
        prices.add({1, id, row.price});
        // The tax list price is above the sale price for most products (every fourth is below).
        prices.add({2, id, (id % 4 == 0) ? row.price * 0.9 : row.price * 1.15 + 1.0});
        // A copy stays in the context, since manifests and stock work out weights, prices and
        // validity dates from it.
        DemoProduct product;
        product.id = id;
        product.code = row.code;
        product.line = row.line;
        // Wrapping both sides compares the text; comparing bare char pointers would test
        // addresses.
        product.pieces = QLatin1String(row.kind) == QLatin1String("PC");
        product.netWeight = row.weight;
        product.price = row.price;
        product.shelfLifeDays = row.shelfLife;
        product.taxGroup = row.taxGroup;
        product.classification = QLatin1String(kClassifications[row.classification]);
        // Products are appended in id order, so id n sits at index n - 1. The campaign loops below
        // depend on that.
        c.products.push_back(product);
        ++id;
    }

    // FIFO campaigns over fresh and frozen products, production ranges as DD/MM/YYYY.
    TableWriter campaigns(c.db, "ORVIK_VEN.CAMPANHA_FIFO",
                          {"ID_CAMPANHA_FIFO", "DESCRICAO", "DATA_INICIO", "DATA_FIM"});
    // day counts back from today, so day(20) is past and day(-10) lies ahead: both campaigns are
    // running today.
    campaigns.add({1, "GIRO DE RESFRIADOS", c.day(20), c.day(-10)});
    campaigns.add({2, "QUEIMA DE CONGELADOS", c.day(40), c.day(-20)});
    TableWriter campaignItems(
        c.db, "ORVIK_VEN.CAMPANHA_FIFO_ITEM",
        {"ID_CAMPANHA_FIFO", "SEQUENCIAL_PRODUTO", "DATA_PRODUCAO_INICIAL", "DATA_PRODUCAO_FINAL"});
    for (qlonglong product : {1, 2, 3}) {
        // Covers goods made 25 to 3 days ago. These products keep for 30 days and writeStock draws
        // ages of 1 to 28, so boxes can fall on either side of the window.
        campaignItems.add({1, product, ddmmyyyy(c.today.addDays(-25)), ddmmyyyy(c.today.addDays(-3))});
        c.products[std::size_t(product - 1)].campaign = 1;
    }
    for (qlonglong product : {5, 6, 19}) {
        // These frozen products keep for 365 days, so the window is wider, from 150 to 30 days
        // ago. Stock younger than 30 days falls outside it.
        campaignItems.add({2, product, ddmmyyyy(c.today.addDays(-150)), ddmmyyyy(c.today.addDays(-30))});
        c.products[std::size_t(product - 1)].campaign = 2;
    }
}

// Writes customers, then their preferences by product line, then the agents, and leaves customers
// and agents in the context for randomManifest to draw from.
void writeCustomers(DemoContext& c)
{
    TableWriter customers(c.db, "ORVIK_FIN.CLIENTE",
                          {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "TIPO_PESSOA", "CGC",
                           "ENDERECO", "BAIRRO", "CEP", "CIDADE", "UF", "PAIS", "FONE", "INSCRICAO_ESTADUAL",
                           "SUFRAMA", "DATA_VALIDADE_SUFRAMA", "ATIVO"});
    // The kind selects the tax number: J gets a CNPJ, F a CPF, and E, the foreign customers, none.
    // An empty state or registration is stored as null.
    struct Row
    {
        const char* name;
        const char* tradeName;
        const char* kind;
        const char* address;
        const char* district;
        const char* postcode;
        const char* city;
        const char* state;
        const char* country;
        const char* phone;
        const char* registration;
    };
    // The position gives the customer id, as with products. Rows 6 and 7 get the Suframa cases, 8
    // and 14 are foreign, and 12 is the consignee used by the manifests, so a new fixed customer
    // belongs at the end.
    static const Row kCustomers[] = {
        {"SUPERMERCADOS BOA COMPRA LTDA", "BOA COMPRA", "J", "Avenida Paulista, 1500", "Bela Vista",
         "01310-200", "São Paulo", "SP", "Brasil", "(11) 3288-4400", "110.042.490.114"},
        {"CASA DE CARNES SÃO JORGE LTDA", "AÇOUGUE SÃO JORGE", "J", "Rua Barão de Jaguara, 920", "Centro",
         "13015-001", "Campinas", "SP", "Brasil", "(19) 3231-0987", "244.123.876.110"},
        {"RESTAURANTE SABOR DO SUL LTDA", "SABOR DO SUL", "J", "Rua dos Andradas, 1234", "Centro Histórico",
         "90020-008", "Porto Alegre", "RS", "Brasil", "(51) 3224-5566", "096/3344556"},
        {"JOÃO CARLOS PEREIRA", "AÇOUGUE DO JOÃO", "F", "Rua Goiás, 88", "Martins", "38400-027", "Uberlândia",
         "MG", "Brasil", "(34) 3212-7788", "ISENTO"},
        {"MARIA APARECIDA SOUZA", "MERCEARIA DA MARIA", "F", "Rua Amador Bueno, 455", "Centro", "14010-070",
         "Ribeirão Preto", "SP", "Brasil", "(16) 3636-1122", "ISENTO"},
        {"DISTRIBUIDORA AMAZONAS DE ALIMENTOS LTDA", "AMAZONAS ALIMENTOS", "J",
         "Avenida Torquato Tapajós, 7500", "Flores", "69058-830", "Manaus", "AM", "Brasil", "(92) 3654-2000",
         "04.123.456-7"},
        {"MERCADO NORTE FRIO LTDA", "NORTE FRIO", "J", "Rua Recife, 210", "Adrianópolis", "69057-002",
         "Manaus", "AM", "Brasil", "(92) 3234-8080", "04.765.432-1"},
        {"IMPORTADORA DEL ESTE S.A.", "DEL ESTE", "E", "Avenida San Blas, 1020", "Microcentro", "7000",
         "Ciudad del Este", "", "Paraguai", "+595 61 500 100", ""},
        {"ATACADÃO CENTRO-OESTE LTDA", "ATACADÃO CO", "J", "Avenida Anhanguera, 5000", "Setor Central",
         "74043-011", "Goiânia", "GO", "Brasil", "(62) 3212-9000", "10.456.789-0"},
        {"CHURRASCARIA GAÚCHA LTDA", "GAÚCHA GRILL", "J", "Rua XV de Novembro, 700", "Centro", "80020-310",
         "Curitiba", "PR", "Brasil", "(41) 3322-1010", "901.23456-78"},
        {"HIPERMERCADO NORDESTE S.A.", "HIPER NORDESTE", "J", "Avenida Agamenon Magalhães, 2000",
         "Espinheiro", "52020-000", "Recife", "PE", "Brasil", "(81) 3421-3000", "0123456-78"},
        {"FRIGOBAR COMÉRCIO DE CARNES LTDA", "FRIGOBAR", "J", "Avenida Ana Costa, 300", "Gonzaga",
         "11060-001", "Santos", "SP", "Brasil", "(13) 3284-5050", "633.111.222.113"},
        {"PEDRO HENRIQUE ALVES", "PEDRO ALVES", "F", "Rua da Penha, 50", "Centro", "18010-001", "Sorocaba",
         "SP", "Brasil", "(15) 3231-4545", "ISENTO"},
        {"COMERCIAL RIO DE LA PLATA S.A.", "RIO DE LA PLATA", "E", "Avenida 18 de Julio, 1400", "Centro",
         "11100", "Montevideo", "", "Uruguai", "+598 2 900 1234", ""},
    };
    qlonglong id = 1;
    // Writes the row, keeps a copy in c.customers and advances the captured id, so fixed and
    // generated customers are numbered without a gap. The names are parameters because generated
    // customers replace those of their model row.
    auto addCustomer = [&](const Row& row, const QString& name, const QString& tradeName) {
        DemoCustomer customer;
        customer.id = id;
        customer.kind = QLatin1String(row.kind);
        customer.state = QLatin1String(row.state);
        QString taxNumber;
        // Multiplying by the id gives each customer its own base number: customer 1 uses 40007919,
        // and customer 4, a person, uses 300418916.
        if (customer.kind == QLatin1String("J"))
            taxNumber = cnpjFor(40000000 + id * 7919);
        else if (customer.kind == QLatin1String("F"))
            taxNumber = cpfFor(300000000 + id * 104729);
        // Both stay null except for customers 6 and 7. Only 6 also sets the suframa flag, because
        // the date of 7 has passed.
        QVariant suframa, suframaValid;
        if (id == 6) { // valid registration, valid for a year
            customer.suframa = true;
            suframa = suframaFor(123456);
            suframaValid = c.day(-365);
        } else if (id == 7) { // registration that expired last month
            suframa = suframaFor(654321);
            suframaValid = c.day(30);
        }
        customers.add({id, name, tradeName, row.kind, nullable(taxNumber), row.address, row.district,
                       row.postcode, row.city, nullable(QString::fromUtf8(row.state)), row.country, row.phone,
                       nullable(QString::fromUtf8(row.registration)), suframa, suframaValid, 1});
        // randomManifest draws ids from 1 to the size of this list, so it must hold the customers
        // without gaps.
        c.customers.push_back(customer);
        ++id;
    };
    for (const Row& row : kCustomers)
        addCustomer(row, QString::fromUtf8(row.name), QString::fromUtf8(row.tradeName));
    // More customers for larger scales, modelled on the first ones.
    const int extra = (c.scale - 1) * 10;
    // Scale 1 adds none; scale 3 adds 20, with ids 15 to 34.
    for (int i = 0; i < extra; ++i) {
        // Index 3 is a person, and 0 to 2 are companies. The person is picked for i = 3, 10, 17
        // and so on, and the rest cycle, so i = 4 takes index 1. Neither the Suframa rows nor the
        // foreign ones are copied.
        const Row& model = kCustomers[std::size_t(i % 7 == 3 ? 3 : i % 3)];
        // id still holds the new customer's number here, because addCustomer raises it at its end;
        // the first generated name therefore carries 15.
        addCustomer(model, QStringLiteral("CLIENTE DEMONSTRAÇÃO %1 LTDA").arg(id),
                    QStringLiteral("CLIENTE %1").arg(id));
    }

    // Preferences by product line: maximum production age and refused SIF numbers.
    TableWriter preferences(
        c.db, "ORVIK_VEN.LINHA_CLIENTE",
        {"ID_LINHA_CLIENTE", "CODIGO_CLIENTE", "SEQUENCIAL_LINHA", "LIMITE_DATA_PRODUCAO"});
    TableWriter refused(c.db, "ORVIK_VEN.LINHA_CLIENTE_SIF", {"ID_LINHA_CLIENTE", "CODIGO_SIF"});
    // days is the highest production age accepted, with 0 for no limit, which is stored as null.
    // sifs may be empty and then gives no refusal rows.
    struct Preference
    {
        qlonglong customer, line;
        int days;
        std::vector<int> sifs;
    };
    const Preference kPreferences[] = {
        {1, 1, 10, {2345}}, {1, 6, 0, {}},     {2, 2, 90, {}},  {3, 1, 0, {2345, 3456}},
        {6, 6, 5, {}},      {9, 5, 0, {1234}}, {10, 2, 60, {}}, {11, 1, 12, {3456}},
    };
    qlonglong preferenceId = 1;
    for (const Preference& preference : kPreferences) {
        // The preference row goes first, since the refused numbers point to it through
        // preferenceId.
        preferences.add({preferenceId, preference.customer, preference.line,
                         preference.days == 0 ? QVariant() : QVariant(preference.days)});
        for (int sif : preference.sifs)
            refused.add({preferenceId, sif});
        ++preferenceId;
    }

    TableWriter agents(c.db, "ORVIK_FIN.REPRESENTANTE",
                       {"CODIGO_REPRESENTANTE", "NOME", "NOME_FANTASIA", "CIDADE", "UF"});
    // Orders use these ids as literals: the hand-made export manifest relies on agent 4, and the
    // long one on 1 to 4.
    agents.add({1, "ANTÔNIO RIBEIRO REPRESENTAÇÕES LTDA", "RIBEIRO REP", "Campinas", "SP"});
    agents.add({2, "LUIZ FERNANDO COMERCIAL LTDA", "LF COMERCIAL", "Londrina", "PR"});
    agents.add({3, "MÁRCIA TEIXEIRA REPRESENTAÇÕES", "TEIXEIRA", "Caxias do Sul", "RS"});
    agents.add({4, "EXPORT TRADE AGENTES DE COMÉRCIO", "EXPORT TRADE", "Santos", "SP"});
    agents.add({5, "NORTE REPRESENTAÇÕES COMERCIAIS", "NORTE REP", "Manaus", "AM"});
    c.agents = {1, 2, 3, 4, 5};
}

// Gives three open errors and one resolved, spread over companies 1 and 2, with one message that
// runs over two lines.
void writePendingAccounting(DemoContext& c)
{
    TableWriter pending(c.db, "ORVIK_FIS.CONTABILIZACAO_PENDENTE",
                        {"ID_CONTABILIZACAO_PENDENTE", "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE",
                         "DOCUMENTO", "DESCRICAO_ERRO", "RESOLVIDO"});
    pending.add({1, 1, c.day(2), 1101, "NOTA FISCAL SAÍDA", "NF 1101",
                 "Conta contábil não definida para a natureza de operação 6109.", 0});
    pending.add(
        {2, 1, c.day(1), 1102, "NOTA FISCAL SAÍDA", "NF 1102",
         "Centro de custo inativo: 4.01.002.\r\nRevise o cadastro do centro de custo antes de contabilizar.",
         0});
    pending.add({3, 1, c.day(3), 88, "DUPLICATA", "DP 88/1", "Histórico padrão não encontrado.", 1});
    pending.add({4, 2, c.day(1), 2107, "NOTA FISCAL SAÍDA", "NF 2107",
                 "Lote contábil fechado para o período; reabra o lote ou altere a data.", 0});
}

} // namespace

// The order matters: the company step fills the list that the user and freight steps loop over,
// and the fiscal tables create the classifications that products refer to. writeStock and
// writeManifests read the context filled here and must run afterwards.
void writeMasterData(DemoContext& context)
{
    writeCompanies(context);
    writeUsers(context);
    writeFiscalTables(context);
    writeProductLines(context);
    writeCustomers(context);
    writePendingAccounting(context);
}

// Creates the slaughter lots first, then free stock that looks them up. It also fills
// c.slaughterLots, so it belongs before writeManifests, whose boxes search the same map.
void writeStock(DemoContext& c)
{
    // A slaughter lot per company and day over the last 160 days.
    TableWriter slaughter(c.db, "ORVIK_PCP.LOTE_ABATE",
                          {"ID_LOTE_ABATE", "CODIGO_EMPRESA", "NUMERO_LOTE", "DATA_ABATE", "ORIGEM"});
    static const char* kOrigins[] = {"FAZENDA SANTA HELENA - MS", "FAZENDA BOA VISTA - GO",
                                     "ESTANCIA LA PALOMA - PY", "FAZENDA ÁGUA LIMPA - SP",
                                     "ESTANCIA SAN JORGE - PY"};
    qlonglong slaughterId = 1;
    for (qlonglong company : c.companies) {
        // Both ends count, so each company gets 161 lots.
        for (int back = 160; back >= 0; --back) {
            const QDate day = c.today.addDays(-back);
            // Lot numbers start with the company and rise with the date: company 2 runs from
            // 20001, 160 days ago, to 20161 today.
            slaughter.add({slaughterId, company, company * 10000 + (160 - back) + 1, c.day(back),
                           kOrigins[(back + company) % 5]});
            // Keyed by company and day, so a production date leads to its lot without a query. The
            // id is raised only after the row and the map have both used it.
            c.slaughterLots[{company, day}] = slaughterId++;
        }
    }

    // Stock: boxes in cold storage by production date and SIF, not yet on any order.
    EntryLotWriter lots(c.db);
    static const int kSifs[] = {1234, 2345, 3456};
    // Scale 1 gives 10 and scale 3 gives 14; each group then adds 0 to 20 boxes on top.
    const int boxesPerGroup = 10 + 2 * (c.scale - 1);
    for (qlonglong company : c.companies) {
        for (const DemoProduct& product : c.products) {
            // A product without net weight would yield boxes weighing 0, so it gets no stock.
            if (product.netWeight <= 0)
                continue;
            // Short-lived stock stays within its shelf life: 30 days allow an age of 28, and 10
            // days allow 8. Other goods stop at 150, which with the extra day back to slaughter
            // stays inside the 160 days of lots above.
            const int maxAge = product.shelfLifeDays > 60 ? 150 : std::max(2, product.shelfLifeDays - 2);
            for (int group = 0; group < 4; ++group) {
                const int age = c.random.between(1, maxAge);
                const QDate produced = c.today.addDays(-age);
                const auto slaughter = c.slaughterLots.find({company, produced.addDays(-1)});
                // itemLot and shipped are left unset, which sets this stock apart from the boxes
                // that writeLots ties to an order.
                EntryLotWriter::Group stock;
                stock.company = company;
                stock.product = product.id;
                stock.slaughterLot = slaughter == c.slaughterLots.end() ? 0 : slaughter->second;
                stock.produced = c.day(age);
                // Age 20 with 30 days of shelf life gives day(-10), ten days from now.
                stock.validUntil = c.day(age - product.shelfLifeDays);
                stock.sif = kSifs[std::size_t(c.random.between(0, 2))];
                lots.startGroup(stock);
                const int boxes = boxesPerGroup + c.random.between(0, 20);
                // Box numbers come from the counter that writeLots also uses, so stock and loaded
                // boxes do not share a number.
                for (int box = 0; box < boxes; ++box)
                    lots.add(c.nextLot++,
                             std::round(product.netWeight * c.random.between(0.94, 1.06) * 1000) / 1000);
            }
        }
    }
}

} // namespace server::schema
