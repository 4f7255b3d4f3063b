#pragma once
// The host as a caller of the module's look-up dialogs: one request names the
// dialog and what it is handed, and openLookup calls it through the contract
// of shared/PesquisaGlobal.h. The statements of the GUI's "Pesquisas" menu
// live here, the one place the menu, `search --menu` and the user guide take
// them from.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace host {

enum class LookupDialog { Global, Global2, Global5, Global5Report };

// "1", "2", "5", "5report" and back; nothing for another text.
std::optional<LookupDialog> lookupDialogFromName(const QString& name);
QString lookupDialogName(LookupDialog dialog);
// The dialog's object name, "F_PesquisaGlobal2" and so on.
QString lookupInstanceName(LookupDialog dialog);

struct LookupRequest
{
    LookupDialog dialog = LookupDialog::Global2;
    QString sql;
    // Unset: F_PesquisaGlobal 0; F_PesquisaGlobal2 and 5: 1, 1, 1; the
    // report dialog: its reset values (1, 2, 3).
    std::optional<int> resultField;
    std::optional<int> defaultField;
    std::optional<int> defaultOperator;
    bool wordSearch = true;      // pgWordSearch (or WordSearch of F_PesquisaGlobal)
    bool multiSelection = false; // report dialog only
    QString activeField;         // report dialog only
    QString orderField;          // F_PesquisaGlobal5 only
};

// What a request leaves out that its dialog needs, or takes that its dialog
// does not; empty when the request is sound.
QString lookupRequestProblem(const LookupRequest& request);

// Opens the dialog modally and returns the values chosen as text (one for
// the first three dialogs, any number for the report dialog), or nothing when
// it was cancelled (or the report dialog failed). Raises rtl::Exception when
// the dialog or its method is missing or the call failed.
std::optional<QStringList> openLookup(const LookupRequest& request);

// The "Pesquisas" menu.
struct MenuLookup
{
    QString name; // the menu item, also the name `search --menu` takes
    LookupRequest request;
};
const std::vector<MenuLookup>& menuLookups();
const MenuLookup* findMenuLookup(const QString& name);

} // namespace host
