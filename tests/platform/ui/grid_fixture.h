#pragma once
// A SQLite file with the visits table of the data-layer tests, queries over
// it as the windows make them, errors that reach the module's handler
// recorded instead of shown, and helpers that drive a grid's widgets.
#include "common/window_driver.h"
#include "platform/db/data_layer_fixture.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace visits::test {

// Errors that reach the module's exception handler, while it lives.
class RecordedErrors {
public:
    RecordedErrors()
    {
        ui::setExceptionHandler([this](std::exception_ptr error) { texts << ui::errorMessage(error); });
    }
    ~RecordedErrors() { ui::setExceptionHandler(nullptr); }
    QStringList texts;
};

// Lets the views do what they left for the event loop (laying out, reading
// the rows that fill them).
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class GridFixture : public DataLayerTest<SqliteEngine> {
protected:
    // id, nome, valor, entrada of the three rows, in id order.
    std::unique_ptr<db::Query> list(QStringList sql = {QStringLiteral("SELECT id, nome, valor, entrada FROM visita"),
                                                       QStringLiteral("ORDER BY id")})
    {
        auto q = std::make_unique<db::Query>();
        q->setObjectName(QStringLiteral("MainTable"));
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setCachedUpdates(true);
        q->setSql(sql);
        update.modifySql = {QStringLiteral("UPDATE visita SET nome = :NOME, valor = :VALOR, entrada = :ENTRADA"),
                            QStringLiteral(" WHERE id = :OLD_ID")};
        update.insertSql = {QStringLiteral("INSERT INTO visita (id, nome, valor, entrada)"),
                            QStringLiteral("VALUES (:ID, :NOME, :VALOR, :ENTRADA)")};
        update.deleteSql = {QStringLiteral("DELETE FROM visita WHERE id = :OLD_ID")};
        q->setUpdateObject(&update);
        return q;
    }

    // Shows a grid widget in a window of its own, active, laid out, with
    // the rows it reads to fill its height.
    template <typename W>
    void show(W &grid, int width = 600, int height = 300)
    {
        grid.resize(width, height);
        grid.show();
        activate(&grid);
        settle();
    }

    static void clickTitle(ui::GridView *view, int column)
    {
        QHeaderView *header = view->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    static QPoint cellCentre(ui::GridView *view, int row, int column)
    {
        return view->visualRect(view->model()->index(row, column)).center();
    }

    RecordedErrors errors;
};

} // namespace visits::test
