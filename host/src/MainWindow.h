#pragma once
// The host's main window: a menu entry for each of the module's exports, the
// mirror-invoice window, and the "Pesquisas" menu over the module's look-up
// dialogs. It says what it is and who works in it: the company, the user and
// the database stay in the status bar; what a chosen look-up returns shows
// there for a while beside them.

#include <QMainWindow>

class QAction;
class QLabel;

namespace host {

class ModuleSession;
struct MenuLookup;

class HostMainWindow : public QMainWindow
{
    Q_OBJECT
  public:
    explicit HostMainWindow(ModuleSession& session, QWidget* parent = nullptr);

    // The entry of a menu by its title and item text, without the '&' marks;
    // nullptr when there is none.
    QAction* menuAction(const QString& menu, const QString& item) const;
    // The session's company, user and database, as the status bar keeps them.
    QString sessionText() const;
    // How long a look-up's result stays in the status bar, in milliseconds.
    static constexpr int kResultTimeout = 15000;

  private:
    void runLookup(const MenuLookup& lookup);
    QString companyName() const;

    ModuleSession& session_;
    QLabel* sessionLabel_ = nullptr;
};

} // namespace host
