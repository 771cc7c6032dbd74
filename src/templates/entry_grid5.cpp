/*
 * Builds the list window's toolbar, menu, queries and captions in the constructor, then runs its
 * actions. On show the criteria table opens first, then the user's rights are read and MainTable
 * opens; its open, post and delete signals lead to Ativa_Desativa_Botoes, which sets the buttons
 * from the rights and the presence of rows. Menu items press their toolbar buttons, so both take
 * one path. Filter criteria travel from Q_Criterio_Filtro2 to a short-lived dialog and, when
 * accepted, back. Print and export share listedGrid to choose what to list.
 */
#include "templates/entry_grid5.h"

#include "common/routines.h"
#include "data/data_base.h"
#include "export/csv_export.h"
#include "platform/report/query_source.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/i18n/translator.h"
#include "platform/ui/data_source.h"
#include "platform/ui/banded_table_view.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/table_view.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/tool_buttons.h"
#include "platform/ui/wait_cursor.h"
#include "printing/imprime_listagem.h"
#include "common/enter_key.h"
#include "templates/filter/criteria_table.h"
#include "templates/filter/filtro_global2.h"
#include "templates/rights.h"
#include "templates/title_sort.h"

#include <QApplication>
#include <QBoxLayout>
#include <QTableView>
#include <stdexcept>

