// Baltessa and Pelim: where they differ from Corvel.

#include "MirrorFixture.h"

#include "mirror_invoice/Layouts.h"

// Both tests of these layouts write one note, print it and read the captured page back by row and
// column. For Baltessa the note has a freight, a body text and a Suframa discount, the three
// things this layout treats in its own way. The discount becomes a product line of zeros, the body
// text follows it, and the freight is not printed.
TEST_F(MirrorFixture, BaltessaPrintsTheSuframaRowAsAProductLineAndAlwaysTheWeight)
{
    nota(1, 7, QStringLiteral("A"), {{"frete", 80}, {"observacoes_corpo", "ENTREGAR PELA MANHA"}});
    // The item's weight, 20,50, is expected at column 97 whatever its quantity; the Suframa row
    // fills the same columns with an empty weight and zero amounts.
    item(1, 1001, {{"quantidade", 12}});
    // The amount 150,50 is not expected anywhere on the page: its row only shows zeros.
    insert(QStringLiteral("orvik_mat.nota_saida_suframa"),
           {{"sequencial_nota_saida", 1}, {"desconto_suframa", 150.5}});

    print(mirror::ImprimeEspelhoBaltessa, {1});

    EXPECT_EQ(cell(21, 97, 7), QStringLiteral("  20,50"));
    EXPECT_EQ(row(22), line({{97, "    ,00"}, {113, "      0,00"}, {135, "      0,00"}, {149, "0,0"}}));
    // Body text at column 22 on row 24 (two rows taken, one for the discounts);
    // no extra row and no freight clause.
    EXPECT_EQ(row(24), line({{22, "ENTREGAR PELA MANHA"}}));
    // All rows down to 42 are checked, so that any extra row or freight clause after the body text
    // would be noticed.
    for (int r = 25; r <= 42; ++r)
        EXPECT_EQ(row(r), QString()) << r;
    // The note has a freight of 80, yet the box shows 0,00.
    EXPECT_EQ(cell(45, 26, 4), QStringLiteral("0,00"));
    EXPECT_EQ(cell(5, 148, 6), QStringLiteral("000007"));
}

// Pelim sets a page of 100 rows by 165 columns and places every field by its own cells. The note
// leads to a load and the load to a driver, so the foot of the page can show all three.
TEST_F(MirrorFixture, PelimUsesItsOwnPageAndCellsAndLeavesTheSettings)
{
    // Employee 8 is the load's driver, and his name reaches the page only through load 40, which
    // the note refers to.
    insert(QStringLiteral("orvik_rh.funcionario"), {{"codigo_funcionario", 8}, {"nome", "CARLOS MOTORISTA"}});
    insert(QStringLiteral("orvik_ven.romaneio"), {{"sequencial_romaneio", 40},
                                                  {"codigo_empresa", 1},
                                                  {"data", "2026-03-01T00:00:00"},
                                                  {"codigo_motorista", 8}});
    nota(1, 7, QStringLiteral("A"), {{"sequencial_romaneio", 40}});
    // The first item is on row 31, so the 28th is on 31 + 27 = 58, the row that also takes the
    // total.
    for (int i = 1; i <= 28; ++i)
        item(1, 1000 + i);

    print(mirror::ImprimeEspelhoPelim, {1});

    ASSERT_EQ(jobs.size(), 1u);
    const matrix::JobSettings& settings = jobs.front().settings;
    EXPECT_EQ(settings.rows, 100);
    EXPECT_EQ(settings.columns, 165);
    EXPECT_EQ(settings.lpp, matrix::LinhasPorPolegada::Oito);
    EXPECT_EQ(settings.defaultPitch, matrix::FonteTamanho::S20cpp);

    // No company lines; the number at the top right.
    for (int r = 2; r <= 8; ++r)
        EXPECT_EQ(row(r), QString()) << r;
    // Apart from this number the top eight rows are blank, where other layouts have the company
    // and the number on row 5.
    EXPECT_EQ(row(1), line({{127, "000007"}}));
    EXPECT_EQ(row(15),
              line({{12, "10 - MERCADO BOM PRECO"}, {110, "11.222.333/0001-81"}, {149, "02/03/2026"}}));
    EXPECT_EQ(row(20), line({{12, "SAO PAULO"}, {66, "1133334444"}, {97, "SP"}, {104, "110042490114"}}));
    EXPECT_EQ(row(31), line({{11, "   1001"},
                             {20, "PRODUTO 1001"},
                             {79, "    010"},
                             {86, "02013"},
                             {91, "000"},
                             {99, "KG"},
                             {109, "  20,50"},
                             {124, "     10,00"},
                             {145, "    100,00"},
                             {157, "12,0"}}));
    EXPECT_EQ(cell(58, 11, 7), QStringLiteral("   1028"));
    // The total fills columns 141 to 148. The item's amount field starts at 145, but its digits
    // 100,00 only start at 149, so the two do not collide.
    EXPECT_EQ(cell(58, 141, 8), QStringLiteral("1.000,00"));
    EXPECT_EQ(row(61), line({{23, "0,00"}, {52, "0,00"}, {83, "0,00"}, {111, "0,00"}, {141, "1.000,00"}}));
    EXPECT_EQ(row(70), line({{15, "12"}, {25, "CAIXAS"}, {59, "EXEMPLO"}, {120, "250,50"}, {141, "240,25"}}));
    EXPECT_EQ(cell(75, 85, 8), QStringLiteral("Nat. Op."));
    // Only the start of this row and of row 83 is compared; what follows the label is left open.
    EXPECT_TRUE(row(80).startsWith(QStringLiteral("         Pedido ")));
    EXPECT_EQ(row(81), line({{10, "Romaneio 40"}}));
    EXPECT_EQ(row(82), line({{30, "Vencimento"}}));
    EXPECT_TRUE(row(83).startsWith(QStringLiteral("         Representante")));
    EXPECT_EQ(row(84), line({{10, "Motorista: CARLOS MOTORISTA"}}));

    // The settings stay on the host's component: a later Corvel runs on them.
    EXPECT_EQ(window->RDprint->TamanhoQteLinhas(), 100);
    // Dropped so that front() below is the Corvel job and not the Pelim one.
    jobs.clear();
    print(mirror::ImprimeEspelhoCorvel, {1});
    // Corvel is expected to take over rows, columns and line spacing as it finds them, so its form
    // depends on what was printed before in the same window.
    EXPECT_EQ(jobs.front().settings.rows, 100);
    EXPECT_EQ(jobs.front().settings.columns, 165);
    EXPECT_EQ(jobs.front().settings.lpp, matrix::LinhasPorPolegada::Oito);
}
