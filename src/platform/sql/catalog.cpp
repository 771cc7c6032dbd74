/*
 * Keeps a fixed table of host routines and writes names in the form an engine expects. findRoutine
 * looks a name up in the table, while routineName builds quoted names from parts and does not
 * consult it, so a name missing from the table is still quoted.
 */
#include "platform/sql/catalog.h"

#include <QStringList>

namespace visits::sql {

const std::vector<Routine> &routines()
{
    using K = Routine::Kind;
    static const std::vector<Routine> list = {
        {"KORVE.SO_NUMERO", K::Function, 1},
        {"KORVE.SET_NLS_PARAMETERS", K::Procedure, 0},
        {"KORVE.SET_ROLE", K::Procedure, 2},
        {"KORVE.PKG_KORVE.GET_EMPRESA", K::Function, 0},
        {"KORVE.PKG_KORVE.SET_EMPRESA", K::Procedure, 1},
        {"KORVE.PKG_KORVE.GET_NO_INSERT", K::Function, 0},
        {"KORVE.PKG_KORVE.GET_NO_UPDATE", K::Function, 0},
        {"KORVE.PKG_KORVE.GET_NO_DELETE", K::Function, 0},
        {"KORVE.PKG_ERRO.MENSAGEM_ERRO", K::Function, 1},
        {"KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", K::Procedure, 0},
        {"KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", K::Procedure, 0},
    };
    return list;
}

const Routine *findRoutine(const QString &name)
{
    // The table holds upper-case names, so folding the input makes the lookup ignore case. The
    // result points into the static list and stays valid; an unknown name gives nullptr.
    const QString upper = name.toUpper();
    for (const Routine &routine : routines())
        if (upper == QLatin1String(routine.name))
            return &routine;
    return nullptr;
}

QString quoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString routineName(const QStringList &parts, Engine engine)
{
    QStringList all = parts;
    if (engine == Engine::SQLite || all.size() == 1)
        return quoteName(all.join(QLatin1Char('.')));
    // `parts` must hold at least one name here, because takeFirst needs an element.
    const QString schema = all.takeFirst();
    return quoteName(schema) + QLatin1Char('.') + quoteName(all.join(QLatin1Char('.')));
}

} // namespace visits::sql
