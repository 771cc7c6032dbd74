// Names as Oracle folds them: unquoted names to upper case, all quoted, and a
// schema-qualified table as the dialect names it. MINUS is EXCEPT.
#include "platform/sql/dialect.h"
#include "platform/sql/keywords.h"
#include "platform/sql/passes.h"
#include "platform/sql/structure.h"

namespace visits::sql {

namespace {

using Kind = Token::Kind;

// Rebuilds each nesting level into a fresh sequence: a whole dotted name collapses into one piece
// of engine text, while closed words, literal prefixes and other tokens move across as they are.
// It runs after the outer-join pass, so a mark still present is refused.
class NamePass {
public:
    explicit NamePass(const Dialect &dialect) : d_(dialect) {}

    void run(Seq &seq)
    {
        // Indexed by positions in the input, so it is taken before any node moves and looked up
        // with i, never with a position in out.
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
            } else if (!isNamePart(node) || (node.tok.kind == Kind::Word && isClosedWord(node.tok.text))
                       || isLiteralPrefix(seq, i)) {
                // MINUS is in the keyword list, so it arrives here rather than being quoted as a
                // name.
                if (isWord(node, "MINUS"))
                    node.tok.text = QStringLiteral("EXCEPT");
                out.push_back(std::move(node));
                ++i;
            } else {
                const DottedName name = dottedNameAt(seq, i);
                out.push_back(engineText(tableAt[i] ? d_.objectName(name.parts) : columnName(name)));
                i = name.end;
            }
        }
        seq = std::move(out);
    }

private:
    // For A.B.C the last part is quoted as the column and A, B go to objectName; for T.* every
    // part is qualifier. takeLast must run before the isEmpty test, which then detects a bare
    // column.
    QString columnName(const DottedName &name) const
    {
        QStringList qualifier = name.parts;
        const QString column = name.star ? QStringLiteral("*") : quoteName(qualifier.takeLast());
        return qualifier.isEmpty() ? column : d_.objectName(qualifier) + QLatin1Char('.') + column;
    }

    const Dialect &d_;
};

} // namespace

void rewriteNames(Seq &seq, const Dialect &dialect) { NamePass(dialect).run(seq); }

} // namespace visits::sql
