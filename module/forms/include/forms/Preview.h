#pragma once
// TF_Preview: the report preview window. Execute(report) shows the report's
// pages modally (through the interaction seam) as it generates them, with page
// buttons, a page-number box, a zoom list and keyboard scrolling, and prints
// the whole report on request.

#include "forms/ReportViewer.h"

#include <QDialog>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;

namespace report {
class Report;
}

namespace forms {

class TF_Preview : public QDialog
{
    Q_OBJECT
  public:
    explicit TF_Preview(QWidget* owner = nullptr);
    ~TF_Preview() override;

    // Generates report and shows it until the window closes: on the screen
    // the window opens at once and fills as the pages are made, and printing
    // is enabled once the report is whole. Closing the window before then
    // stops the generation; the report keeps the pages made so far and is not
    // complete(). A report without pages shows nothing.
    void Execute(report::Report& report);

    // The report has been put on the viewer during the current showing.
    bool Executed = false;
    // The user printed from the current showing.
    bool Printed = false;
    // Name of the print jobs; the report's name when empty.
    QString JobTitle;

    QFrame* ToolBar1 = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label1 = nullptr; // "Paginação"
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* Label2 = nullptr; // "Zoom"
    QComboBox* AdrockComboBox1 = nullptr;
    TppViewer* ppViewer1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* L_Status = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Irparapgina1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Sair1 = nullptr;

    void FormShow();
    void B_SairClick();
    void B_ImprimeClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void AdrockComboBox1Change();
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();

    // The report shown by the current Execute; nullptr outside it.
    report::Report* report() const { return report_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void buildToolBar();
    QString title() const;

    report::Report* report_ = nullptr;
};

// Shows report in a new preview window owned by the module's application
// object, released when the preview closes: maximised, at page width. True
// when the user printed from it; a report without pages shows nothing.
bool PreviewReport(report::Report& report, const QString& jobTitle = {});

// Makes TF_Preview the screen device of every page report: a report printed
// to "Screen" opens in PreviewReport.
void installPreviewAsScreenHandler();

} // namespace forms
