#pragma once
// A database that names KORVE.SET_ROLE as the routine that checks a role's
// password, and nothing else, installed for the length of one test.
#include "platform/sql/catalogue.h"

#include <memory>

namespace visits::test {

class SetRoleCatalogue final : public sql::Catalogue {
public:
    const sql::Routine *routine(const QString &) const override { return nullptr; }
    QStringList setRoleRoutine() const override { return {QStringLiteral("KORVE"), QStringLiteral("SET_ROLE")}; }
    QString helper(sql::Engine, const QString &) const override { return {}; }
};

// Installs the catalogue for one test and goes back to none after it.
struct InstalledCatalogue {
    explicit InstalledCatalogue(std::shared_ptr<const sql::Catalogue> catalogue)
    {
        sql::installCatalogue(std::move(catalogue));
    }
    ~InstalledCatalogue() { sql::installCatalogue(nullptr); }
    InstalledCatalogue(const InstalledCatalogue &) = delete;
    InstalledCatalogue &operator=(const InstalledCatalogue &) = delete;
};

} // namespace visits::test
