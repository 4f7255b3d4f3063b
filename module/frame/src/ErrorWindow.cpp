/*
 * Shows errors to the user in a frameless window with a readable message, keeping the technical
 * text for copying. Translate is the entry: a message containing CTB_ONLINE goes to the accounting
 * inconsistency path instead, while others are turned into display text by a database query and
 * shown modally. The same window serves one error after another, so each one shown overwrites the
 * memo and the stored technical text.
 */
#include "frame/ErrorWindow.h"

#include "frame/AccountingPath.h"
#include "frame/Statements.h"

#include "basewindows/FontScale.h"

#include "db/Query.h"
#include "ui/Application.h"
#include "ui/Guard.h"
#include "ui/Interaction.h"
#include "ui/ModalResult.h"

#include <QAction>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <memory>

namespace frame {

// Positions and sizes are design values passed through escala, so they must change together.
// Having no frame, the window offers no title bar button to close it.
TF_Erro::TF_Erro(QWidget* owner) : QDialog(owner, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(forms::escala(479, 208));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without this the white palette colour would not be painted by the window itself.
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(forms::escala(0, 0, 479, 208));
    Image1->setStyleSheet(QStringLiteral("border: 1px solid navy; background: transparent;"));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(forms::escala(164, 14, 53, 57));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(forms::escala(48, 48)));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(forms::escala(159, 71, 305, 90));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("color: navy; background: white;"));
    // Replaces the text box's own edit menu: a right click only emits a signal, connected below to
    // open PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(forms::escala(270, 169, 100, 25));
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    // Push buttons in a QDialog are auto-default, which would make Enter click them. Turning that
    // off leaves Enter to the Fechar1 shortcut.
    SpeedButton1->setAutoDefault(false);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    SpeedButton1->setStyleSheet(QStringLiteral("color: navy;"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Enter closes the window through this item, also while the menu is hidden.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    // A shortcut needs a widget in the active window that carries the action; a closed popup menu
    // is not enough, so the dialog carries it as well.
    addAction(Fechar1);

    ui::connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    ui::connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                       [this] { Copiarinformaestcnicas1Click(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
}

void TF_Erro::keyPressEvent(QKeyEvent* event)
{
    // The window closes with OK only: its button, or Enter through its menu.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Passing plain Escape on would make QDialog reject the window. Accepting the event also
        // keeps it from travelling to the parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Centres at every show, since the window is reused and may have been moved or shown elsewhere
// before.
void TF_Erro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    forms::centraNaTela(this);
}

// Serves both the button and the menu item; setting the result is what ends the modal run.
void TF_Erro::SpeedButton1Click()
{
    ui::setModalResult(*this, ui::mrOk);
}

// Gives the shown text with Windows line ends, the last line included: "a" and "b" on two lines
// become "a\r\nb\r\n".
QString TF_Erro::memoText() const
{
    QString text;
    // Splitting an empty text yields one empty line, which would return a lone line break instead
    // of nothing.
    if (Memo1->toPlainText().isEmpty())
        return text;
    const QStringList lines = Memo1->toPlainText().split(u'\n');
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Each of the five entries gets a line break. Since memoText already ends in one, two blank lines
// separate the shown message from the technical heading.
QString technicalInformation(const QString& memoText, const QString& technicalText)
{
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), memoText, QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), technicalText};
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    ui::Interaction::current().setClipboardText(technicalInformation(memoText(), sMensagemTecnica));
}

// The technical text is the exception's message as received; the memo gets what the MensagemErro
// query returns for it.
void TF_Erro::Translate(QObject*, const std::exception& error)
{
    const QString message = ui::errorMessage(error);
    // Leaves before anything is stored, so the previous error's texts stay untouched and this
    // window is not shown.
    if (message.contains(QStringLiteral("CTB_ONLINE"))) {
        ProcessarInconsistenciasContabeis();
        return;
    }
    sMensagemTecnica = message;
    {
        // The enclosing block ends the query before the modal run, so it is not held open while
        // the user reads.
        auto query = std::make_unique<db::Query>(this);
        query->setDatabaseName(QStringLiteral("Data_Base"));
        query->SQL().setLines(sqlLines(QStringLiteral("MensagemErro")));
        query->ParamByName(QStringLiteral("1")).setAsString(message);
        query->Open();
        QString shown = query->FieldByName(QStringLiteral("mensagem")).AsString();
        // Pairs go first: replacing single carriage returns first would turn "\r\n" into two line
        // breaks and double the spacing.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        Memo1->setPlainText(shown);
    }
    ui::Interaction::current().runModal(*this);
}

} // namespace frame
