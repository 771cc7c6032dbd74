#pragma once
// A fresh host database of the engine under test (the module's connection
// "Data_Base"), the module's data folder in a temporary folder, and helpers
// that write visits and read what a roll call stored.
#include "common/host_database_fixture.h"
#include "common/window_driver.h"
#include "evacuation/data_folder.h"
#include "platform/db/textformat.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <memory>

namespace visits::test {

// A moment of today or of an earlier day, at a given time.
inline QDateTime dia(int diasAtras, int hora, int minuto = 0)
{
    return QDateTime(QDate::currentDate().addDays(-diasAtras), QTime(hora, minuto));
}

struct Visita {
    int id;
    QString nome;
    QString documento;
    QString placa;
    QDateTime entrada;
    QDateTime saida = {}; // invalid: still on site
    QString empresa = {};
    int funcionario = 0; // 0: none
};

// Message boxes answered as a test says: questions Yes unless `yes` is false.
class Answers : public ui::MessageService {
public:
    explicit Answers(bool yes = true) : before_(&ui::messages()), yes_(yes) { ui::setMessageService(this); }
    ~Answers() override { ui::setMessageService(before_); }
    void warning(const QString &text) override { warnings << text; }
    void error(const QString &text) override { errors << text; }
    bool question(const QString &text) override
    {
        questions << text;
        return yes_;
    }
    void setYes(bool yes) { yes_ = yes; }

    QStringList warnings, errors, questions;

private:
    ui::MessageService *before_;
    bool yes_;
};

template <typename E>
class EvacuationTest : public HostDatabaseTest<E> {
protected:
    void SetUp() override
    {
        HostDatabaseTest<E>::SetUp();
        ASSERT_TRUE(pasta.isValid());
        evacuation::setPastaDados(pasta.path());
        respostas = std::make_unique<Answers>();
    }
    void TearDown() override
    {
        evacuation::setPastaDados({});
        respostas.reset();
        HostDatabaseTest<E>::TearDown();
    }

    void funcionario(int codigo, const QString &nome)
    {
        run(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (:CODIGO, :NOME)"),
            {{QStringLiteral("CODIGO"), db::DataType::Integer, qint64(codigo)},
             {QStringLiteral("NOME"), db::DataType::Text, nome}});
    }

    void visita(const Visita &v)
    {
        const auto data = [](const QDateTime &t) { return t.isValid() ? QVariant(t) : QVariant(); };
        const auto texto = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        run(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, DATA, NOME_VISITANTE, RG_CPF, EMPRESA, PLACA, "
                           "CODIGO_FUNCIONARIO, HORA_ENTRADA, HORA_SAIDA) VALUES (:ID, :DATA, :NOME, :DOC, :EMPRESA, "
                           ":PLACA, :FUNC, :ENTRADA, :SAIDA)"),
            {{QStringLiteral("ID"), db::DataType::Integer, qint64(v.id)},
             {QStringLiteral("DATA"), db::DataType::DateTime, data(db::dateAt(v.entrada.date()))},
             {QStringLiteral("NOME"), db::DataType::Text, texto(v.nome)},
             {QStringLiteral("DOC"), db::DataType::Text, texto(v.documento)},
             {QStringLiteral("EMPRESA"), db::DataType::Text, texto(v.empresa)},
             {QStringLiteral("PLACA"), db::DataType::Text, texto(v.placa)},
             {QStringLiteral("FUNC"), db::DataType::Integer, v.funcionario ? QVariant(qint64(v.funcionario)) : QVariant()},
             {QStringLiteral("ENTRADA"), db::DataType::DateTime, data(v.entrada)},
             {QStringLiteral("SAIDA"), db::DataType::DateTime, data(v.saida)}});
    }

    // Runs a statement with typed parameters.
    void run(const QString &statement, const db::ParamList &params = {})
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(statement);
        for (const db::Param &p : params)
            q.setParam(p.name, p.value, p.type);
        q.execSql();
    }

    // The rows of a statement, each as its columns' texts joined by '|'.
    QStringList rows(const QString &statement)
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(statement);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList columns;
            for (int i = 0; i < q.fieldCount(); ++i)
                columns << q.field(i).asString();
            out << columns.join(QLatin1Char('|'));
        }
        return out;
    }

    // Audit writing in force, as after the register's list window was made.
    void auditoriaAtiva() { common::setLogHabilitado(true); }

    QTemporaryDir pasta;
    // Message boxes of the whole test, from set-up to tear-down: none ever waits on screen.
    std::unique_ptr<Answers> respostas;
};

} // namespace visits::test
