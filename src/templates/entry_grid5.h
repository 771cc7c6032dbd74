#pragma once
// The list window template. A list window shows the rows of MainTable in a
// grid that the derived window places under the toolbar, and offers new,
// edit, delete, locate, filter, print, export (CSV) and close. The template carries the
// toolbar and its context menu with shortcuts, the query trio MainTable /
// UPD_MainTable / DS_MainTable, the user's rights read at show, the buttons'
// enabling, sorting by a column title, the filter action (criteria kept in
// Q_Criterio_Filtro2 from show to close), the print action's choice of what
// to list, and Enter-key navigation (with key preview on).
//
// A derived window: gives MainTable its SQL and parameters and UPD_MainTable
// its statements; places a grid over DS_MainTable and attaches CliqueTitulo
// to its title click (attachTitleClick); sets Grid (or cxGridTV,
// cxGridBandTV) before the inherited print runs; connects B_Novo's click and
// overrides B_AlteraClick, B_ExcluiClick and B_LocalizaClick; turns key
// preview on for the Enter-key navigation. Make it with common::createForm.
#include "printing/listagem5.h"
#include "templates/template_form.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

namespace visits::db {
class Query;
class UpdateSql;
}
namespace visits::i18n {
class Translator;
}
namespace visits::ui {
class BandedTableView;
class DataSource;
class DbGrid;
class TableView;
}

namespace visits::templates {

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public TemplateForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);

    QMenu *PopupMenu1;
    QAction *Novo1, *Altera1, *Exclui1, *N1, *Filtro1, *Imprime1, *N2, *Sair1;
    QAction *Exporta1; // after Imprime1
    db::Query *MainTable;
    ui::DataSource *DS_MainTable;
    db::UpdateSql *UPD_MainTable;
    db::Query *Q_Criterio_Filtro2;
    db::UpdateSql *Upd_Criterio;
    QFrame *Template_Panel1;
    QToolButton *B_Novo, *B_Altera, *B_Exclui, *B_Localiza, *B_Pesquisa_Principal, *B_Filtro, *B_Print, *B_Sair;
    QToolButton *B_Exporta; // after B_Print
    QFrame *Template_Separator1, *Template_Separator2, *Template_Separator3;
    i18n::Translator *siLang_F_EntryGrid5;

    // For derived windows; the template never sets them.
    QObject *Report = nullptr;
    ui::DbGrid *Grid = nullptr;       // the plain grid Print lists
    ui::TableView *cxGridTV = nullptr;           // the table view Print lists when Grid is not set
    ui::BandedTableView *cxGridBandTV = nullptr; // the banded view Print lists when neither is set
    QStringList ReportFields;
    QString Log_Korve;                // the audit text a derived window composes

    // Rights read at show (true forbids).
    bool noInsert() const { return NO_Insert; }
    bool noUpdate() const { return NO_Update; }
    bool noDelete() const { return NO_Delete; }

    // Handlers.
    void FormCreate(QObject *sender) override;
    void FormShow(QObject *sender) override;
    void FormClose(QObject *sender, CloseAction &action) override;
    void FormDestroy(QObject *sender) override;
    void FormKeyPress(QObject *sender, int &key) override;
    virtual void MainTableAfterOpen(db::Query &dataSet);
    virtual void MainTableAfterPost(db::Query &dataSet);
    virtual void MainTableAfterDelete(db::Query &dataSet);
    virtual void Ativa_Desativa_Botoes();
    // Sorts the grid's query by the column's field.
    virtual void CliqueTitulo(ui::DbGrid *grid, int column);
    // Sorts by the view's focused column (the clicked one, as the view
    // focuses it before it reports the click): descending when that column
    // is sorted ascending, ascending otherwise. The query sorted is the one
    // behind the window's component named like the view.
    virtual void CliqueTituloCxGrid(ui::TableView *pGrid, int Column);
    virtual void B_AlteraClick(QObject *sender);
    virtual void B_ExcluiClick(QObject *sender);
    virtual void B_LocalizaClick(QObject *sender);
    virtual void B_FiltroClick(QObject *sender);
    virtual void B_PrintClick(QObject *sender);
    // Writes the rows of the grid Print lists to a CSV file: its visible
    // columns in order, with their titles and display texts, every row of its
    // query read again one at a time.
    virtual void B_ExportaClick(QObject *sender);
    virtual void B_SairClick(QObject *sender);
    virtual void Novo1Click(QObject *sender);
    virtual void Altera1Click(QObject *sender);
    virtual void Exclui1Click(QObject *sender);
    virtual void Filtro1Click(QObject *sender);
    virtual void Imprime1Click(QObject *sender);
    virtual void Exporta1Click(QObject *sender);
    virtual void Sair1Click(QObject *sender);

    // Copies every row of one criteria table into another (emptied first),
    // column by column by position; the source ends after its last row.
    void CopiaRegistros(db::Query &target, db::Query &source);

    // Runs CliqueTitulo on a click on one of the grid's column titles.
    void attachTitleClick(ui::DbGrid *grid);
    // Runs CliqueTituloCxGrid on a click on one of the view's column headers.
    void attachHeaderClick(ui::TableView *view);

private:
    // The grid Print lists and Export writes; false when the window has none.
    bool listedGrid(printing::ListingSource &source) const;

    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr; // the filter dialog while a filter action runs
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

} // namespace visits::templates
