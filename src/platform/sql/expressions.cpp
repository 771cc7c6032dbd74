// Oracle's expressions with their types. Every value gets a type: a column's
// from the engine's catalogue (through the scope of its query block), a
// parameter's from the value it is run with, a built-in's from Oracle's rules.
// With the types known, the pass writes what the engines do otherwise:
// date arithmetic, exact division, concatenation with NULL as an empty text,
// '' as NULL, the built-ins, the database's routines and sequences, and
// ROWNUM. What it cannot write exactly it refuses, naming the construct.
#include "platform/sql/builtins.h"
#include "platform/sql/rownum.h"
#include "platform/sql/terms.h"
#include "platform/sql/keywords.h"
#include "platform/sql/passes.h"
#include "platform/sql/scope.h"
#include "platform/sql/structure.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <memory>

namespace visits::sql {

namespace {

using Kind = Token::Kind;

[[noreturn]] void refuse(const QString &why) { throw TranslationError(why); }

// For messages only: simplified() also collapses the blanks inside literals.
QString textOf(const Seq &seq, int begin, int end)
{
    return flatten(Seq(seq.begin() + begin, seq.begin() + end)).simplified();
}

// Positions after `begin` shift when the number of nodes changes, so callers go on from begin + 1
// or work from right to left.
void replace(Seq &seq, int begin, int end, Seq nodes)
{
    seq.erase(seq.begin() + begin, seq.begin() + end);
    seq.insert(seq.begin() + begin, std::make_move_iterator(nodes.begin()), std::make_move_iterator(nodes.end()));
}

// 1e3 does not count as whole although its value is: the type Integer promises that the text is
// the digits.
bool isWholeLiteral(const QString &number)
{
    return !number.contains(u'.') && !number.contains(u'e') && !number.contains(u'E');
}

// The type of a sum, difference or product of two numbers.
ValueType numericResult(ValueType left, ValueType right)
{
    // NULL takes the type of the other side, so NULL + 2 is Integer. Any other type than Integer
    // or Null on either side, Unknown included, makes the result Number.
    if (left == ValueType::Null && right == ValueType::Null)
        return ValueType::Null;
    const bool whole = (left == ValueType::Integer || left == ValueType::Null)
                    && (right == ValueType::Integer || right == ValueType::Null);
    return whole ? ValueType::Integer : ValueType::Number;
}

bool isEmptyText(const Node &node) { return !node.group && node.tok.kind == Kind::String && node.tok.text == u"''"; }

// A label the clause pass wrote: AS "LABEL".
std::optional<QString> labelOf(const Node &node)
{
    if (node.group || !node.tok.engine || !node.tok.text.startsWith(QLatin1String("AS \"")))
        return std::nullopt;
    // Drops AS and its blank and keeps the quotes for unquoteName: AS "TOTAL" gives TOTAL.
    return unquoteName(node.tok.text.mid(3));
}

// A rewritten copy of part of the statement. `changed` tells whether the copy differs from what
// was written; when it does not, runs() leaves the original nodes where they are.
struct Operand {
    Seq nodes;
    ValueType type = ValueType::Unknown;
    bool changed = false;
};

// Translates from the inside out. level() splits a statement into query blocks, branch() collects
// the tables of a block and sends its clauses through segment() to expressions(), which handles
// nested groups, then names and calls, then CASE and arithmetic. Types go upward: a translated
// value becomes one node with its type set, so the enclosing expression reads the type without
// looking inside, and select lists return their column types to the query around them.
class ExpressionPass {
public:
    ExpressionPass(const Dialect &dialect, Schema *schema, const ParamTypes &types)
        : d_(dialect), schema_(schema), types_(types)
    {
    }

    void run(Seq &seq) { level(seq, nullptr); }

private:
    // ---- levels, query blocks and their clauses ------------------------------------

    // A nesting level that holds a statement or a subquery. Returns the
    // columns of its (first) select list.
    ColumnTypes level(Seq &seq, const Scope *outer)
    {
        // The slots are found while the level is still whole and kept on the nodes, because blocks
        // and clauses are later cut out and handled apart from each other.
        const std::vector<bool> tableAt = tableSlots(seq);
        for (std::size_t i = 0; i < seq.size(); ++i)
            seq[i].tableName = tableAt[i];
        // Holds the common tables of this level. The scopes of the blocks and of the targets point
        // to it, so it has to live until the level is done.
        Scope shared;
        shared.outer = outer;
        commonTables(seq, shared);
        const std::vector<Branch> blocks = branches(seq);
        const Scope targets = targetScope(seq, blocks, &shared);
        ColumnTypes columns;
        int end = int(seq.size());
        // From the last block to the first: a rewritten block may change its length, which moves
        // only what follows it. The positions of the earlier blocks therefore stay right, and
        // `end` marks where the finished tail starts.
        for (int b = int(blocks.size()) - 1; b >= 0; --b) {
            const Branch &block = blocks[size_t(b)];
            // What stands between or after the blocks belongs to none of them, so its names are
            // looked up among the statement's target tables.
            segment(seq, block.end, end, &targets, false);
            Seq part(std::make_move_iterator(seq.begin() + block.begin), std::make_move_iterator(seq.begin() + block.end));
            ColumnTypes found = branch(part, &shared, blocks.size() > 1);
            // In a compound query the first branch names and types the columns of the whole.
            if (b == 0)
                columns = std::move(found);
            replace(seq, block.begin, block.end, std::move(part));
            end = block.begin;
        }
        // Without any query block, as in a plain UPDATE or DELETE, `end` is still the size and
        // this call handles the whole statement.
        segment(seq, 0, end, &targets, false);
        return columns;
    }

