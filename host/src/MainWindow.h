#pragma once
// The host's main window: a menu entry for each of the module's exports, the
// mirror-invoice window, and the "Pesquisas" menu over the module's look-up
// dialogs. What a chosen look-up returns is shown in the status bar.

#include <QMainWindow>

class QAction;

namespace host {

class ModuleSession;
struct MenuLookup;

class HostMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    HostMainWindow(ModuleSession& session, const QString& databasePath, QWidget* parent = nullptr);

    // The entry of a menu by its title and item text, without the '&' marks;
    // nullptr when there is none.
    QAction* menuAction(const QString& menu, const QString& item) const;

private:
    void runLookup(const MenuLookup& lookup);

    ModuleSession& session_;
};

} // namespace host
