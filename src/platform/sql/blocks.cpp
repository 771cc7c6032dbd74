// Anonymous blocks become scripts the data layer runs step by step:
//   BEGIN ... END;                       the steps of its statements
//   a call (with or without arguments)   Exec "SELECT routine(args)"
//   INSERT / UPDATE / DELETE             Exec of the translated statement
//   COMMIT;                              Commit
//   NULL;                                nothing
//   BEGIN ... EXCEPTION WHEN OTHERS THEN NULL; END;
//                                        ProtectBegin(n) ... ProtectEnd(n)
// SET ROLE r IDENTIFIED BY p becomes a call of the catalogue's routine that
// checks the password (then, where the dialect needs it, SET ROLE r), with
// the password as a hidden value, so that it never travels in the text.
#include "platform/sql/keywords.h"
#include "platform/sql/passes.h"

#include <map>

namespace visits::sql {

namespace {

using Kind = Token::Kind;

// Being noreturn, it can end functions that return a value, such as statementEnd, without a dummy
// return.
[[noreturn]] void refuse(const QString &why) { throw TranslationError(why); }

// A recursive-descent reader over the statement's tokens. pos_ is the next token to read and only
// moves forward, so block() can run once per reader; setRole() looks at fixed positions and leaves
// pos_ alone. The statement and the context are held by reference and must outlive the reader.
class BlockReader {
public:
    BlockReader(const QString &statement, const TranslationContext &context) : text_(statement), context_(context)
    {
        // Dropping blanks and comments lets the lookahead count real tokens. The tokens keep their
        // offsets into the statement, from which source() cuts the original text.
        for (const Token &token : tokenize(statement))
            if (token.kind != Kind::Blank && token.kind != Kind::Comment)
                tokens_.push_back(token);
    }

    // DECLARE counts as a block so that block() can refuse it with a clear message. BEGIN alone,
    // BEGIN; and BEGIN followed by a word such as TRANSACTION start a transaction, not a block,
    // and give false.
    bool isBlock() const
    {
        if (atWord(0, "DECLARE"))
            return true;
        if (!atWord(0, "BEGIN") || tokens_.size() < 2)
            return false;
        for (const char *word : {"TRANSACTION", "WORK", "ISOLATION", "DEFERRED", "IMMEDIATE", "EXCLUSIVE"})
            if (atWord(1, word))
                return false;
        return !atSymbol(1, ";");
    }

    bool isSetRole() const { return atWord(0, "SET") && atWord(1, "ROLE"); }

    Translation block()
    {
        if (atWord(0, "DECLARE"))
            refuse(QStringLiteral("Blocks with DECLARE cannot be translated"));
        Translation result;
        result.script = readBlock();
        if (pos_ < tokens_.size())
            refuse(QStringLiteral("Text follows the END of the block"));
        // Renumbering needs the complete script, because an outer region gets its number after the
        // ones inside it.
        numberRegions(result.script);
        // The script's parameters are the union of the steps' lists, each name once in order of
        // first use: steps with a, b and b, c give a, b, c.
        for (const Step &step : result.script)
            for (const QString &name : step.params)
                if (std::find(result.params.begin(), result.params.end(), name) == result.params.end())
                    result.params.push_back(name);
        return result;
    }

