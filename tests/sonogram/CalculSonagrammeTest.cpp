// A run of the sonogram computation on short generated sounds: the tiles it makes and what they show, a
// completed run replacing the previous tiles and recording itself, a cancelled one leaving them as they were.

#include "support/ProjectFixtures.h"

#include "app/App.h"
#include "stores/PrefsStore.h"
#include "sonogram/CalculSonagramme.h"
#include "sonogram/PagesSonagramme.h"
#include "sonogram/Spectre.h"

#include "framework/dsp/FFT.h"
#include "framework/graphics/Picture.h"
#include "framework/media/AiffReader.h"
#include "framework/media/AiffWriter.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace sonagramme;

// Stereo 16-bit AIFF: a tone on the left channel, another on the right (0 Hz: silence).
void ecrireAiff(const fs::path& chemin, double secondes, int rate, double gauche, double droite)
{
    fw::AiffWriter w;
    ASSERT_TRUE(w.open(orvtest::q(chemin), 2, rate, 16).ok());
    const std::int64_t n = std::int64_t(secondes * rate);
    std::vector<std::int16_t> trames(std::size_t(n) * 2);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        trames[std::size_t(2 * i)] = gauche > 0 ? std::int16_t(16000 * std::sin(2 * std::numbers::pi * gauche * t)) : 0;
        trames[std::size_t(2 * i + 1)] = droite > 0 ? std::int16_t(16000 * std::sin(2 * std::numbers::pi * droite * t)) : 0;
    }
    ASSERT_TRUE(w.write(trames.data(), n).ok());
    ASSERT_TRUE(w.finish().ok());
}

int fichiers(const fs::path& dossier)
{
    if (!fs::exists(dossier)) return -1;
    return int(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()));
}

std::string contenu(const fs::path& f)
{
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The row of a tile that shows the bin of frequency f, for 1024 samples at `rate`.
int ligneDe(double f, int rate, int limite)
{
    const Disposition d = disposition(1024, rate / 2000.0, limite);
    const int bin = int(std::lround(f / (rate / 1024.0)));
    for (int y = kHauteurTuile - 1; y >= 0; --y)
        if (d.binDeLigne[std::size_t(y)] == bin) return y;
    return -1;
}

bool sombre(QRgb c) { return qGray(c) < 60; }
bool blanc(QRgb c) { return qGray(c) > 235; }

class CalculSonagrammeTest : public orvtest::AppDemarreeTest {
protected:
    void SetUp() override
    {
        AppDemarreeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::connecterProjetEssai(paquet()));
        // 44 kHz: the top of the spectrum is 22 kHz, as the tiles' layout had it; page length 10 s.
        son = scratch() / "son.aif";
        ASSERT_NO_FATAL_FAILURE(ecrireAiff(son, 25.0, 44000, 5500.0, 8250.0));
        app().cheminAudio = fw::FolderItem(son);
        app().dureeMax = 25.0;
        regler({{24, "1"}, {25, "15"}, {26, "0"}, {27, "10"}, {28, "0"}, {30, "22"}});
    }
    void TearDown() override
    {
        if (App::exists() && app().dbProjet) app().dbProjet->Close();
        AppDemarreeTest::TearDown();
    }
    fs::path paquet() const { return scratch() / "Essai.orvalune"; }
    fs::path tuiles() const { return paquet() / "SONS" / "1"; }
    static void regler(std::initializer_list<std::pair<int, const char*>> lignes)
    {
        for (const auto& [id, valeur] : lignes) ASSERT_TRUE(PrefsStore::ecrire(app(), id, QString::fromLatin1(valeur)));
    }
    static QImage tuile(const fs::path& f) { return QImage(orvtest::q(f)); }

    fs::path son;
};

