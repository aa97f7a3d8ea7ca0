// Mapped memory owned and given back: anonymous pages of every size, moved and released to another owner; a
// file's bytes read in place, and the same file cut short by another program while mapped, which must not end
// this one.

#include "framework/io/Mapping.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::size_t kPage = std::size_t(::sysconf(_SC_PAGESIZE));

// Whether the pages at `p` are mapped in this process at all.
bool mapped(const void* p, std::size_t bytes)
{
    std::vector<unsigned char> v((bytes + kPage - 1) / kPage);
    return ::mincore(const_cast<void*>(p), bytes, v.data()) == 0 || errno != ENOMEM;
}

TEST(AnonymousMappings, EachSizeIsZeroedWritableMovedReleasedAndGivenBackWithItsOwner)
{
    struct Case {
        const char* what;
        std::size_t bytes;
        bool populate;
    };
    const Case cases[] = {
        {"empty", 0, false},
        {"a page", kPage, false},
        {"a page, faulted in", kPage, true},
        {"large", std::size_t(64) << 20, false},
        {"large, faulted in", std::size_t(8) << 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::AnonymousMapping m(c.bytes, c.populate);
        if (c.bytes == 0) {
            EXPECT_FALSE(m);
            EXPECT_EQ(m.data(), nullptr);
            EXPECT_EQ(m.size(), 0u);
            continue;
        }
        ASSERT_TRUE(m);
        ASSERT_EQ(m.size(), c.bytes);
        std::uint8_t* p = m.data();
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[c.bytes - 1], 0);
        p[0] = 1;
        p[c.bytes - 1] = 2;

        // Moved: the pages go with it, once.
        fw::AnonymousMapping moved(std::move(m));
        EXPECT_FALSE(m);
        EXPECT_EQ(moved.data(), p);
        fw::AnonymousMapping assigned;
        assigned = std::move(moved);
        EXPECT_FALSE(moved);
        ASSERT_EQ(assigned.data(), p);
        EXPECT_EQ(p[c.bytes - 1], 2);

        // Released to another owner and taken back: still there until that owner lets them go.
        std::uint8_t* handed = assigned.release();
        EXPECT_FALSE(assigned);
        EXPECT_EQ(handed, p);
        EXPECT_TRUE(mapped(p, c.bytes));
        {
            const fw::AnonymousMapping back = fw::AnonymousMapping::adopt(handed, c.bytes);
            EXPECT_EQ(back.data()[0], 1);
        }
        EXPECT_FALSE(mapped(p, c.bytes)) << "the pages went back with their last owner";
    }
}

class FileMappings : public orvtest::TempHomeTest {
protected:
    // A file of `pages` pages, byte i holding i % 251 + 1 (never 0).
    fs::path ecrire(const char* nom, std::size_t pages)
    {
        const fs::path p = scratch() / nom;
        std::vector<char> octets(pages * kPage);
        for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = char(i % 251 + 1);
        std::ofstream(p, std::ios::binary).write(octets.data(), std::streamsize(octets.size()));
        return p;
    }
};

TEST_F(FileMappings, AFileIsReadInPlaceWithinItsSizeOnly)
{
    const fs::path f = ecrire("trois", 3);
    const std::int64_t taille = std::int64_t(3 * kPage);
    {
        fw::FileMapping m(f, taille);
        ASSERT_TRUE(m);
        ASSERT_EQ(m.size(), std::size_t(taille));
        for (std::size_t i : {std::size_t(0), kPage + 7, std::size_t(taille) - 1}) EXPECT_EQ(m.data()[i], i % 251 + 1) << i;
        EXPECT_FALSE(m.truncated());
        // Moved: one mapping, its owner's.
        fw::FileMapping moved(std::move(m));
        EXPECT_FALSE(m);
        EXPECT_EQ(moved.data()[5], 6);
    }
    // Longer than the file, nothing, or what is no file: none made.
    EXPECT_FALSE(fw::FileMapping(f, taille + 1));
    EXPECT_FALSE(fw::FileMapping(f, 0));
    EXPECT_FALSE(fw::FileMapping(scratch(), 10));
    EXPECT_FALSE(fw::FileMapping(scratch() / "absent", 10));
}

// Another program cuts the file while it is mapped: the reads past its new end go on and read zeros, and the
// mapping says it was cut; another mapping, of a file left whole, reads its bytes and says nothing.
TEST_F(FileMappings, AFileCutShortWhileMappedReadsZerosAndSaysSoInsteadOfEndingTheProgram)
{
    const fs::path coupe = ecrire("coupe", 4);
    const fs::path entier = ecrire("entier", 2);
    const fw::FileMapping m(coupe, std::int64_t(4 * kPage));
    const fw::FileMapping autre(entier, std::int64_t(2 * kPage));
    ASSERT_TRUE(m);
    ASSERT_TRUE(autre);
    EXPECT_EQ(m.data()[3 * kPage], (3 * kPage) % 251 + 1);
    ASSERT_EQ(::truncate(coupe.c_str(), off_t(kPage)), 0);

    // Every page read, as a reader walking the file does.
    const volatile std::uint8_t* octets = m.data();
    for (std::size_t i = 0; i < m.size(); i += 512) (void)octets[i];
    EXPECT_EQ(m.data()[3 * kPage], 0) << "read past the new end";
    EXPECT_TRUE(m.truncated());
    EXPECT_FALSE(autre.truncated());
    EXPECT_EQ(autre.data()[kPage + 1], (kPage + 1) % 251 + 1);
}

// A bus error that is no mapped file's still ends the program, as it did before any file was mapped.
TEST_F(FileMappings, ABusErrorOfAnotherMappingStillEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path f = ecrire("autre", 2);
    const fw::FileMapping notre(f, std::int64_t(kPage));  // the handler in place
    ASSERT_TRUE(notre);
    EXPECT_DEATH(
        {
            const int fd = ::open(f.c_str(), O_RDONLY);
            auto* p = static_cast<volatile unsigned char*>(::mmap(nullptr, 2 * kPage, PROT_READ, MAP_SHARED, fd, 0));
            if (::ftruncate(::open(f.c_str(), O_WRONLY), 0) != 0) std::_Exit(0);
            (void)p[kPage];
            std::_Exit(0);
        },
        "");
}

}  // namespace
