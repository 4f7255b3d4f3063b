#pragma once
// The dot-matrix loading manifest: the marked manifests in plain-text columns
// on the window's matrix component RDprint1 (66 lines of 80 columns, 6 lines
// per inch, pica). Per manifest a header, the item lines by customer in
// loading order, a product summary per loading place and a page footer.
//
// It reads the window's Q_Relatorio as it stands (reopened with its current
// text; ordered as the page report orders it when the page report has not run
// yet) and Q_ResumoLocalEmbarque. Where the job goes is decided by the matrix
// routing (matrix/Routing.h): with the component's preview off, the printer.

namespace matrix {
class TRDprint;
}

namespace manifest {

class TF_Rel_Expedicao;

// The window's matrix component "RDprint1", created with the window's settings
// the first time it is asked for and owned by the window.
matrix::TRDprint& RDprint1(TF_Rel_Expedicao& window);

// What SpeedButton1 ("Matricial") prints: the selection hand-over (the
// selection message and nothing more when no manifest is marked), then one
// print job over the marked manifests. Whatever fails once the job is open,
// the job is ended (Fechar) before the error propagates.
void ImprimeMatricial(TF_Rel_Expedicao& window);

} // namespace manifest
