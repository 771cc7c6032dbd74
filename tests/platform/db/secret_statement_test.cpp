// SET ROLE ... IDENTIFIED BY: the password is taken out of the text before
// the translator (and its cache, keyed by the text) or the parameter parser
// sees it, and comes back only as the translation's hidden value.
#include "platform/db/secret_statement.h"
#include "set_role_catalogue.h"

#include <gtest/gtest.h>

using visits::db::SecretStatement;
using visits::sql::Engine;

namespace {

TEST(SecretStatement, ThePasswordLeavesTheTextAndComesBackOnlyAsAHiddenValue)
{
    const visits::test::InstalledCatalogue catalogue(std::make_shared<visits::test::SetRoleCatalogue>());
    // The statement and the password it should yield. A quoted password loses its outer quotes and
    // its doubled quotes become single ones; an unquoted one keeps apostrophes and inner spaces
    // but loses the closing semicolon and the space before it.
    const struct {
        const char *statement;
        const char *password; // as the role receives it
    } cases[] = {
        {"SET ROLE KORVE_USER IDENTIFIED BY Segredo-Da-Portaria-2026", "Segredo-Da-Portaria-2026"},
        {"SET ROLE KORVE_USER IDENTIFIED BY ab:cd", "ab:cd"},
        {"set role korve_user identified by :x", ":x"},
        {"SET ROLE KORVE_USER IDENTIFIED BY it's mine", "it's mine"},
        {"SET ROLE KORVE_USER IDENTIFIED BY two words here ;", "two words here"},
        {"SET ROLE KORVE_USER IDENTIFIED BY \"quoted \"\"in\"\" Oracle's way\"", "quoted \"in\" Oracle's way"},
        {"  /* role */ SET ROLE \"KORVE_USER\" IDENTIFIED BY S3nh@", "S3nh@"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement);
        const SecretStatement secret(QString::fromUtf8(c.statement));
        const QString password = QString::fromUtf8(c.password);
        // The checks below are about a password that was taken out, so the case ends here if none
        // was found.
        ASSERT_TRUE(secret.hasSecret());
        EXPECT_FALSE(secret.text().contains(password)) << secret.text().toStdString();
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const auto translation = visits::sql::translate(secret.text(), engine);
            // Exactly one hidden value is expected for both engines, since the role's password is
            // the one thing missing from the text that was translated.
            EXPECT_EQ(secret.hiddenValues(*translation), std::vector<QString>{password});
            for (const auto &step : translation->script)
                EXPECT_FALSE(QString::fromStdString(step.text).contains(password));
        }
    }
}

TEST(SecretStatement, OtherStatementsStayAsTheyAre)
{
    // Near misses: a role without a password, IDENTIFIED BY with nothing after it, and ordinary
    // parameters. Their text must come back character for character, the trailing space included,
    // because it is what gets translated and run.
    for (const char *statement : {"SELECT :a FROM DUAL", "SET ROLE", "SET ROLE KORVE_USER", "UPDATE t SET role = :r",
                                  "SET ROLE KORVE_USER IDENTIFIED BY ", "BEGIN NULL; END;"}) {
        const SecretStatement secret(QString::fromLatin1(statement));
        EXPECT_FALSE(secret.hasSecret()) << statement;
        EXPECT_EQ(secret.text(), QString::fromLatin1(statement));
    }
}

} // namespace
