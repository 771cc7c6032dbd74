/*
 * Keeps a label showing its field's display text, as plain text so markup stays literal.
 */
#include "platform/ui/db_text.h"

namespace visits::ui {

DbText::DbText(QWidget *parent) : QLabel(parent), DataControl(this)
{
    setTextFormat(Qt::PlainText);
    connect(&link(), &FieldLink::refresh, this, &DbText::showField);
}

void DbText::showField() { setText(link().displayText()); }

} // namespace visits::ui
