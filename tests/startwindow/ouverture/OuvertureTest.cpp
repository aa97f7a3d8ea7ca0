// The opening chain from the start window: a project made in the test opens into the application state and the
// main window; an outside sound is converted first, found again or refused; failures end in order.

#include "OuvertureFixture.h"

#include "model/Historique.h"
#include "dialogs/WinLien.h"
#include "startwindow/ouverture/FinOuverture.h"
#include "startwindow/ouverture/ReglagesProjet.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinLicence.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Text.h"
#include "framework/media/AiffReader.h"
#include "framework/media/Movie.h"

#include <fstream>

namespace {

using namespace orvtest;

QString infoDe(const fs::path& package, int id)
{
    fw::Database db(package / "base");
    if (!db.Connect()) return QStringLiteral("<no base>");
    return projet::lireInfo(db, id).value_or(QStringLiteral("<none>"));
}

std::vector<fs::path> contenu(const fs::path& dossier)
{
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(dossier)) v.push_back(e.path().filename());
    return v;
}

class OuvertureProjet : public Ouverture {};

TEST_F(OuvertureProjet, OpensIntoAppStateModelHistoryAndMainWindow)
{
    const fs::path package = creerProjet(QStringLiteral("Essai"));
    executer(package, QStringLiteral("update info set valeur='12.5' where id=70;"
                                     "update info set valeur='true' where id=64;"
                                     "update info set valeur='3' where id=12"));
    // Leftover snapshots of an earlier session go.
    std::ofstream(package / "TEMP" / "7") << "old";
    App& a = app();
    a.eyeScenario[2] = true;

    ouvrir(package);
    ASSERT_TRUE(a.chargement) << messages().toStdString();
    EXPECT_TRUE(fw::DialogService::history().empty()) << messages().toStdString();

    EXPECT_EQ(a.CheminProjet.path(), package);
    ASSERT_TRUE(a.dbProjet && a.dbProjet->IsConnected());
    ASSERT_TRUE(a.m);
    EXPECT_NEAR(a.dureeMax, 2.0, 0.05);
    EXPECT_EQ(a.cheminAudio.path(), package / "SONS" / "projetSon.aif");
    // Settings rows.
    EXPECT_EQ(a.debutFin[0], 12.5);
    EXPECT_EQ(a.debutFin[1], 2.0);
    EXPECT_TRUE(a.lockScenario[0]);
    EXPECT_FALSE(a.lockScenario[1] || a.lockScenario[2] || a.lockScenario[3] || a.lockScenario[4]);
    EXPECT_TRUE(a.eyeScenario[0] && a.eyeScenario[1] && a.eyeScenario[3] && a.eyeScenario[4]);
    EXPECT_TRUE(a.eyeScenario[2]);  // not a settings row: left as it was
    EXPECT_EQ(a.eyeAnno, 3);
    EXPECT_EQ(a.numFichier, QStringLiteral("2026121901020301"));
    // 32000 / (1680 - 275) = 22 against 2 seconds.
    EXPECT_EQ(WinGen::instance().zoomScenario.Maximum, 2);
    // Model, history, windows.
    EXPECT_EQ(dict::diapoListe, std::vector<int>{1});
    EXPECT_EQ(contenu(package / "TEMP"), std::vector<fs::path>{"0"});
    EXPECT_EQ(a.historiquePosition, 0);
    EXPECT_FALSE(historique::annulerPossible());
    EXPECT_TRUE(WinGen::instance().readFile);
    EXPECT_FALSE(WinLien::isOpen()) << "no linked file is missing";
    EXPECT_TRUE(WinGen::isOpen());
    EXPECT_TRUE(a.WinGenOpen);
    EXPECT_FALSE(WinOpen::isOpen());
}

TEST_F(OuvertureProjet, OutsideSoundIsConvertedToTheTemporaryAiffFirst)
{
    const fs::path package = creerProjet(QStringLiteral("Dehors"), false);
    ASSERT_EQ(infoDe(package, 23), q(ton));

    ouvrir(package);
    App& a = app();
    ASSERT_TRUE(a.chargement) << messages().toStdString();
    const fs::path temp = fs::path(DataFolders::dossierTemporaire().path()) / "projetSon.aif";
    EXPECT_EQ(a.cheminAudio.path(), temp);
    EXPECT_FALSE(fs::exists(package / "SONS" / "projetSon.aif"));
    fw::AiffReader r(q(temp));
    ASSERT_TRUE(r.isOpen());
    EXPECT_EQ(r.sampleRate(), 44100.0);
    EXPECT_EQ(r.channels(), 2);
    EXPECT_NEAR(a.dureeMax, 2.0, 0.05);
}

