/*
 * Reads one person's visits and roll-call entries with two queries, merges them into one list by
 * day, and lays that list out as a landscape report. Both queries fill the same SubjectEntry
 * shape, and the column table supplies the titles, widths and field order that the cells must
 * follow. Masking is done on a copy between reading and printing, so the entries as read stay
 * whole for the caller, while the audit text takes only their count and origins.
 */
#include "privacy/subject_report.h"

#include "common/routines.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/i18n/catalogue.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"
#include "platform/report/item_model_source.h"
#include "platform/report/text_metrics.h"
#include "privacy/masking.h"

#include <QStandardItemModel>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace visits::privacy {

namespace {

// read() picks the ten columns by position, so this list and rollCallLines must keep the same
// order. The outer joins keep a visit whose employee or company has no row. The text ends inside
// its WHERE clause because read() appends the person's condition with AND.
const QStringList visitLines{
    QStringLiteral("SELECT V.ID_VISITANTE, V.DATA, V.NOME_VISITANTE, V.RG_CPF, V.EMPRESA, V.PLACA,"),
    QStringLiteral("       F.NOME NOME_FUNCIONARIO, E.RAZAO_SOCIAL, V.HORA_ENTRADA, V.HORA_SAIDA"),
    QStringLiteral("  FROM KORVE_PEC.VISITANTE V, KORVE_RH.FUNCIONARIO F, KORVE_FIS.EMPRESA E"),
    QStringLiteral(" WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO(+)"),
    QStringLiteral("   AND V.CODIGO_EMPRESA = E.CODIGO_EMPRESA(+)"),
};
// The two NULL columns hold places 7 and 9, company and exit, which are not read for a roll call.
// The date is the start of the roll call.
const QStringList rollCallLines{
    QStringLiteral("SELECT P.ID_EVACUACAO, E.INICIO, P.NOME_VISITANTE, P.RG_CPF, P.EMPRESA, P.PLACA,"),
    QStringLiteral("       P.NOME_FUNCIONARIO, NULL RAZAO_SOCIAL, P.HORA_ENTRADA, NULL HORA_SAIDA"),
    QStringLiteral("  FROM KORVE_PEC.EVACUACAO_PESSOA P, KORVE_PEC.EVACUACAO E"),
    QStringLiteral(" WHERE P.ID_EVACUACAO = E.ID_EVACUACAO"),
};

void read(QList<SubjectEntry> &entries, const QStringList &lines, const QString &condition, const Selection &person,
          bool rollCall)
{
    // Kept in Portuguese whatever the language, since the audit text uses it; originText() makes
    // the translated form for display.
    const QString origin = rollCall ? QStringLiteral("Evacuação") : QStringLiteral("Visita");
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QStringList(lines) << QStringLiteral("   AND ") + condition);
    person.bind(query);
    query.open();
    for (; !query.eof(); query.next()) {
        const auto text = [&query](int column) { return query.field(column).asString(); };
        entries << SubjectEntry{origin + u' ' + text(0), rollCall, query.field(0).asInteger(), query.field(1).asDateTime(),
                                text(2), text(3), text(4), text(5), text(6), text(7), query.field(8).asDateTime(),
                                query.field(9).asDateTime()};
    }
}

QString dateTime(const QDateTime &value, const QString &format)
{
    // A missing time, such as the exit of a roll-call entry, becomes an empty cell.
    return value.isValid() ? value.toString(format) : QString();
}

QFont arial(int points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return font;
}

const i18n::Text texts[] = {
    QT_TRANSLATE_NOOP3("RelatorioTitular", "Dados pessoais do titular", "TITULO"),
    QT_TRANSLATE_NOOP3("RelatorioTitular", "Titular: %1 - Registros: %2", "TITULAR"),
    QT_TRANSLATE_NOOP3("RelatorioTitular", "Visita %1", "VISITA"),
    QT_TRANSLATE_NOOP3("RelatorioTitular", "Evacuação %1", "EVACUACAO"),
};

