// Quesnel: NCM and optional IPI columns, discount and observation blocks
// whose rows follow the item count, totals with rules of their own, then the
// ICMS lines or the freight-service clause, the order footer and, for the
// "SOAP" line of business, the withheld-tax notice.
#include "mirror_invoice/Layouts.h"
#include "mirror_invoice/PrintFrame.h"

#include "frame/GlobalRoutines.h"
#include "rtl/StrUtils.h"
#include "text/FixedPitch.h"
#include "text/LineText.h"

namespace mirror {

namespace {

// Prints one note and is built anew for each, so row, item count, freight and business line never
// carry over. It keeps a reference to the window and its printer and must not outlive them.
// imprimeNota is the only entry point; the other methods share linha_, itens_, frete_ and soap_
// and count on the order in which it calls them.
class Quesnel
{
  public:
    // Only stores what it is given; frete_ and soap_ are filled halfway through imprimeNota.
    Quesnel(const EspelhoNotaSaida& window, const QString& calculoFaturamento)
        : w_(window), printer_(window.RDprint()), calculo_(calculoFaturamento)
    {
    }

    // Runs from header to footer. Item count and discount settle where the observations go; the
    // queries and fields needed by the totals, taxes and footer are loaded between the
    // observations and the totals.
    void imprimeNota()
    {
        imprimeCabecalho();
        preparaItens();
        printer_.Imp(26, 65, QStringLiteral("NCM"));
        linha_ = 28;
        itens_ = 0;
        // Read once, so all items of the note use the same columns. AbreParametrosFrete reopens
        // Q_Parametros only later, and imprimeTotais reads the flag again after that.
        const bool ipi = parametro("IMPRIME_IPI_NOTA") == 1;
        for (db::Query& itens = w_.Q_Item_Nota(); !itens.Eof(); itens.Next()) {
            imprimeItem(ipi);
            ++linha_;
            // linhaPorItens needs the final count, so the discount and observations have to wait
            // for the end of this loop.
            ++itens_;
        }
        // The observations need to know whether the discount moved linha_, which matters with
        // exactly ten items.
        const bool desconto = imprimeDesconto();
        imprimeObservacoes(desconto);

        AbreParametrosFrete(w_);
        // Q_PesoNota supplies the net weight in the totals, and Q_PesquisaEmpresa the two states
        // that the freight clause compares.
        reabre(w_.Q_PesoNota(), {{"SEQUENCIAL_NOTA_SAIDA", chave()}});
        reabre(w_.Q_PesquisaEmpresa(),
               {{"CODIGO_EMPRESA", cab("CODIGO_EMPRESA").AsFloat()}, {"SEQUENCIAL_NOTA_SAIDA", chave()}});
        // Both fields must be set before the three calls below: the totals and taxes use frete_,
        // and the totals and footer use soap_.
        frete_ = cab("FRETE").AsFloat();
        soap_ = frame::RamoAtividadeEmpresa(cab("CODIGO_EMPRESA").AsFloat()) == QLatin1String("SOAP");

        imprimeTotais();
        imprimeImpostos();
        imprimeRodape();
    }

  private:
    db::Field& cab(const char* name) const { return Cabecalho(w_, QLatin1String(name)); }
    db::Field& campo(const char* name) const { return Item(w_, QLatin1String(name)); }
    // Read from the note's current row on each call, so it follows the note query.
    double chave() const { return cab("SEQUENCIAL_NOTA_SAIDA").AsFloat(); }
    QString valor(double v) const { return Formata(mask::Valor, v); }
    QString valorCampo(const char* name) const { return valor(cab(name).AsFloat()); }

    // Q_Parametros as it stands: before the note reopens it, the row the host
    // (or the previous note) left; nothing when it is closed.
    int parametro(const char* name) const
    {
        db::Query& parametros = w_.Q_Parametros();
        // A closed query gives 0, so the tests for 1 made on its flags come out false.
        return parametros.Active() ? parametros.FieldByName(QLatin1String(name)).AsInteger() : 0;
    }
    double aliquotaFrete() const
    {
        // Q_Frete is opened by AbreParametrosFrete, so this holds the right note's rate only after
        // that call.
        return w_.Q_Frete().FieldByName(QStringLiteral("ALIQUOTA_ICMS")).AsFloat();
    }

