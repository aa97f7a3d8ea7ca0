// The temporary files of the media writers: one a killed writer left beside its target goes at the next write
// into that folder, or at the next start; one another writer still holds, and files of other names, stay.

#include "support/TestEnv.h"

#include "framework/media/FFmpegCommon.h"
#include "framework/media/LeftoverParts.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

class PartsLaissees : public orvtest::TempHomeTest {};

TEST_F(PartsLaissees, AKilledWritersFileGoesAtTheNextWriteIntoItsFolderAndAHeldOneStays)
{
    const fs::path d = scratch() / "films";
    fs::create_directories(d);
    const char* noms[] = {".film1.mov-Ab12Cd.part", ".film2.mov-Zz99Yy.part", ".notes.part", "film3.mov-Ab12Cd.part",
                          ".film5.mov-abc.part", ".film8.mov-Ab12Cé.part", ".-Ab12Cd.part"};
    for (const char* n : noms) std::ofstream(d / n) << "moitié d'un film";
    // Named as ours, but a link (its target stays) and a folder.
    std::ofstream(d / "cible") << "un autre fichier";
    fs::create_symlink(d / "cible", d / ".lien.mov-Ab12Cd.part");
    fs::create_directory(d / ".dossier.mov-Ab12Cd.part");
    // Another writer, still at work on its file.
    const int tenu = ::open((d / ".film2.mov-Zz99Yy.part").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(tenu, 0);
    ASSERT_EQ(::flock(tenu, LOCK_EX | LOCK_NB), 0);

    fw::av::OutputFile premier;
    ASSERT_TRUE(premier.open(QString::fromStdString((d / "film4.mov").string())));
    EXPECT_FALSE(fs::exists(d / ".film1.mov-Ab12Cd.part")) << "left by a killed writer";
    EXPECT_TRUE(fs::exists(d / ".film2.mov-Zz99Yy.part")) << "held by its writer";
    for (const char* n : {".notes.part", "film3.mov-Ab12Cd.part", ".film5.mov-abc.part", ".film8.mov-Ab12Cé.part",
                          ".-Ab12Cd.part"})
        EXPECT_TRUE(fs::exists(d / n)) << n << ": not one of ours";
    EXPECT_TRUE(fs::is_symlink(d / ".lien.mov-Ab12Cd.part"));
    EXPECT_TRUE(fs::exists(d / "cible"));
    EXPECT_TRUE(fs::is_directory(d / ".dossier.mov-Ab12Cd.part"));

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

// A writer begins its file while a library loads (the media libraries load on a thread of their own while a
// sound's conversion writes): the leftovers' look and the file's making wait for nothing the loader holds, on a
// thread that has done nothing yet, as the conversion's writer has.
TEST_F(PartsLaissees, AWriterBegunWhileALibraryLoadsDoesNotWaitForTheLoad)
{
    const fs::path d = scratch() / "sons";
    fs::create_directories(d);
    std::ofstream(d / ".ancien.aif-Ab12Cd.part") << "un reste";
    int dit[2], attendu[2];
    ASSERT_EQ(::pipe(dit), 0);
    ASSERT_EQ(::pipe(attendu), 0);
    ASSERT_EQ(::setenv("ORV_TEST_CHARGEMENT", (std::to_string(dit[1]) + " " + std::to_string(attendu[0])).c_str(), 1),
              0);

    // The writer's thread made first: a thread made while a library loads would wait for the load itself.
    std::mutex m;
    std::condition_variable cv;
    bool partir = false;
    std::promise<bool> ouvert;
    std::future<bool> fait = ouvert.get_future();
    std::thread ecrivain([&] {
        {
            std::unique_lock<std::mutex> l(m);
            cv.wait(l, [&] { return partir; });
        }
        fw::av::OutputFile f;
        const bool ok = f.open(QString::fromStdString((d / "projetSon.aif").string())).ok() && f.write("abc", 3);
        ouvert.set_value(ok);
    });
    std::thread chargeur([] {
        if (void* h = ::dlopen(ORV_TEST_CHARGEMENT_TENU, RTLD_NOW | RTLD_LOCAL)) ::dlclose(h);
    });
    char c = 0;
    ASSERT_EQ(::read(dit[0], &c, 1), 1) << "the library's loading did not begin";
    // The loader holds its lock from here until the library is let go.
    {
        const std::lock_guard<std::mutex> l(m);
        partir = true;
    }
    cv.notify_all();
    const bool fini = fait.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    ASSERT_EQ(::write(attendu[1], &c, 1), 1);
    chargeur.join();
    ecrivain.join();
    ::unsetenv("ORV_TEST_CHARGEMENT");
    for (int fd : {dit[0], dit[1], attendu[0], attendu[1]}) ::close(fd);
    EXPECT_TRUE(fini) << "the writer waited for the library's loading";
    EXPECT_TRUE(fait.get());
    EXPECT_FALSE(fs::exists(d / ".ancien.aif-Ab12Cd.part"));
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
