#pragma once
// What differs between the engines, in one class per engine, the way a
// database driver class does: how names and parameters are written, Oracle's
// date arithmetic, and the Oracle built-ins an engine writes otherwise. The
// passes ask the dialect and never branch on the engine.
//
// Where an engine lacks a built-in with Oracle's semantics the dialect calls
// a helper function that the database provides, named by the catalogue
// (Catalogue::helper). The helpers, by the name the dialects ask for:
//   SYSDATE() USER() NEXTVAL(sequence name)              (SQLite)
//   ADD_DAYS(date, days) DIVIDE(a, b)                    (DIVIDE on SQLite)
//   TO_NUMBER(text[, format]) TO_CHAR_NUMBER(number or its exact text[, format]) TO_CHAR_DATE(date, format)
//   TO_DATE(text, format) SUBSTR(text, position[, length])
//   RPAD(text, length[, pad]) LPAD(text, length[, pad]) INSTR(text, sought, position[, occurrence])
//   UPPER(text) LOWER(text) ROUND_NUMBER(n, places) TRUNC_NUMBER(n, places)
//   ROUND_DATE(date, format) TRUNC_DATE(date, format)
//   ADD_MONTHS(date, months) LAST_DAY(date) MONTHS_BETWEEN(date, date) NEXT_DAY(date, day name)
// Each takes and gives NULL as Oracle's built-in does, and an empty text is NULL.
#include "platform/sql/catalogue.h"
#include "platform/sql/code.h"

#include <memory>
#include <vector>

namespace visits::sql {

class Dialect {
public:
    explicit Dialect(const Catalogue &catalogue) : catalogue_(catalogue) {}
    virtual ~Dialect() = default;
    Dialect(const Dialect &) = delete;
    Dialect &operator=(const Dialect &) = delete;

    static std::unique_ptr<Dialect> of(Engine engine, const Catalogue &catalogue);

    virtual Engine engine() const = 0;
    const Catalogue &catalogue() const { return catalogue_; }

    // ---- names and parameters
    // A table, view or sequence given by its parts (upper case, or as quoted).
    virtual QString objectName(const QStringList &parts) const = 0;
    // A routine of the catalogue.
    virtual QString routineName(const QStringList &parts) const = 0;
    // The engine's mark of parameter `position` (from 1).
    virtual QString parameterMark(int position) const = 0;
    // False: ORDER BY items need NULLS LAST / NULLS FIRST to sort as Oracle does.
    virtual bool sortsNullsAsOracle() const = 0;
    // False: LIKE needs rewriting to tell capitals from small letters as Oracle's does.
    virtual bool likeTellsCaseAsOracle() const = 0;
    // How the engine matches a column's name as written, quoted or not: SQLite
    // reads "Id" as the column ID, PostgreSQL only as a column "Id". The
    // translator types a column by the one the engine will read.
    virtual Qt::CaseSensitivity columnNameCase() const = 0;
    // What follows a LIKE pattern so that LIKE takes no escape character, as
    // Oracle's takes none unless the statement names one; empty when the
    // engine's LIKE has none by default.
    virtual QString likeWithoutEscape() const = 0;
    // A string literal holding `text` (N'...' when `national`) that the engine
    // reads the same under any setting of the session: on PostgreSQL a host's
    // session may have standard_conforming_strings off, where a backslash in a
    // plain literal starts an escape. Throws TranslationError for the
    // character NUL, which no statement text can carry.
    virtual QString textLiteral(const QString &text, bool national = false) const;

    // ---- values
    virtual Node sysdate() const = 0;
    virtual Node user() const = 0;
    virtual Node nextValue(const QStringList &sequence) const = 0;
    // DATE 'yyyy-mm-dd' (checked by the caller).
    virtual Node dateLiteral(const QString &isoDate) const = 0;
    // ROWNUM in a select list.
    Node rowNumber() const;
    // LIMIT for ROWNUM <= `count` (a whole number, or a parameter: then `count` is its
    // node and `strict` says ROWNUM < :p).
    virtual Node limit(const Seq &count, bool strict) const = 0;

    // ---- arithmetic (operands are typed by the caller)
    Node addDays(const Seq &date, const Seq &days) const;
    virtual Node daysBetween(const Seq &later, const Seq &earlier) const = 0;
    // Oracle's exact division; `literalDivisor`: the divisor is a number literal other than 0.
    // The form binds as a division does: it needs no parentheses of its own.
    virtual Node divide(const Seq &dividend, const Seq &divisor, bool literalDivisor) const = 0;
    // a || b || ...: NULL counts as an empty text, an empty result is NULL.
    Node concatenate(const std::vector<Seq> &texts) const;
    // A text where Oracle wants a number, and a number where Oracle wants a text.
    Node toNumber(const Seq &text) const;
    Node numberText(const Seq &number) const;
    // A whole number as a text: its digits.
    virtual Node integerText(const Seq &integer) const = 0;
    // A number as Oracle writes it as a text; a number literal is written
    // as its exact digits, however many it has.
    Node textOfNumber(const Seq &number, ValueType type) const;
    // A number literal with more significant digits than a double holds,
    // handed to a helper that takes a number: as it is where the engine reads
    // such a literal exactly, as its text where it would round it.
    virtual Seq exactNumber(const Seq &number) const = 0;

    // ---- built-ins that differ
    virtual Node dateText(const Seq &date, const Seq &format) const = 0;
    // ROUND or TRUNC of a number to `places` (empty: none).
    virtual Node roundNumber(const Seq &number, const Seq &places, bool truncate) const = 0;
    // a equals b, NULL equal to NULL (DECODE).
    virtual Seq sameValue(const Seq &a, const Seq &b) const = 0;
    // GREATEST or LEAST of two or more values: NULL when any is NULL.
    virtual Node extreme(const std::vector<Seq> &values, bool greatest) const = 0;
    // INSTR(text, sought).
    virtual Node position(const Seq &text, const Seq &sought) const = 0;
    // TRIM of the characters of `set` (empty: blanks) from the left, the right or both ends.
    enum class Side { Both, Leading, Trailing };
    Node trim(const Seq &text, const Seq &set, Side side) const;

    // The engine's function that trims `side`: trim(text[, set]) or its like.
    virtual QString trimFunction(Side side) const = 0;

    // ---- roles
    // What runs after the catalogue's routine has checked a role's password
    // (SET ROLE ... IDENTIFIED BY); empty when the routine enables the role itself.
    virtual QString roleSwitch(const QString &role) const = 0;

    // ---- helpers
    // The engine's name of a helper function; throws TranslationError naming
    // `construct` when the database does not provide it.
    QString helperName(const QString &helper, const QString &construct) const;
    Node helperCall(const QString &helper, const std::vector<Seq> &args, ValueType type,
                    const QString &construct) const;

private:
    const Catalogue &catalogue_;
};

// The engine's text `pattern` with {0}, {1}... replaced by the argument
// sequences, which later passes still translate; a value of type `type`.
// The pattern is the translator's own text: a literal from the statement
// goes in as an argument, never into the pattern.
Node form(const QString &pattern, const std::vector<Seq> &args, ValueType type);

} // namespace visits::sql
