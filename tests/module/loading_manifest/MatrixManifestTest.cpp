// The dot-matrix manifest (SpeedButton1) on the fixture: the job is captured
// through a sink factory and its pages checked line by line.

#include "ManifestFixture.h"

#include "loading_manifest/MatrixManifest.h"
#include "loading_manifest/TF_Rel_Expedicao.h"
#include "manifest/RunManifest.h"

#include "db/Query.h"
#include "matrix/FontSet.h"
#include "matrix/Routing.h"
#include "matrix/TRDprint.h"
#include "ui/Interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>
#include <ostream>
#include <tuple>

using manifest::TF_Rel_Expedicao;

namespace {

// A text as placed on a page: row, column, font set as passed, text.
using Placed = std::tuple<int, int, int, QString>;

std::vector<Placed> placedOn(const matrix::Page& page)
{
    std::vector<Placed> placed;
    for (const matrix::Placement& p : page.placements())
        placed.emplace_back(p.row, p.column, p.fonte, p.text);
    return placed;
}

// The text placed at (row, column), if any (the last one placed there).
std::optional<QString> textAt(const matrix::Page& page, int row, int column)
{
    std::optional<QString> found;
    for (const matrix::Placement& p : page.placements())
        if (p.row == row && p.column == column)
            found = p.text;
    return found;
}

QStringList rowsOf(const matrix::Page& page)
{
    QStringList rows;
    for (int row = 1; row <= page.rows(); ++row)
        rows << page.rowText(row);
    return rows;
}

// What a row prints on paper: each stretch of text with its start in 1/120".
std::vector<std::pair<int, QString>> onPaper(const matrix::Page& page, int row)
{
    std::vector<std::pair<int, QString>> runs;
    for (const matrix::TextRun& run : page.runs(row))
        runs.emplace_back(run.x, page.text(run));
    return runs;
}

QString footerOf(const matrix::Page& page)
{
    return textAt(page, 63, 74).value_or(QStringLiteral("<none>"));
}

int countAt(const matrix::Page& page, int row, int column)
{
    int count = 0;
    for (const matrix::Placement& p : page.placements())
        count += p.row == row && p.column == column;
    return count;
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

namespace std {
inline void PrintTo(const Placed& p, ostream* os)
{
    *os << "(" << std::get<0>(p) << "," << std::get<1>(p) << "," << std::get<2>(p) << ",\""
        << std::get<3>(p).toStdString() << "\")";
}
} // namespace std

class MatrixManifest : public ManifestFixture
{
  protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        // 30: one item of 1234.5 units of product code 12 (2 kg each).
        sql(QStringLiteral(
            "INSERT INTO ORVIK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA, "
            "ID_EMBALAGEM, ESPECIE_VOLUME, PESO_LIQUIDO) VALUES (6, 12, 'Alcatra', 1, 1, 'CX', 2)"));
        addManifest(30, 301, 100, {{3011, 6, 1234.5}});
        // 31: fifty item lines of one customer on one loading place.
        std::vector<Item> items;
        for (int i = 0; i < 50; ++i)
            items.push_back({3100 + i, 1, 1});
        addManifest(31, 311, 100, items);
        // 32: forty products, one item each, so the summary runs past line 60.
        items.clear();
        for (int i = 0; i < 40; ++i) {
            sql(QStringLiteral(
                    "INSERT INTO ORVIK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                    "SEQUENCIAL_LINHA, ID_EMBALAGEM, ESPECIE_VOLUME, PESO_LIQUIDO) "
                    "VALUES (%1, %1, 'Corte %1', 1, 1, 'CX', 1)")
                    .arg(100 + i));
            items.push_back({3200 + i, 100 + i, 1});
        }
        addManifest(32, 321, 100, items);
    }

    struct Item
    {
        int sequencial;
        int produto;
        double quantidade;
    };

