/*
 * Translates a call of an Oracle built-in function into nodes for the target dialect. builtinCall
 * makes a Writer, whose constructor splits the argument group and finds the type of each argument;
 * write() then chooses by name and types whether the call stays as written, becomes an SQL form,
 * or goes to a helper or a method of the dialect. The conversions asText, asNumber and asDate
 * stand between the arguments and the result, and refuse what would depend on session settings.
 * Refusals are thrown as TranslationError. The two functions at the end stand apart from the
 * Writer and normalise number literals.
 */
#include "platform/sql/builtins.h"

#include "platform/sql/formats.h"
#include "platform/sql/structure.h"
#include "platform/sql/translator.h"

#include <functional>

namespace visits::sql {

namespace {

using Kind = Token::Kind;

// An argument's nodes, trimmed, with the type that typeOf found for them; the conversions and most
// branches of write() decide by that type.
struct Arg {
    Seq nodes;
    ValueType type = ValueType::Unknown;
};

// The nodes of `seq` without a leading DISTINCT or ALL.
Seq withoutQuantifier(const Seq &seq)
{
    const int first = nextSig(seq, 0);
    if (first < int(seq.size()) && isWordIn(seq[first], {"DISTINCT", "ALL"}))
        return trimmed(seq, first + 1, int(seq.size()));
    return seq;
}

// Lives for one call. The dialect, name, written nodes and typeOf are references and must outlive
// it, while the group is copied, because trim() and cast() build inner Writers from temporary
// groups.
class Writer {
public:
    Writer(const Dialect &dialect, const QString &name, const Seq &written, const Node &group, const TypeOf &typeOf)
        : d_(dialect), name_(name), written_(written), group_(group), typeOf_(typeOf)
    {
        const Seq &inner = group.inner;
        // Empty parentheses leave args_ empty, so count() sees zero arguments and not one blank
        // argument.
        if (nextSig(inner, 0) >= int(inner.size()))
            return;
        for (const Range &part : splitList(inner, {0, int(inner.size())})) {
            Arg arg;
            arg.nodes = trimmed(inner, part.begin, part.end);
            // The type is taken without DISTINCT or ALL, while the nodes keep the word:
            // SUM(DISTINCT n) has the type that n gives it.
            arg.type = typeOf(withoutQuantifier(arg.nodes));
            args_.push_back(std::move(arg));
        }
    }

