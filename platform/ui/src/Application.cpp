/*
 * Keeps a list of the live application objects, and through it finds the one responsible for any
 * object when an error has to be reported. Each application tracks its owned objects by weak
 * pointers, so an object deleted elsewhere drops out without a dangling entry. An error passes
 * from HandleException to the installed handler or to ShowException, which goes through MessageBox
 * to the current Interaction, so a scripted interaction receives error boxes too. The list has no
 * lock, so everything here relies on staying on one thread.
 */
#include "ui/Application.h"

#include "ui/Dialogs.h"
#include "ui/Interaction.h"

#include <rtl/Exception.h>
#include <rtl/Language.h>

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// Live application objects, oldest first. The UI thread alone touches them.
std::vector<Application*>& liveApplications()
{
    static std::vector<Application*> applications;
    return applications;
}

// Last resort when even the error box fails: the error must not leave the guard.
void reportLost(const char* where, const QString& text)
{
    qCritical("%s: %s", where, qUtf8Printable(text));
}

} // namespace

Application::Application(QString title, QObject* parent) : QObject(parent), title_(std::move(title))
{
    setObjectName(QStringLiteral("Application"));
    liveApplications().push_back(this);
}

Application::~Application()
{
    auto& live = liveApplications();
    // Unregistered before the owned objects die, so that a destructor calling current() or
    // forObject() is not handed this half-destroyed application.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Owned objects go in reverse order of creation, as a component owner frees them.
    while (!owned_.empty()) {
        // The entry is popped before the delete, so a destructor that calls back into this object
        // finds a consistent list. If the object is already gone the pointer is null and the
        // delete does nothing.
        QPointer<QObject> object = owned_.back();
        owned_.pop_back();
        delete object.data();
    }
}

Application* Application::current()
{
    auto& live = liveApplications();
    return live.empty() ? nullptr : live.back();
}

Application* Application::forObject(const QObject* object)
{
    // The nearest owned ancestor decides: for a button inside an owned form, the button matches
    // nothing, then its parent form does.
    for (const QObject* o = object; o; o = o->parent()) {
        for (Application* application : liveApplications()) {
            if (application == o || application->owns(o))
                return application;
        }
    }
    return current();
}

void Application::adopt(QObject* object)
{
    if (!object || owns(object))
        return;
    owned_.emplace_back(object);
}

bool Application::owns(const QObject* object) const
{
    // The null test matters because entries of dead objects also read as null and would otherwise
    // match.
    return object && std::any_of(owned_.begin(), owned_.end(),
                                 [object](const QPointer<QObject>& o) { return o.data() == object; });
}

std::vector<QObject*> Application::ownedObjects() const
{
    std::vector<QObject*> objects;
    for (const auto& o : owned_)
        if (o)
            objects.push_back(o.data());
    return objects;
}

void Application::destroyObject(QObject* object)
{
    if (!object)
        return;
    // Dead entries are swept out in the same pass, and the list is settled before the destructor
    // runs.
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(),
                                [object](const QPointer<QObject>& o) { return !o || o.data() == object; }),
                 owned_.end());
    delete object;
}

QWidget* Application::CreateHandle()
{
    if (!handle_) {
        // Being a member, the window outlives the owned objects, which the destructor body deletes
        // first.
        handle_ = std::make_unique<QWidget>();
        handle_->setObjectName(QStringLiteral("ApplicationWindow"));
        handle_->setWindowTitle(title_);
    }
    return handle_.get();
}

QWidget* Application::Handle() const
{
    return handle_.get();
}

void Application::HandleException(const std::exception& error) noexcept
{
    if (dynamic_cast<const rtl::Abort*>(&error))
        return;
    try {
        if (onException_)
            onException_(error);
        else
            ShowException(error);
        return;
    } catch (const rtl::Abort&) {
        return;
    } catch (const std::exception& handlerError) {
        // The function is noexcept, so an exception escaping from here would end the process; a
        // failing box is therefore only logged.
        try {
            ShowException(handlerError);
        } catch (const std::exception& shown) {
            reportLost("error while showing an error", errorMessage(shown));
        } catch (...) {
            reportLost("error while showing an error", errorMessage(handlerError));
        }
    } catch (...) {
        reportLost("unknown error in the error handler", errorMessage(error));
    }
}

void Application::ShowException(const std::exception& error)
{
    // The flags come to 0x0 | 0x10 = 0x10: an OK button with the error icon.
    MessageBox(errorMessage(error), title_, MB_OK | MB_ICONSTOP);
}

int Application::MessageBox(const QString& text, const QString& caption, unsigned flags)
{
    return Interaction::current().showMessage(messageBoxRequest(text, caption, flags));
}

void Application::ProcessMessages()
{
    QCoreApplication::processEvents();
}

QString errorMessage(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const rtl::Exception*>(&error))
        return e->message();
    return QString::fromUtf8(error.what());
}

std::optional<QString> wrongThreadError()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return std::nullopt;
    return rtl::traduz(QStringLiteral("O módulo foi chamado fora da thread principal da aplicação."),
                       QStringLiteral("El módulo fue llamado fuera del hilo principal de la aplicación."),
                       QStringLiteral("The module was called outside the application's main thread."));
}

} // namespace ui
