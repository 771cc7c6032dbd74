/*
 * Takes the guard's text from search to recorded exit. Enter runs recordExit(), which builds a
 * key, looks for pending visits and searches the closed ones just when none is pending. The id
 * found goes to the recorder, and a recorded exit is announced through exitRecorded.
 */
#include "gate/quick_exit.h"

#include "gate/gate_texts.h"
#include "gate/gate_visits.h"
#include "gate/pick_visit.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace visits::gate {

QuickExit::QuickExit(ExitRecorder recorder, QWidget *parent) : QWidget(parent), recorder_(std::move(recorder))
{
    setObjectName(QStringLiteral("QuickExit"));
    L_SaidaRapida = new QLabel(this);
    L_SaidaRapida->setObjectName(QStringLiteral("L_SaidaRapida"));
    E_SaidaRapida = new QLineEdit(this);
    E_SaidaRapida->setObjectName(QStringLiteral("E_SaidaRapida"));
    E_SaidaRapida->setFixedWidth(170);
    E_SaidaRapida->setMaxLength(40);
    L_SaidaRapida->setBuddy(E_SaidaRapida);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(L_SaidaRapida);
    row->addWidget(E_SaidaRapida);
    // Enter is the field's own before the window moves the focus on with it.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // WidgetShortcut limits the shortcut to the time the field has the focus. Return and the
        // keypad's Enter are separate keys in Qt, so each gets its own.
        auto *enter = new QShortcut(QKeySequence(key), E_SaidaRapida, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, [this] { ui::guarded([this] { recordExit(); }); });
    }
}

void QuickExit::recordExit()
{
    const QString typed = E_SaidaRapida->text().trimmed();
    if (typed.isEmpty() || !isEnabled())
        return;
    const GateKey key = GateKey::of(typed);
    const std::vector<GateVisit> pending = pendingMatching(key);
    qint64 id = 0;
    if (pending.size() == 1) {
        id = pending.front().id;
    } else if (pending.size() > 1) {
        id = PickVisit::pick(pending, window());
    } else if (const GateVisit closed = lastClosedMatching(key); closed.id != 0) {
        ui::messages().warning(gateText("JA_SAIU").arg(QString::number(closed.id), closed.name, whenText(closed.exit)));
    } else {
        ui::messages().warning(gateText("NENHUMA").arg(typed));
    }
    // The focus returns to the field after the list or a warning, before the confirmation is
    // asked.
    E_SaidaRapida->setFocus(Qt::OtherFocusReason);
    // The id is 0 when nothing matched or nothing was picked; the recorder is then not called, so
    // no question follows.
    if (id == 0 || !recorder_.confirmAndRecord(id)) {
        E_SaidaRapida->selectAll(); // the text stays, ready to be typed over
        return;
    }
    // Emptied before the signal, so that its receivers find the field ready for the next visitor.
    E_SaidaRapida->clear();
    emit exitRecorded(id);
}

} // namespace visits::gate
