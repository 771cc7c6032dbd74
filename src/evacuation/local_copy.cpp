/*
 * Stores the on-site list and the unsent roll calls in a SQLite file. The constructor makes the
 * tables and the single COPIA row, so the other methods can take both for granted. The list goes
 * in through grava and comes out through le. Roll calls go in through guardaEvento, come back
 * through eventosPendentes, may gain a refusal through marcaRecusa and leave through
 * esqueceEvento. All of these share the connection db_, which each query finds by its database
 * name.
 */
#include "evacuation/local_copy.h"

#include "evacuation/data_folder.h"
#include "evacuation/who_is_on_site.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QCryptographicHash>
#include <QFile>

namespace visits::evacuation {

namespace {

// Run at every opening, so each statement has to be harmless on a file that already has the
// tables; for the same reason, a column added here does not reach an existing file. PRESENCA and
// EVENTO_PESSOA use the column names that presentesDe looks up. No foreign keys are declared, so
// deleting a roll call has to clear its dependent tables explicitly.
const QStringList schema{
    QStringLiteral("CREATE TABLE IF NOT EXISTS COPIA (LINHA NUMBER(1) NOT NULL PRIMARY KEY, IDENTIDADE VARCHAR2(400), "
                   "ATUALIZADA_EM DATE, USUARIO VARCHAR2(30))"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS PRESENCA (ID_VISITANTE NUMBER(10) NOT NULL PRIMARY KEY, "
                   "NOME_VISITANTE VARCHAR2(100), RG_CPF VARCHAR2(20), EMPRESA VARCHAR2(60), VEICULO VARCHAR2(40), "
                   "PLACA VARCHAR2(8), NOME_FUNCIONARIO VARCHAR2(60), HORA_ENTRADA DATE)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS EVENTO (CHAVE VARCHAR2(40) NOT NULL PRIMARY KEY, INICIO DATE, FIM DATE, "
                   "SIMULADO NUMBER(1), USUARIO VARCHAR2(30), COPIA_LOCAL NUMBER(1), LISTA_DE DATE)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS EVENTO_PESSOA (CHAVE VARCHAR2(40) NOT NULL, ID_VISITANTE NUMBER(10) NOT NULL, "
                   "NOME_VISITANTE VARCHAR2(100), RG_CPF VARCHAR2(20), EMPRESA VARCHAR2(60), VEICULO VARCHAR2(40), "
                   "PLACA VARCHAR2(8), NOME_FUNCIONARIO VARCHAR2(60), HORA_ENTRADA DATE, SEGURO NUMBER(1), "
                   "HORA_SEGURO DATE, PRIMARY KEY (CHAVE, ID_VISITANTE))"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS EVENTO_RECUSA (CHAVE VARCHAR2(40) NOT NULL PRIMARY KEY, "
                   "MOTIVO VARCHAR2(2000), EM DATE)"),
};

const QStringList insertPessoa{
    QStringLiteral("INSERT INTO PRESENCA (ID_VISITANTE, NOME_VISITANTE, RG_CPF, EMPRESA, VEICULO, PLACA,"),
    QStringLiteral("                      NOME_FUNCIONARIO, HORA_ENTRADA)"),
    QStringLiteral("VALUES (:ID_VISITANTE, :NOME_VISITANTE, :RG_CPF, :EMPRESA, :VEICULO, :PLACA,"),
    QStringLiteral("        :NOME_FUNCIONARIO, :HORA_ENTRADA)"),
};

// Unlike the insert for PRESENCA, this one also takes the safe mark, its time and the roll call's
// key; guardaEvento binds the key itself for each person.
const QStringList insertEventoPessoa{
    QStringLiteral("INSERT INTO EVENTO_PESSOA (CHAVE, ID_VISITANTE, NOME_VISITANTE, RG_CPF, EMPRESA, VEICULO, PLACA,"),
    QStringLiteral("                           NOME_FUNCIONARIO, HORA_ENTRADA, SEGURO, HORA_SEGURO)"),
    QStringLiteral("VALUES (:CHAVE, :ID_VISITANTE, :NOME_VISITANTE, :RG_CPF, :EMPRESA, :VEICULO, :PLACA,"),
    QStringLiteral("        :NOME_FUNCIONARIO, :HORA_ENTRADA, :SEGURO, :HORA_SEGURO)"),
};

// Numbers the connections: the first copy opened in this process is Copia_Evacuacao_1, the next
// Copia_Evacuacao_2, so two copies alive together never share a name.
int &serie()
{
    static int n = 0;
    return n;
}

} // namespace

// The same identity always gives the same file. Hashing keeps characters that are not allowed in
// file names out of the path, and 16 of the 64 hex digits are kept to shorten it.
QString CopiaLocal::arquivo(const QString &identidade)
{
    const QByteArray hash = QCryptographicHash::hash(identidade.toUtf8(), QCryptographicHash::Sha256).toHex();
    return pastaDados() + QStringLiteral("/presenca-") + QString::fromLatin1(hash.left(16)) + QStringLiteral(".db");
}

bool CopiaLocal::existe(const QString &identidade) { return QFile::exists(arquivo(identidade)); }

CopiaLocal::CopiaLocal(const QString &identidade) : caminho_(arquivo(identidade))
{
    db_ = std::make_unique<db::Database>();
    db_->setDatabaseName(QStringLiteral("Copia_Evacuacao_%1").arg(++serie()));
    db_->setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("PATH=") + caminho_});
    db_->open();
    // A copy made before (or by hand) is tightened too: it lists who is on site.
    somenteDono(caminho_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Has to run before the UPDATE below, which would otherwise find no table or no row to change.
    // The identity is kept inside the file because the hashed name cannot be turned back into it.
    cria();
    db::Query query;
    query.setDatabaseName(db_->databaseName());
    query.setSql(QStringLiteral("UPDATE COPIA SET IDENTIDADE = :IDENTIDADE WHERE LINHA = 1"));
    query.setParam(QStringLiteral("IDENTIDADE"), identidade, db::DataType::Text);
    query.execSql();
}

// Defined here because the header only forward-declares db::Database, and unique_ptr needs the
// complete type to delete it.
CopiaLocal::~CopiaLocal() = default;

void CopiaLocal::cria()
{
    for (const QString &statement : schema) {
        db::Query query;
        query.setDatabaseName(db_->databaseName());
        query.setSql(statement);
        query.execSql();
    }
    // COPIA holds one row, with LINHA = 1. It is inserted only when the table is empty, since a
    // second insert would break the primary key. Its time stays null until grava runs, which is
    // how le tells that no list has been stored.
    db::Query linha;
    linha.setDatabaseName(db_->databaseName());
    linha.setSql(QStringLiteral("SELECT count(*) N FROM COPIA"));
    linha.open();
    if (linha.field(0).asInteger() > 0)
        return;
    linha.close();
    linha.setSql(QStringLiteral("INSERT INTO COPIA (LINHA) VALUES (1)"));
    linha.execSql();
}

// The old list is deleted, the new one inserted and its time updated before the single commit, so
// people and time change together. An empty list is valid: le then returns a list with nobody in
// it, not nullopt. Two people with the same idVisitante would break the primary key of PRESENCA.
void CopiaLocal::grava(const std::vector<Presenca> &pessoas, const QDateTime &de, const QString &usuario)
{
    db::Transaction transaction(*db_);
    db::Query query;
    query.setDatabaseName(db_->databaseName());
    query.setSql(QStringLiteral("DELETE FROM PRESENCA"));
    query.execSql();
    // The text is set once; each turn of the loop only binds new values and executes again.
    query.setSql(insertPessoa);
    for (const Presenca &p : pessoas) {
        parametrosPessoa(query, p, false);
        query.execSql();
    }
    query.setSql(QStringLiteral("UPDATE COPIA SET ATUALIZADA_EM = :DE, USUARIO = :USUARIO WHERE LINHA = 1"));
    query.setParam(QStringLiteral("DE"), dataHora(de), db::DataType::DateTime);
    query.setParam(QStringLiteral("USUARIO"), texto(usuario), db::DataType::Text);
    query.execSql();
    transaction.commit();
}

std::optional<CopiaLocal::Lista> CopiaLocal::le()
{
    // The "as of" time and the list it belongs to, from one snapshot.
    db::Transaction transaction(*db_);
    db::Query copia;
    copia.setDatabaseName(db_->databaseName());
    copia.setSql(QStringLiteral("SELECT ATUALIZADA_EM, USUARIO FROM COPIA WHERE LINHA = 1"));
    copia.open();
    // The row exists from the constructor on, so a null time is the usual sign that nothing was
    // stored. Leaving without a commit loses nothing, as only reads have run.
    if (copia.isEmpty() || copia.field(0).isNull())
    return std::nullopt;
    Lista lista;
    lista.de = copia.field(0).asDateTime();
    lista.usuario = copia.field(1).asString();
    db::Query pessoas;
    pessoas.setDatabaseName(db_->databaseName());
    pessoas.setSql(QStringLiteral("SELECT * FROM PRESENCA ORDER BY NOME_VISITANTE, ID_VISITANTE"));
    pessoas.open();
    lista.pessoas = presentesDe(pessoas);
    transaction.commit();
    return lista;
}

void CopiaLocal::guardaEvento(const EventoEvacuacao &evento)
{
    db::Transaction transaction(*db_);
    db::Query query;
    query.setDatabaseName(db_->databaseName());
    // Clears any earlier roll call with this key, so the inserts below cannot collide with its
    // rows. It opens its own Transaction on the same connection inside this one, so the code
    // depends on transactions being nestable.
    esqueceEvento(evento.chave);
    query.setSql(QStringList{
        QStringLiteral("INSERT INTO EVENTO (CHAVE, INICIO, FIM, SIMULADO, USUARIO, COPIA_LOCAL, LISTA_DE)"),
        QStringLiteral("VALUES (:CHAVE, :INICIO, :FIM, :SIMULADO, :USUARIO, :COPIA_LOCAL, :LISTA_DE)"),
    });
    parametrosEvento(query, evento);
    query.execSql();
    query.setSql(insertEventoPessoa);
    for (const Presenca &p : evento.pessoas) {
        parametrosPessoa(query, p, true);
        query.setParam(QStringLiteral("CHAVE"), evento.chave, db::DataType::Text);
        query.execSql();
    }
    transaction.commit();
}

// Works in two passes: the first reads the EVENTO rows, the second fills in the people of each one
// with a query that is reopened per key. Refused roll calls are included because EVENTO_RECUSA is
// not consulted.
std::vector<EventoEvacuacao> CopiaLocal::eventosPendentes()
{
    std::vector<EventoEvacuacao> eventos;
    db::Query query;
    query.setDatabaseName(db_->databaseName());
    query.setSql(QStringLiteral("SELECT CHAVE, INICIO, FIM, SIMULADO, USUARIO, COPIA_LOCAL, LISTA_DE FROM EVENTO "
                                "ORDER BY INICIO, CHAVE"));
    query.open();
    for (; !query.eof(); query.next()) {
        EventoEvacuacao e;
        e.chave = query.field(0).asString();
        e.inicio = query.field(1).asDateTime();
        // A null end leaves fim as an invalid QDateTime; listaDe below is treated the same way.
        if (!query.field(2).isNull())
            e.fim = query.field(2).asDateTime();
        e.simulado = query.field(3).asInteger() != 0;
        e.usuario = query.field(4).asString();
        e.copiaLocal = query.field(5).asInteger() != 0;
        if (!query.field(6).isNull())
            e.listaDe = query.field(6).asDateTime();
        eventos.push_back(std::move(e));
    }
    db::Query pessoas;
    pessoas.setDatabaseName(db_->databaseName());
    pessoas.setSql(QStringLiteral("SELECT * FROM EVENTO_PESSOA WHERE CHAVE = :CHAVE ORDER BY NOME_VISITANTE, ID_VISITANTE"));
    for (EventoEvacuacao &e : eventos) {
        pessoas.close();
        pessoas.setParam(QStringLiteral("CHAVE"), e.chave, db::DataType::Text);
        pessoas.open();
        e.pessoas = presentesDe(pessoas);
        // presentesDe does not read the marks and leaves the query at its end, so first() rewinds
        // it for a second walk. Row i belongs to pessoas[i] because presentesDe adds exactly one
        // person per row, in row order; if it ever skipped a row, later marks would land on the
        // wrong people.
        const int seguro = pessoas.fieldByName(QStringLiteral("SEGURO")).index();
        const int hora = pessoas.fieldByName(QStringLiteral("HORA_SEGURO")).index();
        size_t i = 0;
        for (pessoas.first(); !pessoas.eof(); pessoas.next(), ++i) {
            e.pessoas[i].seguro = pessoas.field(seguro).asInteger() != 0;
            if (!pessoas.field(hora).isNull())
                e.pessoas[i].seguroEm = pessoas.field(hora).asDateTime();
        }
    }
    return eventos;
}

// A key that is not stored deletes nothing and is no error. The table names come from the fixed
// list, since SQL cannot bind a table name; the key is bound as a parameter.
void CopiaLocal::esqueceEvento(const QString &chave)
{
    db::Transaction transaction(*db_);
    db::Query query;
    query.setDatabaseName(db_->databaseName());
    for (const char *table : {"EVENTO_RECUSA", "EVENTO_PESSOA", "EVENTO"}) {
        query.setSql(QStringLiteral("DELETE FROM %1 WHERE CHAVE = :CHAVE").arg(QLatin1String(table)));
        query.setParam(QStringLiteral("CHAVE"), chave, db::DataType::Text);
        query.execSql();
    }
    transaction.commit();
}

// Delete and insert together keep one refusal per key, the latest. The EVENTO row is untouched, so
// the roll call stays pending. The reason is cut to 2000 characters, the declared width of MOTIVO.
void CopiaLocal::marcaRecusa(const QString &chave, const QString &motivo)
{
    db::Transaction transaction(*db_);
    db::Query query;
    query.setDatabaseName(db_->databaseName());
    query.setSql(QStringLiteral("DELETE FROM EVENTO_RECUSA WHERE CHAVE = :CHAVE"));
    query.setParam(QStringLiteral("CHAVE"), chave, db::DataType::Text);
    query.execSql();
    query.setSql(QStringLiteral("INSERT INTO EVENTO_RECUSA (CHAVE, MOTIVO, EM) VALUES (:CHAVE, :MOTIVO, :EM)"));
    query.setParam(QStringLiteral("CHAVE"), chave, db::DataType::Text);
    query.setParam(QStringLiteral("MOTIVO"), texto(motivo.left(2000)), db::DataType::Text);
    query.setParam(QStringLiteral("EM"), QDateTime::currentDateTime(), db::DataType::DateTime);
    query.execSql();
    transaction.commit();
}

CopiaLocal::Situacao CopiaLocal::situacao()
{
    db::Transaction transaction(*db_);
    db::Query query;
    query.setDatabaseName(db_->databaseName());
    // The outer join keeps roll calls without a refusal, with R.CHAVE null, and count(R.CHAVE)
    // skips those nulls. With three kept and one refused, count(*) is 3 and count(R.CHAVE) is 1,
    // giving 2 waiting and 1 refused.
    query.setSql(QStringList{
        QStringLiteral("SELECT count(*) - count(R.CHAVE) AGUARDANDO, count(R.CHAVE) RECUSADOS"),
        QStringLiteral("  FROM EVENTO E, EVENTO_RECUSA R"),
        QStringLiteral(" WHERE E.CHAVE = R.CHAVE(+)"),
    });
    query.open();
    Situacao situacao;
    situacao.aguardando = int(query.field(0).asInteger());
    situacao.recusados = int(query.field(1).asInteger());
    query.close();
    // Newest refusal first, with the key settling equal times; only the first row is used, and
    // motivo stays empty when there is none.
    query.setSql(QStringLiteral("SELECT MOTIVO FROM EVENTO_RECUSA ORDER BY EM DESC, CHAVE"));
    query.open();
    if (!query.isEmpty())
        situacao.motivo = query.field(0).asString();
    transaction.commit();
    return situacao;
}

} // namespace visits::evacuation
