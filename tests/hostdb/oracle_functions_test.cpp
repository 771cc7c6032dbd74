// Oracle's rules for the built-ins SQLite lacks, as plain functions.
#include "hostdb/oracle_functions.h"

#include <gtest/gtest.h>
#include <optional>

using namespace visits::hostdb;

namespace {

// Text comes back in quotes and a missing value as bare NULL, so a result of "" and one of NULL
// stay different in the comparison, and a failure prints which of the two it was.
std::string show(const std::optional<QString> &text)
{
    return text ? '"' + text->toStdString() + '"' : std::string("NULL");
}

TEST(DigitsOnly, KeepsTheAsciiDigitsInOrder)
{
    // Input without a single 0-9 digit gives no value rather than an empty text. The result is
    // text, not a number, which is why "0042" keeps its leading zeros.
    const struct {
        const char16_t *text;
        std::optional<QString> digits;
    } cases[] = {
        {u"123.456.789-09", QStringLiteral("12345678909")},
        {u"MS-1.234.567", QStringLiteral("1234567")},
        {u"12.345.678/0001-95", QStringLiteral("12345678000195")},
        {u"0042", QStringLiteral("0042")},
        {u"sem documento", std::nullopt},
        {u"", std::nullopt},
        {u"١٢٣", std::nullopt}, // other scripts' digits are not 0-9
    };
    for (const auto &c : cases)
        EXPECT_EQ(show(digitsOnly(QString::fromUtf16(c.text))), show(c.digits)) << QString::fromUtf16(c.text).toStdString();
}

TEST(OracleToDate, ReadsTheFormatElements)
{
    // The date is passed in, so the results don't depend on the day the test runs. Its year and
    // month fill what a picture leaves out, but its day doesn't: "14:30" with HH24:MI gives 1 July
    // 2024, not the 15th.
    const QDate today(2024, 7, 15);
    const struct {
        const char *text;
        const char *format;
        QDateTime expected;
    } cases[] = {
        {"10/03/2024", "DD/MM/YYYY", QDateTime(QDate(2024, 3, 10), QTime(0, 0))},
        {"10/03/2024 14:05:09", "DD/MM/YYYY HH24:MI:SS", QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9))},
        // The text may stop before the picture does; the rest takes the defaults.
        {"10/03/2024", "DD/MM/YYYY HH24:MI:SS", QDateTime(QDate(2024, 3, 10), QTime(0, 0))},
        // Punctuation in the picture matches any punctuation in the text.
        {"10-03-2024", "DD/MM/YYYY", QDateTime(QDate(2024, 3, 10), QTime(0, 0))},
        {"2024-03-10 08:30", "yyyy-mm-dd hh24:mi", QDateTime(QDate(2024, 3, 10), QTime(8, 30))},
        {"20240310", "YYYYMMDD", QDateTime(QDate(2024, 3, 10), QTime(0, 0))},
        {"1/3/2024", "DD/MM/YYYY", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"10-MAR-2024", "DD-MON-YYYY", QDateTime(QDate(2024, 3, 10), QTime(0, 0))},
        {"10 fev 2024", "DD MON YYYY", QDateTime(QDate(2024, 2, 10), QTime(0, 0))},
        {"10 de setembro de 2024", "DD \"de\" MONTH \"de\" YYYY", QDateTime(QDate(2024, 9, 10), QTime(0, 0))},
        {"07:15 PM", "HH:MI AM", QDateTime(QDate(2024, 7, 1), QTime(19, 15))},
        {"12:00 AM", "HH12:MI AM", QDateTime(QDate(2024, 7, 1), QTime(0, 0))},
        // Two-digit years: YY stays in this century, RR takes the nearer one.
        {"10/03/99", "DD/MM/YY", QDateTime(QDate(2099, 3, 10), QTime(0, 0))},
        {"10/03/99", "DD/MM/RR", QDateTime(QDate(1999, 3, 10), QTime(0, 0))},
        {"10/03/24", "DD/MM/RRRR", QDateTime(QDate(2024, 3, 10), QTime(0, 0))},
        // Missing year and month come from today; a missing day is the first.
        {"14:30", "HH24:MI", QDateTime(QDate(2024, 7, 1), QTime(14, 30))},
        {"29/02/2024", "DD/MM/YYYY", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
    };
    // The comparison covers date and time together. "07:15 PM" has to become 7 + 12 = 19:15, while
    // "12:00 AM" has to become 00:00 and not 12:00.
    for (const auto &c : cases)
        EXPECT_EQ(oracleToDate(QString::fromUtf8(c.text), QString::fromUtf8(c.format), today), c.expected)
            << c.text << " / " << c.format;
}