TEST_F(CalculSonagrammeTest, EveryPageOfTheSoundGetsATileShowingTheFirstChannelsTone)
{
    std::vector<int> progres;
    Suivi suivi;
    suivi.progression = [&](int v) { progres.push_back(v); };
    const Resultat r = calculerTuiles(orvtest::q(son), fw::FolderItem(scratch() / "tuiles"), lireReglages(), suivi);
    ASSERT_TRUE(r.termine) << r.erreur.toStdString();
    // 25 s in pages of 10 s: three tiles, the last one drawn on its left half only.
    EXPECT_EQ(r.pages, 3);
    EXPECT_EQ(fichiers(scratch() / "tuiles"), 3);
    EXPECT_EQ(progres.size(), 3u);
    EXPECT_EQ(progres.back(), 100);

    const int ton = ligneDe(5500, 44000, 22), droite = ligneDe(8250, 44000, 22);
    ASSERT_GT(ton, 0);
    ASSERT_GT(droite, 0);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const QImage t = tuile(scratch() / "tuiles" / (std::to_string(p) + ".jpg"));
        ASSERT_EQ(t.size(), QSize(1024, 768));
        EXPECT_TRUE(sombre(t.pixel(100, ton)));
        // The right channel's tone is not read; far from the tone the page is white.
        EXPECT_TRUE(blanc(t.pixel(100, droite)));
        EXPECT_TRUE(blanc(t.pixel(100, 100)));
        EXPECT_TRUE(blanc(t.pixel(100, 750)));
    }
    const QImage derniere = tuile(scratch() / "tuiles" / "3.jpg");
    EXPECT_TRUE(sombre(derniere.pixel(400, ton)));
    EXPECT_TRUE(blanc(derniere.pixel(600, ton)));
    EXPECT_TRUE(blanc(derniere.pixel(1000, ton)));
}

// A tile drawn the plain way: every block of the page, one after the other, its column painted over the
// pixel columns it spans; encoded and decoded as the computation's tiles are.
QImage tuileDessinee(const fs::path& chemin, const Reglages& r, int page)
{
    fw::AiffReader son;
    if (!son.open(orvtest::q(chemin))) return {};
    const int n = tailleBloc(r.taille), ch = son.channels();
    const Colonnes c = colonnes(son.frameCount(), son.sampleRate(), r.taillePage);
    const Disposition d = disposition(n, son.sampleRate() / 2000.0, r.limite);
    const TableCouleurs couleurs(r.couleur);
    QImage t(kLargeurTuile, kHauteurTuile, QImage::Format_RGB32);
    t.fill(Qt::white);
    std::vector<std::int64_t> blocs;
    for (std::int64_t i = 0; i <= c.N; i += c.S)
        if (c.temps(i) < double(page) * c.P && (page == 1 || c.temps(i) >= double(page - 1) * c.P)) blocs.push_back(i);
    std::vector<float> echantillons(static_cast<std::size_t>(n)), spectre(static_cast<std::size_t>(n / 2));
    std::vector<QRgb> pixels(kHauteurTuile);
    for (std::int64_t i : blocs) {
        std::vector<std::int16_t> trames = son.readInt16(i * kTramesParBloc, n);
        trames.resize(std::size_t(n) * std::size_t(ch), 0);
        for (int s = 0; s < n; ++s) echantillons[std::size_t(s)] = echantillon(trames[std::size_t(s) * std::size_t(ch)], float(r.gain));
        FFT::FFTPowerSpectrum(n, echantillons.data(), r.fenetre, spectre.data());
        colonne(d, couleurs, spectre.data(), pixels.data());
        const int x = c.gauche(i, blocs.front());
        for (int k = std::max(0, x); k < std::min(kLargeurTuile, x + c.largeur); ++k)
            for (int y = 0; y < kHauteurTuile; ++y) t.setPixel(k, y, pixels[std::size_t(y)]);
    }
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    t.save(&tampon, "JPG", 90);
    return QImage::fromData(jpeg, "JPG");
}

