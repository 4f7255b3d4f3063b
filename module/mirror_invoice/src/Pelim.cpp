// Pelim: Baltessa's rules on a longer page of its own (100 rows, 165 columns,
// 8 lines per inch), without the issuing company's lines. The page settings
// stay on the host's component after the job.
#include "mirror_invoice/FamilyLayout.h"
#include "mirror_invoice/Layouts.h"

namespace mirror {

void ImprimeEspelhoPelim(QWidget** window)
{
    FamilyLayout l;
    l.page = PageSettings{100, 165, matrix::LinhasPorPolegada::Oito, matrix::FonteTamanho::S20cpp};
    l.companyLines = false;
    l.corvelRules = false;
    l.memoColumn = 22;
    l.nota = {1, 127};
    l.naturezaDescricao = {11, 12};
    l.naturezaCodigo = {11, 58};
    l.nomeCliente = {15, 12};
    l.cgcCliente = {15, 110};
    l.dataEmissao = {15, 149};
    l.enderecoCliente = {18, 12};
    l.bairroCliente = {18, 86};
    l.cepCliente = {18, 120};
    l.dataSaida = {18, 149};
    l.cidadeCliente = {20, 12};
    l.foneCliente = {20, 66};
    l.ufCliente = {20, 97};
    l.inscricaoCliente = {20, 104};

    l.firstItemRow = 31;
    l.colCodigo = 11;
    l.colDescricao = 20;
    l.colQuantidade = 79;
    l.colClassificacao = 86;
    l.colSituacao = 91;
    l.colUnidade = 99;
    l.colPeso = 109;
    l.colUnitario = 124;
    l.colTotal = 145;
    l.colAliquota = 157;

    l.totalsRow1 = 58;
    l.totalsRow2 = 61;
    l.totalsColumns = {23, 52, 83, 111, 141};
    l.carrierRow1 = 65;
    l.carrierRow2 = 67;
    l.volumesRow = 70;
    l.carrierColumns1 = {12, 101, 106, 133};
    l.carrierColumns2 = {12, 87, 127, 133};
    l.volumeColumns = {15, 25, 59, 120, 141};
    l.summaryRow = 75;
    l.footer = {{80, 10}, {81, 10}, {82, 30}, {83, 10}, {84, 10}};
    ImprimeFamilia(window, l);
}

} // namespace mirror
