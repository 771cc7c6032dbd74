// Where the host routines' SQLite extension is loaded from: the file an
// administrator named, else beside the program; never a folder of the build.
#include "hostdb/hostdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace visits::test {
namespace {

TEST(SqliteExtensionPath, BesideTheProgramOrWhereConfigured)
{
    qunsetenv("VISITS_SQLITE_EXTENSION");
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_EQ(QFileInfo(hostdb::sqliteExtensionPath()).absolutePath(), QFileInfo(QFile::decodeName(self)).absolutePath());
    EXPECT_TRUE(hostdb::sqliteExtensionPath().endsWith(QLatin1String("/korve.so")));
    EXPECT_TRUE(QFileInfo::exists(hostdb::sqliteExtensionPath())) << "the build copies it beside the test programs";

    qputenv("VISITS_SQLITE_EXTENSION", "/nowhere/korve.so");
    EXPECT_EQ(hostdb::sqliteExtensionPath(), QStringLiteral("/nowhere/korve.so"));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    try {
        hostdb::loadSqliteExtension(db);
        ADD_FAILURE() << "loaded from somewhere else";
    } catch (const db::DbError &error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("/nowhere/korve.so"))) << error.message().toStdString();
    }
    sqlite3_close(db);
    qunsetenv("VISITS_SQLITE_EXTENSION");
}

} // namespace
} // namespace visits::test
