/*
 * Builds the visit list's grid over the query behind DS_MainTable, places it in the template's
 * content area and connects its clicks. Everything happens in the constructor, which relies on the
 * base class having set up DS_MainTable and the content layout first.
 */
#include "visits/c_visita.h"

#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"

#include <QVBoxLayout>

namespace visits::visitas {

TCF_Visita::TCF_Visita(QWidget *parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("CF_Visita"));
    DBGrid1 = new ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(DS_MainTable->dataSet());
    DBGrid1->setReadOnly(true);
    DBGrid1->view()->setTabKeyNavigation(false); // Tab goes on to the criteria, as from any other control
    const Qt::Alignment centred = Qt::AlignCenter;
    // Each entry gives the field name, title, width and alignment. The names must match fields of
    // the query, while the titles can change freely.
    DBGrid1->setColumns({
        {QStringLiteral("ID_VISITANTE"), QStringLiteral("Código"), 50, centred},
        {QStringLiteral("DATA"), QStringLiteral("Data"), 80, centred},
        {QStringLiteral("NOME_VISITANTE"), QStringLiteral("Visitante"), 212, centred},
        {QStringLiteral("HORA_ENTRADA"), QStringLiteral("Entrada"), 50, centred},
        {QStringLiteral("HORA_SAIDA"), QStringLiteral("Saída"), 110, centred},
        {QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("Funcionário"), 100, centred},
        {QStringLiteral("RG_CPF"), QStringLiteral("RG / CPF"), 100, centred},
        {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 100, centred},
        {QStringLiteral("VEICULO"), QStringLiteral("Veículo"), 100, centred},
        {QStringLiteral("PLACA"), QStringLiteral("Placa"), 60, centred},
    });
    contentLayout()->addWidget(DBGrid1, 1);
    attachTitleClick(DBGrid1);
    // The handler is virtual and looked up at each click, so a subclass's override runs, inside
    // the guard.
    connect(DBGrid1, &ui::DbGrid::doubleClicked, this, [this] { ui::guarded([this] { DBGrid1DblClick(DBGrid1); }); });
}

void TCF_Visita::DBGrid1DblClick(QObject *) {}

} // namespace visits::visitas
