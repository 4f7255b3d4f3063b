/*
 * Gives each test its own in-memory company database, a window connected to it and a recorder for
 * what is printed. SetUp inserts the rows that notes refer to, and tests then add notes, products
 * and services through helpers that fill in default columns and let the caller replace them. A
 * print run travels from the window through a layout to the recorder, which stores the finished
 * job in jobs, where page, row and cell read it back. The connection must be registered and
 * synchronised before the window is created, and TearDown takes things apart with the window first
 * and the connection last.
 */
#include "MirrorFixture.h"

#include "frame/Lifecycle.h"

#include <server/Schema.h>

#include <QStringList>

void MirrorFixture::SetUp()
{
    // The user name must match the usuario_empresa row inserted below, which links CLERK to
    // company 1, the company of the default notes.
    server::ConnectionOptions options;
    options.user = QStringLiteral("CLERK");
    connection = server::EmbeddedConnection::openInMemory(server::companySchema(), options);

    insert(QStringLiteral("orvik_fis.empresa"), {{"codigo_empresa", 1},
                                                 {"razao_social", "FRIGORIFICO EXEMPLO LTDA"},
                                                 {"endereco", "RUA DAS FLORES"},
                                                 {"numero", "100"},
                                                 {"bairro", "CENTRO"},
                                                 {"cep", "89000-000"},
                                                 {"cidade", "BLUMENAU"},
                                                 {"uf", "SC"},
                                                 {"cnpj", "12345678000199"},
                                                 {"inscricao_estadual", "250123456"}});
    sql(QStringLiteral("insert into orvik.usuario_empresa (usuario, codigo_empresa) values ('CLERK', 1)"));
    // The value 9 in tabela_pauta is the key of the price table inserted at the end of this data;
    // change both together.
    insert(QStringLiteral("orvik.config_orvik"),
           {{"id_config", 1}, {"calculo_faturamento", "METODO_C"}, {"tabela_pauta", 9}});
    insert(QStringLiteral("orvik_ven.parametros_venda"),
           {{"codigo_empresa", 1}, {"imprime_frete_nota", 0}, {"percentual_base", 0}});
    insert(QStringLiteral("orvik_fin.cliente"), {{"codigo_cliente", 10},
                                                 {"razao_social", "MERCADO BOM PRECO"},
                                                 {"tipo_pessoa", "J"},
                                                 {"cgc", "11222333000181"},
                                                 {"endereco", "AV BRASIL 500"},
                                                 {"bairro", "JARDIM"},
                                                 {"cep", "01000-000"},
                                                 {"cidade", "SAO PAULO"},
                                                 {"uf", "SP"},
                                                 {"fone", "1133334444"},
                                                 {"inscricao_estadual", "110042490114"}});
    insert(QStringLiteral("orvik_fis.natureza_operacao"),
           {{"codigo_natureza_operacao", "5.101"}, {"descricao", "VENDA DE PRODUCAO DO ESTABELECIMENTO"}});
    insert(QStringLiteral("orvik_fin.transportadora"), {{"codigo_transportadora", 3},
                                                        {"razao_social", "TRANSPORTES RAPIDO"},
                                                        {"cgc", "99888777000166"},
                                                        {"endereco", "RODOVIA BR 101 KM 5"},
                                                        {"cidade", "ITAJAI"},
                                                        {"uf", "SC"},
                                                        {"inscricao_estadual", "25555"}});
    // Products created by item point to this line and to the fiscal classification below, both
    // with key 1.
    insert(QStringLiteral("orvik_ven.linha"),
           {{"sequencial_linha", 1}, {"codigo_linha", 1}, {"descricao", "RESFRIADOS"}});
    insert(QStringLiteral("orvik_fis.classificacao_fiscal"),
           {{"id_classificacao_fiscal", 1}, {"codigo_classificacao", "0201300"}, {"codigo_ncm", "02013000"}});
    insert(QStringLiteral("orvik_ven.tabela_preco"),
           {{"sequencial_tabela_preco", 9}, {"descricao", "PAUTA"}});

    // The registry receives a raw pointer and the fixture keeps ownership, so the handle has to be
    // released before the connection is destroyed.
    handle = db::ConnectionHandles::registerConnection(connection.get());
    // Installed before the window exists, so that messages and print dialogs are recorded in
    // interaction from the start and no test waits for a user.
    scoped = std::make_unique<ui::ScopedInteraction>(interaction);
    frame::LibraryStartup();
    frame::DBSync(handle);

    // The factory makes a new recorder on request, and each finished job is moved to the end of
    // jobs in the order of printing. The lambdas hold this, so the factory must not outlive the
    // fixture; TearDown drops it.
    capture = std::make_unique<matrix::ScopedSinkFactory>([this](const matrix::JobSettings&) {
        return std::make_unique<matrix::JobRecorder>(
            [this](matrix::Job&& job) { jobs.push_back(std::move(job)); });
    });
    window = std::make_unique<hostwindow::TF_Espelho_Nota_Saida>();
    // Set on this window's own printer component. A test that resets the window and runs the batch
    // command works with a different one.
    window->RDprint->OpcoesPreview().Preview = true;
}

