// The project's picture table: held within its bound, the least recently asked let go first and read again
// from its file when asked; a picture somebody still holds serves again; a picture without a file stays; what a
// reading ahead brings after a clear is not kept; a picture asked while it is read ahead is not decoded twice; a
// picture asked at a smaller size is decoded and held at that size; a look of a picture is held with it, and
// one smaller than a picture held whole is made of it at that size, not decoded again; the picture the user is
// about to see, held for them, stays through the picture budget until the hold goes, and the hold is told once.

#include "stores/TableImages.h"

#include "support/OuvriersTenus.h"
#include "support/TestEnv.h"

#include "framework/graphics/Picture.h"
#include "framework/graphics/PictureBudget.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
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
    fs::path grande(int k, int w, int h)
    {
        fs::create_directories(scratch());
        const fs::path f = scratch() / QStringLiteral("g%1.pct").arg(k).toStdString();
        QImage i(w, h, QImage::Format_RGB32);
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

TEST_F(TableImagesTest, APictureAskedWhileReadAheadIsDecodedOnce)
{
    // Pages large enough that the workers are still at them when the asking starts.
    constexpr int kPages = 16;
    TableImages t;
    for (int k = 1; k <= kPages; ++k) t.setFichier(k, grande(k, 1200, 900));
    std::vector<int> ids;
    for (int k = 1; k <= kPages; ++k) ids.push_back(k);
    t.prevoir(ids);
    for (int k = 1; k <= kPages; ++k) EXPECT_EQ(pixel(t[k]), couleur(k)) << k;
    t.clear();  // waits for the readings under way
    EXPECT_EQ(t.decodages(), std::size_t(kPages)) << "files decoded for " << kPages << " pictures";
}

TEST_F(TableImagesTest, APictureNotTakenUpByAWorkerIsReadByTheOneWhoAsks)
{
    TableImages t;
    t.setFichier(1, page(1));
    // Every worker busy until released (at the latest after 60 s, so that a fault shows as a slow test).
    fw::WorkerPool& pool = fw::WorkerPool::instance();
    std::mutex m;
    std::condition_variable cv;
    bool libres = false;
    std::atomic<int> occupes{0};
    std::vector<fw::Task<void>> bloquees;
    for (int i = 0; i < pool.size(); ++i)
        bloquees.push_back(pool.submit([&] {
            ++occupes;
            std::unique_lock<std::mutex> l(m);
            cv.wait_for(l, 60s, [&] { return libres; });
        }));
    ASSERT_TRUE(orvtest::runUntil([&] { return occupes == pool.size(); }, 10s));
    t.prevoir({1});
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(pixel(t[1]), couleur(1));
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 30s) << "the asker waited for the busy workers";
    {
        const std::lock_guard<std::mutex> l(m);
        libres = true;
    }
    cv.notify_all();
    bloquees.clear();
    t.clear();
    EXPECT_EQ(t.decodages(), 1u);
}

TEST_F(TableImagesTest, APictureAskedSmallerIsDecodedAndHeldAtThatSize)
{
    // The bound of two whole pictures of 400 by 300.
    TableImages t(2 * 400 * 300 * 4);
    t.setFichier(1, grande(1, 400, 300));
    t.setFichier(2, grande(2, 400, 300));
    const TableImages::Ref petite = t.dansLaTaille(1, QSize(100, 100));
    ASSERT_TRUE(petite);
    EXPECT_EQ(QSize(petite->Width(), petite->Height()), QSize(100, 75)) << "proportions kept, within the size";
    EXPECT_EQ(pixel(petite), couleur(1));
    EXPECT_EQ(t.octetsTenus(), 100u * 75 * 4) << "what is held is the drawn size";
    EXPECT_FALSE(t.tenue(1));
    // Asked again at that size: the same, not decoded again; at another size, another.
    const std::size_t lues = t.decodages();
    EXPECT_EQ(t.dansLaTaille(1, QSize(100, 100)).get(), petite.get());
    EXPECT_EQ(t.decodages(), lues);
    EXPECT_EQ(t.dansLaTaille(1, QSize(40, 40))->Width(), 40);

    // Cases where the whole picture serves: a size not smaller than it, or the whole held already.
    const TableImages::Ref entiere = t.dansLaTaille(2, QSize(800, 800));
    ASSERT_TRUE(entiere);
    EXPECT_EQ(entiere->Width(), 400);
    EXPECT_TRUE(t.tenue(2));
    EXPECT_EQ(t.dansLaTaille(2, QSize(50, 50)).get(), entiere.get());

    // The small ones count in the bound and go first when least recently asked; a new file drops them.
    t[1];
    EXPECT_LE(t.octetsTenus(), std::size_t(2 * 400 * 300 * 4));
    EXPECT_TRUE(t.tenue(1) && t.tenue(2));
    t.setFichier(1, grande(3, 400, 300));
    t.setFichier(2, grande(4, 400, 300));
    EXPECT_EQ(t.octetsTenus(), 0u);
    EXPECT_EQ(pixel(t.dansLaTaille(1, QSize(100, 100))), couleur(3));
}

