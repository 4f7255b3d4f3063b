#pragma once
// The design the four look-up dialogs share: caption "Pesquisa ", the search
// panel over the read-only grid DBGrid1, B_OK, B_Cancela and the hidden
// B_Tabela, the query Query on "Data_Base", and the keys of their pop-up menus:
// F3 searches, Enter accepts the current row (in the search panel it searches
// and moves to the grid), Esc cancels; a double click accepts.
//
// TF_PesquisaWordSearch adds the word-search controls of the last three
// members: ComboBox1 (column), ComboBox2 (operator), Word_Search (value) and the
// case choice RadioMaiuscula / RadioMinuscula / RadioIdentico.

#include "forms/PesquisaGlobalSql.h"

#include "rtl/Exception.h"
#include "rtl/Variant.h"

#include <QDialog>
#include <QVariant>

#include <functional>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace db {
class Query;
}

namespace forms {

// A result column the caller's statement does not have: the caller's mistake,
// which every dialog passes on to it (never a Null as for a cancel).
class ColunaResultadoInvalida : public rtl::Exception
{
  public:
    using rtl::Exception::Exception;
};

class TF_PesquisaGlobalBase : public QDialog
{
    Q_OBJECT
  public:
    // Shared fields; see each member for which it reads.
    int ResultField = 1;
    bool WordSearch = false;
    QWidget* TableForm = nullptr;

    db::Query* Query = nullptr;
    QTableView* DBGrid1 = nullptr;
    QFrame* Panel_Pesquisa = nullptr;
    QLineEdit* Word_Search = nullptr;
    QPushButton* B_Busca = nullptr; // B_Pesquisa or B_Localiza
    QPushButton* B_OK = nullptr;
    QPushButton* B_Cancela = nullptr;
    QPushButton* B_Tabela = nullptr;
    QMenu* PopupMenu1 = nullptr;  // the window's: search (F3), OK (Enter), Cancela (Esc)
    QAction* ItemBusca = nullptr; // "&Pesquisar" or "&Localizar"
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr; // the search panel's: Localizar (Enter)
    QAction* Localizar1 = nullptr;

    void B_OKClick();
    void B_CancelaClick();
    // The search of the member (B_PesquisaClick or B_LocalizaClick).
    virtual void BuscaClick() = 0;
    // Enter in the search panel: search, then the grid takes the focus.
    void Localizar1Click();
    virtual void DBGrid1TitleClick(int column) = 0;
    virtual void DBGrid1DblClick();

    // 0-based grid row that is current; -1 without rows.
    int currentRow() const;
    void setCurrentRow(int row);

  protected:
    // searchCaption: of the button and the F3 item; panelItemCaption: of the
    // search panel's Enter item.
    TF_PesquisaGlobalBase(const QString& name, const QString& searchCaption, const QString& panelItemCaption,
                          int clientWidth, int clientHeight, QWidget* owner);

    // The grid's model, made by the member (the query's rows by default).
    void setGridModel(QAbstractItemModel* model);
    // Runs the modal loop; true when it ended with B_OKClick.
    bool runModal();
    // The invokable methods callers outside the module use
    // (shared/PesquisaGlobal.h) run their call through this: no exception
    // crosses the meta-object call; its message is recorded for the caller
    // (modshared::setCallError) and an invalid QVariant returned. A silent
    // cancellation (rtl::Abort) is a cancel: invalid, nothing recorded.
    static QVariant chamadaExterna(const std::function<QVariant()>& call);
    // Null (or empty) as an invalid QVariant, anything else as its value.
    static QVariant valorExterno(const rtl::Variant& value);
    // The style such a caller passed as its number; raises for anything but
    // pgSingle (0) and pgWordSearch (1).
    static pgStyle estiloExterno(int style);
    // Raises ColunaResultadoInvalida unless position, counted from first as the
    // caller counts, is a column of the open query.
    void verificaColunaResultado(int position, int first) const;
    // Accepts at once when the query has exactly one row; with more, back to the first.
    void aceitaLinhaUnica();
    bool accepted() const { return accepted_; }
    void resetAccepted() { accepted_ = false; }
    // Tag: 1 puts the focus on the value field on show, 0 on the grid.
    int tag_ = 0;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The search panel's rows; the value field and the search button form the
    // last one, members put theirs above it.
    QVBoxLayout* panelLayout_ = nullptr;

  private:
    void handleWindowKey(QWidget* control, int key, bool& handled);
    bool accepted_ = false;
};

class TF_PesquisaWordSearch : public TF_PesquisaGlobalBase
{
    Q_OBJECT
  public:
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;

    Caixa caixa() const;
    // "WHERE " + the chosen column's expression + Predicado of the chosen
    // operator and the typed value.
    QString linhaWhereAtual() const;

  protected:
    TF_PesquisaWordSearch(const QString& name, const QString& searchCaption, const QString& panelItemCaption,
                          const QStringList& operators, int clientWidth, int clientHeight, QWidget* owner);
    // The query's column names into ComboBox1.
    void preencheColunas();
    // Selects 1-based positions; out of range leaves no choice.
    static void selecionaItem(QComboBox* combo, int position1);
};

} // namespace forms
