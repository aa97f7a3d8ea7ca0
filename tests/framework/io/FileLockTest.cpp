// The file lock: one holder at a time, even inside one process; a holder that is gone (a process that ended
// without a word) leaves a lock that is taken again; a link or a folder under the name is never locked through.

#include "framework/io/FileLock.h"
#include "support/TestEnv.h"

#include <fstream>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileLockTest : public orvtest::TempHomeTest {};

TEST_F(FileLockTest, OneHolderAtATimeAndTheDeadLeaveTheirLock)
{
    const fs::path f = scratch() / "verrou";
    fs::create_directories(scratch());
    auto a = fw::FileLock::tryLock(f);
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->write("1234\nici\n"));
    std::error_code ec;
    EXPECT_FALSE(fw::FileLock::tryLock(f, &ec));
    EXPECT_EQ(ec, std::errc::resource_unavailable_try_again);
    EXPECT_EQ(fw::FileLock::peek(f), QByteArray("1234\nici\n"));
    EXPECT_EQ(a->read(), QByteArray("1234\nici\n"));
    a.reset();  // released, the file stays
    EXPECT_TRUE(fs::exists(f));
    auto b = fw::FileLock::tryLock(f);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->read(), QByteArray("1234\nici\n")) << "the content is the previous holder's until written";
    b->releaseAndRemove();
    EXPECT_FALSE(fs::exists(f));

    // A process that takes the lock and is killed: the lock is free again, its words still in the file.
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        auto l = fw::FileLock::tryLock(f);
        if (!l || !l->write("enfant")) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_TRUE(orvtest::runUntil([&] { return fw::FileLock::peek(f) == "enfant"; }, std::chrono::seconds(10)));
    EXPECT_FALSE(fw::FileLock::tryLock(f));
    ::kill(enfant, SIGKILL);
    int status = 0;
    ::waitpid(enfant, &status, 0);
    EXPECT_TRUE(fw::FileLock::tryLock(f)) << "a dead holder's lock is taken again";
}

// Taken with its holder's words, the file under the name carries them from its first instant: a process that
// takes and lets go of the lock over and over is never seen with an empty file, nor with the words a holder that
// is gone left, which the next holder's replace.
TEST_F(FileLockTest, TheHoldersWordsAreThereFromTheFirstInstant)
{
    const fs::path f = scratch() / "verrou";
    fs::create_directories(scratch());
    std::ofstream(f) << "mort\n";
    {
        auto l = fw::FileLock::tryLockWith(f, "moi\n");
        ASSERT_TRUE(l);
        EXPECT_EQ(fw::FileLock::peek(f), QByteArray("moi\n"));
        std::error_code ec;
        EXPECT_FALSE(fw::FileLock::tryLockWith(f, "autre\n", &ec));
        EXPECT_EQ(ec, std::errc::resource_unavailable_try_again);
        EXPECT_EQ(fw::FileLock::peek(f), QByteArray("moi\n"));
        EXPECT_EQ(fs::status(f).permissions() & fs::perms::group_write, fs::perms::none);
    }
    // The words of the one before stay until the next holder's file takes the name.
    EXPECT_EQ(fw::FileLock::peek(f), QByteArray("moi\n"));
    fs::remove(f);

    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        for (int i = 0; i < 3000; ++i) {
            auto l = fw::FileLock::tryLockWith(f, "enfant\n");
            if (!l) ::_exit(1);
            if (i % 2) l->releaseAndRemove();  // half the time the name is free, half a gone holder's file is there
        }
        ::_exit(0);
    }
    int lus = 0, vides = 0, autres = 0;
    int status = 0;
    while (::waitpid(enfant, &status, WNOHANG) == 0) {
        const int fd = ::open(f.c_str(), O_RDONLY);
        if (fd < 0) continue;
        char buf[64];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        ::close(fd);
        ++lus;
        if (n <= 0) ++vides;
        else if (QByteArray(buf, int(n)) != "enfant\n") ++autres;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GT(lus, 0);
    EXPECT_EQ(vides, 0) << "of " << lus << " reads";
    EXPECT_EQ(autres, 0) << "of " << lus << " reads";
}

TEST_F(FileLockTest, NeverThroughALinkOrAFolder)
{
    fs::create_directories(scratch() / "dossier");
    const fs::path cible = scratch() / "cible";
    std::ofstream(cible) << "garde";
    fs::create_symlink(cible, scratch() / "lien");
    std::error_code ec;
    EXPECT_FALSE(fw::FileLock::tryLock(scratch() / "lien", &ec));
    EXPECT_TRUE(ec);
    EXPECT_FALSE(fw::FileLock::tryLock(scratch() / "dossier", &ec));
    EXPECT_TRUE(ec);
    EXPECT_FALSE(fw::FileLock::tryLock(scratch() / "absent" / "verrou", &ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    std::ifstream in(cible);
    std::string lu;
    in >> lu;
    EXPECT_EQ(lu, "garde");
}

// Another user's lock file, which this one may read but not write: held, it is another's lock (asked about
// without a change, as the replacing import does); left free by a program that is gone, it is removed and made
// again as this process's own, unless the folder refuses the removal.
TEST_F(FileLockTest, AnotherUsersFileIsHeldOrReplacedNeverTakenWhileHeld)
{
    const fs::path f = scratch() / "verrou";
    std::ofstream(f) << "4242\nposte-7\nclaire\n";
    fs::permissions(f, fs::perms(0444));
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        const int fd = ::open(f.c_str(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        if (::write(tube[1], "t", 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(tube[0], &c, 1), 1);
    ::close(tube[0]);
    ::close(tube[1]);

    orvtest::SansPasseDroits droits;
    if (!droits.actif()) {
        ::kill(enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);
        GTEST_SKIP() << "the system keeps root's passes over the files' rights";
    }
    std::error_code ec;
    EXPECT_FALSE(fw::FileLock::tryLock(f, &ec));
    EXPECT_EQ(ec, std::errc::resource_unavailable_try_again);
    EXPECT_TRUE(fw::FileLock::isHeld(f));
    EXPECT_EQ(fw::FileLock::peek(f), QByteArray("4242\nposte-7\nclaire\n"));
    ::kill(enfant, SIGKILL);
    ::waitpid(enfant, nullptr, 0);
    EXPECT_FALSE(fw::FileLock::isHeld(f));
    EXPECT_FALSE(fw::FileLock::isHeld(scratch() / "absent"));
    EXPECT_EQ(fw::FileLock::peek(f), QByteArray("4242\nposte-7\nclaire\n")) << "asking changed nothing";

    // Free, in a folder that refuses the removal: not taken, left as it was.
    fs::permissions(scratch(), fs::perms(0555));
    EXPECT_FALSE(fw::FileLock::tryLock(f, &ec));
    EXPECT_EQ(ec, std::errc::permission_denied);
    fs::permissions(scratch(), fs::perms::owner_all);
    EXPECT_EQ(fw::FileLock::peek(f), QByteArray("4242\nposte-7\nclaire\n"));

    // Free where the folder lets it go: this process's own file now.
    auto l = fw::FileLock::tryLock(f, &ec);
    ASSERT_TRUE(l) << ec.message();
    EXPECT_TRUE(l->write("moi\n"));
    EXPECT_EQ(fw::FileLock::peek(f), QByteArray("moi\n"));
}

}  // namespace
