/*
 * Opens the roll call as a modal window and destroys it when the modal run ends. If one is already
 * visible, it is brought to the front and no second one is made.
 */
#include "common/global_form5.h"
#include "evacuation/evacuacao.h"
#include "module/module.h"
#include "platform/ui/application.h"
#include "platform/ui/modal.h"
#include "platform/ui/wait_cursor.h"

#include <QPointer>
#include <stdexcept>

namespace visits::evacuation {

namespace {

// The QPointer turns null by itself when the window is destroyed, so F_Evacuacao returns null
// after that.
QPointer<TF_Evacuacao> &atual()
{
    static QPointer<TF_Evacuacao> window;
    return window;
}

// Destroys the roll call's window when the call ends, however it ends.
struct Destroi {
    QPointer<TF_Evacuacao> window;
    ~Destroi()
    {
        if (!window)
            return;
        if (ui::ModuleApplication *application = module::application())
            application->destroy(window);
        else
            delete window.data();
    }
};

} // namespace

TF_Evacuacao *F_Evacuacao() { return atual().data(); }

void AbreEvacuacao()
{
    if (TF_Evacuacao *aberta = atual(); aberta && aberta->isVisible()) {
        aberta->raise();
        aberta->activateWindow();
        return;
    }
    TF_Evacuacao *window = nullptr;
    {
        // This scope ends before showModal, so the wait cursor covers only the loading of the list
        // and the making of the window.
        const ui::WaitCursor wait;
        Abertura abertura = abreChamada();
        window = common::createForm<TF_Evacuacao>(std::move(abertura));
    }
    // Declared before adopt and showModal, so that an exception from either still destroys the
    // window.
    const Destroi destroi{window};
    if (ui::ModuleApplication *application = module::application())
        application->adopt(window);
    atual() = window;
    ui::showModal(window);
}

void EX_F_Evacuacao()
{
    if (!module::application())
        throw std::runtime_error("The visits module is not started");
    AbreEvacuacao();
}

} // namespace visits::evacuation
