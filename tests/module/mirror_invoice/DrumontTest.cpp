// Drumont: pages of twenty item rows with carry lines, starred boxes, page
// numbers, the continuation header and the classification list.

#include "MirrorFixture.h"

#include "mirror_invoice/Layouts.h"

using mirror::ImprimeEspelhoDrumont;

namespace {

// The carry lines: the label and 43 leader dots in 12 cpi on a 20 cpi grid
// reach from column 8 to past column 100 on paper, and the amount placed at
// column 65 or 66 replaces the dots under it. The label and 21 dots stay before
// it; the dots after it start at the first column they reach on paper (81
// after a 9-character amount at 66, 83 after a 10-character one at 65).
QString carryLine(const QString& label, int amountColumn, const QString& amount)
{
    // A 12 cpi character takes 20/12 = 5/3 grid columns, so character i, counted from 0, sits at 8
    // + 5i/3. The whole line has 13 + 43 = 56 characters. The amount at 66 ends at 66 + 9 x 5/3 =
    // 81; character 44 (81.33) is the first one free, which leaves 12 dots. The amount at 65 ends
    // at 81.67; character 45 (83) is the first one free, which leaves 11. Ahead of the amount, 13
    // + 21 = 34 characters remain, the last one at column 63.
    const int restColumn = amountColumn == 66 ? 81 : 83;
    const int restDots = amountColumn == 66 ? 12 : 11;
    return line(
        {{8, label + QString(21, u'.')}, {amountColumn, amount}, {restColumn, QString(restDots, u'.')}});
}

} // namespace

// Adds to the shared fixture a continuation number on the window and a way to write notes of many
// items. Item rows hold the product code from column 1, so the tests can tell from a row's code
// which item landed there.
class DrumontTest : public MirrorFixture
{
  protected:
    void SetUp() override
    {
        // The base comes first, since the property is set on the window it provides. The number is
        // printed with six digits, as 004321, at the foot of the first page and in the
        // continuation header.
        MirrorFixture::SetUp();
        window->setProperty("NumeroContinuacao", 4321.0);
    }
    // Product codes run from 1001, so the code gives the item's position: 1020 is the twentieth.
    // The optional columns are applied to every item alike.
    void notaComItens(int seq, int numero, int count, const QVariantMap& itemColumns = {})
    {
        nota(seq, numero, QStringLiteral("A"));
        for (int i = 1; i <= count; ++i)
            item(seq, 1000 + i, itemColumns);
    }
    // Every row of a page whose text starts with the given text.
    std::vector<int> rowsStarting(int pageIndex, int column, const QString& text) const
    {
        std::vector<int> rows;
        for (int r = 1; r <= page(pageIndex).rows(); ++r)
            if (cell(r, column, text.size(), pageIndex) == text)
                rows.push_back(r);
        return rows;
    }
};

