// The job around the notes and the rules every layout shares.

#include "MirrorFixture.h"

#include "mirror_invoice/Layouts.h"
#include "mirror_invoice/PrintFrame.h"
#include "rtl/Exception.h"

using mirror::ImprimeEspelhoCorvel;

// The dialog comes before everything else: a cancelled one ends the run before a job is opened,
// the header statement is changed or the items are queried. The tests after this one follow the
// rest of the run, from the selected notes through their order and pages to the closing of the
// job, also when an error ends it. The later ones check the shared text helpers and the blocks at
// the foot of a note.
TEST_F(MirrorFixture, CancelledPrintDialogOpensNoJobAndTouchesNoQuery)
{
    nota(1, 7, QStringLiteral("A"));
    // Without the preview the run asks through the print dialog, which the scripted interaction
    // answers.
    window->RDprint->OpcoesPreview().Preview = false;
    interaction.answerPrintDialog(ui::PrintChoice::cancelled());
    // A run that goes on adds its own lines to this statement, so an unchanged text proves that it
    // stopped earlier.
    const QStringList before = window->Q_Imprime_Nota->SQL().lines();

    print(ImprimeEspelhoCorvel, {1});

    EXPECT_TRUE(jobs.empty());
    ASSERT_EQ(interaction.printDialogs().size(), 1u);
    EXPECT_EQ(interaction.printDialogs().front().request.title,
              QStringLiteral("Impressão do Espelho das Notas de Saída"));
    EXPECT_EQ(window->Q_Imprime_Nota->SQL().lines(), before);
    EXPECT_FALSE(window->Q_Item_Nota->Active());
}

// Two copies are passed on as a setting of one job; the notes are not printed twice.
TEST_F(MirrorFixture, AcceptedPrintDialogPrintsWithTheChosenCopies)
{
    nota(1, 7, QStringLiteral("A"));
    window->RDprint->OpcoesPreview().Preview = false;
    ui::PrintChoice choice;
    choice.accepted = true;
    choice.copies = 2;
    interaction.answerPrintDialog(choice);

    print(ImprimeEspelhoCorvel, {1});

    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs.front().settings.copies, 2);
}

// The keys are selected as 1 and 2, but their numbers are 12 and 7, so key 2 comes out first. Note
// 3 is there to show that the selection limits the job.
TEST_F(MirrorFixture, NotesPrintInNumberOrderEachOnItsOwnPageInOneJob)
{
    nota(1, 12, QStringLiteral("A"));
    nota(2, 7, QStringLiteral("A"));
    nota(3, 9, QStringLiteral("A")); // not selected

    print(ImprimeEspelhoCorvel, {1, 2});

    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs.front().pages.size(), 2u);
    EXPECT_EQ(cell(5, 148, 6, 0), QStringLiteral("000007"));
    EXPECT_EQ(cell(5, 148, 6, 1), QStringLiteral("000012"));
    EXPECT_FALSE(window->Q_Imprime_Nota->Active());
    // The last two lines are the ones the run adds: the filter on the stored selection, then the
    // order by note number.
    const QStringList lines = window->Q_Imprime_Nota->SQL().lines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT "
                                                      "NUMERO FROM ORVIK.CLAUSULA_IN WHERE CHAVE = 1)"));
    EXPECT_EQ(lines.last(), QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA"));

    // A second run starts again from the host's base text.
    print(ImprimeEspelhoCorvel, {2});
    // If the lines were added to the text left by the first run, the statement would be longer
    // now.
    EXPECT_EQ(window->Q_Imprime_Nota->SQL().lines().size(), lines.size());
}

