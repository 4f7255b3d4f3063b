#pragma once
// The statements the manifest window loads into its queries, as lists of lines.

#include <QStringList>

#include <optional>

namespace manifest::sql {

QStringList Q_Empresa();
QStringList Q_Romaneio();
QStringList Q_Relatorio();
QStringList Q_ResumoLocalEmbarque();
QStringList Q_ResumoDataProducao();
QStringList Q_ResumoAbate();
// Q_Romaneio as the window sends it for its two boxes, "not shipped" and
// "shipped", from the text as loaded; nothing when neither box is checked.
std::optional<QStringList> Q_RomaneioFiltrado(const QStringList& original, bool naoExpedidos, bool expedidos);
// The lines every run of the page report appends to Q_Relatorio.
QStringList OrdenacaoRelatorio();

// Any statement of the part, by its file name.
QStringList statement(const QString& name);

} // namespace manifest::sql
