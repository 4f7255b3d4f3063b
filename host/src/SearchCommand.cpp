// search PATH [session options] (--dialog 1|2|5|5report --sql TEXT [...] | --menu NAME)
//        [--script STEPS]...
// Opens one of the module's look-up dialogs through its caller contract, once
// per --script, answers it from the script (SearchScript.h) and prints what it
// returned: one value a line, NULL when it returned nothing; the runs are
// separated by a line "--". Message boxes the dialog shows are answered with
// their default button and written to stderr; so is the text of the module's
// error window.

#include "Commands.h"
#include "Lookups.h"
#include "SearchScript.h"
#include "SessionArgs.h"

#include "hostmanifest/MessageLog.h"
#include "ui/Application.h"
#include "ui/ScriptedInteraction.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <stdexcept>

namespace host {

namespace {

const char* const kUsage =
    "usage: quintara-host search PATH [--user NAME] [--lang 1|2|3] [--company N]\n"
    "         (--dialog 1|2|5|5report --sql TEXT [--result-field N] [--default-field N] [--default-operator N]\n"
    "          [--style single|word] [--multi] [--active-field NAME] [--order-field NAME] | --menu NAME)\n"
    "         [--script \"STEP;STEP;...\"]...\n"
    "  steps: column=NAME operator=TEXT case=upper|lower|exact value=TEXT search row=N title=NAME\n"
    "         mark=all|none|invert|N active=on|off inactive=on|off dblclick ok cancel\n";

const QString kErrorWindow = QStringLiteral("F_Erro");

struct SearchOptions
{
    LookupRequest request;
    std::vector<std::vector<SearchStep>> scripts;
};

int number(const QString& option, const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("%1 takes a whole number").arg(option).toStdString());
    return n;
}

SearchOptions parseSearchOptions(const QStringList& args)
{
    SearchOptions o;
    std::optional<LookupDialog> dialog;
    std::optional<QString> sql;
    QString menu;
    bool statementOptions = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw std::invalid_argument(QStringLiteral("%1 needs a value").arg(a).toStdString());
            return args[++i];
        };
        if (a == u"--dialog") {
            const QString name = value();
            dialog = lookupDialogFromName(name);
            if (!dialog)
                throw std::invalid_argument(
                    QStringLiteral("--dialog takes 1, 2, 5 or 5report, not \"%1\"").arg(name).toStdString());
        } else if (a == u"--sql") {
            sql = value();
        } else if (a == u"--menu") {
            menu = value();
        } else if (a == u"--script") {
            o.scripts.push_back(parseSearchScript(value()));
        } else {
            statementOptions = true;
            if (a == u"--result-field") {
                o.request.resultField = number(a, value());
            } else if (a == u"--default-field") {
                o.request.defaultField = number(a, value());
            } else if (a == u"--default-operator") {
                o.request.defaultOperator = number(a, value());
            } else if (a == u"--style") {
                const QString style = value();
                if (style != u"single" && style != u"word")
                    throw std::invalid_argument("--style takes single or word");
                o.request.wordSearch = style == u"word";
            } else if (a == u"--multi") {
                o.request.multiSelection = true;
            } else if (a == u"--active-field") {
                o.request.activeField = value();
            } else if (a == u"--order-field") {
                o.request.orderField = value();
            } else {
                throw std::invalid_argument(QStringLiteral("unknown option \"%1\"").arg(a).toStdString());
            }
        }
    }
    if (!menu.isEmpty()) {
        if (dialog || sql || statementOptions)
            throw std::invalid_argument("--menu takes the dialog and its statement from the menu: "
                                        "no --dialog, --sql or statement options with it");
        const MenuLookup* entry = findMenuLookup(menu);
        if (!entry) {
            QStringList names;
            for (const MenuLookup& m : menuLookups())
                names << m.name;
            throw std::invalid_argument(QStringLiteral("--menu takes %1, not \"%2\"")
                                            .arg(names.join(QStringLiteral(", ")), menu)
                                            .toStdString());
        }
        o.request = entry->request;
    } else {
        if (!dialog)
            throw std::invalid_argument("--dialog is missing");
        if (!sql)
            throw std::invalid_argument("--sql is missing");
        o.request.dialog = *dialog;
        o.request.sql = *sql;
        const QString problem = lookupRequestProblem(o.request);
        if (!problem.isEmpty())
            throw std::invalid_argument(problem.toStdString());
    }
    if (o.scripts.empty())
        o.scripts.emplace_back();
    return o;
}

using hostmanifest::kindName;
using hostmanifest::oneLine;

// The scripted seam of a batch run: every box is answered with its default
// button, as the other batch commands do, and written to stderr at once.
class EchoingInteraction : public ui::ScriptedInteraction
{
public:
    explicit EchoingInteraction(QTextStream& err) : err_(err) {}