TEST_F(CalculSonagrammeTest, EachPixelColumnShowsTheLastBlockDrawnOverIt)
{
    // Columns several pixels wide; every other block drawn, a later one covering some wholly; both ends of the
    // block sizes and windows, another limit and scheme.
    ASSERT_NO_FATAL_FAILURE(ecrireAiff(scratch() / "long.aif", 7.3, 44100, 3000.0, 500.0));
    struct Cas {
        const char* quoi;
        fs::path son;
        Reglages r;
    };
    const Cas cas[] = {
        {"wide columns, 1024 points", son, {1, 3.0, 0, 10, 0, 22}},
        {"every other block, 512 points, Hamming", scratch() / "long.aif", {0, 3.0, 1, 60, 2, 15}},
        {"12-pixel columns, 2048 points, Blackman", scratch() / "long.aif", {2, 5.0, 5, 2, 4, 10}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const fs::path dossier = scratch() / "tuiles";
        const Resultat r = calculerTuiles(orvtest::q(c.son), fw::FolderItem(dossier), c.r, {});
        ASSERT_TRUE(r.termine) << r.erreur.toStdString();
        for (int p = 1; p <= r.pages; ++p) {
            SCOPED_TRACE(p);
            const QImage attendue = tuileDessinee(c.son, c.r, p);
            const QImage t = tuile(dossier / (std::to_string(p) + ".jpg"));
            ASSERT_EQ(t.size(), attendue.size());
            int differents = 0;
            for (int y = 0; y < t.height(); ++y)
                for (int x = 0; x < t.width(); ++x) differents += t.pixel(x, y) != attendue.pixel(x, y);
            EXPECT_EQ(differents, 0);
        }
    }
}

TEST_F(CalculSonagrammeTest, ARunBegunAheadIsGoneOnWithAtItsSettingsAndDroppedForOthers)
{
    const fs::path dossier = scratch() / "tuiles";
    const Reglages r = lireReglages();
    ASSERT_TRUE(calculerTuiles(orvtest::q(son), fw::FolderItem(dossier), r, {}).termine);
    std::vector<std::string> seul;
    for (int p = 1; p <= 3; ++p) seul.push_back(contenu(dossier / (std::to_string(p) + ".jpg")));

    Reglages autre = r;
    autre.couleur = 3;
    struct Cas {
        const char* quoi;
        Reglages avance;
    } const cas[] = {{"the same settings", r}, {"another scheme", autre}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        commencerTuiles(orvtest::q(son), fw::FolderItem(dossier), c.avance);
        std::vector<int> progres;
        Suivi suivi;
        suivi.progression = [&](int v) { progres.push_back(v); };
        const Resultat res = calculerTuiles(orvtest::q(son), fw::FolderItem(dossier), r, suivi);
        ASSERT_TRUE(res.termine) << res.erreur.toStdString();
        EXPECT_EQ(res.pages, 3);
        // Every page reported, those done ahead too, and the tiles those of the run's own settings.
        EXPECT_EQ(progres.size(), 3u);
        EXPECT_EQ(fichiers(dossier), 3);
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(contenu(dossier / (std::to_string(p) + ".jpg")), seul[std::size_t(p - 1)]) << p;
    }
    // Dropped, it is not taken over: the next run begins anew into a folder it makes again.
    commencerTuiles(orvtest::q(son), fw::FolderItem(dossier), r);
    abandonnerTuiles();
    fs::remove_all(dossier);
    const Resultat res = calculerTuiles(orvtest::q(son), fw::FolderItem(dossier), r, {});
    ASSERT_TRUE(res.termine) << res.erreur.toStdString();
    EXPECT_EQ(fichiers(dossier), 3);
}

TEST_F(CalculSonagrammeTest, TheFrequencyScaleComesFromTheHeadersRate)
{
    // A tone at 48 kHz and a limit of 12 kHz, under a Hanning window: its row is where 5.625 kHz lies under a
    // 24 kHz top.
    ASSERT_NO_FATAL_FAILURE(ecrireAiff(son, 12.0, 48000, 5625.0, 0.0));
    regler({{28, "3"}, {30, "12"}});
    const Resultat r = calculerTuiles(orvtest::q(son), fw::FolderItem(scratch() / "tuiles"), lireReglages(), {});
    ASSERT_TRUE(r.termine);
    EXPECT_EQ(r.pages, 2);
    const int ligne = ligneDe(5625, 48000, 12);
    EXPECT_NEAR(ligne, int(768 * (1 - 5.625 / 12)), 3);
    const QImage t = tuile(scratch() / "tuiles" / "1.jpg");
    EXPECT_TRUE(sombre(t.pixel(500, ligne)));
    EXPECT_TRUE(blanc(t.pixel(500, ligne - 40)));
}

TEST_F(CalculSonagrammeTest, AnUnreadableSoundComputesNothing)
{
    std::ofstream(scratch() / "faux.aif") << "not a sound";
    const Resultat r = calculerTuiles(orvtest::q(scratch() / "faux.aif"), fw::FolderItem(scratch() / "tuiles"),
                                      lireReglages(), {});
    EXPECT_FALSE(r.termine);
    EXPECT_FALSE(r.erreur.isEmpty());
    EXPECT_EQ(r.pages, 0);
}

// The sound's file cut short by another program while the run reads it in place: the program goes on, and the
// run ends as for a sound it cannot read, rather than drawing silence as the sound.
TEST_F(CalculSonagrammeTest, ASoundFileCutShortDuringTheRunEndsItAsASoundNotRead)
{
    const fs::path long_ = scratch() / "long.aif";
    ASSERT_NO_FATAL_FAILURE(ecrireAiff(long_, 120.0, 44000, 5500.0, 0.0));
    regler({{27, "5"}});
    Suivi suivi;
    // After the first page, while later ones are still to begin.
    suivi.progression = [&](int) {
        if (fs::file_size(long_) > 4096) fs::resize_file(long_, 4096);
    };
    const Resultat r = calculerTuiles(orvtest::q(long_), fw::FolderItem(scratch() / "tuiles"), lireReglages(), suivi);
    EXPECT_FALSE(r.termine);
    EXPECT_EQ(r.erreur, QStringLiteral("sound not read"));
    EXPECT_LT(r.pages, 24);
}

TEST_F(CalculSonagrammeTest, ACompletedRunReplacesTheTilesAndRecordsItself)
{
    App& a = app();
    ASSERT_TRUE(dessinSona({}).termine);
    EXPECT_EQ(fichiers(tuiles()), 3);
    EXPECT_TRUE(a.SonnaDisponible);
    EXPECT_EQ(a.SonnaTaillePage, 10);
    EXPECT_EQ(a.SonnaLimite, 22);
    EXPECT_EQ(a.imageSonagramme.nombre(), 3);
    EXPECT_EQ(orvtest::info(*a.dbProjet, 102), QStringLiteral("true"));
    EXPECT_EQ(orvtest::info(*a.dbProjet, 103), QStringLiteral("10"));
    auto rs = a.dbProjet->SQLSelect(QStringLiteral("select termine from sonaListe where id=1"));
    ASSERT_TRUE(rs && !rs->EOF_());
    EXPECT_TRUE(rs->IdxField(1).BooleanValue());

    // Another page length: the five new tiles alone remain, nothing of the run is left beside them.
    regler({{27, "5"}});
    ASSERT_TRUE(dessinSona({}).termine);
    EXPECT_EQ(fichiers(tuiles()), 5);
    EXPECT_EQ(orvtest::info(*a.dbProjet, 103), QStringLiteral("5"));
    EXPECT_FALSE(fs::exists(paquet() / "SONS" / "1.calcul"));
    EXPECT_FALSE(fs::exists(paquet() / "SONS" / "1.ancien"));
    EXPECT_EQ(a.imageSonagramme.nombre(), 5);
    ASSERT_TRUE(a.imageSonagramme[5]);
    EXPECT_EQ(a.imageSonagramme[5]->Width(), 1024);
}

TEST_F(CalculSonagrammeTest, ACancelledRunKeepsThePreviousSonogram)
{
    App& a = app();
    ASSERT_TRUE(dessinSona({}).termine);
    const std::string avant = contenu(tuiles() / "1.jpg");

    // The starter takes the sonogram away while it computes; the cancel comes after the first page.
    a.SonnaDisponible = false;
    regler({{26, "3"}, {27, "5"}});
    int pages = 0;
    Suivi suivi;
    suivi.progression = [&](int) { ++pages; };
    suivi.arret = [&] { return pages >= 1; };
    const Resultat r = dessinSona(suivi);
    EXPECT_FALSE(r.termine);

    EXPECT_EQ(fichiers(tuiles()), 3);
    EXPECT_EQ(contenu(tuiles() / "1.jpg"), avant);
    EXPECT_FALSE(fs::exists(paquet() / "SONS" / "1.calcul"));
    EXPECT_TRUE(a.SonnaDisponible);
    EXPECT_EQ(a.SonnaTaillePage, 10);
    EXPECT_EQ(a.imageSonagramme.nombre(), 3);
    EXPECT_EQ(orvtest::info(*a.dbProjet, 102), QStringLiteral("true"));
    EXPECT_EQ(orvtest::info(*a.dbProjet, 103), QStringLiteral("10"));
}

TEST_F(CalculSonagrammeTest, ACancelWithoutAnEarlierSonogramLeavesNone)
{
    Suivi suivi;
    suivi.arret = [] { return true; };
    EXPECT_FALSE(dessinSona(suivi).termine);
    EXPECT_FALSE(app().SonnaDisponible);
    EXPECT_FALSE(fs::exists(paquet() / "SONS" / "1.calcul"));
    EXPECT_LE(fichiers(tuiles()), 0);
}

}  // namespace
