#pragma once
// TF_PesquisaGlobal5Report: the look-up dialog for report filters. The caller
// fills parametrosPesquisa and calls Open, which returns the text of column
// ResultField of the chosen row, or of every marked row in multi-selection mode,
// or no list on cancel or failure. The dialog searches as soon as it is shown,
// and an active-flag column (named, or "ATIVO" when the statement's result has
// it) adds the "Ativos" / "Inativos" choice. Marks stay in the grid; nothing is
// written to the database.

#include "forms/PesquisaGlobalBase.h"

#include "rtl/Variant.h"

#include <QStringList>

#include <optional>

class QCheckBox;
class QPushButton;

namespace forms {

class PesquisaReportGridModel;

struct TParametrosPesquisa
{
    QString Sql;
    rtl::Variant ResultField = 1;
    rtl::Variant DefaultField = 2;
    rtl::Variant DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaWordSearch
{
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // Swallows every failure (parameters reset, no list) but a result column
    // the statement lacks, ColunaResultadoInvalida, which is the caller's.
    std::optional<QStringList> Open();
    // For callers outside the module (shared/PesquisaGlobal.h): fills
    // parametrosPesquisa from the map (keys as the record's fields; a key left
    // out keeps its reset value) and opens; no list comes back invalid. An
    // unknown key or a value of the wrong kind is an error, and the dialog
    // does not open.
    Q_INVOKABLE QVariant Pesquisar(const QVariantMap& parametros);

    QFrame* pnlMultiplasSelecao = nullptr;
    QPushButton* btnSelecionarTodos = nullptr;
    QPushButton* btnDesmarcarTodos = nullptr;
    QPushButton* btnInverterSelecao = nullptr;
    QFrame* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    PesquisaReportGridModel* DataSource1 = nullptr;

    void B_LocalizaClick();
    void BuscaClick() override { B_LocalizaClick(); }
    void DBGrid1TitleClick(int column) override;
    void DBGrid1DblClick() override;
    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();

    void resetParametros();

  private:
    std::optional<QStringList> executa();
    void FormShow();
    void preencheColunas5Report();
    // Sets every row's mark by marker(old mark), keeping the current row.
    void marcaTodos(int (*marker)(int));
    QStringList resultado() const;

    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace forms
