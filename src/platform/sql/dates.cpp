// Oracle's date arithmetic: a date plus or minus a number of days, and the
// number of days between two dates. The translator knows a value is a date
// when it is a DateTime parameter, SYSDATE, TO_DATE(...) or the result of
// such arithmetic.
#include "platform/sql/passes.h"

namespace visits::sql {

namespace {

using Kind = Token::Kind;

// Reduces date arithmetic in place, one nesting level at a time and from left to right. Each date
// result becomes a single node marked dateValued, so a chain shrinks step by step: in SYSDATE + 1
// - 2 the sum becomes one date node, which is then the left operand of the minus.
class DatePass {
public:
    DatePass(Engine engine, const ParamTypes &types) : engine_(engine), types_(types) {}

    void run(Seq &seq)
    {
        // Inner levels come first, so that in (SYSDATE + 1) - 2 the group already holds one date
        // node when the outer minus is looked at.
        for (Node &node : seq)
            if (node.group)
                run(node.inner);
        // rewriteAt moves i back to the node it wrote, and the size is read anew each round
        // because a replacement shortens the sequence.
        for (int i = 0; i < int(seq.size()); ++i)
            if (isSymbol(seq[i], "+") || isSymbol(seq[i], "-"))
                rewriteAt(seq, i);
    }

private:
    bool isDateParameter(const Node &node) const
    {
        if (node.group || node.tok.kind != Kind::Parameter)
            return false;
        // The first character is the parameter's marker. The name is compared in upper case, so
        // the names in types_ must be in upper case to match.
        const QString name = node.tok.text.mid(1).toUpper();
        for (const auto &[param, type] : types_)
            if (param == name)
                return type == DataType::DateTime;
        return false;
    }

    // A date value in the single node `i`.
    bool isDateNode(const Seq &seq, int i) const
    {
        const Node &node = seq[i];
        if (node.dateValued || isDateParameter(node) || isWord(node, "SYSDATE"))
            return true;
        if (!node.group || node.bare)
            return false;
        // Parentheses make a date only when one date operand fills them: (SYSDATE) does, while
        // (:d, 'YYYY') and an empty pair do not.
        const int first = nextSig(node.inner, 0);
        const int last = prevSig(node.inner, int(node.inner.size()));
        return first >= 0 && first <= last && dateEnd(node.inner, first) == last + 1;
    }

    // One past a date operand that starts at `first`, or -1.
    int dateEnd(const Seq &seq, int first) const
    {
        if (first >= int(seq.size()))
            return -1;
        // TO_DATE and its arguments are two nodes, so the operand ends after the group; the word
        // alone is no date.
        if (isWord(seq[first], "TO_DATE")) {
            const int args = nextSig(seq, first + 1);
            return args < int(seq.size()) && seq[args].group ? args + 1 : -1;
        }
        return isDateNode(seq, first) ? first + 1 : -1;
    }

    // The first node of a date operand that ends at `last`, or -1.
    int dateStart(const Seq &seq, int last) const
    {
        // Seen from the right, a group may be the arguments of TO_DATE. That is tested first, so
        // that the operand starts at the function's name and not at its parenthesis.
        if (seq[last].group && !seq[last].bare) {
            const int before = prevSig(seq, last);
            if (before >= 0 && isWord(seq[before], "TO_DATE"))
                return before;
        }
        return isDateNode(seq, last) ? last : -1;
    }

    // One past a number term that starts at `first`: primaries joined by * and /; -1 when there is none.
    static int termEnd(const Seq &seq, int first)
    {
        int i = first;
        while (true) {
            i = nextSig(seq, i);
            // A sign may stand before each factor, so 2 * -3 is read as one term.
            if (i < int(seq.size()) && (isSymbol(seq[i], "-") || isSymbol(seq[i], "+")))
                i = nextSig(seq, i + 1);
            if (i >= int(seq.size()))
                return -1;
            const Node &node = seq[i];
            int end = -1;
            if (node.group || node.tok.kind == Kind::Number || node.tok.kind == Kind::Parameter) {
                end = i + 1;
            } else if (isNamePart(node)) {
                // A name takes all its dotted parts and, when a group follows, its arguments too.
                end = dottedNameAt(seq, i).end;
                const int args = nextSig(seq, end);
                if (args < int(seq.size()) && seq[args].group)
                    end = args + 1;
            } else {
                return -1;
            }
            const int next = nextSig(seq, end);
            // The product binds tighter than the sum: SYSDATE + 2 * 3 has to take 2 * 3 as its
            // days, not only the 2. A product without a last factor ends in -1.
            if (next < int(seq.size()) && (isSymbol(seq[next], "*") || isSymbol(seq[next], "/"))) {
                i = next + 1;
                continue;
            }
            return end;
        }
    }

