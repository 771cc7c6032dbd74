/*
 * Drives one export from start to end: settings give the starting folder and CSV options, the
 * dialog service gives the path, and writeCsv pulls the rows while calling back into a progress
 * lambda. Cancelling and failing both end in an empty path, and only a completed write reaches
 * rememberFolder.
 */
#include "export/csv_export.h"

#include "export/export_dialogs.h"
#include "export/export_settings.h"
#include "platform/i18n/translator.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>
#include <exception>

namespace visits::exporting {

namespace {

// Looks for an existing translator first, so later exports reuse it. The second lookup relies on
// the object name given in traduzExportacao; a new name must be changed in all three places.
i18n::Translator *textos(QWidget *window)
{
    if (auto *found = window->findChild<i18n::Translator *>(QStringLiteral("siLang_Exportacao"),
                                                            Qt::FindDirectChildrenOnly))
        return found;
    traduzExportacao(window);
    return window->findChild<i18n::Translator *>(QStringLiteral("siLang_Exportacao"), Qt::FindDirectChildrenOnly);
}

// A name a file may carry: no folder separators, no characters file
// systems refuse.
QString fileName(const QString &name)
{
    // "Visitas 01/02" becomes "Visitas 01_02", and accented letters pass as letters. Dots are
    // replaced too, so the name brings no suffix of its own. The fallback serves only a name that
    // is blank after trimming.
    QString cleaned;
    for (const QChar c : name.trimmed())
        cleaned += (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
                       ? c
                       : QLatin1Char('_');
    return cleaned.isEmpty() ? QStringLiteral("exportacao") : cleaned;
}

} // namespace

// Each call makes a new translator, so textos calls it only when the window has none.
void traduzExportacao(QWidget *window)
{
    auto *texts = new i18n::Translator(window, "Exportacao");
    texts->setObjectName(QStringLiteral("siLang_Exportacao"));
    texts->captions({
        QT_TRANSLATE_NOOP3("Exportacao", "E&xporta", "B_Exporta"),
        QT_TRANSLATE_NOOP3("Exportacao", "E&xporta", "Exporta1"),
    });
    texts->hints({QT_TRANSLATE_NOOP3("Exportacao", "Exporta as linhas para uma planilha (CSV)", "B_Exporta")});
    // IDS_2 carries the row count in %1, so a translation has to keep that marker.
    texts->messages({
        QT_TRANSLATE_NOOP3("Exportacao", "Exportar para planilha", "IDS_0"),
        QT_TRANSLATE_NOOP3("Exportacao", "Planilhas CSV (*.csv)", "IDS_1"),
        QT_TRANSLATE_NOOP3("Exportacao", "Exportando... %1 linhas gravadas", "IDS_2"),
        QT_TRANSLATE_NOOP3("Exportacao", "Cancelar", "IDS_3"),
    });
}

QString exportaCsv(QWidget *window, const std::vector<CsvColumn> &columns, report::RowSource &rows,
                   const QString &name)
{
    i18n::Translator *texts = textos(window);
    const ExportSettings settings = readExportSettings();
    QString folder = settings.lastFolder;
    // The remembered folder may have been removed or renamed since the last export.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(fileName(name) + QStringLiteral(".csv"));
    QString path = exportDialogs().chooseFile(window, texts->text("IDS_0"), suggested, texts->text("IDS_1"));
    if (path.isEmpty())
        return {};
    // "lista" becomes "lista.csv", while a suffix the user typed, as in "lista.txt", is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");

    // The row count is not known beforehand, so the 0 to 0 range shows a busy bar without a
    // percentage.
    QProgressDialog progress(texts->text("IDS_2").arg(0), texts->text("IDS_3"), 0, 0, window);
    progress.setObjectName(QStringLiteral("ProgressoExportacao"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // With a 0 to 0 range each setValue(0) lands on the maximum, which would reset the dialog in
    // mid-export if these stayed on.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    bool written = false;
    try {
        // Cancel takes effect at the next call, so up to 500 more rows may be written before the
        // export stops.
        written = writeCsv(path, columns, rows, settings.csv, [&](qint64 count) {
            progress.setLabelText(texts->text("IDS_2").arg(count));
            progress.setValue(0); // shows the dialog once the minimum duration has passed
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
    } catch (const std::exception &error) {
        ui::messages().error(QString::fromStdString(error.what()));
        return {};
    }
    if (!written)
        return {};
    rememberFolder(QFileInfo(path).absolutePath());
    return path;
}

} // namespace visits::exporting