    // WITH [RECURSIVE] name [(columns)] AS (subquery), ...: each visible to the
    // later ones, to itself (typed by its first branch) and to the statement.
    void commonTables(Seq &seq, Scope &scope)
    {
        int i = nextSig(seq, 0);
        if (i >= int(seq.size()) || !isWord(seq[i], "WITH"))
            return;
        i = nextSig(seq, i + 1);
        if (i < int(seq.size()) && isWord(seq[i], "RECURSIVE"))
            i = nextSig(seq, i + 1);
        while (i < int(seq.size()) && isName(seq[i])) {
            const QString name = namePart(seq[i]);
            seq[i].tableName = true; // a name being defined, not a call
            int as = nextSig(seq, i + 1);
            QStringList names;
            // A group that is no subquery is the column list. Marking it as translated keeps
            // expressions() from reading its names as values.
            if (as < int(seq.size()) && seq[as].group && !isSubquery(seq[as])) {
                seq[as].translated = true;
                seq[as].tableName = true;
                for (const Range &column : splitList(seq[as].inner, {0, int(seq[as].inner.size())})) {
                    const int at = nextSig(seq[as].inner, column.begin);
                    // An empty item still adds a name, so that names and columns keep matching by
                    // position.
                    names << (at < column.end ? namePart(seq[as].inner[at]) : QString());
                }
                as = nextSig(seq, as + 1);
            }
            const int body = nextSig(seq, as + 1);
            if (as >= int(seq.size()) || !isWord(seq[as], "AS") || body >= int(seq.size()) || !isSubquery(seq[body]))
                return;
            // A recursive member reads the table it builds: its first branch gives the types.
            const std::vector<Branch> parts = branches(seq[body].inner);
            if (parts.size() > 1) {
                // This runs on a copy whose translation is thrown away; only its column types are
                // kept. The real body is translated once, below, when the name can already be
                // looked up.
                Seq first(seq[body].inner.begin(), seq[body].inner.begin() + parts.front().end);
                scope.commonTables[name] = named(level(first, &scope), names);
            }
            // Set so that expressions() does not translate the body a second time when it comes to
            // this group.
            seq[body].translated = true;
            scope.commonTables[name] = named(level(seq[body].inner, &scope), names);
            i = nextSig(seq, body + 1);
            if (i >= int(seq.size()) || !isSymbol(seq[i], ","))
                return;
            i = nextSig(seq, i + 1);
        }
    }

    // The columns of a common table expression under the names its list gives them.
    static ColumnTypes named(ColumnTypes columns, const QStringList &names)
    {
        if (names.isEmpty())
            return columns;
        // The list decides how many columns there are. With the names A and B over one known
        // column, B is Unknown; when the columns are not known at all, the names are kept and each
        // is Unknown.
        std::vector<NamedType> renamed;
        for (qsizetype k = 0; k < names.size(); ++k)
            renamed.push_back({names[k], columns && size_t(k) < columns->size() ? (*columns)[size_t(k)].type
                                                                             : ValueType::Unknown});
        return renamed;
    }

    // The tables an INSERT, UPDATE or DELETE names outside its query blocks.
    Scope targetScope(const Seq &seq, const std::vector<Branch> &blocks, const Scope *outer) const
    {
        Scope scope;
        scope.outer = outer;
        for (int i = 0; i < int(seq.size()); ++i) {
            bool inBlock = false;
            for (const Branch &block : blocks)
                inBlock = inBlock || (i >= block.begin && i < block.end);
            // Tables inside a query block are left out here, as branch() gives them to the scope
            // of that block.
            if (inBlock || !seq[i].tableName || seq[i].group || !isNamePart(seq[i]))
                continue;
            scope.sources.push_back(tableSource(seq, i, seq.size(), outer));
        }
        return scope;
    }

    Source tableSource(const Seq &seq, int i, std::size_t end, const Scope *shared) const
    {
        const DottedName name = dottedNameAt(seq, i);
        Source source;
        const int alias = aliasAfter(seq, name.end);
        // An alias hides the table's own name: HR.EMP E can be reached only as E, while HR.EMP
        // without an alias answers to HR.EMP and to EMP. The test against `end` keeps a word
        // behind the clause from being taken for an alias.
        if (alias >= 0 && alias < int(end))
            source.keys = {namePart(seq[alias])};
        else {
            source.keys = {name.parts.join(QLatin1Char('.'))};
            if (name.parts.size() > 1)
                source.keys << name.parts.last();
        }
        // Only a name of one part can mean a common table, and then it wins over a table of the
        // same name in the schema.
        const ColumnTypes *common = name.parts.size() == 1 && shared ? shared->commonTable(name.parts.first()) : nullptr;
        source.columns = common ? *common : tableColumns(schema_, name.parts);
        return source;
    }

