// libFuzzer target over the filter's criteria-to-WHERE building: for any
// field names, operators and values, the result is a refusal or WHERE lines
// with exactly one predicate per criterion and every user value inside one
// literal or a validated number (see where_shape.h). Fast: no database; the
// database target (criteria_where_db_fuzz.cpp) asks the engines themselves.
#include "criteria_input.h"
#include "templates/filter/where_shape.h"

#include <cstdio>
#include <cstdlib>

using namespace visits::templates;

namespace {

// A known field has its kind; any other name takes one from its first
// character, so that names with quotes and blanks are written too.
std::optional<FieldKind> kindOf(const QString &name)
{
    if (const std::optional<FieldKind> known = visits::fuzz::knownKind(name))
        return known;
    switch (name.front().unicode() % 4) {
    case 0:
        return FieldKind::Text;
    case 1:
        return FieldKind::DateTime;
    case 2:
        return FieldKind::Number;
    default:
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<Criterion> criteria = visits::fuzz::criteriaOf(data, size);
    const WhereLines result = buildWhere(criteria, kindOf);
    const QString problem = test::whereShapeProblem(criteria, result);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "bad WHERE lines: %s\n%s\n", qPrintable(problem), qPrintable(result.lines.join(u'\n')));
        std::abort();
    }
    return 0;
}