    void addManifest(int romaneio, int pedido, int cliente, const std::vector<Item>& items)
    {
        sql(QStringLiteral("INSERT INTO ORVIK_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, "
                           "SEQUENCIAL_REGIAO_VENDA) VALUES (%1, 1, TRUNC(SYSDATE), 1)")
                .arg(romaneio));
        sql(QStringLiteral(
                "INSERT INTO ORVIK_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                "CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, "
                "SITUACAO, ORDEM_CARREGAMENTO) VALUES (%1, 1, %2, 10, %3, 1, TRUNC(SYSDATE), 'A', 1)")
                .arg(pedido)
                .arg(cliente)
                .arg(romaneio));
        for (const Item& item : items)
            sql(QStringLiteral(
                    "INSERT INTO ORVIK_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                    "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, EXPEDIDO, MODO_EMBARQUE) "
                    "VALUES (%1, %2, %3, 'U', :quantidade, 0, 'L')")
                    .arg(item.sequencial)
                    .arg(pedido)
                    .arg(item.produto),
                {{QStringLiteral("quantidade"), item.quantidade}});
    }

    // Marks the manifests and clicks "Matricial"; the jobs it opened.
    std::vector<matrix::Job> print(const QList<int>& manifests)
    {
        if (!window)
            window = openWindow();
        window->DBGrid1->clearSelection();
        mark(*window, manifests);
        std::vector<matrix::Job> jobs;
        matrix::ScopedSinkFactory capture([&](const matrix::JobSettings&) {
            return std::make_unique<matrix::JobRecorder>(
                [&](matrix::Job&& job) { jobs.push_back(std::move(job)); });
        });
        window->SpeedButton1->click();
        return jobs;
    }

    std::unique_ptr<TF_Rel_Expedicao> window;
};

TEST_F(MatrixManifest, OneManifestOnOneLoadingPlaceFillsOnePage)
{
    const std::vector<matrix::Job> jobs = print({12});
    ASSERT_EQ(jobs.size(), 1u);
    const matrix::Job& job = jobs[0];
    EXPECT_EQ(job.settings.title, QStringLiteral("Romaneio 12 - Matricial")); // its name in the print queue
    EXPECT_EQ(job.settings.rows, 66);
    EXPECT_EQ(job.settings.columns, 80);
    EXPECT_EQ(job.settings.lpp, matrix::LinhasPorPolegada::Seis);
    EXPECT_EQ(job.settings.defaultPitch, matrix::FonteTamanho::S10cpp);
    ASSERT_EQ(job.pages.size(), 1u);

    const QString agente =
        scalar(QStringLiteral("SELECT SUBSTR(ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE(12), 1, 250) "
                              "FROM DUAL"))
            .toString();
    using namespace matrix;
    const std::vector<Placed> expected = {
        {3, 25, expandido, QStringLiteral("Expedição - Romaneio: 12")},
        {4, 2, normal, QStringLiteral("Empresa: ") + window->combo_empresas->currentText()},
        {5, 2, normal, QStringLiteral("Romaneio: 12")},
        {6, 2, normal, QStringLiteral("Agente: ") + agente},
        {6, 40, normal, QStringLiteral("Cidade: Ponta Grossa")},
        {6, 70, normal, QStringLiteral("UF: PR")},
        {7, 2, normal, QStringLiteral("Data: ") + today()},
        {8, 2, normal, QStringLiteral("Pedido: 1")},
        {9, 2, normal, QStringLiteral("Observação:  ")},
        {10, 2, comp12, QStringLiteral("Local Embarque : 0")},
        {12, 2, comp12, QStringLiteral("Carrg.")},
        {12, 10, comp12, QStringLiteral("Cliente Nome Fantasia")},
        {12, 32, comp12, QStringLiteral("Produto")},
        {12, 65, comp12, QStringLiteral("QTDE")},
        {12, 70, comp12, QStringLiteral("Unid.")},
        {13, 2, comp17, QStringLiteral("1 - FUNDO")},
        {13, 10, comp17, QStringLiteral("101 - Mercado B")},
        {13, 32, comp12, QStringLiteral("Costela congelada")},
        {13, 64, comp17, QStringLiteral("    8,00")},
        {13, 72, comp17, QStringLiteral("UN")},
        {13, 74, comp17, QString()},
        {16, 2, normal, QStringLiteral("Resumo por Produto - Local Embarque 0")},
        {17, 5, comp12, QStringLiteral("Produto")},
        {17, 56, comp12, QStringLiteral("Total(Unidades)")},
        {17, 70, comp12, QStringLiteral("Total(Quilos)")},
        {18, 2, comp12, QStringLiteral("Caixas")},
        {18, 8, comp17, QStringLiteral("1002")},
        {18, 13, comp12, QStringLiteral("Costela congelada")},
        {18, 63, comp17, QStringLiteral("    8,00")},
        {18, 74, comp17, QStringLiteral("   200,000")},
        {19, 63, comp17, QStringLiteral("    8,00")},
        {19, 74, comp17, QStringLiteral("   200,000")},
        {63, 2, comp12, QStringLiteral("Orvik - Sistemas Corporativos")},
        {63, 74, comp12, QStringLiteral("Pag: 1")},
    };
    // An empty text places nothing.
    std::vector<Placed> placeable;
    for (const Placed& p : expected)
        if (!std::get<3>(p).isEmpty())
            placeable.push_back(p);
    EXPECT_EQ(placedOn(job.pages[0]), placeable);

    // The grid: header 3 to 10, blank 11, headings 12, the customer and its
    // first item on 13, two blank lines, the summary, nothing until the footer.
    const QStringList rows = rowsOf(job.pages[0]);
    for (int row : {1, 2, 11, 14, 15, 20, 40, 62, 64, 66})
        EXPECT_EQ(rows[row - 1], QString()) << "row " << row;
    EXPECT_EQ(rows[2], QString(24, QLatin1Char(' ')) + QStringLiteral("Expedição - Romaneio: 12"));
    EXPECT_EQ(rows[12].left(31), QStringLiteral(" 1 - FUND101 - Mercado B").leftJustified(31));
    EXPECT_EQ(rows[62],
              QStringLiteral(" Orvik - Sistemas Corporativos").leftJustified(73) + QStringLiteral("Pag: 1"));

    // On paper the condensed texts are narrower than their character count:
    // the loading position ends at column 7.25, before the customer at 10, and
    // both totals headings are whole, the first ending at column 68.5 before
    // the second at 70. (The plain-text grid above, one character a column,
    // cuts them where the next text starts.)
    using Runs = std::vector<std::pair<int, QString>>;
    EXPECT_EQ(onPaper(job.pages[0], 13).at(0), (Runs::value_type{12, QStringLiteral("1 - FUNDO")}));
    EXPECT_EQ(onPaper(job.pages[0], 17), (Runs{{48, QStringLiteral("Produto")},
                                               {660, QStringLiteral("Total(Unidades)")},
                                               {828, QStringLiteral("Total(Quilos)")}}));
}

