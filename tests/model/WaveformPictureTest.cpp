// The waveform pictures: sizes, colours and the lines each record draws, from small waveform files.

#include "support/TestEnv.h"

#include "model/Waveform.h"
#include "model/WaveformPicture.h"

#include "app/App.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/threads/WorkerPool.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using projet::NiveauxWF;

constexpr QRgb kGris = 0xff969696;  // 150, 150, 150
constexpr QRgb kBlanc = 0xffffffff;

QByteArray fichier(const std::vector<NiveauxWF>& recs)
{
    QByteArray b;
    fw::BinaryStream s(&b);
    for (std::size_t j = 0; j < recs.size(); ++j) {
        s.WriteInt64(std::int64_t(j));
        s.WriteInt16(recs[j].haut);
        s.WriteInt16(recs[j].bas);
    }
    return b;
}

PictureRef dessin(const std::vector<NiveauxWF>& recs, int longueurMax)
{
    QByteArray b = fichier(recs);
    fw::BinaryStream s(&b);
    return projet::dessinWaveform(s, longueurMax);
}

// `n` records of levels in their ranges from a fixed seed, record `horsCadre` with rows far outside the picture.
std::vector<NiveauxWF> auHasard(std::size_t n, std::uint32_t seed, std::size_t horsCadre)
{
    std::vector<NiveauxWF> recs(n);
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (auto& r : recs) {
        r.haut = std::int16_t(128 + int(next() % 255));
        r.bas = std::int16_t(128 + int(next() % 128));
    }
    recs[horsCadre] = {std::int16_t(-32768), std::int16_t(32767)};
    return recs;
}

QRgb px(const PictureRef& p, int x, int y) { return p->image().pixel(x, y) | 0xff000000; }

// The rows of column x that are grey, as [first, last].
std::pair<int, int> trait(const PictureRef& p, int x)
{
    int first = -1, last = -1;
    for (int y = 0; y < p->Height(); ++y)
        if (px(p, x, y) == kGris) {
            if (first < 0)
                first = y;
            last = y;
        } else {
            EXPECT_EQ(px(p, x, y), kBlanc) << x << "," << y;
        }
    return {first, last};
}

TEST(WaveformPicture, LevelToRow)
{
    const std::vector<std::pair<int, int>> cas = {{255, 88}, {256, 87}, {382, 28}, {128, 147}, {200, 114}, {300, 67}};
    for (auto [level, row] : cas)
        EXPECT_EQ(projet::ligneNiveau(level), row) << level;
}

TEST(WaveformPicture, OneRecordFillsEveryColumn)
{
    struct Cas {
        NiveauxWF rec;
        int first, last;
    };
    // Silence is a band on rows 87 and 88; the extremes reach rows 28 and 147; a negative upper level draws down.
    for (const Cas& k : {Cas{{255, 255}, 87, 88}, Cas{{382, 128}, 28, 147}, Cas{{200, 200}, 87, 114},
                         Cas{{300, 255}, 67, 88}}) {
        SCOPED_TRACE(k.rec.haut);
        const PictureRef p = dessin({k.rec}, 0);
        ASSERT_EQ(p->Width(), 32000);
        ASSERT_EQ(p->Height(), 150);
        for (int x : {0, 1, 16000, 31999})
            EXPECT_EQ(trait(p, x), std::make_pair(k.first, k.last)) << x;
    }
}

TEST(WaveformPicture, StepsSampleTheRecords)
{
    // 128,001 records (longueurMax 128000, one record a step): step i >= 2 draws record i - 2, in column i / 4.
    std::vector<NiveauxWF> recs(128001, NiveauxWF{255, 255});
    recs[1000] = {382, 128};  // step 1002, column 250
    recs[127998] = {382, 255};  // the last record drawn (step 128000 falls outside the picture): never shown
    recs[127997] = {300, 255};  // step 127999, column 31999
    const PictureRef p = dessin(recs, 128000);
    EXPECT_EQ(trait(p, 250), std::make_pair(28, 147));
    EXPECT_EQ(trait(p, 249), std::make_pair(87, 88));
    EXPECT_EQ(trait(p, 251), std::make_pair(87, 88));
    EXPECT_EQ(trait(p, 31999), std::make_pair(67, 88));

    // Three records (longueurMax 2): record 1 from step 64002 (column 16000) on; record 2 is never reached.
    const PictureRef q = dessin({{255, 255}, {382, 128}, {255, 128}}, 2);
    EXPECT_EQ(trait(q, 15999), std::make_pair(87, 88));
    EXPECT_EQ(trait(q, 16000), std::make_pair(28, 147));
    EXPECT_EQ(trait(q, 31999), std::make_pair(28, 147));
}

