/*
 * Decides whether the connected user sees documents in full, and hides part of them if not.
 * concealDocuments() asks documentsMasked() once per call and, on a yes, attaches masked() to each
 * field's display style instead of rewriting the values.
 */
#include "privacy/masking.h"

#include "common/routines.h"
#include "data/data_base.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "privacy/anonymisation.h"

namespace visits::privacy {

bool documentsMasked()
{
    if (common::LeConfiguracao("mascara_documentos").toInt() != 1)
        return false;
    // The right is queried only once the configuration has turned masking on.
    db::Query right;
    right.setDatabaseName(data::dataBaseAlias());
    right.setSql(QStringLiteral("SELECT NVL(korve.pkg_korve.get_VER_DOCUMENTOS,0) VER_DOCUMENTOS from DUAL"));
    right.open();
    return right.field(0).asInteger() != 1;
}

QString masked(const QString &value)
{
    if (value.isEmpty() || value == anonymousMarker)
        return value;
    qsizetype total = 0;
    for (const QChar c : value)
        total += c.isLetterOrNumber() ? 1 : 0;
    // Rounded up: a CPF's eleven digits hide three and two.
    const qsizetype head = (total * 3 + 10) / 11;
    const qsizetype tail = (total * 2 + 10) / 11;
    QString result = value;
    qsizetype seen = 0;
    for (QChar &c : result) {
        if (!c.isLetterOrNumber())
            continue;
        // ABC1D23 has seven characters: head is (21 + 10) / 11 = 2 and tail (14 + 10) / 11 = 2, so
        // positions 0, 1, 5 and 6 are hidden.
        if (seen < head || seen >= total - tail)
            c = u'*';
        ++seen;
    }
    return result;
}

bool concealDocuments(db::Query &query, const QStringList &fields)
{
    if (!documentsMasked())
        return false;
    for (const QString &field : fields)
        query.fieldStyle(field).conceal = masked;
    return true;
}

} // namespace visits::privacy