TEST_F(MatrixManifest, ItemsPastLineSixtyContinueOnANewPageWithoutSummary)
{
    const std::vector<matrix::Job> jobs = print({31});
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 2u);
    const matrix::Page& first = jobs[0].pages[0];
    const matrix::Page& second = jobs[0].pages[1];

    // Page 1: items on lines 13 to 60, no summary, the footer.
    for (int row = 13; row <= 60; ++row)
        EXPECT_EQ(textAt(first, row, 32), QStringLiteral("Picanha resfriada")) << "row " << row;
    EXPECT_FALSE(textAt(first, 61, 32));
    for (int row = 61; row <= 62; ++row)
        EXPECT_EQ(first.rowText(row), QString()) << "row " << row;
    for (const matrix::Placement& p : first.placements())
        EXPECT_FALSE(p.text.startsWith(QStringLiteral("Resumo por Produto"))) << p.row;
    EXPECT_EQ(footerOf(first), QStringLiteral("Pag: 1"));

    // Page 2: header, headings, the customer again with the 49th item, the 50th, the summary.
    EXPECT_EQ(textAt(second, 3, 25), QStringLiteral("Expedição - Romaneio: 31"));
    EXPECT_EQ(textAt(second, 12, 10), QStringLiteral("Cliente Nome Fantasia"));
    EXPECT_EQ(textAt(second, 13, 10), QStringLiteral("100 - Mercado A"));
    EXPECT_EQ(textAt(second, 13, 32), QStringLiteral("Picanha resfriada"));
    EXPECT_EQ(textAt(second, 14, 32), QStringLiteral("Picanha resfriada"));
    EXPECT_FALSE(textAt(second, 15, 32));
    EXPECT_EQ(textAt(second, 17, 2), QStringLiteral("Resumo por Produto - Local Embarque 0"));
    EXPECT_EQ(textAt(second, 19, 63), QStringLiteral("   50,00"));
    EXPECT_EQ(textAt(second, 20, 63), QStringLiteral("   50,00")); // total
    EXPECT_EQ(footerOf(second), QStringLiteral("Pag: 2"));
}

