#pragma once
// A register with known answers, over a fresh host database of the engine
// under test (the templates' fixture: the data module's connection adopting
// a raw handle), two companies, both the user's. Period 04/03/2024 to 05/03/2024:
//
//   visit  date   entry   exit          visited  visitor firm  employee
//   1      04/03  08:10   09:40         1        ALFA          CARLOS
//   2      04/03  08:30   12:30         1        BETA          CARLOS
//   3      04/03  22:00   05/03 01:30   2        ALFA          BRUNO   (crosses midnight)
//   4      05/03  09:05   09:35         2        BETA          CARLOS
//   5      05/03  10:00   (none)        2        GAMA          -       (open)
//   6      06/03  09:00   10:00         1        ALFA          BRUNO   (after the period)
//   7      05/03  23:00   06/03 00:30   2        (none)        -       (its exit after the period's end)
//
// Stays of the period: 90, 240, 210 and 30 minutes (average 142.5, longest
// 240); visits 5 and 7 are open.
#include "templates/template_fixture.h"

#include "platform/db/textformat.h"

namespace visits::test {

inline QDateTime at(int day, int hour, int minute) { return db::dateAt(QDate(2024, 3, day), QTime(hour, minute)); }

template <typename E>
class StatisticsTest : public TemplateTest<E> {
protected:
    void SetUp() override
    {
        TemplateTest<E>::SetUp();
        for (const auto &[code, name] : {std::pair{1, "FRIGORÍFICO BOA VISTA"}, {2, "CURTUME BOA VISTA"}})
            this->exec(QStringLiteral("INSERT INTO KORVE_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:1, :2)"),
                       {code, QString::fromUtf8(name)});
        for (int code : {1, 2}) // the user's companies
            this->exec(QStringLiteral("INSERT INTO KORVE.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:1, :2)"),
                       {common::UsuarioAtual(), code});
        this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (1001, 'CARLOS DIAS')"));
        this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (1002, 'BRUNO LIMA')"));
        const struct {
            int id, day;
            QDateTime entry;
            QVariant exit;
            int company;
            const char *firm;
            QVariant employee;
        } visits[] = {
            {1, 4, at(4, 8, 10), at(4, 9, 40), 1, "ALFA", 1001},
            {2, 4, at(4, 8, 30), at(4, 12, 30), 1, "BETA", 1001},
            {3, 4, at(4, 22, 0), at(5, 1, 30), 2, "ALFA", 1002},
            {4, 5, at(5, 9, 5), at(5, 9, 35), 2, "BETA", 1001},
            {5, 5, at(5, 10, 0), QVariant(), 2, "GAMA", QVariant()},
            {6, 6, at(6, 9, 0), at(6, 10, 0), 1, "ALFA", 1002},
            {7, 5, at(5, 23, 0), at(6, 0, 30), 2, nullptr, QVariant()},
        };
        for (const auto &v : visits) {
            db::Query insert;
            insert.setDatabaseName(QStringLiteral("Data_Base"));
            insert.setSql(QStringLiteral(
                "INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, DATA, NOME_VISITANTE, EMPRESA, CODIGO_EMPRESA, "
                "CODIGO_FUNCIONARIO, HORA_ENTRADA, HORA_SAIDA) VALUES (:ID, :DATA, 'VISITANTE', :FIRMA, :EMPRESA, "
                ":FUNCIONARIO, :ENTRADA, :SAIDA)"));
            insert.setParam(QStringLiteral("ID"), v.id, db::DataType::Integer);
            insert.setParam(QStringLiteral("DATA"), db::dateAt(QDate(2024, 3, v.day)), db::DataType::DateTime);
            insert.setParam(QStringLiteral("FIRMA"), v.firm ? QVariant(QString::fromLatin1(v.firm)) : QVariant(),
                            db::DataType::Text);
            insert.setParam(QStringLiteral("EMPRESA"), v.company, db::DataType::Integer);
            insert.setParam(QStringLiteral("FUNCIONARIO"), v.employee, db::DataType::Integer);
            insert.setParam(QStringLiteral("ENTRADA"), v.entry, db::DataType::DateTime);
            insert.setParam(QStringLiteral("SAIDA"), v.exit, db::DataType::DateTime);
            insert.execSql();
        }
    }
};

} // namespace visits::test