// Two ways to end up without notes: the window refuses an empty selection with a message, and the
// layout itself, called directly, copes with a statement that returns no row.
TEST_F(MirrorFixture, AJobWithoutNotesFeedsNoForm)
{
    // The host refuses an empty selection.
    try {
        print(ImprimeEspelhoCorvel, {});
        // Reached only if nothing was thrown. FAIL ends the test by returning, so the handler
        // below does not catch it.
        FAIL() << "an empty selection was printed";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Selecione ao menos uma nota."));
    }
    // Called all the same, with no key-1 row or one the header statement does
    // not let through, the layout opens and closes its job, and nothing goes
    // to the printer.
    nota(1, 7, QStringLiteral("A"));
    item(1, 1001);
    // The first case stores no row at all; the second stores key 99, which no note has.
    for (const QList<double>& selecao : {QList<double>{}, QList<double>{99}}) {
        // Storing the selection directly goes round the window's refusal, so the layout is really
        // called with nothing to print.
        window->GravaSelecao(selecao);
        // The layouts take the address of a widget variable. The local one only lends the pointer;
        // the window stays owned by the fixture.
        QWidget* variable = window.get();
        ImprimeEspelhoCorvel(&variable);
        EXPECT_TRUE(jobs.empty()) << selecao.size();
        EXPECT_FALSE(window->RDprint->isOpen());
        EXPECT_FALSE(window->Q_Imprime_Nota->Active());
    }
}

// Note 7 has origin A and prints normally; note 12 has origin S and is the one that reads the
// broken service statement. The error therefore comes in the middle of a job, after one complete
// note.
TEST_F(MirrorFixture, ErrorWhileANotePrintsClosesTheJobAndPassesOn)
{
    nota(1, 7, QStringLiteral("A"));
    nota(2, 12, QStringLiteral("S"));
    servico(2, QStringLiteral("FRETE"));
    // The host's service statement lacks a column the layout reads.
    window->Q_Item_Nota_Servico->SQL().setLines(
        {QStringLiteral("SELECT 0 CODIGO_PRODUTO, S.DESCRICAO FROM ORVIK_VEN.ITEM_SAIDA_SERVICO S"),
         QStringLiteral(" WHERE S.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA")});

    try {
        print(ImprimeEspelhoCorvel, {1, 2});
        FAIL() << "the missing column was not reported";
    } catch (const rtl::Exception& e) {
        // The message has to name the column that is missing, not just report a failure.
        EXPECT_TRUE(e.message().contains(QStringLiteral("QUANTIDADE"))) << e.message().toStdString();
    }
    // The pages placed so far went out; the component is free for the next job.
    ASSERT_EQ(jobs.size(), 1u);
    // The second page exists because the header of note 12 was placed before its items were read.
    ASSERT_EQ(jobs.front().pages.size(), 2u);
    EXPECT_EQ(cell(5, 148, 6, 1), QStringLiteral("000012"));
    EXPECT_FALSE(window->RDprint->isOpen());

    jobs.clear();
    // Only note 1 is printed this time, since the service statement is still broken and note 2
    // would fail again.
    print(ImprimeEspelhoCorvel, {1});
    EXPECT_EQ(jobs.size(), 1u);
}

// Fills with blanks on the left up to the width. Blanks already in the text count: " 12 " has four
// characters and gets one more for width 5. Text longer than the width comes back whole, not cut.
TEST(MirrorText, CompletaEsquerda)
{
    EXPECT_EQ(mirror::CompletaEsquerda(QStringLiteral("12"), 5), QStringLiteral("   12"));
    EXPECT_EQ(mirror::CompletaEsquerda(QStringLiteral(" 12 "), 5), QStringLiteral("  12 "));
    EXPECT_EQ(mirror::CompletaEsquerda(QStringLiteral("123456"), 5), QStringLiteral("123456"));
    EXPECT_EQ(mirror::CompletaEsquerda(QString(), 3), QStringLiteral("   "));
}