TEST_F(MatrixManifest, ASummaryPastLineSixtyGoesOnUnderANewHeader)
{
    const std::vector<matrix::Job> jobs = print({32});
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 2u);
    const matrix::Page& first = jobs[0].pages[0];
    const matrix::Page& second = jobs[0].pages[1];

    // Items on 13 to 52, two blank lines, the title on 55, headings on 56,
    // four summary lines up to line 60, then the footer.
    EXPECT_TRUE(textAt(first, 52, 32));
    EXPECT_FALSE(textAt(first, 53, 32));
    EXPECT_EQ(textAt(first, 55, 2), QStringLiteral("Resumo por Produto - Local Embarque 0"));
    EXPECT_EQ(textAt(first, 56, 56), QStringLiteral("Total(Unidades)"));
    for (int row = 57; row <= 60; ++row)
        EXPECT_EQ(textAt(first, row, 2), QStringLiteral("Caixas")) << "row " << row;
    EXPECT_EQ(first.rowText(61), QString());
    EXPECT_EQ(footerOf(first), QStringLiteral("Pag: 1"));

    // The rest under the header and the summary headings, then the totals.
    EXPECT_EQ(textAt(second, 3, 25), QStringLiteral("Expedição - Romaneio: 32"));
    EXPECT_EQ(textAt(second, 12, 56), QStringLiteral("Total(Unidades)"));
    for (int row = 13; row <= 48; ++row)
        EXPECT_EQ(textAt(second, row, 2), QStringLiteral("Caixas")) << "row " << row;
    EXPECT_EQ(textAt(second, 49, 63), QStringLiteral("   40,00"));
    EXPECT_FALSE(textAt(second, 49, 2));
    EXPECT_EQ(countAt(second, 63, 74), 1);
    EXPECT_EQ(footerOf(second), QStringLiteral("Pag: 2"));
}

TEST_F(MatrixManifest, ALoadingPlaceChangeEndsThePageWithItsSummary)
{
    // Manifest 7: place 0 (two packaging types, two customers), then place 2.
    const std::vector<matrix::Job> jobs = print({7});
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 2u);
    const matrix::Page& first = jobs[0].pages[0];
    const matrix::Page& second = jobs[0].pages[1];

    EXPECT_EQ(textAt(first, 10, 2), QStringLiteral("Local Embarque : 0"));
    const std::vector<std::pair<int, QString>> items = {{13, QStringLiteral("Picanha resfriada")},
                                                        {14, QStringLiteral("Picanha resfriada")},
                                                        {15, QStringLiteral("Costela congelada")}};
    for (const auto& [row, produto] : items)
        EXPECT_EQ(textAt(first, row, 32), produto) << "row " << row;
    // Each customer block starts with its loading position and name.
    EXPECT_EQ(textAt(first, 13, 10), QStringLiteral("100 - Mercado A"));
    EXPECT_EQ(textAt(first, 14, 2), QStringLiteral("2 - PORTA"));
    EXPECT_EQ(textAt(first, 14, 10), QStringLiteral("101 - Mercado B"));
    EXPECT_EQ(textAt(first, 15, 10), QStringLiteral("100 - Mercado A"));
    EXPECT_EQ(first.rowText(16), QString());
    EXPECT_EQ(textAt(first, 17, 2), QStringLiteral("Resumo por Produto - Local Embarque 0"));
    EXPECT_EQ(footerOf(first), QStringLiteral("Pag: 1"));

    EXPECT_EQ(textAt(second, 10, 2), QStringLiteral("Local Embarque : 2"));
    EXPECT_EQ(textAt(second, 13, 10), QStringLiteral("100 - Mercado A"));
    EXPECT_EQ(textAt(second, 13, 32), QStringLiteral("Coração bovino"));
    EXPECT_EQ(textAt(second, 13, 74), QStringLiteral("(S/LEITOR)"));
    EXPECT_EQ(textAt(second, 14, 10), QStringLiteral("101 - Mercado B"));
    EXPECT_EQ(textAt(second, 14, 32), QStringLiteral("Fígado bovino"));
    EXPECT_EQ(textAt(second, 14, 72), QStringLiteral("KG"));
    EXPECT_EQ(textAt(second, 17, 2), QStringLiteral("Resumo por Produto - Local Embarque 2"));
    EXPECT_EQ(footerOf(second), QStringLiteral("Pag: 2"));
    // Place 2 has pieces and boxes: two summary blocks, each with its headings.
    int headings = 0;
    for (const matrix::Placement& p : second.placements())
        headings += p.text == QStringLiteral("Total(Unidades)");
    EXPECT_EQ(headings, 2);
}