    Translation setRole() const
    {
        const auto refuseForm = [] {
            refuse(QStringLiteral("SET ROLE can be translated only as SET ROLE <role> IDENTIFIED BY <password>"));
        };
        // The shortest accepted form has six tokens: SET, ROLE, the role, IDENTIFIED, BY and the
        // password.
        if (tokens_.size() < 6 || !atWord(3, "IDENTIFIED") || !atWord(4, "BY"))
            refuseForm();
        const Token &role = tokens_[2];
        if (role.kind != Kind::Word && role.kind != Kind::QuotedName)
            refuseForm();
        QString roleName = role.text(text_).toString();
        // An unquoted role name is folded to upper case, as Oracle does with names; a quoted one
        // keeps its case and loses its quotes.
        roleName = role.kind == Kind::Word ? roleName.toUpper() : unquoteName(roleName);
        // The password is read from the raw text after BY, so blanks and comments dropped from the
        // tokens are still there for rolePassword to judge.
        const QString password = rolePassword(text_.mid(tokens_[4].end));
        if (password.isEmpty())
            refuseForm();

        const Dialect &dialect = context_.dialect;
        const QStringList routine = dialect.catalogue().setRoleRoutine();
        if (routine.isEmpty())
            refuse(QStringLiteral("SET ROLE needs the database's routine that checks a role's password, which this "
                                  "database does not provide"));
        // The three-argument form of arg() fills all places in one pass, so a role name containing
        // %3 is not taken for a placeholder. The text holds a parameter mark where the password
        // belongs.
        const QString call = QStringLiteral("SELECT %1(%2, %3)")
                                 .arg(dialect.routineName(routine), dialect.textLiteral(roleName), dialect.parameterMark(1));
        Translation result;
        result.hiddenValues = {password};
        result.params = {QStringLiteral("#1")};
        result.script.push_back({Step::Kind::Exec, call.toStdString(), {QStringLiteral("#1")}, true, 0});
        // The role switch comes after the password check in the script, and is left out when the
        // dialect gives no text for it.
        if (const QString enable = dialect.roleSwitch(roleName); !enable.isEmpty())
            result.script.push_back({Step::Kind::Exec, enable.toStdString(), {}, false, 0});
        return result;
    }

private:
    // An index past the end gives false, so callers can look ahead without checking the size. A
    // quoted name is not a Word and does not match a keyword.
    bool atWord(std::size_t i, const char *upper) const
    {
        return i < tokens_.size() && tokens_[i].kind == Kind::Word
            && tokens_[i].text(text_).compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
    }
    bool atSymbol(std::size_t i, const char *symbol) const
    {
        return i < tokens_.size() && tokens_[i].kind == Kind::Symbol && tokens_[i].text(text_) == QLatin1String(symbol);
    }
    bool at(const char *upper) const { return atWord(pos_, upper); }

    void expect(const char *upper)
    {
        if (!atWord(pos_, upper) && !atSymbol(pos_, upper))
            refuse(QStringLiteral("The block lacks %1 where it is expected").arg(QLatin1String(upper)));
        ++pos_;
    }

    // The range is half-open and must hold at least one token. Blanks and comments between the
    // tokens come back as they were written.
    QString source(std::size_t from, std::size_t to) const
    {
        const qsizetype begin = tokens_[from].begin;
        return text_.mid(begin, tokens_[to - 1].end - begin);
    }

    // BEGIN statements [EXCEPTION WHEN OTHERS THEN NULL;] END [;]
    std::vector<Step> readBlock()
    {
        expect("BEGIN");
        std::vector<Step> body;
        while (!at("END") && !at("EXCEPTION")) {
            // at() is false past the last token, so the loop would go on; this check must come
            // before readStatement, which reads tokens_[pos_] unguarded.
            if (pos_ >= tokens_.size())
                refuse(QStringLiteral("The block has no END"));
            for (Step &step : readStatement())
                body.push_back(std::move(step));
        }
        const bool protects = at("EXCEPTION");
        if (protects)
            readHandler();
        expect("END");
        if (atSymbol(pos_, ";"))
            ++pos_;
        if (!protects)
            return body;
        // Nested blocks were read first and took smaller numbers. Only steps still at region 0 are
        // claimed, so a step belongs to its innermost protected block.
        const int region = ++regions_;
        for (Step &step : body)
            if (step.region == 0)
                step.region = region;
        body.insert(body.begin(), Step{Step::Kind::ProtectBegin, {}, {}, false, region});
        body.push_back(Step{Step::Kind::ProtectEnd, {}, {}, false, region});
        return body;
    }

    // Leaves pos_ on END for readBlock. A further WHEN or any statement other than NULL is
    // refused, since the protected region can only ignore an error.
    void readHandler()
    {
        const auto refuseHandler = [] {
            refuse(QStringLiteral("Only the handler EXCEPTION WHEN OTHERS THEN NULL can be translated"));
        };
        expect("EXCEPTION");
        if (!at("WHEN") || !atWord(pos_ + 1, "OTHERS") || !atWord(pos_ + 2, "THEN"))
            refuseHandler();
        pos_ += 3;
        if (!at("NULL"))
            refuseHandler();
        while (at("NULL") || atSymbol(pos_, ";"))
            ++pos_;
        if (!at("END"))
            refuseHandler();
    }