    // One query block (SELECT ... up to a set operator), alone in `part`.
    ColumnTypes branch(Seq &part, const Scope *shared, bool compound)
    {
        // The scope of this block alone. Names it does not settle can be looked up in `shared`,
        // which leads on to the enclosing query.
        Scope block;
        block.outer = shared;
        Branch shape = branches(part).front();
        if (const Clause *from = shape.find(ClauseKind::From)) {
            for (int i = from->begin; i < from->end; ++i) {
                Node &node = part[i];
                if (!node.tableName)
                    continue;
                if (!node.group) {
                    if (isNamePart(node))
                        block.sources.push_back(tableSource(part, i, size_t(from->end), shared));
                    continue;
                }
                Source source;
                // Marked because its inside is handled here; the pass over the FROM clause must
                // skip it.
                node.translated = true;
                if (isSubquery(node))
                    source.columns = level(node.inner, shared);
                const int alias = aliasAfter(part, i + 1);
                if (alias >= 0 && alias < from->end)
                    source.keys = {namePart(part[alias])};
                block.sources.push_back(std::move(source));
            }
        }
        // This has to come before the clauses are translated, since name() refuses a ROWNUM that
        // is still in WHERE. It can change the nodes, so the clause positions are worked out again
        // afterwards.
        std::optional<Node> limit = takeRowLimit(part, compound, d_);
        shape = branches(part).front();
        // Last clause first, so that the positions of the clauses still to come stay valid. Only
        // the select list may keep ROWNUM as a value.
        for (auto clause = shape.clauses.rbegin(); clause != shape.clauses.rend(); ++clause)
            segment(part, clause->begin, clause->end, &block, clause->kind == ClauseKind::Select);
        // Read after the translation, when calls and arithmetic have become typed nodes, and
        // before the limit is added.
        const ColumnTypes columns = selectColumns(part, block);
        if (limit) {
            // The limit goes right behind the last significant node, ahead of any closing comment,
            // so a line comment at the end cannot swallow it.
            const int last = prevSig(part, int(part.size())) + 1;
            part.insert(part.begin() + last, {blank(), std::move(*limit)});
        }
        return columns;
    }

    void segment(Seq &seq, int begin, int end, const Scope *scope, bool rownum)
    {
        if (begin >= end)
            return;
        // The range is moved out so that the steps below see a sequence that starts and ends with
        // the clause. Until replace() puts it back, the nodes left in `seq` are moved-from.
        Seq part(std::make_move_iterator(seq.begin() + begin), std::make_move_iterator(seq.begin() + end));
        expressions(part, scope, rownum);
        replace(seq, begin, end, std::move(part));
    }

    // The names and types of the select list of the block in `part`.
    ColumnTypes selectColumns(const Seq &part, const Scope &block) const
    {
        // The block is divided again because the translation has changed its positions. The select
        // clause comes first, and its first node is the word SELECT itself.
        const Clause select = branches(part).front().clauses.front();
        int start = nextSig(part, select.begin + 1);
        if (start < select.end && isWordIn(part[start], {"DISTINCT", "ALL", "UNIQUE"}))
            ++start;
        std::vector<NamedType> columns;
        for (const Range &item : splitList(part, {start, select.end})) {
            const int first = nextSig(part, item.begin);
            const int last = prevSig(part, item.end);
            if (first > last)
                continue;
            // A plain star stands for the columns of all tables in FROM order. One table with
            // unknown columns makes the whole list unknown, because the positions after it could
            // no longer be trusted.
            if (first == last && isSymbol(part[first], "*")) {
                for (const Source &source : block.sources) {
                    if (!source.columns)
                        return std::nullopt;
                    columns.insert(columns.end(), source.columns->begin(), source.columns->end());
                }
                continue;
            }
            if (isNamePart(part[first])) {
                const DottedName name = dottedNameAt(part, first);
                // V.* takes the columns of the source known as V. With no such source, or one
                // whose columns are unknown, the whole list is unknown.
                if (name.star && name.end == last + 1) {
                    const QString qualifier = name.parts.join(QLatin1Char('.'));
                    const Source *found = nullptr;
                    for (const Source &source : block.sources)
                        if (source.keys.contains(qualifier))
                            found = &source;
                    if (!found || !found->columns)
                        return std::nullopt;
                    columns.insert(columns.end(), found->columns->begin(), found->columns->end());
                    continue;
                }
            }
            NamedType column;
            int expressionEnd = last + 1;
            // The name comes from the clause pass's label, else from a closing alias, else from
            // the column itself. V.TOTAL T is named T and its expression ends before T; V.TOTAL is
            // named TOTAL, and the test for the dot keeps that last part from passing for an
            // alias.
            if (const std::optional<QString> label = labelOf(part[last])) {
                column.name = *label;
                expressionEnd = prevSig(part, last) + 1;
            } else if (last > first && isName(part[last]) && !isSymbol(part[prevSig(part, last)], ".")) {
                const int before = prevSig(part, last);
                column.name = namePart(part[last]);
                expressionEnd = isWord(part[before], "AS") ? before : last;
            } else if (isNamePart(part[first]) && dottedNameAt(part, first).end == last + 1) {
                column.name = dottedNameAt(part, first).parts.last();
            }
            column.type = typeOf(part, first, expressionEnd, &block);
            columns.push_back(column);
        }
        return columns;
    }

    // ---- expressions of one clause ------------------------------------------------