    // Keeps the statement the query has and only binds new values. Closing first forces a fresh
    // fetch, so the previous note's rows are not reused.
    static void reabre(db::Query& query, std::initializer_list<std::pair<const char*, double>> params)
    {
        query.Close();
        for (const auto& [name, value] : params)
            query.ParamByName(QLatin1String(name)).setAsFloat(value);
        query.Open();
    }

    void imprimeCabecalho()
    {
        const auto texto = [&](const char* name) { return cab(name).AsString(); };
        printer_.ImpF(6, 5, texto("EMPRESA"), matrix::expandido);
        printer_.Imp(7, 5, texto("EMDERECO"));
        printer_.ImpF(7, 148, Formata(mask::Nota, cab("NOTA_SAIDA").AsInteger()), matrix::expandido);
        printer_.Imp(8, 5, texto("CIDADE"));
        printer_.Imp(9, 5, texto("CNPJ"));
        printer_.Imp(10, 5, texto("INSCRICAO_ESTADUAL"));
        printer_.ImpF(14, 5, rtl::Copy(texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), matrix::comp17);
        printer_.Imp(14, 48, texto("CODIGO_NATUREZA_OPERACAO"));
        printer_.Imp(17, 5, texto("NOME_CLIENTE"));
        printer_.Imp(17, 115, FormataCgcCliente(texto("CGC_CLIENTE"), texto("TIPO_PESSOA")));
        printer_.Imp(17, 150, texto("DATA_EMISSAO"));
        printer_.Imp(19, 5, texto("ENDERECO_CLIENTE"));
        printer_.Imp(19, 85, texto("BAIRRO_CLIENTE"));
        printer_.Imp(19, 128, texto("CEP_CLIENTE"));
        printer_.Imp(19, 150, texto("DATA_SAIDA"));
        printer_.Imp(21, 5, texto("CIDADE_CLIENTE"));
        printer_.Imp(21, 70, texto("FONE_CLIENTE"));
        printer_.Imp(21, 98, texto("UF_CLIENTE"));
        printer_.Imp(21, 120, texto("INSCRICAO_ESTADUAL_CLIENTE"));
        // Runs before AbreParametrosFrete, so the flag comes from the parameter row that is
        // already loaded.
        if (parametro("UTILIZA_SELO_FISCAL") == 1)
            printer_.Imp(24, 9, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + texto("SELO_FISCAL"));
    }

    // With another billing method the query keeps the statement it had.
    void preparaItens()
    {
        db::Query& itens = w_.Q_Item_Nota();
        // Closed whatever the billing method, since the key of the new note is bound below even
        // when the statement stays.
        itens.Close();
        if (calculo_ == QLatin1String("METODO_C") || calculo_ == QLatin1String("METODO_F")) {
            // Origin "A" borrows the MetodoC statement under METODO_F as well; other origins
            // borrow the Servico one.
            const bool origemA = cab("ORIGEM").AsString() == QLatin1String("A");
            itens.SQL().clear();
            itens.SQL().setLines(
                (origemA ? w_.Q_Item_Nota_MetodoC() : w_.Q_Item_Nota_Servico()).SQL().lines());
        }
        itens.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(chave());
        itens.Open();
        itens.First();
    }

