#pragma once
// The statements of the host's mirror-invoice window, as lines.

#include <QStringList>

namespace hostwindow::sql {

QStringList imprimeNota();            // SQLImprimeNota: header rows, up to the last condition
QStringList itemNotaMetodoC();        // items of a note of origin "A" (with the Suframa row)
QStringList itemNotaServico();        // items of every other note
QStringList itemNotaServicoDrumont(); // the same, text rows without product code
QStringList itemNota();               // Q_Item_Nota until a layout sets it: the items of any note
QStringList observacaoMarchant();     // tax-group observations, cut at 145
QStringList observacaoMetodoC();      // tax-group observations, cut at 450
QStringList verificaMarchant();       // selected notes of "marchant" orders
QStringList verificaDistribuicao();   // selected notes of distribution orders
QStringList parametros();
QStringList frete();
QStringList resumo();
QStringList pesoNota();
QStringList pesquisaEmpresa();
QStringList notaSaida();       // the notes of a period of the current company
QStringList ultimaEmissao();   // the last day up to :DATA_FINAL with notes of the current company
QStringList notaSelecionada(); // number and origin of a note, by its key
QStringList empresaCorrente();
QStringList limpaSelecao();
QStringList gravaSelecao();

} // namespace hostwindow::sql