    // Groups first (their inside, subqueries as levels of their own), then the
    // calls and names of this level, then its CASEs and arithmetic.
    void expressions(Seq &seq, const Scope *scope, bool rownum)
    {
        for (Node &node : seq) {
            if (!node.group || node.translated)
                continue;
            // Set before going inside, so that each group is translated once even when its nodes
            // are visited again.
            node.translated = true;
            if (isSubquery(node)) {
                // The current scope becomes the outer one, so a correlated subquery can use the
                // columns of this query. Used as a value, it has the type of its first column.
                const ColumnTypes columns = level(node.inner, scope);
                node.type = columns && !columns->empty() ? columns->front().type : ValueType::Unknown;
            } else {
                expressions(node.inner, scope, rownum);
                // Typed after its inside is rewritten. An argument list with several items is not
                // one expression and so gets Unknown.
                node.type = typeOf(node.inner, 0, int(node.inner.size()), scope);
            }
        }
        // This order is needed: runs() can type and convert an operand only when calls have become
        // typed nodes and '' has become NULL.
        calls(seq, scope, rownum);
        runs(seq, scope);
    }

    void calls(Seq &seq, const Scope *scope, bool rownum)
    {
        // The level is rebuilt into `out` in one pass forward, so replacing several nodes by one
        // does not disturb the positions still to be read.
        Seq out;
        out.reserve(seq.size());
        int i = 0;
        const int n = int(seq.size());
        while (i < n) {
            Node &node = seq[i];
            // Engine text and nodes that have a type are finished values and pass through
            // untouched; so do groups, which expressions() has already handled.
            if (!isSignificant(node) || node.group || node.type || node.tok.engine) {
                out.push_back(std::move(node));
                ++i;
                continue;
            }
            // All parts of a table name move together, so that none of them is looked up as a
            // routine, a sequence or a column.
            if (node.tableName && isNamePart(node)) {
                const int end = dottedNameAt(seq, i).end;
                for (; i < end; ++i)
                    out.push_back(std::move(seq[i]));
                continue;
            }
            if (isEmptyText(node)) { // Oracle's empty text is NULL
                out.push_back(nullValue());
                ++i;
                continue;
            }
            const int next = nextSig(seq, i + 1);
            if (isWord(node, "DATE") && next < n && !seq[next].group && seq[next].tok.kind == Kind::String) {
                out.push_back(dateLiteral(seq[next].tok.text));
                i = next + 1;
                continue;
            }
            // The N of N'text' looks like a name but belongs to the literal, so it is passed on
            // before name() could take it for a column.
            if (!isNamePart(node) || isKeywordNode(node) || isLiteralPrefix(seq, i)) {
                out.push_back(std::move(node));
                ++i;
                continue;
            }
            i = name(seq, i, out, scope, rownum);
        }
        seq = std::move(out);
    }

    // A name where a value stands: a built-in, a routine, a sequence or a column.
    int name(Seq &seq, int i, Seq &out, const Scope *scope, bool rownum)
    {
        // Adds the translation to `out` and returns the index at which calls() goes on reading.
        const DottedName name = dottedNameAt(seq, i);
        const int after = nextSig(seq, name.end);
        const bool call = after < int(seq.size()) && seq[after].group && !seq[after].tableName;
        // Only an unquoted single word can be a built-in; "USER" in quotes is an ordinary name.
        const bool single = name.parts.size() == 1 && !name.star && seq[i].tok.kind == Kind::Word;
        if (single && isBuiltinFunction(seq[i].tok.text)) {
            const QString word = name.parts.first();
            if (call) {
                // The arguments were translated as a group before, so the callback can give
                // builtinCall the type of each.
                const Seq written(seq.begin() + i, seq.begin() + after + 1);
                out.push_back(builtinCall(d_, word, written, seq[after],
                                          [&](const Seq &arg) { return typeOf(arg, 0, int(arg.size()), scope); }));
                return after + 1;
            }
            if (word == u"SYSDATE")
                out.push_back(d_.sysdate());
            else if (word == u"USER")
                out.push_back(d_.user());
            else if (word == u"ROWNUM" && rownum)
                out.push_back(d_.rowNumber());
            else if (word == u"ROWNUM")
                refuseRownum(QStringLiteral("can stand in a select list, or in WHERE as a limit on the rows "
                                            "(ROWNUM <= n)"));
            else
                out.push_back(std::move(seq[i]));
            return i + 1;
        }
        const QString dotted = name.parts.join(QLatin1Char('.'));
        if (call) {
            const Routine *routine = d_.catalogue().routine(dotted);
            if (!routine)
                refuse(QStringLiteral("%1 is neither an Oracle function the translator knows nor a routine of the "
                                      "database's catalogue")
                           .arg(dotted));
            // The count is checked here, so a wrong call is refused during translation and not
            // first by the database.
            const int given = argumentCount(seq[after]);
            if (given != routine->arguments)
                refuse(QStringLiteral("%1 takes %2 argument(s), not %3").arg(dotted).arg(routine->arguments).arg(given));
            // Only the name is written anew. The nodes from there to the argument group are moved
            // as they are, so blanks and comments between them survive.
            Seq pieces{engineText(d_.routineName(name.parts))};
            for (int j = name.end; j <= after; ++j)
                pieces.push_back(std::move(seq[j]));
            out.push_back(typed(std::move(pieces), valueTypeOf(routine->result)));
            return after + 1;
        }
        if (name.parts.size() > 1 && !name.star && seq[name.end - 1].tok.kind == Kind::Word) {
            const QString last = name.parts.last();
            if (last == u"CURRVAL")
                refuse(QStringLiteral("A sequence's CURRVAL cannot be translated; use NEXTVAL"));
            // What stands before NEXTVAL names the sequence: HR.SEQ.NEXTVAL passes on HR and SEQ.
            if (last == u"NEXTVAL") {
                out.push_back(d_.nextValue(name.parts.mid(0, name.parts.size() - 1)));
                return name.end;
            }
            // Oracle lets a function without arguments be called without parentheses, so a dotted
            // name is looked up as a routine before it passes for a column. The parentheses are
            // added for the engine.
            if (const Routine *routine = d_.catalogue().routine(dotted)) {
                if (routine->arguments != 0)
                    refuse(QStringLiteral("%1 takes %2 argument(s), not 0").arg(dotted).arg(routine->arguments));
                out.push_back(form(d_.routineName(name.parts) + QStringLiteral("()"), {}, valueTypeOf(routine->result)));
                return name.end;
            }
        }
        // What is left counts as a column and stays as written; primaryType() looks up its type
        // when an expression needs it.
        for (int j = i; j < name.end; ++j)
            out.push_back(std::move(seq[j]));
        return name.end;
    }

