#pragma once
// The visitor register over a fresh host database of the engine under test,
// as the guard meets it: the module's connection Database1 adopting a raw
// handle (as DBSync does), a small plant (three companies, two of them the
// user's; two employees, one of them a registered person; three registered
// persons, one with a 100-character name), message boxes answered from a
// queue, the list window F_Visita made as EX_F_Visita makes it, and a second
// connection that sees only what was committed. The register reaches the
// roll call and the review as the module connects them. What the module keeps
// on the workstation goes to a temporary folder.
#include "common/routines.h"
#include "common/session.h"
#include "evacuation/data_folder.h"
#include "module/module.h"
#include "platform/db/field.h"
#include "platform/db/textformat.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_text.h"
#include "search/pesquisa_global5.h"
#include "templates/template_fixture.h"
#include "visits/on_site.h"
#include "visits/visit_statements.h"
#include "visits/visita.h"
#include "visits/visita_detalhe.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

namespace visits::test {

// One visit as a test writes it; times are on the server's today plus `day`.
struct Visit {
    int day = 0;
    QTime dateTime = QTime(0, 0); // of DATA, which normally has none
    QTime entry = QTime(8, 0);
    std::optional<QTime> exit{};
    QString name = QStringLiteral("JOÃO PEREIRA");
    QString document{};
    QVariant employee{}, company{};
    QString firm{}, vehicle{}, plate{}, remarks{};
};

inline const QString longName = QStringLiteral("MARIA DA CONCEIÇÃO APARECIDA DOS SANTOS GUIMARÃES DE ALBUQUERQUE "
                                               "CAVALCANTI FERREIRA DA SILVA LIMA J");

template <typename E>
class VisitTest : public TemplateTest<E> {
protected:
    void SetUp() override
    {
        TemplateTest<E>::SetUp();
        ASSERT_TRUE(workstation.isValid());
        evacuation::setPastaDados(workstation.path());
        // The shared search dialog and the register's way to who is on
        // site, as the module's start-up makes them.
        search::setF_PesquisaGlobal5(new search::TF_PesquisaGlobal5);
        module::connectRegisterToOnSite();
        today = common::DataHoraServidor().date();
        seed();
    }
    // The plant: three companies, two of them the user's; two employees, one
    // a registered person; three persons, one with a 100-character name.
    virtual void seed()
    {
        const QString user = common::UsuarioAtual();
        for (const auto &[code, name] : {std::pair{1, "FRIGORÍFICO BOA VISTA LTDA"}, {2, "CURTUME BOA VISTA S.A."},
                                         {3, "AGROPECUÁRIA SANTA LUZIA"}})
            this->exec(QStringLiteral("INSERT INTO KORVE_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:1, :2)"),
                       {code, QString::fromUtf8(name)});
        for (int code : {1, 2})
            this->exec(QStringLiteral("INSERT INTO KORVE.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:1, :2)"),
                       {user, code});
        const struct {
            int id;
            QString name;
            const char *document;
            QVariant active;
        } people[] = {
            {1, QStringLiteral("ANA SOUZA"), "529.982.247-25", 1},
            {2, QStringLiteral("BRUNO LIMA"), "111.444.777-35", QVariant()},
            {3, longName, "390.533.447-05", 1},
        };
        for (const auto &p : people)
            this->exec(QStringLiteral("INSERT INTO KORVE_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES (:1, :2, :3, :4)"),
                       {p.id, p.name, QString::fromLatin1(p.document), p.active});
        this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (1001, 'CARLOS DIAS', NULL)"));
        this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (1002, 'BRUNO LIMA', 2)"));
    }
    void TearDown() override
    {
        list.reset();
        delete search::F_PesquisaGlobal5();
        search::setF_PesquisaGlobal5(nullptr);
        visitas::setOnSiteHooks({});
        QApplication::processEvents();
        evacuation::setPastaDados({});
        TemplateTest<E>::TearDown();
    }

