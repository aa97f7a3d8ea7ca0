// The temporary files of the media writers: one a killed writer left beside its target goes at the next write
// into that folder, or at the next start; one another writer still holds, and files of other names, stay.

#include "support/TestEnv.h"

#include "framework/media/FFmpegCommon.h"
#include "framework/media/LeftoverParts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class PartsLaissees : public orvtest::TempHomeTest {};

TEST_F(PartsLaissees, AKilledWritersFileGoesAtTheNextWriteIntoItsFolderAndAHeldOneStays)
{
    const fs::path d = scratch() / "films";
    fs::create_directories(d);
    const char* noms[] = {".film1.mov-Ab12Cd.part", ".film2.mov-Zz99Yy.part", ".notes.part", "film3.mov-Ab12Cd.part",
                          ".film5.mov-abc.part"};
    for (const char* n : noms) std::ofstream(d / n) << "moitié d'un film";
    // Another writer, still at work on its file.
    const int tenu = ::open((d / ".film2.mov-Zz99Yy.part").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(tenu, 0);
    ASSERT_EQ(::flock(tenu, LOCK_EX | LOCK_NB), 0);

    fw::av::OutputFile premier;
    ASSERT_TRUE(premier.open(QString::fromStdString((d / "film4.mov").string())));
    EXPECT_FALSE(fs::exists(d / ".film1.mov-Ab12Cd.part")) << "left by a killed writer";
    EXPECT_TRUE(fs::exists(d / ".film2.mov-Zz99Yy.part")) << "held by its writer";
    for (const char* n : {".notes.part", "film3.mov-Ab12Cd.part", ".film5.mov-abc.part"})
        EXPECT_TRUE(fs::exists(d / n)) << n << ": not one of ours";

    // A second writer into the same folder leaves the first one's file alone.
    fw::av::OutputFile second;
    ASSERT_TRUE(second.open(QString::fromStdString((d / "film6.mov").string())));
    EXPECT_TRUE(fs::exists(premier.temporaryPath().toStdString()));
    ASSERT_TRUE(premier.write("abc", 3));
    EXPECT_TRUE(premier.commit());
    EXPECT_TRUE(fs::exists(d / "film4.mov"));

    // Its writer gone, the held file goes too at the next write.
    ::close(tenu);
    second.discard();
    fw::av::OutputFile troisieme;
    ASSERT_TRUE(troisieme.open(QString::fromStdString((d / "film7.mov").string())));
    EXPECT_FALSE(fs::exists(d / ".film2.mov-Zz99Yy.part"));
}

// The folders the writers begin files in are listed; at start the leftovers of each go, wherever no write came
// since, and the list with them. A folder no writer wrote into keeps its files.
TEST_F(PartsLaissees, TheFoldersWrittenIntoAreListedAndTheirLeftoversGoAtTheNextStart)
{
    const fs::path record = scratch() / "ecritures-en-cours";
    fw::setLeftoverPartsRecord(QString::fromStdString(record.string()));
    const fs::path d = scratch() / "films", autre = scratch() / "autres";
    fs::create_directories(d);
    fs::create_directories(autre);
    for (int i = 0; i < 2; ++i) {
        fw::av::OutputFile w;
        ASSERT_TRUE(w.open(QString::fromStdString((d / "film.mov").string())));
    }
    // What a kill leaves: the file, its lock gone with its writer.
    std::ofstream(d / ".film.mov-Ab12Cd.part") << "moitié d'un film";
    std::ofstream(autre / ".film.mov-Ab12Cd.part") << "moitié d'un film";
    std::ifstream in(record);
    const std::string liste((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(liste, d.string() + "\n") << "listed once";

    fw::removeRecordedLeftoverParts();
    EXPECT_FALSE(fs::exists(d / ".film.mov-Ab12Cd.part"));
    EXPECT_TRUE(fs::exists(autre / ".film.mov-Ab12Cd.part"));
    EXPECT_FALSE(fs::exists(record));
    fw::setLeftoverPartsRecord(QString());
}

}  // namespace
