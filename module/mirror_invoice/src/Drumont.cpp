// Drumont: the one layout that spreads a note over pages of at most 20 item
// rows, with carry-forward lines, starred total boxes on the pages that
// continue, page numbers and a continuation header; the note ends with the
// fiscal classifications of its products.
#include "mirror_invoice/Layouts.h"
#include "mirror_invoice/PrintFrame.h"

#include "frame/GlobalRoutines.h"
#include "rtl/DateFormat.h"
#include "rtl/StrUtils.h"
#include "text/FixedPitch.h"
#include "text/LineText.h"

#include <cmath>
#include <memory>

namespace mirror {

namespace {

// Prints one note as a run of pages. The header goes first, then the item rows are counted so the
// page total is known before the first break, and the item loop prints a row at a time while
// adding up the note's running total. When a page is full and rows remain, the loop closes it with
// a carry-forward line and starred boxes and opens the next with a shortened header. The real
// totals, carrier data and classifications go only on the last page.
constexpr int ItensPorPagina = 20;
// The row counter moves before it prints, so the first line lands on row 32. A continuation page
// with its carry-in line uses row 32 for that, 33 to 52 for items and 53 for the carry-out, which
// stays clear of the boxes from row 60 on. Raising the page limit eats into that gap.
constexpr int LinhaInicial = 31;
const QString Pontos = QString(43, u'.');

// Holds the state of a single note: row, page, running total and Suframa flag start from their
// initial values and are not reset between notes, so each note needs a new object.
class Drumont
{
  public:
    explicit Drumont(const EspelhoNotaSaida& window) : w_(window), printer_(window.RDprint()) {}

    void imprimeNota()
    {
        imprimeCabecalho(true);
        suframa_ = calculaSuframa();
        PreparaItens(w_);
        db::Query& itens = w_.Q_Item_Nota();
        int n = 0;
        // Counts the rows in a pass of its own, because the first page break already prints the
        // page total. The cursor must go back to the first row before printing.
        for (itens.First(); !itens.Eof(); itens.Next())
            ++n;
        itens.First();
        // Rounds up: 20 rows give 1 page, 21 give (21 + 19) / 20 = 2, and a note without rows
        // gives 0, which skips the loop and the page number.
        paginas_ = (n + ItensPorPagina - 1) / ItensPorPagina;
        linha_ = LinhaInicial;

        while (!itens.Eof()) {
            ++linha_;
            // The carry-in line takes a row but does not count towards the 20 items, so the page
            // total worked out from the row count still holds.
            if (transportePendente_ && acumulado_ > 0) {
                printer_.ImpF(linha_, 8, QStringLiteral("DE TRANSPORTE") + Pontos, matrix::comp12);
                printer_.ImpF(linha_, 65, CompletaEsquerda(Formata(mask::Valor, acumulado_), 10),
                              matrix::comp12);
                transportePendente_ = false;
                ++linha_;
            }
            ++itensNaPagina_;
            imprimeItem();
            // Runs over the whole note, not the page, and takes TOTAL_ITEM from each row whatever
            // imprimeItem printed for it.
            acumulado_ += campo("TOTAL_ITEM").AsFloat();
            itens.Next();
            // Tested after moving on, so a note of exactly 20 or 40 rows does not end with an
            // empty page.
            if (itensNaPagina_ == ItensPorPagina && !itens.Eof())
                quebraPagina();
        }
        imprimeFim();
    }

  private:
    db::Field& cab(const char* name) const { return Cabecalho(w_, QLatin1String(name)); }
    db::Field& campo(const char* name) const { return Item(w_, QLatin1String(name)); }
    bool estrangeiro() const { return cab("TIPO_PESSOA").AsString() == QLatin1String("E"); }
    QString numeroContinuacao() const { return Formata(mask::Nota, w_.NumeroContinuacao()); }

    // True when the header has a SUFRAMA value and the note was issued no later than its expiry
    // date; the expiry day itself still counts. imprimeProduto then leaves the ICMS rate blank.
    bool calculaSuframa() const
    {
        if (cab("SUFRAMA").IsNull())
            return false;
        return cab("DATA_EMISSAO").AsDateTime() <= cab("DATA_VALIDADE_SUFRAMA").AsDateTime();
    }

