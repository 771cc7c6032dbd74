#pragma once
// How the module writes CSV files, and the folder the last export went to,
// kept in the module's settings file (data/module_settings.h):
//
//   [export]
//   separator=;            ; one character; "tab" for a tab
//   byte_order_mark=true   ; false: plain UTF-8 without the mark
//   last_folder=/home/...  ; written by the module after each export
//
// The settings file holds secrets and stays private: a missing one is made
// readable by its owner only, and one that others may read is neither read
// nor written here (the built-in values are used, nothing is remembered).
#include "export/csv_writer.h"

#include <QString>

namespace visits::exporting {

struct ExportSettings {
    CsvOptions csv;
    QString lastFolder; // empty: none remembered
};

ExportSettings readExportSettings();
// Remembers the folder of the file just written; false when the settings
// file could not take it (the export itself stands).
bool rememberFolder(const QString &folder);

} // namespace visits::exporting
