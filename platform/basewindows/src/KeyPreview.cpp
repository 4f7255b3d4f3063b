/*
 * Shows a window the character keys typed in its controls before the controls get them, and
 * supplies the Enter rule its windows share. The event filter turns a key press into one character
 * and hands it to the window's handler by reference; a handler that sets it to null swallows the
 * key. applyEnterRule() is meant for such a handler: it moves the grid's current cell or the
 * focus.
 */
#include "basewindows/KeyPreview.h"

#include "ui/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace forms {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler))
{
    // Application-wide, so the window sees a key before the control it is for.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !window_ || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    // isAncestorOf() stops at window borders, so keys typed in a dialog opened from this window
    // are not previewed here.
    if (control != window_ && !window_->isAncestorOf(control))
        return false;
    // A key a control ignored travels on to its parents: the window saw it already.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != control && control->isAncestorOf(focus))
        return false;

    auto* keyEvent = static_cast<QKeyEvent*>(event);
    QChar key;
    // Both Enter keys become the same character, so handlers compare with kEnter alone. Keys
    // without a single character of text, such as arrows, pass by.
    if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)
        key = kEnter;
    else if (keyEvent->text().size() == 1)
        key = keyEvent->text().at(0);
    else
        return false;

    bool swallowed = false;
    ui::guard(
        [&] {
            handler_(control, key);
            // Only a null key has an effect: any other change stays in the local copy and the
            // control receives the original event. A handler that throws skips this line, so the
            // key is not swallowed.
            swallowed = key.isNull();
        },
        window_);
    return swallowed;
}

QTableView* dataGridOf(QWidget* control, QWidget* window)
{
    for (QWidget* w = control; w && w != window; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<QTableView*>(w))
            return grid;
    }
    return nullptr;
}

bool isMultiLineTextBox(const QWidget* control)
{
    return qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control);
}

void focusNextControl(QWidget* window, QWidget* control)
{
    QWidget* start = control ? control : window;
    // The focus chain is a ring, so coming back to the start means no control qualified and the
    // focus stays put.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w->window() != window || w == window)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isEnabled() || !w->isVisibleTo(window))
            continue;
        if (w->focusProxy())
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

bool isWindowRuleKey(const QKeyEvent* event)
{
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

namespace {

void moveGridColumn(QTableView* grid)
{
    QAbstractItemModel* model = grid->model();
    if (!model || model->columnCount() == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    // Without a current cell the search starts before column 0 of the first row. With four shown
    // columns, column 3 leads to (3 + 1) % 4 = 0 in the same row.
    const int row = current.isValid() ? current.row() : 0;
    if (row >= model->rowCount())
        return;
    const int columns = model->columnCount();
    int column = current.isValid() ? current.column() : -1;
    // The next shown column; after the last, the first.
    for (int tried = 0; tried < columns; ++tried) {
        column = (column + 1) % columns;
        if (!grid->isColumnHidden(column))
            break;
    }
    grid->setCurrentIndex(model->index(row, column));
}

} // namespace

void applyEnterRule(QWidget* window, QWidget* control, QChar& key, bool multiLineKeepsEnter)
{
    if (key != kEnter)
        return;
    // Comes before the multi-line test, so an editor inside a grid cell follows the grid's rule.
    // The key is left unchanged here and still reaches the control.
    if (QTableView* grid = dataGridOf(control, window)) {
        moveGridColumn(grid);
        return;
    }
    if (multiLineKeepsEnter && isMultiLineTextBox(control))
        return;
    key = QChar();
    focusNextControl(window, control == window ? nullptr : control);
}

} // namespace forms
