#pragma once
// Turns a statement written in the module's Oracle dialect into the text one
// engine runs. Translations are cached per statement text, engine and
// parameter types, so a statement that runs often is translated once.
#include "platform/sql/kinds.h"

#include <QString>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace visits::sql {

// The parameter types a statement is run with, by upper-case name.
using ParamTypes = std::vector<std::pair<QString, DataType>>;

// One step of a script: what an anonymous block (or SET ROLE) becomes.
struct Step {
    enum class Kind {
        Exec,         // run `text` with `params`; rows it returns are ignored
        Commit,       // commit the session's transaction, whoever began it
        ProtectBegin, // a region whose errors are swallowed begins (a savepoint)
        ProtectEnd    // that region ends
    };
    Kind kind = Kind::Exec;
    std::string text;            // UTF-8 text for the engine (Exec)
    std::vector<QString> params; // as Translation::params, numbered within this step
    bool returnsRows = false;
    int region = 0; // the innermost region the step stands in (its own for ProtectBegin/End); 0: none
};

struct Translation {
    std::string text;            // UTF-8 text for the engine
    std::vector<QString> params; // engine parameter i+1 takes the value of params[i] (upper-case names)
    bool returnsRows = false;    // SELECT, WITH or VALUES: run through a cursor
    bool onlyComments = false;   // nothing to run: blanks and comments only
    // Non-empty for an anonymous block: then `text` is empty and the steps run in order.
    std::vector<Step> script;
    // Values the translation carries itself (a password): the parameter named
    // "#1" takes hiddenValues[0], "#2" hiddenValues[1] ... They never appear in any text.
    std::vector<QString> hiddenValues;
};

// Throws TranslationError when the statement cannot be written for `engine`.
std::shared_ptr<const Translation> translate(const QString &statement, Engine engine,
                                             const ParamTypes &types = {});

class TranslationError : public std::runtime_error {
public:
    explicit TranslationError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// True when the text holds nothing but blanks and comments.
bool isOnlyComments(const QString &statement);

} // namespace visits::sql
