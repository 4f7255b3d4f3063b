#pragma once
// ppViewer1 of the preview window: one page of a page model at a time, on a
// shadow-coloured surround with 30 pixels of space around the page, zoomed to
// the page width, the whole page or a percentage, with scroll bars.

#include "report/PageModel.h"

#include <QAbstractScrollArea>
#include <QString>

namespace forms {

enum class TppZoomSetting { PageWidth, WholePage, Percentage };

class TppViewer : public QAbstractScrollArea
{
    Q_OBJECT
  public:
    explicit TppViewer(QWidget* parent = nullptr);

    // Shows model from its first page; nullptr empties the viewer. The model
    // must outlive its showing.
    void setPages(const report::PageModel* model);
    const report::PageModel* pages() const { return model_; }
    // While the report is being made: only its first made pages are finished,
    // and the viewer shows and counts only those; -1 (the default): the report
    // is made, every page of the model counts.
    void setPagesMade(int made);
    int PageCount() const;

    // 1-based; 0 when there is nothing to show.
    int AbsolutePageNo() const { return page_; }
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Pages outside the report are clamped to the first or last page.
    void GotoPage(int absolutePageNo);

    TppZoomSetting ZoomSetting() const { return zoomSetting_; }
    void setZoomSetting(TppZoomSetting setting);
    // Used by the percentage setting; kept while another setting is chosen.
    int ZoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percentage);
    // Device pixels per millimetre of paper at the current zoom.
    double pixelsPerMm() const;

    QString Status() const { return status_; }

    // Scrolling in the scroll bars' own steps.
    void scrollVertical(int steps);
    void scrollHorizontal(int steps);
    void scrollToTop();
    void scrollToBottom();
    bool atTop() const;
    // The vertical position equals the scroll range minus the visible height.
    bool atBottom() const;

    static constexpr int kPageSpace = 30;

  signals:
    void pageChanged();
    void statusChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    QSize pageSizePx() const;
    void updateScrollBars();
    void setPage(int page);
    void setStatus(const QString& status);
    void showPageStatus();
    void pageOrZoomChanged();

    const report::PageModel* model_ = nullptr;
    int made_ = -1;
    int page_ = 0;
    TppZoomSetting zoomSetting_ = TppZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
    QImage cache_;
    int cachePage_ = -1;
    double cacheScale_ = 0;
};

} // namespace forms
