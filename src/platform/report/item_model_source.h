#pragma once
// Rows of any item model, by row, with the display texts of its columns.
// Fields are named by the model's horizontal header texts unless names are
// given. A model that can fetch more rows is asked to as the rows run out.
#include "platform/report/row_source.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QStringList>

namespace visits::report {

class ItemModelSource : public RowSource {
public:
    explicit ItemModelSource(QAbstractItemModel *model, QStringList fieldNames = {});

    void restart() override { row_ = -1; }
    bool next() override;
    bool skip(int rows) override;
    int column(const QString &field) const override;
    QString text(int column) const override;

private:
    bool hasRow(int row);

    QPointer<QAbstractItemModel> model_;
    QStringList fieldNames_;
    int row_ = -1;
};

} // namespace visits::report