void MirrorFixture::TearDown()
{
    // A test may already have reset the window or the capture; resetting an empty unique_ptr does
    // nothing. The window goes first, while the library, the handle and the connection it was
    // built on are still there.
    window.reset();
    capture.reset();
    frame::LibExit();
    scoped.reset();
    // Comes after LibExit, so the library closes with a valid handle, and before the connection is
    // destroyed, so the registry is not left with a dangling pointer.
    db::ConnectionHandles::release(handle);
    connection.reset();
}

void MirrorFixture::sql(const QString& statement)
{
    connection->execute(statement, {});
}

// Turns a map into one insert with named parameters: id_config and tabela_pauta give
// "(id_config,tabela_pauta) values (:id_config,:tabela_pauta)". Names and marks are filled in the
// same loop, so their order agrees whatever the order of the map. Values are bound; table and
// column names become part of the statement text.
void MirrorFixture::insert(const QString& table, const QVariantMap& values)
{
    QStringList names;
    QStringList marks;
    db::BoundParams params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << it.key();
        marks << QLatin1Char(':') + it.key();
        params.push_back({it.key(), it.value()});
    }
    connection->execute(
        QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')),
        params);
}

// Here sequencial is the key that items and selections use, while numero is the number printed on
// the form. The defaults refer to customer 10, carrier 3 and operation 5.101 from SetUp, so a note
// is complete without further rows.
void MirrorFixture::nota(int sequencial, int numero, const QString& origem, const QVariantMap& columns)
{
    QVariantMap values{{"sequencial_nota_saida", sequencial},
                       {"codigo_empresa", 1},
                       {"nota_saida", numero},
                       {"serie", "1"},
                       {"origem", origem},
                       {"situacao", "N"},
                       {"codigo_cliente", 10},
                       {"codigo_natureza_operacao", "5.101"},
                       {"data_emissao", "2026-03-02T00:00:00"},
                       {"data_saida", "2026-03-03T00:00:00"},
                       {"desconto_promocional", 0},
                       {"desconto_concedido", 0},
                       {"frete", 0},
                       {"tipo_frete", "C"},
                       {"base_icms", 1000},
                       {"imposto_icms", 120},
                       {"base_icms_substituicao", 0},
                       {"imposto_icms_substituicao", 0},
                       {"total_produtos", 1000},
                       {"despesas_acessorias", 0},
                       {"valor_total_ipi", 0},
                       {"valor_total", 1000},
                       {"codigo_transportadora", 3},
                       {"placa_veiculo", "ABC1234"},
                       {"quantidade_volumes", 12},
                       {"especie_volumes", "CAIXAS"},
                       {"marca", "EXEMPLO"},
                       {"peso_bruto", 250.5},
                       {"peso_liquido", 240.25}};
    // Columns from the caller replace a default of the same name or are added if there is none.
    // Passing valor_total alone, for example, changes the total and leaves total_produtos at 1000.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        values[it.key()] = it.value();
    insert(QStringLiteral("orvik_mat.nota_saida"), values);
}

