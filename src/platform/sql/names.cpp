// Names and Oracle built-ins. Unquoted names fold to upper case and are
// quoted; a schema-qualified table is one name on SQLite (which has no
// schemas) and schema plus name on PostgreSQL; catalog routines and
// sequences get the engine's call; Oracle built-ins the engines lack get the
// functions the host database provides.
#include "platform/sql/catalog.h"
#include "platform/sql/keywords.h"
#include "platform/sql/passes.h"
#include "platform/sql/structure.h"

namespace visits::sql {

namespace {

using Kind = Token::Kind;

QString objectName(const QStringList &parts, Engine engine)
{
    if (engine == Engine::SQLite)
        return quoteName(parts.join(QLatin1Char('.')));
    QStringList quoted;
    for (const QString &part : parts)
        quoted << quoteName(part);
    return quoted.join(QLatin1Char('.'));
}

QString columnName(const DottedName &name, Engine engine)
{
    QStringList qualifier = name.parts;
    const QString column = name.star ? QStringLiteral("*") : quoteName(qualifier.takeLast());
    return qualifier.isEmpty() ? column : objectName(qualifier, engine) + QLatin1Char('.') + column;
}

QString stringLiteral(const QString &text)
{
    QString inner = text;
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString nextValue(QStringList sequence, Engine engine)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("ORA_NEXTVAL(%1)").arg(stringLiteral(sequence.join(QLatin1Char('.'))));
    return QStringLiteral("nextval(%1)").arg(stringLiteral(objectName(sequence, engine)));
}

int argumentCount(const Node &args)
{
    if (nextSig(args.inner, 0) >= int(args.inner.size()))
        return 0;
    return int(splitList(args.inner, {0, int(args.inner.size())}).size());
}

// N'text' and X'0A': the letter belongs to the literal.
bool isLiteralPrefix(const Seq &seq, int i)
{
    const Node &node = seq[i];
    return node.tok.kind == Kind::Word && node.tok.text.size() == 1
        && QStringLiteral("nNxX").contains(node.tok.text) && i + 1 < int(seq.size()) && !seq[i + 1].group
        && seq[i + 1].tok.kind == Kind::String;
}

class NamePass {
public:
    explicit NamePass(Engine engine) : engine_(engine) {}

    void run(Seq &seq)
    {
        const std::vector<bool> tableAt = tableSlots(seq);
        Seq out;
        out.reserve(seq.size());
        int i = 0;
        while (i < int(seq.size())) {
            Node &node = seq[i];
            if (node.group) {
                run(node.inner);
                out.push_back(std::move(node));
                ++i;
            } else if (node.tok.kind == Kind::OuterJoin) {
                throw TranslationError(
                    QStringLiteral("An outer-join mark (+) can stand only in the WHERE conditions of a query"));
            } else if (!isNamePart(node) || (node.tok.kind == Kind::Word && isKeyword(node.tok.text))
                       || isLiteralPrefix(seq, i)) {
                if (isWord(node, "MINUS"))
                    node.tok.text = QStringLiteral("EXCEPT");
                out.push_back(std::move(node));
                ++i;
            } else if (tableAt[i]) {
                const DottedName name = dottedNameAt(seq, i);
                out.push_back(engineText(objectName(name.parts, engine_)));
                i = name.end;
            } else {
                i = expression(seq, i, out);
            }
        }
        seq = std::move(out);
    }

private:
    // A name where a value stands: a column, a call, a sequence or a built-in.
    int expression(Seq &seq, int i, Seq &out)
    {
        const DottedName name = dottedNameAt(seq, i);
        const int after = nextSig(seq, name.end);
        const bool call = after < int(seq.size()) && seq[after].group;
        const bool single = name.parts.size() == 1 && !name.star;
        if (single && seq[i].tok.kind == Kind::Word && isBuiltinFunction(seq[i].tok.text))
            return builtin(seq, i, call ? after : -1, out);
        if (call) {
            out.push_back(engineText(routineName(name.parts, engine_)));
            return name.end;
        }
        if (!single && !name.star && seq[name.end - 1].tok.kind == Kind::Word) {
            const QString last = name.parts.last();
            if (last == u"NEXTVAL" || last == u"CURRVAL") {
                if (last == u"CURRVAL")
                    throw TranslationError(QStringLiteral("A sequence's CURRVAL cannot be translated; use NEXTVAL"));
                out.push_back(engineText(nextValue(name.parts.mid(0, name.parts.size() - 1), engine_)));
                return name.end;
            }
            if (findRoutine(name.parts.join(QLatin1Char('.')))) {
                out.push_back(engineText(routineName(name.parts, engine_) + QStringLiteral("()")));
                return name.end;
            }
        }
        out.push_back(engineText(columnName(name, engine_)));
        return name.end;
    }

    // An Oracle built-in at `i`; `args` is the index of its argument group, or -1.
    int builtin(Seq &seq, int i, int args, Seq &out)
    {
        const bool lite = engine_ == Engine::SQLite;
        const QString word = seq[i].tok.text.toUpper();
        if (args < 0) {
            if (word == u"SYSDATE")
                out.push_back(engineText(lite ? QStringLiteral("ORA_SYSDATE()")
                                              : QStringLiteral("date_trunc('second', statement_timestamp())::timestamp")));
            else if (word == u"USER")
                out.push_back(engineText(lite ? QStringLiteral("ORA_USER()") : QStringLiteral("upper(session_user)")));
            else
                out.push_back(std::move(seq[i]));
            return i + 1;
        }
        if (word == u"NVL") {
            out.push_back(engineText(QStringLiteral("COALESCE")));
        } else if (word == u"SUBSTR") {
            out.push_back(engineText(lite ? QStringLiteral("ORA_SUBSTR") : QStringLiteral("\"ORA\".\"SUBSTR\"")));
        } else if (word == u"RPAD") {
            out.push_back(engineText(lite ? QStringLiteral("ORA_RPAD") : QStringLiteral("\"ORA\".\"RPAD\"")));
        } else if (word == u"TO_DATE") {
            if (argumentCount(seq[args]) != 2)
                throw TranslationError(QStringLiteral("TO_DATE needs a text and its format"));
            if (lite) {
                out.push_back(engineText(QStringLiteral("ORA_TO_DATE")));
            } else {
                run(seq[args].inner);
                out.push_back(group({engineText(QStringLiteral("to_timestamp")), std::move(seq[args]),
                                     engineText(QStringLiteral("::timestamp"))}));
                return args + 1;
            }
        } else {
            out.push_back(std::move(seq[i]));
        }
        return i + 1;
    }

    Engine engine_;
};

} // namespace

void rewriteNames(Seq &seq, Engine engine) { NamePass(engine).run(seq); }

} // namespace visits::sql
