/*
 * Keeps the installed dialog factory in a function-local static, which starts empty and exists
 * from its first use on.
 */
#include "templates/filter_dialog.h"

namespace visits::templates {

namespace {

FilterDialogFactory &current()
{
    static FilterDialogFactory factory;
    return factory;
}

} // namespace

const FilterDialogFactory &filterDialogFactory() { return current(); }

void setFilterDialogFactory(FilterDialogFactory factory) { current() = std::move(factory); }

} // namespace visits::templates
