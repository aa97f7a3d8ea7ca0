// The project's picture table: held within its bound, the least recently asked let go first and read again
// from its file when asked; a picture somebody still holds serves again; a picture without a file stays; what a
// reading ahead brings after a clear is not kept.

#include "stores/TableImages.h"

#include "support/TestEnv.h"

#include "framework/graphics/Picture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Pictures of 100 by 100 (40,000 bytes held), three of them within the bound.
constexpr std::size_t kBorne = 3 * 40000;

class TableImagesTest : public orvtest::TempHomeTest {
protected:
    fs::path page(int k)
    {
        fs::create_directories(scratch());
        const fs::path f = scratch() / (std::to_string(k) + ".pct");
        QImage i(100, 100, QImage::Format_RGB32);
        i.fill(couleur(k));
        EXPECT_TRUE(i.save(QString::fromStdString(f.string()), "PNG"));
        return f;
    }
    static QRgb couleur(int k) { return qRgb(10 * k, 255 - 10 * k, 100); }
    static QRgb pixel(const TableImages::Ref& p) { return p ? p->toQImage().pixel(50, 50) : 0; }
};

TEST_F(TableImagesTest, TheLeastRecentlyAskedGoFirstAndAreReadAgainFromTheirFile)
{
    TableImages t(kBorne);
    for (int k = 1; k <= 5; ++k) t.setFichier(k, page(k));
    EXPECT_EQ(t.octetsTenus(), 0u) << "nothing read before it is asked";
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(pixel(t[k]), couleur(k)) << k;
    EXPECT_EQ(t.octetsTenus(), kBorne);
    EXPECT_FALSE(t.tenue(1) || t.tenue(2));
    EXPECT_TRUE(t.tenue(3) && t.tenue(4) && t.tenue(5));

    // Asked again, 3 becomes the most recent: reading 1 lets 4 go.
    EXPECT_TRUE(t[3]);
    EXPECT_EQ(pixel(t[1]), couleur(1));
    EXPECT_TRUE(t.tenue(3) && t.tenue(5) && t.tenue(1));
    EXPECT_FALSE(t.tenue(4));

    // Held by somebody (a shape), a picture let go serves again as it is, not read a second time.
    const TableImages::Ref gardee = t[5];
    for (int k : {2, 3, 4}) t[k];
    EXPECT_FALSE(t.tenue(5));
    EXPECT_EQ(t[5].get(), gardee.get());

    // A picture set without a file is never let go; a file that is no picture gives none.
    t.set(9, std::make_shared<fw::Picture>(400, 400, 32));
    for (int k = 1; k <= 5; ++k) t[k];
    EXPECT_TRUE(t.tenue(9));
    std::ofstream(scratch() / "6.pct") << "no picture";
    t.setFichier(6, scratch() / "6.pct");
    EXPECT_FALSE(t[6]);
    EXPECT_TRUE(t.has(6));
    EXPECT_FALSE(t[7]);
    EXPECT_FALSE(t.has(7));
    EXPECT_LE(t.octetsTenus(), kBorne);
}

TEST_F(TableImagesTest, AReadingAheadHoldsItsPicturesAndAClearKeepsNothingOfIt)
{
    TableImages t(kBorne);
    for (int k = 1; k <= 3; ++k) t.setFichier(k, page(k));
    t.prevoir({1, 2, 8});
    ASSERT_TRUE(orvtest::runUntil([&] { return t.tenue(1) && t.tenue(2); }, 10s));
    EXPECT_FALSE(t.tenue(3));
    EXPECT_EQ(pixel(t[2]), couleur(2));

    // Cleared while reading ahead, then another project's picture under the same number: it alone is there.
    for (int k = 10; k <= 60; ++k) t.setFichier(k, page(k % 20));
    std::vector<int> ids;
    for (int k = 10; k <= 60; ++k) ids.push_back(k);
    t.prevoir(ids);
    t.clear();
    t.setFichier(10, page(3));
    EXPECT_EQ(t.count(), 1);
    EXPECT_EQ(pixel(t[10]), couleur(3));
}

}  // namespace
