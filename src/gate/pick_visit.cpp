/*
 * Shows a list of visits in a modal table and returns the id of the chosen one. The constructor
 * fills the table and stores the visit's id in the cells; pick() runs the dialog and reads the id
 * back from the current cell, so the text shown, which may be masked, plays no part in the result.
 */
#include "gate/pick_visit.h"

#include "gate/gate_texts.h"
#include "privacy/masking.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace visits::gate {

PickVisit::PickVisit(const std::vector<GateVisit> &visits, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_EscolheVisita"));
    setWindowTitle(gateText("ESCOLHA"));
    setModal(true);
    resize(640, 240);
    G_Visitas = new QTableWidget(int(visits.size()), 5, this);
    G_Visitas->setObjectName(QStringLiteral("G_Visitas"));
    G_Visitas->setHorizontalHeaderLabels(
        {gateText("CODIGO"), gateText("VISITANTE"), gateText("DOCUMENTO"), gateText("PLACA"), gateText("ENTRADA")});
    G_Visitas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Visitas->setSelectionBehavior(QAbstractItemView::SelectRows);
    G_Visitas->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table instead of moving from cell to cell.
    G_Visitas->setTabKeyNavigation(false);
    G_Visitas->verticalHeader()->hide();
    G_Visitas->horizontalHeader()->setStretchLastSection(true);
    // Documents and plates as the register shows them to this user.
    const bool masked = privacy::documentsMasked();
    const auto shown = [masked](const QString &value) { return masked ? privacy::masked(value) : value; };
    for (int row = 0; row < int(visits.size()); ++row) {
        const GateVisit &v = visits[size_t(row)];
        const QString cells[] = {QString::number(v.id), v.name, shown(v.document), shown(v.plate), whenText(v.entry)};
        for (int column = 0; column < 5; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // Set on every column, as the current cell may be in any of them when the row is
            // picked.
            item->setData(Qt::UserRole, v.id);
            G_Visitas->setItem(row, column, item);
        }
    }
    G_Visitas->resizeColumnsToContents();
    // The first row is current from the start, so Enter picks it without an arrow key.
    G_Visitas->setCurrentCell(0, 0);
    connect(G_Visitas, &QTableWidget::activated, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(G_Visitas);
    G_Visitas->setFocus();
}

qint64 PickVisit::pick(const std::vector<GateVisit> &visits, QWidget *parent)
{
    PickVisit dialog(visits, parent);
    // With an empty list there is no current item, and the result is 0 as when the guard gives up.
    if (dialog.exec() != QDialog::Accepted || !dialog.G_Visitas->currentItem())
        return 0;
    return dialog.G_Visitas->currentItem()->data(Qt::UserRole).toLongLong();
}

} // namespace visits::gate
