#pragma once
// The grids' own texts ("<No data to display>" in an empty table view, and
// whatever a grid shows that is not data) come through one text source, so
// that the module's grid localizer can give them in the active language:
//
//   ui::setGridTextSource([](const QString &id, const QString &builtIn) {
//       return i18n::gridLocalizer().text(id, builtIn);
//   });
//
// Without a source every text is its built-in (English) form.
#include <QString>
#include <functional>

namespace visits::ui {

// The ids the grids ask for.
namespace gridtext {
inline constexpr char NoData[] = "GridNoDataInfoText"; // an empty table view
} // namespace gridtext

using GridTextSource = std::function<QString(const QString &id, const QString &builtIn)>;

// Replaces the source (an empty function restores the built-in texts) and
// repaints every grid, so that open windows show the new texts at once.
void setGridTextSource(GridTextSource source);

// The text for an id, or builtIn when the source has none.
QString gridText(const char *id, const QString &builtIn);

} // namespace visits::ui
