/*
 * Holds the one text source that the grids share and tells existing grids when it is replaced.
 */
#include "platform/ui/grid_texts.h"

#include "platform/ui/grid_view.h"

#include <QApplication>
#include <QWidget>

namespace visits::ui {

namespace {

GridTextSource &source()
{
    static GridTextSource current;
    return current;
}

} // namespace

void setGridTextSource(GridTextSource text)
{
    source() = std::move(text);
    // The source may be set before the application object exists; there are no widgets to notify
    // then.
    if (!qApp)
        return;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *grid = qobject_cast<GridView *>(widget))
            grid->textsChanged();
}

QString gridText(const char *id, const QString &builtIn)
{
    const GridTextSource &text = source();
    return text ? text(QString::fromLatin1(id), builtIn) : builtIn;
}

} // namespace visits::ui
