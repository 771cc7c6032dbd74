#pragma once
// Exporting rows to a CSV file as the user does it from a window: the file
// dialog (in the folder of the last export, the name suggested), then the
// rows written with a progress dialog whose Cancel stops the export and
// leaves no file; the folder is remembered in the module's settings and a
// failure is shown in the module's message box. Texts in the module's
// language, from the translator this unit puts on the window
// (`siLang_Exportacao`, made at the first export if the window has none).
#include "export/csv_writer.h"

#include <QString>
#include <vector>

class QWidget;

namespace visits::exporting {

// Puts the export's texts on `window`: the captions of the button
// B_Exporta and of its menu twin Exporta1 where the window has them, the
// hint, and the messages of the dialogs.
void traduzExportacao(QWidget *window);

// Asks for the file and writes it. `name` is the suggested file name
// without its extension. Returns the path written; empty when the user
// cancelled the dialog or the export, or the export failed (and was shown).
QString exportaCsv(QWidget *window, const std::vector<CsvColumn> &columns, report::RowSource &rows,
                   const QString &name);

} // namespace visits::exporting
