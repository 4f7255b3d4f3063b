/*
 * Parses the text of a search script into steps and carries out single steps on an open dialog.
 * parseSearchScript splits the text at semicolons, checks each piece without needing a dialog and
 * throws UsageError for bad wording. runSearchStep later finds the step's control by object name
 * and works it; when the control is missing, hidden or disabled, or the wanted choice is not
 * there, it throws StepFailure. Arguments for fixed choices are stored in lower case, which the
 * comparisons in runSearchStep rely on.
 */
#include "SearchScript.h"

#include "cli/Options.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace host {

namespace {

using Kind = SearchStep::Kind;

// Marked noreturn so that functions with a return value can end in a call to it.
[[noreturn]] void fail(const QString& message)
{
    throw StepFailure(message);
}

// The steps, each a ';'-separated piece with its escapes undone.
QStringList splitSteps(const QString& script)
{
    QStringList steps;
    QString current;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (c == u'\\' && i + 1 < script.size() && (script[i + 1] == u';' || script[i + 1] == u'\\')) {
            current += script[++i];
        } else if (c == u';') {
            steps << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last piece has no semicolon after it. It may be empty, which parseSearchScript filters
    // out.
    steps << current;
    return steps;
}

// Refuses zero, negative numbers, empty text and numbers beyond int. The caller passes the whole
// step for the message.
int positiveNumber(const QString& text, const QString& step)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1)
        throw hostcli::UsageError(QStringLiteral("step \"%1\": a row number from 1 is expected").arg(step));
    return n;
}

// Splits a step at its first equals sign, so value=a=b keeps a=b as its argument. The key is
// compared without regard to case or surrounding blanks. Exactly one of argument and number is
// filled for steps that take something.
SearchStep parseStep(const QString& written)
{
    // Trimming the whole step also removes blanks at the end of a value; blanks right after the
    // equals sign are kept.
    const QString step = written.trimmed();
    const qsizetype equals = step.indexOf(u'=');
    const QString key = (equals < 0 ? step : step.left(equals)).trimmed().toLower();
    const QString argument = equals < 0 ? QString() : step.mid(equals + 1);
    // Builds the exception without throwing it, so the throw stays visible at each place of use.
    const auto bad = [&](const char* expected) {
        return hostcli::UsageError(QStringLiteral("step \"%1\": %2").arg(step, QString::fromUtf8(expected)));
    };
    const auto choice = [&](std::initializer_list<const char*> allowed) {
        const QString lower = argument.trimmed().toLower();
        for (const char* a : allowed) {
            if (lower == QLatin1String(a))
                return lower;
        }
        throw bad("not one of the choices the step takes");
    };

    struct Bare
    {
        const char* word;
        Kind kind;
    };
    for (const Bare& b : {Bare{"search", Kind::Search}, Bare{"ok", Kind::Ok}, Bare{"cancel", Kind::Cancel},
                          Bare{"dblclick", Kind::DoubleClick}}) {
        if (key == QLatin1String(b.word)) {
            // ok=1 is refused here, and so is a bare ok= with nothing behind it.
            if (equals >= 0)
                throw bad("takes no argument");
            return {b.kind, {}, 0, step};
        }
    }
    // The remaining steps all need an equals sign, so a lone row ends here.
    if (equals < 0)
        throw bad("unknown step (see the step list in the usage)");

    if (key == u"column")
        return {Kind::Column, argument.trimmed(), 0, step};
    if (key == u"operator")
        return {Kind::Operator, argument.trimmed(), 0, step};
    // The one argument that is not trimmed, since leading blanks can be part of what is searched
    // for.
    if (key == u"value")
        return {Kind::Value, argument, 0, step};
    if (key == u"title")
        return {Kind::Title, argument.trimmed(), 0, step};
    if (key == u"case")
        return {Kind::Case, choice({"upper", "lower", "exact"}), 0, step};
    if (key == u"active")
        return {Kind::Active, choice({"on", "off"}), 0, step};
    if (key == u"inactive")
        return {Kind::Inactive, choice({"on", "off"}), 0, step};
    if (key == u"row")
        return {Kind::Row, {}, positiveNumber(argument.trimmed(), step), step};
    // Takes a word or a row number: mark=all stores the word, while mark=2 leaves the argument
    // empty and stores 2. runSearchStep tells the two apart by the argument.
    if (key == u"mark") {
        const QString lower = argument.trimmed().toLower();
        if (lower == u"all" || lower == u"none" || lower == u"invert")
            return {Kind::Mark, lower, 0, step};
        return {Kind::Mark, {}, positiveNumber(lower, step), step};
    }
    throw bad("unknown step (see the step list in the usage)");
}

