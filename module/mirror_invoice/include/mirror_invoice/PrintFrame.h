#pragma once
// What the mirror-invoice layouts share: the job around the selected notes,
// the preparation of the per-note queries, the blocks several layouts print
// alike, and the small text rules.

#include "frame/Statements.h"
#include "shared/EspelhoNotaSaida.h"

#include <QString>

#include <functional>
#include <optional>

namespace mirror {

// The mirror invoices' statements: the part's resources, sql/<name>.sql.
inline QStringList sqlLines(const QString& name)
{
    return frame::statementLines(QStringLiteral("mirror_invoice"), name);
}

using modshared::EspelhoNotaSaida;

struct Cell
{
    int row = 0;
    int column = 0;
};

// Page settings a layout writes on the host's component before Abrir; they
// stay there after the job.
struct PageSettings
{
    int rows = 72;
    int columns = 170;
    matrix::LinhasPorPolegada lpp = matrix::LinhasPorPolegada::Seis;
    matrix::FonteTamanho pitch = matrix::FonteTamanho::S20cpp;
};

// Row counter and line tally of the note being printed.
struct Counters
{
    int linha = 0;
    int total = 0;
    void advance()
    {
        ++linha;
        ++total;
    }
};

// Number masks of the printouts.
namespace mask {
inline const QString Nota = QStringLiteral("000000");
inline const QString Codigo = QStringLiteral("#######");
inline const QString Quantidade = QStringLiteral("00#.###");
inline const QString Peso = QStringLiteral("#####.00");
inline const QString PesoVolume = QStringLiteral("###.00");
inline const QString Valor = QStringLiteral("###,###,##0.00");
inline const QString ValorCurto = QStringLiteral("#,###,##0.00");
inline const QString Percentual = QStringLiteral("##0.00");
inline const QString Aliquota = QStringLiteral("#0.0");
} // namespace mask

QString Formata(const QString& picture, double value);

// The text preceded by blanks up to width characters; never trimmed or cut.
QString CompletaEsquerda(const QString& text, int width);

// The customer's tax number with the separators of a company ("J") or a person.
QString FormataCgcCliente(const QString& digits, const QString& tipoPessoa);

// A text that may hold line breaks, from (row counter, column). Each line but
// the last advances the counters; an empty last line prints nothing.
void ImprimeMemo(matrix::TRDprint& printer, Counters& counters, int column, const QString& text);

// The job: configuration value, print dialog unless previewing (a cancelled
// dialog ends the call with nothing done), the layout's page settings, Abrir,
// the header query extended by the selection in note order, the body for each
// note with a new page between notes, Fechar. Whatever fails once the job is
// open closes it and passes on unchanged. The body gets the configuration
// value calculo_faturamento as text.
using NoteBody = std::function<void(const EspelhoNotaSaida& window, const QString& calculoFaturamento)>;
void ExecutaEspelho(QWidget** windowVariable, const std::optional<PageSettings>& pageSettings,
                    const NoteBody& body);

// Q_Item_Nota on the statement for the header's origin, opened on its first row.
void PreparaItens(const EspelhoNotaSaida& window);

// Promotional and granted discount lines at the two columns, then one more row.
void ImprimeDescontos(const EspelhoNotaSaida& window, Counters& counters, int textColumn, int valueColumn);

// Body text in three ranges through ImprimeMemo at memoColumn, then the tax
// observations of the note at column 9.
void ImprimeObservacoes(const EspelhoNotaSaida& window, Counters& counters, int memoColumn);

// Opens Q_Parametros for the current company and Q_Frete for the note.
void AbreParametrosFrete(const EspelhoNotaSaida& window);
// The freight cell: "0,00" unless the company prints freight or the freight
// table's type is 1; else the header's FRETE.
QString TextoFrete(const EspelhoNotaSaida& window);

// ICMS lines by nature of operation from row s (title) and s + 1 on, when the
// customer is Brazilian, the origin is "A" and the base percentage is 0.
void ImprimeResumoIcms(const EspelhoNotaSaida& window, Counters& counters, int s);

// "Pauta Fiscal": items priced above their unit price in the tax list, up to
// twelve entries in three columns of four below row p.
void ImprimePauta(const EspelhoNotaSaida& window, Counters& counters, int p);

struct FooterCells
{
    Cell pedido;
    Cell romaneio;
    Cell vencimento;
    Cell representante;
    Cell motorista;
};
// Order, load, due dates, agent and the load's driver, for origin "A".
void ImprimeRodapePedido(const EspelhoNotaSaida& window, const FooterCells& cells);

// Field of the header and of the item rows.
db::Field& Cabecalho(const EspelhoNotaSaida& window, const QString& name);
db::Field& Item(const EspelhoNotaSaida& window, const QString& name);

} // namespace mirror
