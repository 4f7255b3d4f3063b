#pragma once
// The note body that the Corvel, Baltessa and Pelim layouts share: the same
// steps in the same order, differing in cell positions and in three rules.

#include "mirror_invoice/PrintFrame.h"

#include <array>
#include <optional>

namespace mirror {

struct FamilyLayout
{
    std::optional<PageSettings> page; // none: the host's settings stay

    // Issuing company lines (rows 4 to 8, column 5); Pelim prints none.
    bool companyLines = true;
    Cell nota, naturezaDescricao, naturezaCodigo;
    Cell nomeCliente, cgcCliente, dataEmissao;
    Cell enderecoCliente, bairroCliente, cepCliente, dataSaida;
    Cell cidadeCliente, foneCliente, ufCliente, inscricaoCliente;

    int firstItemRow = 21;
    int colCodigo = 5, colDescricao = 15, colQuantidade = 60, colClassificacao = 70, colSituacao = 76,
        colUnidade = 84, colPeso = 97, colUnitario = 113, colTotal = 135, colAliquota = 149;
    // Corvel: the Suframa row prints its text and discount, column colPeso
    // shows the quantity when the item has a billing unit, a short body gets
    // an extra row, and a freight clause follows the observations.
    bool corvelRules = true;
    int memoColumn = 9;

    int totalsRow1 = 43, totalsRow2 = 45;
    std::array<int, 5> totalsColumns{26, 60, 85, 120, 148};
    int carrierRow1 = 48, carrierRow2 = 50, volumesRow = 52;
    std::array<int, 4> carrierColumns1{9, 94, 103, 138};    // name, freight type, plate, tax number
    std::array<int, 4> carrierColumns2{9, 79, 124, 138};    // address, city, state, registration
    std::array<int, 5> volumeColumns{20, 34, 65, 130, 148}; // count, kind, brand, gross, net
    int summaryRow = 54;                                    // ICMS summary and tax-list price block
    FooterCells footer{{59, 10}, {60, 10}, {60, 30}, {61, 10}, {62, 10}};
};

void ImprimeFamilia(QWidget** window, const FamilyLayout& layout);

} // namespace mirror