    // Names are compared with upper-case spellings, so the name must arrive in upper case; any
    // other ends in the refusal at the bottom. A branch that reads args_ by index first checks how
    // many there are.
    Node write()
    {
        const QString &n = name_;
        if (n == u"SYSDATE" || n == u"USER" || n == u"ROWNUM")
            refuse(QStringLiteral("takes no arguments and no parentheses"));
        if (n == u"COUNT")
            return keep(ValueType::Integer);
        // A sum of integers stays an integer; with any other argument type the result is only
        // known to be a number.
        if (n == u"SUM")
            return keep(args_.size() == 1 && args_[0].type == ValueType::Integer ? ValueType::Integer : ValueType::Number);
        if (n == u"AVG")
            return keep(ValueType::Number);
        if (n == u"MIN" || n == u"MAX") {
            count(1, 1);
            return keep(args_[0].type);
        }
        if (n == u"ABS") {
            count(1, 1);
            // A text is converted to a number first. Otherwise the call stays as written, and only
            // its type depends on the argument.
            return args_[0].type == ValueType::Text ? form(QStringLiteral("abs({0})"), {asNumber(0)}, ValueType::Number)
                                                    : keep(args_[0].type == ValueType::Integer ? ValueType::Integer
                                                                                               : ValueType::Number);
        }
        if (n == u"COALESCE") {
            count(1, 1000);
            return keep(commonType(0, 1));
        }
        if (n == u"NULLIF") {
            count(2, 2);
            return keep(args_[0].type);
        }
        if (n == u"NVL") {
            count(2, 2);
            // Only the name changes, and the argument group is reused: NVL(a, b) becomes
            // COALESCE(a, b).
            return typed({engineText(QStringLiteral("COALESCE")), group_}, commonType(0, 1));
        }
        if (n == u"NVL2") {
            count(3, 3);
            // The result's type is sought from the second argument on, because the first is only
            // tested for NULL and never returned.
            return form(QStringLiteral("CASE WHEN {0} IS NOT NULL THEN {1} ELSE {2} END"),
                        {args_[0].nodes, args_[1].nodes, args_[2].nodes}, commonType(1, 1));
        }
        if (n == u"DECODE")
            return decode();
        if (n == u"GREATEST" || n == u"LEAST") {
            count(1, 1000);
            // With a single argument there is nothing to compare, so the argument itself is the
            // result.
            if (args_.size() == 1)
                return typed({bare(args_[0].nodes)}, args_[0].type);
            Node node = d_.extreme(allNodes(), n == u"GREATEST");
            node.type = args_[0].type;
            return node;
        }
        if (n == u"LENGTH") {
            count(1, 1);
            if (isNumeric(args_[0].type))
                return form(QStringLiteral("length({0})"), {asText(0)}, ValueType::Integer);
            // Called for its check alone: it throws when the argument is a date, and the returned
            // nodes are not needed because the call stays as written.
            asText(0);
            return keep(ValueType::Integer);
        }
        if (n == u"UPPER" || n == u"LOWER") {
            count(1, 1);
            return helper(n, {asText(0)}, ValueType::Text);
        }
        if (n == u"SUBSTR") {
            count(2, 3);
            return helper(n, texts({0}, {1, 2}), ValueType::Text);
        }
        if (n == u"RPAD" || n == u"LPAD") {
            count(2, 3);
            std::vector<Seq> parts{asText(0), asNumber(1)};
            if (args_.size() > 2)
                parts.push_back(asText(2));
            return helper(n, parts, ValueType::Text);
        }
        if (n == u"INSTR") {
            count(2, 4);
            // The two-argument form maps to the dialect's own position search; a start position or
            // an occurrence needs the helper.
            if (args_.size() == 2)
                return d_.position(asText(0), asText(1));
            return helper(n, texts({0, 1}, {2, 3}), ValueType::Integer);
        }
        if (n == u"LTRIM" || n == u"RTRIM") {
            count(1, 2);
            return d_.trim(asText(0), args_.size() > 1 ? asText(1) : Seq{},
                           n == u"LTRIM" ? Dialect::Side::Leading : Dialect::Side::Trailing);
        }
        if (n == u"TRIM")
            return trim();
        if (n == u"REPLACE") {
            count(2, 3);
            // In Oracle an empty text is NULL. A NULL search or replacement is therefore read as
            // '' and an empty result turned back to NULL: REPLACE('aa', 'a') gives replace('aa',
            // 'a', ''), which is '', and so NULL.
            return form(QStringLiteral("NULLIF(replace({0}, COALESCE({1}, ''), COALESCE({2}, '')), '')"),
                        {asText(0), asText(1), args_.size() > 2 ? asText(2) : Seq{keyword(QStringLiteral("NULL"))}},
                        ValueType::Text);
        }
        if (n == u"ROUND" || n == u"TRUNC")
            return roundOrTrunc(n == u"TRUNC");
        if (n == u"TO_CHAR")
            return toChar();
        if (n == u"TO_NUMBER") {
            count(1, 2);
            // A value that is already a number, with no format given, needs no conversion and
            // passes through with its type.
            if (isNumeric(args_[0].type) && args_.size() == 1)
                return typed({bare(args_[0].nodes)}, args_[0].type);
            std::vector<Seq> parts{asText(0)};
            if (args_.size() > 1)
                parts.push_back(numberFormat(1));
            return helper(n, parts, ValueType::Number);
        }
        if (n == u"TO_DATE") {
            // The format is required because without it Oracle reads the text in the session's
            // date format.
            if (args_.size() != 2)
                refuse(QStringLiteral("needs a text and its format"));
            // A literal format is checked during translation; one that is an expression goes to
            // the helper unchecked.
            if (const std::optional<QString> format = literal(1))
                checkDateFormat(*format, n);
            return helper(n, {asText(0), args_[1].nodes}, ValueType::Date);
        }
        if (n == u"ADD_MONTHS") {
            count(2, 2);
            return helper(n, {asDate(0), asNumber(1)}, ValueType::Date);
        }
        if (n == u"LAST_DAY") {
            count(1, 1);
            return helper(n, {asDate(0)}, ValueType::Date);
        }
        if (n == u"MONTHS_BETWEEN") {
            count(2, 2);
            return helper(n, {asDate(0), asDate(1)}, ValueType::Number);
        }
        if (n == u"NEXT_DAY") {
            count(2, 2);
            return helper(n, {asDate(0), asText(1)}, ValueType::Date);
        }
        if (n == u"CONCAT") {
            // As ||: NULL counts as an empty text, an empty result is NULL.
            count(2, 2);
            return d_.concatenate({asText(0), asText(1)});
        }
        if (n == u"CAST")
            return cast();
        refuse(QStringLiteral("is not a function the translator knows"));
    }

private:
    // The function's name opens the message, so the texts passed in are written as the rest of a
    // sentence.
    [[noreturn]] void refuse(const QString &why) const
    {
        throw TranslationError(QStringLiteral("%1 %2").arg(name_, why));
    }

