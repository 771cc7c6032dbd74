#include "platform/sql/translator.h"

#include "platform/sql/passes.h"
#include "platform/sql/tokenizer.h"

#include <QHash>
#include <unordered_map>

namespace visits::sql {

namespace {

struct CacheKey {
    QString statement;
    Engine engine;
    QString types;
    bool operator==(const CacheKey &o) const
    {
        return engine == o.engine && statement == o.statement && types == o.types;
    }
};

struct CacheKeyHash {
    size_t operator()(const CacheKey &k) const
    {
        return qHash(k.statement) ^ (qHash(k.types) * 31u) ^ size_t(k.engine);
    }
};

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

bool startsRowStatement(const QString &statement, const std::vector<Token> &tokens)
{
    for (const Token &t : tokens) {
        if (t.kind == Token::Kind::Blank || t.kind == Token::Kind::Comment)
            continue;
        if (t.kind == Token::Kind::Symbol && t.text(statement) == u"(")
            continue;
        if (t.kind != Token::Kind::Word)
            return false;
        const QString word = t.text(statement).toString().toUpper();
        return word == u"SELECT" || word == u"WITH" || word == u"VALUES";
    }
    return false;
}

// Writes every :NAME as the engine's positional mark; one engine parameter per
// distinct name, however often the name occurs.
void bindParameters(Seq &seq, Engine engine, std::vector<QString> &params)
{
    for (Node &node : seq) {
        if (node.group) {
            bindParameters(node.inner, engine, params);
            continue;
        }
        if (node.tok.kind != Token::Kind::Parameter)
            continue;
        const QString name = node.tok.text.mid(1).toUpper();
        auto found = std::find(params.begin(), params.end(), name);
        if (found == params.end())
            found = params.insert(params.end(), name);
        node.tok.text = (engine == Engine::PostgreSQL ? QStringLiteral("$") : QStringLiteral("?"))
                      + QString::number(found - params.begin() + 1);
    }
}

} // namespace

Translation translateStatement(const QString &statement, Engine engine, const ParamTypes &types, bool labels)
{
    const std::vector<Token> tokens = tokenize(statement);
    Translation result;
    result.returnsRows = startsRowStatement(statement, tokens);
    result.onlyComments = std::all_of(tokens.begin(), tokens.end(), [](const Token &t) {
        return t.kind == Token::Kind::Blank || t.kind == Token::Kind::Comment;
    });
    if (result.onlyComments) {
        result.text = statement.toStdString();
        return result;
    }
    Seq seq = parse(statement);
    rewriteOuterJoins(seq);
    addDeleteFrom(seq);
    dropDual(seq);
    aliasDerivedTables(seq);
    if (labels)
        labelExpressions(seq);
    if (engine == Engine::SQLite) {
        orderNullsAsOracle(seq);
        likeAsOracle(seq);
    }
    rewriteDateArithmetic(seq, engine, types);
    rewriteNames(seq, engine);
    bindParameters(seq, engine, result.params);
    result.text = flatten(seq).toStdString();
    return result;
}

bool isOnlyComments(const QString &statement)
{
    for (const Token &t : tokenize(statement))
        if (t.kind != Token::Kind::Blank && t.kind != Token::Kind::Comment)
            return false;
    return true;
}

std::shared_ptr<const Translation> translate(const QString &statement, Engine engine, const ParamTypes &types)
{
    // The module runs in its host's GUI thread only; the cache is not shared across threads.
    static std::unordered_map<CacheKey, std::shared_ptr<const Translation>, CacheKeyHash> cache;
    CacheKey key{statement, engine, typeSignature(types)};
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    std::optional<Translation> script = translateScript(statement, engine, types);
    auto translation = std::make_shared<const Translation>(script ? std::move(*script)
                                                                  : translateStatement(statement, engine, types));
    if (cache.size() > 4096)
        cache.clear();
    cache.emplace(std::move(key), translation);
    return translation;
}

} // namespace visits::sql