// 45 items split into 20, 20 and 5, which shows a first, a middle and a last page in one note.
// Every item is worth 100,00, so the carried amount is 2.000,00 after page 1 and 4.000,00 after
// page 2.
TEST_F(DrumontTest, FortyFiveItemsOnThreePages)
{
    notaComItens(1, 7, 45);

    print(ImprimeEspelhoDrumont, {1});

    ASSERT_EQ(jobs.size(), 1u);
    // Rows, columns and line spacing are compared because every row and column number below counts
    // on this form.
    EXPECT_EQ(jobs.front().settings.rows, 96);
    EXPECT_EQ(jobs.front().settings.columns, 175);
    EXPECT_EQ(jobs.front().settings.lpp, matrix::LinhasPorPolegada::Oito);
    ASSERT_EQ(jobs.front().pages.size(), 3u);

    // Page 1: items 32 to 51, carry line on 52 with 20 x 100,00.
    EXPECT_EQ(cell(32, 1, 5), QStringLiteral(" 1001"));
    EXPECT_EQ(cell(51, 1, 5), QStringLiteral(" 1020"));
    EXPECT_EQ(row(52), carryLine(QStringLiteral("A TRANSPORTAR"), 66, QStringLiteral(" 2.000,00")));
    // The totals belong on the last page, so the boxes of this row and of row 72 are starred until
    // then. Page 3 has amounts in the boxes at 3, 40 and 145.
    EXPECT_EQ(row(60), line({{3, "**********"},
                             {40, "**********"},
                             {77, "**********"},
                             {115, "**********"},
                             {145, "**********"}}));
    EXPECT_EQ(row(72), line({{3, "**"},
                             {30, "**********"},
                             {45, "**********"},
                             {75, "**********"},
                             {105, "**********"},
                             {150, "**********"}}));
    // The number of pages stands on the first page already, so it has to be known before the items
    // are printed.
    EXPECT_EQ(row(89), line({{153, "01 / 03"}}));
    EXPECT_EQ(row(90), line({{128, "ABC1234"}, {151, "004321"}}));
    EXPECT_EQ(cell(4, 5, 5), QStringLiteral("1 - F"));

    // Page 2: continuation header, brought-forward line, items 33 to 52.
    EXPECT_EQ(row(4, 1), line({{110, "XX"}, {155, "004321"}}));
    // A first page has the note number on row 5; the continuation header leaves that row blank and
    // puts its own number on row 4.
    EXPECT_EQ(row(5, 1), QString());
    EXPECT_EQ(cell(15, 2, 22, 1), QStringLiteral("10 - MERCADO BOM PRECO"));
    // Only the shape of a time, eight characters with two colons, is compared, as the test does
    // not fix its value.
    EXPECT_EQ(cell(20, 152, 8, 1).count(u':'), 2);
    // The brought-forward amount is ten characters wide and starts at column 65, one column before
    // the nine-character amount of the line that closes a page. Both end up with the same digits.
    EXPECT_EQ(row(32, 1), carryLine(QStringLiteral("DE TRANSPORTE"), 65, QStringLiteral("  2.000,00")));
    // The brought-forward line takes row 32 here, so the twenty items move down by one, to 33
    // through 52, and the closing carry line moves to 53.
    EXPECT_EQ(cell(33, 1, 5, 1), QStringLiteral(" 1021"));
    EXPECT_EQ(cell(52, 1, 5, 1), QStringLiteral(" 1040"));
    EXPECT_EQ(row(53, 1), carryLine(QStringLiteral("A TRANSPORTAR"), 66, QStringLiteral(" 4.000,00")));
    EXPECT_EQ(row(89, 1), line({{153, "02 / 03"}}));

    // Page 3: items 33 to 37, the totals, 03 / 03, classifications from 78.
    EXPECT_EQ(cell(32, 8, 13, 2), QStringLiteral("DE TRANSPORTE"));
    // 45 less the 40 already printed leaves five items, on rows 33 to 37.
    EXPECT_EQ(cell(37, 1, 5, 2), QStringLiteral(" 1045"));
    EXPECT_EQ(row(38, 2), QString());
    // The totals are not the sum of the printed rows: 45 x 100,00 would be 4.500,00, while the
    // boxes show the note's 1.000,00.
    EXPECT_EQ(row(60, 2), line({{3, "  1.000,00"}, {40, "    120,00"}, {145, "  1.000,00"}}));
    EXPECT_EQ(row(89, 2), line({{153, "03 / 03"}}));
    // On this continuation page the list starts one row lower than on a single-page note, where it
    // starts on 77. The classification appears once although 45 items have it.
    EXPECT_EQ(row(77, 2), QString());
    EXPECT_EQ(row(78, 2), line({{2, "0201300-02013000"}}));
}

// The limit case: 20 + 20 items fill the second page exactly. No third page may be opened just for
// the totals, and with nothing left to carry row 53 stays blank.
TEST_F(DrumontTest, FortyItemsEndOnThePageTheyFill)
{
    notaComItens(1, 7, 40);

    print(ImprimeEspelhoDrumont, {1});

    ASSERT_EQ(jobs.front().pages.size(), 2u);
    EXPECT_EQ(cell(52, 1, 5, 1), QStringLiteral(" 1040"));
    EXPECT_EQ(row(53, 1), QString());
    EXPECT_EQ(row(89, 1), line({{153, "02 / 02"}}));
    EXPECT_EQ(cell(60, 3, 10, 1), QStringLiteral("  1.000,00"));
}

// Twenty items are the most that fit without a second page, so neither a carry line nor a page
// number appears. The two pages of the job are one for each note.
TEST_F(DrumontTest, ShortAndEmptyNotesTakeOnePageWithoutNumbers)
{
    notaComItens(1, 7, 20);
    nota(2, 8, QStringLiteral("A"));

    print(ImprimeEspelhoDrumont, {1, 2});

    ASSERT_EQ(jobs.front().pages.size(), 2u);
    EXPECT_EQ(cell(32, 1, 5), QStringLiteral(" 1001"));
    EXPECT_EQ(cell(51, 1, 5), QStringLiteral(" 1020"));
    EXPECT_EQ(row(52), QString());
    EXPECT_EQ(row(89), QString());
    EXPECT_EQ(row(77), line({{2, "0201300-02013000"}}));
    // The empty note: header, totals and nothing from the classifications.
    EXPECT_EQ(cell(5, 148, 6, 1), QStringLiteral("000008"));
    // From below the header to the row before the totals nothing may be printed when a note has no
    // items.
    for (int r = 21; r <= 59; ++r)
        EXPECT_EQ(row(r, 1), QString()) << r;
    EXPECT_EQ(cell(60, 145, 10, 1), QStringLiteral("  1.000,00"));
    EXPECT_EQ(row(77, 1), QString());
}