// A loading place whose last item lands near the footer: its summary is never
// lost, never runs into the footer, and goes on a new page under a header of
// its own place when the page has no room for it.
TEST_F(MatrixManifest, AFinishedLoadingPlaceAlwaysGetsItsSummary)
{
    struct Case
    {
        int local0; // items of place 0, on lines 13 on
        int local2; // items of place 2 after them
        int pages;
    };
    const Case cases[] = {
        {46, 1, 3}, // last item of place 0 on line 58: its summary starts on line 60
        {47, 1, 3}, // on line 59: no room, a page of its own
        {48, 1, 3}, // on line 60
        {46, 0, 2}, // the manifest ends on line 58: no room after its blank line
        {47, 0, 2}, {48, 0, 2},
    };
    int romaneio = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local0 << " + " << c.local2);
        std::vector<Item> items;
        for (int i = 0; i < c.local0; ++i)
            items.push_back({romaneio * 100 + i, 1, 1});
        for (int i = 0; i < c.local2; ++i)
            items.push_back({romaneio * 100 + 50 + i, 4, 2});
        addManifest(romaneio, romaneio * 10 + 1, 100, items);
        window.reset();
        const std::vector<matrix::Job> jobs = print({romaneio});
        ++romaneio;
        ASSERT_EQ(jobs.size(), 1u);
        const std::vector<matrix::Page>& pages = jobs[0].pages;
        EXPECT_EQ(pages.size(), size_t(c.pages));

        QStringList resumos;
        int linhasItem = 0;
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const matrix::Page& page = pages[i];
            EXPECT_EQ(footerOf(page), QStringLiteral("Pag: %1").arg(i + 1));
            for (const matrix::Placement& p : page.placements()) {
                // Nothing but the footer on its line or below.
                if (p.row >= 63) {
                    EXPECT_TRUE(p.row == 63 && (p.text == QStringLiteral("Orvik - Sistemas Corporativos") ||
                                                p.text.startsWith(QStringLiteral("Pag: "))))
                        << p.row << " " << p.text.toStdString();
                }
                if (p.text.startsWith(QStringLiteral("Resumo por Produto - Local Embarque "))) {
                    // Under the header of the place it sums up.
                    resumos << p.text.mid(36);
                    EXPECT_EQ(textAt(page, 10, 2), QStringLiteral("Local Embarque : ") + p.text.mid(36));
                }
                // A customer line always carries an item.
                if (p.column == 10 && p.fonte == matrix::comp17) {
                    EXPECT_TRUE(textAt(page, p.row, 32)) << "customer alone on row " << p.row;
                }
                linhasItem += p.column == 32 && p.row > 12;
            }
        }
        EXPECT_EQ(linhasItem, c.local0 + c.local2);
        EXPECT_EQ(resumos, c.local2 ? QStringList({QStringLiteral("0"), QStringLiteral("2")})
                                    : QStringList{QStringLiteral("0")});
    }
}

TEST_F(MatrixManifest, NumbersFollowTheirMasksWithBrazilianSeparators)
{
    const std::vector<matrix::Job> jobs = print({30});
    ASSERT_EQ(jobs.size(), 1u);
    const matrix::Page& page = jobs[0].pages.at(0);
    EXPECT_EQ(textAt(page, 13, 64), QStringLiteral("1.234,50"));
    EXPECT_EQ(textAt(page, 18, 8), QStringLiteral("0012"));
    EXPECT_EQ(textAt(page, 18, 63), QStringLiteral("1.234,50"));
    EXPECT_EQ(textAt(page, 18, 74), QStringLiteral("  2469,000"));
    EXPECT_EQ(textAt(page, 19, 63), QStringLiteral("1.234,50"));
}