    // Reads one statement and gives its steps: none for a lone ';' or NULL, several for a nested
    // block. The caller must make sure that a token is left.
    std::vector<Step> readStatement()
    {
        if (atSymbol(pos_, ";")) {
            ++pos_;
            return {};
        }
        if (at("BEGIN"))
            return readBlock();
        if (at("NULL")) {
            ++pos_;
            expect(";");
            return {};
        }
        if (at("COMMIT")) {
            ++pos_;
            if (at("WORK"))
                ++pos_;
            expect(";");
            return {Step{Step::Kind::Commit, {}, {}, false, 0}};
        }
        if (at("INSERT") || at("UPDATE") || at("DELETE") || at("MERGE")) {
            // statementEnd moves pos_, so the start is saved first. end is the index of the ';',
            // which source() leaves out.
            const std::size_t start = pos_;
            const std::size_t end = statementEnd();
            return {exec(translateStatement(source(start, end), context_))};
        }
        const Token &first = tokens_[pos_];
        // Without this test RETURN; would look like a call of a routine of that name. A quoted
        // name is not a control word and may be called.
        const bool control = first.kind == Kind::Word
                          && (isClosedWord(first.text(text_))
                              || QStringList{"LOOP", "WHILE", "RAISE", "RETURN", "EXIT", "GOTO", "OPEN", "FETCH", "CLOSE",
                                             "EXECUTE"}
                                     .contains(first.text(text_).toString(), Qt::CaseInsensitive));
        if ((first.kind == Kind::Word || first.kind == Kind::QuotedName) && !control)
            return {call()};
        refuse(QStringLiteral("A block can hold calls, INSERT, UPDATE, DELETE, COMMIT, NULL and nested blocks, "
                              "not %1")
                   .arg(first.text(text_).left(30)));
    }

    // The ';' that ends the statement at pos_; pos_ moves past it.
    std::size_t statementEnd()
    {
        int depth = 0;
        for (std::size_t i = pos_; i < tokens_.size(); ++i) {
            if (atSymbol(i, "("))
                ++depth;
            else if (atSymbol(i, ")"))
                --depth;
            else if (depth == 0 && atSymbol(i, ";")) {
                pos_ = i + 1;
                return i;
            }
        }
        refuse(QStringLiteral("A statement of the block does not end with ';'"));
    }

    // Reads a routine name with optional dotted parts and an optional argument list, and turns it
    // into a SELECT: log_it; becomes SELECT log_it().
    Step call()
    {
        const std::size_t start = pos_;
        ++pos_;
        while (atSymbol(pos_, ".") && pos_ + 1 < tokens_.size()
               && (tokens_[pos_ + 1].kind == Kind::Word || tokens_[pos_ + 1].kind == Kind::QuotedName))
            pos_ += 2;
        bool arguments = false;
        if (atSymbol(pos_, "(")) {
            arguments = true;
            int depth = 0;
            // Starts on the opening parenthesis and stops after its match. If the tokens run out
            // first, the test for ';' below refuses the statement.
            do {
                if (atSymbol(pos_, "("))
                    ++depth;
                else if (atSymbol(pos_, ")"))
                    --depth;
                ++pos_;
            } while (depth > 0 && pos_ < tokens_.size());
        }
        const QString routine = source(start, pos_);
        if (!atSymbol(pos_, ";"))
            refuse(QStringLiteral("A statement of the block is neither a call nor one it can translate: %1")
                       .arg(routine.left(60)));
        ++pos_;
        Translation translated = translateStatement(
            QStringLiteral("SELECT ") + routine + (arguments ? QString() : QStringLiteral("()")), context_, false);
        return exec(translated);
    }

    // Region 0 marks a step as not yet protected; readBlock fills it in when the enclosing block
    // has a handler.
    static Step exec(const Translation &translation)
    {
        return Step{Step::Kind::Exec, translation.text, translation.params, translation.returnsRows, 0};
    }

    // Regions are numbered as their ProtectBegin comes.
    static void numberRegions(std::vector<Step> &steps)
    {
        // With a protected block inside another, the regions come in as 2 for the outer and 1 for
        // the inner, and leave as 1 and 2. Every nonzero region has its ProtectBegin in the list,
        // so the lookup below finds an entry.
        std::map<int, int> renumbered;
        for (const Step &step : steps)
            if (step.kind == Step::Kind::ProtectBegin)
                renumbered.emplace(step.region, int(renumbered.size()) + 1);
        for (Step &step : steps)
            if (step.region != 0)
                step.region = renumbered[step.region];
    }

    const QString &text_;
    const TranslationContext &context_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int regions_ = 0;
};

} // namespace

// Gives nullopt for a statement that is neither SET ROLE nor a block, leaving it to the caller; a
// recognised form that cannot be translated throws instead.
std::optional<Translation> translateScript(const QString &statement, const TranslationContext &context)
{
    BlockReader reader(statement, context);
    if (reader.isSetRole())
        return reader.setRole();
    if (reader.isBlock())
        return reader.block();
    return std::nullopt;
}

} // namespace visits::sql
