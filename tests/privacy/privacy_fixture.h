#pragma once
// The register's plant (visits/visit_fixture.h) with a history that spans
// years: one person's visits in three years (two closed long ago, one closed
// this week), another's closed long ago, a visitor still on site since long
// ago, and two stored roll calls, an old one (with the old visitor and the one
// still on site) and a recent one. The retention period is twelve months and
// the audit trail is on.
#include "visits/visit_fixture.h"

#include "privacy/anonymisation.h"

namespace visits::test {

template <typename E>
class PrivacyTest : public VisitTest<E> {
protected:
    void SetUp() override
    {
        VisitTest<E>::SetUp();
        common::setLogHabilitado(true);
        this->exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET MESES_RETENCAO = 12, ATIVA_LOG_AUDITORIA = 0"));
        oldest = this->addVisit({.day = -800, .exit = QTime(9, 0), .name = QStringLiteral("RENATA PRADO"),
                                 .document = QStringLiteral("123.456.789-09"), .employee = 1001, .company = 1,
                                 .firm = QStringLiteral("TRANSPORTES SUL"), .vehicle = QStringLiteral("CAMINHÃO"),
                                 .plate = QStringLiteral("ABC1D23"), .remarks = QStringLiteral("Entrega de couro")});
        old = this->addVisit({.day = -400, .exit = QTime(10, 0), .name = QStringLiteral("RENATA PRADO"),
                              .document = QStringLiteral("12345678909"), .employee = 1002, .company = 2});
        otherOld = this->addVisit({.day = -500, .exit = QTime(11, 0), .name = QStringLiteral("OTÁVIO BRAGA"),
                                   .document = QStringLiteral("987.654.321-00"), .company = 1,
                                   .plate = QStringLiteral("XYZ9K88")});
        onSite = this->addVisit({.day = -900, .name = QStringLiteral("SÉRGIO LEMOS"),
                                 .document = QStringLiteral("222.333.444-05"), .plate = QStringLiteral("QWE1R23")});
        recent = this->addVisit({.day = -3, .exit = QTime(12, 0), .name = QStringLiteral("RENATA PRADO"),
                                 .document = QStringLiteral("123.456.789-09"), .employee = 1001, .company = 1,
                                 .plate = QStringLiteral("ABC1D23")});
        addRollCall(1, -700, {{otherOld, QStringLiteral("OTÁVIO BRAGA"), QStringLiteral("987.654.321-00")},
                              {onSite, QStringLiteral("SÉRGIO LEMOS"), QStringLiteral("222.333.444-05")}});
        addRollCall(2, -3, {{recent, QStringLiteral("RENATA PRADO"), QStringLiteral("123.456.789-09")}});
        cutOff = privacy::retentionCutOff(this->today, 12);
    }

    struct Person {
        int visit;
        QString name, document;
    };
    void addRollCall(int number, int day, const QList<Person> &people)
    {
        this->exec(QStringLiteral("INSERT INTO KORVE_PEC.EVACUACAO (ID_EVACUACAO, CHAVE, INICIO, SIMULADO, COPIA_LOCAL) "
                                  "VALUES (:1, :2, :3, 1, 0)"),
                   {number, QStringLiteral("chamada-%1").arg(number), db::dateAt(this->today.addDays(day), QTime(10, 0))});
        for (const Person &p : people)
            this->exec(QStringLiteral("INSERT INTO KORVE_PEC.EVACUACAO_PESSOA (ID_EVACUACAO, ID_VISITANTE, NOME_VISITANTE, "
                                      "RG_CPF, PLACA, EMPRESA, SEGURO) VALUES (:1, :2, :3, :4, 'ABC1D23', 'FIRMA', 1)"),
                       {number, p.visit, p.name, p.document});
    }

    // One row of a table as text, its columns joined by '|' (NULL as empty).
    QString row(const char *table, const char *columns, const QString &where)
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(QLatin1String(columns), QLatin1String(table), where));
        q.open();
        QStringList values;
        for (int i = 0; i < q.fieldCount(); ++i)
            values << q.field(i).asString();
        return values.join(u'|');
    }
    QString visit(int id, const char *columns) { return row("KORVE_PEC.VISITANTE", columns, QStringLiteral("ID_VISITANTE = %1").arg(id)); }
    QString rollCallPerson(int rollCall, int id)
    {
        return row("KORVE_PEC.EVACUACAO_PESSOA", "NOME_VISITANTE, RG_CPF, PLACA, EMPRESA",
                   QStringLiteral("ID_EVACUACAO = %1 AND ID_VISITANTE = %2").arg(rollCall).arg(id));
    }
    // What the counts and statistics of the register rest on: every visit's
    // number, date, times, employee and companies.
    QString history()
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("SELECT ID_VISITANTE, DATA, HORA_ENTRADA, HORA_SAIDA, CODIGO_FUNCIONARIO, CODIGO_EMPRESA, "
                                "EMPRESA FROM KORVE_PEC.VISITANTE ORDER BY ID_VISITANTE"));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next()) {
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values << q.field(i).asString();
            rows << values.join(u'|');
        }
        return rows.join(u'\n');
    }
    QStringList auditOf(const char *form)
    {
        QStringList found;
        for (const QString &row : this->auditRows())
            if (row.startsWith(QLatin1String(form) + u' '))
                found << row;
        return found;
    }

    int oldest = 0, old = 0, otherOld = 0, onSite = 0, recent = 0;
    QDate cutOff;
};

} // namespace visits::test