    static int argumentCount(const Node &args)
    {
        // An empty pair of parentheses is tested first, so F() counts 0 and F(A, B) counts 2.
        if (nextSig(args.inner, 0) >= int(args.inner.size()))
            return 0;
        return int(splitList(args.inner, {0, int(args.inner.size())}).size());
    }

    static Node nullValue()
    {
        Node node = keyword(QStringLiteral("NULL"));
        node.type = ValueType::Null;
        return node;
    }

    Node dateLiteral(const QString &quoted) const
    {
        // The quotes are part of the token and so of the pattern. The form alone is not enough:
        // '2023-02-30' matches but is no valid date and is refused.
        static const QRegularExpression form(QStringLiteral(R"(^'(\d{4})-(\d{2})-(\d{2})'$)"));
        const QRegularExpressionMatch match = form.match(quoted);
        if (!match.hasMatch()
            || !QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()).isValid())
            refuse(QStringLiteral("DATE %1 is not a date literal of the form DATE 'YYYY-MM-DD'").arg(quoted));
        return d_.dateLiteral(quoted.mid(1, 10));
    }

    // ---- CASE and arithmetic --------------------------------------------------------

    void runs(Seq &seq, const Scope *scope)
    {
        // CASE blocks come first, so that each is a single operand by the time the terms around it
        // are parsed.
        caseBlocks(seq, scope);
        int i = 0;
        while (i < int(seq.size())) {
            if (!isSignificant(seq[i])) {
                ++i;
                continue;
            }
            const std::unique_ptr<Term> term = parseTerm(seq, i);
            if (!term) {
                ++i;
                continue;
            }
            // Asked before the test for an operator, because a lone column before LIKE may need
            // converting as well.
            if (likeOperand(seq, *term, scope)) {
                i = term->begin + 1;
                continue;
            }
            // A single value has no operator to rewrite.
            if (term->op < 0) {
                i = term->end;
                continue;
            }
            Operand result = rewrite(seq, *term, scope);
            // The original nodes stay in place, but rewrite() has still checked the term and may
            // have refused it.
            if (!result.changed) {
                i = term->end;
                continue;
            }
            replace(seq, term->begin, term->end, {typed(std::move(result.nodes), result.type)});
            i = term->begin + 1;
        }
        // Runs last, when arithmetic and calls on both sides have their types.
        comparisons(seq, scope);
    }

    // A number before [NOT] LIKE is compared as its text, as Oracle converts
    // it; the engines have no LIKE for numbers.
    bool likeOperand(Seq &seq, const Term &term, const Scope *scope) const
    {
        int next = nextSig(seq, term.end);
        if (next < int(seq.size()) && isWord(seq[next], "NOT"))
            next = nextSig(seq, next + 1);
        if (next >= int(seq.size()) || !isWord(seq[next], "LIKE"))
            return false;
        // rewrite() returns copies, so when the value is not numeric nothing has changed and
        // runs() can still handle the term in the usual way.
        Operand value = rewrite(seq, term, scope);
        if (!isNumeric(value.type))
            return false;
        replace(seq, term.begin, term.end, {d_.textOfNumber(value.nodes, value.type)});
        return true;
    }

