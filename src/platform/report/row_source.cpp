/*
 * Builds skipping and reading by field name on a source's own next(), column() and text();
 * skipping zero or fewer rows reads nothing and succeeds.
 */
#include "platform/report/row_source.h"

namespace visits::report {

bool RowSource::skip(int rows)
{
    for (; rows > 0; --rows)
        if (!next())
            return false;
    return true;
}

QString RowSource::text(const QString &field) const
{
    const int at = column(field);
    return at >= 0 ? text(at) : QString();
}

} // namespace visits::report
