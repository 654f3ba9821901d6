#pragma once
// The application guard: every event handler entered from Qt runs under
// guard(), so that no exception crosses the Qt event loop. An exception is
// routed to the installed exception handler (the error window once the
// host has synchronised); the silent abort is dropped; without a handler,
// the message is shown in an error box.

#include <exception>
#include <functional>

#include <QObject>

namespace ui {

using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

// Installs the application's exception handler; an empty one restores the
// default (an error box with the exception's message).
void setExceptionHandler(ExceptionHandler handler);

// Routes an exception caught in a handler entered from the event loop.
// Never throws: a handler that fails falls back to the default error box.
void handleException(QObject* sender, std::exception_ptr error) noexcept;

// Runs `handler` and routes whatever it throws; never throws.
template <class F>
void guard(QObject* sender, F&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        handleException(sender, std::current_exception());
    }
}

// A slot that runs `handler` under the guard, for connect().
template <class F>
auto guarded(QObject* sender, F handler)
{
    return [sender, handler = std::move(handler)]() mutable { guard(sender, handler); };
}

} // namespace ui