namespace visits::templates {

namespace {

// Common start of the window's two queries. With cached updates on, posted rows stay in the query
// until they are applied.
db::Query *makeQuery(QObject *owner, const char *name)
{
    auto *query = new db::Query(owner);
    query->setObjectName(QString::fromLatin1(name));
    query->setDatabaseName(data::dataBaseAlias());
    query->setCachedUpdates(true);
    return query;
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent) : TemplateForm(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowTitle(QStringLiteral("EntryGrid5"));
    setResizable(true);
    resize(619, 323);
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    setFont(font);

    // The tool band: a 41-pixel panel around the white strip, the buttons and the line.
    Template_Panel1 = new QFrame(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    Template_Panel1->setFixedHeight(41);
    auto *band = new QVBoxLayout(Template_Panel1);
    band->setContentsMargins(0, 0, 0, 0);
    // The cast is unchecked: the base class must already have given the window a box layout that
    // holds Panel_ToolBar.
    auto *windowLayout = static_cast<QBoxLayout *>(layout());
    // The strip has to leave the window's layout before the band takes it over; the band then goes
    // in at index 0, so the toolbar stays above whatever a derived window adds later.
    windowLayout->removeWidget(Panel_ToolBar);
    Panel_ToolBar->setParent(Template_Panel1);
    // The strip takes 38 of the band's 41 pixels and the stretch below it takes the other 3.
    Panel_ToolBar->setFixedHeight(38);
    band->addWidget(Panel_ToolBar);
    band->addStretch(1);
    windowLayout->insertWidget(0, Template_Panel1);

    Template_Separator1 = addSeparator("Template_Separator1", 5, false);
    // Buttons made with a null caption get their text at the end of the constructor, from the
    // translator or from traduzExportacao.
    B_Novo = addButton("B_Novo", nullptr, "Cria um novo registro");
    B_Altera = addButton("B_Altera", nullptr, "Altera o registro corrente");
    B_Exclui = addButton("B_Exclui", nullptr, "Exclui o registro corrente");
    Template_Separator2 = addSeparator("Template_Separator2", 8, true);
    B_Localiza = addButton("B_Localiza", nullptr, "Localiza um registro");
    B_Pesquisa_Principal = addButton("B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
    B_Pesquisa_Principal->hide();
    B_Filtro = addButton("B_Filtro", nullptr, "Filtra os dados");
    B_Print = addButton("B_Print", nullptr, "Imprime relatório de conferência");
    B_Exporta = addButton("B_Exporta", nullptr, "Exporta as linhas para uma planilha (CSV)");
    Template_Separator3 = addSeparator("Template_Separator3", 8, true);
    B_Sair = addButton("B_Sair", nullptr, "Fechar a janela");
    // B_Novo has no handler of its own: the derived window connects one.
    ui::onClick(B_Altera, this, &TF_EntryGrid5::B_AlteraClick);
    ui::onClick(B_Exclui, this, &TF_EntryGrid5::B_ExcluiClick);
    ui::onClick(B_Localiza, this, &TF_EntryGrid5::B_LocalizaClick);
    ui::onClick(B_Filtro, this, &TF_EntryGrid5::B_FiltroClick);
    ui::onClick(B_Print, this, &TF_EntryGrid5::B_PrintClick);
    ui::onClick(B_Exporta, this, &TF_EntryGrid5::B_ExportaClick);
    ui::onClick(B_Sair, this, &TF_EntryGrid5::B_SairClick);

    PopupMenu1 = addMenu("PopupMenu1");
    // The handler is kept as a member pointer, so calling it stays virtual and an override in a
    // derived window also runs for the shortcut. The inner lambda copies the pointer because it is
    // called long after the constructor has returned.
    auto twin = [this](const char *name, const QKeySequence &keys, QToolButton *button,
                       void (TF_EntryGrid5::*handler)(QObject *)) {
        // The item runs its own handler, which presses the button.
        return ui::makeMenuTwin(PopupMenu1, this, QString::fromLatin1(name), QString(), keys, button,
                                [this, handler](QAction *item) { (this->*handler)(item); });
    };
    Novo1 = twin("Novo1", QKeySequence(Qt::Key_Insert), B_Novo, &TF_EntryGrid5::Novo1Click);
    Altera1 = twin("Altera1", QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera, &TF_EntryGrid5::Altera1Click);
    Exclui1 = twin("Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui, &TF_EntryGrid5::Exclui1Click);
    N1 = ui::makeMenuSeparator(PopupMenu1, QStringLiteral("N1"));
    Filtro1 = twin("Filtro1", QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro, &TF_EntryGrid5::Filtro1Click);
    Imprime1 = twin("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P), B_Print, &TF_EntryGrid5::Imprime1Click);
    Exporta1 = twin("Exporta1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), B_Exporta,
                    &TF_EntryGrid5::Exporta1Click);
    N2 = ui::makeMenuSeparator(PopupMenu1, QStringLiteral("N2"));
    Sair1 = twin("Sair1", QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair, &TF_EntryGrid5::Sair1Click);

    MainTable = makeQuery(this, "MainTable");
    UPD_MainTable = new db::UpdateSql(this);
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
    MainTable->setUpdateObject(UPD_MainTable);
    DS_MainTable = new ui::DataSource(this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable->setDataSet(MainTable);
    // These lambdas call virtual handlers. A window that overrides one must call the inherited
    // handler, or Ativa_Desativa_Botoes itself, to keep the buttons in step with the rows.
    MainTable->afterOpen.connect([this](db::Query &q) { MainTableAfterOpen(q); });
    MainTable->afterPost.connect([this](db::Query &q) { MainTableAfterPost(q); });
    MainTable->afterDelete.connect([this](db::Query &q) { MainTableAfterDelete(q); });

    Q_Criterio_Filtro2 = makeQuery(this, "Q_Criterio_Filtro2");
    Upd_Criterio = new db::UpdateSql(this);
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
    // Gives the query a statement that returns no rows, so the table holds only the criteria that
    // CopiaRegistros puts in it.
    setUpCriteriaTable(*Q_Criterio_Filtro2, *Upd_Criterio);

    // Captions that read the same in every language (and every hint) are set above, in code.
    siLang_F_EntryGrid5 = new i18n::Translator(this, "TF_EntryGrid5");
    siLang_F_EntryGrid5->setObjectName(QStringLiteral("siLang_F_EntryGrid5"));
    // The last argument of each entry names the button or menu item that gets the caption. A
    // button and its menu twin need an entry each, even when the text is the same, as for B_Novo
    // and Novo1.
    siLang_F_EntryGrid5->captions({
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Novo", "B_Novo"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Novo", "Novo1"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Altera", "B_Altera"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Altera", "Altera1"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Exclui", "B_Exclui"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Exclui", "Exclui1"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Localiza", "B_Localiza"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Filtro", "B_Filtro"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Filtro", "Filtro1"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Imprime", "B_Print"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Imprime", "Imprime1"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Sair", "B_Sair"),
        QT_TRANSLATE_NOOP3("TF_EntryGrid5", "&Sair", "Sair1"),
    });
    // The listing's title, before the window's caption.
    siLang_F_EntryGrid5->messages({QT_TRANSLATE_NOOP3("TF_EntryGrid5", "Listagem ", "IDS_0")});
    exporting::traduzExportacao(this); // B_Exporta, Exporta1 and the export's dialogs
}

void TF_EntryGrid5::FormCreate(QObject *) { common::setLogHabilitado(true); }

// A derived window must have set MainTable's SQL and parameters before this runs. The rights are
// read before MainTable opens because the open signal already computes the button states from
// them; the last call sets the buttons even if the open raised no signal.
void TF_EntryGrid5::FormShow(QObject *)
{
    Q_Criterio_Filtro2->open(); // no criteria yet
    QCoreApplication::processEvents(); // the window paints before the queries run
    const UserRights rights = readUserRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    MainTable->open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QObject *, CloseAction &)
{
    Q_Criterio_Filtro2->close(); // the stored criteria are forgotten
}

// MainTable stays open after FormClose, so its rows can still be read until the window is
// destroyed.
void TF_EntryGrid5::FormDestroy(QObject *) { MainTable->close(); }

void TF_EntryGrid5::FormKeyPress(QObject *, int &key) { common::enterKey(this, key, common::MultiLineText::MovesOn); }

void TF_EntryGrid5::MainTableAfterOpen(db::Query &) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::Query &) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::Query &) { Ativa_Desativa_Botoes(); }

// With no rows, edit, delete, print and export go off while new depends on the insert right alone.
// With 3 rows and NO_Delete set, only delete is off among those four. NO_Update plays no part: the
// detail window shows the row read-only to users without that right, so edit remains their way to
// view it.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // A button the window hides keeps its enabled state.
    auto set = [this](QToolButton *button, bool enabled) {
        // isVisibleTo tells whether the button itself is hidden, even while the window is not yet
        // on screen; isVisible would be false for every button then and none would be updated.
        if (button->isVisibleTo(this))
            button->setEnabled(enabled);
    };
    // Set even when the button is hidden, so Novo1 follows the insert right in either case.
    B_Novo->setEnabled(!NO_Insert);
    // A closed query counts as having no rows, and isEmpty is asked only of an open one.
    const bool rows = MainTable->isActive() && !MainTable->isEmpty();
    set(B_Altera, rows);
    set(B_Exclui, rows && !NO_Delete);
    set(B_Print, rows);
    set(B_Exporta, rows);
    // The items copy the buttons' resulting state rather than the conditions above, so the item of
    // a hidden button keeps its state too.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
    Exporta1->setEnabled(B_Exporta->isEnabled());
}

void TF_EntryGrid5::CliqueTitulo(ui::DbGrid *grid, int column)
{
    // A column outside the grid is ignored: in a grid of 5 columns, -1 and 5 do nothing.
    if (column >= 0 && column < int(grid->columns().size()))
        sortByGridColumn(*grid, grid->column(column).fieldName, WhereMarkerRule::WhenSqlHasNone);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::TableView *pGrid, int)
{
    ui::WaitCursor wait;
    // The focused column decides, not the column number passed in; without a focused column
    // nothing is sorted.
    const int focused = pGrid->focusedColumn();
    if (focused < 0)
        return;
    // An unsorted or descending column gives ASC, an ascending one DESC, so repeated clicks
    // alternate once the view shows the new order.
    const bool ascending = pGrid->sortOrder(focused) == ui::SortOrder::Ascending;
    const QString direction = common::IIf(ascending, QStringLiteral("DESC"), QStringLiteral("ASC")).toString();
    // The search goes by object name through all the window's descendants, so a view needs a name
    // that is unique in its window.
    auto *component = findChild<ui::TableView *>(pGrid->objectName());
    db::Query *query = component ? component->query() : nullptr;
    if (!query)
        throw std::runtime_error("No data set behind the view " + pGrid->objectName().toStdString());
    sortByField(*query, pGrid->column(focused).fieldName, direction, WhereMarkerRule::WhenSqlHasNone);
}

void TF_EntryGrid5::attachTitleClick(ui::DbGrid *grid)
{
    onTitleClick(grid, this, [this, grid](int column) { CliqueTitulo(grid, column); });
}

void TF_EntryGrid5::attachHeaderClick(ui::TableView *view)
{
    // The sort can throw, and an exception must not escape from a slot into Qt's event loop, hence
    // the guard. With this as context the connection ends with the window.
    connect(view, &ui::TableView::headerClicked, this, [this](ui::TableView *clicked, int column) {
        ui::guarded([&] { CliqueTituloCxGrid(clicked, column); });
    });
}

void TF_EntryGrid5::B_AlteraClick(QObject *) {}
void TF_EntryGrid5::B_ExcluiClick(QObject *) {}

void TF_EntryGrid5::B_LocalizaClick(QObject *)
{
    // A pending edit in a criteria field is finished: no control keeps the focus.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

// The two queries must be different, since closing the target would drop the rows to be copied.
// They need the same columns in the same order, as field i of one goes to field i of the other. An
// empty source leaves the target open and empty.
void TF_EntryGrid5::CopiaRegistros(db::Query &target, db::Query &source)
{
    target.close();
    target.open(); // empty: the table never returns rows from the database
    source.first();
    while (!source.eof()) {
        target.append();
        for (int i = 0; i < source.fieldCount(); ++i)
            target.field(i).setValue(source.field(i).value());
        // The source may move on before the post, because the values already sit in the target's
        // new row.
        source.next();
        target.post();
    }
}

void TF_EntryGrid5::B_FiltroClick(QObject *)
{
    // The dialog lives for this action only, and is released on every path.
    struct Release {
        // A reference to the member pointer, so that the destructor clears F_FiltroGlobal2 itself
        // and not a copy.
        TF_FiltroGlobal2 *&dialog;
        ~Release()
        {
            // The deletion waits for the event loop, so events still on their way to the dialog
            // find it alive.
            dialog->deleteLater();
            dialog = nullptr;
        }
    };
    F_FiltroGlobal2 = new TF_FiltroGlobal2(this);
    // Has to come after the assignment above, as it releases whatever the member points to; it
    // also runs when a copy or Filtro throws.
    const Release release{F_FiltroGlobal2};
    // The dialog works on its own copy of the criteria, so leaving it without OK keeps the stored
    // ones as they were.
    CopiaRegistros(*F_FiltroGlobal2->Q_Criterio, *Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(*MainTable);
    if (F_FiltroGlobal2->OK)
        CopiaRegistros(*Q_Criterio_Filtro2, *F_FiltroGlobal2->Q_Criterio);
}

// When no grid is set, source is left untouched; B_ExportaClick counts on that to begin its own
// search with an empty data set.
bool TF_EntryGrid5::listedGrid(printing::ListingSource &source) const
{
    // Exactly one source: the plain grid, else the table view, else the
    // banded view.
    if (Grid)
        source = printing::listingSource(Grid);
    else if (cxGridTV)
        source = printing::listingSource(cxGridTV);
    else if (cxGridBandTV)
        source = printing::listingSource(cxGridBandTV);
    else
        return false;
    return true;
}

void TF_EntryGrid5::B_PrintClick(QObject *)
{
    printing::ListingSource source;
    // The message ends in a space, so a window titled Clientes is listed as "Listagem Clientes".
    // Without a grid nothing is printed.
    if (listedGrid(source))
        printing::ImprimeListagem(source, siLang_F_EntryGrid5->text("IDS_0") + windowTitle(), this);
}

void TF_EntryGrid5::B_ExportaClick(QObject *)
{
    // The grid Print lists, or else the window's grid over MainTable (a
    // window sets Grid only when it prints).
    printing::ListingSource source;
    if (!listedGrid(source)) {
        // The first match fills source.dataSet and so blocks the later ones; a table view is taken
        // only when no plain grid shows MainTable.
        for (ui::DbGrid *grid : findChildren<ui::DbGrid *>())
            if (!source.dataSet && grid->query() == MainTable)
                source = printing::listingSource(grid);
        for (ui::TableView *view : findChildren<ui::TableView *>())
            if (!source.dataSet && view->query() == MainTable)
                source = printing::listingSource(view);
    }
    if (!source.dataSet)
        return;
    std::vector<exporting::CsvColumn> columns;
    // Of 5 columns with the second hidden, the file gets 4, in their listed order.
    for (const printing::ListingColumn &column : source.columns)
        if (column.visible)
            columns.push_back({column.title, column.field});
    report::QuerySource rows(source.dataSet); // the statement read again, row by row
    exporting::exportaCsv(this, columns, rows, windowTitle());
}

void TF_EntryGrid5::B_SairClick(QObject *) { close(); }

// click() does nothing on a disabled button, so a shortcut obeys the same enabling as the toolbar.
// Calling the B_ handlers directly would bypass that.
void TF_EntryGrid5::Novo1Click(QObject *) { B_Novo->click(); }
void TF_EntryGrid5::Altera1Click(QObject *) { B_Altera->click(); }
void TF_EntryGrid5::Exclui1Click(QObject *) { B_Exclui->click(); }
void TF_EntryGrid5::Filtro1Click(QObject *) { B_Filtro->click(); }
void TF_EntryGrid5::Imprime1Click(QObject *) { B_Print->click(); }
void TF_EntryGrid5::Exporta1Click(QObject *) { B_Exporta->click(); }
void TF_EntryGrid5::Sair1Click(QObject *) { B_Sair->click(); }

} // namespace visits::templates
