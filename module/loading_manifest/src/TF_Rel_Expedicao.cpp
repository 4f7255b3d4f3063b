#include "manifest/TF_Rel_Expedicao.h"

namespace manifest {

TF_Rel_Expedicao::TF_Rel_Expedicao(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("F_Rel_Expedicao"));
    setWindowTitle(QStringLiteral("Romaneio para Carregamento"));
}

} // namespace manifest