    // Oracle compares a number with a text by reading the text as a number.
    // A text literal compared with a number (by =, <>, <, >, IN or BETWEEN)
    // is written as that number, so that no engine reads it as the other
    // side's type instead: PostgreSQL reads '1.5' against an integer column
    // as an integer, and fails.
    void comparisons(Seq &seq, const Scope *scope) const
    {
        int i = 0;
        while (i < int(seq.size())) {
            const std::unique_ptr<Term> term = isSignificant(seq[i]) ? parseTerm(seq, i) : nullptr;
            if (!term) {
                ++i;
                continue;
            }
            // Advanced before the tests, so that each `continue` below makes progress. Only the
            // left term is skipped; the right one is then looked at as the possible left side of a
            // further test.
            i = term->end;
            int at = nextSig(seq, term->end);
            if (at >= int(seq.size()))
                continue;
            const bool number = isNumeric(termType(seq, *term, scope));
            if (isOperator(seq[at], {"=", "<>", "!=", "^=", "<", ">", "<=", ">="})) {
                const int right = nextSig(seq, at + 1);
                const std::unique_ptr<Term> other = right < int(seq.size()) ? parseTerm(seq, right) : nullptr;
                if (!other)
                    continue;
                // The literal may stand on either side: N = '5' and '5' = N are both handled. One
                // node is replaced by one node, so the positions of the terms stay valid.
                if (number)
                    readAsNumber(seq, *other);
                else if (isNumeric(termType(seq, *other, scope)))
                    readAsNumber(seq, *term);
                continue;
            }
            if (!number)
                continue;
            // Steps over NOT, so NOT IN and NOT BETWEEN are treated like their plain forms.
            if (isWord(seq[at], "NOT"))
                at = nextSig(seq, at + 1);
            const int next = nextSig(seq, at + 1);
            if (at >= int(seq.size()) || next >= int(seq.size()))
                continue;
            if (isWord(seq[at], "IN") && seq[next].group && !isSubquery(seq[next])) {
                Seq &items = seq[next].inner;
                for (const Range &item : splitList(items, {0, int(items.size())})) {
                    const int first = nextSig(items, item.begin);
                    // Only an item made of a single node can be a plain literal; longer items stay
                    // as written.
                    if (first >= item.end || prevSig(items, item.end) != first)
                        continue;
                    // The term is made by hand with its bounds alone, which is all that
                    // readAsNumber uses.
                    Term literal;
                    literal.begin = first;
                    literal.end = first + 1;
                    readAsNumber(items, literal);
                }
            } else if (isWord(seq[at], "BETWEEN")) {
                const std::unique_ptr<Term> low = parseTerm(seq, next);
                if (!low)
                    continue;
                readAsNumber(seq, *low);
                // The AND after the lower bound belongs to BETWEEN, so the bound behind it is
                // converted too: BETWEEN '1' AND '5' becomes BETWEEN 1 AND 5.
                const int conjunction = nextSig(seq, low->end);
                const int high = nextSig(seq, conjunction + 1);
                if (high < int(seq.size()) && isWord(seq[conjunction], "AND"))
                    if (const std::unique_ptr<Term> top = parseTerm(seq, high))
                        readAsNumber(seq, *top);
            }
        }
    }

    // The text literal that is the whole of `term` (if it is one) as Oracle
    // reads it as a number: digits alone as they stand, anything else
    // through TO_NUMBER, which refuses what is no number as Oracle does.
    void readAsNumber(Seq &seq, const Term &term) const
    {
        Node &node = seq[term.begin];
        // Leaves everything but a plain text literal alone: longer terms, engine text, the empty
        // text, and a literal with a letter before it such as N'5'.
        if (term.end != term.begin + 1 || node.group || node.tok.engine || node.tok.kind != Kind::String
            || isEmptyText(node) || (term.begin > 0 && isLiteralPrefix(seq, term.begin - 1)))
            return;
        // Eighteen digits always fit a signed 64-bit integer, whose largest value has nineteen.
        // '42' becomes 42, while '1.5', '-3' and longer numbers go through TO_NUMBER.
        static const QRegularExpression digits(QStringLiteral("^'[0-9]{1,18}'$"));
        if (digits.match(node.tok.text).hasMatch())
            node = form(node.tok.text.mid(1, node.tok.text.size() - 2), {}, ValueType::Integer);
        else
            node = d_.toNumber({node});
    }

    // Each CASE ... END of this level becomes one typed value, innermost first.
    void caseBlocks(Seq &seq, const Scope *scope)
    {
        // A stack of the open CASE positions: an END closes the latest one, which makes the inner
        // blocks single nodes before the outer one is folded.
        std::vector<int> opens;
        for (int i = 0; i < int(seq.size()); ++i) {
            if (isWord(seq[i], "CASE")) {
                opens.push_back(i);
            } else if (isWord(seq[i], "END") && !opens.empty()) {
                const int begin = opens.back();
                opens.pop_back();
                Seq inner(std::make_move_iterator(seq.begin() + begin + 1), std::make_move_iterator(seq.begin() + i));
                // Arithmetic and comparisons inside the block are rewritten before its type is
                // read from the results.
                runs(inner, scope);
                const ValueType type = caseType(inner, scope);
                Seq whole{std::move(seq[begin])};
                whole.insert(whole.end(), std::make_move_iterator(inner.begin()), std::make_move_iterator(inner.end()));
                whole.push_back(std::move(seq[i]));
                replace(seq, begin, i + 1, {typed(std::move(whole), type)});
                // Goes on behind the folded node. The positions still on the stack lie before it
                // and have not moved.
                i = begin;
            }
        }
    }

    // The first result of a CASE that is not NULL gives its type.
    ValueType caseType(const Seq &inner, const Scope *scope) const
    {
        for (int i = 0; i < int(inner.size()); ++i) {
            if (!isWordIn(inner[i], {"THEN", "ELSE"}))
                continue;
            int end = i + 1;
            // A result reaches up to the next WHEN or ELSE or the end. Nested CASEs are already
            // single nodes, so their words cannot be mistaken for these.
            while (end < int(inner.size()) && !isWordIn(inner[end], {"WHEN", "ELSE"}))
                ++end;
            const ValueType type = typeOf(inner, i + 1, end, scope);
            // THEN NULL ELSE 1 gives Integer. An Unknown result is returned as it is, without
            // trying the later ones.
            if (type != ValueType::Null)
                return type;
        }
        return ValueType::Null;
    }

    ValueType parameterType(const Node &node) const
    {
        const QString name = node.tok.text.mid(1).toUpper();
        for (const auto &[param, type] : types_)
            if (param == name)
                return type == DataType::Unknown ? ValueType::Null : valueTypeOf(type);
        // A parameter run without a value of a known type counts as NULL.
        return ValueType::Null;
    }

