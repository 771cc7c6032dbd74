#include "visits/search_lookup.h"

#include "search/pesquisa_global5.h"

#include <stdexcept>

namespace visits::visitas {

QVariant openSearch(const QString &sql, int resultField, int defaultField, int defaultOperator, search::pgStyle style,
                    const QString &orderField)
{
    search::TF_PesquisaGlobal5 *dialog = search::F_PesquisaGlobal5();
    if (!dialog)
        throw std::runtime_error("The search dialog F_PesquisaGlobal5 has not been created (the module is not started)");
    return dialog->Open(sql, resultField, defaultField, defaultOperator, style, orderField);
}

} // namespace visits::visitas
