#pragma once
// The readable Portuguese texts KORVE.PKG_ERRO.MENSAGEM_ERRO gives for the raw
// messages users meet on SQLite and PostgreSQL. Each rule is a regular
// expression (written so that PCRE and PostgreSQL's engine read it alike) and
// a text in which {1}, {2}... stand for its captures. The rules are stored in
// the table KORVE.MENSAGEM_ERRO_REGRA when the database is created; both
// engines' message functions read them from there, in ORDEM order.
#include <QString>
#include <vector>

namespace visits::hostdb {

struct ErrorRule {
    int order;
    QString pattern;
    QString message;
};

const std::vector<ErrorRule> &defaultErrorRules();

// The first rule (in order) whose pattern occurs in `raw`, filled in with its
// captures; `raw` unchanged when none does.
QString readableMessage(const std::vector<ErrorRule> &rules, const QString &raw);

} // namespace visits::hostdb
