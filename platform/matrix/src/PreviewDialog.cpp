/*
 * Shows a recorded job page by page in a modal dialog and prints it on request. The buttons, page
 * box and zoom list all lead to setCurrentPage or setZoom, which limit the value, store it and
 * call render; render then brings the controls in line and draws the page into an image. Printing
 * goes through the action given to the constructor, or else replays the job to the sink that
 * routing selects.
 */
#include "matrix/PreviewDialog.h"

#include "matrix/PageRenderer.h"
#include "matrix/PageSink.h"
#include "matrix/PrinterOutput.h"
#include "matrix/Routing.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace matrix {

namespace {
// Zoom 1 shows a point at 96 pixels per inch, so 72 points take 96 pixels.
constexpr double ScreenPixelsPerPoint = 96.0 / 72.0;
const double ZoomSteps[] = {0.5, 0.75, 1.0, 1.5, 2.0};

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}
} // namespace

PreviewDialog::PreviewDialog(const Job& job, QWidget* parent, PrintAction print)
    : QDialog(parent), job_(job), printAction_(std::move(print))
{
    setObjectName(QStringLiteral("matrixPreview"));
    // In the interface language (ui/Language.h keeps it in the application's
    // property); a job named after its component ("RDprint") shows no name.
    const int language = messageLanguage();
    const auto text = [language](const char* pt, const char* es, const char* en) {
        // Language 2 is Spanish and 3 English; any other value gives Portuguese.
        return QString::fromUtf8(language == 2 ? es : language == 3 ? en : pt);
    };
    const QString caption = text("Visualização de impressão", "Vista previa de impresión", "Print preview");
    // A title counts as a real name only if it contains a blank.
    const bool named = job.settings.title.contains(u' ');
    setWindowTitle(named ? QStringLiteral("%1 - %2").arg(caption, job.settings.title) : caption);
    setModal(true);

    firstButton_ = button(QStringLiteral("|<"), QStringLiteral("firstPage"), this);
    previousButton_ = button(QStringLiteral("<"), QStringLiteral("previousPage"), this);
    nextButton_ = button(QStringLiteral(">"), QStringLiteral("nextPage"), this);
    lastButton_ = button(QStringLiteral(">|"), QStringLiteral("lastPage"), this);
    pageBox_ = new QSpinBox(this);
    pageBox_->setObjectName(QStringLiteral("page"));
    // The upper bound is at least 1, so an empty job does not give a range that ends before it
    // starts.
    pageBox_->setRange(1, std::max(1, pageCount()));
    pageCountLabel_ = new QLabel(text("de %1", "de %1", "of %1").arg(pageCount()), this);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoom"));
    // Each entry carries its factor as item data, which the zoom handler reads back instead of
    // parsing the label.
    for (double step : ZoomSteps)
        zoomBox_->addItem(QStringLiteral("%1%").arg(std::lround(step * 100)), step);
    // Entry 2 is 100%. It is chosen before the signals are connected, so no render runs yet.
    zoomBox_->setCurrentIndex(2);
    auto* printButton = button(text("Imprimir", "Imprimir", "Print"), QStringLiteral("print"), this);
    auto* closeButton = button(text("Fechar", "Cerrar", "Close"), QStringLiteral("close"), this);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(firstButton_), static_cast<QWidget*>(previousButton_),
                       static_cast<QWidget*>(pageBox_), static_cast<QWidget*>(pageCountLabel_),
                       static_cast<QWidget*>(nextButton_), static_cast<QWidget*>(lastButton_),
                       static_cast<QWidget*>(zoomBox_)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(closeButton);

    pageView_ = new QLabel;
    pageView_->setObjectName(QStringLiteral("pageView"));
    scroll_ = new QScrollArea(this);
    // The scroll area takes ownership of the label, which was created without a parent. It does
    // not resize its widget by default, so render sets the label's size.
    scroll_->setWidget(pageView_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    resize(900, 700);

    // Handlers may pass a page outside the job, such as current_ - 1 on the first one;
    // setCurrentPage limits it.
    connect(firstButton_, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(previousButton_, &QPushButton::clicked, this, [this] { setCurrentPage(current_ - 1); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { setCurrentPage(current_ + 1); });
    connect(lastButton_, &QPushButton::clicked, this, [this] { setCurrentPage(pageCount()); });
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { setCurrentPage(page); });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setZoom(zoomBox_->itemData(index).toDouble()); });
    connect(printButton, &QPushButton::clicked, this, &PreviewDialog::print);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // The first draw comes last, as it uses the page box, the buttons and the label.
    render();
}

int PreviewDialog::pageCount() const
{
    return static_cast<int>(job_.pages.size());
}

void PreviewDialog::setCurrentPage(int page)
{
    // With no pages the limits are 1 and 1, so the current page is 1 and never 0.
    page = std::clamp(page, 1, std::max(1, pageCount()));
    // Returns early only if the box agrees too; a box showing another number still gets corrected
    // by render.
    if (page == current_ && pageBox_->value() == page)
        return;
    current_ = page;
    render();
}

void PreviewDialog::setZoom(double zoom)
{
    // Keeps the image size within bounds. A missing list entry converts to 0 and so becomes 0.1.
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    render();
}

QPixmap PreviewDialog::currentPixmap() const
{
    return pageView_->pixmap();
}

void PreviewDialog::render()
{
    {
        // Without the blocker, setting the box would emit valueChanged and enter setCurrentPage
        // again from inside render.
        const QSignalBlocker block(pageBox_);
        pageBox_->setValue(current_);
    }
    firstButton_->setEnabled(current_ > 1);
    previousButton_->setEnabled(current_ > 1);
    // An empty job compares 1 with 0, so both forward buttons stay disabled.
    nextButton_->setEnabled(current_ < pageCount());
    lastButton_->setEnabled(current_ < pageCount());
    // Must come before the page lookup below, which needs at least one page.
    if (job_.pages.empty()) {
        pageView_->setPixmap(QPixmap());
        return;
    }
    const double scale = zoom_ * ScreenPixelsPerPoint;
    const QSizeF paper = pageSizePoints(job_.settings);
    // Rounds up so the last partial pixel is kept, and never goes below 1, as a zero-sized image
    // cannot be painted on. A paper 576 points wide takes 768 pixels at zoom 1.
    QImage image(std::max(1, int(std::ceil(paper.width() * scale))),
                 std::max(1, int(std::ceil(paper.height() * scale))), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    // current_ counts from 1, the vector from 0.
    renderPage(painter, job_.pages[static_cast<size_t>(current_ - 1)], job_.settings);
    // Painting has to be finished before the image is turned into a pixmap.
    painter.end();
    pageView_->setPixmap(QPixmap::fromImage(image));
    pageView_->resize(image.size());
}

void PreviewDialog::print()
{
    // This runs from a button signal, and exceptions must not pass through Qt's event loop, so a
    // failure becomes a message box. The dialog stays open either way.
    try {
        if (printAction_)
            printAction_(job_);
        else
            printJob(job_);
    } catch (const std::exception& e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void printJob(const Job& job)
{
    JobSettings settings = job.settings;
    // Cleared on a copy, so routing sees a plain print request and the job keeps its own settings.
    settings.preview = false;
    auto sink = routeJob(settings);
    replay(settings, job.pages, *sink);
}

void runPreviewDialog(const Job& job)
{
    // Widgets need a QApplication; a core or GUI application alone is refused here.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw PrintError(QStringLiteral("the print preview needs a QApplication"));
    PreviewDialog dialog(job, QApplication::activeWindow());
    // Blocks until the user closes the dialog.
    dialog.exec();
}

} // namespace matrix
