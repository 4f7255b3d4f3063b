#pragma once
// The event guard. Every handler of a window event runs under it, so that no
// exception crosses the Qt event loop: rtl::Abort is swallowed silently, any
// other error goes to the owning application's handler of unhandled errors.
//
//   ui::connectGuarded(B_Imprime, &QPushButton::clicked, this, &TF_X::B_ImprimeClick);
//   void TF_X::showEvent(QShowEvent* e) { ui::guard([&] { FormShow(); }, this); }

#include <QMetaObject>
#include <QObject>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ui {

// Runs action; errors go to Application::forObject(context)'s HandleException
// (without any application, to an error box). Never throws.
void guard(const std::function<void()>& action, const QObject* context = nullptr) noexcept;

namespace detail {

template <typename F, typename Tuple, std::size_t... I>
constexpr bool invocableWith(std::index_sequence<I...>)
{
    return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
}

// Calls f with as many leading arguments as it takes, as Qt does for slots.
template <typename F, typename Tuple, std::size_t N = std::tuple_size_v<Tuple>>
void invokeLeading(F& f, Tuple& args)
{
    if constexpr (invocableWith<F, Tuple>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            std::invoke(f, std::get<I>(args)...);
        }
        (std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the slot cannot take the signal's arguments");
        if constexpr (N > 0)
            invokeLeading<F, Tuple, N - 1>(f, args);
    }
}

} // namespace detail

// Connects signal to a functor that runs under the guard, in context's thread
// and lifetime; the functor may take fewer arguments than the signal carries.
template <typename Sender, typename Signal, typename Slot>
requires(!std::is_member_function_pointer_v<std::decay_t<Slot>>) QMetaObject::Connection
    connectGuarded(const Sender* sender, Signal signal, const QObject* context, Slot&& slot)
{
    return QObject::connect(sender, signal, context,
                            [context, slot = std::forward<Slot>(slot)](auto&&... args) mutable {
                                auto packed = std::forward_as_tuple(args...);
                                guard([&] { detail::invokeLeading(slot, packed); }, context);
                            });
}

// Connects signal to a member function of receiver that runs under the guard.
template <typename Sender, typename Signal, typename Receiver, typename Method>
requires std::is_member_function_pointer_v<Method> QMetaObject::Connection
connectGuarded(const Sender* sender, Signal signal, Receiver* receiver, Method method)
{
    return connectGuarded(
        sender, signal, static_cast<const QObject*>(receiver),
        [receiver, method](auto&&... args) -> decltype(std::invoke(method, receiver,
                                                                   std::forward<decltype(args)>(args)...)) {
            return std::invoke(method, receiver, std::forward<decltype(args)>(args)...);
        });
}

} // namespace ui
