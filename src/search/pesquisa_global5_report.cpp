/*
 * Runs a lookup that returns one whole row or, with multiple selection, one value from each ticked
 * row. The caller fills parametrosPesquisa and calls Open, which opens the wrapped statement,
 * binds its fields to a fixed set of grid columns and makes a first search; the window shows only
 * if that search does not settle the answer. Ticks are cached edits of the field SEL in Query, and
 * a new search discards them. The parameters serve one Open: they are reset after an answer, a
 * refusal or a failure, so they must be filled again each time.
 */
#include "search/pesquisa_global5_report.h"

#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/messages.h"
#include "platform/ui/shared_window.h"
#include "platform/ui/table_view.h"
#include "platform/ui/tool_buttons.h"
#include "platform/ui/wait_cursor.h"
#include "templates/title_sort.h"

#include <QGridLayout>
#include <QShowEvent>
#include <QStyle>
#include <stdexcept>

namespace visits::search {

namespace {

// With multiple selection the caller's statement has to deliver a field of this name, as its first
// field: bindFields puts field 0 under the check column.
const QString selection = QStringLiteral("SEL");
const QColor currentText(Qt::white);
const QColor currentBackground(10, 36, 106);

QToolButton *iconButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    // Without focus of their own, the buttons leave the keyboard where it was, in the grid or in
    // the search text.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The setter stores into the same pointer that this getter reads; it neither deletes the old
// window nor creates one.
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report() { return ui::sharedWindow<TF_PesquisaGlobal5Report>(); }
void setF_PesquisaGlobal5Report(TF_PesquisaGlobal5Report *window) { ui::sharedWindow<TF_PesquisaGlobal5Report>() = window; }

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : SearchForm(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(526, 380);

    B_Localiza = ui::makeToolButton(ToolBar1, QStringLiteral("B_Localiza"), QString(), QString());
    addToolButton(B_Localiza);
    // Word_SearchChange runs on a change of the text, so the starting state is set here.
    B_Localiza->setEnabled(false);
    ui::onClick(B_Localiza, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);

    // The search panel: lists and text on the left, the letter-case options
    // at the right, the active-flag strip under the lists.
    pnlPesquisa = new QFrame(this);
    pnlPesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    controls_ = std::make_unique<WordSearchControls>(pnlPesquisa, operators());
    // The layout below uses the lists, the text and the radio buttons through this form's members,
    // so they have to be handed over first.
    controls_->exposeTo(*this);
    pnlAtivo = new QFrame(pnlPesquisa);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto *strip = new QHBoxLayout(pnlAtivo);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(chkAtivos);
    strip->addWidget(chkInativos);
    strip->addStretch(1);
    auto *panel = new QGridLayout(pnlPesquisa);
    panel->setContentsMargins(4, 2, 4, 2);
    panel->setVerticalSpacing(2);
    panel->addWidget(ComboBox1, 0, 0);
    panel->addWidget(ComboBox2, 0, 1);
    panel->addWidget(Word_Search, 1, 0, 1, 2);
    panel->addWidget(pnlAtivo, 2, 0, 1, 2);
    panel->addWidget(RadioMaiuscula, 0, 2);
    panel->addWidget(RadioMinuscula, 1, 2);
    panel->addWidget(RadioIdentico, 2, 2);
    panel->setColumnStretch(0, 2);
    panel->setColumnStretch(1, 1);
    contentLayout()->addWidget(pnlPesquisa);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { ui::guarded([&] { Word_SearchChange(text); }); });
    // The signal is clicked and not toggled on purpose: Qt does not emit clicked for setChecked,
    // so Open can preset the boxes without starting a search.
    for (QCheckBox *box : {chkAtivos, chkInativos})
        connect(box, &QCheckBox::clicked, this, [this, box] { ui::guarded([&] { chkAtivosClick(box); }); });

    // The query: the selection field is edited in memory; nothing reaches the database.
    UPD_Query = new db::UpdateSql(this);
    UPD_Query->setObjectName(QStringLiteral("UPD_Query"));
    Query->setCachedUpdates(true);
    Query->setUpdateObject(UPD_Query);

