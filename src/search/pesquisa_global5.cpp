/*
 * Specializes the shared panel dialog with a search that can finish the lookup by itself and with
 * hidden ROWID columns. Open wraps the statement and passes pick a step that adjusts the field
 * list once the defaults are set. Searches go through B_LocalizaClick, which decides from the row
 * count whether to accept. Each opening of Query runs hideRowid, so the columns follow the
 * statement after searches and sorts too.
 */
#include "search/pesquisa_global5.h"

#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/shared_window.h"
#include "platform/ui/tool_buttons.h"
#include "platform/ui/wait_cursor.h"

namespace visits::search {

namespace {

const QString rowid = QStringLiteral("ROWID");

} // namespace

TF_PesquisaGlobal5 *F_PesquisaGlobal5() { return ui::sharedWindow<TF_PesquisaGlobal5>(); }
void setF_PesquisaGlobal5(TF_PesquisaGlobal5 *window) { ui::sharedWindow<TF_PesquisaGlobal5>() = window; }

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : PanelSearchForm(operators(), 54, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);

    B_Localiza = ui::makeToolButton(ToolBar1, QStringLiteral("B_Localiza"), QString(), QString());
    addToolButton(B_Localiza);
    // textChanged fires on changes alone, so the state for the empty text has to be set by hand.
    B_Localiza->setEnabled(false);
    ui::onClick(B_Localiza, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { ui::guarded([&] { Word_SearchChange(text); }); });
    useContextMenu(Word_Search, PopupMenu2);
    connect(Query, &db::Query::opened, this, [this] { hideRowid(); });

    siLang_F_PesquisaGlobal5 = new i18n::Translator(this, "TF_PesquisaGlobal5");
    siLang_F_PesquisaGlobal5->setObjectName(QStringLiteral("siLang_F_PesquisaGlobal5"));
    siLang_F_PesquisaGlobal5->captions({
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5", "&Localizar", "B_Localiza"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5", "&Localizar", "Localizar1"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5", "Localizar", "Localizar2"),
    });
    siLang_F_PesquisaGlobal5->hints({QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5", "Localiza um registro", "B_Localiza")});
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    return pick(wrappedStatement(SQL, OrderField), Style, DefaultField, DefaultOperator, ResultField, [this] {
        if (wordSearchMode()) {
            // The default was chosen among every field; now the ROWID entry goes.
            QStringList names;
            for (int i = 0; i < ComboBox1->count(); ++i)
                names << ComboBox1->itemText(i);
            // For the fields ROWID, ID, NAME and DefaultField 3, NAME is already selected and
            // stays so when the entry goes. Removing ROWID first would leave two entries and no
            // position 3.
            if (const int at = lastNamed(names, rowid); at >= 0)
                ComboBox1->removeItem(at);
        }
        // The button sits in the tool bar, outside Panel1, so hiding the panel in setMode does not
        // hide it.
        B_Localiza->setVisible(wordSearchMode());
    });
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject *)
{
    runWhere();
    switch (countToSecond(*Query)) {
    // Leaves the window open on the rows found; the exception also stops whatever the caller would
    // do next.
    case RowCount::Many: throw ui::SilentAbort();
    case RowCount::One: B_OKClick(B_Localiza); break;
    // With no rows the window stays open on an empty grid, and the user can try another text.
    case RowCount::None: break;
    }
}

void TF_PesquisaGlobal5::Word_SearchChange(const QString &text) { B_Localiza->setEnabled(!text.isEmpty()); }

// Calls the handler directly, without consulting the enabled state of B_Localiza.
void TF_PesquisaGlobal5::search() { B_LocalizaClick(Localizar1); }

bool TF_PesquisaGlobal5::searchesOnEnter(const QWidget *control) const
{
    return wordSearchMode() && control == Word_Search;
}

// Works on a copy of the grid's columns. If they still match the query's fields in number, name
// and order, they are kept with their settings and only the visible flags are checked; otherwise
// they are built anew from the fields.
void TF_PesquisaGlobal5::hideRowid()
{
    std::vector<ui::GridColumn> columns = DBGrid1->columns();
    bool same = int(columns.size()) == Query->fieldCount();
    for (int i = 0; same && i < Query->fieldCount(); ++i)
        same = columns[size_t(i)].fieldName == Query->field(i).fieldName();
    if (!same) {
        columns.clear();
        for (int i = 0; i < Query->fieldCount(); ++i)
            columns.emplace_back(Query->field(i).fieldName());
    }
    bool changed = !same;
    for (ui::GridColumn &column : columns) {
        // The field name is upper-cased first, so "RowId" is hidden as well.
        const bool shown = column.fieldName.toUpper() != rowid;
        changed = changed || column.visible != shown;
        column.visible = shown;
    }
    // The columns are set again only when something differs, so an ordinary repeated search leaves
    // the grid as it is.
    if (changed)
        DBGrid1->setColumns(std::move(columns));
}

} // namespace visits::search
