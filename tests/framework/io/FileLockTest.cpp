// The file lock: one holder at a time, even inside one process; a holder that is gone (a process that ended
// without a word) leaves a lock that is taken again; a link or a folder under the name is never locked through.

#include "framework/io/FileLock.h"
#include "support/TestEnv.h"

#include <fstream>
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

}  // namespace
