#include "common/global_form5.h"
#include "evacuation/evacuacao.h"
#include "platform/ui/application.h"
#include "platform/ui/wait_cursor.h"

#include <QPointer>
#include <stdexcept>

namespace visits::evacuation {

namespace {

QPointer<TF_Evacuacao> &atual()
{
    static QPointer<TF_Evacuacao> window;
    return window;
}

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
        const ui::WaitCursor wait;
        Abertura abertura = abreChamada();
        window = common::createForm<TF_Evacuacao>(std::move(abertura));
    }
    atual() = window;
    ui::showModalAndDestroy(window);
}

void EX_F_Evacuacao()
{
    if (!ui::moduleApplication())
        throw std::runtime_error("The visits module is not started");
    AbreEvacuacao();
}

} // namespace visits::evacuation