TEST_F(TableImagesTest, ALookIsHeldWithThePictureItIsMadeOfWithinTheBound)
{
    // A picture of 400 by 300 with transparent parts: laid on white it is a copy of its own.
    fs::create_directories(scratch());
    const fs::path f = scratch() / "alpha.pct";
    QImage i(400, 300, QImage::Format_ARGB32);
    i.fill(qRgba(0, 0, 255, 0));
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 400; ++x) i.setPixel(x, y, qRgba(255, 0, 0, 255));
    ASSERT_TRUE(i.save(QString::fromStdString(f.string()), "PNG"));
    constexpr std::size_t entiere = 400 * 300 * 4;
    TableImages t(3 * entiere);
    t.setFichier(1, f);
    t.setFichier(2, grande(2, 400, 300));

    // Its size from the file's header, nothing decoded; a new number whenever it is set again.
    EXPECT_EQ(t.taille(1), QSize(400, 300));
    EXPECT_EQ(t.decodages(), 0u);
    EXPECT_EQ(t.taille(9), QSize());
    const std::uint64_t v = t.version(1);
    EXPECT_NE(v, t.version(2));

    // At a quarter, white transparent: the look is a quarter too, held under the small picture (its composite,
    // made at its drawing, counted); asked again, the same.
    constexpr std::size_t quart = 100 * 75 * 4;
    const TableImages::Ref petite = t.dansLaTaille(1, QSize(100, 75), fw::Picture::Look::WhiteTransparent);
    ASSERT_TRUE(petite);
    EXPECT_EQ(QSize(petite->Width(), petite->Height()), QSize(100, 75));
    EXPECT_EQ(petite->Transparent(), 1);
    EXPECT_EQ(t.octetsTenus(), 2 * quart);
    EXPECT_EQ(t.dansLaTaille(1, QSize(100, 75), fw::Picture::Look::WhiteTransparent).get(), petite.get());
    EXPECT_EQ(t.decodages(), 1u);

    // Whole, laid on white: the picture and its copy held, each counted.
    const TableImages::Ref blanc = t.dansLaTaille(1, QSize(), fw::Picture::Look::OnWhite);
    ASSERT_TRUE(blanc);
    EXPECT_FALSE(blanc->image().hasAlphaChannel());
    EXPECT_EQ(blanc->toQImage().pixel(10, 200), qRgb(255, 255, 255));
    EXPECT_EQ(t.octetsTenus(), 2 * quart + 2 * entiere);
    EXPECT_EQ(t.dansLaTaille(1, QSize(400, 300), fw::Picture::Look::OnWhite).get(), blanc.get());
    EXPECT_EQ(t.decodages(), 2u);
    // An opaque picture is its own look on white: nothing more held than the picture. The bound holds looks and
    // all: the least recently asked went (the quarter and its look).
    EXPECT_EQ(t.dansLaTaille(2, QSize(), fw::Picture::Look::OnWhite).get(), t[2].get());
    EXPECT_EQ(t.octetsTenus(), 3 * entiere);

    // The picture let go takes its looks with it; set again, a new number and new looks.
    t.setFichier(1, grande(3, 400, 300));
    EXPECT_NE(t.version(1), v);
    EXPECT_EQ(t.octetsTenus(), entiere) << "picture 2 alone";
    EXPECT_EQ(t.dansLaTaille(1, QSize(), fw::Picture::Look::OnWhite)->toQImage().pixel(10, 200), couleur(3));
}

