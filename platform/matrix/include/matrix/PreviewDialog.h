#pragma once
// The component's preview window: a modal dialog that shows a finished job
// page by page, zooms, and prints it (to the configured printer, or to the
// installed sink factory, as a job with the preview off).

#include "matrix/Job.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace matrix {

class PreviewDialog : public QDialog
{
    Q_OBJECT
  public:
    using PrintAction = std::function<void(const Job& job)>;

    // The job must outlive the dialog. Without a print action, "Imprimir"
    // prints through printJob().
    explicit PreviewDialog(const Job& job, QWidget* parent = nullptr, PrintAction print = {});

    int pageCount() const;
    int currentPage() const { return current_; } // 1-based
    void setCurrentPage(int page);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // The shown page as the screen gets it.
    QPixmap currentPixmap() const;

  public slots:
    void print();

  private:
    void render();

    const Job& job_;
    PrintAction printAction_;
    int current_ = 1;
    double zoom_ = 1.0;
    QSpinBox* pageBox_;
    QLabel* pageCountLabel_;
    QComboBox* zoomBox_;
    QLabel* pageView_;
    QScrollArea* scroll_;
    QPushButton* firstButton_;
    QPushButton* previousButton_;
    QPushButton* nextButton_;
    QPushButton* lastButton_;
};

// Sends a finished job to where a job with the preview off goes.
void printJob(const Job& job);

// The default preview: runs PreviewDialog modally over the active window.
// Raises PrintError when the process has no QApplication.
void runPreviewDialog(const Job& job);

} // namespace matrix
