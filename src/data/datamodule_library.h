#pragma once
// What every window of the module shares: the one connection Database1
// (alias "Data_Base"), the active interface language and the localisation
// of the grids' built-in texts.
#include "platform/db/database.h"
#include "platform/i18n/grid_localizer.h"
#include "platform/i18n/language_dispatcher.h"

#include <QObject>

namespace visits::data {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner);
    ~TDataModule_Library() override;

    db::Database *Database1;
    i18n::LanguageDispatcher *siLangDispatcher_Main;
    i18n::GridLocalizer *cxLocalizer;

    // The design-time parameter list, used only when the module opens the
    // connection itself before any host hands one over.
    static QStringList designParams();

    virtual void DataModuleCreate(QObject *sender);
    virtual void Database1AfterConnect(db::Database &sender);
    virtual void Database1BeforeConnect(db::Database &sender);
    void SetEmpresa(double codigo_empresa);
};

// The one instance, from start-up to LibExit; null outside that time.
TDataModule_Library *DataModule_Library();
void setDataModule_Library(TDataModule_Library *module);

// "DEFAULT COMPANY" of a parameter list read with the module's decimal
// separator; 1 when missing, empty or not a number.
double defaultCompany(const db::Database &database);

} // namespace visits::data