    // Rows 4 to 8 only on a note's first page; rows 11 to 20 on every page.
    void imprimeCabecalho(bool primeiraPagina)
    {
        if (primeiraPagina) {
            printer_.ImpF(4, 5, cab("EMPRESA").AsString(), matrix::expandido);
            printer_.Imp(5, 5, cab("EMDERECO").AsString());
            printer_.ImpF(5, 148, Formata(mask::Nota, cab("NOTA_SAIDA").AsInteger()), matrix::expandido);
            printer_.Imp(6, 5, cab("CIDADE").AsString());
            printer_.Imp(7, 5, cab("CNPJ").AsString());
            printer_.Imp(8, 5, cab("INSCRICAO_ESTADUAL").AsString());
        }
        printer_.Imp(11, 2, rtl::Copy(cab("DESCRICAO_NATUREZA_OPERACAO").AsString(), 1, 40));
        const QString natureza = rtl::Trim(cab("CODIGO_NATUREZA_OPERACAO").AsString());
        // Puts a point after the first character, so 5102 prints as 5.102. Trimming comes first,
        // or a leading blank would be taken for that character.
        printer_.Imp(11, 62, rtl::Copy(natureza, 1, 1) + u'.' + rtl::Copy(natureza, 2, 15));
        printer_.Imp(15, 2, cab("NOME_CLIENTE").AsString());
        printer_.Imp(15, 110,
                     estrangeiro()
                         ? QStringLiteral("00.000.000/0000-00")
                         : FormataCgcCliente(cab("CGC_CLIENTE").AsString(), cab("TIPO_PESSOA").AsString()));
        printer_.Imp(15, 151, cab("DATA_EMISSAO").AsString());
        printer_.Imp(17, 2, cab("ENDERECO_CLIENTE").AsString());
        printer_.Imp(17, 90, cab("BAIRRO_CLIENTE").AsString());
        printer_.Imp(17, 130, cab("CEP_CLIENTE").AsString());
        printer_.Imp(17, 151, cab("DATA_SAIDA").AsString());
        printer_.Imp(20, 2, cab("CIDADE_CLIENTE").AsString());
        printer_.Imp(20, 75, cab("FONE_CLIENTE").AsString());
        printer_.Imp(20, 103, cab("UF_CLIENTE").AsString());
        printer_.Imp(20, 115,
                     estrangeiro() ? QStringLiteral("ISENTO") : cab("INSCRICAO_ESTADUAL_CLIENTE").AsString());
        // Server time at the moment of printing, read again for each page, so the pages of a long
        // note can differ. In this format nn stands for minutes, as mm means the month.
        printer_.Imp(20, 152, rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), frame::DataHoraServidor()));
    }

    // Zero and negative values print nothing. The text is filled to 10 characters: 1234.5 gives 8
    // characters and two blanks in front, so amounts end in the same column.
    void imprimeValorTexto(const char* column)
    {
        const double valor = campo(column).AsFloat();
        if (valor > 0)
            printer_.Imp(linha_, 65, CompletaEsquerda(Formata(mask::Valor, valor), 10));
    }

    // Picks the row's form by the first match: a product code, then a body observation, then a
    // plain description. The caller has already advanced the row and counted the item, so a row
    // that prints nothing still leaves a blank line and uses one of the 20 places.
    void imprimeItem()
    {
        if (!campo("CODIGO_PRODUTO").IsNull()) {
            imprimeProduto();
            return;
        }
        if (!campo("OBSERVACAO_CORPO").IsNull()) {
            printer_.ImpF(linha_, 2, modtext::JuntaLinhas(campo("OBSERVACAO_CORPO").AsString()),
                          matrix::comp20);
            const double desconto = campo("DESCONTO_SUFRAMA").AsFloat();
            if (desconto != 0)
                printer_.Imp(linha_, 65, CompletaEsquerda(Formata(mask::Valor, desconto), 10));
            return;
        }
        // A row of TIPO 3 prints only on the note whose ORDEM_CARREGAMENTO equals
        // MENOR_ORDEM_CARREGAMENTO, and is then indented to column 11.
        const bool ordemCarga = campo("TIPO").AsInteger() == 3;
        if (ordemCarga && cab("ORDEM_CARREGAMENTO").AsFloat() != cab("MENOR_ORDEM_CARREGAMENTO").AsFloat())
            return;
        printer_.Imp(linha_, ordemCarga ? 11 : 2, rtl::Copy(campo("DESCRICAO").AsString(), 1, 40));
        imprimeValorTexto("TOTAL_ITEM");
    }

