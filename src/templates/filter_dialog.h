#pragma once
// Where a list window's filter action meets the global filter dialog. The
// dialog unit installs a factory; the list window creates one dialog per
// filter action, fills its criteria table, calls Filtro with its main query,
// reads OK and the criteria back, and releases the dialog.
#include <functional>

class QWidget;

namespace visits::db {
class Query;
}

namespace visits::templates {

class FilterDialog {
public:
    virtual ~FilterDialog() = default;
    // The dialog's criteria table (the same row shape as the list window's).
    virtual db::Query &criteria() = 0;
    // Lets the user edit the criteria; on acceptance rewrites and reopens MTable.
    virtual void Filtro(db::Query &MTable) = 0;
    // True when the last Filtro call rewrote and reopened the query.
    virtual bool OK() const = 0;
    // Deferred destruction (the dialog goes once control is back in the event loop).
    virtual void release() = 0;
};

// Makes a dialog owned by the given window.
using FilterDialogFactory = std::function<FilterDialog *(QWidget *owner)>;

// The factory in force; an empty one (until the dialog unit installs its
// own) makes the filter action do nothing.
const FilterDialogFactory &filterDialogFactory();
void setFilterDialogFactory(FilterDialogFactory factory);

} // namespace visits::templates