void MirrorFixture::item(int nota, int codigoProduto, const QVariantMap& columns)
{
    // The product key is derived from its code: 1001 gives key 1, 1023 gives key 23. Codes should
    // therefore lie above 1000.
    const int produto = codigoProduto - 1000;
    // The product is inserted just the first time its code appears. Without this check a second
    // note with the same product would insert the same key again.
    if (connection
            ->execute(QStringLiteral("select 1 from orvik_ven.produto where sequencial_produto = :p"),
                      {{QStringLiteral("p"), produto}})
            .rows.empty())
        insert(QStringLiteral("orvik_ven.produto"),
               {{"sequencial_produto", produto},
                {"codigo_produto", codigoProduto},
                {"descricao", QStringLiteral("PRODUTO %1").arg(codigoProduto)},
                {"sequencial_linha", 1},
                {"id_classificacao_fiscal", 1},
                {"especie_volume", "CX"},
                {"codigo_unidade_medida", "KG"}});
    // Static, so item keys stay unique across calls and keep counting from one test to the next in
    // the same process. A test should not rely on a particular key.
    static int next = 1;
    QVariantMap values{{"sequencial_item_saida_produto", next++},
                       {"sequencial_nota_saida", nota},
                       {"sequencial_produto", produto},
                       {"quantidade", 10},
                       {"peso_liquido", 20.5},
                       {"codigo_unidade_medida", "KG"},
                       {"codigo_unidade_medida_faturam", "CX"},
                       {"valor_unitario", 10},
                       {"total_item", 100},
                       {"aliquota_icms", 12},
                       {"codigo_situacao_tributaria", "000"}};
    for (auto it = columns.begin(); it != columns.end(); ++it)
        values[it.key()] = it.value();
    insert(QStringLiteral("orvik_ven.item_saida_produto"), values);
}

// Services carry their description in the item row itself, so no product is created. Their keys
// come from a counter separate from that of the products.
void MirrorFixture::servico(int nota, const QString& descricao, const QVariantMap& columns)
{
    static int next = 1;
    QVariantMap values{{"sequencial_item_saida_servico", next++},
                       {"sequencial_nota_saida", nota},
                       {"descricao", descricao},
                       {"quantidade", 1},
                       {"peso_liquido", 0},
                       {"codigo_unidade_medida", "UN"},
                       {"codigo_classificacao", "9999"},
                       {"codigo_situacao_tributaria", "041"},
                       {"valor_unitario", 50},
                       {"total_item", 50},
                       {"aliquota_icms", 0}};
    for (auto it = columns.begin(); it != columns.end(); ++it)
        values[it.key()] = it.value();
    insert(QStringLiteral("orvik_ven.item_saida_servico"), values);
}

// Hands the layout function straight to the window, without the export resolver or the buttons.
void MirrorFixture::print(void (*layout)(QWidget**), const QList<double>& notes)
{
    window->ImprimeEspelho(notes, layout);
}

// Insists on exactly one job, so that a test cannot read the pages of the wrong print. The index
// starts at 0, and one outside the range, negative included, makes at throw.
const matrix::Page& MirrorFixture::page(int index) const
{
    if (jobs.size() != 1)
        throw std::runtime_error("expected exactly one job, got " + std::to_string(jobs.size()));
    return jobs.front().pages.at(size_t(index));
}

QString MirrorFixture::row(int r, int pageIndex) const
{
    return page(pageIndex).rowText(r);
}

// Columns count from 1, as on the form. For column 148 and length 6 the row is padded to 153
// characters and mid starts at 147, so a shorter row gives blanks up to the full length instead of
// a cut-off text.
QString MirrorFixture::cell(int r, int column, int length, int pageIndex) const
{
    return row(r, pageIndex).leftJustified(column - 1 + length, u' ').mid(column - 1, length);
}
