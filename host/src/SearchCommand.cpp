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

#include "manifest/MessageLog.h"
#include "ui/Application.h"
#include "ui/ScriptedInteraction.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace host {

namespace {

// Written to stderr after the usage error when the options or a script cannot be parsed.
const char* const kSteps =
    "script steps: column=NAME operator=TEXT case=upper|lower|exact value=TEXT search row=N title=NAME\n"
    "              mark=all|none|invert|N active=on|off inactive=on|off dblclick ok cancel\n";

const QString kErrorWindow = QStringLiteral("F_Erro");

// What one command line asks for: a single request, opened once for each script. searchOptionsFrom
// leaves at least one entry in scripts.
struct SearchOptions
{
    LookupRequest request;
    std::vector<std::vector<SearchStep>> scripts;
};

using hostcli::UsageError;

// Refuses empty text, fractions and numbers beyond int by throwing UsageError with the option's
// name. Negative numbers and zero pass here.
int number(const QString& option, const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("%1 takes a whole number, not \"%2\"").arg(option, text));
    return n;
}

// The options that shape the caller's statement (not with --menu).
const char* const kStatementOptions[] = {"result-field", "default-field", "default-operator", "style",
                                         "multi",        "active-field",  "order-field"};

// Reads the scripts first, then takes the request either from a menu entry or from --dialog and
// --sql. Every problem found is thrown as UsageError, so a mistake in the last script is reported
// before a session is started or a dialog opened.
SearchOptions searchOptionsFrom(const QCommandLineParser& parser)
{
    SearchOptions o;
    // Both helpers take a plain C string, which lets given serve directly as the predicate over
    // kStatementOptions below.
    const auto value = [&](const char* name) { return parser.value(QLatin1String(name)); };
    const auto given = [&](const char* name) { return parser.isSet(QLatin1String(name)); };
    for (const QString& script : parser.values(QStringLiteral("script"))) {
        try {
            o.scripts.push_back(parseSearchScript(script));
        } catch (const UsageError& e) {
            // Puts the option in front of the parser's message: row=0 gives --script: step
            // "row=0": a row number from 1 is expected.
            throw UsageError(QStringLiteral("--script: %1").arg(e.message()));
        }
    }
    // Without --script a single empty script is run: the dialog opens once and, having no steps to
    // close it, is cancelled and counted as a failure.
    if (o.scripts.empty())
        o.scripts.emplace_back();
    // A menu entry brings a complete request, so this branch returns early and does not pass
    // through the request check at the end.
    if (given("menu")) {
        const bool statementOptions =
            std::any_of(std::begin(kStatementOptions), std::end(kStatementOptions), given);
        if (given("dialog") || given("sql") || statementOptions)
            throw UsageError(QStringLiteral("--menu takes the dialog and its statement from the menu: "
                                            "no --dialog, --sql or statement options with it"));
        const MenuLookup* entry = findMenuLookup(value("menu"));
        if (!entry) {
            // The accepted names are listed from the menu table itself, so the message follows any
            // change to that table.
            QStringList names;
            for (const MenuLookup& m : menuLookups())
                names << m.name;
            throw UsageError(QStringLiteral("--menu takes %1, not \"%2\"")
                                 .arg(names.join(QStringLiteral(", ")), value("menu")));
        }
        o.request = entry->request;
        return o;
    }
    if (!given("dialog"))
        throw UsageError(QStringLiteral("--dialog is missing"));
    const std::optional<LookupDialog> dialog = lookupDialogFromName(value("dialog"));
    if (!dialog)
        throw UsageError(
            QStringLiteral("--dialog takes 1, 2, 5 or 5report, not \"%1\"").arg(value("dialog")));
    if (!given("sql"))
        throw UsageError(QStringLiteral("--sql is missing"));
    o.request.dialog = *dialog;
    o.request.sql = value("sql");
    // From here on a field is set only when its option was given; otherwise the default in
    // LookupRequest stands.
    if (given("result-field"))
        o.request.resultField = number(QStringLiteral("--result-field"), value("result-field"));
    if (given("default-field"))
        o.request.defaultField = number(QStringLiteral("--default-field"), value("default-field"));
    if (given("default-operator"))
        o.request.defaultOperator = number(QStringLiteral("--default-operator"), value("default-operator"));
    if (given("style")) {
        const QString style = value("style");
        if (style != u"single" && style != u"word")
            throw UsageError(QStringLiteral("--style takes single or word, not \"%1\"").arg(style));
        // Given word this is true, given single false; without --style the default is left alone.
        o.request.wordSearch = style == u"word";
    }
    o.request.multiSelection = given("multi");
    if (given("active-field"))
        o.request.activeField = value("active-field");
    if (given("order-field"))
        o.request.orderField = value("order-field");
    // Checks the finished request as a whole, after every option is in place. An empty answer
    // means there is no objection.
    const QString problem = lookupRequestProblem(o.request);
    if (!problem.isEmpty())
        throw UsageError(problem);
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
        // The base class chooses the answer; this override adds the line on stderr and returns
        // that answer unchanged. Qt::endl also flushes, so the line is out before the dialog
        // carries on.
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
    // Keeps references to the steps and the stream, so both must outlive the run. The steps belong
    // to SearchOptions, which lives until the command returns.
    ScriptRun(const QString& dialogName, const std::vector<SearchStep>& steps, QTextStream& err)
        : dialogName_(dialogName), steps_(steps), err_(err)
    {
    }

    bool failed() const { return failed_; }

    // The modal run of any window during this run.
    void onModal(QWidget& window)
    {
        // Only the first window with the dialog's name is driven. drive() does not return until
        // the script is done, and a step in it may open another window, which brings a nested call
        // of onModal; shown_ is therefore set before driving.
        if (window.objectName() == dialogName_ && !shown_) {
            shown_ = true;
            drive(window);
        } else if (window.objectName() == kErrorWindow) {
            // An error that reached the module's error window: its text, then closed.
            auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
            // Without the memo the window title stands in for the message, so an error still
            // leaves a line.
            err_ << "search: error: " << oneLine(memo ? memo->toPlainText() : window.windowTitle())
                 << Qt::endl;
            // drive() reads this flag after its current step to learn that the step ended in an
            // error, while failed_ decides the exit status.
            errorShown_ = true;
            failed_ = true;
        } else {
            // Other windows are reported but do not make the run fail.
            err_ << "search: window " << window.objectName() << " opened and was closed" << Qt::endl;
        }
    }

    // After the dialog returned: the steps it never saw.
    void finish()
    {
        if (!shown_ && !steps_.empty()) {
            err_ << "search: " << dialogName_
                 << " closed before the script ran (step 1: " << steps_.front().text << ")" << Qt::endl;
            failed_ = true;
        }
    }

  private:
    // Runs the steps in order and stops at the first one that fails or brings up the error window.
    // A script has to close the dialog itself: value=A;search without a final ok or cancel leaves
    // it open, which counts as a failure.
    void drive(QWidget& dialog)
    {
        // A step such as ok may close or destroy the dialog. The guarded pointer turns null when
        // it is destroyed, so the checks after the steps do not touch a dead window.
        QPointer<QWidget> alive(&dialog);
        for (size_t i = 0; i < steps_.size(); ++i) {
            try {
                runSearchStep(dialog, steps_[i]);
            } catch (const StepFailure& e) {
                // Steps are numbered from 1 in messages, hence i + 1.
                err_ << "search: step " << i + 1 << " (" << steps_[i].text << "): " << e.message()
                     << Qt::endl;
                failed_ = true;
                cancel(alive);
                return;
            }
            // The error window ran nested inside the step and onModal has already set failed_, so
            // it is not set again here.
            if (errorShown_) {
                err_ << "search: step " << i + 1 << " (" << steps_[i].text
                     << ") failed; the script stops here" << Qt::endl;
                cancel(alive);
                return;
            }
        }
        if (alive && alive->isVisible()) {
            err_ << "search: the script ended with " << dialogName_ << " still open; it was cancelled"
                 << Qt::endl;
            failed_ = true;
            cancel(alive);
        }
    }

    // Closes the dialog as its cancel button does; the seam ends the run
    // with cancel in any case once the action returns.
    static void cancel(const QPointer<QWidget>& dialog)
    {
        // Does nothing for a dialog that is gone or already closed, so callers need not check
        // first.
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

// Joins the session options with the command's own. An entry without a third text, like multi, is
// a switch that takes no value.
hostcli::OptionList searchOptions()
{
    return sessionOptionList() +
           hostcli::OptionList{
               {QStringLiteral("dialog"),
                QStringLiteral(
                    "F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 or F_PesquisaGlobal5Report"),
                QStringLiteral("1|2|5|5report")},
               {QStringLiteral("sql"),
                QStringLiteral("the caller's statement (dialog 1: its condition uses :WordSearch)"),
                QStringLiteral("TEXT")},
               {QStringLiteral("result-field"), QStringLiteral("the column returned"), QStringLiteral("N")},
               {QStringLiteral("default-field"), QStringLiteral("the preselected column, from 1"),
                QStringLiteral("N")},
               {QStringLiteral("default-operator"), QStringLiteral("the preselected operator, from 1"),
                QStringLiteral("N")},
               {QStringLiteral("style"),
                QStringLiteral("only the list, or the list with the search panel (default word)"),
                QStringLiteral("single|word")},
               {QStringLiteral("multi"),
                QStringLiteral("report dialog: multi-selection (the first column is SEL)")},
               {QStringLiteral("active-field"), QStringLiteral("report dialog: the active-flag column"),
                QStringLiteral("NAME")},
               {QStringLiteral("order-field"), QStringLiteral("dialog 5: the initial order"),
                QStringLiteral("NAME")},
               {QStringLiteral("menu"),
                QStringLiteral("the dialog and statement of a Pesquisas menu item (Clientes, Produtos, "
                               "Romaneios, Empresas)"),
                QStringLiteral("NAME")},
               {QStringLiteral("script"),
                QStringLiteral("steps separated by ';', one opening of the dialog each (repeatable)"),
                QStringLiteral("STEPS")},
           };
}

// Returns 2 for a command line that cannot be used, 1 when the session does not start, a run fails
// or unloading reports an error, and 0 otherwise. A failed run does not stop the ones after it.
int searchCommand(const QStringList& args, CommandIo& io)
{
    SessionOptions sessionOptions;
    SearchOptions options;
    try {
        QCommandLineParser parser;
        parseCommand(parser, "search", args);
        sessionOptions = sessionFrom(parser);
        options = searchOptionsFrom(parser);
    } catch (const hostcli::UsageError& e) {
        usageError("search", e.message(), io);
        io.err << kSteps;
        return 2;
    }

    // In place before the session starts, so message boxes that come up during the start are
    // answered and written out too.
    EchoingInteraction interaction(io.err);
    ui::ScopedInteraction scoped(interaction);
    auto session = startModuleSession(sessionOptions, io.err);
    if (!session)
        return 1;

    const QString dialogName = lookupInstanceName(options.request.dialog);
    int status = 0;
    for (size_t run = 0; run < options.scripts.size(); ++run) {
        // The separator goes between runs whether or not they succeeded, so three scripts give two
        // separator lines and the output can be matched to the scripts by position.
        if (run > 0)
            io.out << "--\n";
        ScriptRun script(dialogName, options.scripts[run], io.err);
        // The action holds a reference to script, which lives for one turn of the loop. It is
        // therefore taken away again on both ways out of the turn, the failing one included.
        interaction.setDefaultModalAction([&script](QWidget& window) { script.onModal(window); });
        try {
            // Returns once the dialog has closed; the script runs inside this call, through
            // onModal.
            const std::optional<QStringList> values = openLookup(options.request);
            // No value at all prints NULL, while an empty list prints nothing.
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
            // Flushed after each run so that its output is not held back behind the stderr lines
            // of the next run.
            io.out.flush();
            interaction.setDefaultModalAction({});
            // Skips finish(), so a call that failed is not also reported as a script that never
            // ran.
            continue;
        }
        io.out.flush();
        // Must come before failed() is read, since it can itself mark the run as failed.
        script.finish();
        if (script.failed())
            status = 1;
        interaction.setDefaultModalAction({});
    }
    // Unloading comes after all runs. An error here changes the exit status, but the results are
    // already printed.
    if (auto error = session->unload()) {
        io.err << "quintara-host: LibExit: " << *error << '\n';
        status = 1;
    }
    return status;
}

} // namespace host
