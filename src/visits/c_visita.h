#pragma once
// The visit list's layout layer: the list template with the grid DBGrid1 over
// DS_MainTable, read-only, filling the window under whatever the window puts
// above it, with the register's ten columns. A title click sorts (the
// template's CliqueTitulo); a double click runs DBGrid1DblClick. Tab leaves
// the grid for the next control rather than moving between its cells.
#include "templates/entry_grid5.h"

namespace visits::ui {
class DbGrid;
}

namespace visits::visitas {

class TCF_Visita : public templates::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_Visita(QWidget *parent = nullptr);

    ui::DbGrid *DBGrid1;

    virtual void DBGrid1DblClick(QObject *sender);
};

} // namespace visits::visitas
