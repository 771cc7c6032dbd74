#pragma once
// Data-aware edits for date-time fields, typed through a mask in the
// module's short date format ("dd/mm/yyyy"):
//   DbDateEdit      the date; the time of day the value had is kept
//   DbTimeEdit      hours and minutes ("hh:nn"); the date the value had is
//                   kept (a value without one gets day zero, 30/12/1899)
//   DbDateTimeEdit  date, hours and minutes; may be left empty
// Clearing every position empties the field. A text that is no valid date
// or time is refused with an error when it is written, and stays in the
// control for correction.
#include "platform/ui/db_edit.h"

namespace visits::ui {

// The mask of a date/time pattern in the module's notation (d, m, y, h, n):
// a required digit for each letter, the separators in place.
QString maskOfPattern(const QString &pattern);

// What the three share: the field shown and typed in a pattern of the
// module's notation, and an empty text clearing the field.
class DbPatternEdit : public DbEdit {
    Q_OBJECT
public:
    explicit DbPatternEdit(QWidget *parent = nullptr);

protected:
    virtual QString pattern() const = 0;
    // Writes a text with something typed in it.
    virtual void writeTyped(db::Field &field, const QString &text) = 0;

private:
    QString fieldText() const final;
    void writeField(db::Field &field, const QString &text) final;
    QString ownMask() const final;
};

class DbDateEdit : public DbPatternEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget *parent = nullptr);

protected:
    QString pattern() const override;
    void writeTyped(db::Field &field, const QString &text) override;
};

class DbTimeEdit : public DbPatternEdit {
    Q_OBJECT
public:
    explicit DbTimeEdit(QWidget *parent = nullptr);

protected:
    QString pattern() const override;
    void writeTyped(db::Field &field, const QString &text) override;
};

class DbDateTimeEdit : public DbPatternEdit {
    Q_OBJECT
public:
    explicit DbDateTimeEdit(QWidget *parent = nullptr);

protected:
    QString pattern() const override;
    void writeTyped(db::Field &field, const QString &text) override;
};

} // namespace visits::ui
