#pragma once
// The texts the visit list writes to the audit trail before each action: who
// started a new visit and when, or the visit as it stood before a change or
// a deletion. Values are their plain text forms (numbers as digits, dates
// dd/mm/yyyy, date-times with the long time unless at midnight, null as
// empty text); the date at the end is the server's. Each text reads the
// current user and the server's clock once.
#include <QString>

namespace visits::db {
class Query;
}

namespace visits::visitas {

QString insertAuditText();
QString changeAuditText(db::Query &visit);
QString deleteAuditText(db::Query &visit);

} // namespace visits::visitas
