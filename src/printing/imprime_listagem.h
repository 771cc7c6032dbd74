#pragma once
// The list windows' print action: a listing of the chosen grid, titled,
// shown in a preview from which the user prints or saves; the action returns
// when the preview is closed.
#include "printing/listagem5.h"

#include <QString>

class QWidget;

namespace visits::printing {

// The listing of the print action in progress (the listing unit's report
// variable); null when no print action runs.
TF_Listagem5 *Listagem5();

// Creates a TF_Listagem5 owned by the module's application object, builds it
// from `source`, titles it (the list window gives "IDS_0" in its language
// followed by its caption), previews it (blocking `window`'s window, other
// windows stay usable) and returns once the preview is closed. The report is
// freed on every path; errors propagate.
void ImprimeListagem(const ListingSource &source, const QString &title, QWidget *window);
void ImprimeListagem(ui::DbGrid *grid, const QString &title, QWidget *window);

} // namespace visits::printing
