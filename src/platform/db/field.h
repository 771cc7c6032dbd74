#pragma once
// One column of a Query's current row: its name, type, current and stored
// values and their text forms. A Field is a light view owned by its Query.
#include "platform/db/types.h"

#include <QDateTime>
#include <functional>

namespace visits::db {

class Query;

class Field {
public:
    Field(Query *query, int index, QString name, DataType type, int size = 0);

    const QString &fieldName() const { return name_; }
    DataType dataType() const { return type_; }
    // The characters the column holds (a text column whose width the engine
    // gives); 0 when not limited or not known.
    int size() const { return size_; }
    int index() const { return index_; }
    Query *query() const { return query_; }

    QVariant value() const;    // current value (the edit buffer while editing)
    QVariant oldValue() const; // value as read from the database; null for a new row
    bool isNull() const;

    QString asString() const; // the module's text form
    double asFloat() const;
    qint64 asInteger() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QString displayText() const; // asString through the display format (and the concealment)
    // The text a control shows for `value` of this field: through the display
    // format, then concealed when the field is.
    QString shownText(const QVariant &value) const;

    // Only in Edit or Insert state. A value is converted to the field's type;
    // an empty text is null. Throws DbError when the text is not a valid value.
    void setValue(const QVariant &value);
    void setAsString(const QString &text);
    void clear() { setValue(QVariant()); }

    // Patterns for controls: the display format ("#,##0.00", "dd/mm/yyyy
    // hh:nn") and the input mask of an edit box. Kept across reopening.
    QString displayFormat() const;
    void setDisplayFormat(const QString &pattern);
    QString editMask() const;
    void setEditMask(const QString &mask);

    // A concealed field shows what `conceal` makes of its display text (a
    // document partly hidden from a user who may not see it) wherever it is
    // shown: grids, data-aware controls, listings. Its value, what is stored
    // and what is matched stay as they are; no control writes the concealed
    // text back. Kept across reopening; an empty function shows it again.
    using Concealment = std::function<QString(const QString &)>;
    void setConcealment(Concealment conceal);
    bool concealed() const;
    // `text` as this field shows it: concealed when the field is.
    QString concealedText(const QString &text) const;

    // True when this field's contents were changed in the current edit.
    // Meant for BLOBs (text forms say the rest), but kept for every type.
    bool modified() const;

private:
    Query *query_;
    int index_;
    QString name_;
    DataType type_;
    int size_;
};

} // namespace visits::db
