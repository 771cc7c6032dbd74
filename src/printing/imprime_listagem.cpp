/*
 * Runs a print action from start to finish: creates the report, publishes it through the shared
 * pointer, fills it, previews it and frees it. The grid overload only describes the grid first.
 */
#include "printing/imprime_listagem.h"

#include "platform/report/preview_window.h"
#include "platform/ui/application.h"
#include "platform/ui/shared_window.h"
#include "printing/preview_texts.h"

#include <QApplication>
#include <QPointer>

namespace visits::printing {

namespace {

// Frees the report when the action ends, however it ends, unless its owner
// went first.
struct FreedAtEnd {
    // A guarded pointer, since the owner may delete the report while the preview waits; deleting
    // null is then harmless.
    QPointer<TF_Listagem5> report;
    ~FreedAtEnd() { delete report.data(); }
};

QObject *owner()
{
    if (ui::ModuleApplication *application = ui::moduleApplication())
        return application;
    return qApp;
}

} // namespace

TF_Listagem5 *Listagem5() { return ui::sharedWindow<TF_Listagem5>().data(); }

void ImprimeListagem(const ListingSource &source, const QString &title, QWidget *window)
{
    auto *listing = new TF_Listagem5(owner());
    const FreedAtEnd freed{listing};
    // Published before building, so Listagem5() already answers while the report is being filled
    // and previewed.
    ui::sharedWindow<TF_Listagem5>() = listing;
    listing->CriaRelatorio(source);
    listing->QRLabel1->setCaption(title);
    listing->setDocumentName(title);
    report::PreviewWindow::showAndWait(*listing, window, [](report::PreviewWindow &preview) { traduzVisualizacao(preview); });
}

void ImprimeListagem(ui::DbGrid *grid, const QString &title, QWidget *window)
{
    ImprimeListagem(listingSource(grid), title, window);
}

} // namespace visits::printing
