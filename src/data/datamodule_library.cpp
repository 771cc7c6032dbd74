/*
 * Sets up the connection, the language dispatcher and the grid localizer that the module shares,
 * and prepares each database session. The constructor hooks two handlers to Database1. Before a
 * connection opens, the parameter list is completed from the settings file unless it already names
 * a server; afterwards the role is enabled, the NLS parameters are set and the company is chosen,
 * in that order. Queries find the connection by alias, not by pointer, so the name given to
 * Database1 must be the one dataBaseAlias returns.
 */
#include "data/datamodule_library.h"

#include "data/data_base.h"
#include "data/module_settings.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace visits::data {

namespace {

// Returns a reference to the pointer itself, so that the getter, the setter and the destructor all
// work on the same slot.
TDataModule_Library *&instance()
{
    static TDataModule_Library *module = nullptr;
    return module;
}

const char *const localisationFile = "traducaodevexpress.ini";

} // namespace

QString dataBaseAlias() { return QStringLiteral("Data_Base"); }

TDataModule_Library *DataModule_Library() { return instance(); }
void setDataModule_Library(TDataModule_Library *module) { instance() = module; }

TDataModule_Library::TDataModule_Library(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1 = new db::Database(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDatabaseName(dataBaseAlias());
    Database1->setParams(designParams());
    // Both handlers are in place before the constructor ends, so a connection opened later passes
    // through them.
    Database1->beforeConnect.connect([this](db::Database &sender) { Database1BeforeConnect(sender); });
    Database1->afterConnect.connect([this](db::Database &sender) { Database1AfterConnect(sender); });
    siLangDispatcher_Main = new i18n::LanguageDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    cxLocalizer = &i18n::gridLocalizer();
    // Called from a constructor, the virtual method runs in this class's version and not in a
    // derived one. It has to come after cxLocalizer is set, because it uses it.
    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library()
{
    // Clears the shared pointer only while it still names this object; destroying an older
    // instance leaves a newer one registered.
    if (instance() == this)
        instance() = nullptr;
    // The localizer comes from gridLocalizer() and was not created here, so it is switched off and
    // not deleted.
    cxLocalizer->setActive(false);
}

QStringList TDataModule_Library::designParams()
{
    return {QStringLiteral("SERVER NAME="),
            QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),
            QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),
            QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),
            QStringLiteral("USER NAME="),
            QStringLiteral("PASSWORD="),
            QStringLiteral("DEFAULT COMPANY=1")};
}

// Without the translation file the localizer is left untouched. A std::exception while loading
// becomes a message, so a bad file does not keep the module from being created.
void TDataModule_Library::DataModuleCreate(QObject *)
{
    // Beside the host's executable, not beside this library.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(localisationFile));
    if (!QFileInfo::exists(path))
        return;
    try {
        cxLocalizer->loadFromFile(path);
        const int count = int(cxLocalizer->languages().size());
        // Takes the second language when there is one: three languages give min(1, 2) = 1, a
        // single one gives min(1, 0) = 0, and none gives -1.
        cxLocalizer->setLanguageIndex(count == 0 ? -1 : std::min(1, count - 1));
        cxLocalizer->setActive(true);
    } catch (const std::exception &e) {
        ui::messages().error(QString::fromUtf8(e.what()));
    }
}

// Replaces the values of three keys and keeps the other lines in their order. setParams comes
// last, so if reading the settings throws, the list stays as it was.
void TDataModule_Library::Database1BeforeConnect(db::Database &sender)
{
    // The design-time list names the server and the user only through the
    // module's settings; a host's list (after DBSync) is taken as it is.
    if (!sender.paramValue(QStringLiteral("SERVER NAME")).isEmpty())
        return;
    const ModuleSettings settings = readModuleSettings();
    QStringList lines;
    for (const QString &line : sender.params()) {
        // The key is what stands before the first '=', trimmed and in upper case, so "server name
        // = x" is recognised too.
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        if (key == u"SERVER NAME")
            lines << QStringLiteral("SERVER NAME=") + settings.serverName;
        else if (key == u"USER NAME")
            lines << QStringLiteral("USER NAME=") + settings.userName;
        else if (key == u"PASSWORD")
            lines << QStringLiteral("PASSWORD=") + settings.password;
        else
            lines << line;
    }
    if (!settings.databaseName.isEmpty())
        lines << QStringLiteral("DATABASE NAME=") + settings.databaseName;
    if (!settings.engine.isEmpty())
        lines << QStringLiteral("ENGINE=") + settings.engine.toUpper();
    sender.setParams(lines);
}

double defaultCompany(const db::Database &database)
{
    bool ok = false;
    const double company = db::parseDecimal(database.paramValue(QStringLiteral("DEFAULT COMPANY")), &ok);
    return ok ? company : 1.0;
}

// An empty role password throws before any statement is sent to the server.
void TDataModule_Library::Database1AfterConnect(db::Database &sender)
{
    db::Query query;
    query.setDatabaseName(dataBaseAlias());
    const QString rolePassword = readModuleSettings().rolePassword;
    if (rolePassword.isEmpty())
        throw std::runtime_error(QStringLiteral("The password of the database role is not set (role/password in %1)")
                                     .arg(moduleSettingsPath())
                                     .toStdString());
    query.setSql(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY") + u' ' + rolePassword);
    query.execSql();
    query.setSql(QStringLiteral("BEGIN KORVE.SET_NLS_PARAMETERS; END;"));
    query.execSql();
    query.setSql(QStringLiteral("BEGIN KORVE.PKG_KORVE.SET_EMPRESA(:empresa); END;"));
    // The company comes from the connection's own list, so a host's list can choose it; SetEmpresa
    // can change it later in the session.
    query.setParam(QStringLiteral("empresa"), defaultCompany(sender), db::DataType::Float);
    query.execSql();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    db::Query query;
    query.setDatabaseName(dataBaseAlias());
    query.setSql(QStringLiteral("BEGIN KORVE.PKG_KORVE.SET_EMPRESA(:empresa); END;"));
    query.setParam(QStringLiteral("empresa"), codigo_empresa, db::DataType::Float);
    query.execSql();
}

} // namespace visits::data
