#pragma once
// What the module's search dialogs share: a modal window titled "Pesquisa "
// with the buttons B_OK, B_Cancela and B_Tabela (never shown) on its tool
// band, the lookup query `Query` on the alias Data_Base, and the window's
// context menu PopupMenu1 (search with F3, OK with Enter, cancel with Esc).
// The keys are routed by the window itself: Enter searches where the dialog
// says it does (its text box or search panel) and accepts anywhere else, F3
// searches while the menu's search entry is enabled, Esc cancels.
#include "common/global_form5.h"
#include "platform/i18n/translator.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace visits::db {
class Query;
}
namespace visits::ui {
class DbGrid;
class KeyPreview;
}

namespace visits::search {

class SearchForm : public common::TF_Global_Form5 {
    Q_OBJECT
public:
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Tabela;
    db::Query *Query;
    QMenu *PopupMenu1;
    QAction *Localizar1; // the menu's search entry (F3)
    QAction *N1;
    QAction *OK1;      // Enter
    QAction *Cancela1; // Esc
    QMenu *PopupMenu2;   // the search panel's menu: the dialog puts it on its text box or panel
    QAction *Localizar2; // Enter there: search, then the grid
    i18n::Translator *siLang_SearchForm; // the texts the dialogs share

    // Accept: the window closes with OK.
    void B_OKClick(QObject *sender);
    // Cancel: the window closes without a result.
    void B_CancelaClick(QObject *sender);

protected:
    // A dialog's own translator names the menu's search entry Localizar1.
    explicit SearchForm(QWidget *parent = nullptr);

    // Shows the window modally; true when it closed with OK.
    bool runModal();

    // The dialog's search, run by F3 and the menu entry.
    virtual void search() = 0;
    // Whether Enter in this control searches (and then focuses the grid)
    // instead of accepting.
    virtual bool searchesOnEnter(const QWidget *control) const = 0;
    // The control that shows the rows.
    virtual QWidget *grid() const = 0;

    // The search started by Enter: the search, then the focus to the grid.
    // When the search ends early (a silent abort) the focus stays.
    void searchThenFocusGrid();

    // Puts `menu` up as the context menu of `control`.
    void useContextMenu(QWidget *control, QMenu *menu);

    // The plain grid DBGrid1 over Query, read-only, filling the rest of the
    // window: a double click accepts, its menu is the window's.
    ui::DbGrid *addGrid();

    // Closes Query when it goes: Open closes it on every path.
    struct QueryCloser {
        db::Query *query;
        ~QueryCloser();
    };
    QueryCloser closingQuery() const { return {Query}; }

private:
    bool previewKey(int key);

    ui::KeyPreview *keys_;
};

} // namespace visits::search