    ui::ModalResult showMessage(const ui::MessageRequest& request) override
    {
        const ui::ModalResult result = ScriptedInteraction::showMessage(request);
        err_ << "search: " << kindName(request.kind) << ": " << oneLine(request.text) << Qt::endl;
        return result;
    }

private:
    QTextStream& err_;
};

// One opening of the dialog, answered by one script.
class ScriptRun
{
public:
    ScriptRun(const QString& dialogName, const std::vector<SearchStep>& steps, QTextStream& err)
        : dialogName_(dialogName), steps_(steps), err_(err)
    {
    }

    bool failed() const { return failed_; }

    // The modal run of any window during this run.
    void onModal(QWidget& window)
    {
        if (window.objectName() == dialogName_ && !shown_) {
            shown_ = true;
            drive(window);
        } else if (window.objectName() == kErrorWindow) {
            // An error that reached the module's error window: its text, then closed.
            auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
            err_ << "search: error: " << oneLine(memo ? memo->toPlainText() : window.windowTitle()) << Qt::endl;
            errorShown_ = true;
            failed_ = true;
        } else {
            err_ << "search: window " << window.objectName() << " opened and was closed" << Qt::endl;
        }
    }

    // After the dialog returned: the steps it never saw.
    void finish()
    {
        if (!shown_ && !steps_.empty()) {
            err_ << "search: " << dialogName_ << " closed before the script ran (step 1: " << steps_.front().text
                 << ")" << Qt::endl;
            failed_ = true;
        }
    }

private:
    void drive(QWidget& dialog)
    {
        QPointer<QWidget> alive(&dialog);
        for (size_t i = 0; i < steps_.size(); ++i) {
            try {
                runSearchStep(dialog, steps_[i]);
            } catch (const StepFailure& e) {
                err_ << "search: step " << i + 1 << " (" << steps_[i].text << "): " << QString::fromUtf8(e.what())
                     << Qt::endl;
                failed_ = true;
                cancel(alive);
                return;
            }
            if (errorShown_) {
                err_ << "search: step " << i + 1 << " (" << steps_[i].text << ") failed; the script stops here"
                     << Qt::endl;
                cancel(alive);
                return;
            }
        }
        if (alive && alive->isVisible()) {
            err_ << "search: the script ended with " << dialogName_ << " still open; it was cancelled" << Qt::endl;
            failed_ = true;
            cancel(alive);
        }
    }

    // Closes the dialog as its cancel button does; the seam ends the run
    // with cancel in any case once the action returns.
    static void cancel(const QPointer<QWidget>& dialog)
    {
        if (!dialog || !dialog->isVisible())
            return;
        if (auto* button = dialog->findChild<QAbstractButton*>(QStringLiteral("B_Cancela")))
            button->click();
    }

    QString dialogName_;
    const std::vector<SearchStep>& steps_;
    QTextStream& err_;
    bool shown_ = false;
    bool errorShown_ = false;
    bool failed_ = false;
};

} // namespace

int searchCommand(const QStringList& args, CommandIo& io)
{
    auto parsed = parseSessionArgs(args, io.err);
    SearchOptions options;
    if (parsed) {
        try {
            options = parseSearchOptions(parsed->rest);
        } catch (const std::invalid_argument& e) {
            io.err << "search: " << QString::fromUtf8(e.what()) << '\n';
            parsed.reset();
        }
    }
    if (!parsed) {
        io.err << kUsage;
        return 2;
    }

    EchoingInteraction interaction(io.err);
    ui::ScopedInteraction scoped(interaction);
    auto session = startModuleSession(parsed->session, io.err);
    if (!session)
        return 1;

    const QString dialogName = lookupInstanceName(options.request.dialog);
    int status = 0;
    for (size_t run = 0; run < options.scripts.size(); ++run) {
        if (run > 0)
            io.out << "--\n";
        ScriptRun script(dialogName, options.scripts[run], io.err);
        interaction.setDefaultModalAction([&script](QWidget& window) { script.onModal(window); });
        try {
            const std::optional<QStringList> values = openLookup(options.request);
            if (!values)
                io.out << "NULL\n";
            else
                for (const QString& value : *values)
                    io.out << value << '\n';
        } catch (const std::exception& e) {
            // The call itself failed (a missing dialog, a statement the
            // database refuses): there is nothing to print for this run.
            io.err << "search: " << ui::errorMessage(e) << '\n';
            status = 1;
            io.out.flush();
            interaction.setDefaultModalAction({});
            continue;
        }
        io.out.flush();
        script.finish();
        if (script.failed())
            status = 1;
        interaction.setDefaultModalAction({});
    }
    if (auto error = session->unload()) {
        io.err << "quintara-host: LibExit: " << *error << '\n';
        status = 1;
    }
    return status;
}

} // namespace host