    cxGrid1DBTableView1 = new ui::TableView(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // The columns have fixed roles: 0 holds the tick, 1 up to activeColumn - 1 hold the
    // statement's fields, and activeColumn holds the flag. Field names are bound later, in Open
    // and bindFields.
    std::vector<ui::GridColumn> columns(gridColumns);
    columns[0].name = QStringLiteral("grdColunSelecionado");
    columns[0].width = 41;
    // These texts have to agree with the 1 and 0 that setTicks writes and with the "1" that answer
    // looks for.
    columns[0].checkedValue = QStringLiteral("1");
    columns[0].uncheckedValue = QStringLiteral("0");
    for (int i = 1; i < activeColumn; ++i) {
        // Names count from 1, so column 1 becomes cxGrid1DBTableView1Column2.
        columns[size_t(i)].name = QStringLiteral("cxGrid1DBTableView1Column%1").arg(i + 1);
        columns[size_t(i)].readOnly = true;
        columns[size_t(i)].titleAlignment = Qt::AlignCenter;
    }
    columns[activeColumn].name = QStringLiteral("grdAtivo");
    // The flag column is not shown; Open binds it to the flag field, whose value the cell painter
    // reads to choose the text colour.
    columns[activeColumn].visible = false;
    columns[activeColumn].readOnly = true;
    cxGrid1DBTableView1->setColumns(std::move(columns));
    cxGrid1DBTableView1->setQuery(Query);
    // The view as a whole is editable for the sake of the tick; the other columns carry their own
    // readOnly mark.
    cxGrid1DBTableView1->setReadOnly(false);
    contentLayout()->addWidget(cxGrid1DBTableView1, 1);
    cxGrid1DBTableView1->setCellPainter([this](ui::CellDraw &cell) {
        // The current cell colours win, so an inactive row does not show red while it is current.
        if (cell.current) {
            cell.textColor = currentText;
            cell.background = currentBackground;
            return;
        }
        // Anything but "1" counts as inactive, a null flag included. activeFilter_ is tested
        // first, so no value is looked up under an empty field name.
        const bool inactive = activeFilter_ && cxGrid1DBTableView1->value(cell.row, parametrosPesquisa.nomeCampoAtivo)
                                                       .toString() != QLatin1String("1");
        cell.textColor = inactive ? QColor(Qt::red) : QColor(Qt::black);
    });
    connect(cxGrid1DBTableView1, &ui::TableView::doubleClicked, this, [this](int row) {
        // A negative row means the double click hit no row, and accepting the current one would
        // surprise the user.
        if (row >= 0)
            ui::guarded([this] { cxGrid1DBTableView1DblClick(cxGrid1DBTableView1); });
    });
    // A title click sorts nothing here: no order is shown that the rows do not
    // have. The marks are cleared once the view has handled the click. (No
    // queued connection of the signal itself: that registers the module's
    // types in Qt's type registry, which outlives the module when a host
    // unloads it and loads it again.)
    connect(cxGrid1DBTableView1, &ui::TableView::headerClicked, this, [this] {
        // With this form as the context object, Qt drops the queued call if the form is destroyed
        // before it runs.
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (int i = 0; i < gridColumns; ++i)
                    cxGrid1DBTableView1->setSortOrder(i, ui::SortOrder::None);
            },
            Qt::QueuedConnection);
    });
    useContextMenu(cxGrid1DBTableView1->view(), PopupMenu1);

    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    b_SelecionarTodos = iconButton(pnlMultiplasSelecao, "b_SelecionarTodos", QStyle::SP_DialogApplyButton);
    b_DesmarcarTodos = iconButton(pnlMultiplasSelecao, "b_DesmarcarTodos", QStyle::SP_DialogResetButton);
    b_InverterSelecao = iconButton(pnlMultiplasSelecao, "b_InverterSelecao", QStyle::SP_BrowserReload);
    auto *bottom = new QHBoxLayout(pnlMultiplasSelecao);
    bottom->setContentsMargins(4, 2, 4, 2);
    bottom->addWidget(b_SelecionarTodos);
    bottom->addWidget(b_DesmarcarTodos);
    bottom->addWidget(b_InverterSelecao);
    bottom->addStretch(1);
    contentLayout()->addWidget(pnlMultiplasSelecao);
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { b_SelecionarTodosClick(b_SelecionarTodos); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { b_DesmarcarTodosClick(b_DesmarcarTodos); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { b_InverterSelecaoClick(b_InverterSelecao); }); });

    useContextMenu(Word_Search, PopupMenu2);

    siLang_F_PesquisaGlobal5Report = new i18n::Translator(this, "TF_PesquisaGlobal5Report");
    siLang_F_PesquisaGlobal5Report->setObjectName(QStringLiteral("siLang_F_PesquisaGlobal5Report"));
    siLang_F_PesquisaGlobal5Report->captions({
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5Report", "&Localizar", "B_Localiza"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5Report", "&Localizar", "Localizar1"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5Report", "Localizar", "Localizar2"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5Report", "Ativos", "chkAtivos"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5Report", "Inativos", "chkInativos"),
    });
    siLang_F_PesquisaGlobal5Report->hints({
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5Report", "Localiza um registro", "B_Localiza"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5Report", "Selecionar Todos", "b_SelecionarTodos"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5Report", "Desmarcar Todos", "b_DesmarcarTodos"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal5Report", "Inverter Seleção", "b_InverterSelecao"),
    });
    // B_LocalizaClick fetches this message by its key IDS_0.
    siLang_F_PesquisaGlobal5Report->messages({QT_TRANSLATE_NOOP3(
        "TF_PesquisaGlobal5Report", "Informe uma das situações, \"Ativo\" ou \"Inativo\" !", "IDS_0")});

    parametrosPesquisa.reset();
}

