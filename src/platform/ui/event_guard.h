#pragma once
// No exception crosses Qt's event loop: every handler of the module's windows
// runs inside guarded(), which hands an escaping error to the module's
// exception handler (a plain error box until the host synchronises, the error
// window afterwards). A SilentAbort cancels an action without any message.
#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

namespace visits::ui {

class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "silent abort"; }
};

// The raw message of an error: a DbError's engine text, what() otherwise.
QString errorMessage(std::exception_ptr error);

using ExceptionHandler = std::function<void(std::exception_ptr)>;
// nullptr restores the plain error box.
void setExceptionHandler(ExceptionHandler handler);
// Shows the error through the handler in force; never throws.
void handleException(std::exception_ptr error) noexcept;

template <typename F>
void guarded(F &&handler) noexcept
{
    try {
        handler();
    } catch (const SilentAbort &) {
    } catch (...) {
        handleException(std::current_exception());
    }
}

} // namespace visits::ui
