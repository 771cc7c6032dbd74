/*
 * Opens the roll call window and publishes it through a shared pointer, which is also what detects
 * one already on screen.
 */
#include "common/global_form5.h"
#include "evacuation/evacuacao.h"
#include "platform/ui/application.h"
#include "platform/ui/shared_window.h"
#include "platform/ui/wait_cursor.h"

#include <stdexcept>

namespace visits::evacuation {

TF_Evacuacao *F_Evacuacao() { return ui::sharedWindow<TF_Evacuacao>().data(); }

void AbreEvacuacao()
{
    if (TF_Evacuacao *aberta = ui::sharedWindow<TF_Evacuacao>(); aberta && aberta->isVisible()) {
        aberta->raise();
        aberta->activateWindow();
        return;
    }
    TF_Evacuacao *window = nullptr;
    {
        // This scope ends before the window is shown, so the wait cursor covers only reading the
        // list and building the form.
        const ui::WaitCursor wait;
        Abertura abertura = abreChamada();
        window = common::createForm<TF_Evacuacao>(std::move(abertura));
    }
    // Set before the modal call, which returns only after closing, so F_Evacuacao finds the window
    // meanwhile.
    ui::sharedWindow<TF_Evacuacao>() = window;
    ui::showModalAndDestroy(window);
}

void EX_F_Evacuacao()
{
    if (!ui::moduleApplication())
        throw std::runtime_error("The visits module is not started");
    AbreEvacuacao();
}

} // namespace visits::evacuation
