// A file copied with the system's own error number: a whole copy, a destination already there, and a disk
// that fills during the copy (a file size limit stands in for it) told as such, with nothing left behind, and
// the disk free again once the limit's guard goes.

#include "support/DisquePlein.h"
#include "support/TestEnv.h"

#include "framework/io/CopyFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class CopyFile : public orvtest::TempHomeTest {
protected:
    fs::path source(std::size_t n)
    {
        const fs::path p = scratch() / "source";
        std::ofstream(p, std::ios::binary) << std::string(n, 'x');
        return p;
    }
};

TEST_F(CopyFile, CopiesWholeAndNeverOverAnotherFile)
{
    const fs::path de = source(300000), vers = scratch() / "copie";
    EXPECT_EQ(fw::copyNewFile(de, vers), 0);
    EXPECT_EQ(fs::file_size(vers), 300000u);
    EXPECT_EQ(fw::copyNewFile(de, vers), EEXIST);
    fs::create_symlink(scratch() / "ailleurs", scratch() / "lien");
    EXPECT_EQ(fw::copyNewFile(de, scratch() / "lien"), EEXIST);
    EXPECT_FALSE(fs::exists(scratch() / "ailleurs")) << "no write through a link";
    EXPECT_EQ(fw::copyNewFile(scratch() / "absente", scratch() / "x"), ENOENT);
    EXPECT_EQ(fw::copyNewFile(scratch(), scratch() / "y"), ENODEV);
}

TEST_F(CopyFile, ADiskThatFillsIsToldAsSuchAndLeavesNoPartOfTheCopy)
{
    const fs::path de = source(300000), vers = scratch() / "copie";
    rlimit avant{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
    int e = 0;
    {
        orvtest::DisquePlein plein(100000);
        ASSERT_TRUE(plein.ok());
        e = fw::copyNewFile(de, vers);
    }
    EXPECT_EQ(e, EFBIG);
    EXPECT_FALSE(fs::exists(vers));
    // The guard gives the disk back: the tests after it in the same program write whole files again.
    rlimit apres{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &apres), 0);
    EXPECT_EQ(apres.rlim_cur, avant.rlim_cur);
    EXPECT_EQ(fw::copyNewFile(de, scratch() / "copie2"), 0);
    EXPECT_EQ(fs::file_size(scratch() / "copie2"), 300000u);
}

}  // namespace