TEST_F(OuvertureProjet, MovedOutsideSoundIsLocatedAgainOnlyAsTheProjectsOwn)
{
    const fs::path package = creerProjet(QStringLiteral("Perdu"), false);
    const QString longueur = infoDe(package, 61);
    const fs::path ailleurs = scratch() / "ailleurs" / "TON.WAV";  // the same file, moved, its name in capitals
    fs::create_directories(ailleurs.parent_path());
    fs::rename(ton, ailleurs);
    // Another sound of another name, then one of the project's name but one byte longer: both refused.
    const fs::path autre = scratch() / "autre.wav";
    orvtest::writeWavTone(autre, orvtest::ToneSpec{});
    const fs::path long1 = scratch() / "long" / "ton.wav";
    fs::create_directories(long1.parent_path());
    fs::copy_file(ailleurs, long1);
    std::ofstream(long1, std::ios::app) << 'x';

    for (const fs::path& choix : {autre, long1, ailleurs}) {
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(choix));
    }
    ouvrir(package);

    ASSERT_TRUE(app().chargement) << messages().toStdString();
    const auto& h = fw::DialogService::history();
    ASSERT_EQ(h.size(), 6u);
    // Each pass shows what was stored beside what was found: names, then lengths.
    EXPECT_TRUE(h[0].text.startsWith(tradWinOpen::Tson4()));
    EXPECT_TRUE(h[0].text.contains(QStringLiteral("ton.wav = ton.wav")));
    EXPECT_TRUE(h[2].text.contains(QStringLiteral("ton.wav = autre.wav")));
    EXPECT_TRUE(h[4].text.contains(longueur + QStringLiteral(" = ") + QString::number(fs::file_size(long1))));
    for (std::size_t k : {1u, 3u, 5u}) EXPECT_EQ(h[k].kind, fw::DialogKind::OpenFile);
    // The place is remembered; the stored name and length stay the project's own.
    EXPECT_EQ(infoDe(package, 23), q(ailleurs));
    EXPECT_EQ(infoDe(package, 61), longueur);
    EXPECT_EQ(infoDe(package, 62), QStringLiteral("ton.wav"));
}

TEST_F(OuvertureProjet, AnotherSoundCancelledLeavesTheProjectUnopened)
{
    const fs::path package = creerProjet(QStringLiteral("Autre"), false);
    const fs::path autre = scratch() / "autre.wav";
    orvtest::writeWavTone(autre, orvtest::ToneSpec{});
    fs::remove(ton);
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(autre));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    fw::DialogService::answerNext(fw::DialogAnswer::cancel());
    WinOpen& w = WinOpen::instance();
    w.f = fw::FolderItem(package);
    w.testFichier();
    EXPECT_FALSE(app().chargement);
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_EQ(fw::DialogService::history().size(), 4u);
    EXPECT_EQ(infoDe(package, 23), q(autre)) << "the place tried is kept";
    EXPECT_EQ(infoDe(package, 62), QStringLiteral("ton.wav"));
}

TEST_F(OuvertureProjet, LicensedProjectOpensOnceTheLicenceIsAccepted)
{
    const fs::path package = creerProjet(QStringLiteral("Licence"));
    executer(package, QStringLiteral("update info set valeur='True' where id=92;"
                                     "update info set valeur='true' where id=93;"
                                     "update info set valeur='false' where id=94;"
                                     "update info set valeur='false' where id=95;"
                                     "update info set valeur='true' where id=96"));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    const fw::DialogRecord& d = fw::DialogService::history()[0];
    EXPECT_EQ(d.text, tradWinLicence::Tl9());
    EXPECT_TRUE(d.explanation.startsWith(tradWinLicence::Tu3()));  // commercial use, shared alike
    EXPECT_TRUE(d.buttons.contains(tradWinLicence::Tl17()));
}

