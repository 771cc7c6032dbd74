/*
 * Creates the input controls of a search panel and turns their current state into a WHERE line.
 * The field list is filled from a query by listFields, and the field chosen there, the operator,
 * the text and the letter case are read afresh on each whereLine call.
 */
#include "search/word_search_controls.h"

#include "platform/db/query.h"

namespace visits::search {

WordSearchControls::WordSearchControls(QWidget *panel, const QStringList &operatorNames)
{
    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(panel);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operatorNames);
    Word_Search = new QLineEdit(panel);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(panel);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // Radio buttons with the same parent exclude one another, so one rule is in force from the
    // start.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(panel);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(panel);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
}

LetterCase WordSearchControls::letterCase() const
{
    if (RadioMaiuscula->isChecked())
        return LetterCase::Upper;
    if (RadioMinuscula->isChecked())
        return LetterCase::Lower;
    return LetterCase::Exact;
}

QString WordSearchControls::whereLine() const
{
    return search::whereLine(ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(), letterCase());
}

void WordSearchControls::listFields(db::Query &query)
{
    QStringList names;
    for (int i = 0; i < query.fieldCount(); ++i)
        names << query.field(i).fieldName();
    ComboBox1->clear();
    ComboBox1->addItems(names);
}

// Positions count from 1, so 3 selects index 2; 0 or one past the end clears the selection.
void WordSearchControls::selectPosition(QComboBox *list, int position)
{
    list->setCurrentIndex(position >= 1 && position <= list->count() ? position - 1 : -1);
}

// Only the list's names are upper-cased, so the name sought must already be in upper case. The
// scan runs backwards, so the last of several duplicates wins; -1 means none matched.
int lastNamed(const QStringList &names, const QString &name)
{
    for (int i = int(names.size()) - 1; i >= 0; --i)
        if (names[i].toUpper() == name)
            return i;
    return -1;
}

} // namespace visits::search