// The separators stand at fixed places and do not depend on the digits being there. For J the
// groups are 2, 3, 3, 4 and 2 digits, for F 3, 3, 3 and 2. With 1234 and J the first group takes
// 12, the second gets the remaining 34, and the others stay empty: 12.34./-.
TEST(MirrorText, CustomerTaxNumber)
{
    const struct
    {
        const char* digits;
        const char* tipo;
        const char* shaped;
    } cases[] = {
        {"11222333000181", "J", "11.222.333/0001-81"},
        {"", "J", "../-"},
        {"12345678901", "F", "123.456.789-01"},
        {"", "F", "..-"},
        {"1234", "J", "12.34./-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mirror::FormataCgcCliente(QString::fromLatin1(c.digits), QString::fromLatin1(c.tipo)),
                  QString::fromLatin1(c.shaped))
            << c.digits << " " << c.tipo;
}

// The counters advance once for each line break, not for each printed line. "a", an empty line and
// "c" hold two breaks, so linha goes from 30 to 32 and total from 5 to 7, with c on row 32 and row
// 31 left blank. Accented letters come out without their accents.
TEST(MirrorText, ImprimeMemoRowsAndCounters)
{
    const struct
    {
        const char* text;
        int advanced;
        std::vector<std::pair<int, const char*>> rows; // row offset, text
    } cases[] = {
        {"uma linha", 0, {{0, "uma linha"}}},
        {"primeira\r\nsegunda", 1, {{0, "primeira"}, {1, "segunda"}}},
        {"so uma\r\n", 1, {{0, "so uma"}}},
        {"a\r\n\r\nc", 2, {{0, "a"}, {2, "c"}}},
        {"Observação\r\nfim", 1, {{0, "Observacao"}, {1, "fim"}}},
    };
    for (const auto& c : cases) {
        matrix::Job captured;
        // Each case gets its own recorder and printer, so no row of an earlier text can remain on
        // the page.
        matrix::ScopedSinkFactory capture([&](const matrix::JobSettings&) {
            return std::make_unique<matrix::JobRecorder>(
                [&](matrix::Job&& job) { captured = std::move(job); });
        });
        matrix::TRDprint printer;
        printer.setTamanhoQteColunas(170);
        printer.Abrir();
        // Different starting values show whether both counters move by the same amount without
        // being mixed up.
        mirror::Counters counters{30, 5};
        mirror::ImprimeMemo(printer, counters, 9, QString::fromUtf8(c.text));
        // Closing hands the job to the recorder, so the page can be read only after this.
        printer.Fechar();
        EXPECT_EQ(counters.linha, 30 + c.advanced) << c.text;
        EXPECT_EQ(counters.total, 5 + c.advanced) << c.text;
        const matrix::Page& page = captured.pages.at(0);
        // A break at the end of the text moves the counters but prints nothing: "so uma" leaves
        // linha at 31 while row 30 is the last one used.
        EXPECT_EQ(page.lastUsedRow(), 30 + c.rows.back().first) << c.text;
        // The text is placed at column 9, hence the eight blanks before it.
        for (const auto& [offset, expected] : c.rows)
            EXPECT_EQ(page.rowText(30 + offset), QString(8, u' ') + QString::fromLatin1(expected)) << c.text;
    }
}

TEST_F(MirrorFixture, BodyTextOf300CharactersTakesThreeRows)
{
    // A different letter for each part shows exactly where the text is cut: after 140 characters,
    // after another 140, and 20 are left.
    const QString text = QString(140, u'a') + QString(140, u'b') + QString(20, u'c');
    nota(1, 7, QStringLiteral("S"), {{"observacoes_corpo", text}});
    servico(1, QStringLiteral("SERVICO"));

    print(ImprimeEspelhoCorvel, {1});

    // Item on 21, discount step moves to 23; the text on 23, 24 and 25.
    EXPECT_EQ(row(23), QString(8, u' ') + QString(140, u'a'));
    EXPECT_EQ(row(24), QString(8, u' ') + QString(140, u'b'));
    EXPECT_EQ(row(25), QString(8, u' ') + QString(20, u'c'));
}

// Both discounts are taken from the same sum, 800 + 400 = 1.200,00: 2,5% gives 30,00 and 10% gives
// 120,00. Taken one after the other, the second would be 10% of 1.170,00, or 117,00.
TEST_F(MirrorFixture, DiscountLinesAndTaxObservations)
{
    nota(1, 7, QStringLiteral("A"), {{"desconto_promocional", 2.5}, {"desconto_concedido", 10}});
    insert(QStringLiteral("orvik_fis.grupo_tributario"),
           {{"id_grupo_tributario", 1}, {"observacao", "ICMS DIFERIDO\r\nCONFORME RICMS"}});
    // Both items belong to tax group 1, and its observation is printed once, with the line break
    // turned into a blank.
    item(1, 1001, {{"total_item", 800}, {"id_grupo_tributario", 1}});
    item(1, 1002, {{"total_item", 400}, {"id_grupo_tributario", 1}});

    print(ImprimeEspelhoCorvel, {1});

    // Items on 21 and 22; discounts on 24 and 25 over 1.200,00; one more row,
    // then the joined observation on 26.
    EXPECT_EQ(cell(24, 9, 18), QStringLiteral("DESCONTO (2,50%) :"));
    EXPECT_EQ(cell(24, 135, 10), QStringLiteral("     30,00"));
    EXPECT_EQ(cell(25, 9, 19), QStringLiteral("DESCONTO (10,00%) :"));
    EXPECT_EQ(cell(25, 135, 10), QStringLiteral("    120,00"));
    EXPECT_EQ(row(26), QString(8, u' ') + QStringLiteral("ICMS DIFERIDO CONFORME RICMS"));
    EXPECT_EQ(row(27), QString());
}

// The freight is printed if the sales parameter asks for it or if the note's freight table is of
// type 1. Type 2, or no table with the parameter off, gives 0,00.
TEST_F(MirrorFixture, FreightValueRule)
{
    const struct
    {
        int imprimeFrete;
        QVariant tipoTabela; // the note's freight table type; null: no table
        const char* cell;
    } cases[] = {
        {1, QVariant(), "80,00"},
        {0, 1, "80,00"},
        {0, 2, "0,00"},
        {0, QVariant(), "0,00"},
    };
    int seq = 0;
    for (const auto& c : cases) {
        ++seq;
        // The parameter stays in the database from one case to the next, so it is set every time.
        sql(QStringLiteral("update orvik_ven.parametros_venda set imprime_frete_nota = %1")
                .arg(c.imprimeFrete));
        QVariantMap columns{{"frete", 80}};
        // A null type stands for a note without a table: no table row is written and the note gets
        // no reference to one.
        if (!c.tipoTabela.isNull()) {
            insert(QStringLiteral("orvik_ven.tabela_frete"),
                   {{"id_tabela_frete", seq}, {"tipo_frete", c.tipoTabela}, {"aliquota_icms", 12}});
            columns["id_tabela_frete"] = seq;
        }
        nota(seq, 100 + seq, QStringLiteral("A"), columns);
        item(seq, 1001);
        jobs.clear();
        print(ImprimeEspelhoCorvel, {double(seq)});
        // Trimmed because the six columns read here are wider than 0,00.
        EXPECT_EQ(cell(45, 26, 6).trimmed(), QString::fromLatin1(c.cell)) << "case " << seq;
    }
}

// The list holds three columns of four entries, filled downwards: 1001 to 1004 at column 10, 1005
// to 1008 at 34 and 1009 to 1012 at 58. Items 1013 and 1014 are eligible but find no room.
TEST_F(MirrorFixture, PautaListsTwelveOfFourteenItemsInThreeColumns)
{
    nota(1, 7, QStringLiteral("A"));
    for (int i = 1; i <= 14; ++i) {
        // Every list price, 10 + i, lies above the unit price of 10, so all fourteen items
        // qualify.
        item(1, 1000 + i, {{"valor_unitario", 10}});
        insert(QStringLiteral("orvik_ven.item_preco"),
               {{"sequencial_tabela_preco", 9}, {"sequencial_produto", i}, {"preco", 10 + i}});
    }
    // A product priced below its unit price is not listed.
    item(1, 1015, {{"valor_unitario", 50}});
    insert(QStringLiteral("orvik_ven.item_preco"),
           {{"sequencial_tabela_preco", 9}, {"sequencial_produto", 15}, {"preco", 20}});

    print(ImprimeEspelhoCorvel, {1});

    EXPECT_EQ(cell(53, 10, 13), QStringLiteral("Pauta Fiscal:"));
    // The title appears once, while the column headings are repeated over each of the three
    // columns.
    EXPECT_EQ(row(53).count(QStringLiteral("Pauta Fiscal:")), 1);
    for (int column : {10, 34, 58})
        EXPECT_EQ(cell(54, column, 21), QStringLiteral("Produto   Valor Pauta")) << column;
    // An entry is 21 characters wide: the code right-aligned in 7, two blanks, and the price
    // right-aligned in 12.
    const auto entry = [](const char* code, const char* price) {
        return QStringLiteral("   ") + QLatin1String(code) + QStringLiteral("  ") +
               QStringLiteral("       ") + QLatin1String(price);
    };
    EXPECT_EQ(cell(55, 10, 21), entry("1001", "11,00"));
    EXPECT_EQ(cell(58, 10, 21), entry("1004", "14,00"));
    EXPECT_EQ(cell(55, 34, 21), entry("1005", "15,00"));
    EXPECT_EQ(cell(58, 58, 21), entry("1012", "22,00"));
    // The columns are 24 apart, so a fourth one would start at 58 + 24 = 82.
    EXPECT_EQ(cell(55, 82, 7), QStringLiteral("       "));
}

// The note's ICMS row is printed to the right of the price list, with amounts right-aligned and
// the remark filled up to 22 characters. The summary depends on a sales parameter as well as on
// the data.
TEST_F(MirrorFixture, IcmsSummaryForBrazilianCustomersOfOriginA)
{
    nota(1, 7, QStringLiteral("A"));
    item(1, 1001);
    insert(QStringLiteral("orvik_mat.nota_saida_icms"), {{"id_nota_saida_icms", 1},
                                                         {"sequencial_nota_saida", 1},
                                                         {"codigo_natureza_operacao", "5.101"},
                                                         {"base_calculo", 1234.5},
                                                         {"aliquota", 12},
                                                         {"imposto_debitado", 148.14},
                                                         {"observacao", "NORMAL"}});

    print(ImprimeEspelhoCorvel, {1});

    EXPECT_EQ(cell(54, 85, 70),
              QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
    EXPECT_EQ(cell(55, 86, 7), QStringLiteral("  5.101"));
    EXPECT_EQ(cell(55, 95, 12), QStringLiteral("    1.234,50"));
    EXPECT_EQ(cell(55, 108, 22), QStringLiteral("NORMAL                "));
    EXPECT_EQ(cell(55, 133, 12), QStringLiteral("      148,14"));
    EXPECT_EQ(cell(55, 150, 5), QStringLiteral("12,00"));

    // A base percentage turns the summary off.
    sql(QStringLiteral("update orvik_ven.parametros_venda set percentual_base = 10"));
    jobs.clear();
    // The ICMS row is still stored; only the parameter has changed, and the heading is gone.
    print(ImprimeEspelhoCorvel, {1});
    EXPECT_EQ(cell(54, 85, 8), QStringLiteral("        "));
}

// Goes from no variable at all, through a variable without a window, to a window that lacks a
// query and one whose printer has the wrong class. Each has to end in an exception with a message.
TEST_F(MirrorFixture, MissingComponentsAreNamed)
{
    nota(1, 7, QStringLiteral("A"));
    item(1, 1001);
    const auto messageOf = [&](QWidget** variable) {
        try {
            ImprimeEspelhoCorvel(variable);
        } catch (const rtl::Exception& e) {
            return e.message();
        }
        // An empty text means that nothing was thrown, which the checks below take as a failure.
        return QString();
    };

    EXPECT_FALSE(messageOf(nullptr).isEmpty());
    QWidget* empty = nullptr;
    EXPECT_FALSE(messageOf(&empty).isEmpty());

    const auto printMessage = [&] {
        try {
            print(ImprimeEspelhoCorvel, {1});
        } catch (const rtl::Exception& e) {
            return e.message();
        }
        return QString();
    };
    // Deleting the query also takes it out of the window's children, so a search by name no longer
    // finds it. The member is cleared because it would otherwise point to freed memory.
    delete window->Q_Resumo;
    window->Q_Resumo = nullptr;
    const QString message = printMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("'Q_Resumo'"))) << message.toStdString();
    // The job that was open when the component was missed is closed.
    EXPECT_EQ(jobs.size(), 1u);
    EXPECT_FALSE(window->RDprint->isOpen());

    // A component of the wrong kind.
    window->RDprint->setObjectName(QStringLiteral("Outro"));
    // A plain object takes over the name that the real printer has just given up. The search finds
    // it by name, and the message has to state the class that was expected. The window is its
    // parent and frees it.
    auto* impostor = new QObject(window.get());
    impostor->setObjectName(QStringLiteral("RDprint"));
    EXPECT_TRUE(printMessage().contains(QStringLiteral("TRDprint")));
}