// Widths are in pixels. The ten add up to 958, and nine gaps of 3 put the last right edge at 985,
// inside the page width.
struct Column {
    i18n::Text title;
    int width;
};
// On A4 landscape (1047 pixels across), in the order of a line's cells.
const Column columns[] = {
    {QT_TRANSLATE_NOOP3("RelatorioTitular", "Origem", "ORIGEM"), 70},
    {QT_TRANSLATE_NOOP3("RelatorioTitular", "Data", "DATA"), 62},
    {QT_TRANSLATE_NOOP3("RelatorioTitular", "Nome", "NOME"), 150},
    {QT_TRANSLATE_NOOP3("RelatorioTitular", "Documento", "DOCUMENTO"), 88},
    {QT_TRANSLATE_NOOP3("RelatorioTitular", "Empresa Visitante", "EMPRESA_VISITANTE"), 110},
    {QT_TRANSLATE_NOOP3("RelatorioTitular", "Placa", "PLACA"), 52},
    {QT_TRANSLATE_NOOP3("RelatorioTitular", "Funcionário", "FUNCIONARIO"), 100},
    {QT_TRANSLATE_NOOP3("RelatorioTitular", "Empresa", "EMPRESA"), 170},
    {QT_TRANSLATE_NOOP3("RelatorioTitular", "Entrada", "ENTRADA"), 78},
    {QT_TRANSLATE_NOOP3("RelatorioTitular", "Saída", "SAIDA"), 78},
};

// Translates at each call, so the constant tables hold only source texts and keys and need no
// change when the language does.
QString translated(const i18n::Text &text)
{
    return i18n::translate(i18n::LanguageDispatcher::current(), "RelatorioTitular", text.source, text.key);
}

} // namespace

// Compares whole keys, so "EMPRESA" does not hit "EMPRESA_VISITANTE". A key found in neither table
// comes back as itself.
QString subjectText(const char *key)
{
    for (const i18n::Text &text : texts)
        if (std::strcmp(text.key, key) == 0)
            return translated(text);
    for (const Column &column : columns)
        if (std::strcmp(column.title.key, key) == 0)
            return translated(column.title);
    return QString::fromUtf8(key);
}

QString originText(const SubjectEntry &entry)
{
    return subjectText(entry.rollCall ? "EVACUACAO" : "VISITA").arg(entry.number);
}

QStringList subjectColumnTitles()
{
    QStringList titles;
    for (const Column &column : columns)
        titles << translated(column.title);
    return titles;
}

// The order must match the columns table: the report numbers its fields by that table and fills
// its rows from this list.
QStringList subjectCells(const SubjectEntry &e)
{
    const QString stamp = QStringLiteral("dd/MM/yyyy hh:mm");
    return {originText(e), dateTime(e.date, QStringLiteral("dd/MM/yyyy")), e.name, e.document, e.firm, e.plate, e.employee,
            e.company, dateTime(e.entry, stamp), dateTime(e.exit, stamp)};
}

QList<SubjectEntry> shownEntries(const QList<SubjectEntry> &entries)
{
    if (!documentsMasked())
        return entries;
    QList<SubjectEntry> shown = entries;
    for (SubjectEntry &e : shown) {
        e.document = masked(e.document);
        e.plate = masked(e.plate);
    }
    return shown;
}

QList<SubjectEntry> subjectEntries(const Selection &person)
{
    QList<SubjectEntry> entries;
    read(entries, visitLines, person.visitCondition(), person, false);
    read(entries, rollCallLines, person.rollCallCondition(), person, true);
    // Compares the day alone, and the stable sort keeps the reading order within a day: a visit at
    // 14:00 stays ahead of a roll call at 08:00 on that date because visits are read first.
    std::stable_sort(entries.begin(), entries.end(), [](const SubjectEntry &a, const SubjectEntry &b) {
        return a.date.date() < b.date.date();
    });
    return entries;
}

