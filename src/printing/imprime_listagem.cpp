#include "printing/imprime_listagem.h"

#include "platform/report/preview_window.h"
#include "platform/ui/application.h"
#include "printing/preview_texts.h"

#include <QApplication>
#include <QPointer>

namespace visits::printing {

namespace {

// The listing unit's report variable.
QPointer<TF_Listagem5> &current()
{
    static QPointer<TF_Listagem5> report;
    return report;
}

// Frees the report when the action ends, however it ends, unless its owner
// went first.
struct FreedAtEnd {
    QPointer<TF_Listagem5> report;
    ~FreedAtEnd() { delete report.data(); }
};

QObject *owner()
{
    if (!qApp)
        return nullptr;
    if (auto *application = qApp->findChild<ui::ModuleApplication *>(QString(), Qt::FindDirectChildrenOnly))
        return application;
    return qApp;
}

} // namespace

TF_Listagem5 *Listagem5() { return current().data(); }

void ImprimeListagem(const ListingSource &source, const QString &title, QWidget *window)
{
    auto *listing = new TF_Listagem5(owner());
    const FreedAtEnd freed{listing};
    current() = listing;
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