TEST(WaveformPicture, FileWithoutRecordsOrShorterThanItsCount)
{
    // Nothing to draw: the background and the centre line only.
    const PictureRef e = dessin({}, 5000);
    for (int x : {0, 12345, 31999})
        EXPECT_EQ(trait(e, x), std::make_pair(87, 87));
    // A count larger than the file: the steps past its end keep to its last record.
    const PictureRef s = dessin({{255, 255}, {382, 128}}, 1000);
    EXPECT_EQ(trait(s, 0), std::make_pair(87, 88));
    EXPECT_EQ(trait(s, 31999), std::make_pair(28, 147));
}

TEST(WaveformPicture, ProgressRunsFromZeroToHundred)
{
    QByteArray b = fichier({{255, 255}});
    fw::BinaryStream s(&b);
    std::vector<int> seen;
    projet::dessinWaveform(s, 0, [&](int p) { seen.push_back(p); });
    ASSERT_EQ(seen.size(), 101u);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(seen[std::size_t(i)], i);
}

TEST(WaveformPicture, SmallCopyKeepsEveryLine)
{
    std::vector<NiveauxWF> recs(128001, NiveauxWF{255, 255});
    recs[1000] = {382, 128};  // one column of 32000, column 250
    const PictureRef p = dessin(recs, 128000);
    const PictureRef small = projet::reductionWaveform(*p);
    ASSERT_EQ(small->Width(), 1773);
    ASSERT_EQ(small->Height(), 150);
    // Column 13 covers columns 234 to 252 of the large picture.
    EXPECT_EQ(trait(small, 13), std::make_pair(28, 147));
    EXPECT_EQ(trait(small, 12), std::make_pair(87, 88));
    EXPECT_EQ(trait(small, 14), std::make_pair(87, 88));
    EXPECT_EQ(trait(small, 1772), std::make_pair(87, 88));
}

// The picture is the lines drawn one by one, pixel for pixel, whatever the levels (out of range included) and
// however the steps sample the records.
TEST(WaveformPicture, IsTheLinesDrawnOneByOne)
{
    const std::vector<NiveauxWF> recs = auHasard(9000, 12345, 17);
    for (const int longueurMax : {int(recs.size()) - 1, 200000}) {
        const PictureRef p = dessin(recs, longueurMax);
        // The drawing as the program once made it, a line at a time.
        fw::Picture ref(32000, 150, 32);
        fw::Graphics& g = ref.Graphics();
        g.ForeColor = fw::Color(255, 255, 255);
        g.FillRect(0, 0, 32000, 150);
        g.ForeColor = fw::Color(150, 150, 150);
        g.DrawLine(0, 87, 32000, 87);
        const double r = double(longueurMax) / 128000.0;
        for (int i = 1; i <= 128000; ++i) {
            const std::size_t k = i == 1 ? 0 : std::min(std::size_t(std::floor(double(i - 2) * r)), recs.size() - 1);
            const int x = i / 4;
            if (x >= 32000) continue;
            g.DrawLine(x, 87, x, projet::ligneNiveau(recs[k].haut));
            g.DrawLine(x, 87, x, projet::ligneNiveau(recs[k].bas));
        }
        g.end();
        EXPECT_EQ(p->image(), ref.image()) << longueurMax;
    }
}

