/*
 * Shows one page at a time of a report's page model in a scrollable, zoomable area. Navigation is
 * clamped in GotoPage and ends in setPage, which updates scroll ranges, repaint, status and
 * signal. The model may still be growing: setPagesMade limits the reachable pages until a negative
 * count marks it complete. Painting keeps the current page as an image and renders it again only
 * when page or scale changes or the cache is dropped.
 */
#include "forms/ReportViewer.h"

#include "report/Render.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {
// The scroll bars' own increment, in pixels.
constexpr int kScrollStep = 8;
} // namespace

TppViewer::TppViewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Always there, so the page-width zoom does not change when it would appear.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(kScrollStep);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    // paintEvent fills the whole viewport itself, so a background fill before it would be wasted.
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

// Only the pointer is kept, so the model must stay alive while it is shown. The limit from
// setPagesMade carries over to the new model.
void TppViewer::setPages(const report::PageModel* model)
{
    model_ = model;
    cache_ = QImage();
    // The cache is keyed by page and scale alone; without this, page 1 of a new model could show
    // the old image.
    cachePage_ = -1;
    // Going through 0 makes setPage see a change even if page 1 was already showing.
    page_ = 0;
    setPage(PageCount() > 0 ? 1 : 0);
    if (PageCount() == 0)
        setStatus(QString());
}

void TppViewer::setPagesMade(int made)
{
    // Every negative count becomes -1, the mark for a complete model.
    made = std::max(-1, made);
    if (made == made_)
        return;
    made_ = made;
    if (made_ < 0) {
        // The page-count texts are filled in now.
        cache_ = QImage();
        cachePage_ = -1;
        viewport()->update();
    }
    if (!model_)
        return;
    // Moves only when it must: page 5 with 3 pages goes to 3, and page 0 goes to 1 once a page
    // exists. Otherwise the reader stays put and just the total in the status changes.
    if (page_ > PageCount() || (page_ == 0 && PageCount() > 0))
        setPage(std::min(std::max(page_, 1), PageCount()));
    else
        showPageStatus();
    if (PageCount() == 0)
        setStatus(QString());
}

int TppViewer::PageCount() const
{
    if (!model_)
        return 0;
    return made_ < 0 ? model_->pageCount() : std::min(made_, model_->pageCount());
}

void TppViewer::FirstPage()
{
    GotoPage(1);
}

void TppViewer::PriorPage()
{
    GotoPage(page_ - 1);
}

void TppViewer::NextPage()
{
    GotoPage(page_ + 1);
}

void TppViewer::LastPage()
{
    GotoPage(PageCount());
}

// The empty check comes first because std::clamp needs its lower bound not to exceed the upper
// one.
void TppViewer::GotoPage(int absolutePageNo)
{
    if (PageCount() == 0)
        return;
    setPage(std::clamp(absolutePageNo, 1, PageCount()));
}

// Does not check the range; callers do. The signal goes out last, so listeners find the scroll
// ranges and status already updated.
void TppViewer::setPage(int page)
{
    if (page == page_)
        return;
    page_ = page;
    pageOrZoomChanged();
    showPageStatus();
    emit pageChanged();
}

void TppViewer::showPageStatus()
{
    if (page_ > 0)
        setStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(PageCount()));
}

void TppViewer::setZoomSetting(TppZoomSetting setting)
{
    zoomSetting_ = setting;
    pageOrZoomChanged();
}

// The value is stored under any setting but affects the scale only under Percentage. The floor of
// 1 keeps the scale above zero.
void TppViewer::setZoomPercentage(int percentage)
{
    zoomPercentage_ = std::max(1, percentage);
    pageOrZoomChanged();
}

double TppViewer::pixelsPerMm() const
{
    const QSizeF paper = model_ ? model_->paperMm : QSizeF(210.0, 297.0);
    const QSize area = viewport()->size();
    // The floor of one pixel keeps the scale positive when the view is smaller than its margins.
    const double byWidth = std::max(1.0, double(area.width() - 2 * kPageSpace)) / paper.width();
    const double byHeight = std::max(1.0, double(area.height() - 2 * kPageSpace)) / paper.height();
    switch (zoomSetting_) {
    case TppZoomSetting::PageWidth:
        return byWidth;
    case TppZoomSetting::WholePage:
        return std::min(byWidth, byHeight);
    case TppZoomSetting::Percentage:
        break;
    }
    // At 100 % and 96 dpi this gives 96 / 25.4 = 3.78 pixels per mm, so A4 becomes 794 by 1123
    // pixels.
    return zoomPercentage_ / 100.0 * logicalDpiX() / 25.4;
}

QSize TppViewer::pageSizePx() const
{
    // A page number above 0 implies a model, so model_ needs no check below this line.
    if (page_ == 0)
        return {};
    const QSizeF paper = model_->paperMm;
    const double scale = pixelsPerMm();
    return QSize(int(std::lround(paper.width() * scale)), int(std::lround(paper.height() * scale)));
}

void TppViewer::updateScrollBars()
{
    const QSize pageSize = pageSizePx();
    const QSize area = viewport()->size();
    const int contentWidth = pageSize.isEmpty() ? 0 : pageSize.width() + 2 * kPageSpace;
    const int contentHeight = pageSize.isEmpty() ? 0 : pageSize.height() + 2 * kPageSpace;
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    // A 1123 pixel page with 30 pixels above and below needs 1183; an 800 pixel view then scrolls
    // from 0 to 383.
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - area.height()));
    verticalScrollBar()->setPageStep(area.height());
}

void TppViewer::pageOrZoomChanged()
{
    updateScrollBars();
    viewport()->update();
}

void TppViewer::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged();
}

// Negative steps scroll up, and the bar itself stops at its ends.
void TppViewer::scrollVertical(int steps)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void TppViewer::scrollHorizontal(int steps)
{
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void TppViewer::scrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void TppViewer::scrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool TppViewer::atTop() const
{
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

// When the page fits the view the range is 0 to 0, so atTop and atBottom are both true.
bool TppViewer::atBottom() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

void TppViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    const QSize pageSize = pageSizePx();
    if (pageSize.isEmpty())
        return;

    // Centred when narrower than the view, else 30 pixels in from the left.
    const int areaWidth = viewport()->width();
    const int left = pageSize.width() + 2 * kPageSpace <= areaWidth
                         ? (areaWidth - pageSize.width()) / 2
                         : kPageSpace - horizontalScrollBar()->value();
    const QRect pageRect(QPoint(left, kPageSpace - verticalScrollBar()->value()), pageSize);
    painter.fillRect(pageRect, palette().color(QPalette::Base));

    const double scale = pixelsPerMm();
    // Exact comparison works because an unchanged zoom and view repeat the same calculation.
    if (cachePage_ != page_ || cacheScale_ != scale) {
        // Pages count from 0 in the renderer and from 1 here; scale * 25.4 turns pixels per mm
        // into dpi.
        cache_ = report::renderPage(*model_, page_ - 1, scale * 25.4);
        cachePage_ = page_;
        cacheScale_ = scale;
    }
    painter.drawImage(pageRect, cache_);
}

// The fitting zooms depend on the view's size, so the scroll ranges must follow it.
void TppViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// The offsets are not needed, since paintEvent places the page from the bars' current values.
void TppViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace forms