    void imprimeItem(bool ipi)
    {
        const QString peso = QStringLiteral("#,###,###0.000");
        printer_.Imp(linha_, 5,
                     CompletaEsquerda(Formata(mask::Codigo, campo("CODIGO_PRODUTO").AsFloat()), 7));
        printer_.Imp(linha_, 15, rtl::Copy(campo("DESCRICAO").AsString(), 1, 40));
        printer_.Imp(linha_, 60, CompletaEsquerda(campo("NCM").AsString(), 8));
        // With IPI the columns from weight to ICMS rate move left to make room for the IPI rate at
        // 148 and its amount at 154. Without the shift the item total, which otherwise stands at
        // 147, would collide with them.
        const int c[7] = {ipi ? 70 : 77,   ipi ? 86 : 92,   ipi ? 92 : 97,  ipi ? 95 : 105,
                          ipi ? 103 : 121, ipi ? 127 : 147, ipi ? 142 : 159};
        printer_.Imp(linha_, c[0], CompletaEsquerda(Formata(peso, campo("PESO_LIQUIDO").AsFloat()), 12));
        printer_.Imp(linha_, c[1], campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        printer_.Imp(linha_, c[2], rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        printer_.Imp(linha_, c[3],
                     CompletaEsquerda(Formata(mask::Quantidade, campo("QUANTIDADE").AsFloat()), 7));
        printer_.Imp(linha_, c[4], CompletaEsquerda(valor(campo("VALOR_UNITARIO").AsFloat()), 10));
        printer_.Imp(linha_, c[5], CompletaEsquerda(valor(campo("TOTAL_ITEM").AsFloat()), 10));
        printer_.Imp(linha_, c[6], Formata(mask::Percentual, campo("ALIQUOTA_ICMS").AsFloat()));
        if (ipi) {
            printer_.Imp(linha_, 148, Formata(mask::Percentual, campo("ALIQUOTA_IPI").AsFloat()));
            printer_.Imp(linha_, 154,
                         modtext::AlinhaDireita(Formata(mask::Percentual, campo("VALOR_IPI").AsFloat()), 8));
        }
    }

    // Rows by item count; with exactly ten items the rows run on from the items.
    int linhaPorItens(int upToNine, int tenItems, int elevenOrTwelve, int thirteenOrMore) const
    {
        // The arguments are candidate rows for up to 9, exactly 10, 11 or 12, and 13 or more
        // items.
        if (itens_ <= 9)
            return upToNine;
        // Ten items fill rows 28 to 37 and leave linha_ at 38, which is where the callers then
        // want to continue.
        if (itens_ == 10)
            return tenItems;
        return itens_ <= 12 ? elevenOrTwelve : thirteenOrMore;
    }

    // Returns whether the block was printed. Without a discount linha_ stays where the items left
    // it.
    bool imprimeDesconto()
    {
        const double percentual = cab("DESCONTO_PROMOCIONAL").AsFloat();
        if (percentual <= 0)
            return false;
        const int r = linhaPorItens(35, linha_, 36, 37);
        // Read from the item query after the walk has ended, so it counts on a row still being
        // available at Eof.
        const double total = campo("TOTAL_PRODUTOS").AsFloat();
        printer_.Imp(r, 121, QStringLiteral("SUBTOTAL.........: "));
        printer_.Imp(r, 147, CompletaEsquerda(valor(total), 10));
        printer_.Imp(r + 1, 121,
                     QStringLiteral("DESCONTO (") + Formata(mask::Percentual, percentual) +
                         QStringLiteral("%) :"));
        // Worked out from the subtotal: 1000.00 at 5 percent prints 50.00. The total two rows
        // further down comes from the note's VALOR_TOTAL and is not computed from these two
        // figures.
        printer_.Imp(r + 1, 147, CompletaEsquerda(valor(total * percentual / 100), 10));
        printer_.Imp(r + 2, 147, QStringLiteral("................. "));
        printer_.Imp(r + 3, 121, QStringLiteral("VALOR TOTAL......: "));
        printer_.Imp(r + 3, 147, CompletaEsquerda(valorCampo("VALOR_TOTAL"), 10));
        // Row of the last line printed, 41 when the block began on 38. The observations use it
        // only with exactly ten items; the other counts have fixed rows.
        linha_ = r + 3;
        return true;
    }

    // Each pair is a start and a length, not a start and an end: {150, 300} takes characters 150
    // to 449. A text of 200 characters cut with the first list below gives 1 to 150 and 150 to
    // 200, and the third piece is empty.
    void imprimePedacos(const QString& texto, std::initializer_list<std::pair<int, int>> pedacos)
    {
        for (const auto& [inicio, tamanho] : pedacos) {
            const QString parte = rtl::Copy(texto, inicio, tamanho);
            // An empty piece takes no row, so a short text leaves no gaps.
            if (parte.isEmpty())
                continue;
            printer_.Imp(linha_, 9, parte);
            ++linha_;
        }
    }

    void imprimeObservacoes(bool desconto)
    {
        // Replaces linha_ in every case. With ten items the text goes on at 38, or on the
        // discount's last row when there is one.
        linha_ = linhaPorItens(39, desconto ? linha_ : 38, 40, 41);
        db::Query& observacao = w_.Q_Observacao();
        observacao.Close();
        observacao.SQL().clear();
        // A count above zero in either check query selects the Marchant statement; both are read
        // as they stand, without being opened here.
        const bool marchant =
            w_.Q_VerificaMarchant().FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() > 0 ||
            w_.Q_VerificaDistribuicao().FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() > 0;
        observacao.SQL().setLines(
            (marchant ? w_.Q_ObservacaoMarchant() : w_.Q_Observacao_MetodoC()).SQL().lines());
        observacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(chave());
        observacao.Open();

        // The pieces overlap, as this customer's form has always printed them.
        if (!cab("OBSERVACOES_CORPO").IsNull())
            imprimePedacos(modtext::JuntaLinhas(cab("OBSERVACOES_CORPO").AsString()),
                           {{1, 150}, {150, 300}, {300, 450}});
        // Here the first two pieces meet without overlap: 200 characters give 1 to 139 and 140 to
        // 200. The third piece begins at 299, inside the second, which can reach 437.
        for (observacao.First(); !observacao.Eof(); observacao.Next())
            imprimePedacos(
                modtext::JuntaLinhas(observacao.FieldByName(QStringLiteral("OBSERVACAO")).AsString()),
                {{1, 139}, {140, 298}, {299, 450}});
    }

    void imprimeTotais()
    {
        const bool ipi = parametro("IMPRIME_IPI_NOTA") == 1;
        // Used on both rows, so the substitution tax on row 45 and the IPI total on row 47 stay in
        // line with each other.
        const int colunaIpi = ipi ? 116 : 120;
        if (!cab("OBSERVACOES").IsNull())
            printer_.Imp(43, 45, cab("OBSERVACOES").AsString());
        // When there is a substitution base, the note's own ICMS base and tax are printed as zero.
        // The "SOAP" business is exempt from this and keeps its own figures.
        const bool substituicao = cab("BASE_ICMS_SUBSTITUICAO").AsFloat() > 0 && !soap_;
        const QString zero = QStringLiteral("0,00");
        printer_.Imp(45, 26, substituicao ? zero : valorCampo("BASE_ICMS"));
        // The tax has a condition of its own: unless DESTACA_ICMS is 1 it prints as zero, even
        // while the base beside it shows its amount.
        printer_.Imp(
            45, 60, substituicao || cab("DESTACA_ICMS").AsInteger() != 1 ? zero : valorCampo("IMPOSTO_ICMS"));
        printer_.Imp(45, 85, valorCampo("BASE_ICMS_SUBSTITUICAO"));
        printer_.Imp(45, colunaIpi, valorCampo("IMPOSTO_ICMS_SUBSTITUICAO"));
        printer_.Imp(45, 148, valorCampo("TOTAL_PRODUTOS"));
        // Depends on CATEGORIA_SEROSA alone, unlike the shared TextoFrete, which looks at the
        // parameter and the freight type.
        printer_.Imp(47, 26, cab("CATEGORIA_SEROSA").AsInteger() == 1 ? valor(frete_) : zero);
        printer_.Imp(47, 60, zero);
        printer_.Imp(47, 85, valorCampo("DESPESAS_ACESSORIAS"));
        printer_.Imp(47, colunaIpi, valorCampo("VALOR_TOTAL_IPI"));
        printer_.Imp(47, 148, valorCampo("VALOR_TOTAL"));

        const auto texto = [&](const char* name) { return cab(name).AsString(); };
        printer_.Imp(50, 9, texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        printer_.Imp(50, 94, texto("TIPO_FRETE"));
        printer_.ImpF(50, 103, texto("PLACA_VEICULO"), matrix::comp12);
        printer_.Imp(50, 138, texto("CGC_TRANSPORTADORA"));
        printer_.Imp(52, 9, texto("ENDERECO_TRANSPORTADORA"));
        printer_.Imp(52, 79, texto("CIDADE_TRANSPORTADORA"));
        printer_.Imp(52, 124, texto("UF_TRANSPORTADORA"));
        printer_.Imp(52, 138, texto("INSCRICAO_ESTADUAL_TRANSP"));
        printer_.Imp(54, 20, texto("QUANTIDADE_VOLUMES"));
        const QString especie = texto("ESPECIE_VOLUMES");
        // Trimming serves the test only: blanks alone count as empty and give DIVERSOS, while
        // other text is printed as it was entered.
        printer_.Imp(54, 34, rtl::Trim(especie).isEmpty() ? QStringLiteral("DIVERSOS") : especie);
        const QString pesoMask = QStringLiteral("###0.000");
        printer_.Imp(54, 130, Formata(pesoMask, cab("PESO_BRUTO").AsFloat()));
        const double pesoItens = w_.Q_PesoNota().FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat();
        // The weight from Q_PesoNota wins when it is above zero; otherwise the weight typed on the
        // note is used.
        printer_.Imp(54, 148, Formata(pesoMask, pesoItens > 0 ? pesoItens : cab("PESO_LIQUIDO").AsFloat()));
    }

    void imprimeImpostos()
    {
        const double percentualBase =
            w_.Q_Parametros().FieldByName(QStringLiteral("PERCENTUAL_BASE")).AsFloat();
        const bool imprimeFrete = parametro("IMPRIME_FRETE_NOTA") == 1;
        // Zero prints the ICMS summary, with or without freight. A positive percentage prints the
        // transport clause, but only when freight is to be printed; in the remaining cases this
        // area stays blank.
        if (percentualBase == 0)
            imprimeResumo(imprimeFrete);
        else if (percentualBase > 0 && imprimeFrete)
            imprimeClausulaServico(percentualBase);
    }

    void imprimeResumo(bool imprimeFrete)
    {
        printer_.Imp(57, 10,
                     QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
        // The heading's row; each line steps first, so the first one lands on 58.
        linha_ = 57;
        db::Query& resumo = w_.Q_Resumo();
        reabre(resumo, {{"SEQUENCIAL_NOTA_SAIDA", chave()}});
        const bool serosa = cab("CATEGORIA_SEROSA").AsInteger() == 1;
        // True when neither the parameter nor the customer's category calls for freight; it also
        // drops the freight line at the end.
        const bool semFrete = !imprimeFrete && !serosa;
        // True when the summary's base needs no correction: either freight is not shown at all, or
        // the category applies and ICMS is not charged on freight.
        const bool freteForaDaBase = semFrete || (serosa && cab("CALCULA_ICMS_SOBRE_FRETE").AsInteger() == 0);
        const QString mascara = mask::ValorCurto;
        for (resumo.First(); !resumo.Eof(); resumo.Next()) {
            ++linha_;
            double base = resumo.FieldByName(QStringLiteral("BASE_CALCULO")).AsFloat();
            double imposto = resumo.FieldByName(QStringLiteral("IMPOSTO_DEBITADO")).AsFloat();
            // Takes the freight share out so that the line shows products only. A base of 1000.00
            // with tax of 180.00, and freight of 100.00 at 12 percent, becomes 900.00 and 168.00.
            if (!freteForaDaBase) {
                base -= frete_;
                imposto -= aliquotaFrete() * frete_ / 100;
            }
            printer_.Imp(linha_, 10,
                         modtext::AlinhaDireita(
                             resumo.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).AsString(), 7));
            printer_.Imp(linha_, 19, modtext::AlinhaDireita(Formata(mascara, base), 12));
            printer_.Imp(
                linha_, 32,
                modtext::AlinhaEsquerda(resumo.FieldByName(QStringLiteral("OBSERVACAO")).AsString(), 22));
            printer_.Imp(linha_, 57, modtext::AlinhaDireita(Formata(mascara, imposto), 12));
            printer_.Imp(linha_, 74,
                         Formata(mask::Percentual, resumo.FieldByName(QStringLiteral("ALIQUOTA")).AsFloat()));
        }
        if (semFrete)
            return;
        // Follows the last summary line, or the heading directly when the summary is empty.
        ++linha_;
        const QString curta = QStringLiteral("##,##0.00");
        printer_.Imp(linha_, 10, QStringLiteral("Base Cálculo FRETE:"));
        printer_.Imp(linha_, 30, modtext::AlinhaDireita(Formata(curta, frete_), 9));
        printer_.Imp(linha_, 42, QStringLiteral("Valor ICMS Frete:"));
        // Same product as the amount taken off above: 100.00 at 12 percent gives 12.00.
        printer_.Imp(linha_, 58, modtext::AlinhaDireita(Formata(curta, aliquotaFrete() * frete_ / 100), 9));
        printer_.Imp(linha_, 67, QStringLiteral(" Aliq:"));
        printer_.Imp(linha_, 74, Formata(mask::Percentual, aliquotaFrete()));
    }

    void imprimeClausulaServico(double percentualBase)
    {
        const auto valor12 = [](double v) {
            return modtext::AlinhaDireita(Formata(mask::ValorCurto, v), 12);
        };
        printer_.Imp(57, 10, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
        printer_.Imp(58, 10, QStringLiteral("VALOR DA PRESTACAO R$        ") + valor12(frete_));
        // Row for the closing sentence. It stays at 59 when both states match and becomes 61 when
        // the two tax lines come in between.
        int row = 59;
        db::Query& empresa = w_.Q_PesquisaEmpresa();
        if (empresa.FieldByName(QStringLiteral("UF_EMPRESA")).AsString() !=
            empresa.FieldByName(QStringLiteral("UF_NOTA")).AsString()) {
            // The percentage reduces the freight to its taxable part: 500.00 at 80 percent gives
            // 400.00, and a rate of 12 then gives 48.00 to withhold.
            const double base = percentualBase * frete_ / 100;
            printer_.Imp(59, 10, QStringLiteral("BASE DE CALCULO    R$        ") + valor12(base));
            printer_.Imp(60, 10,
                         QStringLiteral("ICMS A SER RETIDO  R$        ") +
                             valor12(aliquotaFrete() * base / 100));
            row = 61;
        }
        // The host's list stands on the note the clerk is on; closed, it names none.
        db::Query& notas = w_.Q_Nota_Saida();
        // Active is tested first, so no field is read from a closed query; in that case the
        // sentence naming the company is printed.
        const bool pagoPeloDestinatario =
            notas.Active() &&
            notas.FieldByName(QStringLiteral("TIPO_FRETE")).AsString() == QLatin1String("F");
        printer_.Imp(row, 10,
                     pagoPeloDestinatario
                         ? QStringLiteral(" ")
                         : QStringLiteral("RESPONSAVEL PELO ICMS - QUESNEL INDUSTRIA DE ALIMENTOS LTDA"));
    }

    void imprimeRodape()
    {
        // Starting point for the notice when the order lines are not printed; the row reached by
        // the taxes no longer matters.
        linha_ = 61;
        if (cab("ORIGEM").AsString() == QLatin1String("A")) {
            const auto texto = [&](const char* name) { return cab(name).AsString(); };
            printer_.Imp(
                62, 10,
                QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
            printer_.Imp(63, 10, QStringLiteral("Pedido ") + texto("DADOS_PEDIDO"));
            printer_.Imp(64, 10, QStringLiteral("Romaneio ") + texto("SEQUENCIAL_ROMANEIO"));
            printer_.Imp(65, 30, QStringLiteral("Vencimento ") + texto("DATAS_VENCIMENTO"));
            printer_.Imp(66, 10, QStringLiteral("Representante ") + texto("REPRESENTANTE_FANTASIA"));
            linha_ = 65;
        }
        // For a note of another origin than "A" the three lines take rows 62, 63 and 64, since
        // linha_ grows before each print.
        if (!soap_)
            return;
        printer_.Imp(
            ++linha_, 10,
            QStringLiteral("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"));
        printer_.Imp(
            ++linha_, 10,
            QStringLiteral("COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278"));
        printer_.Imp(++linha_, 10, QStringLiteral("DO RICMS."));
    }

    const EspelhoNotaSaida& w_;
    matrix::TRDprint& printer_;
    QString calculo_;
    // Means the next free row during items and observations, but the last row written in the tax
    // summary and the footer; check which one applies before reusing it.
    int linha_ = 28;
    int itens_ = 0;
    // Stays zero until imprimeNota reads it after the observations, so earlier steps must not use
    // it.
    double frete_ = 0;
    bool soap_ = false;
};

} // namespace

// Passing no page settings leaves the host's page as it is. A temporary Quesnel prints each note
// and is gone before the next one.
void ImprimeEspelhoQuesnel(QWidget** window)
{
    ExecutaEspelho(window, std::nullopt, [](const EspelhoNotaSaida& w, const QString& calculo) {
        Quesnel(w, calculo).imprimeNota();
    });
}

} // namespace mirror
