// The statements of the manifest window and its page report, line by line
// as the window holds them: the filter and the report edit these texts. The
// texts are the part's resources, sql/<name>.sql.

#include "ManifestStatements.h"

#include "frame/Statements.h"
#include "text/LineText.h"

namespace manifest::sql {

QStringList statement(const QString& name)
{
    return frame::statementLines(QStringLiteral("loading_manifest"), name);
}

// Company list: companies the user may see, labelled with a two-digit code.
QStringList Q_Empresa()
{
    return statement(QStringLiteral("Q_Empresa"));
}

// Manifest list as loaded; the filter rewrites the seal line and the marker. Eleven
// lines of nothing or a blank follow the marker.
QStringList Q_Romaneio()
{
    return statement(QStringLiteral("Q_Romaneio"));
}

// Report query as loaded; every run appends the ordering lines.
QStringList Q_Relatorio()
{
    return statement(QStringLiteral("Q_Relatorio"));
}

// Product summary of one loading place and packaging type: pieces and boxes,
// each sold by unit and by weight.
QStringList Q_ResumoLocalEmbarque()
{
    return statement(QStringLiteral("Q_ResumoLocalEmbarque"));
}

// Product summary by production or validity date, for the user's sales teams.
QStringList Q_ResumoDataProducao()
{
    return statement(QStringLiteral("Q_ResumoDataProducao"));
}

// Slaughter lots of a manifest.
QStringList Q_ResumoAbate()
{
    return statement(QStringLiteral("Q_ResumoAbate"));
}

std::optional<QStringList> Q_RomaneioFiltrado(const QStringList& original, bool naoExpedidos, bool expedidos)
{
    const QString comentada = QStringLiteral("-- AND R.NUMERO_LACRE IS NULL");
    const QString semLacre = QStringLiteral("AND R.NUMERO_LACRE IS NULL");
    const QString comLacre = QStringLiteral("AND R.NUMERO_LACRE IS NOT NULL");
    const QString marcador = QStringLiteral("/*FILTRO*/");
    const QString filtro = QStringLiteral(" WHERE ((V.PEDIDOS = V.EXPEDIDOS AND V.TEM_ITEM_LOTE = 0) OR "
                                          "(V.EXPEDIDOS = 0 AND V.TEM_ITEM_LOTE = 0))");
    QStringList lines = original;
    // Line by line, in order, as SubstituiNoSQL does on the query.
    const auto troca = [&lines](const QString& marker, const QString& replacement) {
        for (QString& line : lines)
            line = modtext::SubstituiTexto(line, marker, replacement);
    };
    if (naoExpedidos && !expedidos) {
        troca(comentada, semLacre);
        troca(comLacre, semLacre);
        troca(marcador, filtro);
    } else if (!naoExpedidos && expedidos) {
        troca(comentada, comLacre);
        troca(semLacre, comLacre);
        troca(filtro, marcador);
    } else if (naoExpedidos && expedidos) {
        troca(comentada, semLacre);
        troca(semLacre, comentada);
        troca(comLacre, comentada);
    } else {
        return std::nullopt;
    }
    return lines;
}

QStringList OrdenacaoRelatorio()
{
    return statement(QStringLiteral("OrdenacaoRelatorio"));
}

} // namespace manifest::sql
