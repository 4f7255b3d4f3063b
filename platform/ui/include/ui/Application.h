#pragma once
// The module application object: owns the module-wide windows and objects,
// holds the one handler of unhandled errors, and shows message boxes under its
// title. A module keeps one; a host may keep one of its own beside it.

#include "ui/Message.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace ui {

class Application : public QObject
{
    Q_OBJECT
  public:
    using ExceptionHandler = std::function<void(const std::exception& error)>;

    explicit Application(QString title = {}, QObject* parent = nullptr);
    // Destroys the objects still owned, the most recently created first. Must run
    // while the Qt application object still exists.
    ~Application() override;

    // The application that owns object or one of its ancestors; else the one
    // created most recently and still alive; nullptr when there is none.
    static Application* forObject(const QObject* object);
    static Application* current();

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Ownership. Owned objects need no parent; top-level windows have none.
    template <typename T, typename... Args> T* create(Args&&... args)
    {
        T* object = new T(std::forward<Args>(args)...);
        adopt(object);
        return object;
    }
    void adopt(QObject* object);
    bool owns(const QObject* object) const;
    // Owned objects still alive, in the order they were adopted.
    std::vector<QObject*> ownedObjects() const;
    // Clears the reference, then destroys what it held (owned or not).
    template <typename T> void destroy(T*& reference)
    {
        QObject* object = reference;
        reference = nullptr;
        destroyObject(object);
    }
    void destroyObject(QObject* object);

    // A hidden window of the application's own, made on first request; dialogs
    // may use it as their parent.
    QWidget* CreateHandle();
    QWidget* Handle() const;

    // Handler of unhandled errors; empty means ShowException.
    void setOnException(ExceptionHandler handler) { onException_ = std::move(handler); }
    const ExceptionHandler& onException() const { return onException_; }

    // Where an error escaping an event handler ends: rtl::Abort is ignored, any
    // other error goes to the handler or, without one, to ShowException. An
    // error the handler itself raises is shown by ShowException; nothing leaves.
    void HandleException(const std::exception& error) noexcept;
    // An error box with the error's message under the application's title.
    void ShowException(const std::exception& error);

    // MessageBox(text, caption, flags) with the classic flag words; returns the
    // result of the button pressed.
    int MessageBox(const QString& text, const QString& caption, unsigned flags = MB_OK);

    // Lets pending events run.
    void ProcessMessages();

  private:
    QString title_;
    ExceptionHandler onException_;
    std::vector<QPointer<QObject>> owned_;
    std::unique_ptr<QWidget> handle_;
};

// The text of an error: rtl::Exception's message, else what() read as UTF-8.
QString errorMessage(const std::exception& error);

// The module, its windows and the connection it borrows run on one thread: the
// one that owns the Qt application object (docs/architecture.md). Entry points
// (the module's exports, the host's calls into it) check it: the message, in the
// interface language, when the caller is on another thread; nothing otherwise,
// or when there is no application object yet.
std::optional<QString> wrongThreadError();

} // namespace ui
