#include "platform/db/script.h"

#include "platform/db/transaction.h"

#include <algorithm>
#include <optional>

namespace visits::db {

namespace {

using Step = sql::Step;

std::string region(int number) { return "visits_region_" + std::to_string(number); }

bool hasParam(const ParamList &params, const QString &name)
{
    return std::any_of(params.begin(), params.end(),
                       [&name](const Param &p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
}

class ScriptRun {
public:
    ScriptRun(Connection &connection, const RunText &run) : connection_(connection), run_(run) {}

    void go(const std::vector<Step> &steps)
    {
        // The block is one statement: a transaction of its own, or a
        // savepoint in the caller's. An error undoes it when `block_` goes.
        block_.emplace(connection_);
        for (std::size_t i = 0; i < steps.size(); ++i)
            i = step(steps, i);
        if (block_)
            block_->commit();
    }

private:
    // Runs steps[i]; returns the index of the last step it dealt with.
    std::size_t step(const std::vector<Step> &steps, std::size_t i)
    {
        const Step &s = steps[i];
        switch (s.kind) {
        case Step::Kind::ProtectBegin:
            command("SAVEPOINT " + region(s.region));
            open_.push_back(s.region);
            return i;
        case Step::Kind::ProtectEnd:
            command("RELEASE SAVEPOINT " + region(s.region));
            open_.pop_back();
            return i;
        case Step::Kind::Commit:
            if (connection_.inTransaction())
                connection_.commit();
            block_->forget();
            block_.reset();
            if (i + 1 < steps.size()) {
                block_.emplace(connection_);
                for (int number : open_)
                    command("SAVEPOINT " + region(number));
            }
            return i;
        case Step::Kind::Exec:
            break;
        }
        try {
            run_(s.text, s.params);
            return i;
        } catch (const DbError &) {
            // An engine that ended the transaction itself left no savepoint to go back to.
            if (open_.empty() || !connection_.inTransaction())
                throw;
        }
        const int number = open_.back();
        open_.pop_back();
        command("ROLLBACK TO SAVEPOINT " + region(number));
        command("RELEASE SAVEPOINT " + region(number));
        std::size_t end = i;
        while (end + 1 < steps.size()
               && !(steps[end].kind == Step::Kind::ProtectEnd && steps[end].region == number))
            ++end;
        return end;
    }

    void command(const std::string &text) { run_(text, {}); }

    Connection &connection_;
    const RunText &run_;
    std::optional<Transaction> block_; // the block's transaction, or its savepoint in the caller's
    std::vector<int> open_;
};

} // namespace

ParamList withHiddenValues(const ParamList &params, const std::vector<QString> &hidden)
{
    if (hidden.empty())
        return params;
    ParamList all = params;
    for (std::size_t i = 0; i < hidden.size(); ++i)
        all.push_back({QStringLiteral("#%1").arg(i + 1), DataType::Text, hidden[i]});
    return all;
}

void runScript(Connection &connection, const sql::Translation &translation, const ParamList &params,
               const std::vector<QString> &hidden, const RunText &run)
{
    for (const Step &step : translation.script)
        for (const QString &name : step.params)
            if (!hasParam(params, name))
                throw DbError(DbError::Kind::Usage, QStringLiteral("Parameter '%1' has no value").arg(name));
    try {
        ScriptRun(connection, run).go(translation.script);
    } catch (const DbError &error) {
        // An engine or a routine that quotes a value it was given must not
        // carry a hidden one (a password) into the error.
        QString message = error.message();
        for (const QString &value : hidden)
            if (!value.isEmpty())
                message.replace(value, QStringLiteral("***"), Qt::CaseInsensitive);
        if (message == error.message())
            throw;
        throw DbError(error.kind(), message);
    }
}

} // namespace visits::db
