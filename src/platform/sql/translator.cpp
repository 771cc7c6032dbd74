#include "platform/sql/translator.h"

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
Translation bindParameters(const QString &statement, Engine engine)
{
    const std::vector<Token> tokens = tokenize(statement);
    Translation result;
    result.returnsRows = startsRowStatement(statement, tokens);
    QString out;
    out.reserve(statement.size());
    bool anyCode = false;
    for (const Token &t : tokens) {
        if (t.kind != Token::Kind::Blank && t.kind != Token::Kind::Comment)
            anyCode = true;
        if (t.kind != Token::Kind::Parameter) {
            out += t.text(statement);
            continue;
        }
        const QString name = t.text(statement).mid(1).toString().toUpper();
        qsizetype index = std::find(result.params.begin(), result.params.end(), name) - result.params.begin();
        if (index == qsizetype(result.params.size()))
            result.params.push_back(name);
        out += (engine == Engine::PostgreSQL ? QStringLiteral("$") : QStringLiteral("?")) + QString::number(index + 1);
    }
    result.onlyComments = !anyCode;
    result.text = out.toStdString();
    return result;
}

} // namespace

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
    auto translation = std::make_shared<const Translation>(bindParameters(statement, engine));
    if (cache.size() > 4096)
        cache.clear();
    cache.emplace(std::move(key), translation);
    return translation;
}

} // namespace visits::sql
