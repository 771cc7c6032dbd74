#pragma once
// Turns a statement written in the module's Oracle dialect into the text one
// engine runs, with Oracle's results, or refuses it with a TranslationError
// that names the construct it cannot write. A connection keeps a Translator:
// translations are cached per statement text and parameter types, and the
// types of the tables' columns come from the connection's schema.
#include "platform/sql/kinds.h"
#include "platform/sql/schema.h"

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

class Translator {
public:
    // `schema` may be null: then no column's type is known.
    explicit Translator(Engine engine, std::shared_ptr<Schema> schema = {});
    ~Translator();
    Translator(const Translator &) = delete;
    Translator &operator=(const Translator &) = delete;

    // Throws TranslationError when the statement cannot be written for the engine.
    std::shared_ptr<const Translation> translate(const QString &statement, const ParamTypes &types = {});

private:
    struct Cache;
    Engine engine_;
    std::shared_ptr<Schema> schema_;
    std::unique_ptr<Cache> cache_;
};

// A translation without a schema, with the installed catalogue.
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
