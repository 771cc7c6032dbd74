/*
 * Tells the SQL translator which routines the host database has and what Oracle's built-ins are
 * called on each engine. Lookups read constant tables built on first use, and an unknown name
 * yields a null result instead of an error. One shared catalogue object serves the whole process,
 * and installCatalogue() hands it to the translator.
 */
#include "hostdb/catalogue.h"

#include <QSet>
#include <vector>

namespace visits::hostdb {

namespace {

using sql::DataType;
using sql::Engine;
using sql::Routine;

class HostCatalogue final : public sql::Catalogue {
public:
    const Routine *routine(const QString &dottedName) const override
    {
        // The match is exact, including case and every part of the dotted name. The returned
        // pointer refers to an element of a static list that is not changed after it is built, so
        // it stays valid.
        for (const Routine &routine : routines())
            if (routine.name == dottedName)
                return &routine;
        return nullptr;
    }

    // The name comes as separate parts here, while the list below holds the same routine as
    // KORVE.SET_ROLE; a renaming must change both.
    QStringList setRoleRoutine() const override { return {QStringLiteral("KORVE"), QStringLiteral("SET_ROLE")}; }

    // SQLite's helpers are functions of the routines' extension (sqlite_oracle.cpp, sqlite_builtins.cpp);
    // PostgreSQL's live in the schema "ORA" (sql/postgres_routines.sql, sql/postgres_oracle.sql).
    QString helper(Engine engine, const QString &helper) const override
    {
        // Helpers that exist under the same name on both engines. SUBSTR becomes ORA_SUBSTR for
        // SQLite and "ORA"."SUBSTR" for PostgreSQL.
        static const QSet<QString> both = {
            QStringLiteral("ADD_DAYS"),     QStringLiteral("TO_NUMBER"),    QStringLiteral("TO_CHAR_NUMBER"),
            QStringLiteral("TO_DATE"),      QStringLiteral("SUBSTR"),       QStringLiteral("RPAD"),
            QStringLiteral("LPAD"),         QStringLiteral("INSTR"),        QStringLiteral("UPPER"),
            QStringLiteral("LOWER"),        QStringLiteral("ROUND_DATE"),   QStringLiteral("TRUNC_DATE"),
            QStringLiteral("ADD_MONTHS"),   QStringLiteral("LAST_DAY"),     QStringLiteral("MONTHS_BETWEEN"),
            QStringLiteral("NEXT_DAY"),
        };
        // For these names PostgreSQL gets a null string: SYSDATE gives ORA_SYSDATE on SQLite and
        // no helper there.
        static const QSet<QString> sqliteOnly = {
            QStringLiteral("SYSDATE"),      QStringLiteral("USER"),         QStringLiteral("NEXTVAL"),
            QStringLiteral("DIVIDE"),       QStringLiteral("TO_CHAR_DATE"), QStringLiteral("ROUND_NUMBER"),
            QStringLiteral("TRUNC_NUMBER"),
        };
        if (engine == Engine::SQLite)
            return both.contains(helper) || sqliteOnly.contains(helper) ? QStringLiteral("ORA_") + helper : QString();
        return both.contains(helper) ? QStringLiteral("\"ORA\".\"%1\"").arg(helper) : QString();
    }

private:
    static const std::vector<Routine> &routines()
    {
        using K = Routine::Kind;
        // Functions carry the type of their result; procedures have none and are listed with
        // DataType::Unknown.
        static const std::vector<Routine> list = {
            {QStringLiteral("KORVE.SO_NUMERO"), K::Function, 1, DataType::Text},
            {QStringLiteral("KORVE.SET_NLS_PARAMETERS"), K::Procedure, 0, DataType::Unknown},
            {QStringLiteral("KORVE.SET_ROLE"), K::Procedure, 2, DataType::Unknown},
            {QStringLiteral("KORVE.PKG_KORVE.GET_EMPRESA"), K::Function, 0, DataType::Float},
            {QStringLiteral("KORVE.PKG_KORVE.SET_EMPRESA"), K::Procedure, 1, DataType::Unknown},
            {QStringLiteral("KORVE.PKG_KORVE.GET_NO_INSERT"), K::Function, 0, DataType::Integer},
            {QStringLiteral("KORVE.PKG_KORVE.GET_NO_UPDATE"), K::Function, 0, DataType::Integer},
            {QStringLiteral("KORVE.PKG_KORVE.GET_NO_DELETE"), K::Function, 0, DataType::Integer},
            {QStringLiteral("KORVE.PKG_KORVE.GET_VER_DOCUMENTOS"), K::Function, 0, DataType::Integer},
            {QStringLiteral("KORVE.PKG_ERRO.MENSAGEM_ERRO"), K::Function, 1, DataType::Text},
            {QStringLiteral("KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), K::Procedure, 0,
             DataType::Unknown},
            {QStringLiteral("KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), K::Procedure, 0,
             DataType::Unknown},
        };
        return list;
    }
};

} // namespace

std::shared_ptr<const sql::Catalogue> catalogue()
{
    // Built once, so every caller holds the same object and pointers to it can be compared.
    static const std::shared_ptr<const sql::Catalogue> host = std::make_shared<HostCatalogue>();
    return host;
}

void installCatalogue()
{
    // Compares object identity, so a repeated call changes nothing, while a different installed
    // catalogue is replaced.
    if (sql::installedCatalogue() != catalogue())
        sql::installCatalogue(catalogue());
}

} // namespace visits::hostdb
