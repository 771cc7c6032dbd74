/*
 * Turns raw SQLite and PostgreSQL error texts into Portuguese sentences for users. One function
 * supplies the built-in rules; the other walks whatever rule list it is handed, stops at the first
 * pattern found in the text and puts the captured parts into that rule's message. Neither touches
 * a database, and an unrecognised text passes through as it came.
 */
#include "hostdb/error_rules.h"

#include <QRegularExpression>

namespace visits::hostdb {

const std::vector<ErrorRule> &defaultErrorRules()
{
    // Built once, on the first call. Each {n} in a message must be a capture group of its pattern,
    // though a group may go unused: rule 21 shows only {3}. SQLite's foreign key text names
    // neither table nor direction, so rule 22 words both cases. In rule 31 the optional prefix
    // swallows everything up to the last dot, so "KORVE_PEC.VISITANTE.NOME" gives NOME. In rule 41
    // "NOME_MAX_40" gives NOME and 40.
    static const std::vector<ErrorRule> rules = {
        // A duplicate key.
        {10, QStringLiteral(R"re(duplicate key value violates unique constraint "([^"]+)")re"),
         QStringLiteral("Já existe um registro com estes dados (chave única {1}).")},
        {11, QStringLiteral(R"re(UNIQUE constraint failed: (.+)$)re"),
         QStringLiteral("Já existe um registro com estes dados (chave única {1}).")},
        // A reference to a row that does not exist, or a row still referred to.
        {20, QStringLiteral(R"re(insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)")re"),
         QStringLiteral("O registro se refere a um cadastro que não existe (tabela {1}, restrição {2}).")},
        {21,
         QStringLiteral(
             R"re(update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)")re"),
         QStringLiteral("O registro não pode ser alterado nem excluído: ele é usado na tabela {3}.")},
        {22, QStringLiteral(R"re(FOREIGN KEY constraint failed)re"),
         QStringLiteral("O registro se refere a um cadastro que não existe, ou é usado em outro cadastro e não pode "
                        "ser alterado nem excluído.")},
        // A required value left empty.
        {30, QStringLiteral(R"re(null value in column "([^"]+)")re"),
         QStringLiteral("O campo {1} é obrigatório e não foi preenchido.")},
        {31, QStringLiteral(R"re(NOT NULL constraint failed: (?:.*\.)?([^.]+)$)re"),
         QStringLiteral("O campo {1} é obrigatório e não foi preenchido.")},
        // A value too long for its column (SQLite: CHECK constraints named COLUMN_MAX_LENGTH).
        {40, QStringLiteral(R"re(value too long for type character(?: varying)?\((\d+)\))re"),
         QStringLiteral("O valor informado é longo demais: o campo aceita no máximo {1} caracteres.")},
        {41, QStringLiteral(R"re(CHECK constraint failed: ([A-Z0-9_]+)_MAX_(\d+))re"),
         QStringLiteral("O valor informado é longo demais: o campo {1} aceita no máximo {2} caracteres.")},
        // The data layer's text when a cached change touched no row.
        {50, QStringLiteral(R"re(Update failed: the row was changed or deleted by another user)re"),
         QStringLiteral("O registro foi alterado ou excluído por outra estação de trabalho. Consulte os dados "
                        "novamente e refaça a operação.")},
        // No right to do it.
        {60, QStringLiteral(R"re(permission denied for [a-z ]+ ([^ ]+))re"),
         QStringLiteral("Permissão negada: o usuário não tem direito de acesso a {1}.")},
        {61, QStringLiteral(R"re(attempt to write a readonly database)re"),
         QStringLiteral("Permissão negada: o banco de dados está aberto somente para leitura.")},
        {62, QStringLiteral(R"re(ORA-01979)re"),
         QStringLiteral("Senha inválida para o papel do sistema. Verifique a configuração da senha do papel.")},
        {63, QStringLiteral(R"re(must be owner of|not authorized)re"),
         QStringLiteral("Permissão negada: o usuário não tem direito de executar esta operação.")},
        // Another workstation holds what this one needs.
        {70, QStringLiteral(R"re(database is locked|deadlock detected|could not obtain lock|lock timeout)re"),
         QStringLiteral("Os dados estão em uso por outra estação de trabalho. Aguarde um instante e tente "
                        "novamente.")},
        // The connection is gone.
        {80,
         QStringLiteral("server closed the connection unexpectedly|no connection to the server|"
                        "terminating connection|could not receive data from server|could not send data to server|"
                        "connection to server .* failed|The connection is closed|disk I/O error|"
                        "unable to open database file"),
         QStringLiteral("A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.")},
    };
    return rules;
}

QString readableMessage(const std::vector<ErrorRule> &rules, const QString &raw)
{
    // The vector's sequence decides which rule wins; the `order` field is not read here, so the
    // caller must pass the rules already sorted.
    for (const ErrorRule &rule : rules) {
        const QRegularExpression pattern(rule.pattern);
        // The search is unanchored: a prefix such as "ERROR:  " before the known text does not
        // prevent a match.
        const QRegularExpressionMatch match = pattern.match(raw);
        if (!match.hasMatch())
            continue;
        QString text = rule.message;
        // Group 0 is the whole match, so filling starts at 1. For "value too long for type
        // character varying(40)" group 1 is "40" and replaces {1}. A pattern without groups has
        // last index 0, and its message stays as written.
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            text.replace(QLatin1Char('{') + QString::number(i) + QLatin1Char('}'), match.captured(i));
        return text;
    }
    return raw;
}

} // namespace visits::hostdb
