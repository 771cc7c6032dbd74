#pragma once
// Pending visits left open from an earlier day (the visitor entered before
// today and has no exit): shown in the register's grid in a colour of their
// own, explained by a legend, listed by the roll call and the shift-change
// review. Nothing here closes a visit.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QVariant>

class QLabel;
class QWidget;

namespace visits::ui {
class DbGrid;
}

namespace visits::evacuation {

// True when the entry lies on a day before `hoje`; false without an entry.
bool entrouAntesDe(const QDateTime &entrada, const QDate &hoje);

// A row of the register: the entry, or the visit's date when the entry was
// emptied; pending (no exit); entered before `hoje`.
bool pendenteDeDiaAnterior(const QVariant &entrada, const QVariant &data, const QVariant &saida, const QDate &hoje);

// The background of such a row, in every window that shows one.
QColor corVisitaAnterior();

// Paints the rows of a grid over the register's rows (fields HORA_ENTRADA,
// DATA and HORA_SAIDA) that are pending from an earlier day in that colour;
// the current row keeps the selection's colour. Owned by the grid.
class RegraVisitaAnterior : public QObject {
    Q_OBJECT
public:
    static RegraVisitaAnterior *instala(ui::DbGrid *grid);

    // The day the rule compares with: the server's date at the last search
    // (the workstation's until the window gives one).
    QDate hoje() const { return hoje_; }
    void setHoje(const QDate &hoje);

    // Whether row `row` of the grid's query is painted.
    bool aplica(int row) const;

private:
    explicit RegraVisitaAnterior(ui::DbGrid *grid);

    ui::DbGrid *grid_;
    QDate hoje_;
};

// The legend that explains the colour: a label named "L_Legenda" in
// `parent`, its text in the module's language (also after a change).
QLabel *criaLegenda(QWidget *parent);

} // namespace visits::evacuation
