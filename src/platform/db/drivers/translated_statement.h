#pragma once
// A statement as a driver runs it: the secret of SET ROLE taken out,
// translated for the engine (a construct the translator refuses is a
// DbError), and the caller's parameters with the translation's hidden values
// added.
#include "platform/db/types.h"
#include "platform/sql/translator.h"

#include <memory>
#include <vector>

namespace visits::db::drivers {

struct TranslatedStatement {
    std::shared_ptr<const sql::Translation> translation;
    std::vector<QString> hidden; // values no error text may show
    ParamList params;            // the caller's, and "#1", "#2" ... for the hidden values
};

TranslatedStatement translateStatement(sql::Translator &translator, const QString &statement,
                                       const ParamList &params, const sql::ParamTypes &types);

} // namespace visits::db::drivers
