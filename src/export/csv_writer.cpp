/*
 * Builds CSV from the single field up to the whole file: csvField quotes, csvRecord joins, and
 * writeCsv streams the titles and then each row through them into a QSaveFile. Only commit puts
 * the file in place; leaving by exception drops the temporary file when the QSaveFile is
 * destroyed.
 */
#include "export/csv_writer.h"

#include "platform/report/row_source.h"

#include <QSaveFile>
#include <QStringList>
#include <stdexcept>

namespace visits::exporting {

namespace {

std::runtime_error cannotWrite(const QString &path, const QSaveFile &file)
{
    return std::runtime_error(
        (QStringLiteral("Não foi possível gravar o arquivo ") + path + QStringLiteral(": ") + file.errorString())
            .toStdString());
}

bool needsQuotes(const QString &text, QChar separator)
{
    // Also guards front() and back() below, which need at least one character.
    if (text.isEmpty())
        return false;
    if (text.front().isSpace() || text.back().isSpace())
        return true;
    for (const QChar c : text)
        if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    return false;
}

} // namespace

QString csvField(const QString &text, QChar separator)
{
    if (!needsQuotes(text, separator))
        return text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a;"b" becomes "a;""b""".
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvRecord(const QStringList &fields, QChar separator)
{
    QString record;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // An empty field still keeps its place: a, nothing, b gives a;;b.
        if (i > 0)
            record += separator;
        record += csvField(fields[i], separator);
    }
    return record;
}

bool writeCsv(const QString &path, const std::vector<CsvColumn> &columns, report::RowSource &rows,
              const CsvOptions &options, const CsvProgress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite(path, file);
    const auto write = [&](const QString &record) {
        // Compared in bytes, not characters, as an accented letter takes more than one byte in
        // UTF-8.
        const QByteArray bytes = (record + QStringLiteral("\r\n")).toUtf8();
        if (file.write(bytes) != bytes.size())
            throw cannotWrite(path, file);
    };
    // The mark must be the first bytes of the file, so it goes out before the titles.
    if (options.byteOrderMark && file.write("\xEF\xBB\xBF", 3) != 3)
        throw cannotWrite(path, file);

    QStringList texts;
    for (const CsvColumn &column : columns)
        texts << column.title;
    write(csvRecord(texts, options.separator));

    rows.restart();
    // Runs parallel to columns; a negative entry marks a field the source lacks.
    std::vector<int> sourceColumn;
    for (const CsvColumn &column : columns)
        sourceColumn.push_back(rows.column(column.field));
    qint64 written = 0;
    while (rows.next()) {
        texts.clear();
        for (const int c : sourceColumn)
            texts << (c >= 0 ? rows.text(c) : QString());
        write(csvRecord(texts, options.separator));
        ++written;
        // With 1200 rows the progress is told 500, 1000 and, after the loop, 1200.
        if (progress && written % csvProgressEvery == 0 && !progress(written)) {
            file.cancelWriting();
            return false;
        }
    }
    // The last chance to cancel, also for exports under 500 rows; after commit the old file is
    // replaced.
    if (progress && !progress(written)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        throw cannotWrite(path, file);
    return true;
}

} // namespace visits::exporting
