#pragma once
// Where a list window's print action meets the printed listing: the window
// chooses what to list (its plain grid, else its table view, else its banded
// table view) and hands it with the listing's title to the hook that the
// printing unit installs; the hook builds the report, shows its preview,
// waits until the preview is closed and frees the report on every path.
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace visits::templates {

struct PrintSource {
    enum class Kind { Grid, TableView, BandedTableView };
    Kind kind;
    QObject *source; // the grid or view
};

using ListingHook = std::function<void(QWidget *window, const PrintSource &source, const QString &title)>;

// The hook in force; an empty one (the default) lists nothing.
const ListingHook &listingHook();
void setListingHook(ListingHook hook);

} // namespace visits::templates
