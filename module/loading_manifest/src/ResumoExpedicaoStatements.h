#pragma once
// The statements of the shipping summary's four queries, as lists of lines,
// each with the marker /*FILTRO*/ where the manifest condition goes.

#include <QStringList>

namespace manifest::resumo {

QStringList Q_ProdutoCaixa();
QStringList Q_ProdutoPeca();
QStringList Q_LinhaCaixa();
QStringList Q_LinhaPeca();

// One of the four with the manifests of clausulaIn (a comma-separated list of
// manifest numbers) in place of the marker.
QStringList Filtrado(const QStringList& lines, const QString& clausulaIn);

} // namespace manifest::resumo
