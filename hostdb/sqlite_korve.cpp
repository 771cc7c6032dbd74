// The host's routines on SQLite, named as the translator writes them: the
// full upper-case dotted name ("KORVE.PKG_KORVE.GET_EMPRESA"). Procedures
// return NULL.
#include "hostdb/error_rules.h"
#include "hostdb/oracle_functions.h"
#include "hostdb/role_password.h"
#include "hostdb/sqlite_support.h"


namespace visits::hostdb::sqlite_detail {

namespace {

void soNumero(sqlite3_context *context, int, sqlite3_value **args)
{
    // NULL stays NULL; digitsOnly sees only a text that is there.
    const std::optional<QString> text = textArg(args[0]);
    setText(context, text ? digitsOnly(*text) : std::nullopt);
}

void setNlsParameters(sqlite3_context *context, int, sqlite3_value **)
{
    // Dates and numbers already travel in one fixed form on SQLite.
    sqlite3_result_null(context);
}

// The company of the session.
void getEmpresa(sqlite3_context *context, int, sqlite3_value **)
{
    // The session row is read on every call, so a company set by SET_EMPRESA shows in the next
    // statement. That is also why the routine is not registered as deterministic.
    resultOfQuery(context, R"(SELECT "EMPRESA" FROM temp."KORVE_INTERNO.SESSAO")");
}

void setEmpresa(sqlite3_context *context, int, sqlite3_value **args)
{
    // The argument is read before the update is prepared, so a bad one leaves the session
    // untouched. The exception is caught here because it must not reach SQLite's C code. NULL
    // leaves code without a value, and it is bound that way.
    std::optional<double> code;
    try {
        code = numberArg(args[0]);
    } catch (const ArgumentError &error) {
        setError(context, error.message);
        return;
    }
    Nested update(context, R"(UPDATE temp."KORVE_INTERNO.SESSAO" SET "EMPRESA" = ?1)");
    update.bindNumber(1, code);
    // An UPDATE gives no row, so what step returns says nothing here; ok() tells whether it
    // worked.
    update.step();
    if (update.ok())
        sqlite3_result_null(context);
    else
        setError(context, update.error());
}

// One right of the connected user from "KORVE.DIREITOS_USUARIO"; 0 without a row.
void userRight(sqlite3_context *context, const char *sql)
{
    // The statement must give the right as its first column; only the first row is read. A session
    // whose USUARIO is NULL matches no row and so gets 0.
    Nested query(context, sql);
    if (query.step()) {
        query.setResult(context, 0);
        return;
    }
    // step() is false both at the end of the rows and on a failure. Only ok() tells them apart,
    // and a failed read must end in an error, not pass for a user without a row.
    if (!query.ok()) {
        setError(context, query.error());
        return;
    }
    sqlite3_result_int64(context, 0);
}

void getNoInsert(sqlite3_context *context, int, sqlite3_value **)
{
    // The user is the one in the session row, which loading the extension fills with the
    // upper-case login name if it is still NULL. The other rights are looked up the same way.
    userRight(context, R"(SELECT "NO_INSERT" FROM "KORVE.DIREITOS_USUARIO"
                           WHERE "USUARIO" = (SELECT "USUARIO" FROM temp."KORVE_INTERNO.SESSAO"))");
}

void getNoUpdate(sqlite3_context *context, int, sqlite3_value **)
{
    userRight(context, R"(SELECT "NO_UPDATE" FROM "KORVE.DIREITOS_USUARIO"
                           WHERE "USUARIO" = (SELECT "USUARIO" FROM temp."KORVE_INTERNO.SESSAO"))");
}

void getNoDelete(sqlite3_context *context, int, sqlite3_value **)
{
    userRight(context, R"(SELECT "NO_DELETE" FROM "KORVE.DIREITOS_USUARIO"
                           WHERE "USUARIO" = (SELECT "USUARIO" FROM temp."KORVE_INTERNO.SESSAO"))");
}

void getVerDocumentos(sqlite3_context *context, int, sqlite3_value **)
{
    userRight(context, R"(SELECT "VER_DOCUMENTOS" FROM "KORVE.DIREITOS_USUARIO"
                           WHERE "USUARIO" = (SELECT "USUARIO" FROM temp."KORVE_INTERNO.SESSAO"))");
}

// The rules of "KORVE.MENSAGEM_ERRO_REGRA"; the built-in ones in a database
// that does not have the table.
void mensagemErro(sqlite3_context *context, int, sqlite3_value **args)
{
    const std::optional<QString> raw = textArg(args[0]);
    if (!raw) {
        sqlite3_result_null(context);
        return;
    }
    Nested query(context,
                 R"(SELECT "ORDEM", "PADRAO", "MENSAGEM" FROM "KORVE.MENSAGEM_ERRO_REGRA" ORDER BY "ORDEM")");
    // Tested before the first step, so this catches a statement that could not be prepared, as
    // when the table is missing. A table that exists but is empty does not come here: it gives an
    // empty list of rules, not the built-in ones.
    if (!query.ok()) {
        setText(context, readableMessage(defaultErrorRules(), *raw));
        return;
    }
    std::vector<ErrorRule> rules;
    while (query.step())
        rules.push_back({int(query.value(0).toLongLong()), query.value(1).toString(), query.value(2).toString()});
    // The loop also ends when a read fails midway. The rules gathered so far are then dropped,
    // since an incomplete list could choose another message.
    if (!query.ok()) {
        setError(context, query.error());
        return;
    }
    setText(context, readableMessage(rules, *raw));
}

void runScript(sqlite3_context *context, const char *script)
{
    // sqlite3_exec runs the statements in order and stops at the first that fails. It allocates
    // the message, which is copied into a QString before it is freed here.
    char *error = nullptr;
    if (sqlite3_exec(sqlite3_context_db_handle(context), script, nullptr, nullptr, &error) != SQLITE_OK) {
        setError(context, QString::fromUtf8(error ? error : "error"));
        sqlite3_free(error);
        return;
    }
    sqlite3_result_null(context);
}

// The session's failed postings become its list of inconsistencies.
void gravaInconsistencia(sqlite3_context *context, int, sqlite3_value **)
{
    // The old list is emptied first, so a second call replaces it instead of doubling it. The
    // pending postings stay where they are until ZERA_INCONSISTENCIA.
    runScript(context, R"(DELETE FROM temp."KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO";
INSERT INTO temp."KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO"
    ("CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO")
SELECT "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
  FROM temp."KORVE_FIS.CONTABILIZACAO_PENDENTE";)");
}

void zeraInconsistencia(sqlite3_context *context, int, sqlite3_value **)
{
    // The pending postings go too; if they stayed, the next GRAVA_INCONSISTENCIA would bring the
    // same rows back.
    runScript(context, R"(DELETE FROM temp."KORVE_FIS.CONTABILIZACAO_PENDENTE";
DELETE FROM temp."KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO";)");
}

// The stored hash of a role: true with `stored` filled, false with `error`
// set. A database made before key derivation has no ITERACOES column.
bool readStoredHash(sqlite3_context *context, const QString &role, PasswordHash &stored, bool &derivedColumn,
                    QString &error)
{
    Nested current(context, R"(SELECT "SAL", "HASH", "ITERACOES" FROM "KORVE.SENHA_PAPEL" WHERE "PAPEL" = ?1)");
    // Whether the statement could be prepared shows if the ITERACOES column is there. The caller
    // needs the answer as well, to know whether a new hash can be written.
    derivedColumn = current.ok();
    // Only one of the two statements is bound and stepped; SELECT 1 merely fills the place of the
    // unused one. The NULL in the older form keeps the columns in the same positions for the
    // reading below.
    Nested before(context, derivedColumn ? "SELECT 1" : R"(SELECT "SAL", "HASH", NULL FROM "KORVE.SENHA_PAPEL" WHERE "PAPEL" = ?1)");
    Nested &query = derivedColumn ? current : before;
    query.bind(1, role);
    if (!query.step()) {
        error = query.ok() ? QStringLiteral("ORA-01919: role '%1' does not exist").arg(role) : query.error();
        return false;
    }
    stored.salt = query.value(0).toString();
    stored.hash = query.value(1).toString();
    // NULL rounds, from the older table or from a row not yet derived anew, become 0, which makes
    // passwordMatches use the legacy digest.
    stored.iterations = query.value(2).isNull() ? 0 : query.value(2).toInt();
    return true;
}

// A hash made before key derivation, derived anew now that the password is
// known; where the database cannot be written it stays as it was (it is
// still accepted).
void deriveAnew(sqlite3_context *context, const QString &role, const QString &password)
{
    const PasswordHash fresh = hashPassword(password);
    // Salt, hash and rounds change in one statement, because a hash can only be checked with the
    // salt and rounds it was made with. The outcome of step is not looked at, so a failed write
    // does not keep setRole from enabling the role.
    Nested update(context, R"(UPDATE "KORVE.SENHA_PAPEL" SET "SAL" = ?1, "HASH" = ?2, "ITERACOES" = ?3 WHERE "PAPEL" = ?4)");
    update.bind(1, fresh.salt);
    update.bind(2, fresh.hash);
    update.bindNumber(3, fresh.iterations);
    update.bind(4, role);
    update.step();
}

// Enables a role when the password matches its stored hash. The password
// itself appears in no message.
void setRole(sqlite3_context *context, int, sqlite3_value **args)
{
    // Blanks and case do not matter in the name: ' gestor ' is looked up as 'GESTOR'. A NULL name
    // is looked up as an empty one.
    const QString role = textArg(args[0]).value_or(QString()).trimmed().toUpper();
    const std::optional<QString> password = textArg(args[1]);
    PasswordHash stored;
    bool derivedColumn = false;
    QString error;
    if (!readStoredHash(context, role, stored, derivedColumn, error)) {
        setError(context, error);
        return;
    }
    // A missing password gets the same message as a wrong one, and the test for it must come first
    // because passwordMatches needs a value.
    if (!password || !passwordMatches(*password, stored)) {
        setError(context, QStringLiteral("ORA-01979: invalid password for role"));
        return;
    }
    // Runs only after the match, as the new hash is made from the password just given. Without the
    // ITERACOES column the rounds also read as 0, but there the update would have no column to
    // write to.
    if (derivedColumn && stored.iterations == 0)
        deriveAnew(context, role, *password);
    // The session takes the role only here; the returns above leave PAPEL as it was. The SQL trims
    // and upper-cases the raw argument again, in step with the name looked up.
    runStatement(context, R"(UPDATE temp."KORVE_INTERNO.SESSAO" SET "PAPEL" = upper(trim(?1)))", args[0]);
}

} // namespace

const std::vector<Routine> &korveRoutines()
{
    // Only SO_NUMERO depends on its argument alone. The routines that read tables are innocuous
    // but not deterministic, since their answer changes with the data. Those that write are
    // SQLITE_DIRECTONLY, which keeps views and triggers from calling them.
    constexpr int pure = SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    static const std::vector<Routine> routines = {
        {"KORVE.SO_NUMERO", 1, pure, soNumero},
        {"KORVE.SET_NLS_PARAMETERS", 0, SQLITE_DIRECTONLY, setNlsParameters},
        {"KORVE.PKG_KORVE.GET_EMPRESA", 0, SQLITE_INNOCUOUS, getEmpresa},
        {"KORVE.PKG_KORVE.SET_EMPRESA", 1, SQLITE_DIRECTONLY, setEmpresa},
        {"KORVE.PKG_KORVE.GET_NO_INSERT", 0, SQLITE_INNOCUOUS, getNoInsert},
        {"KORVE.PKG_KORVE.GET_NO_UPDATE", 0, SQLITE_INNOCUOUS, getNoUpdate},
        {"KORVE.PKG_KORVE.GET_NO_DELETE", 0, SQLITE_INNOCUOUS, getNoDelete},
        {"KORVE.PKG_KORVE.GET_VER_DOCUMENTOS", 0, SQLITE_INNOCUOUS, getVerDocumentos},
        {"KORVE.PKG_ERRO.MENSAGEM_ERRO", 1, SQLITE_INNOCUOUS, mensagemErro},
        {"KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, SQLITE_DIRECTONLY, gravaInconsistencia},
        {"KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, SQLITE_DIRECTONLY, zeraInconsistencia},
        {"KORVE.SET_ROLE", 2, SQLITE_DIRECTONLY, setRole},
    };
    return routines;
}

} // namespace visits::hostdb::sqlite_detail
