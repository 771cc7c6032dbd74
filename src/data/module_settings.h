#pragma once
// The module's own settings that have no built-in value: the password of the
// database role the session enables, where and as whom the module connects
// when it opens the connection itself, and the XML namespace of the
// freight-payment provider's web service. They live in a private INI file,
// by default $XDG_CONFIG_HOME/visits/visits.conf (~/.config/visits/
// visits.conf), or wherever VISITS_SETTINGS names:
//
//   [connection]
//   engine=sqlite            ; or postgresql
//   server_name=/var/lib/visits/korve.db   ; SQLite file, or PostgreSQL host
//   database_name=korve      ; PostgreSQL only
//   user_name=PORTARIA
//   password=...
//   [role]
//   password=...
//   [services]
//   pamcard_namespace=...    ; XML namespace of the freight-payment provider's service
//
// A file that other users may read is refused. None of the values is ever
// logged or shown.
#include <QString>

namespace visits::data {

struct ModuleSettings {
    QString engine;
    QString serverName;
    QString databaseName;
    QString userName;
    QString password;
    QString rolePassword;
    QString pamCardNamespace;
};

QString moduleSettingsPath();

// Whether the file at `path` may hold the module's plain settings: it is
// missing, or its owner's alone. Those who read plain settings from a file
// that others may read take their built-in values instead.
bool privateOrMissing(const QString &path);

// Empty settings when the file does not exist; throws std::runtime_error with
// a clear message when it exists but is readable by others or unreadable.
ModuleSettings readModuleSettings();

} // namespace visits::data
