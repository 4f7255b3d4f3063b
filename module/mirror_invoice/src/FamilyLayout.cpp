/*
 * Prints invoices on a shared form whose rows and columns come from a FamilyLayout, so a customer
 * such as Pelim supplies positions, page settings and switches. ImprimeFamilia hands imprimeNota
 * to ExecutaEspelho, which calls it for each selected note. Within a note, one Counters value
 * carries the current row through items, discounts and observations, while header, totals and
 * footer sit at rows fixed by the layout. Later steps read queries that earlier steps opened, so
 * their order matters.
 */
#include "mirror_invoice/FamilyLayout.h"

#include "rtl/StrUtils.h"
#include "text/FixedPitch.h"

namespace mirror {

namespace {

void imprimeCabecalho(const EspelhoNotaSaida& window, const FamilyLayout& l)
{
    matrix::TRDprint& printer = window.RDprint();
    const auto texto = [&](const char* name) { return Cabecalho(window, QLatin1String(name)).AsString(); };
    const auto imp = [&](Cell c, const QString& value) { printer.Imp(c.row, c.column, value); };

    // The company block has fixed cells in rows 4 to 8; a layout can switch it off but not move
    // it.
    if (l.companyLines) {
        printer.ImpF(4, 5, texto("EMPRESA"), matrix::expandido);
        printer.Imp(5, 5, texto("EMDERECO"));
        printer.Imp(6, 5, texto("CIDADE"));
        printer.Imp(7, 5, texto("CNPJ"));
        printer.Imp(8, 5, texto("INSCRICAO_ESTADUAL"));
    }
    printer.ImpF(l.nota.row, l.nota.column,
                 Formata(mask::Nota, Cabecalho(window, QStringLiteral("NOTA_SAIDA")).AsInteger()),
                 matrix::expandido);
    // Copy counts from 1, so this keeps the first 40 characters. Description and code can share a
    // row, as in Pelim's layout (columns 12 and 58), and a longer text could run into the code.
    printer.ImpF(l.naturezaDescricao.row, l.naturezaDescricao.column,
                 rtl::Copy(texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), matrix::comp17);
    imp(l.naturezaCodigo, texto("CODIGO_NATUREZA_OPERACAO"));
    imp(l.nomeCliente, texto("NOME_CLIENTE"));
    imp(l.cgcCliente, FormataCgcCliente(texto("CGC_CLIENTE"), texto("TIPO_PESSOA")));
    imp(l.dataEmissao, texto("DATA_EMISSAO"));
    imp(l.enderecoCliente, texto("ENDERECO_CLIENTE"));
    imp(l.bairroCliente, texto("BAIRRO_CLIENTE"));
    imp(l.cepCliente, texto("CEP_CLIENTE"));
    imp(l.dataSaida, texto("DATA_SAIDA"));
    imp(l.cidadeCliente, texto("CIDADE_CLIENTE"));
    imp(l.foneCliente, texto("FONE_CLIENTE"));
    imp(l.ufCliente, texto("UF_CLIENTE"));
    imp(l.inscricaoCliente, texto("INSCRICAO_ESTADUAL_CLIENTE"));
}

void imprimeLinhaProduto(const EspelhoNotaSaida& window, const FamilyLayout& l, int row)
{
    matrix::TRDprint& printer = window.RDprint();
    const auto campo = [&](const char* name) -> db::Field& { return Item(window, QLatin1String(name)); };

    printer.Imp(row, l.colCodigo,
                CompletaEsquerda(Formata(mask::Codigo, campo("CODIGO_PRODUTO").AsFloat()), 7));
    printer.Imp(row, l.colDescricao, rtl::Copy(campo("DESCRICAO").AsString(), 1, 40));
    const double quantidade = campo("QUANTIDADE").AsFloat();
    // A zero quantity leaves its column blank, yet the weight column below still gets a figure.
    if (quantidade != 0)
        printer.Imp(row, l.colQuantidade, CompletaEsquerda(Formata(mask::Quantidade, quantidade), 7));
    printer.Imp(row, l.colClassificacao, rtl::Copy(campo("CODIGO_CLASSIFICACAO").AsString(), 1, 5));
    printer.Imp(row, l.colSituacao, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
    printer.Imp(row, l.colUnidade, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
    // Compared with the word NULL as text, not with IsNull(). Under corvelRules a different unit
    // text puts the quantity, in its own mask, where the net weight would stand.
    const bool porQuantidade =
        l.corvelRules && campo("CODIGO_UNIDADE_MEDIDA_FATURAM").AsString() != QLatin1String("NULL");
    printer.Imp(row, l.colPeso,
                CompletaEsquerda(porQuantidade ? Formata(mask::Quantidade, quantidade)
                                               : Formata(mask::Peso, campo("PESO_LIQUIDO").AsFloat()),
                                 7));
    printer.Imp(row, l.colUnitario,
                CompletaEsquerda(Formata(mask::Valor, campo("VALOR_UNITARIO").AsFloat()), 10));
    printer.Imp(row, l.colTotal, CompletaEsquerda(Formata(mask::Valor, campo("TOTAL_ITEM").AsFloat()), 10));
    printer.Imp(row, l.colAliquota, Formata(mask::Aliquota, campo("ALIQUOTA_ICMS").AsFloat()));
}

// The Suframa discount row of origin "A": its text and the discount amount.
void imprimeLinhaSuframa(const EspelhoNotaSaida& window, const FamilyLayout& l, Counters& counters)
{
    const db::Field& texto = Item(window, QStringLiteral("OBSERVACOES_CORPO"));
    // Without a text the amount is skipped too, but imprimeItens still advances, so the item keeps
    // an empty row.
    if (texto.IsNull())
        return;
    ImprimeMemo(window.RDprint(), counters, l.memoColumn, texto.AsString());
    const double desconto = Item(window, QStringLiteral("DESCONTO_SUFRAMA")).AsFloat();
    // ImprimeMemo leaves linha on the last row it reached, so the amount stands beside the end of
    // the text: two lines begun on row 31 put the amount on row 32.
    if (desconto != 0)
        window.RDprint().Imp(counters.linha, 140, modtext::AlinhaDireita(Formata(mask::Valor, desconto), 10));
}

void imprimeItens(const EspelhoNotaSaida& window, const FamilyLayout& l, Counters& counters)
{
    // Must already be open on its first row, which PreparaItens sees to. The walk leaves it at
    // Eof.
    db::Query& itens = window.Q_Item_Nota();
    while (!itens.Eof()) {
        // An item without a product code is a discount text only under corvelRules; other layouts
        // print it as a product.
        if (l.corvelRules && Item(window, QStringLiteral("CODIGO_PRODUTO")).IsNull())
            imprimeLinhaSuframa(window, l, counters);
        else
            imprimeLinhaProduto(window, l, counters.linha);
        counters.advance();
        itens.Next();
    }
}

void imprimeClausulaFrete(const EspelhoNotaSaida& window, Counters& counters)
{
    const double frete = Cabecalho(window, QStringLiteral("FRETE")).AsFloat();
    if (frete <= 0)
        return;
    // Only total grows here; linha stays on the clause's own row.
    ++counters.total;
    window.RDprint().Imp(
        counters.linha, 9,
        QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
            Formata(mask::ValorCurto, frete));
}

void imprimeTotais(const EspelhoNotaSaida& window, const FamilyLayout& l)
{
    matrix::TRDprint& printer = window.RDprint();
    const auto valor = [&](const char* name) {
        return Formata(mask::Valor, Cabecalho(window, QLatin1String(name)).AsFloat());
    };
    const auto texto = [&](const char* name) { return Cabecalho(window, QLatin1String(name)).AsString(); };

    // The order must match totalsColumns: index 0 puts BASE_ICMS in the first column and index 4
    // puts TOTAL_PRODUTOS in the last, 23 and 141 for Pelim.
    const char* linha1[5] = {"BASE_ICMS", "IMPOSTO_ICMS", "BASE_ICMS_SUBSTITUICAO",
                             "IMPOSTO_ICMS_SUBSTITUICAO", "TOTAL_PRODUTOS"};
    for (int i = 0; i < 5; ++i)
        printer.Imp(l.totalsRow1, l.totalsColumns[i], valor(linha1[i]));
    printer.Imp(l.totalsRow2, l.totalsColumns[0], TextoFrete(window));
    printer.Imp(l.totalsRow2, l.totalsColumns[1], QStringLiteral("0,00"));
    printer.Imp(l.totalsRow2, l.totalsColumns[2], valor("DESPESAS_ACESSORIAS"));
    printer.Imp(l.totalsRow2, l.totalsColumns[3], valor("VALOR_TOTAL_IPI"));
    printer.Imp(l.totalsRow2, l.totalsColumns[4], valor("VALOR_TOTAL"));

    printer.Imp(l.carrierRow1, l.carrierColumns1[0], texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    printer.Imp(l.carrierRow1, l.carrierColumns1[1], texto("TIPO_FRETE"));
    printer.ImpF(l.carrierRow1, l.carrierColumns1[2], texto("PLACA_VEICULO"), matrix::comp12);
    printer.Imp(l.carrierRow1, l.carrierColumns1[3], texto("CGC_TRANSPORTADORA"));
    printer.Imp(l.carrierRow2, l.carrierColumns2[0], texto("ENDERECO_TRANSPORTADORA"));
    printer.Imp(l.carrierRow2, l.carrierColumns2[1], texto("CIDADE_TRANSPORTADORA"));
    printer.Imp(l.carrierRow2, l.carrierColumns2[2], texto("UF_TRANSPORTADORA"));
    printer.Imp(l.carrierRow2, l.carrierColumns2[3], texto("INSCRICAO_ESTADUAL_TRANSP"));

    // Zero volumes leave the cell blank instead of printing a 0.
    if (Cabecalho(window, QStringLiteral("QUANTIDADE_VOLUMES")).AsFloat() != 0)
        printer.Imp(l.volumesRow, l.volumeColumns[0], texto("QUANTIDADE_VOLUMES"));
    printer.Imp(l.volumesRow, l.volumeColumns[1], texto("ESPECIE_VOLUMES"));
    printer.Imp(l.volumesRow, l.volumeColumns[2], texto("MARCA"));
    printer.Imp(l.volumesRow, l.volumeColumns[3],
                Formata(mask::PesoVolume, Cabecalho(window, QStringLiteral("PESO_BRUTO")).AsFloat()));
    printer.Imp(l.volumesRow, l.volumeColumns[4],
                Formata(mask::PesoVolume, Cabecalho(window, QStringLiteral("PESO_LIQUIDO")).AsFloat()));
}

void imprimeNota(const EspelhoNotaSaida& window, const FamilyLayout& l)
{
    imprimeCabecalho(window, l);

    PreparaItens(window);
    // Fresh counters for each note; linha is the row to print next.
    Counters counters{l.firstItemRow, 0};
    imprimeItens(window, l, counters);

    ImprimeDescontos(window, counters, 9, 135);
    ImprimeObservacoes(window, counters, l.memoColumn);
    if (l.corvelRules) {
        // With total at 18 or less the clause drops one row below the observations; from 19 on it
        // goes on the current row.
        if (counters.total < 19)
            ++counters.linha;
        imprimeClausulaFrete(window, counters);
    }

    // Has to come before imprimeTotais, where TextoFrete reads both queries it opens, and before
    // ImprimeResumoIcms, which reads PERCENTUAL_BASE.
    AbreParametrosFrete(window);
    imprimeTotais(window, l);

    // Both blocks start from the same row and stay apart by column: the ICMS summary begins at
    // column 85, while the last Pauta block ends at 78.
    ImprimeResumoIcms(window, counters, l.summaryRow);
    ImprimePauta(window, counters, l.summaryRow);
    ImprimeRodapePedido(window, l.footer);
}

} // namespace

void ImprimeFamilia(QWidget** window, const FamilyLayout& layout)
{
    // Capturing layout by reference is enough, because ExecutaEspelho runs the body before it
    // returns. The billing method it passes is ignored here.
    ExecutaEspelho(window, layout.page,
                   [&](const EspelhoNotaSaida& w, const QString&) { imprimeNota(w, layout); });
}

} // namespace mirror