    static bool isArithmetic(const Node &node)
    {
        return isSymbol(node, "+") || isSymbol(node, "-") || isSymbol(node, "*") || isSymbol(node, "/")
            || isSymbol(node, "||");
    }

    void rewriteAt(Seq &seq, int &op)
    {
        const bool minus = isSymbol(seq[op], "-");
        const int left = prevSig(seq, op);
        const int right = nextSig(seq, op + 1);
        if (left < 0 || right >= int(seq.size()))
            return;
        const int leftStart = dateStart(seq, left);
        if (leftStart >= 0) {
            const int before = prevSig(seq, leftStart);
            // An operator before the date means the date belongs to an earlier operation, as in X
            // - SYSDATE + 1, so this pair may not be joined on its own.
            if (before >= 0 && isArithmetic(seq[before]))
                return;
            const int rightDate = dateEnd(seq, right);
            const Seq date = trimmed(seq, leftStart, op);
            if (rightDate >= 0) {
                // Two dates can only be subtracted, and a * or / after the second would bind to it
                // before the minus does.
                if (!minus || followedByProduct(seq, rightDate))
                    return;
                replace(seq, leftStart, rightDate, difference(date, trimmed(seq, right, rightDate)));
            } else {
                const int end = termEnd(seq, right);
                if (end < 0)
                    return;
                replace(seq, leftStart, end, addDays(date, trimmed(seq, right, end), minus));
            }
            op = leftStart;
            return;
        }
        // number + date
        if (minus || !(seq[left].tok.kind == Kind::Number || (seq[left].tok.kind == Kind::Parameter && !seq[left].group)))
            return;
        const int before = prevSig(seq, left);
        const int rightDate = dateEnd(seq, right);
        if ((before >= 0 && isArithmetic(seq[before])) || rightDate < 0 || followedByProduct(seq, rightDate))
            return;
        replace(seq, left, rightDate, addDays(trimmed(seq, right, rightDate), trimmed(seq, left, op), false));
        op = left;
    }

    static bool followedByProduct(const Seq &seq, int end)
    {
        const int next = nextSig(seq, end);
        return next < int(seq.size()) && (isSymbol(seq[next], "*") || isSymbol(seq[next], "/"));
    }

    static void replace(Seq &seq, int begin, int end, Node node)
    {
        seq.erase(seq.begin() + begin, seq.begin() + end);
        seq.insert(seq.begin() + begin, std::move(node));
    }

    static Seq joined(Seq a, const Node &tail)
    {
        a.push_back(tail);
        return a;
    }

    Node addDays(const Seq &date, const Seq &days, bool minus) const
    {
        Node node;
        // SQLite gets a function call. For a minus the days go into parentheses, so the sign
        // covers the whole term and a count of -1 becomes -(-1), not two dashes, which would start
        // a comment.
        if (engine_ == Engine::SQLite) {
            Seq args = date;
            args.push_back(symbol(QStringLiteral(",")));
            args.push_back(blank());
            if (minus) {
                args.push_back(symbol(QStringLiteral("-")));
                args.push_back(group(days));
            } else {
                args.insert(args.end(), days.begin(), days.end());
            }
            node = bare({engineText(QStringLiteral("ORA_ADD_DAYS")), group(args)});
        } else {
            node = group({engineText(QStringLiteral("CAST")), group(joined(date, engineText(QStringLiteral(" AS timestamp")))),
                          engineText(minus ? QStringLiteral(" - ") : QStringLiteral(" + ")), group(days),
                          engineText(QStringLiteral(" * interval '1 day'"))});
        }
        // The mark is what lets the next operator recognise this node as a date.
        node.dateValued = true;
        return node;
    }

    Node difference(const Seq &later, const Seq &earlier) const
    {
        if (engine_ == Engine::SQLite)
            return group({engineText(QStringLiteral("julianday")), group(later),
                          engineText(QStringLiteral(" - julianday")), group(earlier)});
        const Node moment = engineText(QStringLiteral(" AS timestamp"));
        // The epoch of the interval is in seconds, so a day and a half gives 129600 / 86400 = 1.5.
        // The result is not marked as a date.
        return group({engineText(QStringLiteral("EXTRACT")),
                      group({engineText(QStringLiteral("EPOCH FROM CAST")), group(joined(later, moment)),
                             engineText(QStringLiteral(" - CAST")), group(joined(earlier, moment))}),
                      engineText(QStringLiteral(" / 86400"))});
    }

    Engine engine_;
    const ParamTypes &types_;
};

} // namespace

void rewriteDateArithmetic(Seq &seq, Engine engine, const ParamTypes &types) { DatePass(engine, types).run(seq); }

} // namespace visits::sql