    ValueType primaryType(const Seq &seq, int i, const Scope *scope) const
    {
        const Node &node = seq[i];
        // A type set by an earlier step wins, which is how translated calls, groups and CASEs are
        // typed without being read again.
        if (node.type)
            return *node.type;
        if (node.group)
            return isSubquery(node) ? ValueType::Unknown : typeOf(node.inner, 0, int(node.inner.size()), scope);
        switch (node.tok.kind) {
        case Kind::Number: return isWholeLiteral(node.tok.text) ? ValueType::Integer : ValueType::Number;
        case Kind::String: return isEmptyText(node) ? ValueType::Null : ValueType::Text;
        case Kind::Parameter: return parameterType(node);
        default: break;
        }
        if (isWord(node, "NULL"))
            return ValueType::Null;
        // Tested before the lookup of columns, because the letter would otherwise pass for a name.
        // X'0A' is Other, N'text' is Text.
        if (isLiteralPrefix(seq, i))
            return isWordIn(node, {"X"}) ? ValueType::Other : ValueType::Text;
        if (isNamePart(node) && scope)
            return scope->columnType(dottedNameAt(seq, i).parts, d_.columnNameCase());
        return ValueType::Unknown;
    }

    // The type of the expression in [begin, end); Unknown when it is not one expression.
    ValueType typeOf(const Seq &seq, int begin, int end, const Scope *scope) const
    {
        const int first = nextSig(seq, begin);
        const int last = prevSig(seq, end);
        if (first > last || last >= int(seq.size()))
            return ValueType::Unknown;
        const std::unique_ptr<Term> term = parseTerm(seq, first);
        // The term has to fill the whole range: for A, B it ends after A, so the range has no
        // single type.
        if (!term || term->end != last + 1)
            return ValueType::Unknown;
        return termType(seq, *term, scope);
    }

    ValueType termType(const Seq &seq, const Term &term, const Scope *scope) const
    {
        if (term.op < 0)
            return primaryType(seq, term.begin, scope);
        // A term without a left side is a sign and its operand. A signed text or unknown value
        // counts as Number.
        if (!term.left) {
            const ValueType operand = termType(seq, *term.right, scope);
            return operand == ValueType::Null || operand == ValueType::Integer ? operand : ValueType::Number;
        }
        const Node &op = seq[term.op];
        if (isSymbol(op, "||"))
            return ValueType::Text;
        const ValueType left = termType(seq, *term.left, scope);
        const ValueType right = termType(seq, *term.right, scope);
        // Dividing two whole numbers still gives Number, as 1 / 2 is 0.5 in Oracle.
        if (isSymbol(op, "/"))
            return left == ValueType::Null && right == ValueType::Null ? ValueType::Null : ValueType::Number;
        if (isSymbol(op, "*"))
            return numericResult(left, right);
        // For a sum or difference an unknown side leaves the result open, because it could be a
        // date as well as a number. A product cannot involve a date, so it is typed above.
        if (left == ValueType::Unknown || right == ValueType::Unknown)
            return ValueType::Unknown;
        if (left == ValueType::Date && right == ValueType::Date)
            return ValueType::Number;
        if (left == ValueType::Date || right == ValueType::Date)
            return ValueType::Date;
        return numericResult(left, right);
    }

    Operand primary(const Seq &seq, const Term &term, const Scope *scope) const
    {
        Operand operand;
        operand.nodes.assign(seq.begin() + term.begin, seq.begin() + term.end);
        operand.type = primaryType(seq, term.begin, scope);
        return operand;
    }

    // Works from the operands up and returns copies, never touching `seq`. The caller decides
    // whether to put the result in place of the term.
    Operand rewrite(const Seq &seq, const Term &term, const Scope *scope) const
    {
        if (term.op < 0)
            return primary(seq, term, scope);
        const QString whole = textOf(seq, term.begin, term.end);
        if (!term.left) {
            Operand operand = rewrite(seq, *term.right, scope);
            if (operand.type == ValueType::Date)
                refuse(QStringLiteral("A date cannot take a sign: %1").arg(whole));
            numeric(operand);
            Operand result;
            // Copies the sign and any blanks after it as written.
            result.nodes.assign(seq.begin() + term.begin, seq.begin() + term.right->begin);
            result.nodes.insert(result.nodes.end(), operand.nodes.begin(), operand.nodes.end());
            result.type = operand.type == ValueType::Null || operand.type == ValueType::Integer ? operand.type
                                                                                                : ValueType::Number;
            result.changed = operand.changed;
            return result;
        }
        const Node &op = seq[term.op];
        // Handled before the two sides are rewritten, because a chain of || is collected as a
        // whole and not in pairs.
        if (isSymbol(op, "||"))
            return concatenation(seq, term, scope);
        Operand left = rewrite(seq, *term.left, scope);
        Operand right = rewrite(seq, *term.right, scope);
        if (isSymbol(op, "*") || isSymbol(op, "/")) {
            for (const Operand *operand : {&left, &right})
                if (operand->type == ValueType::Date)
                    refuse(QStringLiteral("A date cannot be multiplied or divided: %1").arg(whole));
            numeric(left);
            numeric(right);
            if (isSymbol(op, "/")) {
                // True for / 2, but false for / 0, a column or -2, which is two nodes.
                const bool literal = right.nodes.size() == 1 && !right.nodes[0].group
                                  && right.nodes[0].tok.kind == Kind::Number && right.nodes[0].tok.text.toDouble() != 0;
                return {{d_.divide(left.nodes, right.nodes, literal)}, ValueType::Number, true};
            }
            // A product stays as written unless one of its operands was converted.
            return joined(seq, term, std::move(left), std::move(right));
        }
        return arithmetic(seq, term, std::move(left), std::move(right), isSymbol(op, "-"), whole);
    }

