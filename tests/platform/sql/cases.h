#pragma once
// A statement in the module's Oracle dialect and the text each engine gets for
// it, written by hand, translated with the host database's catalogue and the
// column types of the tables below.
#include "hostdb/catalogue.h"
#include "platform/sql/translator.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>

namespace visits::sql::test {

// The tables the text cases read, with their columns' types as an engine's catalogue gives them.
class CaseSchema final : public Schema {
public:
    std::optional<std::vector<Column>> columns(const QStringList &parts) override
    {
        using T = DataType;
        static const std::map<QString, std::vector<Column>> tables = {
            {QStringLiteral("T"),
             {{"A", T::Float}, {"B", T::Float}, {"C", T::Float}, {"D", T::DateTime}, {"E", T::Text}, {"H", T::Float},
              {"N", T::Float}, {"M", T::Float}, {"X", T::Float}, {"Y", T::Text}}},
            {QStringLiteral("U"), {{"A", T::Float}, {"B", T::Text}}},
            {QStringLiteral("KORVE_PEC.VISITANTE"),
             {{"ID_VISITANTE", T::Float}, {"DATA", T::DateTime}, {"NOME_VISITANTE", T::Text}, {"RG_CPF", T::Text},
              {"HORA_ENTRADA", T::DateTime}, {"HORA_SAIDA", T::DateTime}, {"CODIGO_FUNCIONARIO", T::Float}}},
            {QStringLiteral("KORVE_RH.FUNCIONARIO"),
             {{"CODIGO_FUNCIONARIO", T::Float}, {"NOME", T::Text}, {"ID_ENTIDADE", T::Float}}},
        };
        const auto found = tables.find(parts.join(QLatin1Char('.')));
        if (found == tables.end())
            return std::nullopt;
        return found->second;
    }
};

inline std::shared_ptr<const Translation> translateCase(const QString &statement, Engine engine,
                                                        const ParamTypes &types = {})
{
    hostdb::installCatalogue();
    static Translator sqlite(Engine::SQLite, std::make_shared<CaseSchema>());
    static Translator postgres(Engine::PostgreSQL, std::make_shared<CaseSchema>());
    return (engine == Engine::SQLite ? sqlite : postgres).translate(statement, types);
}

// The message of the TranslationError that `translation` throws; a failure when it translates.
template <typename Translation>
QString refusalOf(Translation translation, const char *statement)
{
    try {
        translation();
    } catch (const TranslationError &error) {
        return error.message();
    }
    ADD_FAILURE() << "translated: " << statement;
    return {};
}

struct TextCase {
    const char *name;
    const char *oracle;
    const char *sqlite;
    const char *postgres;
    ParamTypes types = {};
};

inline std::ostream &operator<<(std::ostream &out, const TextCase &c) { return out << c.name; }

inline std::string engineText(const TextCase &c, Engine engine)
{
    return translateCase(QString::fromUtf8(c.oracle), engine, c.types)->text;
}

// Runs a table of cases on both engines.
class TextCases : public ::testing::TestWithParam<TextCase> {
protected:
    void check()
    {
        const TextCase &c = GetParam();
        EXPECT_EQ(engineText(c, Engine::SQLite), c.sqlite);
        EXPECT_EQ(engineText(c, Engine::PostgreSQL), c.postgres);
    }
};

inline std::string caseName(const ::testing::TestParamInfo<TextCase> &info) { return info.param.name; }

} // namespace visits::sql::test
