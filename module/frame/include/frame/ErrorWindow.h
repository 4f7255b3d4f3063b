#pragma once
// The error window: every error that escapes a window's handler ends here.
// It asks the database for the user's message for the technical text and
// shows it; errors of the accounting integration show the list of accounting
// inconsistencies instead.

#include <QDialog>
#include <QString>

#include <exception>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QAction;

namespace frame {

class TF_Erro : public QDialog
{
    Q_OBJECT
  public:
    explicit TF_Erro(QWidget* owner = nullptr);

    // Handler of unhandled errors: the error's message is the technical text.
    void Translate(QObject* sender, const std::exception& error);

    QString sMensagemTecnica;

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // The memo's text as the window keeps it: every line ended by CR LF.
    QString memoText() const;

  protected:
    // There is no cancel key: Esc leaves the window open.
    void keyPressEvent(QKeyEvent* event) override;
    // Centred on the screen.
    void showEvent(QShowEvent* event) override;
};

// The text that "Copiar informações técnicas" puts on the clipboard.
QString technicalInformation(const QString& memoText, const QString& technicalText);

} // namespace frame
