/*
 * Takes the secret out of a statement before translating it, so the translator receives only the
 * remaining text, and then joins the values it hid to the caller's parameters.
 */
#include "platform/db/drivers/translated_statement.h"

#include "platform/db/script.h"
#include "platform/db/secret_statement.h"

namespace visits::db::drivers {

TranslatedStatement translateStatement(sql::Translator &translator, const QString &statement,
                                       const ParamList &params, const sql::ParamTypes &types)
{
    const SecretStatement secret(statement);
    TranslatedStatement translated;
    try {
        translated.translation = translator.translate(secret.text(), types);
    } catch (const sql::TranslationError &error) {
        // Callers meet a refused construct as a DbError of kind Statement, not as the translator's
        // own exception type.
        throw DbError(DbError::Kind::Statement, error.message());
    }
    translated.hidden = secret.hiddenValues(*translated.translation);
    translated.params = translated.hidden.empty() ? params : withHiddenValues(params, translated.hidden);
    return translated;
}

} // namespace visits::db::drivers
