// libFuzzer target over the filter's criteria-to-WHERE building: for any
// field names, operators and values, the result is a refusal or WHERE lines
// with exactly one predicate per criterion and every user value inside one
// literal or a validated number (see where_shape.h).
#include "templates/filter/criteria_where.h"
#include "templates/filter/where_shape.h"

#include <cstdio>
#include <cstdlib>

using namespace visits::templates;

namespace {

std::optional<FieldKind> kindOf(const QString &name)
{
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

// A one-character operator picks a known name, so that every operator is
// reached often; anything longer is taken as typed.
QString operatorFrom(const QString &text)
{
    if (text.size() == 1) {
        const QStringList &names = operatorNames();
        return names[text.front().unicode() % names.size()];
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Pieces are separated by 0x1F; five pieces make one criterion.
    const QStringList pieces =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(QChar(0x1F));
    std::vector<Criterion> criteria;
    for (qsizetype i = 0; i + 4 < pieces.size() && criteria.size() < 6; i += 5)
        criteria.push_back({pieces[i], pieces[i + 1], operatorFrom(pieces[i + 2]), pieces[i + 3], pieces[i + 4]});
    const WhereLines result = buildWhere(criteria, kindOf);
    const QString problem = test::whereShapeProblem(criteria, result);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "bad WHERE lines: %s\n%s\n", qPrintable(problem), qPrintable(result.lines.join(u'\n')));
        std::abort();
    }
    return 0;
}
