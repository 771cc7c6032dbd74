/*
 * Finds the module's INI file and reads it into a plain struct. The file is checked for presence,
 * then access, then syntax, and each failure has its own message. Nothing is cached, so a changed
 * file counts from the next call on.
 */
#include "data/module_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>
#include <sys/stat.h>

namespace visits::data {

QString moduleSettingsPath()
{
    const QString named = qEnvironmentVariable("VISITS_SETTINGS");
    if (!named.isEmpty())
        return named;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("visits/visits.conf"));
}

// Only the bits of the group and of others count: modes 0600 and 0700 pass, 0640 does not.
bool privateOrMissing(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (QFile::permissions(path) & others) == 0;
}

ModuleSettings readModuleSettings()
{
    const QString path = moduleSettingsPath();
    const QFileInfo info(path);
    // A missing file is no error here. The callers decide whether an empty value will do;
    // Database1AfterConnect, for one, refuses an empty role password.
    if (!info.exists())
        return {};
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !info.isReadable())
        throw std::runtime_error(QStringLiteral("The settings file %1 cannot be read").arg(path).toStdString());
    // Tested before QSettings opens the file, so no value is taken from a file that is refused.
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        throw std::runtime_error(QStringLiteral("The settings file %1 can be read by other users; "
                                                "make it private (chmod 600 %1) before the module uses it")
                                     .arg(path)
                                     .toStdString());
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        throw std::runtime_error(QStringLiteral("The settings file %1 is not valid").arg(path).toStdString());
    ModuleSettings settings;
    // A key that is absent gives an empty string, the same as a missing file does, so callers need
    // only test for empty.
    settings.engine = file.value(QStringLiteral("connection/engine")).toString();
    settings.serverName = file.value(QStringLiteral("connection/server_name")).toString();
    settings.databaseName = file.value(QStringLiteral("connection/database_name")).toString();
    settings.userName = file.value(QStringLiteral("connection/user_name")).toString();
    settings.password = file.value(QStringLiteral("connection/password")).toString();
    settings.rolePassword = file.value(QStringLiteral("role/password")).toString();
    settings.pamCardNamespace = file.value(QStringLiteral("services/pamcard_namespace")).toString();
    return settings;
}

} // namespace visits::data