// Wraps the caller's statement as a derived table T, so a condition can name its result columns
// whatever WHERE or joins it has inside. Each call returns a fresh list with empty markers.
QStringList TF_PesquisaGlobal5Report::layout() const
{
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
            templates::whereMarker, templates::orderByMarker};
}

// A refusal and a failure both give nullopt. A list, even an empty one, means that a row or the
// window was accepted; with several rows and none ticked the list is empty.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    const QueryCloser closer = closingQuery();

    try {
        TParametrosPesquisa &p = parametrosPesquisa;
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        cxGrid1DBTableView1->setColumnVisible(0, multi);
        // This default applies when the caller named no flag field. It is a substring test over
        // the whole statement, and the field ATIVO must then be among the results, because the
        // search adds a condition on it.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        // This one switch governs the flag strip, the extra condition in B_LocalizaClick and the
        // red rows in the painter.
        activeFilter_ = !p.nomeCampoAtivo.isEmpty();
        pnlAtivo->setVisible(activeFilter_);
        if (activeFilter_) {
            cxGrid1DBTableView1->setColumnFieldName(activeColumn, p.nomeCampoAtivo);
            chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
            chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
        }

        Query->close();
        Query->setSql(layout());
        // Opened once without a condition so that bindFields can read the fields; the first search
        // then needs the field list to build its WHERE line.
        Query->open();

        B_Localiza->show();
        pnlPesquisa->show();
        Localizar1->setEnabled(true);
        bindFields();

        // The window's first search: one row left is the answer at once.
        setResult(QDialog::Rejected);
        // Each opening starts with the active rows, whatever was ticked in the shared window last
        // time.
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        // More than one row ends the search in a SilentAbort, which here just means that the
        // window is needed. Other exceptions go on to the outer handler and end the lookup.
        try {
            B_LocalizaClick(this);
        } catch (const ui::SilentAbort &) {
        }
        // The result was set to Rejected before the search, since an Accepted left from an earlier
        // use of this window would skip the dialog. If the search accepted its single row,
        // runModal is not called.
        const bool accepted = result() == QDialog::Accepted || runModal();
        if (!accepted)
            return std::nullopt;
        // Has to run before the reset, because it reads the selection mode and ResultField, and
        // before closer ends the query.
        QStringList list = answer();
        parametrosPesquisa.reset();
        return list;
    } catch (...) {
        parametrosPesquisa.reset();
        return std::nullopt;
    }
}

