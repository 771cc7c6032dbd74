#pragma once
// A visit's exit recorded at the server's current time: what the register's
// "Saída agora" (F9), the quick exit and the already-on-site warning share.
// The guard confirms in one line that names the visitor (Enter confirms, Esc
// gives up); the exit and the audit row an edit of the visit writes are then
// written as one, in a transaction of the module's own (inside a
// transaction the host began, nothing is written and the host's work stays
// as it was: db::ForeignTransactionError). A visit closed or deleted
// meanwhile by another workstation is reported, never written over.
#include <QString>
#include <functional>

namespace visits::db {
class Query;
}

namespace visits::gate {

// The audit text an edit of the visit writes, from the visit's row as it
// stands before the change (every column of KORVE_PEC.VISITANTE).
using AuditText = std::function<QString(db::Query &visit)>;

// Where the exit is recorded from: the audit row's form.
struct ExitRecorder {
    AuditText auditText;
    QString form;

    // Asks, then records the exit of visit `id` now. True when it was written;
    // false when the guard gave up or the visit cannot take it (the guard is told why).
    bool confirmAndRecord(qint64 id) const;
    // The same without the question, for a caller that asked already.
    bool record(qint64 id) const;
};

} // namespace visits::gate
