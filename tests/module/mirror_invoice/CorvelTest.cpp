// The Corvel layout: every cell of a full note and the rules of its body.

#include "MirrorFixture.h"

#include "mirror_invoice/Layouts.h"

using mirror::ImprimeEspelhoCorvel;

namespace {

// Ends with the space that separates the currency sign from the amount, so a test only appends the
// value, such as "80,00".
const QString Clausula =
    QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ");

} // namespace

// Holds the related rows that a note needs for its footer. A test that calls the helper must give
// nota() the same keys, order 500, load 40 and agent 5, or the footer will not find them.
class CorvelTest : public MirrorFixture
{
  protected:
    // Order, load with its driver, agent and two due dates for note 1.
    void pedidoCompleto()
    {
        insert(QStringLiteral("orvik_fin.regiao_venda"), {{"sequencial_regiao_venda", 1}, {"nome", "SUL"}});
        // The two names differ on purpose of the check: the footer row expects "5-JOAO", so
        // printing the full name would be noticed.
        insert(QStringLiteral("orvik_fin.representante"),
               {{"codigo_representante", 5}, {"nome", "JOAO DA SILVA"}, {"nome_fantasia", "JOAO"}});
        insert(QStringLiteral("orvik_rh.funcionario"),
               {{"codigo_funcionario", 8}, {"nome", "CARLOS MOTORISTA"}});
        // The driver reaches the note only through the load: the note names load 40, and the load
        // names employee 8.
        insert(QStringLiteral("orvik_ven.romaneio"), {{"sequencial_romaneio", 40},
                                                      {"codigo_empresa", 1},
                                                      {"data", "2026-03-01T00:00:00"},
                                                      {"codigo_motorista", 8}});
        insert(QStringLiteral("orvik_ven.pedido"), {{"sequencial_pedido", 500},
                                                    {"codigo_empresa", 1},
                                                    {"codigo_cliente", 10},
                                                    {"sequencial_romaneio", 40},
                                                    {"sequencial_regiao_venda", 1},
                                                    {"data_emissao", "2026-02-28T00:00:00"},
                                                    {"situacao", "F"}});
        // Both due dates refer to note 1, which the test creates only after this helper has run.
        // The key here and the first argument of nota() must stay equal.
        insert(QStringLiteral("orvik_fin.duplicata"), {{"id_duplicata", 1},
                                                       {"sequencial_nota_saida", 1},
                                                       {"parcela", 1},
                                                       {"data_vencimento", "2026-04-01T00:00:00"}});
        insert(QStringLiteral("orvik_fin.duplicata"), {{"id_duplicata", 2},
                                                       {"sequencial_nota_saida", 1},
                                                       {"parcela", 2},
                                                       {"data_vencimento", "2026-05-01T00:00:00"}});
    }
};

