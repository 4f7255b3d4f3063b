#pragma once
// TF_PesquisaGlobal: the look-up dialog over the caller's own statement. The
// caller sets the text of Query (its condition uses the parameter WordSearch),
// ResultField (0-based column of the value returned) and WordSearch (whether
// the search panel shows); the search fills the parameter by the chosen mode
// ("Conteúdo", "Iniciado por", "Finalizado por") and reopens. A title click
// orders by that column, a second click on it reverses the order.

#include "forms/PesquisaGlobalBase.h"

#include "rtl/Variant.h"

#include <vector>

class QGroupBox;

namespace forms {

class TF_PesquisaGlobal : public TF_PesquisaGlobalBase
{
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    QGroupBox* GroupModo = nullptr; // "Modo de Pesquisa:"
    QRadioButton* RadioConteudo = nullptr;
    QRadioButton* RadioIniciado = nullptr;
    QRadioButton* RadioFinalizado = nullptr;

    // Every column of the row accepted by the last Open.
    std::vector<rtl::Variant> Results;

    // On OK the value of column ResultField of the chosen row; else Null.
    rtl::Variant Open();
    // Column index (1-based) of the row accepted by the last Open. Raises
    // rtl::Exception outside 1..number of columns.
    rtl::Variant GetResults(int index) const;

    // For callers outside the module (shared/PesquisaGlobal.h): the
    // statement becomes Query's text, then Open; Null comes back invalid.
    Q_INVOKABLE QVariant Pesquisar(const QString& sql, int resultField, bool wordSearch);
    // GetResults of the last accepted row; an index outside it is an error.
    Q_INVOKABLE QVariant Resultado(int index) const;

    void B_PesquisaClick();
    void BuscaClick() override { B_PesquisaClick(); }
    void DBGrid1TitleClick(int column) override;

    // The parameter's value for a typed value under the chosen mode.
    QString valorPesquisa(const QString& typed) const;

  private:
    void FormShow();
};

} // namespace forms