TEST(OracleToDate, RefusesWithOraclesErrors)
{
    // The code depends on which limit is broken. Day 32 fits no month and gives ORA-01847, while
    // 29/02/2023 is a possible day number that this month lacks and gives ORA-01839. Hour 24 under
    // HH24 and hour 13 under HH have codes of their own as well.
    const struct {
        const char *text;
        const char *format;
        const char *code;
    } cases[] = {
        {"32/01/2024", "DD/MM/YYYY", "ORA-01847"},   {"29/02/2023", "DD/MM/YYYY", "ORA-01839"},
        {"10/13/2024", "DD/MM/YYYY", "ORA-01843"},   {"10/03/2024 24:00", "DD/MM/YYYY HH24:MI", "ORA-01850"},
        {"13:00 PM", "HH:MI AM", "ORA-01849"},       {"10:60", "HH24:MI", "ORA-01851"},
        {"10:00:60", "HH24:MI:SS", "ORA-01852"},     {"AB/03/2024", "DD/MM/YYYY", "ORA-01858"},
        {"10/03/2024 x", "DD/MM/YYYY", "ORA-01830"}, {"10/03/2024", "DD/MM/QQQQ", "ORA-01821"},
        {"10 XYZ 2024", "DD MON YYYY", "ORA-01843"}, {"10/03/0000", "DD/MM/YYYY", "ORA-01841"},
    };
    for (const auto &c : cases) {
        // Refusal means a thrown OracleError, so coming back from the call at all is the failure.
        // It is recorded without leaving the loop, and the remaining cases still run.
        try {
            oracleToDate(QString::fromUtf8(c.text), QString::fromUtf8(c.format), QDate(2024, 7, 15));
            ADD_FAILURE() << c.text << " / " << c.format << " was accepted";
        } catch (const OracleError &error) {
            // The code at the start of the message is compared and the wording after it is left
            // free.
            EXPECT_TRUE(error.message().startsWith(QLatin1String(c.code)))
                << c.text << ": " << error.message().toStdString();
        }
    }
}

TEST(StoredDateTimes, ReadTheFormsTheDriversWrite)
{
    // Refusal here is an invalid QDateTime, not an exception as in oracleToDate. "2024-02-30
    // 00:00:00" has the right shape but names a day that doesn't exist, and "10/03/2024" has the
    // wrong shape; both end the same way.
    const struct {
        const char *text;
        QDateTime expected; // invalid: refused
    } cases[] = {
        {"2024-03-10 14:05:09", QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9))},
        {"2024-03-10T14:05:09.250", QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9, 250))},
        {"2024-03-10 14:05", QDateTime(QDate(2024, 3, 10), QTime(14, 5))},
        {"2024-03-10", QDateTime(QDate(2024, 3, 10), QTime(0, 0))},
        {"2024-02-30 00:00:00", QDateTime()},
        {"10/03/2024", QDateTime()},
        {"", QDateTime()},
    };
    // Two invalid date-times compare equal, so the refused cases need no branch of their own.
    for (const auto &c : cases)
        EXPECT_EQ(parseStoredDateTime(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace
