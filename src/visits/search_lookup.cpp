/*
 * Runs the shared search dialog for one lookup, masking the named columns for that call alone and
 * returning what the dialog's Open gives.
 */
#include "visits/search_lookup.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "privacy/masking.h"
#include "search/pesquisa_global5.h"

#include <stdexcept>

namespace visits::visitas {

QVariant openSearch(const QString &sql, int resultField, int defaultField, int defaultOperator, search::pgStyle style,
                    const QString &orderField, const QStringList &documentColumns)
{
    search::TF_PesquisaGlobal5 *dialog = search::F_PesquisaGlobal5();
    if (!dialog)
        throw std::runtime_error("The search dialog F_PesquisaGlobal5 has not been created (the module is not started)");
    // The dialog is shared: its columns show as they are again for the next search.
    struct Shown {
        db::Query *query;
        const QStringList &columns;
        // Runs on a return and on an exception alike, so no mask outlasts a failed search or a
        // failed concealDocuments.
        ~Shown()
        {
            for (const QString &column : columns)
                query->fieldStyle(column).conceal = nullptr;
        }
    } const shown{dialog->Query, documentColumns};
    if (!documentColumns.isEmpty())
        privacy::concealDocuments(*dialog->Query, documentColumns);
    // The guard is destroyed after Open has returned, so the masks hold for as long as the dialog
    // is up.
    return dialog->Open(sql, resultField, defaultField, defaultOperator, style, orderField);
}

} // namespace visits::visitas
