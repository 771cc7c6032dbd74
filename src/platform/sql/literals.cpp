// The last pass: every string literal of the statement, as written in Oracle's
// form ('...' with '' for a quote), is written again as the dialect writes
// literals, so that the engine reads the text the statement holds whatever
// the session's settings.
#include "platform/sql/passes.h"

namespace visits::sql {

void writeLiterals(Seq &seq, const Dialect &dialect)
{
    for (int i = 0; i < int(seq.size()); ++i) {
        Node &node = seq[i];
        if (node.group) {
            writeLiterals(node.inner, dialect);
            continue;
        }
        if (node.tok.kind != Token::Kind::String)
            continue;
        // A closed literal holds an even number of quotes: its own two and the doubled ones.
        const QString &quoted = node.tok.text;
        if (quoted.size() < 2 || quoted.count(u'\'') % 2 != 0)
            throw TranslationError(QStringLiteral("A text literal is never closed"));
        const QString text = quoted.mid(1, quoted.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        const bool national = i > 0 && isLiteralPrefix(seq, i - 1) && isWordIn(seq[i - 1], {"N"});
        node.tok.text = dialect.textLiteral(text, national);
        if (national)
            seq[i - 1].tok.text.clear();
    }
}

} // namespace visits::sql