    // Both bounds are inclusive. Besides reporting a wrong call, this is what keeps the later
    // accesses args_[i] within the list.
    void count(int least, int most) const
    {
        const int given = int(args_.size());
        if (given < least || given > most)
            refuse(least == most ? QStringLiteral("takes %1 argument(s), not %2").arg(least).arg(given)
                                 : QStringLiteral("takes %1 to %2 arguments, not %3").arg(least).arg(most).arg(given));
    }

    Node keep(ValueType type) const { return typed(written_, type); }

    // The helper `name` over `parts`; when they are the arguments as written, the
    // argument group stays as written.
    Node helper(const QString &name, const std::vector<Seq> &parts, ValueType type) const
    {
        // The parts are compared by their text. UPPER(x) with x a text keeps its group and changes
        // at most its name, whereas UPPER(5) has a converted part and is built anew by helperCall.
        bool asWritten = parts.size() == args_.size();
        for (std::size_t i = 0; asWritten && i < parts.size(); ++i)
            asWritten = flatten(parts[i]) == flatten(args_[i].nodes);
        if (asWritten)
            return typed({engineText(d_.helperName(name, name_)), group_}, type);
        return d_.helperCall(name, parts, type, name_);
    }

    std::vector<Seq> allNodes() const
    {
        std::vector<Seq> all;
        for (const Arg &arg : args_)
            all.push_back(arg.nodes);
        return all;
    }

    // The first type that is not NULL among the arguments from `first`, every `step`.
    ValueType commonType(std::size_t first, std::size_t step) const
    {
        // A NULL literal says nothing about the result, so it is skipped: the types Null, Text
        // give Text. Null comes back when no argument decides.
        for (std::size_t i = first; i < args_.size(); i += step)
            if (args_[i].type != ValueType::Null)
                return args_[i].type;
        return ValueType::Null;
    }

    QString text(std::size_t i) const { return flatten(args_[i].nodes).simplified(); }

    // Numbers are turned into text by the dialect and dates are refused. NULL and arguments of
    // unknown type pass unchanged, so an unknown type is not reported here.
    Seq asText(std::size_t i) const
    {
        const Arg &arg = args_[i];
        if (isNumeric(arg.type))
            return {d_.textOfNumber(arg.nodes, arg.type)};
        if (arg.type == ValueType::Date)
            refuse(QStringLiteral("reads %1, a date, as a text: Oracle writes it in the session's date format; use "
                                  "TO_CHAR with a format")
                       .arg(text(i)));
        return arg.nodes;
    }

    // The counterpart of asText: a text is converted by the dialect, a date is refused, and
    // anything else passes unchanged.
    Seq asNumber(std::size_t i) const
    {
        const Arg &arg = args_[i];
        if (arg.type == ValueType::Text)
            return {d_.toNumber(arg.nodes)};
        if (arg.type == ValueType::Date)
            refuse(QStringLiteral("cannot take %1, a date, as a number").arg(text(i)));
        return arg.nodes;
    }

    // Converts nothing: a text or a number is refused, and the rest, unknown types included,
    // passes as it is.
    Seq asDate(std::size_t i) const
    {
        const Arg &arg = args_[i];
        if (arg.type == ValueType::Text)
            refuse(QStringLiteral("reads %1, a text, as a date: Oracle reads it in the session's date format; use "
                                  "TO_DATE with a format")
                       .arg(text(i)));
        if (isNumeric(arg.type))
            refuse(QStringLiteral("cannot take %1, a number, as a date").arg(text(i)));
        return arg.nodes;
    }

    // The arguments `textual` as texts, those in `numbers` as numbers, in order, as far as given.
    std::vector<Seq> texts(std::initializer_list<std::size_t> textual, std::initializer_list<std::size_t> numbers) const
    {
        // Arguments that were not given are skipped, so optional ones need no test by the caller;
        // count() has already made sure of the required ones.
        std::vector<Seq> parts;
        for (std::size_t i : textual)
            if (i < args_.size())
                parts.push_back(asText(i));
        for (std::size_t i : numbers)
            if (i < args_.size())
                parts.push_back(asNumber(i));
        return parts;
    }

