#pragma once
// The register at the gate: the visit fixture's plant and list window, and
// what a test of the gate reads back (a visit's exit through the module's
// connection, the audit rows of the register).
#include "visits/visit_fixture.h"

#include <QAction>

namespace visits::test {

template <typename E>
class GateTest : public VisitTest<E> {
protected:
    // The server's clock stands at 10:00 of its own today, whatever the hour
    // the tests run: the visits of the day entered before it.
    void SetUp() override
    {
        VisitTest<E>::SetUp();
        now = QDateTime(this->today, QTime(10, 0));
        common::setServerClock([this] { return now; });
    }
    void TearDown() override
    {
        VisitTest<E>::TearDown();
        common::setServerClock({});
    }

    // The visit's exit as stored (null while it has none).
    QVariant exitOf(int id)
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("SELECT HORA_SAIDA FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = :1"));
        q.setParam(QStringLiteral("1"), id);
        q.open();
        return q.isEmpty() || q.field(0).isNull() ? QVariant() : QVariant(q.field(0).asDateTime());
    }
    // Visits without an exit, as another workstation sees them.
    qint64 openVisits() { return this->storedCount("KORVE_PEC.VISITANTE", QStringLiteral("\"HORA_SAIDA\" IS NULL")); }
    // The register's audit rows of changes ("F_Visita update ...").
    QStringList changeAudits()
    {
        return this->auditRows().filter(QRegularExpression(QStringLiteral("^F_Visita update ")));
    }
    // Every shortcut of the window's actions, with the names of the actions that carry it.
    static QMultiMap<QString, QString> shortcuts(QWidget *window)
    {
        QMultiMap<QString, QString> keys;
        for (QAction *action : window->actions())
            for (const QKeySequence &key : action->shortcuts())
                keys.insert(key.toString(), action->objectName());
        return keys;
    }

    QDateTime now;
};

} // namespace visits::test
