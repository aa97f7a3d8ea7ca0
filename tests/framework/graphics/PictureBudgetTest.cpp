// The one bound of the kept pictures: accounts charge and release, and past the bound the least recently used
// picture of all accounts goes first, each account keeping its floor; a restraint bounds a road's growth.

#include "framework/graphics/PictureBudget.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace {

using fw::PictureBudget;

// A keeper of pictures of given sizes, the least recently used first, that keeps at least `floor` of them.
struct Keeper {
    // `bytes` is kept beside the name so that letting a picture go releases exactly what keeping
    // it charged.
    struct Kept {
        std::string name;
        std::size_t bytes;
        std::uint64_t used;
    };
    std::deque<Kept> kept;
    std::size_t floor = 0;
    // Not owned. Keepers given the same vector record their evictions in one sequence, which is
    // how the tests see the order across accounts.
    std::vector<std::string>* gone;
    // Declared last, so it is built after the members its callbacks read and destroyed before
    // them. The callbacks capture `this`, so a Keeper must stay where it was built.
    PictureBudget::Account account;

    Keeper(PictureBudget& b, const char* name, std::vector<std::string>* g, std::size_t keepAtLeast = 0)
        : floor(keepAtLeast), gone(g),
          account(
              b, name, [this] { return kept.size() > floor ? kept.front().used : 0; },
              [this] {
                  // At the floor nothing is let go and false says so; the callback above answers 0
                  // in the same case.
                  if (kept.size() <= floor) return false;
                  gone->push_back(kept.front().name);
                  // The size is read from the front entry, so the release comes before the pop.
                  account.release(kept.front().bytes);
                  kept.pop_front();
                  return true;
              })
    {
    }
    void keep(const std::string& name, std::size_t bytes)
    {
        kept.push_back({name, bytes, PictureBudget::use()});
        account.charge(bytes);
    }
    void touch(const std::string& name)
    {
        // The name must still be kept: the result is used without a check for the end.
        auto it = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.name == name; });
        Kept k = *it;
        // Moved to the back with a fresh stamp, so the front stays the least recently used, which
        // both callbacks rely on.
        kept.erase(it);
        k.used = PictureBudget::use();
        kept.push_back(k);
    }
};

std::string nameOf(const char* prefix, int i)
{
    std::string n(prefix);
    n.append(std::to_string(i));
    return n;
}

TEST(PictureBudget, TheLeastRecentlyUsedOfAllAccountsGoesFirstEachKeepingItsFloor)
{
    PictureBudget b(100);
    std::vector<std::string> gone;
    Keeper pages(b, "pages", &gone), shapes(b, "shapes", &gone, 1);
    PictureBudget::Account thumbs(b, "thumbnails");  // charges only
    pages.keep("p1", 30);
    shapes.keep("s1", 20);
    pages.keep("p2", 30);
    shapes.keep("s2", 20);
    thumbs.charge(10);
    EXPECT_EQ(b.total(), 110u);
    pages.touch("p1");
    // 110 is 10 over the bound. With p1 touched, s1 has the oldest stamp, and its 20 bring the
    // total to 90.
    EXPECT_EQ(b.settle(), 1);
    EXPECT_EQ(gone, (std::vector<std::string>{"s1"})) << "the oldest use, whichever account holds it";
    EXPECT_EQ(b.total(), 90u);

    pages.keep("p3", 40);
    // 90 + 40 = 130; p2's 30 bring it to 100, and a total equal to the bound is enough to stop.
    EXPECT_EQ(b.settle(), 1);
    EXPECT_EQ(gone, (std::vector<std::string>{"s1", "p2"})) << "p2 was used before p1 was again";
    EXPECT_EQ(b.total(), 100u);
    shapes.keep("s3", 20);
    EXPECT_EQ(b.settle(), 1);
    EXPECT_EQ(gone, (std::vector<std::string>{"s1", "p2", "s2"})) << "s2 was used before p1 was again";

    // Nothing more may go, each account at its floor: the bound cannot be held, and the settle ends.
    thumbs.charge(200);
    // Pages hold p1 and p3 (30 + 40), shapes only s3 (20), so both are at their floors.
    pages.floor = 2;
    EXPECT_EQ(b.settle(), 0);
    EXPECT_EQ(b.total(), 300u);
    const auto held = b.accounts();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].second, 70u);
    EXPECT_EQ(held[1].second, 20u);
    EXPECT_EQ(held[2].second, 210u);
}

TEST(PictureBudget, ARestraintBoundsARoadsGrowthAndItsEndGivesTheBoundBack)
{
    PictureBudget b(1000);
    std::vector<std::string> gone;
    Keeper pages(b, "pages", &gone);
    pages.keep("before", 100);
    {
        // The 50 is room above what is held now: 100 + 50 = 150.
        PictureBudget::Restraint r(b, 50);
        EXPECT_EQ(b.boundNow(), 150u);
        // The second picture makes 160, so "before" goes and 60 remain; from the sixth on, each
        // new 30 pushes out an older 30.
        for (int i = 0; i < 10; ++i) {
            pages.keep(nameOf("e", i), 30);
            b.settle();
            EXPECT_LE(b.total(), 150u);
        }
        // The oldest went first: what was there before, then the export's own as it went on.
        ASSERT_FALSE(gone.empty());
        EXPECT_EQ(gone.front(), "before");
        {
            // No growth from the 150 now held, so the bound cannot rise above the outer one.
            PictureBudget::Restraint tighter(b, 0);
            EXPECT_LE(b.boundNow(), 150u);
        }
        EXPECT_EQ(b.boundNow(), 150u);
    }
    EXPECT_EQ(b.boundNow(), 1000u);
    // Five pictures of 30 are left; three must go to reach 60.
    b.setBound(60);
    b.settle();
    EXPECT_LE(b.total(), 60u);
}

TEST(PictureBudget, ChargesFromOtherThreadsAreCountedAndSettledOnTheEventLoop)
{
    ASSERT_TRUE(QCoreApplication::instance());
    PictureBudget b(1000);
    std::vector<std::string> gone;
    Keeper pages(b, "pages", &gone);
    for (int i = 0; i < 10; ++i) pages.keep(nameOf("p", i), 100);
    PictureBudget::Account ahead(b, "ahead");
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                // Charging before releasing keeps the account from reaching its zero stop, so each
                // round adds exactly 1: 4 x 1000 = 4000.
                ahead.charge(3);
                ahead.release(2);
            }
            EXPECT_EQ(b.settle(), 0) << "off the event loop's thread the settle is posted";
        });
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(ahead.bytes(), 4000u);
    ahead.release(100000);
    EXPECT_EQ(ahead.bytes(), 0u) << "never below nothing";
    ahead.charge(4000);
    EXPECT_EQ(b.total(), 5000u);
    // Even with all ten pictures gone, 4000 is over the bound of 1000, so the settle empties the
    // keeper and ends there.
    EXPECT_TRUE(orvtest::runUntil([&] { return pages.kept.empty(); }));
    EXPECT_EQ(b.total(), 4000u) << "what only charges stays";
    EXPECT_EQ(b.lettingsGo(), 10u);
}

}  // namespace
