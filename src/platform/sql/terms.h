#pragma once
// Oracle's arithmetic over the nodes of one level of a statement: a sign
// binds first, then * and /, then + - and || (left to right). A term spans
// the nodes of one value: a literal, parameter, name, call, parenthesis, or
// a value a pass has written already.
#include "platform/sql/code.h"

#include <memory>

namespace visits::sql {

struct Term {
    int begin = 0;
    int end = 0; // one past its last node
    int op = -1; // the operator's node; -1 for a primary
    std::unique_ptr<Term> left, right; // a sign has only `right`
};

// The longest term that starts at `i`, or nullptr when no value starts there.
std::unique_ptr<Term> parseTerm(const Seq &seq, int i);

// One past a value that starts at `i` (a primary: no operator), or -1.
int primaryEnd(const Seq &seq, int i);

bool isOperator(const Node &node, std::initializer_list<const char *> symbols);

} // namespace visits::sql
