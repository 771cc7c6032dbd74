/*
 * Reads the badge options from the module's settings file, starting from the built-in values and
 * replacing just the ones the file gives in usable form.
 */
#include "gate/badge_settings.h"

#include "data/module_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace visits::gate {

namespace {

constexpr double smallestMm = 30;
constexpr double largestMm = 300;

double sizeOr(const QSettings &file, const char *key, double builtIn)
{
    bool ok = false;
    const double mm = file.value(QString::fromLatin1(key)).toString().trimmed().toDouble(&ok);
    // Both limits are accepted; text that does not parse, such as 62,5 with a decimal comma, gives
    // the built-in size.
    return ok && mm >= smallestMm && mm <= largestMm ? mm : builtIn;
}

} // namespace

BadgeSettings readBadgeSettings()
{
    BadgeSettings settings;
    const QString path = data::moduleSettingsPath();
    if (!QFileInfo::exists(path) || !data::privateOrMissing(path))
        return settings;
    const QSettings file(path, QSettings::IniFormat);
    settings.printOnSave = file.value(QStringLiteral("badge/print_on_save"), false).toBool();
    // Each side falls back separately: a bad width keeps the file's height.
    settings.labelMm = QSizeF(sizeOr(file, "badge/label_width_mm", settings.labelMm.width()),
                              sizeOr(file, "badge/label_height_mm", settings.labelMm.height()));
    return settings;
}

} // namespace visits::gate
