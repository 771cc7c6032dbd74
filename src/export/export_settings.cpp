/*
 * Keeps the export's choices in the module's settings file through QSettings. Both functions check
 * data::privateOrMissing before opening it; on refusal reading returns the defaults and
 * rememberFolder returns false.
 */
#include "export/export_settings.h"

#include "data/module_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace visits::exporting {

namespace {

const QString separatorKey = QStringLiteral("export/separator");
const QString markKey = QStringLiteral("export/byte_order_mark");
const QString folderKey = QStringLiteral("export/last_folder");

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

ExportSettings readExportSettings()
{
    ExportSettings settings;
    const QString path = data::moduleSettingsPath();
    if (!QFileInfo::exists(path) || !data::privateOrMissing(path))
        return settings;
    const QSettings file(path, QSettings::IniFormat);
    const QString separator = file.value(separatorKey).toString();
    // A quote or line break is refused because it already has a meaning in CSV. Those, an empty
    // text and longer texts such as ";;" leave the default separator.
    if (separator.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0)
        settings.csv.separator = QLatin1Char('\t');
    else if (separator.size() == 1 && separator != QLatin1String("\"") && separator != QLatin1String("\n") &&
             separator != QLatin1String("\r"))
        settings.csv.separator = separator.front();
    settings.csv.byteOrderMark = file.value(markKey, true).toBool();
    settings.lastFolder = file.value(folderKey).toString();
    return settings;
}

bool rememberFolder(const QString &folder)
{
    const QString path = data::moduleSettingsPath();
    if (!data::privateOrMissing(path))
        return false;
    if (!QFileInfo::exists(path)) {
        // Made private before anything is written into it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile created(path);
        // NewOnly fails if the file appeared since the check, so existing settings are not
        // truncated. The permissions are narrowed while the file is still empty.
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !created.setPermissions(ownerOnly))
            return false;
    }
    QSettings file(path, QSettings::IniFormat);
    file.setValue(folderKey, folder);
    // Forces the write now, so that status() tells whether it reached the file.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace visits::exporting