// When the next manifest starts, the finished one still gets the summary of
// its last loading place, and every page has exactly one footer.
TEST_F(MatrixManifest, EachManifestEndsWithItsSummaryAndOneFooterPerPage)
{
    struct Case
    {
        QList<int> marked;
        QStringList headers;   // manifest of each page's header
        QStringList summaries; // loading place summarised on each page ("" none)
    };
    const Case cases[] = {
        // 7 ends on place 2, 12 starts on place 0.
        {{7, 12}, {"7", "7", "12"}, {"0", "2", "0"}},
        // 9 and 12 both on place 0.
        {{9, 12}, {"9", "12"}, {"0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked.size() == 2 ? c.marked[0] : 0);
        const std::vector<matrix::Job> jobs = print(c.marked);
        ASSERT_EQ(jobs.size(), 1u);
        const std::vector<matrix::Page>& pages = jobs[0].pages;
        ASSERT_EQ(pages.size(), size_t(c.headers.size()));
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(textAt(pages[i], 3, 25), QStringLiteral("Expedição - Romaneio: ") + c.headers[int(i)]);
            EXPECT_EQ(countAt(pages[i], 63, 74), 1);
            EXPECT_EQ(footerOf(pages[i]), QStringLiteral("Pag: %1").arg(i + 1));
            QStringList titles;
            for (const matrix::Placement& p : pages[i].placements())
                if (p.text.startsWith(QStringLiteral("Resumo por Produto - Local Embarque ")))
                    titles << p.text.mid(36);
            EXPECT_EQ(titles, QStringList{c.summaries[int(i)]});
        }
    }
    // With invoice data the header ends on line 13 and the headings are on 15.
    const std::vector<matrix::Job> jobs = print({9});
    const matrix::Page& page = jobs.at(0).pages.at(0);
    EXPECT_EQ(textAt(page, 9, 2), QStringLiteral("Invoice: INV-2024-77"));
    EXPECT_EQ(textAt(page, 10, 2), QStringLiteral("Ordem Venda: 501"));
    EXPECT_EQ(textAt(page, 11, 2), QStringLiteral("Container: MSCU1234567"));
    EXPECT_EQ(textAt(page, 12, 2), QStringLiteral("Observação: Exportação"));
    EXPECT_EQ(textAt(page, 13, 2), QStringLiteral("Local Embarque : 0"));
    EXPECT_EQ(textAt(page, 15, 2), QStringLiteral("Carrg."));
    EXPECT_EQ(textAt(page, 16, 32), QStringLiteral("Picanha resfriada"));
}

TEST_F(MatrixManifest, AMarkedManifestWithoutRowsStillTakesAPass)
{
    // 17 has only a cancelled order: its pass starts where 12's ended.
    const std::vector<matrix::Job> jobs = print({12, 17});
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 2u);
    const matrix::Page& second = jobs[0].pages[1];
    EXPECT_EQ(textAt(second, 3, 25), QStringLiteral("Expedição - Romaneio: 12"));
    EXPECT_EQ(textAt(second, 12, 2), QStringLiteral("Carrg."));
    EXPECT_FALSE(textAt(second, 13, 32));
    EXPECT_EQ(textAt(second, 15, 2), QStringLiteral("Resumo por Produto - Local Embarque 0"));
    EXPECT_EQ(footerOf(second), QStringLiteral("Pag: 2"));
}

TEST_F(MatrixManifest, RowsAreOrderedWhetherOrNotThePageReportRanBefore)
{
    const std::vector<matrix::Job> before = print({7});
    window->B_Visualiza->click();
    ASSERT_EQ(interaction.jobs().size(), 1u);
    const std::vector<matrix::Job> after = print({7});
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    ASSERT_EQ(before[0].pages.size(), after[0].pages.size());
    for (size_t i = 0; i < before[0].pages.size(); ++i)
        EXPECT_EQ(rowsOf(before[0].pages[i]), rowsOf(after[0].pages[i]));
    EXPECT_TRUE(window->Q_Relatorio->Active());
}

TEST_F(MatrixManifest, NoMarkedManifestShowsTheMessageAndOpensNoJob)
{
    const std::vector<matrix::Job> jobs = print({});
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !")});
    EXPECT_TRUE(interaction.printDialogs().empty());
}

TEST_F(MatrixManifest, SummaryOrderFollowsTheCodeOption)
{
    // Place 0 of manifest 7 has boxes of products 1001 and 1002; by description
    // "Costela" comes before "Picanha", by code 1001 first.
    window = openWindow();
    for (bool porCodigo : {false, true}) {
        window->chkOrdenarResumo->setChecked(porCodigo);
        const std::vector<matrix::Job> jobs = print({7});
        const matrix::Page& page = jobs.at(0).pages.at(0);
        EXPECT_EQ(textAt(page, 19, 8), porCodigo ? QStringLiteral("1001") : QStringLiteral("1002"));
        EXPECT_EQ(textAt(page, 20, 8), porCodigo ? QStringLiteral("1002") : QStringLiteral("1001"));
    }
}

