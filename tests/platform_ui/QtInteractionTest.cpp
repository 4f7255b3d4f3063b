/*
 * Exercises the Qt-backed seam without a user: message boxes are built and clicked while hidden,
 * printer settings are converted in both directions, and pages are printed to PDF files that are
 * read back for their page count. One plain window does run modally, with timers ending it. The
 * last two tests switch the interface language, which is state shared by the whole process, and
 * put language 1 back at the end so that later tests start from it.
 */
#include "ui/QtInteraction.h"

#include "rtl/Exception.h"
#include "ui/Language.h"

#include "PdfPages.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace ui;

// Nothing here runs a dialog: boxes are built and clicked without being shown.

TEST(QtInteraction, IsTheSeamWhenNoneIsInstalled)
{
    EXPECT_NE(dynamic_cast<QtInteraction*>(&Interaction::current()), nullptr);
}

TEST(QtInteraction, MessageBoxShowsKindCaptionTextAndButtons)
{
    MessageRequest request;
    request.kind = mtConfirmation;
    request.caption = QStringLiteral("Confirmação");
    request.text = QStringLiteral("Excluir <b>tudo</b>?");
    request.buttons = mbYesNoCancel;
    request.defaultButton = mbNo;

    auto box = QtInteraction::createMessageBox(request);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->windowTitle(), "Confirmação");
    EXPECT_EQ(box->text(), "Excluir <b>tudo</b>?");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The default is No although Yes is also offered, so it has to come from the request and not
    // from the button order.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));

    // This must be read before the click below, since the result depends on which button was
    // clicked last.
    EXPECT_EQ(QtInteraction::resultOf(*box), mrCancel); // closed without a button
    box->button(QMessageBox::No)->click();
    EXPECT_EQ(QtInteraction::resultOf(*box), mrNo);
}

TEST(QtInteraction, EveryKindAndButtonMaps)
{
    const std::pair<MsgDlgType, QMessageBox::Icon> icons[] = {
        {mtWarning, QMessageBox::Warning},         {mtError, QMessageBox::Critical},
        {mtInformation, QMessageBox::Information}, {mtConfirmation, QMessageBox::Question},
        {mtCustom, QMessageBox::NoIcon},
    };
    for (const auto& [kind, icon] : icons) {
        MessageRequest request;
        request.kind = kind;
        EXPECT_EQ(QtInteraction::createMessageBox(request)->icon(), icon);
    }

    for (MsgDlgBtn button : kButtonOrder) {
        if (button == mbHelp)
            continue; // help does not end a box
        MessageRequest request;
        // One button value serves as the whole set and as the default, so each box holds a single
        // button and front() is the one under test.
        request.buttons = button;
        request.defaultButton = button;
        auto box = QtInteraction::createMessageBox(request);
        ASSERT_EQ(box->buttons().size(), 1);
        box->buttons().front()->click();
        EXPECT_EQ(QtInteraction::resultOf(*box), resultOf(button)) << button;
    }
}

TEST(QtInteraction, PrintChoiceComesFromAndGoesToThePrinter)
{
    // Choosing PDF output means no real printer is needed. Nothing is painted on either printer
    // here, so the file name is just a setting that travels through the choice.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/tmp/x.pdf"));
    printer.setCopyCount(3);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 4);

    const PrintChoice choice = QtInteraction::choiceFrom(printer, true);
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.copies, 3);
    EXPECT_TRUE(choice.pageRange);
    EXPECT_EQ(choice.fromPage, 2);
    EXPECT_EQ(choice.toPage, 4);
    EXPECT_EQ(choice.outputFile, "/tmp/x.pdf");
    // Acceptance comes from the second argument; the same printer settings give a refused choice
    // when it is false.
    EXPECT_FALSE(QtInteraction::choiceFrom(printer, false).accepted);

    QPrinter target;
    QtInteraction::applyChoice(target, choice, QStringLiteral("Romaneio"));
    EXPECT_EQ(target.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(target.outputFileName(), "/tmp/x.pdf");
    EXPECT_EQ(target.copyCount(), 3);
    EXPECT_EQ(target.docName(), "Romaneio");
    // Full-page mode was not set on the source printer, so applyChoice has to turn it on itself.
    EXPECT_TRUE(target.fullPage());
}

