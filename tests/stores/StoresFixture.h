#pragma once
// A fresh home per test with its own temporary folder, and short ways to start and quit the program's stores.

#include "app/App.h"
#include "support/TestEnv.h"

#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"

#include <QByteArray>
#include <QString>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace orvtest {

class StoresTest : public TempHomeTest {
protected:
    void TearDown() override
    {
        App::destroy();
        TempHomeTest::TearDown();
    }

    // The run's temporary folder (private to the user, in the cache folder).
    std::filesystem::path tmp() const { return home() / ".cache" / "Orvalune" / "tmp"; }
    std::filesystem::path data() const { return dataHome() / "Orvalune"; }
    std::filesystem::path marker() const { return configHome() / "Orvalune" / "MyExample_Frezz"; }

    // One start of the program (its non-window steps).
    App& start()
    {
        App& a = App::create();
        a.Event_Open();
        return a;
    }
    // A normal end: quit, then the application object goes.
    void quit() { App::destroy(); }

    // A connection of the test's own to a database of the data folder.
    static std::unique_ptr<fw::Database> open(const std::filesystem::path& file)
    {
        auto db = std::make_unique<fw::Database>(file);
        EXPECT_TRUE(db->Connect()) << file;
        return db;
    }
    // Rows of a query as texts, one vector per row.
    static std::vector<std::vector<QString>> rows(fw::Database& db, const QString& sql)
    {
        std::vector<std::vector<QString>> out;
        auto rs = db.SQLSelect(sql);
        EXPECT_TRUE(rs) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
        if (!rs) return out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            std::vector<QString> row;
            for (int i = 1; i <= rs->FieldCount(); ++i) row.push_back(rs->IdxField(i).StringValue());
            out.push_back(row);
        }
        return out;
    }
    // The statement a table was created with, as the database keeps it (first two words in capitals).
    static QString schema(fw::Database& db, const QString& table)
    {
        const auto r = rows(db, "select sql from sqlite_master where type='table' and name='" + table + "'");
        return r.empty() ? QString() : r[0][0];
    }
    static QByteArray readAll(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    static void writeAll(const std::filesystem::path& file, const QByteArray& bytes)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.constData(), bytes.size());
    }
};

// Tests of the program's windows: no sound device and no dialog answered ahead; afterwards the application
// object goes, the loop turns once so that closed windows are destroyed, and no dialog was left unanswered.
class FenetresTest : public StoresTest {
protected:
    void SetUp() override
    {
        StoresTest::SetUp();
        qputenv("ORV_NO_AUDIO", "1");
        fw::DialogService::reset();
    }
    void TearDown() override
    {
        App::destroy();
        EXPECT_TRUE(runPosted());
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
        fw::DialogService::reset();
        StoresTest::TearDown();
    }
};

// The same after the start's non-window steps.
class FenetresDemarreesTest : public FenetresTest {
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        start();
    }
};

}  // namespace orvtest