    // A text operand where Oracle wants a number is converted as Oracle does.
    void numeric(Operand &operand) const
    {
        // Only a known text is converted. In a product an unknown value passes as it is.
        if (operand.type != ValueType::Text)
            return;
        operand.nodes = {d_.toNumber(operand.nodes)};
        operand.type = ValueType::Number;
        operand.changed = true;
    }

    // left op right, the operator and the blanks around it as written.
    static Operand joined(const Seq &seq, const Term &term, Operand left, Operand right)
    {
        const ValueType type = numericResult(left.type, right.type);
        Operand result;
        result.nodes = std::move(left.nodes);
        // Takes from the statement everything between the two operands, which is the operator with
        // its blanks and comments.
        result.nodes.insert(result.nodes.end(), seq.begin() + term.left->end, seq.begin() + term.right->begin);
        result.nodes.insert(result.nodes.end(), right.nodes.begin(), right.nodes.end());
        result.changed = left.changed || right.changed;
        result.type = type;
        return result;
    }

    Operand arithmetic(const Seq &seq, const Term &term, Operand left, Operand right, bool minus,
                       const QString &whole) const
    {
        // An unknown type is refused here, though a product accepts it: whether + means adding
        // days or adding numbers depends on it, and the two are written differently.
        for (const auto &[operand, side] : {std::pair{&left, term.left.get()}, std::pair{&right, term.right.get()}})
            if (operand->type == ValueType::Unknown)
                refuse(QStringLiteral("Cannot tell whether %1 is a date or a number in %2")
                           .arg(textOf(seq, side->begin, side->end), whole));
        // Arithmetic does not apply to these values, so the operator is kept as written and the
        // result stays Other.
        if (left.type == ValueType::Other || right.type == ValueType::Other) {
            Operand other = joined(seq, term, std::move(left), std::move(right));
            other.type = ValueType::Other;
            return other;
        }
        const bool leftDate = left.type == ValueType::Date;
        const bool rightDate = right.type == ValueType::Date;
        if (leftDate && rightDate) {
            if (!minus)
                refuse(QStringLiteral("Two dates cannot be added: %1").arg(whole));
            return {{d_.daysBetween(left.nodes, right.nodes)}, ValueType::Number, true};
        }
        if (rightDate && minus)
            refuse(QStringLiteral("A date cannot be subtracted from a number: %1").arg(whole));
        if (leftDate || rightDate) {
            // The date may stand on either side of a plus: 2 + SYSDATE is handled as SYSDATE + 2.
            Operand &date = leftDate ? left : right;
            Operand &days = leftDate ? right : left;
            numeric(days);
            Seq count = days.nodes;
            // A subtraction becomes the addition of a negative count: SYSDATE - 2 adds -2. A count
            // that already has a sign gets parentheses, so SYSDATE - -2 adds -(-2); two dashes in
            // a row would start a comment.
            if (minus) {
                const QString written = flatten(count).trimmed();
                const bool sign = written.startsWith(u'-') || written.startsWith(u'+');
                count = {form(sign ? QStringLiteral("-({0})") : QStringLiteral("-{0}"), {count}, ValueType::Number)};
            }
            return {{d_.addDays(date.nodes, count)}, ValueType::Date, true};
        }
        numeric(left);
        numeric(right);
        return joined(seq, term, std::move(left), std::move(right));
    }

    // a || b || ...: every operand as a text, NULL as an empty one.
    Operand concatenation(const Seq &seq, const Term &term, const Scope *scope) const
    {
        std::vector<const Term *> operands;
        const Term *at = &term;
        // The chain nests to the left, so A || B || C is read from its end: C, then B, then A,
        // each put in front of the list. A chain in parentheses counts as a single operand.
        while (at->op >= 0 && at->left && isSymbol(seq[at->op], "||")) {
            operands.insert(operands.begin(), at->right.get());
            at = at->left.get();
        }
        operands.insert(operands.begin(), at);
        std::vector<Seq> texts;
        for (const Term *operand : operands) {
            Operand value = rewrite(seq, *operand, scope);
            if (value.type == ValueType::Date)
                refuse(QStringLiteral("A date joined to a text is written in the session's date format: use TO_CHAR "
                                      "with a format in %1")
                           .arg(textOf(seq, term.begin, term.end)));
            // Numbers are written as Oracle's text. Anything else, a value of unknown type
            // included, is passed on unchanged.
            if (isNumeric(value.type)) {
                texts.push_back({d_.textOfNumber(value.nodes, value.type)});
                continue;
            }
            texts.push_back(std::move(value.nodes));
        }
        // The whole chain goes into one call, so an empty result is turned into NULL once, at the
        // end, and not after each pair.
        return {{d_.concatenate(texts)}, ValueType::Text, true};
    }

    // The dialect and the parameter types are held by reference and must outlive the pass.
    const Dialect &d_;
    Schema *schema_;
    const ParamTypes &types_;
};

} // namespace

void rewriteExpressions(Seq &seq, const Dialect &dialect, Schema *schema, const ParamTypes &types)
{
    // Works in place and moves nodes out while it does so. When a construct is refused with a
    // TranslationError, `seq` can be left half emptied and must not be used again.
    ExpressionPass(dialect, schema, types).run(seq);
}

} // namespace visits::sql
