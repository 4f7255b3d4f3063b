// Quesnel: NCM and IPI columns, blocks placed by item count, totals rules,
// the three tax-block branches, footer and withheld-tax notice.

#include "MirrorFixture.h"

#include "mirror_invoice/Layouts.h"

using mirror::ImprimeEspelhoQuesnel;

// Tests of one layout. They work on note 1, numbered 7, unless a test adds its own, and they
// compare whole rows, so a text printed at a column not listed fails the comparison.
class QuesnelTest : public MirrorFixture
{
  protected:
    // Inserts note 1 and then count product items with codes 1001 up to 1000 + count. The columns
    // go to the note's header and not to the items, so a test that needs special item values
    // passes 0 and adds the items itself. The sequence is fixed at 1, so a test that calls this
    // twice first deletes the earlier rows.
    void notaComItens(int count, const QVariantMap& columns = {}, const QString& origem = QStringLiteral("A"))
    {
        nota(1, 7, origem, columns);
        for (int i = 1; i <= count; ++i)
            item(1, 1000 + i);
    }
    // The text is joined to the UPDATE as it stands, so several assignments are separated by
    // commas. There is no WHERE, so every row of the table changes. Call it before print, which
    // has to see the new values.
    void parametros(const QString& assignments)
    {
        sql(QStringLiteral("update orvik_ven.parametros_venda set ") + assignments);
    }
};

