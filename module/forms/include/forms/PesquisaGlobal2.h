#pragma once
// TF_PesquisaGlobal2: the look-up dialog over "SELECT * FROM (" + the caller's
// statement + ")", narrowed by a WHERE line at the marker "/* Clausula WHERE */"
// and ordered (always ascending) by a title click at "/* Clausula ORDER BY */".
// Operators "Contendo" first. Enter on the grid accepts the current row.

#include "forms/PesquisaGlobalBase.h"

#include "rtl/Variant.h"

namespace forms {

class PesquisaGridModel;

class TF_PesquisaGlobal2 : public TF_PesquisaWordSearch
{
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    // ResultField, DefaultField and DefaultOperator are 1-based. On OK the
    // value of column ResultField of the chosen row; else Null.
    rtl::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                      pgStyle Style);
    // For callers outside the module (shared/PesquisaGlobal.h): Open with
    // the style as its number (pgSingle 0, pgWordSearch 1); Null comes back invalid.
    Q_INVOKABLE QVariant Pesquisar(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                   int style);

    void B_PesquisaClick();
    void BuscaClick() override { B_PesquisaClick(); }
    void DBGrid1TitleClick(int column) override;

  protected:
    TF_PesquisaGlobal2(const QString& name, const QString& searchCaption, const QString& panelItemCaption,
                       const QStringList& operators, int clientWidth, int clientHeight, QWidget* owner);

    // Steps shared with TF_PesquisaGlobal5: the wrapped text, opened; the
    // search panel by style; the modal run and the result.
    void abreConsulta(const QString& SQL, const QString& OrderField);
    void preparaPainel(int DefaultField, int DefaultOperator, pgStyle Style);
    virtual void ajustaColunas() {}
    rtl::Variant executaModal(int ResultField);
    PesquisaGridModel* DataSource1 = nullptr;
};

} // namespace forms
