/*
 * Parses a mask into a list of positions, each a literal or an input position with its letter
 * case, and works from that list afterwards. qtMask writes it in Qt's notation, accepts tests a
 * typed character, stored turns shown text into a value and display does the reverse. With
 * literals kept out, a value is just the typed characters, which display places from the left.
 * With an empty list, stored and display return their text unchanged.
 */
#include "platform/ui/edit_mask.h"

#include <QStringList>

namespace visits::ui {

namespace {

bool isInputCharacter(QChar c) { return QStringLiteral("LlAaCc09#").contains(c); }

// The Qt mask character of an input position.
QChar qtInput(QChar c)
{
    // The digit codes swap: Qt's 9 requires a digit and its 0 makes it optional, the reverse of
    // this notation.
    switch (c.unicode()) {
    case 'L': return QLatin1Char('A');
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');
    case 'c': return QLatin1Char('x');
    case '0': return QLatin1Char('9');
    case '9': return QLatin1Char('0');
    default: return QLatin1Char('#');
    }
}

// Characters that mean something in a Qt mask and so need a backslash as literals.
bool qtSpecial(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c); }

} // namespace

EditMask::EditMask(const QString &mask)
{
    // The pattern ends at the first ';' that is not escaped.
    qsizetype i = 0;
    Case letterCase = Case::Keep;
    for (; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u';')
            break;
        // A backslash that ends the mask has nothing to escape and becomes a literal in the last
        // branch.
        if (c == u'\\' && i + 1 < mask.size()) {
            positions_.push_back({true, mask.at(++i), Case::Keep});
        } else if (c == u'<' && i + 1 < mask.size() && mask.at(i + 1) == u'>') {
            // The pair is tested before a lone '<'; taken one by one, the two characters would end
            // in upper case.
            letterCase = Case::Keep;
            ++i;
        } else if (c == u'>') {
            letterCase = Case::Upper;
        } else if (c == u'<') {
            letterCase = Case::Lower;
        } else if (c == u'!') {
            // leading blanks: no meaning for the stored value here
        } else if (isInputCharacter(c)) {
            positions_.push_back({false, c, letterCase});
        } else {
            positions_.push_back({true, c, Case::Keep});
        }
    }
    // For ">ccc-9c99;0;_" the loop stops at index 9 and the rest splits into "0" and "_". An empty
    // part keeps its default.
    const QStringList rest = mask.mid(i + 1).split(QLatin1Char(';'));
    if (i < mask.size()) {
        if (!rest.isEmpty() && !rest.at(0).isEmpty())
            storeLiterals_ = rest.at(0).trimmed() != u"0";
        if (rest.size() > 1 && !rest.at(1).isEmpty())
            blank_ = rest.at(1).at(0);
    }
}

QString EditMask::qtMask() const
{
    if (positions_.empty())
        return {};
    QString out;
    Case current = Case::Keep;
    for (const Position &p : positions_) {
        if (p.literal) {
            if (qtSpecial(p.character))
                out += u'\\';
            out += p.character;
            continue;
        }
        // A case mark is written only where the case changes, and '!' ends the conversion in Qt:
        // ">ccc-9c99;0;_" becomes ">xxx-0x00;_".
        if (p.letterCase != current) {
            out += p.letterCase == Case::Upper ? u'>' : p.letterCase == Case::Lower ? u'<' : u'!';
            current = p.letterCase;
        }
        out += qtInput(p.character);
    }
    out += u';';
    out += blank_;
    return out;
}

QChar EditMask::applyCase(QChar c, Case letterCase)
{
    switch (letterCase) {
    case Case::Upper: return c.toUpper();
    case Case::Lower: return c.toLower();
    case Case::Keep: return c;
    }
    return c;
}

QString EditMask::stored(const QString &shown) const
{
    if (positions_.empty())
        return shown;
    QString out;
    bool anyTyped = false;
    for (size_t i = 0; i < positions_.size(); ++i) {
        const Position &p = positions_[i];
        // Index i is the same place in the mask and in the shown text; places beyond a shorter
        // text count as not typed.
        const QChar c = qsizetype(i) < shown.size() ? shown.at(qsizetype(i)) : blank_;
        if (p.literal) {
            if (storeLiterals_)
                out += p.character;
            continue;
        }
        const bool typed = c != blank_ && c != u' ';
        anyTyped = anyTyped || typed;
        // With literals stored, a gap becomes a space so that later characters keep their places:
        // "1_/2_" under "00/00" gives "1 /2" once trimmed.
        if (typed)
            out += applyCase(c, p.letterCase);
        else if (storeLiterals_)
            out += u' ';
    }
    // Literals alone do not make a value, so an untouched mask stores an empty text.
    if (!anyTyped)
        return {};
    return storeLiterals_ ? out.trimmed() : out;
}

bool EditMask::accepts(int position, QChar c) const
{
    if (position >= 0 && position < int(positions_.size()) && positions_[size_t(position)].literal &&
        positions_[size_t(position)].character == c)
        return true; // the literal itself: the cursor moves past it
    // Under "00/00" a digit typed at position 2, the slash, is tested against position 3.
    while (position >= 0 && position < int(positions_.size()) && positions_[size_t(position)].literal)
        ++position;
    // An empty mask ends here as well and refuses everything, so callers check isEmpty() first.
    if (position < 0 || position >= int(positions_.size()))
        return false;
    switch (positions_[size_t(position)].character.unicode()) {
    case 'L':
    case 'l': return c.isLetter();
    case 'A':
    case 'a': return c.isLetterOrNumber();
    case '0':
    case '9': return c.isDigit();
    case '#': return c.isDigit() || c == u'+' || c == u'-';
    default: return c.isPrint() && !c.isSpace();
    }
}

QString EditMask::display(const QString &value) const
{
    if (positions_.empty())
        return value;
    // Such a value already carries its literals.
    if (storeLiterals_)
        return value;
    QString out;
    qsizetype next = 0;
    for (const Position &p : positions_) {
        if (p.literal) {
            out += p.character;
            continue;
        }
        // Characters fill the input positions in turn: "ABC1234" under ">ccc-9c99;0;_" shows as
        // "ABC-1234". A short value leaves blanks, and characters beyond the last position are not
        // shown.
        if (next >= value.size())
            out += blank_;
        else
            out += applyCase(value.at(next++), p.letterCase);
    }
    // Nothing typed: an empty field shows only the mask.
    return next == 0 ? QString() : out;
}

} // namespace visits::ui
