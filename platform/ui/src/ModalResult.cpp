/*
 * Stores, reads and clears a window's modal result, using QDialog's own result where there is one
 * and a dynamic property on other widgets.
 */
#include "ui/ModalResult.h"

#include <QDialog>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
// Where a widget that is not a QDialog keeps its result.
constexpr char kModalResultProperty[] = "modalResult";
} // namespace

void setModalResult(QWidget& window, ModalResult result)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        dialog->done(result);
        return;
    }
    // Stored before close(), so that code reacting to the close already finds the result.
    window.setProperty(kModalResultProperty, result);
    window.close();
}

ModalResult modalResult(const QWidget& window)
{
    if (const auto* dialog = qobject_cast<const QDialog*>(&window))
        return dialog->result();
    // A property that was never set reads as 0.
    return window.property(kModalResultProperty).toInt();
}

void clearModalResult(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        dialog->setResult(mrNone);
        return;
    }
    window.setProperty(kModalResultProperty, QVariant());
}

} // namespace ui
