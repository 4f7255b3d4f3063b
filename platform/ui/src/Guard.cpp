#include "ui/Guard.h"

#include "ui/Application.h"

#include <rtl/Exception.h>

namespace ui {

namespace {

// Without an application object an error still reaches the user.
void handle(const QObject* context, const std::exception& error) noexcept
{
    if (Application* application = Application::forObject(context)) {
        application->HandleException(error);
        return;
    }
    Application fallback;
    fallback.HandleException(error);
}

} // namespace

void guard(const std::function<void()>& action, const QObject* context) noexcept
{
    try {
        action();
    } catch (const rtl::Abort&) {
        // The window has already said what is wrong.
    } catch (const std::exception& error) {
        handle(context, error);
    } catch (...) {
        handle(context, rtl::Exception(QStringLiteral("Erro desconhecido.")));
    }
}

} // namespace ui