// Spreads the open query's fields over the grid columns, fills the field list and then trims it.
// The order matters: the length of the list at each stage decides which columns show and how wide
// they are.
void TF_PesquisaGlobal5Report::bindFields()
{
    const TParametrosPesquisa &p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    controls_->listFields(*Query);
    // Without multiple selection column 0 stays hidden and field 0 goes to column 1; with it field
    // 0 is SEL and goes to column 0.
    const int shift = multi ? 0 : 1;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const int column = i + shift;
        // activeColumn is reserved for the flag, so a field may not reach it. The exception makes
        // Open return nullopt.
        if (column >= activeColumn)
            throw std::runtime_error("More fields than the search grid has columns");
        cxGrid1DBTableView1->setColumnFieldName(column, Query->field(i).fieldName());
    }
    QStringList names;
    for (int i = 0; i < ComboBox1->count(); ++i)
        names << ComboBox1->itemText(i);
    // The flag is filtered through its check boxes, so it leaves the list of searchable fields.
    if (const int at = activeFilter_ ? lastNamed(names, p.nomeCampoAtivo) : -1; at >= 0)
        ComboBox1->removeItem(at);
    // For ID, NAME, ATIVO without multiple selection, the list is down to 2 and shown is 3:
    // columns 1 and 2 show and column 3, ATIVO, is hidden. Counting this way needs the flag to be
    // the statement's last field.
    const int shown = ComboBox1->count() + shift;
    for (int column = shift; column < activeColumn; ++column)
        cxGrid1DBTableView1->setColumnVisible(column, column < shown);
    if (multi) {
        ui::GridColumn check = cxGrid1DBTableView1->column(0);
        check.title = QStringLiteral(""); // no title at all
        cxGrid1DBTableView1->setColumn(0, check);
    }
    // SEL is still in the list here and counts with multiple selection: SEL, ID, NAME and CITY
    // make 4, so the columns get their own widths, while three entries share the grid's width.
    const bool ownWidths = ComboBox1->count() > 3;
    cxGrid1DBTableView1->setColumnsShareWidth(!ownWidths);
    if (ownWidths)
        cxGrid1DBTableView1->fitColumnsToContents();
    if (multi) {
        names.clear();
        for (int i = 0; i < ComboBox1->count(); ++i)
            names << ComboBox1->itemText(i);
        // SEL goes only now, after the counts above have used it; a tick is not something to
        // search by.
        if (const int at = lastNamed(names, selection); at >= 0)
            ComboBox1->removeItem(at);
    }
    // Selected after the removals, so DefaultField counts the entries that remain. For SEL, ID,
    // NAME with multiple selection, 2 means NAME.
    WordSearchControls::selectPosition(ComboBox1, p.DefaultField);
    WordSearchControls::selectPosition(ComboBox2, p.DefaultOperator);
}

QStringList TF_PesquisaGlobal5Report::answer()
{
    QStringList list;
    if (!Query->isActive())
        return list;
    // A tick still being edited is posted first; otherwise the loop below could miss it.
    if (Query->state() != db::Query::State::Browse)
        Query->post();
    const auto rowTexts = [this] {
        QStringList texts;
        // An empty query gives one empty text per field, so the length of the list still matches
        // the fields.
        for (int i = 0; i < Query->fieldCount(); ++i)
            texts << (Query->isEmpty() ? QString() : Query->field(i).asString());
        return texts;
    };
    if (!parametrosPesquisa.utilizaMultiplasSelecao)
        return rowTexts();
    // A single row is the answer without being ticked, and it comes back whole, as in single mode.
    // The caller must expect a row's fields here and not a list of one value.
    if (Query->recordCount() == 1) {
        Query->first();
        return rowTexts();
    }
    // The field object follows the current record, so it is looked up once. For SEL, ID, NAME and
    // ResultField 1, ticked rows with the IDs 7 and 9 give "7", "9".
    db::Field &tick = Query->fieldByName(selection);
    for (Query->first(); !Query->eof(); Query->next())
        if (tick.asString() == QLatin1String("1"))
            list << Query->field(parametrosPesquisa.ResultField).asString();
    return list;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject *)
{
    // Checked before the query is closed, so the rows and ticks on screen survive the refusal.
    if (activeFilter_ && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::messages().information(siLang_F_PesquisaGlobal5Report->text("IDS_0"));
        throw ui::SilentAbort();
    }
    {
        ui::WaitCursor wait;
        Query->close();
        // Writing the layout anew also drops the WHERE line and the flag line of the last search,
        // which would otherwise pile up.
        Query->setSql(layout()); // the ticks go with the rows
        placeWhereLine(*Query, controls_->whereLine());
        if (activeFilter_) {
            const QString &flag = parametrosPesquisa.nomeCampoAtivo;
            const bool active = chkAtivos->isChecked();
            const bool inactive = chkInativos->isChecked();
            // The line continues the WHERE line placed above. It lands after the order-by marker,
            // so no ORDER BY may be written there. For the flag ATIVO, active rows alone give "
            // AND ATIVO = 1 ", inactive alone " AND ATIVO = 0 ", and both an empty line. Rows
            // whose flag is neither 1 nor 0 thus appear only with both boxes ticked.
            Query->sqlAdd(active && inactive ? QString()
                                             : QStringLiteral(" AND ") + flag + (active ? QStringLiteral(" = 1 ")
                                                                                        : QStringLiteral(" = 0 ")));
        }
        Query->open();
    }
    switch (countToSecond(*Query)) {
    // The new rows are already open at this point. Open takes the exception as the sign to show
    // the window; from a button or a box it ends the action.
    case RowCount::Many: throw ui::SilentAbort();
    case RowCount::One: B_OKClick(B_Localiza); break;
    // No match keeps the window open, so the user can change the text or the boxes.
    case RowCount::None: break;
    }
}

