/*
 * Shows a window modally and ties its destruction to the end of the scope, so a normal return and
 * an exception clean up alike.
 */
#include "evacuation/janela_modal.h"

#include "module/module.h"
#include "platform/ui/application.h"
#include "platform/ui/modal.h"

#include <QPointer>
#include <QWidget>

namespace visits::evacuation {

namespace {

struct Destroi {
    QPointer<QWidget> window;
    ~Destroi()
    {
        // The QPointer is null once the window has been destroyed elsewhere, which prevents a
        // second delete.
        if (!window)
            return;
        if (ui::ModuleApplication *application = module::application())
            application->destroy(window);
        else
            delete window.data();
    }
};

} // namespace

void mostraModalEDestroi(QWidget *window)
{
    const Destroi destroi{window};
    if (ui::ModuleApplication *application = module::application())
        application->adopt(window);
    ui::showModal(window);
}

} // namespace visits::evacuation