    // Writes a visit as the register's insert statement does; returns its number (from the sequence).
    int addVisit(const Visit &v)
    {
        const int id = int(common::ProximoSequencial(QStringLiteral("Korve_Pec.SQ_Visitante")));
        const QDate day = today.addDays(v.day);
        auto orNull = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); };
        db::Query insert;
        insert.setDatabaseName(QStringLiteral("Data_Base"));
        insert.setSql(visitas::visitInsertSql());
        const std::pair<const char *, QVariant> values[] = {
            {"ID_VISITANTE", id},
            {"DATA", db::dateAt(day, v.dateTime)},
            {"NOME_VISITANTE", orNull(v.name)},
            {"CODIGO_FUNCIONARIO", v.employee},
            {"CODIGO_EMPRESA", v.company},
            {"HORA_ENTRADA", db::dateAt(day, v.entry)},
            {"HORA_SAIDA", v.exit ? QVariant(db::dateAt(day, *v.exit)) : QVariant()},
            {"OBSERVACAO", orNull(v.remarks)},
            {"EMPRESA", orNull(v.firm)},
            {"VEICULO", orNull(v.vehicle)},
            {"PLACA", orNull(v.plate)},
            {"RG_CPF", orNull(v.document)},
        };
        for (const auto &[name, value] : values) {
            const db::DataType type = QByteArray(name).startsWith("DATA") || QByteArray(name).startsWith("HORA")
                ? db::DataType::DateTime
                : QByteArray(name).startsWith("CODIGO") || QByteArray(name).startsWith("ID") ? db::DataType::Float
                                                                                           : db::DataType::Text;
            insert.setParam(QString::fromLatin1(name), value, type);
        }
        insert.execSql();
        return id;
    }

    // The register as EX_F_Visita opens it.
    visitas::TF_Visita *open()
    {
        list.reset(common::createForm<visitas::TF_Visita>());
        list->show();
        activate(list.get());
        QApplication::processEvents();
        return list.get();
    }
    visitas::TF_VisitaDetalhe *detail() const { return list->detail(); }

    // The visit numbers the list shows, top to bottom.
    QList<int> listed()
    {
        QList<int> ids;
        db::Query &q = *list->MainTable;
        for (int row = 0; q.isActive() && row < q.recordCount(); ++row)
            ids << q.valueAt(row, q.fieldByName(QStringLiteral("ID_VISITANTE")).index()).toInt();
        return ids;
    }
    // Puts the list on the visit and presses a key on its grid, as the guard does.
    void pressOn(int id, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        const int row = listed().indexOf(id);
        ASSERT_GE(row, 0) << "visit " << id << " is not listed";
        list->MainTable->setRecNo(row);
        pressOnList(key, modifiers);
    }
    void pressOnList(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        activate(list.get());
        list->DBGrid1->view()->setFocus();
        QTest::keyClick(list->DBGrid1->view(), key, modifiers);
        QApplication::processEvents();
    }
    // Types a date into a criteria field of the list and presses Enter, as the guard does.
    void typeDate(const char *field, const QDate &date)
    {
        auto *edit = child<ui::DateEdit>(list.get(), field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, date.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The period of one day (today plus `day`), typed; leaving the end date searches.
    void typeCriteria(int day)
    {
        typeDate("TavrinDateTimeEdit1", today.addDays(day));
        typeDate("TavrinDateTimeEdit2", today.addDays(day));
    }
    // Replaces what a field of a window shows, as the guard does: focus, select all, type.
    static void type(QWidget *window, const char *name, const QString &text)
    {
        auto *edit = child<QLineEdit>(window, name);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            typeText(edit, text);
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    QVariant value(const char *column) { return list->MainTable->fieldByName(QString::fromLatin1(column)).value(); }
    QString text(const char *column) { return list->MainTable->fieldByName(QString::fromLatin1(column)).asString(); }

    // A column of a visit as another workstation sees it ("" for NULL or no row).
    QString stored(int id, const char *column)
    {
        const QString table = E::engine == db::Engine::SQLite ? QStringLiteral("\"KORVE_PEC.VISITANTE\"")
                                                              : QStringLiteral("\"KORVE_PEC\".\"VISITANTE\"");
        const QByteArray statement =
            QStringLiteral("SELECT \"%1\" FROM %2 WHERE \"ID_VISITANTE\" = %3").arg(QLatin1String(column), table).arg(id).toUtf8();
        return this->seen(statement.constData());
    }
    qint64 storedCount(const char *table, const QString &where = QStringLiteral("1 = 1"))
    {
        const QString name = QString::fromLatin1(table);
        const QString native = E::engine == db::Engine::SQLite
            ? u'"' + name + u'"'
            : u'"' + name.section(u'.', 0, 0) + QStringLiteral("\".\"") + name.section(u'.', 1) + u'"';
        const QByteArray statement = (QStringLiteral("SELECT count(*) FROM ") + native + QStringLiteral(" WHERE ") + where).toUtf8();
        return this->seen(statement.constData()).toLongLong();
    }
    // The audit rows: "FORM ACTION OBSERVACAO" each, in no particular order.
    QStringList auditRows()
    {
        QStringList rows;
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("SELECT ACTION, OBSERVACAO, FORM  FROM KORVE.LOG_KORVE"));
        q.open();
        for (; !q.eof(); q.next())
            rows << q.field(2).asString() + u' ' + q.field(0).asString() + u' ' + q.field(1).asString();
        return rows;
    }

    QDate today;
    QTemporaryDir workstation;
    std::unique_ptr<visitas::TF_Visita> list;
};

inline QString dateText(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace visits::test