TEST(QtInteraction, PrintsTheChosenPagesThroughQPrinter)
{
    QTemporaryDir dir;
    // Pages 2 to 3 of a four-page document, both ends included, make the two pages counted below.
    PrintChoice choice = PrintChoice::pages(2, 3);
    choice.outputFile = dir.filePath(QStringLiteral("job.pdf"));
    const FunctionPages pages(
        4, [](int page, QPainter& painter) { painter.drawText(QPointF(50, 50), QString::number(page)); });

    QtInteraction().print(pages, choice, QStringLiteral("Resumo"));
    EXPECT_EQ(pdfPageSizes(choice.outputFile).size(), 2u);

    // A cancelled choice prints nothing.
    const QString never = dir.filePath(QStringLiteral("never.pdf"));
    PrintChoice cancelled = PrintChoice::cancelled();
    // The cancelled choice gets a valid path, so a missing file can be put down to the
    // cancellation and not to a missing name.
    cancelled.outputFile = never;
    QtInteraction().print(pages, cancelled, QStringLiteral("x"));
    EXPECT_FALSE(QFileInfo::exists(never));
}

TEST(QtInteraction, ClipboardHoldsTheText)
{
    QtInteraction().setClipboardText(QStringLiteral("Mensagem Técnica\r\nORA-00942"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Mensagem Técnica\r\nORA-00942");
}

TEST(QtInteraction, ModalRunOfAPlainWindowEndsWithItsResult)
{
    QWidget window;
    // The zero-delay timer fires once runModal is processing events, so the result is set during
    // the run and not before it.
    QTimer::singleShot(0, &window, [&] { setModalResult(window, mrYes); });
    // Having the window as context drops this timer when the window is destroyed, so it can't
    // touch a dead window in a later test.
    QTimer::singleShot(5000, &window, [&] { window.hide(); }); // never hang the suite
    EXPECT_EQ(QtInteraction().runModal(window), mrYes);
    EXPECT_FALSE(window.isVisible());
    // The modality needed for the run must not stick to a window that was non-modal before.
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

} // namespace

// What a clerk reads when a printer or a file cannot be opened, in the
// interface language the session chose.
TEST(QtInteraction, PrintAndFileErrorsInTheInterfaceLanguage)
{
    struct Case
    {
        // The texts below are beginnings of messages in UTF-8; what follows them may vary, so they
        // are compared with startsWith.
        int language;
        const char* print;
        const char* file;
    };
    const Case cases[] = {
        {1, "Não foi possível imprimir \"Resumo\" na impressora", "Não foi possível gravar o arquivo"},
        {2, "No fue posible imprimir \"Resumo\" en la impresora", "No fue posible grabar el archivo"},
        {3, "Could not print \"Resumo\" on the printer", "Could not write the file"},
    };
    const FunctionPages pages(
        1, [](int, QPainter& painter) { painter.drawText(QPointF(50, 50), QStringLiteral("1")); });
    PrintChoice choice = PrintChoice::allPages();
    // The parent folder does not exist, so opening the output fails for both the print job and the
    // direct PDF write.
    choice.outputFile = QStringLiteral("/no/such/folder/job.pdf");
    for (const Case& c : cases) {
        ui::setIdioma(c.language);
        EXPECT_EQ(ui::idioma(), c.language);
        try {
            QtInteraction().print(pages, choice, QStringLiteral("Resumo"));
            // Reached when print() returns normally; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "printed into a folder that does not exist";
        } catch (const rtl::Exception& error) {
            EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.print)))
                << error.message().toStdString();
        }
        try {
            // The same path fails here with the file message, where print() gives the printer
            // message: the wording follows the operation, not the cause.
            writePdf(pages, choice.outputFile, 0, 0);
            ADD_FAILURE() << "wrote into a folder that does not exist";
        } catch (const rtl::Exception& error) {
            EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.file)))
                << error.message().toStdString();
        }
    }
    // The language outlives this test, so it is set back for those that follow.
    ui::setIdioma(1);
}

// Qt's own dialogs (message-box buttons, the print dialog) speak the session's
// language too, from Qt's translations.
TEST(QtInteraction, QtsOwnTextsFollowTheInterfaceLanguage)
{
    struct Case
    {
        int language;
        const char* cancel;
    };
    const Case cases[] = {{1, "Cancelar"}, {2, "Cancelar"}, {3, "Cancel"}};
    for (const Case& c : cases) {
        ui::setIdioma(c.language);
        // The box is built after the language change because its button texts are fetched when the
        // button is created.
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"), QMessageBox::Cancel);
        // The ampersand marks the keyboard shortcut and may sit anywhere in the label, so it is
        // removed before comparing.
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QString::fromUtf8(c.cancel))
            << c.language;
    }
    // Languages 1 and 2 share the word Cancelar, so the loop can't tell them apart. Going to 3 and
    // back to 1 and then reading Sim shows that the return to an earlier language takes effect.
    ui::setIdioma(3);
    ui::setIdioma(1);
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"), QMessageBox::Yes);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sim"));
}
