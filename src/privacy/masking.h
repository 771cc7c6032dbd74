#pragma once
// Who may see documents and plates. Nothing is masked until the plant turns
// it on (KORVE.CONFIG_KORVE.MASCARA_DOCUMENTOS = 1); then a user without the
// right to see them (KORVE.PKG_KORVE.GET_VER_DOCUMENTOS, read as the other
// rights of the list window) sees them masked wherever the register, its
// detail, its listing and the roll call's screen show them. Masking is
// display only: the stored values, what is typed and what is matched stay as
// they are.
#include <QString>
#include <QStringList>

namespace visits::db {
class Query;
}

namespace visits::privacy {

// True when the configuration masks documents and the connected user lacks
// the right to see them. Reads the module's connection; errors propagate.
bool documentsMasked();

// A document or plate as a user without the right sees it: of its letters
// and digits, about the first quarter and the last fifth are hidden (at
// least one at each end), the rest, the punctuation and the blanks stay
// ("123.456.789-01" shows "***.456.789-**", "ABC1D23" "**C1D**"). Any format
// works; an empty value and the anonymisation marker show as they are.
QString masked(const QString &value);

// The document and plate fields of the register's statements.
inline const QStringList documentFields{QStringLiteral("RG_CPF"), QStringLiteral("PLACA")};

// Conceals `fields` of `query` (db::Field::setConcealment) with masked()
// when documentsMasked(); does nothing otherwise. Returns whether it did.
bool concealDocuments(db::Query &query, const QStringList &fields = documentFields);

} // namespace visits::privacy
