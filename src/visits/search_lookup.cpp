#include "visits/search_lookup.h"

#include <stdexcept>

namespace visits::visitas {

namespace {

SearchDialog &current()
{
    static SearchDialog dialog;
    return dialog;
}

} // namespace

void setSearchDialog(SearchDialog dialog) { current() = std::move(dialog); }

QVariant openSearch(const QString &sql, int resultField, int defaultField, int defaultOperator, SearchStyle style,
                    const QString &orderField)
{
    if (!current())
        throw std::runtime_error("The search dialog is not part of this build of the module");
    return current()(sql, resultField, defaultField, defaultOperator, style, orderField);
}

} // namespace visits::visitas
