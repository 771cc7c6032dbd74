/*
 * Checks the two directions between typed values and their display text: formatValue turns a
 * value, its type and a pattern into text, and textToValue reads text back or throws DbError. Both
 * use day/month/year dates and a decimal comma. The cases sit in tables, so a further format is
 * covered by adding a row.
 */
#include "platform/db/textformat.h"

#include <gtest/gtest.h>

using namespace visits::db;

TEST(TextForms, ValuesPrintInTheModulesFormats)
{
    struct Case {
        QVariant value;
        DataType type;
        const char *pattern;
        const char *text;
    };
    // With an empty pattern a whole float drops its decimals, and midnight is left out, while one
    // second past it brings the full time back. In patterns, -0.001 under 0.00 loses its sign with
    // its digits, and mm after hh means minutes. Null prints as empty text even with a pattern.
    const Case cases[] = {
        {QVariant(1.0), DataType::Float, "", "1"},
        {QVariant(-12.0), DataType::Float, "", "-12"},
        {QVariant(2.5), DataType::Float, "", "2,5"},
        {QVariant(qint64(1234567)), DataType::Integer, "", "1234567"},
        {QVariant(1234567.891), DataType::Float, "#,##0.00", "1.234.567,89"},
        {QVariant(-0.001), DataType::Float, "0.00", "0,00"},
        {QVariant(QDateTime(QDate(2021, 3, 5), QTime(0, 0))), DataType::DateTime, "", "05/03/2021"},
        {QVariant(QDateTime(QDate(2021, 3, 5), QTime(0, 0, 1))), DataType::DateTime, "", "05/03/2021 00:00:01"},
        {QVariant(QDateTime(QDate(2021, 12, 31), QTime(23, 59, 59))), DataType::DateTime, "dd/mm/yyyy hh:nn",
         "31/12/2021 23:59"},
        {QVariant(QDateTime(QDate(2021, 12, 31), QTime(8, 5))), DataType::DateTime, "hh:mm", "08:05"},
        {QVariant(true), DataType::Boolean, "", "True"},
        {QVariant(), DataType::Integer, "0.00", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatValue(c.value, c.type, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
            << c.text;
}

TEST(TextForms, TextReadsBackOrFailsClearly)
{
    EXPECT_EQ(textToValue("05/03/2021", DataType::DateTime).toDateTime(), QDateTime(QDate(2021, 3, 5), QTime(0, 0)));
    EXPECT_EQ(textToValue("5/3/2021 7:05", DataType::DateTime).toDateTime(), QDateTime(QDate(2021, 3, 5), QTime(7, 5)));
    EXPECT_EQ(textToValue("2,75", DataType::Float).toDouble(), 2.75);
    EXPECT_TRUE(textToValue("", DataType::Text).isNull()) << "an empty text is no value, as in the host database";
    // 31/02/2021 has the right shape but no such day exists. A decimal point is refused, not read
    // as a grouping mark.
    for (const auto &[text, type] : std::vector<std::pair<QString, DataType>>{
             {"31/02/2021", DataType::DateTime}, {"2021-03-05", DataType::DateTime}, {"12a", DataType::Integer},
             {"1.5.3", DataType::Float}, {"2.75", DataType::Float}, {"1 000", DataType::Float}, {"talvez", DataType::Boolean}})
        EXPECT_THROW(textToValue(text, type), DbError) << text.toStdString();
}