TEST_F(CorvelTest, EveryCellOfAFullNote)
{
    pedidoCompleto();
    // The first argument is the key that print() and the child rows use, the second the number on
    // paper, printed as "000007".
    nota(1, 7, QStringLiteral("A"),
         {{"sequencial_pedido", 500}, {"sequencial_romaneio", 40}, {"codigo_representante", 5}});
    item(1, 1001);

    print(ImprimeEspelhoCorvel, {1});

    // Asserted because the following lines, and the row and cell checks, need a job to look into.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs.front().settings.rows, 72);
    EXPECT_EQ(jobs.front().settings.columns, 170);
    // Each entry is a paper row with its cells as column and text. Columns count from 1, and rows
    // left out here are expected to be empty. Padding inside a text belongs to the cell, as in "
    // 10,00", which is right-aligned in ten characters.
    const std::pair<int, QString> expected[] = {
        {4, line({{5, "1 - FRIGORIFICO EXEMPLO LTDA"}})},
        {5, line({{5, "RUA DAS FLORES, 100 - CENTRO"}, {148, "000007"}})},
        {6, line({{5, "CEP 89000-000 - BLUMENAU - SC"}})},
        {7, line({{5, "C.N.P.J. 12345678000199"}})},
        {8, line({{5, QStringLiteral("INSCRIÇÃO ESTADUAL 250123456")}})},
        {11, line({{5, "VENDA DE PRODUCAO DO ESTABELECIMENTO"}, {48, "5.101"}})},
        {13, line({{5, "10 - MERCADO BOM PRECO"}, {115, "11.222.333/0001-81"}, {150, "02/03/2026"}})},
        {15, line({{5, "AV BRASIL 500"}, {85, "JARDIM"}, {128, "01000-000"}, {150, "03/03/2026"}})},
        {17, line({{5, "SAO PAULO"}, {70, "1133334444"}, {98, "SP"}, {120, "110042490114"}})},
        {21, line({{5, "   1001"},
                   {15, "PRODUTO 1001"},
                   {60, "    010"},
                   {70, "02013"},
                   {76, "000"},
                   {84, "KG"},
                   {97, "    010"},
                   {113, "     10,00"},
                   {135, "    100,00"},
                   {149, "12,0"}})},
        {43, line({{26, "1.000,00"}, {60, "120,00"}, {85, "0,00"}, {120, "0,00"}, {148, "1.000,00"}})},
        {45, line({{26, "0,00"}, {60, "0,00"}, {85, "0,00"}, {120, "0,00"}, {148, "1.000,00"}})},
        {48, line({{9, "TRANSPORTES RAPIDO"}, {94, "1"}, {103, "ABC1234"}, {138, "99888777000166"}})},
        {50, line({{9, "RODOVIA BR 101 KM 5"}, {79, "ITAJAI"}, {124, "SC"}, {138, "25555"}})},
        {52, line({{20, "12"}, {34, "CAIXAS"}, {65, "EXEMPLO"}, {130, "250,50"}, {148, "240,25"}})},
        {54, line({{85, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"}})},
        {59, line({{10, "Pedido 500 - SUL - 28/02/2026"}})},
        {60, line({{10, "Romaneio 40"}, {30, "Vencimento 01/04/2026 01/05/2026"}})},
        {61, line({{10, "Representante 5-JOAO"}})},
        {62, line({{10, "Motorista: CARLOS MOTORISTA"}})},
    };
    int checked = 0;
    // Walks over the whole page and not just the listed rows, so stray output on any other row
    // fails too.
    for (int r = 1; r <= 72; ++r) {
        QString want;
        for (const auto& [expectedRow, text] : expected)
            if (expectedRow == r)
                want = text;
        EXPECT_EQ(row(r), want) << "row " << r;
        checked += want.isEmpty() ? 0 : 1;
    }
    // Guards the table itself: an entry outside rows 1 to 72, with a repeated row or with an empty
    // text would never be compared, and the count would fall short of the table's size.
    EXPECT_EQ(checked, int(std::size(expected)));

    // Modes: company and number expanded, nature of operation condensed, plate in 12 cpi.
    const matrix::Page& p = page();
    // The font is a set of bits. Masking ignores other modes on the cell, and comparing with the
    // mode itself, not with zero, requires all of its bits.
    EXPECT_EQ(p.cell(4, 5).fonte & matrix::expandido, matrix::expandido);
    EXPECT_EQ(p.cell(5, 148).fonte & matrix::expandido, matrix::expandido);
    EXPECT_EQ(p.cell(11, 5).fonte & matrix::comp17, matrix::comp17);
    EXPECT_EQ(p.cell(48, 103).fonte & matrix::comp12, matrix::comp12);
}

TEST_F(CorvelTest, SuframaRowPrintsItsTextAndDiscountOnOneRow)
{
    nota(1, 7, QStringLiteral("A"), {{"frete", 80}});
    item(1, 1001);
    insert(QStringLiteral("orvik_mat.nota_saida_suframa"),
           {{"sequencial_nota_saida", 1}, {"desconto_suframa", 150.5}});

    print(ImprimeEspelhoCorvel, {1});

    // The discount 150.5 is filled with blanks to ten characters from column 140, and it shares
    // the row with its text. The item took row 21, so this is row 22.
    EXPECT_EQ(row(22), line({{9, "Desconto Referente ICMS Suframa"}, {140, "    150,50"}}));
    // Two rows taken, one more for the discounts and one for the short body.
    EXPECT_EQ(row(25), line({{9, Clausula + "80,00"}}));
}

TEST_F(CorvelTest, SuframaRowWithoutTextPrintsNothingButTakesARow)
{
    nota(1, 7, QStringLiteral("A"), {{"frete", 80}});
    item(1, 1001);
    insert(QStringLiteral("orvik_mat.nota_saida_suframa"),
           {{"sequencial_nota_saida", 1}, {"desconto_suframa", 150.5}});
    // Replaces the literal in the window's own query, so the row still comes back but without its
    // text. This has to happen before print(). If the query's wording changes, nothing is replaced
    // and the check of row 22 fails.
    QStringList statement = window->Q_Item_Nota_MetodoC->SQL().lines();
    statement.replaceInStrings(QStringLiteral("'Desconto Referente ICMS Suframa'"), QStringLiteral("NULL"));
    window->Q_Item_Nota_MetodoC->SQL().setLines(statement);

    print(ImprimeEspelhoCorvel, {1});

    // The amount vanishes together with the text, yet the clause stays on row 25 as in the test
    // before: the row is counted although nothing is printed.
    EXPECT_EQ(row(22), QString());
    EXPECT_EQ(row(25), line({{9, Clausula + "80,00"}}));
}

TEST_F(CorvelTest, QuantityAndWeightCells)
{
    nota(1, 7, QStringLiteral("A"));
    item(1, 1001, {{"quantidade", 0}});
    // Without an invoicing unit the weight cell shows the product's net weight as it stands: 0.5
    // gives ",50", not 0.5 x 12.5 = 6.25.
    item(1, 1002,
         {{"codigo_unidade_medida_faturam", QVariant()}, {"peso_liquido", 0.5}, {"quantidade", 12.5}});
    item(1, 1003, {{"quantidade", 1234.567}});

    print(ImprimeEspelhoCorvel, {1});

    // A quantity of zero leaves its cell blank, while the weight cell of the same item still
    // prints "000".
    EXPECT_EQ(cell(21, 60, 7), QStringLiteral("       "));
    EXPECT_EQ(cell(21, 97, 7), QStringLiteral("    000"));
    EXPECT_EQ(cell(22, 60, 7), QStringLiteral("  012,5"));
    EXPECT_EQ(cell(22, 97, 7), QStringLiteral("    ,50"));
    // Read eight characters wide, one more than the cells above: "1234,567" starts in the same
    // column and runs one to the right without being cut.
    EXPECT_EQ(cell(23, 60, 8), QStringLiteral("1234,567"));
}

TEST_F(CorvelTest, ThreeItemsPutTheFreightClauseOnRow26)
{
    nota(1, 7, QStringLiteral("A"), {{"frete", 80}});
    for (int code : {1001, 1002, 1003})
        item(1, code);

    print(ImprimeEspelhoCorvel, {1});

    // The codes follow the rows: row 21 holds 980 + 21 = 1001, row 23 holds 1003.
    for (int r : {21, 22, 23})
        EXPECT_EQ(cell(r, 5, 7).trimmed(), QString::number(980 + r)) << r;
    EXPECT_EQ(row(24), QString());
    EXPECT_EQ(row(25), QString());
    // Three items fill rows 21 to 23, and the clause comes two rows after the next free one: 24 +
    // 2 = 26. The Suframa tests give the same sum, 23 + 2 = 25.
    EXPECT_EQ(row(26), line({{9, Clausula + "80,00"}}));
}

TEST_F(CorvelTest, TwentyFiveItemsRunIntoTheTotalsOnOnePage)
{
    nota(1, 7, QStringLiteral("A"), {{"quantidade_volumes", 0}});
    // Item i lands on row 20 + i, so the last one, 1025, is on row 45, which also carries totals.
    // The body does not start a new page for it.
    for (int i = 1; i <= 25; ++i)
        item(1, 1000 + i);

    print(ImprimeEspelhoCorvel, {1});

    ASSERT_EQ(jobs.front().pages.size(), 1u);
    EXPECT_EQ(cell(45, 5, 7), QStringLiteral("   1025"));
    EXPECT_EQ(cell(43, 5, 7), QStringLiteral("   1023"));
    // The total covers columns 148 to 155, where the item on this row puts its rate from column
    // 149. Finding the whole total shows that it prevails over the item's cell.
    EXPECT_EQ(cell(43, 148, 8), QStringLiteral("1.000,00"));
    EXPECT_EQ(cell(45, 148, 8), QStringLiteral("1.000,00"));
    // The volume count of zero prints as blanks, not as "0".
    EXPECT_EQ(cell(52, 20, 2), QStringLiteral("  "));
    // No freight, no clause: the row after the body stays empty.
    EXPECT_EQ(row(47), QString());
}

TEST_F(CorvelTest, OtherOriginsTakeServiceItemsAndNoOrderBlocks)
{
    // One note has the origin "S" and the other none at all; both must take the service items.
    nota(1, 7, QStringLiteral("S"));
    nota(2, 8, QString());
    // B is inserted before A, but A is expected first, so the printed order does not follow the
    // insertion.
    servico(1, QStringLiteral("SERVICO B"));
    servico(1, QStringLiteral("SERVICO A"), {{"peso_liquido", 3}});
    servico(2, QStringLiteral("SERVICO C"));
    // Gives note 1 a tax row, so the empty rows checked at the end show that the block is left out
    // and not merely without data.
    insert(QStringLiteral("orvik_mat.nota_saida_icms"),
           {{"id_nota_saida_icms", 1}, {"sequencial_nota_saida", 1}, {"base_calculo", 1}, {"aliquota", 12}});

    print(ImprimeEspelhoCorvel, {1, 2});

    EXPECT_EQ(row(21), line({{15, "SERVICO A"},
                             {60, "    001"},
                             {70, "9999"},
                             {76, "041"},
                             {84, "UN"},
                             {97, "   3,00"},
                             {113, "     50,00"},
                             {135, "     50,00"},
                             {149, "0,0"}}));
    EXPECT_EQ(cell(22, 15, 9), QStringLiteral("SERVICO B"));
    // The last argument is the page index, counted from 0: the second note starts again at row 21
    // of its own page.
    EXPECT_EQ(cell(21, 15, 9, 1), QStringLiteral("SERVICO C"));
    // From row 53 down a full note has its tax heading and the order, load, agent and driver
    // lines. None of them may appear for these notes.
    for (int pageIndex : {0, 1})
        for (int r = 53; r <= 72; ++r)
            EXPECT_EQ(row(r, pageIndex), QString()) << "page " << pageIndex << " row " << r;
}

TEST_F(CorvelTest, ForeignCustomerGetsTheFooterButNoTaxBlocks)
{
    insert(QStringLiteral("orvik_fin.cliente"), {{"codigo_cliente", 11},
                                                 {"razao_social", "IMPORTADORA"},
                                                 {"tipo_pessoa", "E"},
                                                 {"cidade", "MONTEVIDEO"}});
    nota(1, 7, QStringLiteral("A"), {{"codigo_cliente", 11}});
    item(1, 1001);
    insert(QStringLiteral("orvik_ven.item_preco"),
           {{"sequencial_tabela_preco", 9}, {"sequencial_produto", 1}, {"preco", 99}});

    print(ImprimeEspelhoCorvel, {1});

    // Without digits only the separators of the document's mask remain, so the cell is not empty.
    EXPECT_EQ(cell(13, 115, 15).trimmed(), QStringLiteral("..-"));
    // On a full note row 54 carries the tax heading; here the whole block is missing while the
    // footer below keeps its rows.
    EXPECT_EQ(row(53), QString());
    EXPECT_EQ(row(54), QString());
    EXPECT_EQ(row(55), QString());
    // Nine blanks put the label in column 10. Only the beginning is compared, since this test sets
    // up no order or agent of its own.
    EXPECT_TRUE(row(59).startsWith(QStringLiteral("         Pedido "))) << row(59).toStdString();
    EXPECT_TRUE(row(61).startsWith(QStringLiteral("         Representante"))) << row(61).toStdString();
    // No driver is inserted here, and then the row is left out completely, label included, unlike
    // the order and agent rows.
    EXPECT_EQ(row(62), QString());
}
