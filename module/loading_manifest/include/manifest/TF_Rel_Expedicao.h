#pragma once
// The loading-manifest window ("Romaneio para Carregamento").

#include <QDialog>

namespace manifest {

class TF_Rel_Expedicao : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Rel_Expedicao(QWidget* owner = nullptr);
};

} // namespace manifest