// --- the dialog's controls -------------------------------------------------

template <class T> T& control(QWidget& dialog, const char* name)
{
    // Finds hidden and disabled controls as well; usable() adds those checks.
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        fail(QStringLiteral("%1 has no control %2").arg(dialog.objectName(), QLatin1String(name)));
    return *found;
}

// A control the person can reach: shown (the dialog itself is) and enabled.
template <class T> T& usable(QWidget& dialog, const char* name, const char* what)
{
    T& found = control<T>(dialog, name);
    if (!found.isVisible())
        fail(QStringLiteral("%1 shows no %2 (%3 is hidden)")
                 .arg(dialog.objectName(), QString::fromUtf8(what), QLatin1String(name)));
    if (!found.isEnabled())
        fail(QStringLiteral("%1: %2 is disabled").arg(dialog.objectName(), QLatin1String(name)));
    return found;
}

// Captions mark their keyboard shortcut with an ampersand, which a script should not have to
// write.
QString plain(QString caption)
{
    return caption.remove(u'&');
}

void chooseItem(QWidget& dialog, const char* name, const QString& wanted, const char* what)
{
    auto& combo = usable<QComboBox>(dialog, name, what);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        // The first item that matches regardless of case wins. The items passed over are collected
        // for the failure message.
        if (combo.itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) {
            combo.setCurrentIndex(i);
            // Setting the index from code does not send activated, which Qt keeps for a choice
            // made by the user, so it is sent by hand for handlers that listen to it.
            emit combo.activated(i);
            return;
        }
        items << combo.itemText(i);
    }
    fail(QStringLiteral("%1 \"%2\" is not in the dialog's list (%3)")
             .arg(QString::fromUtf8(what), wanted, items.join(QStringLiteral(", "))));
}

// Dialog 1 has search modes instead of operators: the radio buttons of GroupModo.
void chooseMode(QWidget& dialog, const QString& wanted)
{
    auto& group = usable<QGroupBox>(dialog, "GroupModo", "search mode");
    QStringList modes;
    for (QRadioButton* radio : group.findChildren<QRadioButton*>()) {
        if (plain(radio->text()).compare(wanted, Qt::CaseInsensitive) == 0) {
            // A click, not a plain change of state, so that handlers of clicked run as well.
            radio->click();
            return;
        }
        modes << plain(radio->text());
    }
    fail(QStringLiteral("search mode \"%1\" is not one of the dialog's (%2)")
             .arg(wanted, modes.join(QStringLiteral(", "))));
}

QTableView& grid(QWidget& dialog)
{
    return control<QTableView>(dialog, "DBGrid1");
}

// Turns a row number counted from 1 into a model row counted from 0. A grid without a model counts
// as having no rows and fails, so callers may use the model once this has returned.
int visibleRow(QTableView& view, int number, const QString& step)
{
    const int rows = view.model() ? view.model()->rowCount() : 0;
    if (number > rows)
        fail(QStringLiteral("step \"%1\": the grid has %2 row(s)").arg(step).arg(rows));
    return number - 1;
}

// Needs a view with a model. Falls back to column 0 when every column is hidden.
int firstShownColumn(QTableView& view)
{
    for (int column = 0; column < view.model()->columnCount(); ++column) {
        if (!view.isColumnHidden(column))
            return column;
    }
    return 0;
}

// Sends the header's click signal for the first shown column with this title, ignoring case.
// Hidden columns are neither matched nor listed in the failure.
void clickTitle(QWidget& dialog, const QString& name)
{
    QTableView& view = grid(dialog);
    QAbstractItemModel* model = view.model();
    QStringList titles;
    for (int column = 0; model && column < model->columnCount(); ++column) {
        if (view.isColumnHidden(column))
            continue;
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (title.compare(name, Qt::CaseInsensitive) == 0) {
            emit view.horizontalHeader()->sectionClicked(column);
            return;
        }
        titles << title;
    }
    fail(QStringLiteral("the grid has no column \"%1\" (%2)").arg(name, titles.join(QStringLiteral(", "))));
}

// Switches the check mark in the row's first shown checkable column. It toggles rather than sets,
// so mark=2 given twice ends where it began.
void markRow(QWidget& dialog, int number, const QString& step)
{
    QTableView& view = grid(dialog);
    QAbstractItemModel* model = view.model();
    const int row = visibleRow(view, number, step);
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex index = model->index(row, column);
        if (view.isColumnHidden(column) || !(model->flags(index) & Qt::ItemIsUserCheckable))
            continue;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return;
    }
    fail(QStringLiteral("%1 shows no selection column (multi-selection is off)").arg(dialog.objectName()));
}

