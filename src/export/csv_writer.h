#pragma once
// Rows to a CSV file as RFC 4180 writes them: fields separated by the chosen
// separator, records ended by CR LF, a field quoted (its quotes doubled)
// when it holds the separator, a quote, a line break or a blank at either
// end. UTF-8, with a byte-order mark by default so that spreadsheet programs
// read the accents; `;` by default, as they expect it where the decimal
// separator is the comma.
//
// The rows come one at a time from a report::RowSource and none is kept, so
// a file of any length is written in the memory of one row. The file is
// written beside its place under a temporary name and put in place only
// when the last row is written: a cancelled or failed export leaves the
// file that was there before, or none.
#include <QChar>
#include <QString>
#include <functional>
#include <vector>

namespace visits::report {
class RowSource;
}

namespace visits::exporting {

struct CsvOptions {
    QChar separator = QLatin1Char(';');
    bool byteOrderMark = true;
};

// A column of the file: its title on the first line, and the source's field
// whose texts fill it (a field the source lacks gives empty texts).
struct CsvColumn {
    QString title;
    QString field;
};

// A field as the file holds it.
QString csvField(const QString &text, QChar separator);
// One record, without its line end.
QString csvRecord(const QStringList &fields, QChar separator);

// Told how many rows are written so far; false stops the export (cancel).
using CsvProgress = std::function<bool(qint64 rowsWritten)>;

// How often the progress is told, in rows (and once at the end).
constexpr qint64 csvProgressEvery = 500;

// Writes the titles and then every row of `rows` (restarted first) to
// `path`. Returns false when the progress stopped it: nothing is left at
// `path` of this export. Throws std::runtime_error naming the file when it
// cannot be written; errors of the source propagate, leaving no file either.
bool writeCsv(const QString &path, const std::vector<CsvColumn> &columns, report::RowSource &rows,
              const CsvOptions &options = {}, const CsvProgress &progress = {});

} // namespace visits::exporting
