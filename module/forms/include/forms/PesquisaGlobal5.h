#pragma once
// TF_PesquisaGlobal5: as TF_PesquisaGlobal2, with an optional initial order
// (OrderField), operators "Iniciado" first, the button "&Localizar" enabled only
// while a value is typed, the column "ROWID" hidden from the grid and the column
// list, and a search that finds exactly one row accepting it at once.

#include "forms/PesquisaGlobal2.h"

namespace forms {

class TF_PesquisaGlobal5 : public TF_PesquisaGlobal2
{
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    rtl::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                      pgStyle Style, const QString& OrderField);
    // For callers outside the module (shared/PesquisaGlobal.h), as
    // TF_PesquisaGlobal2's, with the initial order.
    Q_INVOKABLE QVariant Pesquisar(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                   int style, const QString& orderField);

    void B_LocalizaClick();
    void BuscaClick() override { B_LocalizaClick(); }

  protected:
    void ajustaColunas() override;
};

} // namespace forms
