/*
 * Runs the print job for the selected invoices and supplies the printing steps that the customer
 * layouts share. ExecutaEspelho sets up the printer, opens the note query and calls a layout's
 * body once per note, with the note's row current. The steps read that row through Cabecalho and
 * the item row through Item, and pass the print row along in Counters. A body must call
 * PreparaItens before anything that reads items, and AbreParametrosFrete before TextoFrete or
 * ImprimeResumoIcms.
 */
#include "mirror_invoice/PrintFrame.h"

#include "frame/GlobalRoutines.h"
#include "rtl/NumberFormat.h"
#include "rtl/StrUtils.h"
#include "text/FixedPitch.h"
#include "text/LineText.h"

#include <memory>

namespace mirror {

namespace {

// Starts with AND, so the host's base statement must already end inside a WHERE clause. The notes
// to print are those whose numbers stand in CLAUSULA_IN under CHAVE 1 when the query opens.
const QString Selecao = QStringLiteral(
    " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ORVIK.CLAUSULA_IN WHERE CHAVE = 1)");
const QString Ordem = QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");

// A short-lived query on the module's database, released with its scope.
std::unique_ptr<db::Query> consulta(const QStringList& lines)
{
    // Comes back closed: the caller binds the parameters, if there are any, and opens it.
    auto query = std::make_unique<db::Query>();
    query->setDatabaseName(QStringLiteral("Data_Base"));
    query->SQL().setLines(lines);
    return query;
}

// Swaps the statement but does not open the query. Callers bind parameters afterwards and then
// open it themselves.
void reabre(db::Query& query, const QStringList& lines)
{
    query.Close();
    query.SQL().clear();
    query.SQL().setLines(lines);
}

double chaveNota(const EspelhoNotaSaida& window)
{
    return Cabecalho(window, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat();
}

bool origemA(const EspelhoNotaSaida& window)
{
    return Cabecalho(window, QStringLiteral("ORIGEM")).AsString() == QLatin1String("A");
}

bool clienteNacional(const EspelhoNotaSaida& window)
{
    // A filled state code is the whole test; its value is not checked.
    return !Cabecalho(window, QStringLiteral("UF_CLIENTE")).AsString().isEmpty();
}

void fechaSemPerder(matrix::TRDprint& printer)
{
    // Runs while another exception is being handled. Swallowing a failure of Fechar here lets the
    // caller's throw pass on the first error.
    try {
        printer.Fechar();
    } catch (...) {
        // The error that stopped the job is the one the caller must hear of.
    }
}

} // namespace

QString Formata(const QString& picture, double value)
{
    return rtl::FormatFloat(picture, value);
}

QString CompletaEsquerda(const QString& text, int width)
{
    return modtext::CompletaEsquerda(text, width);
}

// Only "J" gets the company form: 12345678000199 becomes 12.345.678/0001-99. Any other type gets
// the personal form: 12345678900 becomes 123.456.789-00. The input must be bare digits, since the
// cuts go by position.
QString FormataCgcCliente(const QString& d, const QString& tipoPessoa)
{
    if (tipoPessoa == QLatin1String("J"))
        return rtl::Copy(d, 1, 2) + u'.' + rtl::Copy(d, 3, 3) + u'.' + rtl::Copy(d, 6, 3) + u'/' +
               rtl::Copy(d, 9, 4) + u'-' + rtl::Copy(d, 13, 2);
    return rtl::Copy(d, 1, 3) + u'.' + rtl::Copy(d, 4, 3) + u'.' + rtl::Copy(d, 7, 3) + u'-' +
           rtl::Copy(d, 10, 2);
}

void ImprimeMemo(matrix::TRDprint& printer, Counters& counters, int column, const QString& text)
{
    // Only a carriage return breaks lines, so a text without one is printed in one go and linha
    // does not move.
    if (!text.contains(u'\r')) {
        printer.Imp(counters.linha, column, modtext::RemoveAcentos(text));
        return;
    }
    QString plain = modtext::RemoveAcentos(text);
    // Dropping line feeds first turns a CR LF pair into a single break; otherwise each later piece
    // would begin with a line feed.
    plain.remove(u'\n');
    const QStringList pieces = plain.split(u'\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const bool last = i == pieces.size() - 1;
        // A trailing break leaves an empty last piece, which is not printed although linha has
        // moved past the text. Empty pieces in the middle keep their row.
        if (!(last && pieces[i].isEmpty()))
            printer.Imp(counters.linha, column, pieces[i]);
        // No step after the last piece: linha stays on its row, and the caller decides when to
        // move on. Three pieces begun on row 40 end with linha at 42.
        if (!last)
            counters.advance();
    }
}

db::Field& Cabecalho(const EspelhoNotaSaida& window, const QString& name)
{
    return window.Q_Imprime_Nota().FieldByName(name);
}

db::Field& Item(const EspelhoNotaSaida& window, const QString& name)
{
    // Also read after the item walk has reached Eof, for the product total and the freight type,
    // so those callers count on the query still giving a row there.
    return window.Q_Item_Nota().FieldByName(name);
}

void ExecutaEspelho(QWidget** windowVariable, const std::optional<PageSettings>& pageSettings,
                    const NoteBody& body)
{
    const EspelhoNotaSaida window = EspelhoNotaSaida::fromVariable(windowVariable);
    const QString calculoFaturamento =
        frame::ParametroConfiguracao(QStringLiteral("calculo_faturamento")).toString();

    matrix::TRDprint& printer = window.RDprint();
    // In preview mode neither the dialog nor the number of copies comes into play. Cancelling the
    // dialog returns before Abrir, so there is no job to close.
    if (!printer.OpcoesPreview().Preview) {
        int copies = 1;
        if (!window.ExecutePrintDialog(copies))
            return;
        printer.setNumerodeCopias(copies);
    }

    // Without settings the component keeps the page it already has, as Quesnel's layout relies on.
    if (pageSettings) {
        printer.setTamanhoQteLinhas(pageSettings->rows);
        printer.setTamanhoQteColunas(pageSettings->columns);
        printer.setTamanhoQteLPP(pageSettings->lpp);
        printer.setFonteTamanhoPadrao(pageSettings->pitch);
    }

    // Opened just before the try block, so an error in the query or in a layout still reaches
    // Fechar.
    printer.Abrir();
    db::Query& notas = window.Q_Imprime_Nota();
    try {
        // Always rebuilt from the host's base text, so a second run does not
        // stack the selection twice.
        QStringList lines = window.SQLImprimeNota();
        lines << Selecao << Ordem;
        reabre(notas, lines);
        notas.Open();
        notas.First();
        // With no note selected the body is never called, and the job is opened and closed without
        // output.
        while (!notas.Eof()) {
            body(window, calculoFaturamento);
            notas.Next();
            // Tested after Next, so a page break falls only between notes: three notes give two
            // breaks and no blank page at the end.
            if (!notas.Eof())
                printer.Novapagina();
        }
    } catch (...) {
        fechaSemPerder(printer);
        throw;
    }
    notas.Close();
    printer.Fechar();
}

void PreparaItens(const EspelhoNotaSaida& window)
{
    db::Query& itens = window.Q_Item_Nota();
    // These two queries only lend their statement text; Q_Item_Nota is the one that is opened and
    // walked.
    const db::Query& fonte = origemA(window) ? window.Q_Item_Nota_MetodoC() : window.Q_Item_Nota_Servico();
    reabre(itens, fonte.SQL().lines());
    // Binds the current note's key, so this must run again for every note.
    itens.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(chaveNota(window));
    itens.Open();
    itens.First();
}

void ImprimeDescontos(const EspelhoNotaSaida& window, Counters& counters, int textColumn, int valueColumn)
{
    matrix::TRDprint& printer = window.RDprint();
    // Taken from the item query, so PreparaItens must have run for this note.
    const double totalProdutos = Item(window, QStringLiteral("TOTAL_PRODUTOS")).AsFloat();
    // Both percentages apply to the full product total, not one after the other: with 1000.00,
    // discounts of 5 and 2 print 50.00 and 20.00.
    for (const char* coluna : {"DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO"}) {
        const double percentual = Cabecalho(window, QLatin1String(coluna)).AsFloat();
        if (percentual <= 0)
            continue;
        counters.advance();
        printer.Imp(counters.linha, textColumn,
                    QStringLiteral("DESCONTO (") + Formata(mask::Percentual, percentual) +
                        QStringLiteral("%) :"));
        printer.Imp(counters.linha, valueColumn,
                    CompletaEsquerda(Formata(mask::Valor, totalProdutos * percentual / 100), 10));
    }
    // Moves on even when no discount was printed, which then leaves a blank row after the items.
    // After a discount it steps off the row just written.
    ++counters.linha;
}

void ImprimeObservacoes(const EspelhoNotaSaida& window, Counters& counters, int memoColumn)
{
    matrix::TRDprint& printer = window.RDprint();
    db::Query& observacao = window.Q_Observacao();
    // One count above zero is enough to pick the Marchant statement. The two check queries are not
    // opened here; their counts are read as they stand.
    const bool marchant =
        window.Q_VerificaMarchant().FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() > 0 ||
        window.Q_VerificaDistribuicao().FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() > 0;
    const db::Query& fonte = marchant ? window.Q_ObservacaoMarchant() : window.Q_Observacao_MetodoC();
    reabre(observacao, fonte.SQL().lines());
    observacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(chaveNota(window));
    observacao.Open();

    const db::Field& corpo = Cabecalho(window, QStringLiteral("OBSERVACOES_CORPO"));
    if (!corpo.IsNull()) {
        const QString texto = corpo.AsString();
        // Cuts the text into characters 1 to 140, 141 to 280 and 281 to 420; the rest is not
        // printed. A text of 300 characters gives rows of 140, 140 and 20.
        for (int inicio : {1, 141, 281}) {
            const QString parte = rtl::Copy(texto, inicio, 140);
            if (parte.isEmpty())
                continue;
            ImprimeMemo(printer, counters, memoColumn, parte);
            // ImprimeMemo stops on its last row, so without this step the next piece would
            // overprint it.
            counters.advance();
        }
    }

    observacao.First();
    while (!observacao.Eof()) {
        // Lines are joined before cutting, so the cuts count the joined text and each piece goes
        // out as a single row.
        const QString linha =
            modtext::JuntaLinhas(observacao.FieldByName(QStringLiteral("OBSERVACAO")).AsString());
        for (int inicio : {1, 141, 281}) {
            const QString parte = rtl::Copy(linha, inicio, 140);
            if (parte.isEmpty())
                continue;
            // These rows start at column 9 whatever memoColumn says; that column serves the note's
            // own text only.
            printer.Imp(counters.linha, 9, parte);
            counters.advance();
        }
        observacao.Next();
    }
}

// Needs the item query open, because the freight type comes from an item row. Closing both queries
// first makes them fetch again for this note instead of keeping the previous note's rows.
void AbreParametrosFrete(const EspelhoNotaSaida& window)
{
    db::Query& parametros = window.Q_Parametros();
    parametros.Close();
    parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(frame::EmpresaCorrente().toDouble());
    parametros.Open();

    db::Query& frete = window.Q_Frete();
    frete.Close();
    frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(chaveNota(window));
    frete.ParamByName(QStringLiteral("TIPO_FRETE"))
        .setAsString(Item(window, QStringLiteral("TIPO_FRETE")).AsString());
    frete.Open();
}

QString TextoFrete(const EspelhoNotaSaida& window)
{
    const int imprimeFrete =
        window.Q_Parametros().FieldByName(QStringLiteral("imprime_frete_nota")).AsInteger();
    const int tipoFrete = window.Q_Frete().FieldByName(QStringLiteral("TIPO_FRETE")).AsInteger();
    // Zero is printed only when both conditions hold: parameter 0 with freight type 2 gives
    // "0,00", while 0 with type 1, or 1 with type 2, gives the note's freight.
    if (imprimeFrete == 0 && tipoFrete != 1)
        return QStringLiteral("0,00");
    return Formata(mask::Valor, Cabecalho(window, QStringLiteral("FRETE")).AsFloat());
}

void ImprimeResumoIcms(const EspelhoNotaSaida& window, Counters& counters, int s)
{
    // Any PERCENTUAL_BASE other than zero, negative ones included, suppresses the whole summary.
    if (!clienteNacional(window) || !origemA(window) ||
        window.Q_Parametros().FieldByName(QStringLiteral("PERCENTUAL_BASE")).AsFloat() != 0)
        return;
    matrix::TRDprint& printer = window.RDprint();
    printer.Imp(s, 85,
                QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
    // Drops the row reached so far. The heading stands on s and the first line on s + 1, so with s
    // at 75 they take rows 75 and 76.
    counters.linha = s;
    db::Query& resumo = window.Q_Resumo();
    resumo.Close();
    resumo.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(chaveNota(window));
    resumo.Open();
    resumo.First();
    while (!resumo.Eof()) {
        ++counters.linha;
        const int r = counters.linha;
        printer.Imp(r, 86,
                    modtext::AlinhaDireita(
                        resumo.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).AsString(), 7));
        printer.Imp(
            r, 95,
            modtext::AlinhaDireita(
                Formata(mask::ValorCurto, resumo.FieldByName(QStringLiteral("BASE_CALCULO")).AsFloat()), 12));
        printer.Imp(r, 108,
                    modtext::AlinhaEsquerda(resumo.FieldByName(QStringLiteral("OBSERVACAO")).AsString(), 22));
        printer.Imp(
            r, 133,
            modtext::AlinhaDireita(
                Formata(mask::ValorCurto, resumo.FieldByName(QStringLiteral("IMPOSTO_DEBITADO")).AsFloat()),
                12));
        printer.Imp(r, 150,
                    Formata(mask::Percentual, resumo.FieldByName(QStringLiteral("ALIQUOTA")).AsFloat()));
        resumo.Next();
    }
}

// Lists items sold below their Pauta price in up to three blocks of four. With p at 75 the title
// stands on row 74, the headings on 75 and the entries on 76 to 79, with codes at columns 10, 34
// and 58.
void ImprimePauta(const EspelhoNotaSaida& window, Counters& counters, int p)
{
    if (!clienteNacional(window) || !origemA(window))
        return;
    matrix::TRDprint& printer = window.RDprint();
    counters.linha = p;
    int codigoColuna = 10;
    int precoColuna = 19;
    int entradas = 0;
    bool tituloImpresso = false;

    double tabelaPauta = 0;
    {
        // The price table number is the same for every item, so it is read once, and the block
        // releases its query before the walk.
        auto config = consulta(sqlLines(QStringLiteral("TabelaPauta")));
        config->Open();
        tabelaPauta = config->FieldByName(QStringLiteral("tabela_pauta")).AsFloat();
    }

    db::Query& itens = window.Q_Item_Nota();
    // The item walk left this query at Eof; without rewinding, the loop would find nothing.
    itens.First();
    while (!itens.Eof()) {
        auto preco = consulta(sqlLines(QStringLiteral("PrecoPauta")));
        preco->ParamByName(QStringLiteral("sequencial_produto"))
            .setAsFloat(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat());
        preco->ParamByName(QStringLiteral("sequencial_tabela_preco")).setAsFloat(tabelaPauta);
        preco->Open();
        const double valorPauta = preco->FieldByName(QStringLiteral("PRECO")).AsFloat();
        // An item sold at exactly the Pauta price is not listed. Two item rows of one product give
        // two entries.
        if (!preco->IsEmpty() && valorPauta > itens.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat()) {
            ++entradas;
            // Resetting linha below keeps the first condition true, so the count of twelve is what
            // ends the list.
            if (counters.linha < p + 4 && entradas <= 12) {
                ++counters.linha;
                // Headings are printed with the first entry of a block, so an unused block gets
                // none; the title goes out once, with the first block.
                if (counters.linha == p + 1) {
                    if (!tituloImpresso) {
                        printer.Imp(p - 1, 10, QStringLiteral("Pauta Fiscal:"));
                        tituloImpresso = true;
                    }
                    printer.Imp(p, codigoColuna, QStringLiteral("Produto   Valor Pauta"));
                }
                printer.Imp(counters.linha, codigoColuna,
                            modtext::AlinhaDireita(
                                itens.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString(), 7));
                printer.Imp(counters.linha, precoColuna,
                            modtext::AlinhaDireita(Formata(mask::ValorCurto, valorPauta), 12));
                // After the fourth entry the next block starts 24 columns to the right, again from
                // row p.
                if (counters.linha + 1 > p + 4) {
                    counters.linha = p;
                    codigoColuna += 24;
                    precoColuna += 24;
                }
            }
        }
        itens.Next();
    }
}

void ImprimeRodapePedido(const EspelhoNotaSaida& window, const FooterCells& cells)
{
    if (!origemA(window))
        return;
    matrix::TRDprint& printer = window.RDprint();
    const auto texto = [&](const char* name) { return Cabecalho(window, QLatin1String(name)).AsString(); };
    printer.Imp(cells.pedido.row, cells.pedido.column, QStringLiteral("Pedido ") + texto("DADOS_PEDIDO"));
    printer.Imp(cells.romaneio.row, cells.romaneio.column,
                QStringLiteral("Romaneio ") + texto("SEQUENCIAL_ROMANEIO"));
    printer.Imp(cells.vencimento.row, cells.vencimento.column,
                QStringLiteral("Vencimento ") + texto("DATAS_VENCIMENTO"));
    printer.Imp(cells.representante.row, cells.representante.column,
                QStringLiteral("Representante ") + texto("REPRESENTANTE_FANTASIA"));

    auto motorista = consulta(sqlLines(QStringLiteral("Motorista")));
    motorista->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .setAsFloat(Cabecalho(window, QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat());
    motorista->Open();
    // No driver row leaves the cell blank. The cut to 80 includes the 11 characters of the label,
    // so 69 remain for the name.
    if (!motorista->IsEmpty())
        printer.Imp(cells.motorista.row, cells.motorista.column,
                    rtl::Copy(QStringLiteral("Motorista: ") +
                                  motorista->FieldByName(QStringLiteral("NOME_MOTORISTA")).AsString(),
                              1, 80));
}

} // namespace mirror