void setBox(QWidget& dialog, const char* name, bool on)
{
    auto& box = usable<QCheckBox>(dialog, name, "active-flag choice");
    // Clicks only when the state differs, since a click on a box that is already right would turn
    // it over.
    if (box.isChecked() != on)
        box.click();
}

// Takes the first of the two names that exists. If that button is hidden or disabled the step
// fails; the other name is not tried.
QAbstractButton& searchButton(QWidget& dialog)
{
    for (const char* name : {"B_Pesquisa", "B_Localiza"}) {
        if (dialog.findChild<QAbstractButton*>(QLatin1String(name)))
            return usable<QAbstractButton>(dialog, name, "search button");
    }
    fail(QStringLiteral("%1 has no search button").arg(dialog.objectName()));
}

} // namespace

std::vector<SearchStep> parseSearchScript(const QString& script)
{
    std::vector<SearchStep> steps;
    for (const QString& piece : splitSteps(script)) {
        // Blank pieces are dropped, so a semicolon at the end does no harm. They do not count in
        // the step numbers of later messages.
        if (!piece.trimmed().isEmpty())
            steps.push_back(parseStep(piece));
    }
    return steps;
}

void runSearchStep(QWidget& dialog, const SearchStep& step)
{
    // An earlier step may have closed the dialog: in ok;search the second step fails here.
    if (!dialog.isVisible())
        fail(QStringLiteral("%1 is already closed").arg(dialog.objectName()));
    switch (step.kind) {
    case Kind::Column:
        chooseItem(dialog, "ComboBox1", step.argument, "column");
        return;
    case Kind::Operator:
        // Whether ComboBox2 exists decides between an operator list and the search modes of dialog
        // 1.
        if (dialog.findChild<QComboBox*>(QStringLiteral("ComboBox2")))
            chooseItem(dialog, "ComboBox2", step.argument, "operator");
        else
            chooseMode(dialog, step.argument);
        return;
    case Kind::Case: {
        // Any argument other than upper and lower selects the last button; parseStep has let
        // through only exact besides those two.
        const char* name = step.argument == u"upper"   ? "RadioMaiuscula"
                           : step.argument == u"lower" ? "RadioMinuscula"
                                                       : "RadioIdentico";
        usable<QRadioButton>(dialog, name, "case choice").click();
        return;
    }
    case Kind::Value:
        usable<QLineEdit>(dialog, "Word_Search", "value field").setText(step.argument);
        return;
    case Kind::Search:
        searchButton(dialog).click();
        return;
    case Kind::Row: {
        QTableView& view = grid(dialog);
        const int row = visibleRow(view, step.number, step.text);
        // Makes a shown cell of the row current, so row=1 goes to model row 0. A later dblclick
        // uses this current cell.
        view.setCurrentIndex(view.model()->index(row, firstShownColumn(view)));
        return;
    }
    case Kind::Title:
        clickTitle(dialog, step.argument);
        return;
    case Kind::Mark:
        // Words go to the dialog's marking buttons. For a row number the argument is empty, none
        // of the words match, and markRow is used.
        if (step.argument == u"all")
            usable<QAbstractButton>(dialog, "btnSelecionarTodos", "marking buttons").click();
        else if (step.argument == u"none")
            usable<QAbstractButton>(dialog, "btnDesmarcarTodos", "marking buttons").click();
        else if (step.argument == u"invert")
            usable<QAbstractButton>(dialog, "btnInverterSelecao", "marking buttons").click();
        else
            markRow(dialog, step.number, step.text);
        return;
    case Kind::Active:
        setBox(dialog, "chkAtivos", step.argument == u"on");
        return;
    case Kind::Inactive:
        setBox(dialog, "chkInativos", step.argument == u"on");
        return;
    case Kind::DoubleClick: {
        QTableView& view = grid(dialog);
        // Acts on the current cell, so a script normally puts a row step before it.
        emit view.doubleClicked(view.currentIndex());
        return;
    }
    case Kind::Ok:
        usable<QAbstractButton>(dialog, "B_OK", "OK button").click();
        return;
    case Kind::Cancel:
        usable<QAbstractButton>(dialog, "B_Cancela", "cancel button").click();
        return;
    }
}

} // namespace host
