#pragma once
// Whose personal data a privacy action reads or anonymises, as conditions on
// the visits (alias V of KORVE_PEC.VISITANTE) and on the people of the stored
// roll calls (alias P of KORVE_PEC.EVACUACAO_PESSOA), with the values they
// bind. The condition texts are this module's own; what a user typed travels
// only as a bound value.
#include "platform/db/types.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace visits::db {
class Query;
}

namespace visits::privacy {

class Selection {
public:
    // Visits dated before the start of `cutOff`, and the people of roll
    // calls begun before it.
    static Selection before(const QDate &cutOff);
    // One person: by the document's digits (as the visitor fill-in matches
    // them) when `documentOrName` has a digit, else by the whole name,
    // without regard to case or surrounding blanks. Empty text is refused.
    static Selection person(const QString &documentOrName);

    QString visitCondition() const { return visits_; }
    QString rollCallCondition() const { return rollCalls_; }
    // True for one person's data; false for a retention cut-off.
    bool isPerson() const { return person_; }
    // True for a person chosen by document.
    bool byDocument() const { return byDocument_; }
    // Binds the values the conditions name.
    void bind(db::Query &query) const;

private:
    struct Value {
        QString name;
        QVariant value;
        db::DataType type;
    };
    QString visits_, rollCalls_;
    std::vector<Value> values_;
    bool person_ = false;
    bool byDocument_ = false;
};

} // namespace visits::privacy
