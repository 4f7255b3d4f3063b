// Corvel: the fullest layout of the family, on the host's page settings.
#include "mirror_invoice/FamilyLayout.h"
#include "mirror_invoice/Layouts.h"

namespace mirror {

FamilyLayout corvelLayout()
{
    FamilyLayout l;
    l.nota = {5, 148};
    l.naturezaDescricao = {11, 5};
    l.naturezaCodigo = {11, 48};
    l.nomeCliente = {13, 5};
    l.cgcCliente = {13, 115};
    l.dataEmissao = {13, 150};
    l.enderecoCliente = {15, 5};
    l.bairroCliente = {15, 85};
    l.cepCliente = {15, 128};
    l.dataSaida = {15, 150};
    l.cidadeCliente = {17, 5};
    l.foneCliente = {17, 70};
    l.ufCliente = {17, 98};
    l.inscricaoCliente = {17, 120};
    return l;
}

void ImprimeEspelhoCorvel(QWidget** window)
{
    ImprimeFamilia(window, corvelLayout());
}

} // namespace mirror
