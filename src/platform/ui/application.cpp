/*
 * Keeps the list of windows the module owns and runs modal windows whose lifetime is tied to that
 * list. The entries are QPointers, so a window deleted elsewhere turns null instead of dangling.
 */
#include "platform/ui/application.h"

#include "platform/ui/modal.h"

namespace visits::ui {

ModuleApplication::ModuleApplication(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Application"));
}

ModuleApplication::~ModuleApplication()
{
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        delete it->data();
}

void ModuleApplication::destroy(QWidget *window)
{
    // The entry goes before the window does, along with entries whose windows are already gone.
    std::erase_if(windows_, [window](const QPointer<QWidget> &w) { return w.isNull() || w.data() == window; });
    delete window;
}

namespace {

QPointer<ModuleApplication> &current()
{
    // Turns null by itself when the application object is destroyed.
    static QPointer<ModuleApplication> application;
    return application;
}

// Destroys the window when the action ends: through the application object
// while there is one, else directly.
struct DestroyAtEnd {
    QPointer<QWidget> window;
    ~DestroyAtEnd()
    {
        if (!window)
            return;
        if (ModuleApplication *application = moduleApplication())
            application->destroy(window);
        else
            delete window.data();
    }
};

} // namespace

ModuleApplication *moduleApplication() { return current(); }
void setModuleApplication(ModuleApplication *application) { current() = application; }

void showModalAndDestroy(QWidget *window)
{
    // Declared first so that it also runs when showing the window throws; if the window is already
    // gone by then, it does nothing.
    const DestroyAtEnd destroy{window};
    if (ModuleApplication *application = moduleApplication())
        application->adopt(window);
    showModal(window);
}

} // namespace visits::ui
