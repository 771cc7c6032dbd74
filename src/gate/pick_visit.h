#pragma once
// "Escolha a visita" (F_EscolheVisita): the pending visits that match what
// the guard typed, one per row (number, visitor, document, plate, entry);
// the arrows move, Enter picks, Esc gives up.
#include "gate/gate_visits.h"

#include <QDialog>

class QTableWidget;

namespace visits::gate {

class PickVisit : public QDialog {
    Q_OBJECT
public:
    PickVisit(const std::vector<GateVisit> &visits, QWidget *parent = nullptr);

    QTableWidget *G_Visitas;

    // The visit picked; 0 when the guard gave up.
    static qint64 pick(const std::vector<GateVisit> &visits, QWidget *parent);
};

} // namespace visits::gate
