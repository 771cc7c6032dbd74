#pragma once
// The data subject's report: every visit and every roll-call entry of one
// person (by document digits or by whole name, privacy::Selection::person),
// with dates, the visitor's firm, the employee and the company visited, the
// entry and exit, oldest first, printed through the report engine on A4
// landscape, in the module's language. Making it writes an audit row saying who asked for whom's data
// (the user and the time come from the server), without the person's data.
#include "printing/relatorio_default5.h"
#include "privacy/anonymisation.h"

#include <QDateTime>
#include <QList>

class QStandardItemModel;

namespace visits::privacy {

// One line of the report.
struct SubjectEntry {
    QString origin; // "Visita 12" or "Evacuação 3", as the audit trail names it
    bool rollCall = false;
    qint64 number = 0; // the visit's or the roll call's
    QDateTime date;
    QString name, document, firm, plate, employee, company;
    QDateTime entry, exit;
};

// The person's lines, oldest first (visits before roll calls on the same date).
QList<SubjectEntry> subjectEntries(const Selection &person);
// The same lines with documents and plates masked when the connected user
// may not see them (privacy::documentsMasked); as they are otherwise.
QList<SubjectEntry> shownEntries(const QList<SubjectEntry> &entries);

// The report's texts in the module's language: keys "TITULO", "TITULAR",
// "VISITA", "EVACUACAO" and the columns' "ORIGEM" ... "SAIDA".
QString subjectText(const char *key);
// A line's origin in the module's language ("Visita 12", "Visit 12").
QString originText(const SubjectEntry &entry);
// The columns' titles, in the module's language, in the order of the lines' cells.
QStringList subjectColumnTitles();
// A line's cells, in that order.
QStringList subjectCells(const SubjectEntry &entry);

class TRelatorioTitular : public printing::TF_Relatorio_Default5 {
    Q_OBJECT
public:
    TRelatorioTitular(const QString &documentOrName, const QList<SubjectEntry> &entries, QObject *parent = nullptr);

    report::Label *QRTitular;  // whose data, and how many lines
    report::Band *ColumnHeaderBand1;
    report::Band *DetailBand1;

private:
    QStandardItemModel *rows_;
};

// Reads the person's lines, writes the report as a PDF to `pdfPath` (masked
// as shownEntries() says) and the audit row. Returns the lines as read.
QList<SubjectEntry> writeSubjectReport(const QString &documentOrName, const QString &pdfPath);

// Erasure on request: the person's closed visits and roll-call entries
// anonymised now, whatever their age (privacy::anonymise), with one audit
// row naming the visits by number. Visits still on site stay as they are.
Outcome erasePerson(const QString &documentOrName);

// The audit text of a report or an erasure for a person: no name, no document.
QString subjectAuditText(const char *what, const QList<SubjectEntry> &entries);

} // namespace visits::privacy