    // Numbers are padded on the left to line up at their right edge. Padding never cuts, so a
    // value wider than its width runs on to the right.
    void imprimeProduto()
    {
        const QString peso = QStringLiteral("##,###.000");
        printer_.Imp(
            linha_, 1,
            CompletaEsquerda(Formata(QStringLiteral("#####"), campo("CODIGO_PRODUTO").AsFloat()), 5));
        printer_.Imp(linha_, 11, rtl::Copy(campo("DESCRICAO").AsString(), 1, 27));
        printer_.Imp(linha_, 69, CompletaEsquerda(Formata(peso, campo("PESO_LIQUIDO").AsFloat()), 12));
        printer_.Imp(linha_, 87, rtl::Copy(campo("CODIGO_CLASSIFICACAO").AsString(), 1, 4));
        printer_.Imp(linha_, 93, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        printer_.Imp(linha_, 100, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        printer_.Imp(linha_, 103, CompletaEsquerda(Formata(peso, campo("QUANTIDADE").AsFloat()), 12));
        printer_.Imp(linha_, 122,
                     CompletaEsquerda(Formata(mask::Valor, campo("VALOR_UNITARIO").AsFloat()), 9));
        printer_.Imp(linha_, 145, CompletaEsquerda(Formata(mask::Valor, campo("TOTAL_ITEM").AsFloat()), 10));
        if (!suframa_)
            printer_.Imp(
                linha_, 160,
                CompletaEsquerda(Formata(QStringLiteral("#0"), campo("ALIQUOTA_ICMS").AsFloat()), 2));
    }

    // Each pair is a start column and a number of stars, all on the same row.
    void estrelas(int row, std::initializer_list<std::pair<int, int>> runs)
    {
        for (const auto& [column, count] : runs)
            printer_.Imp(row, column, modtext::Replica(u'*', count));
    }

    // Both numbers have at least two digits, for example "02 / 03".
    QString numeroPagina(int page) const
    {
        return Formata(QStringLiteral("00"), page) + QStringLiteral(" / ") +
               Formata(QStringLiteral("00"), paginas_);
    }

    // Everything for the page being closed must print before Novapagina; the lines after it belong
    // to the next page. The running total is kept, and only the row and the item count start
    // again.
    void quebraPagina()
    {
        transportePendente_ = true;
        ++linha_;
        printer_.ImpF(linha_, 8, QStringLiteral("A TRANSPORTAR") + Pontos, matrix::comp12);
        // Starts one column further right but is one character narrower than the carry-in amount,
        // so both end at column 74.
        printer_.ImpF(linha_, 66, CompletaEsquerda(Formata(QStringLiteral("##,###,##0.00"), acumulado_), 9),
                      matrix::comp12);
        // Starts at 0 and is raised before printing, so the first break of a two-page note prints
        // "01 / 02".
        ++pagina_;
        // These rows are the ones imprimeFim fills with totals, carrier and volumes on the last
        // page; moving a box there means moving its stars here.
        estrelas(60, {{3, 10}, {40, 10}, {77, 10}, {115, 10}, {145, 10}});
        estrelas(63, {{3, 10}, {40, 10}, {77, 10}, {115, 10}, {145, 10}});
        estrelas(67, {{3, 20}, {89, 2}, {105, 10}, {124, 2}, {135, 10}});
        estrelas(69, {{3, 20}, {75, 20}, {124, 2}, {135, 10}});
        estrelas(72, {{3, 2}, {30, 10}, {45, 10}, {75, 10}, {105, 10}, {150, 10}});
        printer_.Imp(89, 153, numeroPagina(pagina_));
        printer_.Imp(90, 117, cab("NOME_FANTAZIA").AsString());
        printer_.Imp(90, 128, cab("PLACA_VEICULO").AsString());
        printer_.Imp(90, 151, numeroContinuacao());
        printer_.Novapagina();
        printer_.Imp(4, 110, QStringLiteral("XX"));
        printer_.Imp(4, 155, numeroContinuacao());
        imprimeCabecalho(false);
        linha_ = LinhaInicial;
        itensNaPagina_ = 0;
    }

    // Runs once after the last item, on whatever page that left open.
    void imprimeFim()
    {
        // Must come before TextoFrete, which decides on the freight text from the queries opened
        // here.
        AbreParametrosFrete(w_);
        const auto valor = [&](const char* name) {
            return CompletaEsquerda(Formata(mask::Valor, cab(name).AsFloat()), 10);
        };
        printer_.Imp(60, 3, valor("BASE_ICMS"));
        printer_.Imp(60, 40, valor("IMPOSTO_ICMS"));
        printer_.Imp(60, 145, valor("TOTAL_PRODUTOS"));
        printer_.Imp(63, 3, CompletaEsquerda(TextoFrete(w_), 10));
        printer_.Imp(63, 40, valor("DESPESAS_ACESSORIAS"));
        printer_.Imp(63, 110, valor("VALOR_TOTAL_IPI"));
        printer_.Imp(63, 145, valor("VALOR_TOTAL"));
        printer_.Imp(67, 2, cab("RAZAO_SOCIAL_TRANSPORTADORA").AsString());
        printer_.Imp(67, 89, cab("TIPO_FRETE").AsString());
        printer_.Imp(67, 105, cab("PLACA_VEICULO").AsString());
        // The carrier's tax number shows only when the statement delivers ".".
        if (cab("CGC_TRANSPORTADORA").AsString() == QLatin1String("."))
            printer_.Imp(67, 135, QStringLiteral("."));
        printer_.Imp(69, 2, cab("ENDERECO_TRANSPORTADORA").AsString());
        printer_.Imp(69, 75, cab("CIDADE_TRANSPORTADORA").AsString());
        printer_.Imp(69, 124, cab("UF_TRANSPORTADORA").AsString());
        const db::Field& inscricao = cab("INSCRICAO_ESTADUAL_TRANSP");
        // A missing registration and one stored as "0" both leave the cell blank.
        if (!inscricao.IsNull() && inscricao.AsString() != QLatin1String("0"))
            printer_.Imp(69, 135, inscricao.AsString());
        printer_.Imp(72, 6, cab("QUANTIDADE_VOLUMES").AsString());
        printer_.Imp(72, 30, cab("ESPECIE_VOLUMES").AsString());
        printer_.Imp(72, 50, cab("MARCA").AsString());
        // The gross weight prints only for foreign customers, the net weight for all.
        if (estrangeiro())
            printer_.Imp(72, 90,
                         CompletaEsquerda(Formata(mask::PesoVolume, cab("PESO_BRUTO").AsFloat()), 10));
        printer_.Imp(72, 150, CompletaEsquerda(Formata(mask::PesoVolume, cab("PESO_LIQUIDO").AsFloat()), 10));
        // Uses the page total because pagina_ counts breaks and is one behind here: 1 on the
        // second page of two. Single-page notes carry no number.
        if (paginas_ > 1)
            printer_.Imp(89, 153, numeroPagina(paginas_));
        imprimeClassificacoes();
    }

    // Lists at most eight entries, from row 77, or 78 when the note has several pages. Further
    // rows are read but not printed.
    void imprimeClassificacoes()
    {
        db::Query lista;
        lista.setDatabaseName(QStringLiteral("Data_Base"));
        lista.SQL().setLines(sqlLines(QStringLiteral("ClassificacoesFiscais")));
        lista.ParamByName(QStringLiteral("SEQ_NOTA")).setAsFloat(cab("SEQUENCIAL_NOTA_SAIDA").AsFloat());
        lista.Open();
        int row = paginas_ > 1 ? 78 : 77;
        int listed = 0;
        for (lista.First(); !lista.Eof(); lista.Next(), ++row) {
            if (++listed <= 8)
                printer_.Imp(row, 2,
                             lista.FieldByName(QStringLiteral("Codigo_Classificacao")).AsString() + u'-' +
                                 lista.FieldByName(QStringLiteral("Classificacao_Fiscal")).AsString());
        }
    }

    const EspelhoNotaSaida& w_;
    matrix::TRDprint& printer_;
    int linha_ = LinhaInicial;
    int itensNaPagina_ = 0;
    int paginas_ = 0;
    int pagina_ = 0;
    double acumulado_ = 0;
    bool transportePendente_ = false;
    bool suframa_ = false;
};

} // namespace

void ImprimeEspelhoDrumont(QWidget** window)
{
    // The layout prints down to row 90, beyond the default 72 rows, so it sets 96 rows at 8 lines
    // per inch, a 12-inch page. The configuration value passed to the body is not used.
    ExecutaEspelho(window,
                   PageSettings{96, 175, matrix::LinhasPorPolegada::Oito, matrix::FonteTamanho::S20cpp},
                   [](const EspelhoNotaSaida& w, const QString&) { Drumont(w).imprimeNota(); });
}

} // namespace mirror