TEST_F(TableImagesTest, ALookSmallerThanAPictureHeldWholeIsMadeOfItAsIfDecodedAtThatSize)
{
    // White and coloured stripes: the pixels tell one smaller picture from another, and the white is made clear.
    fs::create_directories(scratch());
    const fs::path f = scratch() / "rayee.pct";
    QImage i(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) i.setPixel(x, y, (x / 7 + y / 5) % 3 ? qRgb(255, 255, 255) : couleur(x % 9));
    ASSERT_TRUE(i.save(QString::fromStdString(f.string()), "PNG"));
    TableImages tenue, lue;
    tenue.setFichier(1, f);
    lue.setFichier(1, f);
    const TableImages::Ref entiere = tenue[1];
    ASSERT_TRUE(entiere);
    const std::size_t decodees = tenue.decodages();
    for (const fw::Picture::Look look : {fw::Picture::Look::WhiteTransparent, fw::Picture::Look::OnWhite}) {
        SCOPED_TRACE(look == fw::Picture::Look::WhiteTransparent ? "white transparent" : "on white");
        const TableImages::Ref deLaTenue = tenue.dansLaTaille(1, QSize(100, 100), look);
        const TableImages::Ref decodee = lue.dansLaTaille(1, QSize(100, 100), look);
        ASSERT_TRUE(deLaTenue && decodee);
        EXPECT_EQ(QSize(deLaTenue->Width(), deLaTenue->Height()), QSize(100, 75));
        // The decoder rounds its own way: a unit of a channel at most.
        const QImage a = deLaTenue->composite(), b = decodee->composite();
        int ecart = 0;
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 100; ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                    ecart = std::max(ecart, std::abs(d));
            }
        EXPECT_LE(ecart, 1) << "the same pixels either way";
        EXPECT_EQ(tenue.dansLaTaille(1, QSize(100, 100), look).get(), deLaTenue.get()) << "held, made once";
    }
    EXPECT_EQ(tenue.decodages(), decodees) << "made from the picture held, its file not decoded again";
    EXPECT_TRUE(tenue.tenue(1));
    // A drawing that asks for no look still gets the whole picture held.
    EXPECT_EQ(tenue.dansLaTaille(1, QSize(100, 100)).get(), entiere.get());
}

// What a hold was told, in order.
struct Dits {
    std::vector<bool> lues;
    std::function<void(bool)> noter()
    {
        return [this](bool lue) { lues.push_back(lue); };
    }
};

TEST_F(TableImagesTest, AHeldPictureStaysThroughTheBudgetUntilItsHoldGoes)
{
    // The run's budget squeezed to nothing while the hold lives, as when other pictures claim it before the press.
    fw::PictureBudget& budget = fw::PictureBudget::instance();
    const std::size_t borne = budget.bound();
    TableImages t(kBorne);
    for (int k = 1; k <= 5; ++k) t.setFichier(k, page(k));
    Dits dits;
    std::shared_ptr<TableImages::Tenue> tenue = t.tenirPourLUtilisateur(1, dits.noter());
    ASSERT_TRUE(tenue);
    ASSERT_TRUE(orvtest::runUntil([&] { return !dits.lues.empty(); }, 30s)) << "the hold told of its reading's end";
    EXPECT_TRUE(t.tenue(1));
    const fw::Picture* lue = t[1].get();
    budget.setBound(1);
    budget.settle();
    budget.setBound(borne);
    for (int k = 2; k <= 5; ++k) t[k];  // the table's own bound passed too
    EXPECT_FALSE(t.tenue(1)) << "the table let it go";
    const std::size_t decodes = t.decodages();
    EXPECT_EQ(t[1].get(), lue) << "the held one serves";
    EXPECT_EQ(t.decodages(), decodes) << "not decoded again";

    // The pointer gone: the hold goes, and the picture let go is read again when next asked.
    tenue.reset();
    for (int k = 2; k <= 5; ++k) t[k];
    ASSERT_FALSE(t.tenue(1));
    const std::size_t avant = t.decodages();
    EXPECT_EQ(pixel(t[1]), couleur(1));
    EXPECT_EQ(t.decodages(), avant + 1) << "read again from its file";
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(dits.lues, std::vector<bool>{true}) << "told once";
}