class WaveformPictureStep : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        App& a = App::create();
        pkg = scratch() / "p.orv";
        fs::create_directories(pkg / "SONS");
        a.CheminProjet = fw::FolderItem(pkg);
        a.dbProjet = std::make_shared<fw::Database>(pkg / "base");
        ASSERT_TRUE(a.dbProjet->CreateDatabaseFile());
        ASSERT_TRUE(a.dbProjet->SQLExecute("create table info (id integer, valeur varchar)"));
        QByteArray b = fichier({{382, 128}, {255, 255}});
        auto out = fw::BinaryStream::Create(pkg / "SONS/projetSon.wf");
        out->Write(b);
        out->Close();
        a.longueurMax = 1;
    }
    void TearDown() override
    {
        App::destroy();
        TempHomeTest::TearDown();
    }
    int rows98()
    {
        auto rs = app().dbProjet->SQLSelect("select valeur from info where id=98");
        EXPECT_TRUE(rs);
        if (rs && rs->RecordCount() == 1) {
            EXPECT_FALSE(rs->IdxField(1).IsNull());
            EXPECT_EQ(rs->IdxField(1).StringValue(), QString());
        }
        return rs ? rs->RecordCount() : -1;
    }
    fs::path pkg;
};

TEST_F(WaveformPictureStep, SoundProjectGetsPicturesFileAndEmptyMovieRow)
{
    const auto res = projet::dessinWF(fw::FolderItem(pkg));
    ASSERT_TRUE(res.ok) << res.errorText.toStdString();
    App& a = app();
    ASSERT_TRUE(a.mPicture && a.mPictureSimple && a.ReadFromFile);
    EXPECT_EQ(a.mPicture->Width(), 32000);
    EXPECT_EQ(a.mPictureSimple->Width(), 1773);
    EXPECT_EQ(trait(a.mPicture, 0), std::make_pair(28, 147));
    // Saved beside the sound and read back as a picture, pixel for pixel.
    const auto back = fw::Picture::Open(QString::fromStdString((pkg / "SONS/projetSon.pct").string()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 1773);
    EXPECT_EQ(back->Height(), 150);
    for (int x : {0, 900, 1772})
        for (int y : {27, 28, 87, 88, 147, 148})
            EXPECT_EQ(back->image().pixel(x, y) | 0xff000000, px(a.mPictureSimple, x, y)) << x << "," << y;
    EXPECT_EQ(rows98(), 1);
}

// The step makes both pictures from the columns' bands: pixel for pixel the large picture dessinWaveform draws
// and the small copy reductionWaveform makes of it, levels out of range included.
TEST_F(WaveformPictureStep, PicturesAreThoseOfTheDrawingAndItsReduction)
{
    const std::vector<NiveauxWF> recs = auHasard(70000, 777, 4000);
    QByteArray b = fichier(recs);
    auto out = fw::BinaryStream::Create(pkg / "SONS/projetSon.wf");
    out->Write(b);
    out->Close();
    app().longueurMax = int(recs.size()) - 1;
    const auto res = projet::dessinWF(fw::FolderItem(pkg));
    ASSERT_TRUE(res.ok) << res.errorText.toStdString();
    const PictureRef grand = dessin(recs, int(recs.size()) - 1);
    EXPECT_EQ(app().mPicture->image(), grand->image());
    EXPECT_EQ(app().mPictureSimple->image(), projet::reductionWaveform(*grand)->image());
}

// A new project's pictures drawn ahead from the records, before the file written from them is read: the same
// pixels, the same small picture's file, the stream left at the same place, for records sampled, repeated, one,
// none, and levels out of range.
TEST_F(WaveformPictureStep, PicturesDrawnAheadFromTheRecordsAreThoseOfTheirFile)
{
    const struct {
        const char* nom;
        std::vector<NiveauxWF> recs;
    } cas[] = {
        {"sampled", auHasard(300000, 31, 123456)},
        {"repeated", auHasard(5000, 5, 17)},
        {"one", {{300, 200}}},
        {"none", {}},
    };
    const fw::FolderItem wf(pkg / "SONS/projetSon.wf"), pct(pkg / "SONS/projetSon.pct");
    const fw::FolderItem pctAvance(pkg / "SONS/avance.pct");
    const auto octets = [](const fw::FolderItem& f) {
        auto in = fw::BinaryStream::Open(f.path());
        return in ? in->Read(in->Length()) : QByteArray();
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(projet::ecrireNiveaux(c.recs, wf.AbsolutePath()).ok);
        const int longueurMax = projet::longueurMaxPour(std::int64_t(c.recs.size()));
        const projet::DessinWFResult lu = projet::dessinerPictures(wf, pct, longueurMax);
        fw::Task<projet::PicturesAvance> t = projet::dessinerAvance(c.recs, longueurMax);
        projet::PicturesAvance faites = fw::await(t);
        const projet::DessinWFResult avance = projet::dessinerPictures(wf, pctAvance, longueurMax, {}, &faites);
        ASSERT_TRUE(lu.ok && avance.ok) << lu.errorText.toStdString() << avance.errorText.toStdString();
        EXPECT_EQ(avance.mPicture->image(), lu.mPicture->image());
        EXPECT_EQ(avance.mPictureSimple->image(), lu.mPictureSimple->image());
        EXPECT_EQ(octets(pctAvance), octets(pct));
        EXPECT_FALSE(octets(pct).isEmpty());
        EXPECT_EQ(avance.ReadFromFile->Position(), lu.ReadFromFile->Position());
    }
}

// The small picture saved ahead, while the large one is drawn: the file the step would have saved, and a save
// that fails is the step's failure with its reason; without a place to save it, the step saves it.
TEST_F(WaveformPictureStep, TheSmallPictureSavedAheadIsTheStepsOwnSaveAndItsFailure)
{
    const std::vector<NiveauxWF> recs = auHasard(40000, 9, 321);
    const int longueurMax = projet::longueurMaxPour(std::int64_t(recs.size()));
    const fw::FolderItem wf(pkg / "SONS/projetSon.wf"), pct(pkg / "SONS/projetSon.pct");
    ASSERT_TRUE(projet::ecrireNiveaux(recs, wf.AbsolutePath()).ok);
    const auto octets = [](const fs::path& f) {
        auto in = fw::BinaryStream::Open(f);
        return in ? in->Read(in->Length()) : QByteArray();
    };
    ASSERT_TRUE(projet::dessinerPictures(wf, pct, longueurMax).ok);
    const QByteArray attendu = octets(pkg / "SONS/projetSon.pct");
    ASSERT_FALSE(attendu.isEmpty());

    const struct {
        const char* nom;
        fs::path ou;     // where it is saved ahead; empty: nowhere
        bool obstacle;   // a folder in the file's place
        bool sauvee, ok;
    } cas[] = {
        {"saved", pkg / "SONS/avance.pct", false, true, true},
        {"refused", pkg / "SONS/bloque.pct", true, true, false},
        {"nowhere", {}, false, false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.obstacle) fs::create_directories(c.ou / "plein");
        const fw::FolderItem ou = c.ou.empty() ? fw::FolderItem() : fw::FolderItem(c.ou);
        fw::Task<projet::PicturesAvance> t = projet::dessinerEtSauverAvance(
            std::make_shared<const std::vector<NiveauxWF>>(recs), longueurMax, ou);
        projet::PicturesAvance faites = fw::await(t);
        EXPECT_EQ(faites.sauvee, c.sauvee);
        // The step's own save goes to another file: what it finds saved ahead is what it tells.
        const fs::path etape = pkg / (std::string("SONS/etape-") + c.nom + ".pct");
        const projet::DessinWFResult r = projet::dessinerPictures(wf, fw::FolderItem(etape), longueurMax, {}, &faites);
        EXPECT_EQ(r.ok, c.ok) << r.errorText.toStdString();
        if (c.obstacle) { EXPECT_FALSE(r.raison.isEmpty()); }
        if (c.sauvee && c.ok) { EXPECT_EQ(octets(c.ou), attendu); }
        EXPECT_EQ(fs::exists(etape), !c.sauvee) << "the step saves only what was not saved ahead";
        if (!c.sauvee) { EXPECT_EQ(octets(etape), attendu); }
    }
}

TEST_F(WaveformPictureStep, MovieProjectGetsNoMovieRowAndAMissingFileStillGivesPictures)
{
    app().video = true;
    fs::remove(pkg / "SONS/projetSon.wf");
    const auto res = projet::dessinWF(fw::FolderItem(pkg));
    EXPECT_FALSE(res.ok);
    ASSERT_TRUE(app().mPicture);
    EXPECT_EQ(trait(app().mPicture, 100), std::make_pair(87, 87));
    EXPECT_EQ(rows98(), 0);
}

}  // namespace
