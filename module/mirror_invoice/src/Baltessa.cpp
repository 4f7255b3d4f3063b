// Baltessa: Corvel's cells without its Suframa row, billing-unit quantity,
// extra row and freight clause; the body text starts at column 22.
#include "mirror_invoice/FamilyLayout.h"
#include "mirror_invoice/Layouts.h"

namespace mirror {

FamilyLayout corvelLayout();

void ImprimeEspelhoBaltessa(QWidget** window)
{
    FamilyLayout l = corvelLayout();
    l.corvelRules = false;
    l.memoColumn = 22;
    ImprimeFamilia(window, l);
}

} // namespace mirror
