/*
 * Routes exceptions from guarded event handlers. handleException() rethrows the pointer to learn
 * the exception's type, drops Abort, prefixes the field caption to conversion errors and passes
 * the rest to route(). route() calls the installed handler, or the default error box when none is
 * installed. A handler that throws is logged and replaced by the default box; if that fails too,
 * the message is only logged, so nothing leaves the noexcept entry point.
 */
#include "ui/application.h"

#include <stdexcept>

#include <QtGlobal>

#include "db/error.h"
#include "ui/abort.h"
#include "ui/dialogs.h"
#include "ui/fieldcaption.h"

namespace ui {

namespace {

ExceptionHandler& installedHandler()
{
    // A function-local static is built on first use, so setExceptionHandler() works even during
    // static initialisation.
    static ExceptionHandler handler;
    return handler;
}

void showDefault(const std::exception& error)
{
    dialogs().message(MessageKind::Error, QString::fromUtf8(error.what()), Button::OK);
}

void route(QObject* sender, const std::exception& error)
{
    try {
        // An empty std::function converts to false, which selects the default box.
        if (installedHandler())
            installedHandler()(sender, error);
        else
            showDefault(error);
        return;
    } catch (const std::exception& failure) {
        qWarning("The exception handler failed: %s", failure.what());
    } catch (...) {
        qWarning("The exception handler failed with an unknown error");
    }
    // This is reached only after the installed handler has thrown.
    try {
        showDefault(error);
    } catch (...) {
        qCritical("Could not show the error: %s", error.what());
    }
}

} // namespace

void setExceptionHandler(ExceptionHandler handler)
{
    installedHandler() = std::move(handler);
}

void handleException(QObject* sender, std::exception_ptr error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const Abort&) {
        // the refusal has shown its own message
    } catch (const db::ConversionError& e) {
        // A value typed into a field: the message names the field.
        const QString field = fieldCaption(sender);
        if (field.isEmpty())
            route(sender, e);
        else
            route(sender, db::Error(field + QStringLiteral(": ") + e.message()));
    } catch (const std::exception& e) {
        route(sender, e);
    } catch (...) {
        // A thrown value that is not a std::exception is wrapped so that route() always receives
        // one.
        route(sender, std::runtime_error("Unknown error"));
    }
}

} // namespace ui