void TF_PesquisaGlobal5Report::Word_SearchChange(const QString &text) { B_Localiza->setEnabled(!text.isEmpty()); }

// A click on either box searches at once. Clearing the last ticked box brings the message, and the
// box stays clear over the old rows.
void TF_PesquisaGlobal5Report::chkAtivosClick(QObject *) { B_LocalizaClick(this); }

// Applies tick to the SEL value of every row. The parameter is a plain function pointer, so the
// lambdas passed in cannot capture anything.
void TF_PesquisaGlobal5Report::setTicks(int (*tick)(int value))
{
    if (!Query->isActive() || Query->isEmpty())
        return;
    // A row still in edit is posted before the loop moves away from it, and before its position is
    // saved.
    if (Query->state() != db::Query::State::Browse)
        Query->post();
    const db::Query::Bookmark current = Query->bookmark();
    db::Field &selected = Query->fieldByName(selection);
    for (Query->first(); !Query->eof(); Query->next()) {
        Query->edit();
        selected.setValue(tick(int(selected.asInteger())));
        Query->post();
    }
    // Brings the user back to the row that was current before the loop ran to the end.
    Query->gotoBookmark(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject *)
{
    setTicks([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject *)
{
    setTicks([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject *)
{
    // Any value other than 1 counts as not ticked and becomes 1.
    setTicks([](int value) { return value == 1 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject *)
{
    if (!Query->isActive() || Query->isEmpty())
        return;
    // Without this tick the double-clicked row would be missing from the answer when several rows
    // are listed; rows ticked earlier are returned along with it.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->edit();
        Query->fieldByName(selection).setValue(1);
        Query->post();
    }
    B_OKClick(cxGrid1DBTableView1);
}

void TF_PesquisaGlobal5Report::FormShow(QObject *)
{
    Word_Search->setFocus(Qt::OtherFocusReason);
    // The text of the last search is selected, so typing replaces it.
    Word_Search->selectAll();
}

void TF_PesquisaGlobal5Report::search() { B_LocalizaClick(Localizar1); }

// Enter in the lists or on the options does not search; a null control compares unequal and gives
// false.
bool TF_PesquisaGlobal5Report::searchesOnEnter(const QWidget *control) const { return control == Word_Search; }

QWidget *TF_PesquisaGlobal5Report::grid() const { return cxGrid1DBTableView1; }

void TF_PesquisaGlobal5Report::showEvent(QShowEvent *event)
{
    SearchForm::showEvent(event);
    // Shows that come from the window system, such as restoring a minimized window, must not pull
    // the focus back to the text.
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(this); });
}

void TF_PesquisaGlobal5Report::done(int result)
{
    // A refusal drops the parameters here, because Open does not reset them on that path. After OK
    // they must stay, since answer still reads them.
    if (result != QDialog::Accepted)
        parametrosPesquisa.reset();
    SearchForm::done(result);
}

} // namespace visits::search