// A hold just made, its picture held already (nothing to read), keeps the work that is not the user's back until
// it goes, or for a moment at most while it lives (a pointer resting without a press).
TEST_F(TableImagesTest, AFreshHoldKeepsOtherWorkBackUntilItGoesOrForAMoment)
{
    TableImages t;
    t.setFichier(1, page(1));
    t[1];
    ASSERT_FALSE(t.lectureDemandee());
    Dits dits;
    std::shared_ptr<TableImages::Tenue> tenue = t.tenirPourLUtilisateur(1, dits.noter());
    ASSERT_TRUE(tenue);
    EXPECT_TRUE(t.lectureDemandee()) << "a hold just made";
    tenue.reset();
    EXPECT_FALSE(t.lectureDemandee()) << "the hold gone";
    tenue = t.tenirPourLUtilisateur(1, dits.noter());
    EXPECT_TRUE(t.lectureDemandee());
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_TRUE(orvtest::runUntil([&] { return !t.lectureDemandee(); }, 30s)) << "a living hold past its moment";
    EXPECT_GE(std::chrono::steady_clock::now() - debut, TableImages::kAttenteUtilisateur - 50ms);
    ASSERT_TRUE(orvtest::runPosted());
}

TEST_F(TableImagesTest, AHoldIsToldOnceWhetherItsPictureComes)
{
    fs::create_directories(scratch());
    std::ofstream(scratch() / "rien.pct") << "no picture";
    struct Cas {
        const char* nom;
        bool lue;
        // What happens to entry 1 once the hold is asked (its reading queued, every worker held).
        std::function<void(TableImages&)> puis;
        bool tenueAvant = false;
        bool pasUneImage = false;
    };
    const fs::path rien = scratch() / "rien.pct";
    const std::vector<Cas> cas = {
        {"held already", true, {}, true},
        {"read on a worker", true, {}},
        {"read by one who asks first", true, [](TableImages& t) { t[1]; }},
        {"a file that is no picture, read on a worker", false, {}, false, true},
        {"a file that is no picture, read by one who asks first", false, [](TableImages& t) { t[1]; }, false, true},
        {"the entry set again", false, [&](TableImages& t) { t.setFichier(1, page(2)); }},
        {"the entry removed", false, [](TableImages& t) { t.remove(1); }},
        {"the table cleared", false, [](TableImages& t) { t.clear(); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TableImages t;
        t.setFichier(1, c.pasUneImage ? rien : page(1));
        if (c.tenueAvant) t[1];
        Dits dits;
        std::shared_ptr<TableImages::Tenue> tenue;
        {
            const orvtest::OuvriersTenus tenus;
            ASSERT_TRUE(tenus.tousTenus());
            tenue = t.tenirPourLUtilisateur(1, dits.noter());
            ASSERT_TRUE(tenue);
            if (c.puis) c.puis(t);
        }
        ASSERT_TRUE(orvtest::runUntil([&] { return !dits.lues.empty(); }, 30s));
        t.clear();  // the readings under way ended
        ASSERT_TRUE(orvtest::runPosted());
        EXPECT_EQ(dits.lues, std::vector<bool>{c.lue});
    }
    TableImages t;
    Dits dits;
    EXPECT_FALSE(t.tenirPourLUtilisateur(7, dits.noter())) << "an id not set";
}

}  // namespace