// Five items of 100,00 give the subtotal of 500,00, and the 10% discount gives 50,00. The total
// still reads 1.000,00 and not 450,00, so it is not worked out from the item lines.
TEST_F(QuesnelTest, FiveItemsWithADiscount)
{
    notaComItens(5, {{"desconto_promocional", 10}, {"observacoes_corpo", "ENTREGA\r\nURGENTE"}});

    print(ImprimeEspelhoQuesnel, {1});

    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs.front().settings.rows, 72);
    EXPECT_EQ(cell(7, 148, 6), QStringLiteral("000007"));
    EXPECT_EQ(row(26), line({{65, "NCM"}}));
    // Items start on row 28. Here 10 units at 10,00 give 100,00, and 20,500 is the figure that the
    // foot of the page adds up over the items.
    EXPECT_EQ(row(28), line({{5, "   1001"},
                             {15, "PRODUTO 1001"},
                             {60, "02013000"},
                             {77, "      20,500"},
                             {92, "000"},
                             {97, "KG"},
                             {105, "    010"},
                             {121, "     10,00"},
                             {147, "    100,00"},
                             {159, "12,00"}}));
    // The fifth item is on row 28 + 5 - 1 = 32, one row per item with no gaps.
    EXPECT_EQ(cell(32, 5, 7), QStringLiteral("   1005"));
    EXPECT_EQ(row(35), line({{121, "SUBTOTAL.........: "}, {147, "    500,00"}}));
    EXPECT_EQ(row(36), line({{121, "DESCONTO (10,00%) :"}, {147, "     50,00"}}));
    // cell keeps blanks, so the blank after the 17 dots is part of the check. The next check makes
    // sure that nothing is printed just before them.
    EXPECT_EQ(cell(37, 147, 18), QStringLiteral("................. "));
    EXPECT_EQ(cell(37, 140, 7), QStringLiteral("       "));
    EXPECT_EQ(row(38), line({{121, "VALOR TOTAL......: "}, {147, "  1.000,00"}}));
    // The line break inside the note's text becomes one blank, so both words share a row.
    EXPECT_EQ(row(39), line({{9, "ENTREGA URGENTE"}}));
    // 102,500 is 5 x 20,500, the sum over the items. With no items the header's net weight is
    // printed, as TotalsRules shows.
    EXPECT_EQ(row(54), line({{20, "12"}, {34, "CAIXAS"}, {130, "250,500"}, {148, "102,500"}}));
    EXPECT_EQ(row(62), line({{10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."}}));
}

// The rows do not follow one steady formula. With a discount, ten items put the subtotal on row
// 38, twelve on row 36 and thirteen on row 37, so a change to the placement has to be tried on
// both sides of these counts.
TEST_F(QuesnelTest, BlockRowsFollowTheItemCount)
{
    // Without a discount, nine items end on row 36 and the text comes on row 39, two rows being
    // left free. Ten items end on row 37 and the text follows at once on row 38.
    const struct
    {
        int items;
        bool discount;
        int subtotalRow; // 0: no discount block
        int observationRow;
    } cases[] = {
        {12, true, 36, 40}, {13, true, 37, 41}, {10, true, 38, 41}, {10, false, 0, 38}, {9, false, 0, 39},
    };
    // The cases share note 1, so its rows are deleted first, items before the header. Emptying
    // jobs makes the checks read this case's print and not the one before.
    for (const auto& c : cases) {
        sql(QStringLiteral("delete from orvik_ven.item_saida_produto"));
        sql(QStringLiteral("delete from orvik_mat.nota_saida"));
        notaComItens(c.items, {{"desconto_promocional", c.discount ? 10 : 0}, {"observacoes_corpo", "OBS"}});
        jobs.clear();
        print(ImprimeEspelhoQuesnel, {1});
        const std::string label = std::to_string(c.items) + (c.discount ? " with discount" : "");
        if (c.subtotalRow) {
            EXPECT_EQ(cell(c.subtotalRow, 121, 8), QStringLiteral("SUBTOTAL")) << label;
        }
        EXPECT_EQ(cell(c.observationRow, 9, 3), QStringLiteral("OBS")) << label;
    }
}

// The thirtieth item falls on row 28 + 30 - 1 = 57, and the page count stays at one. The code "
// 1030" starts at column 5, so the title written from column 10 replaces its last two digits and
// leaves "   10".
TEST_F(QuesnelTest, ThirtyItemsRunOverTheTotalsWithoutABreak)
{
    notaComItens(30);
    print(ImprimeEspelhoQuesnel, {1});
    ASSERT_EQ(jobs.front().pages.size(), 1u);
    EXPECT_EQ(cell(56, 5, 7), QStringLiteral("   1029"));
    // The last item shares row 57 with the tax block's title from column 10.
    EXPECT_EQ(cell(57, 5, 9), QStringLiteral("   10Nat."));
}

// The IPI rate and amount take columns 148 and 154, so the columns before them move left: the item
// total goes from 147 to 127 and the quantity from 105 to 95.
TEST_F(QuesnelTest, IpiColumnsAndStamp)
{
    parametros(QStringLiteral("imprime_ipi_nota = 1, utiliza_selo_fiscal = 1"));
    notaComItens(0, {{"selo_fiscal", "000123"}, {"imposto_icms_substituicao", 5}, {"valor_total_ipi", 7}});
    // Added by hand because notaComItens gives its columns to the header only.
    item(1, 1001, {{"aliquota_ipi", 5}, {"valor_ipi", 5}});

    print(ImprimeEspelhoQuesnel, {1});

    EXPECT_EQ(row(24), line({{9, "ESTA NF ACOMPANHA SELO FISCAL N. 000123"}}));
    EXPECT_EQ(row(28), line({{5, "   1001"},
                             {15, "PRODUTO 1001"},
                             {60, "02013000"},
                             {70, "      20,500"},
                             {86, "000"},
                             {92, "KG"},
                             {95, "    010"},
                             {103, "     10,00"},
                             {127, "    100,00"},
                             {142, "12,00"},
                             {148, "5,00"},
                             {154, "    5,00"}}));
    // These two amounts come from the header. The item's IPI is 5 and the header's is 7, so 7,00
    // on row 47 shows which one is used.
    EXPECT_EQ(cell(45, 116, 4), QStringLiteral("5,00"));
    EXPECT_EQ(cell(47, 116, 4), QStringLiteral("7,00"));
}

// One note without items covers several rules: blank volume species are printed as DIVERSOS, the
// freight of 80 has its own box, and the ICMS base prints as 0,00 until the line of business
// changes.
TEST_F(QuesnelTest, TotalsRules)
{
    notaComItens(0, {{"base_icms_substituicao", 10},
                     {"especie_volumes", "   "},
                     {"categoria_serosa", 1},
                     {"frete", 80},
                     {"observacoes", "TEXTO DOS TOTAIS"}});

    print(ImprimeEspelhoQuesnel, {1});

    EXPECT_EQ(row(43), line({{45, "TEXTO DOS TOTAIS"}}));
    EXPECT_EQ(row(45), line({{26, "0,00"}, {60, "0,00"}, {85, "10,00"}, {120, "0,00"}, {148, "1.000,00"}}));
    EXPECT_EQ(row(47), line({{26, "80,00"}, {60, "0,00"}, {85, "0,00"}, {120, "0,00"}, {148, "1.000,00"}}));
    EXPECT_EQ(cell(54, 34, 8), QStringLiteral("DIVERSOS"));
    // No item weight: the header's net weight.
    EXPECT_EQ(cell(54, 148, 7), QStringLiteral("240,250"));

    // The "SOAP" line of business keeps the ICMS base; DESTACA_ICMS 0 hides the amount.
    sql(QStringLiteral("update orvik_fis.empresa set ramo_atividade = 'SOAP'"));
    // The base and the amount are governed apart: after both updates the base is back at 1.000,00
    // while the amount stays at zero.
    sql(QStringLiteral("update orvik_mat.nota_saida set destaca_icms = 0"));
    jobs.clear();
    print(ImprimeEspelhoQuesnel, {1});
    EXPECT_EQ(cell(45, 26, 8), QStringLiteral("1.000,00"));
    // The two blanks after the zero show that no longer figure is printed there.
    EXPECT_EQ(cell(45, 60, 6), QStringLiteral("0,00  "));
}

// Freight is taken out of the ICMS line and shown on a row of its own. The base is 1000 - 100 =
// 900,00. The tax on the freight is 12% of 100 = 12,00, which leaves 120 - 12 = 108,00 for the
// products.
TEST_F(QuesnelTest, IcmsLinesLessTheFreight)
{
    parametros(QStringLiteral("imprime_frete_nota = 1"));
    // The note refers to this row through id_tabela_frete, so the same id has to be used in both.
    insert(QStringLiteral("orvik_ven.tabela_frete"),
           {{"id_tabela_frete", 1}, {"tipo_frete", 2}, {"aliquota_icms", 12}});
    notaComItens(1, {{"frete", 100}, {"id_tabela_frete", 1}});
    insert(QStringLiteral("orvik_mat.nota_saida_icms"), {{"id_nota_saida_icms", 1},
                                                         {"sequencial_nota_saida", 1},
                                                         {"codigo_natureza_operacao", "5.101"},
                                                         {"base_calculo", 1000},
                                                         {"aliquota", 12},
                                                         {"imposto_debitado", 120},
                                                         {"observacao", "NORMAL"}});

    print(ImprimeEspelhoQuesnel, {1});

    EXPECT_EQ(row(57), line({{10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"}}));
    EXPECT_EQ(
        row(58),
        line({{10, "  5.101"}, {19, "      900,00"}, {32, "NORMAL"}, {57, "      108,00"}, {74, "12,00"}}));
    EXPECT_EQ(row(59), line({{10, QStringLiteral("Base Cálculo FRETE:")},
                             {30, "   100,00"},
                             {42, "Valor ICMS Frete:"},
                             {58, "    12,00"},
                             {67, " Aliq:"},
                             {74, "12,00"}}));
}

// The base is 20% of the freight, 500 x 0,20 = 100,00, and the tax to be withheld is 12% of that
// base, 12,00.
TEST_F(QuesnelTest, FreightServiceClause)
{
    parametros(QStringLiteral("imprime_frete_nota = 1, percentual_base = 20"));
    insert(QStringLiteral("orvik_ven.tabela_frete"),
           {{"id_tabela_frete", 1}, {"tipo_frete", 2}, {"aliquota_icms", 12}});
    notaComItens(1, {{"frete", 500}, {"id_tabela_frete", 1}, {"tipo_frete", "F"}}, QStringLiteral("S"));
    // The product item made by notaComItens is removed, so the service is the note's one item.
    sql(QStringLiteral("delete from orvik_ven.item_saida_produto"));
    servico(1, QStringLiteral("FRETE"));

    print(ImprimeEspelhoQuesnel, {1});

    EXPECT_EQ(row(57), line({{10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"}}));
    EXPECT_EQ(row(58), line({{10, "VALOR DA PRESTACAO R$              500,00"}}));
    EXPECT_EQ(row(59), line({{10, "BASE DE CALCULO    R$              100,00"}}));
    EXPECT_EQ(row(60), line({{10, "ICMS A SER RETIDO  R$               12,00"}}));
    EXPECT_EQ(row(61), line({{10, "RESPONSAVEL PELO ICMS - QUESNEL INDUSTRIA DE ALIMENTOS LTDA"}}));
    // Origin "S": no order footer.
    EXPECT_EQ(row(62), QString());

    // The clerk's current note has freight paid by the receiver; same state: no withholding.
    sql(QStringLiteral("update orvik_fin.cliente set uf = 'SC'"));
    window->ListaNotas(QDate(2026, 3, 1), QDate(2026, 3, 31));
    jobs.clear();
    print(ImprimeEspelhoQuesnel, {1});
    // Rows 59 and 60 held the base and the tax in the first print; both have to be empty now.
    EXPECT_EQ(row(59), QString());
    EXPECT_EQ(row(60), QString());
}

// The notice takes three rows, and its start depends on what is above it. Note 1 has no order
// footer and starts it on row 62; note 2 has the footer there and starts it on row 66.
TEST_F(QuesnelTest, WithheldTaxNotice)
{
    sql(QStringLiteral("update orvik_fis.empresa set ramo_atividade = 'SOAP'"));
    nota(1, 7, QStringLiteral("S"));
    nota(2, 8, QStringLiteral("A"));

    print(ImprimeEspelhoQuesnel, {1, 2});

    const QString first =
        QStringLiteral("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS");
    EXPECT_EQ(row(62), line({{10, first}}));
    EXPECT_EQ(row(63),
              line({{10, "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278"}}));
    EXPECT_EQ(row(64), line({{10, "DO RICMS."}}));
    // After the order footer the notice starts on the agent's row.
    EXPECT_EQ(cell(62, 10, 10, 1), QStringLiteral("FAVOR DEVO"));
    EXPECT_EQ(row(66, 1), line({{10, first}}));
    EXPECT_EQ(cell(68, 10, 9, 1), QStringLiteral("DO RICMS."));
}

// The window's item statement is set to the other method's text before the print. The item has to
// print from it, and the statement has to be the same afterwards.
TEST_F(QuesnelTest, OtherBillingMethodKeepsTheItemStatement)
{
    sql(QStringLiteral("update orvik.config_orvik set calculo_faturamento = 'OUTRO'"));
    notaComItens(1, {}, QStringLiteral("S"));
    window->Q_Item_Nota->SQL().setLines(window->Q_Item_Nota_MetodoC->SQL().lines());

    print(ImprimeEspelhoQuesnel, {1});

    EXPECT_EQ(cell(28, 5, 7), QStringLiteral("   1001"));
    EXPECT_EQ(window->Q_Item_Nota->SQL().lines(), window->Q_Item_Nota_MetodoC->SQL().lines());
}

// Prints a product note and a service note in one run, to show that the items of one do not reach
// the page of the other.
TEST_F(QuesnelTest, OtherBillingMethodWorksFromTheWindowsOwnItemStatement)
{
    sql(QStringLiteral("update orvik.config_orvik set calculo_faturamento = 'OUTRO'"));
    nota(1, 7, QStringLiteral("A"));
    item(1, 1001);
    item(1, 1002);
    nota(2, 8, QStringLiteral("S"));
    servico(2, QStringLiteral("ARMAZENAGEM"));
    // Taken before the print, so that the last check can tell whether printing left the statement
    // changed.
    const QStringList inicial = window->Q_Item_Nota->SQL().lines();

    print(ImprimeEspelhoQuesnel, {1, 2});

    // Each note with its own items, of either origin, on the statement the
    // window started with.
    ASSERT_EQ(jobs.front().pages.size(), 2u);
    EXPECT_EQ(cell(28, 5, 7, 0), QStringLiteral("   1001"));
    EXPECT_EQ(cell(29, 5, 7, 0), QStringLiteral("   1002"));
    // The empty row after the last item shows that the service of note 2 is not listed under note
    // 1.
    EXPECT_EQ(row(30, 0), QString());
    EXPECT_EQ(cell(28, 15, 11, 1), QStringLiteral("ARMAZENAGEM"));
    EXPECT_EQ(row(29, 1), QString());
    EXPECT_EQ(window->Q_Item_Nota->SQL().lines(), inicial);
}
