/*
 * Builds the search panel and grid that the derived dialogs share, and runs their modal lookup. A
 * derived Open calls pick, which opens the statement, sets the mode and shows the window; showing
 * it triggers FormShow, which places the focus. While the window is up, runWhere and title clicks
 * change the statement in Query, and pick reads its answer from whatever row is current at the
 * end.
 */
#include "search/panel_search_form.h"

#include "platform/db/query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/wait_cursor.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

namespace visits::search {

PanelSearchForm::PanelSearchForm(const QStringList &operatorNames, int panelHeight, QWidget *parent)
    : SearchForm(parent)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(panelHeight);
    controls_ = std::make_unique<WordSearchControls>(Panel1, operatorNames);
    // Has to come before the layout below, which uses ComboBox1, Word_Search and the radio buttons
    // as members of this form.
    controls_->exposeTo(*this);

    auto *rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto *firstRow = new QHBoxLayout;
    firstRow->addWidget(ComboBox1, 2);
    firstRow->addWidget(ComboBox2, 1);
    firstRow->addWidget(Word_Search, 3);
    rows->addLayout(firstRow);
    secondRow_ = new QHBoxLayout;
    secondRow_->addWidget(RadioMaiuscula);
    secondRow_->addWidget(RadioMinuscula);
    secondRow_->addWidget(RadioIdentico);
    secondRow_->addStretch(1);
    rows->addLayout(secondRow_);
    contentLayout()->addWidget(Panel1);

    DataSource1 = new ui::DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setDataSet(Query);

    DBGrid1 = addGrid();
    QHeaderView *titles = DBGrid1->view()->horizontalHeader();
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    titles->setSectionsClickable(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    // Exceptions must not travel through Qt's signal delivery, so the handler runs inside
    // ui::guarded.
    connect(DBGrid1, &ui::DbGrid::titleClicked, this,
            [this](int, const QString &fieldName) { ui::guarded([&] { DBGrid1TitleClick(fieldName); }); });
}

QWidget *PanelSearchForm::grid() const { return DBGrid1; }

QVariant PanelSearchForm::pick(const QStringList &lines, pgStyle style, int defaultField, int defaultOperator,
                               int resultField, const std::function<void()> &prepare)
{
    const QueryCloser closer = closingQuery();

    Query->close();
    Query->sqlClear();
    Query->setSql(lines);
    Query->open();
    // Needs the open query, because the field list is read from it. The prepare step comes after,
    // so it finds the lists filled and the defaults selected.
    setMode(style, defaultField, defaultOperator);
    if (prepare)
        prepare();
    if (!runModal() || !Query->isActive() || Query->isEmpty())
        return {};
    // Position 1 is field 0. The value is built before closer leaves scope, while the row can
    // still be read.
    return Query->field(resultField - 1).value();
}

void PanelSearchForm::setMode(pgStyle style, int defaultField, int defaultOperator)
{
    wordSearch_ = style == pgWordSearch;
    Panel1->setVisible(wordSearch_);
    Localizar1->setEnabled(wordSearch_);
    // In single mode the lists keep their earlier contents, which does no harm to the hidden
    // panel.
    if (!wordSearch_)
        return;
    // The list is filled before a position in it can be selected.
    controls_->listFields(*Query);
    WordSearchControls::selectPosition(ComboBox1, defaultField);
    WordSearchControls::selectPosition(ComboBox2, defaultOperator);
}

void PanelSearchForm::runWhere()
{
    ui::WaitCursor wait;
    placeWhereLine(*Query, controls_->whereLine());
    Query->open();
}

void PanelSearchForm::FormShow(QObject *)
{
    if (wordSearch_) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void PanelSearchForm::DBGrid1TitleClick(const QString &fieldName)
{
    if (!fieldName.isEmpty())
        sortByTitle(*Query, fieldName);
}

void PanelSearchForm::showEvent(QShowEvent *event)
{
    SearchForm::showEvent(event);
    // A spontaneous show comes from the window system, for instance on restoring a minimized
    // window; skipping it leaves the user's focus and selection alone.
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(this); });
}

} // namespace visits::search
