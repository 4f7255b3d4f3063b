#pragma once
// PrintDialog1 of the print windows: the print dialog through the interaction
// seam, remembering what the user chose (copies, page range, printer).

#include "ui/Printing.h"

#include <QObject>

namespace forms {

class TPrintDialog : public QObject
{
    Q_OBJECT
  public:
    explicit TPrintDialog(QObject* owner = nullptr);

    // What the dialog offers.
    int Copies = 1;
    bool AllowPageRange = true;
    int MinPage = 1;
    int MaxPage = 0;
    QString Title;

    // Shows the dialog; true when the user accepted. The choice is kept and
    // Copies takes the number chosen.
    bool Execute();
    const ui::PrintChoice& Choice() const { return choice_; }

  private:
    ui::PrintChoice choice_;
};

} // namespace forms
