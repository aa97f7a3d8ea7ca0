#pragma once
// A fresh folder per test and a helper that opens a database in it.

#include "framework/db/Database.h"
#include "support/TestEnv.h"

#include <filesystem>

namespace orvtest {

class DbTest : public TempHomeTest {
protected:
    std::filesystem::path file() const { return scratch() / "base"; }

    // A created database, or a failed test.
    fw::Database open(const std::filesystem::path& path) const
    {
        fw::Database db(path);
        EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage().toStdString();
        return db;
    }
    fw::Database open() const { return open(file()); }

    // Row count of a table through a second, independent connection.
    static int countRows(const std::filesystem::path& path, const QString& table)
    {
        fw::Database db(path);
        if (!db.Connect())
            return -1;
        auto rs = db.SQLSelect("select count(*) from " + table);
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    }
};

}  // namespace orvtest
