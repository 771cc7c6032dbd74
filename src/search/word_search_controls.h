#pragma once
// The controls of a search panel, as the search dialog and its variants
// have them: the field list ComboBox1, the operator list ComboBox2, the
// text box Word_Search and the letter-case options RadioMaiuscula ("&Maiúsculas",
// selected at first), RadioMinuscula and RadioIdentico. Each dialog lays
// them out in its own panel.
#include "search/search_sql.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace visits::db {
class Query;
}

namespace visits::search {

struct WordSearchControls {
    // Made as children of `panel`, the operator list filled with `operatorNames`.
    WordSearchControls(QWidget *panel, const QStringList &operatorNames);

    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;

    // Sets the dialog's members of the same names to these controls.
    template <typename Dialog>
    void exposeTo(Dialog &dialog) const
    {
        dialog.ComboBox1 = ComboBox1;
        dialog.ComboBox2 = ComboBox2;
        dialog.Word_Search = Word_Search;
        dialog.RadioMaiuscula = RadioMaiuscula;
        dialog.RadioMinuscula = RadioMinuscula;
        dialog.RadioIdentico = RadioIdentico;
    }

    LetterCase letterCase() const;
    // The WHERE line for the chosen field, operator, text and letter case.
    QString whereLine() const;
    // The field list: the open query's field names, in order.
    void listFields(db::Query &query);
    // Selects an entry by its 1-based position (none when out of range).
    static void selectPosition(QComboBox *list, int position);
};

// The position of the last name in `names` that reads `name` in upper case; -1 when none.
int lastNamed(const QStringList &names, const QString &name);

} // namespace visits::search
