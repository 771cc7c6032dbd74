/*
 * Turns an escaped exception into something the user sees, through one replaceable process-wide
 * handler or, while none is set, the plain error box.
 */
#include "platform/ui/event_guard.h"

#include "platform/db/types.h"
#include "platform/ui/layer_texts.h"
#include "platform/ui/messages.h"

namespace visits::ui {

namespace {

// A function-local static, so the handler exists from the first call on, even one made during
// static initialisation.
ExceptionHandler &currentHandler()
{
    static ExceptionHandler handler;
    return handler;
}

} // namespace

QString errorMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::DbError &e) {
        return layerMessage(e.message());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void setExceptionHandler(ExceptionHandler handler) { currentHandler() = std::move(handler); }

void handleException(std::exception_ptr error) noexcept
{
    try {
        try {
            std::rethrow_exception(error);
        } catch (const SilentAbort &) {
            return;
        } catch (...) {
        }
        // Everything but a SilentAbort gets here: the empty catch ends the rethrow, and error
        // still holds the exception to pass on.
        if (currentHandler())
            currentHandler()(error);
        else
            messages().error(errorMessage(error));
    } catch (...) {
        // The handler itself failed: fall back to the plain box, and never throw from here.
        try {
            messages().error(errorMessage(error));
        } catch (...) {
        }
    }
}

} // namespace visits::ui
