// The project's lock where something else sits under its name, in a package that can be written: a link, a FIFO
// or an empty folder is put out of the way (a link's target left as it was) and the lock is taken, so that a
// second holder is refused; a folder that holds something is not touched and the opening is refused, saying why.

#include "support/TestEnv.h"

#include "model/VerrouProjet.h"

#include "framework/io/FileLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class VerrouProjet : public orvtest::TempHomeTest {
protected:
    void TearDown() override
    {
        projet::libererVerrou();
        orvtest::TempHomeTest::TearDown();
    }
    static std::string lire(const fs::path& f)
    {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(VerrouProjet, WhatSitsUnderTheLocksNameIsReplacedOrTheOpeningRefused)
{
    const struct {
        const char* nom;
        std::function<void(const fs::path& verrou, const fs::path& dehors)> poser;
        bool pris;
    } cas[] = {
        {"a link to a file outside", [](const fs::path& v, const fs::path& d) { fs::create_symlink(d, v); }, true},
        {"a dangling link", [](const fs::path& v, const fs::path& d) { fs::create_symlink(d.string() + "-nulle", v); }, true},
        {"a FIFO", [](const fs::path& v, const fs::path&) { ASSERT_EQ(::mkfifo(v.c_str(), 0644), 0); }, true},
        {"an empty folder", [](const fs::path& v, const fs::path&) { fs::create_directory(v); }, true},
        {"a folder with a file", [](const fs::path& v, const fs::path&) {
             fs::create_directory(v);
             std::ofstream(v / "note.txt") << "à garder";
         }, false},
    };
    int n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const fs::path paquet = scratch() / ("Projet" + std::to_string(++n));
        const fs::path dehors = scratch() / ("dehors" + std::to_string(n));
        fs::create_directories(paquet);
        std::ofstream(dehors) << "intact";
        const fs::path verrou = paquet / projet::kFichierVerrou;
        c.poser(verrou, dehors);

        const QString refus = projet::prendreVerrou(fw::FolderItem(paquet));
        EXPECT_EQ(lire(dehors), "intact");
        if (c.pris) {
            EXPECT_TRUE(refus.isEmpty()) << refus.toStdString();
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(verrou)));
            std::error_code ec;
            EXPECT_FALSE(fw::FileLock::tryLock(verrou, &ec)) << "a second holder is refused";
            EXPECT_EQ(ec, std::errc::resource_unavailable_try_again);
        } else {
            EXPECT_TRUE(refus.contains(QString::fromStdString(verrou.string()))) << refus.toStdString();
            EXPECT_TRUE(refus.contains(QStringLiteral("dossier qui n'est pas vide"))) << refus.toStdString();
            EXPECT_EQ(lire(verrou / "note.txt"), "à garder");
        }
        projet::libererVerrou();
    }
}

}  // namespace
