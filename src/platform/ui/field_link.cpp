/*
 * Ties a control to a field by name and looks that field up again at each use, so no field pointer
 * is kept across a change of query. Data changes and a new source, field name or pinned row end in
 * showAgain(), which drops the modified mark and emits refresh(). In the other direction
 * updateRecord() brings the shown row into edit mode and lets the writer store the value.
 * shownRow() decides which row both directions mean.
 */
#include "platform/ui/field_link.h"

#include "platform/db/field.h"
#include "platform/db/textformat.h"
#include "platform/ui/data_source.h"

namespace visits::ui {

FieldLink::FieldLink(QObject *control) : QObject(control) { setObjectName(QStringLiteral("FieldLink")); }

FieldLink::~FieldLink()
{
    if (source_)
        source_->detach(this);
}

void FieldLink::setDataSource(DataSource *source)
{
    if (source == source_)
        return;
    // Cut first, so that the former source can no longer trigger a refresh here.
    for (const QMetaObject::Connection &c : connections_)
        disconnect(c);
    connections_.clear();
    if (source_)
        source_->detach(this);
    source_ = source;
    if (source) {
        source->attach(this);
        connections_ = {
            connect(source, &DataSource::dataChanged, this, &FieldLink::showAgain),
            connect(source, &DataSource::fieldChanged, this,
                    [this](int column) {
                        // A non-null field implies an open query, so q needs no check of its own.
                        // A link pinned to row 3 ignores a change that arrives while row 5 is
                        // current.
                        const db::Field *f = field();
                        const db::Query *q = query();
                        if (f && f->index() == column && shownRow() == q->recNo())
                            showAgain();
                    }),
            connect(source, &DataSource::stateChanged, this, &FieldLink::stateChanged),
        };
    }
    showAgain();
}

void FieldLink::dataSourceGone()
{
    // Qt drops the connections of a destroyed sender itself, so only the handles are cleared here.
    connections_.clear();
    source_ = nullptr;
    showAgain();
}

void FieldLink::setFieldName(const QString &name)
{
    fieldName_ = name;
    showAgain();
}

db::Query *FieldLink::query() const { return source_ ? source_->dataSet() : nullptr; }

db::Field *FieldLink::field() const
{
    db::Query *q = query();
    if (!q || !q->isActive() || fieldName_.isEmpty())
        return nullptr;
    return q->findField(fieldName_);
}

int FieldLink::shownRow() const
{
    const db::Query *q = query();
    if (!q || !q->isActive())
        return -1;
    return pinnedRow_ >= 0 ? pinnedRow_ : q->recNo();
}

QVariant FieldLink::value() const
{
    const db::Field *f = field();
    return f ? query()->valueAt(shownRow(), f->index()) : QVariant();
}

QString FieldLink::text() const
{
    const db::Field *f = field();
    return f ? f->concealedText(db::valueToText(value(), f->dataType())) : QString();
}

QString FieldLink::displayText() const
{
    const db::Field *f = field();
    return f ? f->shownText(value()) : QString();
}

bool FieldLink::canModify() const
{
    if (!field())
        return false;
    // noRow is the largest int and so never below fetchedCount(): a panel without a row cannot be
    // modified.
    return pinnedRow_ < 0 || pinnedRow_ < query()->fetchedCount();
}

bool FieldLink::editing() const
{
    const db::Query *q = query();
    if (!q || (q->state() != db::Query::State::Edit && q->state() != db::Query::State::Insert))
        return false;
    return shownRow() == q->recNo();
}

void FieldLink::edit()
{
    db::Query *q = query();
    if (!q)
        return;
    if (pinnedRow_ >= 0 && pinnedRow_ != q->recNo()) {
        if (pinnedRow_ >= q->fetchedCount())
            return; // a panel without a row has nothing to edit
        // Has to come before edit(), which works on the query's current row.
        q->setRecNo(pinnedRow_);
    }
    q->edit();
}

void FieldLink::updateRecord()
{
    if (!modified_ || !writer_)
        return;
    db::Field *f = field();
    if (!f) {
        // With no field to write to, the typed value is given up instead of being kept for later.
        modified_ = false;
        return;
    }
    if (!editing()) {
        if (query()->state() != db::Query::State::Browse)
            return; // another row is being edited: the value waits for its own row
        edit();
    }
    writer_(*f); // throws on a value the field does not take; the control keeps it
    modified_ = false;
}

void FieldLink::setPinnedRow(int row)
{
    if (row == pinnedRow_)
        return;
    pinnedRow_ = row;
    showAgain();
}

void FieldLink::showAgain()
{
    modified_ = false;
    emit refresh();
}

} // namespace visits::ui
