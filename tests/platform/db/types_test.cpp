/*
 * Checks that coerce leaves a null value null, turns the text 42 into a 64-bit integer and a bare
 * date into its midnight.
 */
#include "platform/db/types.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace visits::db;

TEST(Types, CoerceKeepsNullAndConvertsToTheColumnType)
{
    EXPECT_TRUE(coerce(QVariant(), DataType::Integer).isNull());
    EXPECT_EQ(coerce(QVariant(QString("42")), DataType::Integer).typeId(), QMetaType::LongLong);
    EXPECT_EQ(coerce(QVariant(QDate(2021, 3, 5)), DataType::DateTime).toDateTime(),
              QDateTime(QDate(2021, 3, 5), QTime(0, 0)));
}
