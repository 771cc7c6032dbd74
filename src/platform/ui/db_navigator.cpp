/*
 * Builds a row of buttons from a table and runs the matching query operation on each click.
 * setDataSource connects the source's signals to updateButtons, which works out what is enabled
 * from the query's activity, state and position. press looks the query up anew, runs the operation
 * under guarded and then updates the buttons, even when the operation failed. Without a source or
 * data set the buttons are disabled and a press does nothing.
 */
#include "platform/ui/db_navigator.h"

#include "platform/db/query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/layer_texts.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>

namespace visits::ui {

namespace {

struct ButtonInfo {
    DbNavigator::Button button;
    const char *name;
    const char *symbol;
    const char *hint;
};

// The order here is the order on screen. Each Button value needs an entry: updateButtons looks
// buttons up with operator[], which would insert a null pointer for a missing one and then
// dereference it.
const ButtonInfo buttonInfo[] = {
    {DbNavigator::First, "nbFirst", "|<", "Primeiro registro"},
    {DbNavigator::Prior, "nbPrior", "<", "Registro anterior"},
    {DbNavigator::Next, "nbNext", ">", "Próximo registro"},
    {DbNavigator::Last, "nbLast", ">|", "Último registro"},
    {DbNavigator::Insert, "nbInsert", "+", "Inserir registro"},
    {DbNavigator::Delete, "nbDelete", "-", "Excluir registro"},
    {DbNavigator::Edit, "nbEdit", "^", "Editar registro"},
    {DbNavigator::Post, "nbPost", "\u2713", "Gravar alteração"},
    {DbNavigator::Cancel, "nbCancel", "x", "Cancelar alteração"},
    {DbNavigator::Refresh, "nbRefresh", "\u21bb", "Atualizar dados"},
};

} // namespace

DbNavigator::DbNavigator(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonInfo &info : buttonInfo) {
        auto *button = new NavigatorButton(this);
        button->setObjectName(QString::fromLatin1(info.name));
        button->setText(QString::fromUtf8(info.symbol));
        button->setToolTip(QString::fromUtf8(info.hint));
        // A click leaves the keyboard focus in the control being edited.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        buttons_[info.button] = button;
        const Button which = info.button;
        connect(button, &QToolButton::clicked, this, [this, which] { press(which); });
    }
    // The flags 0x1 to 0x200 combine to 0x3ff, so all ten buttons start visible.
    setVisibleButtons(Buttons(QFlag(0x3ff)));
}

void DbNavigator::setDataSource(DataSource *source)
{
    // Without this, a source that was replaced would go on triggering updates here.
    for (const QMetaObject::Connection &c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source)
        connections_ = {
            connect(source, &DataSource::dataChanged, this, &DbNavigator::updateButtons),
            connect(source, &DataSource::stateChanged, this, &DbNavigator::updateButtons),
            connect(source, &DataSource::dataSetChanged, this, &DbNavigator::updateButtons),
            connect(source, &DataSource::rowsChanged, this, &DbNavigator::updateButtons),
        };
    updateButtons();
}

void DbNavigator::setVisibleButtons(Buttons buttons)
{
    visible_ = buttons;
    for (const auto &[which, button] : buttons_)
        button->setVisible(buttons.testFlag(which));
}

void DbNavigator::updateButtons()
{
    db::Query *q = source_ ? source_->dataSet() : nullptr;
    const bool active = q && q->isActive();
    // The state is read only when active holds, which also covers a null query.
    const bool editing = active && (q->state() == db::Query::State::Edit || q->state() == db::Query::State::Insert);
    const bool rows = active && !q->isEmpty();
    const bool notFirst = rows && q->recNo() > 0;
    // Rows not fetched yet count as following ones. At recNo 4 with 5 rows fetched, 4 + 1 < 5 is
    // false, so Next and Last stay enabled only while allFetched() is false.
    const bool notLast = rows && (q->recNo() + 1 < q->fetchedCount() || !q->allFetched());
    buttons_[First]->setEnabled(notFirst);
    buttons_[Prior]->setEnabled(notFirst);
    buttons_[Next]->setEnabled(notLast);
    buttons_[Last]->setEnabled(notLast);
    buttons_[Insert]->setEnabled(active);
    buttons_[Delete]->setEnabled(rows);
    buttons_[Edit]->setEnabled(rows && !editing);
    buttons_[Post]->setEnabled(editing);
    buttons_[Cancel]->setEnabled(editing);
    buttons_[Refresh]->setEnabled(active);
}

void DbNavigator::press(Button which)
{
    db::Query *q = source_ ? source_->dataSet() : nullptr;
    if (!q)
        return;
    guarded([&] {
        switch (which) {
        case First: q->first(); break;
        case Prior: q->prior(); break;
        case Next: q->next(); break;
        case Last: q->last(); break;
        case Insert: q->insert(); break;
        case Delete:
            // The question comes up only when confirmDelete_ is set; a refusal leaves the row
            // alone.
            if (!confirmDelete_ || messages().question(controlText(QT_TRANSLATE_NOOP3("LayerTexts", "Excluir o registro?", "DELETE_RECORD"))))
                q->deleteRow();
            break;
        case Edit: q->edit(); break;
        case Post: q->post(); break;
        case Cancel: q->cancel(); break;
        case Refresh:
            q->close();
            q->open();
            break;
        }
    });
    updateButtons();
}

} // namespace visits::ui
