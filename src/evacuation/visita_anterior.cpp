/*
 * Decides which visits are still open from an earlier day and colours them in a grid. The painter
 * set by instala asks aplica about the cell's row, aplica fetches the fields, and
 * pendenteDeDiaAnterior judges them against hoje_. The legend takes its background from the same
 * corVisitaAnterior, so it matches the grid.
 */
#include "evacuation/visita_anterior.h"

#include "platform/db/query.h"
#include "platform/i18n/translator.h"
#include "platform/ui/db_grid.h"

#include <QLabel>

namespace visits::evacuation {

bool entrouAntesDe(const QDateTime &entrada, const QDate &hoje)
{
    // Calendar days count, not hours: at 00:05 an entry made at 23:50 the evening before is
    // already earlier, one made at 00:01 is not.
    return entrada.isValid() && hoje.isValid() && entrada.date() < hoje;
}

bool pendenteDeDiaAnterior(const QVariant &entrada, const QVariant &data, const QVariant &saida, const QDate &hoje)
{
    if (!saida.isNull() && saida.isValid())
        return false;
    // The date stands in only when there is no entry; with neither, the row does not count as
    // pending.
    const QVariant &quando = entrada.isNull() || !entrada.isValid() ? data : entrada;
    return !quando.isNull() && entrouAntesDe(quando.toDateTime(), hoje);
}

QColor corVisitaAnterior() { return QColor(255, 214, 153); }

RegraVisitaAnterior::RegraVisitaAnterior(ui::DbGrid *grid)
    : QObject(grid), grid_(grid), hoje_(QDate::currentDate())
{
    setObjectName(QStringLiteral("RegraVisitaAnterior"));
}

RegraVisitaAnterior *RegraVisitaAnterior::instala(ui::DbGrid *grid)
{
    auto *regra = new RegraVisitaAnterior(grid);
    // The painter holds a bare pointer to the rule, which the grid owns as its parent.
    grid->setCellPainter([regra](ui::CellDraw &cell) {
        if (!cell.current && regra->aplica(cell.row))
            cell.background = corVisitaAnterior();
    });
    return regra;
}

void RegraVisitaAnterior::setHoje(const QDate &hoje)
{
    // The colours are worked out while cells are drawn, so a new day shows only after a repaint.
    hoje_ = hoje;
    grid_->view()->viewport()->update();
}

bool RegraVisitaAnterior::aplica(int row) const
{
    db::Query *query = grid_->query();
    if (!query || !query->isActive())
        return false;
    const db::Field *entrada = query->findField(QStringLiteral("HORA_ENTRADA"));
    const db::Field *data = query->findField(QStringLiteral("DATA"));
    const db::Field *saida = query->findField(QStringLiteral("HORA_SAIDA"));
    // DATA may be absent from the query, but without the entry or exit field no row is painted.
    if (!entrada || !saida)
        return false;
    return pendenteDeDiaAnterior(query->valueAt(row, entrada->index()),
                                 data ? query->valueAt(row, data->index()) : QVariant(),
                                 query->valueAt(row, saida->index()), hoje_);
}

QLabel *criaLegenda(QWidget *parent)
{
    auto *legenda = new QLabel(parent);
    legenda->setObjectName(QStringLiteral("L_Legenda"));
    const QColor cor = corVisitaAnterior();
    legenda->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid %2; padding: 2px 6px; }")
                               .arg(cor.name(), cor.darker(140).name()));
    // `parent` must not be null, and should already sit in its window, because the translator is
    // attached to parent->window().
    auto *textos = new i18n::Translator(parent->window(), "LegendaVisitaAnterior");
    textos->captions({QT_TRANSLATE_NOOP3("LegendaVisitaAnterior", "Pendente desde um dia anterior: entrou antes de hoje e ainda não saiu",
                                         "L_Legenda")});
    return legenda;
}

} // namespace visits::evacuation
