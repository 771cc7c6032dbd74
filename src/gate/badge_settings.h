#pragma once
// How badges are printed, in the module's settings file
// (data/module_settings.h), all optional:
//
//   [badge]
//   print_on_save=false    ; true: a badge for every new visit saved
//   label_width_mm=62      ; the label's page, as it comes out of the printer
//   label_height_mm=100
//
// A size outside 30 to 300 mm, or not a number, takes the built-in one; a
// settings file that others may read is not read (the built-in values hold).
#include <QSizeF>

namespace visits::gate {

struct BadgeSettings {
    bool printOnSave = false;
    QSizeF labelMm{62, 100};
};

BadgeSettings readBadgeSettings();

} // namespace visits::gate
