#pragma once
// The statements the manifest window loads into its queries, as lists of lines.

#include <QStringList>

namespace manifest::sql {

QStringList Q_Empresa();
QStringList Q_Romaneio();
QStringList Q_Relatorio();
QStringList Q_ResumoLocalEmbarque();
QStringList Q_ResumoDataProducao();
QStringList Q_ResumoAbate();

} // namespace manifest::sql