    // The text of a string literal argument, or nullopt.
    std::optional<QString> literal(std::size_t i) const
    {
        const Seq &nodes = args_[i].nodes;
        // The argument must be exactly one string token. An expression such as 'a' || 'b' gives
        // nullopt, even though its value is constant.
        if (nodes.size() != 1 || nodes[0].group || nodes[0].tok.kind != Kind::String)
            return std::nullopt;
        const QString quoted = nodes[0].tok.text;
        // Takes off the outer quotes and undoubles the inner ones: 'it''s' becomes it's.
        return quoted.mid(1, quoted.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    }

    // For arguments whose content must be known during translation, so that a format or unit can
    // be checked before any SQL is run.
    QString requireLiteral(std::size_t i, const QString &what) const
    {
        const std::optional<QString> value = literal(i);
        if (!value)
            refuse(QStringLiteral("needs its %1 as a text literal, not %2").arg(what, text(i)));
        return *value;
    }

    // Returns the literal's nodes as written, not the unquoted value that was checked, since they
    // go back into the SQL.
    Seq numberFormat(std::size_t i) const
    {
        checkNumberFormat(requireLiteral(i, QStringLiteral("format")), name_);
        return args_[i].nodes;
    }

    Node decode() const
    {
        if (args_.size() < 3)
            refuse(QStringLiteral("takes an expression, a search value and a result at least"));
        Seq out{engineText(QStringLiteral("CASE"))};
        std::size_t i = 1;
        // Takes search and result in pairs; a single argument left over is the default. With six
        // arguments i takes 1 and 3 and stops at 5, which becomes the ELSE. With five nothing is
        // left, and the CASE gives NULL when no search value matches.
        for (; i + 1 < args_.size(); i += 2) {
            append(out, engineText(QStringLiteral(" WHEN ")));
            // DECODE counts two NULLs as equal, which '=' does not, so the comparison is left to
            // the dialect's sameValue.
            for (Node &node : d_.sameValue(args_[0].nodes, args_[i].nodes))
                append(out, std::move(node));
            append(out, engineText(QStringLiteral(" THEN ")));
            append(out, bare(args_[i + 1].nodes));
        }
        if (i < args_.size()) {
            append(out, engineText(QStringLiteral(" ELSE ")));
            append(out, bare(args_[i].nodes));
        }
        append(out, engineText(QStringLiteral(" END")));
        // Results stand at 2, 4 and so on, while a default stands last at an odd index, which
        // happens when the count is even. The default's type is used only when all the results are
        // NULL.
        ValueType type = commonType(2, 2);
        if (type == ValueType::Null && args_.size() % 2 == 0)
            type = args_.back().type;
        return typed(std::move(out), type);
    }

    Node trim() const
    {
        const Seq &inner = group_.inner;
        int from = -1;
        // Only the words directly inside the parentheses are looked at; a FROM in a nested group
        // belongs to something else.
        for (int i = 0; i < int(inner.size()); ++i)
            if (isWord(inner[i], "FROM"))
                from = i;
        if (from < 0) {
            count(1, 1);
            return d_.trim(asText(0), {}, Dialect::Side::Both);
        }
        // TRIM([LEADING | TRAILING | BOTH] [character] FROM text)
        Dialect::Side side = Dialect::Side::Both;
        int first = nextSig(inner, 0);
        // The test against from keeps a word after FROM from being read as the side to trim.
        if (first < from && isWordIn(inner[first], {"LEADING", "TRAILING", "BOTH"})) {
            side = isWord(inner[first], "LEADING")    ? Dialect::Side::Leading
                 : isWord(inner[first], "TRAILING") ? Dialect::Side::Trailing
                                                    : Dialect::Side::Both;
            first = nextSig(inner, first + 1);
        }
        // An inner Writer gives the part after FROM the same splitting, typing and text conversion
        // as an ordinary argument; its count() refuses a list there.
        Writer parts(d_, name_, written_, group(trimmed(inner, from + 1, int(inner.size()))), typeOf_);
        parts.count(1, 1);
        Seq set;
        // Something is left before FROM only when a character was given. TRIM(BOTH FROM x) leaves
        // the set empty, as in the plain form.
        if (first < from) {
            Writer character(d_, name_, written_, group(trimmed(inner, first, from)), typeOf_);
            // Only a literal can be measured here; a character given as an expression goes on
            // without this check.
            if (const std::optional<QString> value = character.literal(0); value && value->size() != 1)
                refuse(QStringLiteral("takes a single character to trim, not '%1'").arg(*value));
            set = character.asText(0);
        }
        return d_.trim(parts.asText(0), set, side);
    }

    // ROUND and TRUNC work on dates as well as numbers, so the first argument's type decides, and
    // an unknown type is refused rather than guessed.
    Node roundOrTrunc(bool truncate) const
    {
        count(1, 2);
        switch (args_[0].type) {
        case ValueType::Date: {
            // Without a unit a date is cut or rounded to the whole day, so 'DD' is passed on
            // explicitly.
            Seq unit{engineText(QStringLiteral("'DD'"))};
            if (args_.size() > 1) {
                checkDateUnit(requireLiteral(1, QStringLiteral("unit")), name_);
                unit = args_[1].nodes;
            }
            return helper(truncate ? QStringLiteral("TRUNC_DATE") : QStringLiteral("ROUND_DATE"), {args_[0].nodes, unit},
                          ValueType::Date);
        }
        case ValueType::Integer:
            // An integer needs no rounding unless a number of digits is given: ROUND(1234, -2) is
            // 1200, so that case falls through to the numbers.
            if (args_.size() == 1)
                return typed({bare(args_[0].nodes)}, ValueType::Integer);
            [[fallthrough]];
        case ValueType::Number:
        case ValueType::Null:
        case ValueType::Text:
            return d_.roundNumber(asNumber(0), args_.size() > 1 ? asNumber(1) : Seq{}, truncate);
        case ValueType::Unknown:
        case ValueType::Other: break;
        }
        refuse(QStringLiteral("cannot tell whether %1 is a date or a number").arg(text(0)));
    }

    // The first argument's type selects a date or a number conversion. For a date the format is
    // required and must be a literal, since its content is checked here.
    Node toChar() const
    {
        count(1, 2);
        switch (args_[0].type) {
        case ValueType::Date:
            if (args_.size() < 2)
                refuse(QStringLiteral("of a date needs a format: Oracle writes it in the session's date format"));
            checkDateFormat(requireLiteral(1, QStringLiteral("format")), name_);
            return d_.dateText(args_[0].nodes, args_[1].nodes);
        case ValueType::Null:
            return typed({keyword(QStringLiteral("NULL"))}, ValueType::Text);
        case ValueType::Text:
            // A text without a format is already the result. With a format it falls through and is
            // converted to a number by asNumber before being formatted.
            if (args_.size() == 1)
                return typed({bare(args_[0].nodes)}, ValueType::Text);
            [[fallthrough]];
        case ValueType::Integer:
        case ValueType::Number:
            // A text no longer reaches this with one argument, so only real numbers are written
            // without a format here.
            if (args_.size() == 1)
                return d_.textOfNumber(args_[0].nodes, args_[0].type);
            return helper(QStringLiteral("TO_CHAR_NUMBER"), {d_.exactNumber(asNumber(0)), numberFormat(1)},
                          ValueType::Text);
        case ValueType::Unknown:
        case ValueType::Other: break;
        }
        refuse(QStringLiteral("cannot tell whether %1 is a date or a number").arg(text(0)));
    }

    // CAST(x AS NUMBER[(p[, s])] | INTEGER | VARCHAR2(n) | DATE ...)
    Node cast() const
    {
        const Seq &inner = group_.inner;
        int as = -1;
        // Stops at the first AS directly inside the parentheses; the AS of a CAST nested in the
        // value lies in its own group and is not seen.
        for (int i = 0; i < int(inner.size()) && as < 0; ++i)
            if (isWord(inner[i], "AS"))
                as = i;
        if (as < 0)
            refuse(QStringLiteral("needs AS and a type"));
        Writer value(d_, name_, written_, group(trimmed(inner, 0, as)), typeOf_);
        value.count(1, 1);
        const Seq target = trimmed(inner, as + 1, int(inner.size()));
        // Only the first word names the type. An empty target or one that starts with a group
        // gives an empty name and falls to the refusal at the end.
        const QString type = target.empty() || target[0].group ? QString() : target[0].tok.text.toUpper();
        if (type == u"NUMBER" || type == u"NUMERIC" || type == u"DECIMAL" || type == u"INTEGER" || type == u"INT"
            || type == u"SMALLINT" || type == u"FLOAT" || type == u"REAL") {
            const Seq number = value.asNumber(0);
            Seq scale;
            // The whole-number types round the value, except where it is known to be an integer
            // already.
            if (type == u"INTEGER" || type == u"INT" || type == u"SMALLINT")
                return value.args_[0].type == ValueType::Integer ? typed({bare(number)}, ValueType::Integer)
                                                                 : d_.roundNumber(number, {}, false);
            const int args = nextSig(target, 1);
            if (args < int(target.size()) && target[args].group && (type == u"NUMBER" || type == u"NUMERIC" || type == u"DECIMAL")) {
                // The second entry is the scale, and a missing one means 0: NUMBER(10, 2) rounds
                // to two decimals and NUMBER(10) to a whole number. NUMBER without parentheses
                // skips this and leaves the value unrounded.
                const std::vector<Range> precision = splitList(target[args].inner, {0, int(target[args].inner.size())});
                scale = precision.size() > 1 ? trimmed(target[args].inner, precision[1].begin, precision[1].end)
                                             : Seq{engineText(QStringLiteral("0"))};
                return d_.roundNumber(number, scale, false);
            }
            return typed({bare(number)}, ValueType::Number);
        }
        if (type == u"VARCHAR2" || type == u"VARCHAR" || type == u"NVARCHAR2")
            return typed({bare(value.asText(0))}, ValueType::Text);
        if (type == u"DATE")
            return typed({bare(value.asDate(0))}, ValueType::Date);
        refuse(QStringLiteral("to %1 cannot be translated").arg(flatten(target).simplified()));
    }

    const Dialect &d_;
    const QString &name_;
    const Seq &written_;
    // Held by value, unlike the members around it, because the group given to an inner Writer is
    // gone once its constructor ends.
    Node group_;
    const TypeOf &typeOf_;
    std::vector<Arg> args_;
};

} // namespace

// written is the whole call, returned when nothing has to change, and args is its argument group.
// The Writer keeps references to these parameters but ends with this statement.
Node builtinCall(const Dialect &dialect, const QString &name, const Seq &written, const Node &args,
                 const TypeOf &typeOf)
{
    return Writer(dialect, name, written, args, typeOf).write();
}

// Brings equal literals to one spelling by dropping leading zeros of the whole part and trailing
// zeros of the fraction: 007.50 becomes 7.5, 0.50 becomes .5 and 0.0 becomes 0. A literal with an
// exponent gives an empty text, meaning no answer.
QString numberLiteralText(const QString &literal)
{
    if (literal.contains(u'e') || literal.contains(u'E'))
        return {};
    QString whole = literal.section(u'.', 0, 0);
    QString fraction = literal.contains(u'.') ? literal.section(u'.', 1) : QString();
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.isEmpty())
        return whole.isEmpty() ? QStringLiteral("0") : whole;
    return whole + u'.' + fraction;
}

// Gives the normalised digits when the nodes are just a number literal with an optional sign, and
// an empty text for anything else, so callers must take empty as "not a literal".
QString numberLiteralDigits(const Seq &number)
{
    std::vector<const Node *> tokens;
    // A std::function because the lambda calls itself to look into bare groups; any other group
    // ends the search. The collected pointers refer to nodes of number, which outlives them.
    const std::function<bool(const Seq &)> collect = [&](const Seq &seq) {
        for (const Node &node : seq) {
            if (node.group && !node.bare)
                return false;
            if (node.group) {
                if (!collect(node.inner))
                    return false;
            } else if (isSignificant(node)) {
                tokens.push_back(&node);
            }
        }
        return true;
    };
    // What remains is one token or two, and the last must be the number; 1 + 2 has three and is
    // turned away.
    if (!collect(number) || tokens.empty() || tokens.size() > 2 || tokens.back()->tok.kind != Token::Kind::Number)
        return {};
    const bool sign = tokens.size() == 2;
    if (sign && !isSymbol(*tokens.front(), "-") && !isSymbol(*tokens.front(), "+"))
        return {};
    const QString digits = numberLiteralText(tokens.back()->tok.text);
    if (digits.isEmpty())
        return {};
    // A plus sign is dropped and zero loses its minus, so -0.0 and 0 both give 0, while -1.50
    // gives -1.5.
    return sign && isSymbol(*tokens.front(), "-") && digits != u"0" ? u'-' + digits : digits;
}

} // namespace visits::sql
