// A run of the sonogram computation on short generated sounds: the tiles it makes and what they show, a
// completed run replacing the previous tiles and recording itself, a cancelled one leaving them as they were.

#include "support/ProjectFixtures.h"

#include "app/App.h"
#include "stores/PrefsStore.h"
#include "sonogram/CalculSonagramme.h"
#include "sonogram/PagesSonagramme.h"
#include "sonogram/Spectre.h"

#include "framework/graphics/Picture.h"
#include "framework/media/AiffWriter.h"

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
