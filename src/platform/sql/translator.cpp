/*
 * Translates a statement by parsing it into a tree of nodes, running a fixed series of passes over
 * that tree and flattening it back to text. Translator::translate looks in its cache first; on a
 * miss translateNow picks the dialect, tries the text as a script and otherwise hands it to
 * translateStatement. Cached entries depend on the installed catalogue and on what the schema
 * knows of the tables, so a new catalogue generation or a statement that changes tables empties
 * the cache. The free translate function does the same through one lasting Translator per engine.
 */
#include "platform/sql/translator.h"

#include "platform/sql/catalogue.h"
#include "platform/sql/passes.h"
#include "platform/sql/tokenizer.h"

#include <QHash>
#include <unordered_map>

namespace visits::sql {

namespace {

struct CacheKey {
    QString statement;
    QString types;
    bool operator==(const CacheKey &o) const { return statement == o.statement && types == o.types; }
};

struct CacheKeyHash {
    // The factor keeps the two hashes from cancelling out in the XOR when both strings are equal.
    size_t operator()(const CacheKey &k) const { return qHash(k.statement) ^ (qHash(k.types) * 31u); }
};

// Makes the part of the cache key that stands for the types: a parameter ID whose type has the
// value 2 gives "ID=2;". The order counts, so the same types listed differently only cost a second
// entry.
QString typeSignature(const ParamTypes &types)
{
    QString signature;
    for (const auto &[name, type] : types) {
        signature += name;
        signature += QChar(u'=');
        signature += QChar(u'0' + int(type));
        signature += QChar(u';');
    }
    return signature;
}

// The first word of the statement, upper case ("" when it starts otherwise).
QString firstWord(const QString &statement, const std::vector<Token> &tokens)
{
    for (const Token &t : tokens) {
        if (t.kind == Token::Kind::Blank || t.kind == Token::Kind::Comment)
            continue;
        // Opening parentheses are skipped, so (SELECT ...) UNION ... still counts as a SELECT.
        if (t.kind == Token::Kind::Symbol && t.text(statement) == u"(")
            continue;
        return t.kind == Token::Kind::Word ? t.text(statement).toString().toUpper() : QString();
    }
    return {};
}

bool changesTables(const QString &word)
{
    return word == u"CREATE" || word == u"ALTER" || word == u"DROP" || word == u"TRUNCATE" || word == u"RENAME";
}

// Definitions and rights hold types and names, not values: their words are left as written.
bool definesObjects(const QString &word)
{
    return changesTables(word) || word == u"COMMENT" || word == u"GRANT" || word == u"REVOKE";
}

// Writes every :NAME as the engine's positional mark; one engine parameter per
// distinct name, however often the name occurs.
void bindParameters(Seq &seq, const Dialect &dialect, std::vector<QString> &params)
{
    for (Node &node : seq) {
        if (node.group) {
            // The same list goes into the nested levels, so the numbering runs on through the
            // whole statement.
            bindParameters(node.inner, dialect, params);
            continue;
        }
        if (node.tok.kind != Token::Kind::Parameter)
            continue;
        // Names are compared in upper case without the colon: :a, :B, :A gives the list A, B and
        // the marks 1, 2, 1.
        const QString name = node.tok.text.mid(1).toUpper();
        auto found = std::find(params.begin(), params.end(), name);
        if (found == params.end())
            found = params.insert(params.end(), name);
        node.tok.text = dialect.parameterMark(int(found - params.begin()) + 1);
    }
}

std::shared_ptr<const Translation> translateNow(const QString &statement, Engine engine, Schema *schema,
                                                const ParamTypes &types)
{
    // This pointer keeps the catalogue alive while the dialect built from it is in use.
    const std::shared_ptr<const Catalogue> catalogue = installedCatalogue();
    const std::unique_ptr<Dialect> dialect = Dialect::of(engine, *catalogue);
    const TranslationContext context{*dialect, schema, types};
    std::optional<Translation> script = translateScript(statement, context);
    // Only when the text is not a script is it translated as a single statement.
    return std::make_shared<const Translation>(script ? std::move(*script) : translateStatement(statement, context));
}

} // namespace

Translation translateStatement(const QString &statement, const TranslationContext &context, bool labels)
{
    const std::vector<Token> tokens = tokenize(statement);
    const QString word = firstWord(statement, tokens);
    Translation result;
    result.returnsRows = word == u"SELECT" || word == u"WITH" || word == u"VALUES";
    // An empty statement has no tokens and so counts as comments only; such text is returned
    // unchanged.
    result.onlyComments = std::all_of(tokens.begin(), tokens.end(), [](const Token &t) {
        return t.kind == Token::Kind::Blank || t.kind == Token::Kind::Comment;
    });
    if (result.onlyComments) {
        result.text = statement.toStdString();
        return result;
    }
    const Dialect &dialect = context.dialect;
    Seq seq = parse(statement);
    // The passes change `seq` in place, each working on what the earlier ones left. Parameters are
    // bound after the rewrites, so those still see :NAME, and the numbers follow the order of the
    // rewritten statement.
    rewriteOuterJoins(seq);
    addDeleteFrom(seq);
    writeUpdateTargets(seq);
    dropDual(seq);
    aliasDerivedTables(seq);
    if (labels)
        labelExpressions(seq);
    if (!dialect.sortsNullsAsOracle())
        orderNullsAsOracle(seq);
    // Only this pass is skipped for definitions and rights; names, parameters and literals are
    // still handled below.
    if (!definesObjects(word))
        rewriteExpressions(seq, dialect, context.schema, context.types);
    likeAsOracle(seq, dialect);
    rewriteNames(seq, dialect);
    bindParameters(seq, dialect, result.params);
    writeLiterals(seq, dialect);
    result.text = flatten(seq).toStdString();
    return result;
}

bool isOnlyComments(const QString &statement)
{
    // The first token of another kind settles it; empty text has none and gives true.
    for (const Token &t : tokenize(statement))
        if (t.kind != Token::Kind::Blank && t.kind != Token::Kind::Comment)
            return false;
    return true;
}

struct Translator::Cache {
    std::unordered_map<CacheKey, std::shared_ptr<const Translation>, CacheKeyHash> entries;
    // The catalogue generation that the entries were written with.
    unsigned generation = 0;
};

Translator::Translator(Engine engine, std::shared_ptr<Schema> schema)
    : engine_(engine), schema_(std::move(schema)), cache_(std::make_unique<Cache>())
{
    cache_->generation = catalogueGeneration();
}

// Defined here because destroying the unique_ptr needs the complete Cache type, which the header
// only declares.
Translator::~Translator() = default;

std::shared_ptr<const Translation> Translator::translate(const QString &statement, const ParamTypes &types)
{
    // This comes before the lookup, so a translation made with an earlier catalogue is not
    // returned.
    if (cache_->generation != catalogueGeneration()) {
        cache_->entries.clear();
        cache_->generation = catalogueGeneration();
    }
    CacheKey key{statement, typeSignature(types)};
    auto found = cache_->entries.find(key);
    if (found != cache_->entries.end())
        return found->second;
    const QString word = firstWord(statement, tokenize(statement));
    if (changesTables(word)) {
        // The tables change: what was read of them, and what was written with it, is old.
        cache_->entries.clear();
        if (schema_)
            schema_->forget();
        // Returned without being stored: a cache hit would skip the clearing above the next time
        // this statement comes.
        return translateNow(statement, engine_, schema_.get(), types);
    }
    // When this throws, nothing has been stored, and the same statement is tried afresh on the
    // next call.
    std::shared_ptr<const Translation> translation = translateNow(statement, engine_, schema_.get(), types);
    // The size is checked before inserting, so the map reaches 4097 entries and the next new
    // statement starts it again from one. Callers keep their translations, since they share
    // ownership.
    if (cache_->entries.size() > 4096)
        cache_->entries.clear();
    cache_->entries.emplace(std::move(key), translation);
    return translation;
}

std::shared_ptr<const Translation> translate(const QString &statement, Engine engine, const ParamTypes &types)
{
    // The module runs in its host's GUI thread only; these are not shared across threads.
    static Translator sqlite(Engine::SQLite);
    // Both translators are built on the first call, whichever engine it names. An engine other
    // than SQLite goes to this one.
    static Translator postgres(Engine::PostgreSQL);
    return (engine == Engine::SQLite ? sqlite : postgres).translate(statement, types);
}

} // namespace visits::sql