namespace {

// A printer that fails when the first page is finished.
class FailingSink : public matrix::PageSink
{
  public:
    explicit FailingSink(int& ended) : ended_(ended) {}
    void begin(const matrix::JobSettings&) override {}
    void page(const matrix::Page&) override
    {
        if (pages_++ == 0)
            throw matrix::PrintError(QStringLiteral("impressora sem papel"));
    }
    void end() override { ++ended_; }

  private:
    int& ended_;
    int pages_ = 0;
};

} // namespace

TEST_F(MatrixManifest, AFailureEndsTheJobAndReachesTheErrorWindow)
{
    window = openWindow();
    mark(*window, {7});
    int ended = 0;
    {
        matrix::ScopedSinkFactory failing(
            [&](const matrix::JobSettings&) { return std::make_unique<FailingSink>(ended); });
        window->SpeedButton1->click();
    }
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(manifest::RDprint1(*window).isOpen());
    ASSERT_FALSE(interaction.modalRuns().empty());
    EXPECT_EQ(interaction.modalRuns().back().objectName, QStringLiteral("F_Erro"));
    // The one-action guard is released: the next printout runs.
    EXPECT_EQ(print({12}).size(), 1u);
}

TEST_F(MatrixManifest, TheWindowOwnsOneMatrixComponent)
{
    window = openWindow();
    matrix::TRDprint& rd = manifest::RDprint1(*window);
    EXPECT_EQ(&rd, &manifest::RDprint1(*window));
    EXPECT_EQ(rd.parent(), window.get());
    EXPECT_FALSE(rd.OpcoesPreview().Preview);
    EXPECT_TRUE(rd.MostrarProgresso());
    EXPECT_EQ(rd.NumerodeCopias(), 1);
}

// `quintara-host manifest --action matricial`: the job as files in --out.
TEST_F(MatrixManifest, HostDriverWritesTheJobAsTextEscpAndJson)
{
    QTemporaryDir dir;
    QString errors;
    QTextStream err(&errors);
    const int code = hostmanifest::runManifest({QStringLiteral("--mark"), QStringLiteral("7,12"),
                                                QStringLiteral("--action"), QStringLiteral("matricial"),
                                                QStringLiteral("--out"), dir.path()},
                                               err, [](bool) {
                                                   TF_Rel_Expedicao w;
                                                   ui::Interaction::current().runModal(w);
                                               });
    ASSERT_EQ(code, 0) << errors.toStdString();

    QFile text(dir.filePath(QStringLiteral("matrix-01.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QStringList pages = QString::fromUtf8(text.readAll()).split(QStringLiteral("\f\n"));
    ASSERT_EQ(pages.size(), 3);
    const QStringList lines = pages[0].split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 67); // 66 rows, each ended by a line feed
    EXPECT_EQ(lines[2], QString(24, QLatin1Char(' ')) + QStringLiteral("Expedição - Romaneio: 7"));
    EXPECT_TRUE(lines[62].endsWith(QStringLiteral("Pag: 1")));

    QFile escp(dir.filePath(QStringLiteral("matrix-01.escp")));
    ASSERT_TRUE(escp.open(QIODevice::ReadOnly));
    EXPECT_TRUE(escp.readAll().startsWith(QByteArray("\x1b@")));

    QFile json(dir.filePath(QStringLiteral("matrix-01.json")));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(json.readAll()).object();
    EXPECT_EQ(root[QStringLiteral("pageCount")].toInt(), 3);
    // The print job is named after what it prints, not after the component.
    EXPECT_EQ(root[QStringLiteral("settings")].toObject()[QStringLiteral("title")].toString(),
              QStringLiteral("Romaneios 12, 7 - Matricial")); // in grid order
    const QJsonObject first = root[QStringLiteral("texts")].toArray().at(0).toObject();
    EXPECT_EQ(first[QStringLiteral("text")].toString(), QStringLiteral("Expedição - Romaneio: 7"));
    EXPECT_EQ(first[QStringLiteral("font")].toInt(), matrix::expandido);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("matrix-02.txt"))));
}
