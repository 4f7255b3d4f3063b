/*
 * Sends the dialog's settings to the current ui::Interaction and keeps the answer in choice_;
 * Copies changes only on acceptance, so cancelling leaves the earlier number.
 */
#include "basewindows/PrintDialog.h"

#include "ui/Interaction.h"

namespace forms {

TPrintDialog::TPrintDialog(QObject* owner) : QObject(owner) {}

bool TPrintDialog::Execute()
{
    ui::PrintRequest request;
    request.title = Title;
    request.copies = Copies;
    request.allowPageRange = AllowPageRange;
    request.minPage = MinPage;
    request.maxPage = MaxPage;
    choice_ = ui::Interaction::current().printDialog(request);
    if (choice_.accepted)
        Copies = choice_.copies;
    return choice_.accepted;
}

} // namespace forms