TEST_F(OuvertureProjet, MovieMovedWithThePackageIsFoundInItsVideoFolder)
{
    const fs::path package = creerProjet(QStringLiteral("Film"));
    fs::copy_file(ton, package / "VIDEO" / "film.wav");
    executer(package, QStringLiteral("update info set valeur='/gone/away/film.wav' where id=98"));
    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_TRUE(fw::DialogService::history().empty()) << messages().toStdString();
    EXPECT_EQ(fs::path(infoDe(package, 98).toStdString()), package / "VIDEO" / "film.wav");
    EXPECT_EQ(WinGen::isOpen(), true);
}

TEST_F(OuvertureProjet, MissingMovieIsLocatedOrTheOpeningAbandoned)
{
    const fs::path package = creerProjet(QStringLiteral("SansFilm"));
    executer(package, QStringLiteral("update info set valeur='/gone/away/film.mov' where id=98"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    fw::DialogService::answerNext(fw::DialogAnswer::cancel());
    ouvrir(package);
    ASSERT_EQ(fw::DialogService::history().size(), 2u);
    EXPECT_TRUE(fw::DialogService::history()[0].text.startsWith(tradWinOpen::Tson7()));
    EXPECT_TRUE(fw::DialogService::history()[0].text.endsWith(QStringLiteral("/gone/away/film.mov")));
    EXPECT_FALSE(app().chargement);
    ASSERT_TRUE(WinOpen::isOpen());
    EXPECT_EQ(WinOpen::instance().PagePanel1.Value(), 0);

    // Located: row 98 follows the chosen file.
    fw::DialogService::reset();
    const fs::path film = scratch() / "choisi.wav";
    fs::copy_file(ton, film);
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
    ouvrir(package);
    EXPECT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_EQ(infoDe(package, 98), q(film));
}

// Ways in which the opening stops before the model loads: a clear message, the start page with its quit
// button, no main window left behind.
struct Echec {
    const char* nom;
    void (*preparer)(const fs::path& package, const fs::path& ton);
    bool importer;
    bool annulerDialogue;  // the locate dialog comes and is cancelled
    const char* debutMessage;
};

class OuvertureEchouee : public Ouverture, public ::testing::WithParamInterface<Echec> {};

TEST_P(OuvertureEchouee, EndsWithAMessageOnTheStartPage)
{
    const Echec& e = GetParam();
    const fs::path package = creerProjet(QStringLiteral("Casse"), e.importer);
    e.preparer(package, ton);
    if (e.annulerDialogue) {
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        fw::DialogService::answerNext(fw::DialogAnswer::cancel());
    } else {
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    }
    ouvrir(package);

    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u);
    ASSERT_FALSE(fw::DialogService::history().empty());
    const QString attendu = QString::fromUtf8(e.debutMessage).isEmpty() ? tradWinOpen::Tson4()
                                                                         : QString::fromUtf8(e.debutMessage);
    EXPECT_TRUE(fw::DialogService::history()[0].text.startsWith(attendu)) << messages().toStdString();
    EXPECT_FALSE(app().chargement);
    EXPECT_FALSE(WinGen::isOpen());
    ASSERT_TRUE(WinOpen::isOpen());
    EXPECT_EQ(WinOpen::instance().PagePanel1.Value(), 0);
    EXPECT_TRUE(WinOpen::instance().PlasticButtonClass1.Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, OuvertureEchouee,
    ::testing::Values(
        Echec{"SoundNotLocated", [](const fs::path&, const fs::path& t) { fs::remove(t); }, false, true, ""},
        Echec{"SoundOfAnotherLength",
              [](const fs::path&, const fs::path& t) { std::ofstream(t, std::ios::app) << "x"; }, false, true, ""},
        Echec{"OutsideFileIsNoSound",
              [](const fs::path& p, const fs::path& t) {
                  const auto n = fs::file_size(t);
                  fs::remove(t);
                  std::ofstream(t) << std::string(n, 'z');
                  (void)p;
              },
              false, false, "That file seems to be no movie."},
        Echec{"PackageSoundMissing",
              [](const fs::path& p, const fs::path&) { fs::remove(p / "SONS" / "projetSon.aif"); }, true, false,
              ""},
        Echec{"BaseIsNoDatabase",
              [](const fs::path& p, const fs::path&) {
                  fs::remove(p / "base");
                  std::ofstream(p / "base") << "not a database";
              },
              true, false, "Erreur n\xc2\xb0 2 (WinOpen.ouverture)"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
