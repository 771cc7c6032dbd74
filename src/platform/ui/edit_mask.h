#pragma once
// The module's edit masks, as a field carries them: "pattern;store;blank",
// for example ">ccc-9c99;0;_".
//
// Pattern characters:
//   >  the following characters are raised to upper case
//   <  the following characters are lowered to lower case
//   <> no case change from here on
//   \  the next character is shown as it stands
//   L  a letter, required        l  a letter, optional
//   A  a letter or digit, required  a  a letter or digit, optional
//   C  any character, required   c  any character, optional
//   0  a digit, required         9  a digit, optional
//   #  a digit or sign, optional
//   anything else is shown in the field at its place (a literal)
// The second part, "0", keeps the literals out of the stored value ("1"
// stores them, which is also the default); the third gives the character
// shown in positions not yet typed ("_" when missing).
//
// A line edit takes qtMask(); stored() turns what it shows into the field's
// value and display() turns a value into the text to show.
#include <QChar>
#include <QString>
#include <vector>

namespace visits::ui {

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString &mask);

    bool isEmpty() const { return positions_.empty(); }
    bool storesLiterals() const { return storeLiterals_; }
    QChar blank() const { return blank_; }

    // The same mask in the notation of QLineEdit::setInputMask.
    QString qtMask() const;
    // The value for the row from the text the field shows (blanks included
    // or not). Without stored literals only the typed characters remain.
    QString stored(const QString &shown) const;
    // The text to show for a value of the row, literals in place.
    QString display(const QString &value) const;
    // True when `c` may be typed at `position` of the shown text; at a
    // literal the next input position decides. A line edit alone would
    // move a character that does not fit on to a later position that takes
    // it; the module's fields refuse it instead.
    bool accepts(int position, QChar c) const;

private:
    enum class Case { Keep, Upper, Lower };
    struct Position {
        bool literal = false;
        QChar character; // the literal, or the pattern character of an input position
        Case letterCase = Case::Keep;
    };
    static QChar applyCase(QChar c, Case letterCase);

    std::vector<Position> positions_;
    bool storeLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
};

} // namespace visits::ui