// Prints the entries just as given, so a caller must pass them through shownEntries() first.
TRelatorioTitular::TRelatorioTitular(const QString &documentOrName, const QList<SubjectEntry> &entries, QObject *parent)
    : TF_Relatorio_Default5(parent), rows_(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("RelatorioTitular"));
    setDocumentName(subjectText("TITULO"));
    setFont(arial(8));
    setLandscape();

    QRBand2->setHeight(70);
    QRLabel1->setCaption(subjectText("TITULO"));
    QRShape2->setTop(66);
    QRTitular = QRBand2->add<report::Label>(
        QStringLiteral("QRTitular"),
        subjectText("TITULAR").arg(documentOrName.trimmed()).arg(entries.size()));
    QRTitular->setGeometry(160, 40, 0, int(std::ceil(report::reportMetrics(arial(10, true)).height())) + 2);
    QRTitular->setAutoSize(true);
    QRTitular->setFont(arial(10, true));
    QRTitular->setTransparent(true);

    ColumnHeaderBand1 = addBand(report::Band::Kind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->setHeight(18);
    ColumnHeaderBand1->setColor(QColor(192, 192, 192));
    DetailBand1 = addBand(report::Band::Kind::Detail, QStringLiteral("DetailBand1"));
    DetailBand1->setHeight(15);
    QStringList fields;
    int left = 0;
    // Each column gets a field name from its position, C0 to C9, which ties its detail text to a
    // model column. Left edges run 0, 73, 138 and so on, each step being the width plus a gap of
    // 3.
    for (const Column &c : columns) {
        const QString field = QStringLiteral("C%1").arg(fields.size());
        fields << field;
        auto *title = ColumnHeaderBand1->add<report::Label>(QStringLiteral("QRTitulo_") + field, translated(c.title));
        title->setGeometry(left, 2, c.width, 14);
        title->setFont(arial(8, true));
        title->setTransparent(true);
        auto *value = DetailBand1->add<report::DataText>(QStringLiteral("QRDado_") + field, field);
        value->setGeometry(left, 1, c.width, 13);
        value->setTransparent(true);
        left += c.width + 3;
    }
    for (const SubjectEntry &e : entries) {
        QList<QStandardItem *> items;
        for (const QString &text : subjectCells(e))
            items << new QStandardItem(text);
        // The model takes ownership of the items, and the report owns the model as its parent.
        rows_->appendRow(items);
    }
    setSource(std::make_unique<report::ItemModelSource>(rows_, fields));
}

QList<SubjectEntry> writeSubjectReport(const QString &documentOrName, const QString &pdfPath)
{
    const QList<SubjectEntry> entries = subjectEntries(Selection::person(documentOrName));
    TRelatorioTitular report(documentOrName, shownEntries(entries));
    report.exportPdf(pdfPath);
    // Runs after the export, so an exception there leaves no audit row.
    common::GravaLogAuditoria(subjectAuditText("Relatório do titular", entries), QStringLiteral("print"),
                              QStringLiteral("F_DadosTitular"));
    return entries;
}

// Selects the person afresh from the text instead of taking a list, so a list read earlier does
// not limit what is anonymised.
Outcome erasePerson(const QString &documentOrName)
{
    return anonymise(Selection::person(documentOrName), QStringLiteral("(Pedido do titular)"), QStringLiteral("F_DadosTitular"));
}

QString subjectAuditText(const char *what, const QList<SubjectEntry> &entries)
{
    QStringList origins;
    for (const SubjectEntry &e : entries)
        origins << e.origin;
    // For visit 12 and roll call 3 this gives "Registros: 2 (Visita 12, Evacuação 3)" between the
    // action and the user.
    return QStringLiteral("(%1) - Registros: %2 (%3) - Usuário: %4")
        .arg(QString::fromUtf8(what))
        .arg(entries.size())
        .arg(origins.join(QStringLiteral(", ")), common::UsuarioAtual());
}

} // namespace visits::privacy