// Two notes differ in their issue date, one on each side of the day the customer's registration
// ends, 10/03/2026. That date alone decides whether the ICMS rate is printed at column 160.
TEST_F(DrumontTest, ProductLineAndSuframaValidity)
{
    // There is no where clause, so the registration is given to every customer in the table.
    sql(QStringLiteral("update orvik_fin.cliente set suframa = '123456789', "
                       "data_validade_suframa = to_date('10/03/2026', 'DD/MM/YYYY')"));
    nota(1, 7, QStringLiteral("A"));
    // 11/03 is the first day after the registration ends.
    nota(2, 8, QStringLiteral("A"), {{"data_emissao", "2026-03-11T00:00:00"}});
    // Three units at 10,00 would make 30,00, yet the row expects 100,00: the item's stored total
    // is printed, not quantity times price. Weight and quantity are both shown with three
    // decimals.
    item(1, 1001, {{"peso_liquido", 1234.5}, {"quantidade", 3}});
    item(2, 1001);

    print(ImprimeEspelhoDrumont, {1, 2});

    // Issued on 02/03, within the registration: no ICMS rate.
    EXPECT_EQ(row(32), line({{1, " 1001"},
                             {11, "PRODUTO 1001"},
                             {69, "   1.234,500"},
                             {87, "0201"},
                             {93, "000"},
                             {100, "KG"},
                             {103, "       3,000"},
                             {122, "    10,00"},
                             {145, "    100,00"}}));
    // Issued after it expired: the rate is back.
    EXPECT_EQ(cell(32, 160, 2, 1), QStringLiteral("12"));
    EXPECT_EQ(row(11), line({{2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"}, {62, "5..101"}}));
    EXPECT_EQ(cell(67, 135, 14), QString(14, u' '));
    EXPECT_EQ(cell(69, 135, 5), QStringLiteral("25555"));
}

// A customer of type E gets a tax number of zeros and the word ISENTO instead of its own data; the
// stored 123 is not printed.
TEST_F(DrumontTest, ForeignCustomer)
{
    insert(QStringLiteral("orvik_fin.cliente"),
           {{"codigo_cliente", 11}, {"razao_social", "IMPORTADORA"}, {"tipo_pessoa", "E"}, {"cgc", "123"}});
    nota(1, 7, QStringLiteral("A"), {{"codigo_cliente", 11}});
    // One item more than a page holds, so that the first header and the continuation header are
    // both checked.
    for (int i = 1; i <= 21; ++i)
        item(1, 1000 + i);

    print(ImprimeEspelhoDrumont, {1});

    for (int p : {0, 1}) {
        EXPECT_EQ(cell(15, 110, 18, p), QStringLiteral("00.000.000/0000-00")) << p;
        EXPECT_EQ(cell(20, 115, 6, p), QStringLiteral("ISENTO")) << p;
    }
    // Read on the second page because that is the last one, and row 72 gets its amounts only
    // there.
    EXPECT_EQ(cell(72, 90, 10, 1), QStringLiteral("    250,50"));
}

// Twenty items worth nothing fill page 1, so there is no amount to bring forward. Page 2 then
// opens with item 1021 directly on row 32. Its 100,00 makes the carried amount nonzero, the line
// follows on row 33, and item 1022 comes after it on row 34.
TEST_F(DrumontTest, BroughtForwardLineWaitsForAnAmount)
{
    nota(1, 7, QStringLiteral("A"));
    for (int i = 1; i <= 20; ++i)
        item(1, 1000 + i, {{"total_item", 0}});
    item(1, 1021);
    item(1, 1022);

    print(ImprimeEspelhoDrumont, {1});

    // The closing line of page 1 does not wait: it is printed even with 0,00.
    EXPECT_EQ(cell(52, 66, 9), QStringLiteral("     0,00"));
    EXPECT_EQ(cell(32, 1, 5, 1), QStringLiteral(" 1021"));
    EXPECT_EQ(row(33, 1), carryLine(QStringLiteral("DE TRANSPORTE"), 65, QStringLiteral("    100,00")));
    EXPECT_EQ(cell(34, 1, 5, 1), QStringLiteral(" 1022"));
}

// One service note holds a text with a discount, a load-order row, a plain text and a real
// service, each with its own columns. It is printed again after a second order joins the load, and
// at last through Corvel.
TEST_F(DrumontTest, TextRowsByKind)
{
    // The order refers to the load, and the note to both, so they are written in this order.
    insert(QStringLiteral("orvik_ven.romaneio"),
           {{"sequencial_romaneio", 40}, {"codigo_empresa", 1}, {"data", "2026-03-01T00:00:00"}});
    insert(QStringLiteral("orvik_ven.pedido"), {{"sequencial_pedido", 500},
                                                {"codigo_empresa", 1},
                                                {"codigo_cliente", 10},
                                                {"sequencial_romaneio", 40},
                                                {"data_emissao", "2026-02-28T00:00:00"},
                                                {"situacao", "F"},
                                                {"ordem_carregamento", 2}});
    nota(1, 7, QStringLiteral("S"), {{"sequencial_pedido", 500}, {"sequencial_romaneio", 40}});
    // The body remark replaces the description A OBS, its line break becomes a blank, and the
    // discount is printed as the row's amount.
    servico(1, QStringLiteral("A OBS"),
            {{"observacao_corpo", "LINHA UM\r\nLINHA DOIS"}, {"desconto_suframa", 12.5}});
    // Type 3 is the row that depends on the loading order: it is printed at first, when the note's
    // order 2 is the only one on load 40.
    servico(1, QStringLiteral("B CARGA"), {{"tipo", 3}, {"total_item", 80}});
    // With a total of zero the text stands alone, without an amount.
    servico(1, QStringLiteral("C TEXTO"), {{"tipo", 1}, {"total_item", 0}});
    servico(1, QStringLiteral("D SERVICO"), {{"tipo", 0}, {"quantidade", 2}, {"valor_unitario", 25}});
    // The window gives this customer's layout its service statement, which
    // marks the text rows by a null product code.
    EXPECT_TRUE(window->PreparaImpressao({1}, QStringLiteral("drumont")).isEmpty());

    print(ImprimeEspelhoDrumont, {1});

    EXPECT_EQ(row(32), line({{2, "LINHA UM LINHA DOIS"}, {65, "     12,50"}}));
    // The font value can hold several flags, so the test masks out the one it wants and ignores
    // the others.
    EXPECT_EQ(page().cell(32, 2).fonte & matrix::comp20, matrix::comp20);
    EXPECT_EQ(row(33), line({{11, "B CARGA"}, {65, "     80,00"}}));
    EXPECT_EQ(row(34), line({{2, "C TEXTO"}}));
    // A service line is a product line without a code.
    EXPECT_EQ(row(35), line({{11, "D SERVICO"},
                             {69, "        ,000"},
                             {87, "9999"},
                             {93, "041"},
                             {100, "UN"},
                             {103, "       2,000"},
                             {122, "    25,00"},
                             {145, "     50,00"},
                             {160, " 0"}}));

    // A lower loading order on the load: the load-order row is skipped but kept.
    insert(QStringLiteral("orvik_ven.pedido"), {{"sequencial_pedido", 501},
                                                {"codigo_empresa", 1},
                                                {"codigo_cliente", 10},
                                                {"sequencial_romaneio", 40},
                                                {"data_emissao", "2026-02-28T00:00:00"},
                                                {"situacao", "F"},
                                                {"ordem_carregamento", 1}});
    // Each run adds a job to the list, so the earlier one is dropped before the second is read.
    jobs.clear();
    print(ImprimeEspelhoDrumont, {1});
    // Order 1 now comes before this note's order 2 on the same load. Row 33 is left blank, and the
    // next text stays on 34 instead of moving up.
    EXPECT_EQ(row(33), QString());
    EXPECT_EQ(row(34), line({{2, "C TEXTO"}}));

    // The other layouts get the statement that gives every row the code 0.
    window->PreparaImpressao({1}, QStringLiteral("corvel"));
    jobs.clear();
    print(mirror::ImprimeEspelhoCorvel, {1});
    EXPECT_EQ(cell(22, 15, 7), QStringLiteral("B CARGA"));
}

// Ten products get ten different classifications, 2 to 11. The list has room for eight, on rows 77
// to 84, and the other two are left out without an error.
TEST_F(DrumontTest, AtMostEightClassificationsAreListed)
{
    nota(1, 7, QStringLiteral("A"));
    for (int i = 2; i <= 11; ++i) {
        insert(QStringLiteral("orvik_fis.classificacao_fiscal"),
               {{"id_classificacao_fiscal", i},
                {"codigo_classificacao", QStringLiteral("C%1").arg(i)},
                {"codigo_ncm", "N"}});
        // The item goes in before the update, which can only change a product row that already
        // exists. Classification i goes to product i.
        item(1, 1000 + i);
        sql(QStringLiteral(
                "update orvik_ven.produto set id_classificacao_fiscal = %1 where sequencial_produto = %1")
                .arg(i));
    }

    print(ImprimeEspelhoDrumont, {1});

    // Only the leading C is compared, which leaves the order of the classifications open.
    for (int r = 77; r <= 84; ++r)
        EXPECT_EQ(cell(r, 2, 1), QStringLiteral("C")) << r;
    EXPECT_EQ(row(85), QString());
}
