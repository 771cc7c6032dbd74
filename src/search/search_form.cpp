/*
 * Builds the modal window the search dialogs share and routes its buttons, menu entries and keys
 * to three actions: search, accept and cancel. The constructor wires everything up front, while
 * search(), searchesOnEnter() and grid() are answered by the derived dialog when an action fires.
 * Accept and cancel both end in done(), whose result runModal() turns into true or false. The one
 * Query is shared by the grid, the searches and the closing guard.
 */
#include "search/search_form.h"

#include "data/data_base.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/tool_buttons.h"

#include <QApplication>
#include <QKeyEvent>

namespace visits::search {

namespace {

QAction *menuItem(QMenu *menu, const char *name, const QKeySequence &shortcut)
{
    // The shortcut is shown in the menu; the window routes the key itself,
    // so that Enter can mean one thing in the text box and another elsewhere.
    auto *item = menu->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    return item;
}

} // namespace

SearchForm::SearchForm(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("SearchForm"));
    setWindowModality(Qt::ApplicationModal);

    B_OK = ui::makeToolButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    addToolButton(B_OK);
    B_Cancela = ui::makeToolButton(ToolBar1, QStringLiteral("B_Cancela"), QString(), QString());
    addToolButton(B_Cancela);
    B_Tabela = ui::makeToolButton(ToolBar1, QStringLiteral("B_Tabela"), QString(), QString());
    addToolButton(B_Tabela);
    B_Tabela->hide();
    ui::onClick(B_OK, this, &SearchForm::B_OKClick);
    ui::onClick(B_Cancela, this, &SearchForm::B_CancelaClick);

    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(data::dataBaseAlias());

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = menuItem(PopupMenu1, "Localizar1", QKeySequence(Qt::Key_F3));
    N1 = ui::makeMenuSeparator(PopupMenu1, QStringLiteral("N1"));
    OK1 = menuItem(PopupMenu1, "OK1", QKeySequence(Qt::Key_Return));
    OK1->setText(QStringLiteral("OK"));
    Cancela1 = menuItem(PopupMenu1, "Cancela1", QKeySequence(Qt::Key_Escape));
    // Runs the search alone, so the focus stays where it was; Enter in a search control goes
    // through searchThenFocusGrid instead. The virtual call happens when the entry fires, by which
    // time the derived dialog is fully built.
    connect(Localizar1, &QAction::triggered, this, [this] { ui::guarded([this] { search(); }); });
    connect(OK1, &QAction::triggered, this, [this] { ui::guarded([this] { B_OKClick(OK1); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { ui::guarded([this] { B_CancelaClick(Cancela1); }); });
    useContextMenu(this, PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Shows the same key as OK1. Which of the two Enter means is decided by the focus, in
    // previewKey.
    Localizar2 = menuItem(PopupMenu2, "Localizar2", QKeySequence(Qt::Key_Return));
    connect(Localizar2, &QAction::triggered, this, [this] { ui::guarded([this] { searchThenFocusGrid(); }); });

    // Combinations with Ctrl, Alt or Meta are left to the focused control. Shift and the keypad
    // flag are not tested, so Shift+Enter and the keypad's Enter act like plain Enter.
    keys_ = new ui::KeyPreview(this, [this](QKeyEvent *event) {
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        return previewKey(event->key());
    });
    keys_->setEnabled(true);

    siLang_SearchForm = new i18n::Translator(this, "SearchForm");
    siLang_SearchForm->setObjectName(QStringLiteral("siLang_SearchForm"));
    siLang_SearchForm->title(QT_TRANSLATE_NOOP3("SearchForm", "Pesquisa ", "F_Pesquisa"));
    // The radio button captions go by the object names that WordSearchControls gives its buttons;
    // a name changed there must change here too.
    siLang_SearchForm->captions({
        QT_TRANSLATE_NOOP3("SearchForm", "&Cancela", "B_Cancela"),
        QT_TRANSLATE_NOOP3("SearchForm", "&Tabela", "B_Tabela"),
        QT_TRANSLATE_NOOP3("SearchForm", "Cancela", "Cancela1"),
        QT_TRANSLATE_NOOP3("SearchForm", "&Maiúsculas", "RadioMaiuscula"),
        QT_TRANSLATE_NOOP3("SearchForm", "Mi&núsculas", "RadioMinuscula"),
        QT_TRANSLATE_NOOP3("SearchForm", "&Idêntico", "RadioIdentico"),
    });
}

// Goes through the virtual done(), so a dialog that overrides it sees every accept and cancel made
// here.
void SearchForm::B_OKClick(QObject *) { done(QDialog::Accepted); }

void SearchForm::B_CancelaClick(QObject *) { done(QDialog::Rejected); }

bool SearchForm::runModal()
{
    setResult(QDialog::Rejected);
    return exec() == QDialog::Accepted;
}

void SearchForm::searchThenFocusGrid()
{
    search(); // a silent abort ends the action here
    // A search can close the window itself, for instance by accepting a single row, and then there
    // is no grid to focus.
    if (isVisible())
        grid()->setFocus(Qt::OtherFocusReason);
}

void SearchForm::useContextMenu(QWidget *control, QMenu *menu)
{
    // With this policy Qt emits the signal used below instead of showing the control's own menu,
    // such as a text box's edit menu.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, menu,
            [control, menu](const QPoint &at) { menu->popup(control->mapToGlobal(at)); });
}

ui::DbGrid *SearchForm::addGrid()
{
    auto *grid = new ui::DbGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setQuery(Query);
    grid->setReadOnly(true);
    contentLayout()->addWidget(grid, 1);
    connect(grid, &ui::DbGrid::doubleClicked, this, [this, grid] { ui::guarded([&] { B_OKClick(grid); }); });
    useContextMenu(grid->view(), PopupMenu1);
    return grid;
}

// Runs on normal return, early return and exception alike. The guard does not own the query, and
// the caller must keep it in a named variable, since a discarded temporary would close the query
// at once.
SearchForm::QueryCloser::~QueryCloser() { query->close(); }

bool SearchForm::previewKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The focus widget is null when no control has the focus, so each searchesOnEnter must
        // accept null.
        if (searchesOnEnter(QApplication::focusWidget()))
            ui::guarded([this] { searchThenFocusGrid(); });
        else
            OK1->trigger();
        return true;
    case Qt::Key_F3:
        if (Localizar1->isEnabled())
            Localizar1->trigger();
        // F3 counts as handled even while the search entry is disabled.
        return true;
    case Qt::Key_Escape:
        Cancela1->trigger();
        return true;
    default:
        return false;
    }
}

} // namespace visits::search
