// The opening chain from the start window: a project made in the test opens into the application state and the
// main window; an outside sound is converted first, found again or refused; failures end in order.

#include "OuvertureFixture.h"

#include "mainwindow/WinLien.h"
#include "stores/Erreurs.h"
#include "model/Historique.h"
#include "model/dict.h"
#include "model/Waveform.h"
#include "startwindow/ouverture/FinOuverture.h"
#include "startwindow/ouverture/ReglagesProjet.h"
#include "startwindow/ouverture/WinLicenceOuv.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinLicence.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Text.h"
#include "framework/media/AiffReader.h"
#include "framework/media/AiffWriter.h"
#include "framework/media/Movie.h"

#include <QImage>

#include <fstream>
#include <limits>
#include <sys/stat.h>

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

// The model's tables are read ahead from the start of the opening, before the base is brought up to date: a base
// the upgrade leaves as it is opens from that reading; one it changes (a slide table without its last column)
// is read again after it, with the column it added. The model is the same either way.
TEST_F(OuvertureProjet, TheReadingAheadServesABaseTheUpgradeLeavesAndOneItChangesIsReadAgain)
{
    const fs::path package = creerProjet(QStringLiteral("Lecture"));
    executer(package, QStringLiteral("insert into d1 (id,nom,type,debut,fin,couleurFond) "
                                     "values (5,'A','rectangle',0.5,1.5,'&h00FF00')"));
    const auto modele = [] {
        QStringList m;
        for (int id : dict::annoListe)
            for (int k = 0; k <= 46; ++k)
                m << QString::number(int(dict::aProprietes[id][k].Type())) + dict::aProprietes[id][k].StringValue();
        return m;
    };
    const auto rouvrir = [&] {
        if (WinGen::isOpen()) WinGen::instance().Close();
        ASSERT_TRUE(runUntil([] { return !WinGen::isOpen(); }, 5s));
        dict::suppressionDict();
        app().chargement = false;
        ouvrir(package);
        ASSERT_TRUE(app().chargement) << messages().toStdString();
    };
    // The first opening brings the made project to this version.
    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    const QStringList premier = modele();
    ASSERT_EQ(dict::annoListe, std::vector<int>{5});
    EXPECT_EQ(dict::aProprietes[5].Count(), 47);

    ASSERT_NO_FATAL_FAILURE(rouvrir());
    EXPECT_TRUE(dict::chargeLueAvance());
    EXPECT_EQ(modele(), premier);

    executer(package, QStringLiteral("alter table d1 drop column note"));
    ASSERT_NO_FATAL_FAILURE(rouvrir());
    EXPECT_FALSE(dict::chargeLueAvance());
    EXPECT_EQ(dict::aProprietes[5].Count(), 47) << "the column the upgrade added";
    EXPECT_EQ(modele(), premier);
}

// Links the system cannot even look at, a path of 5,000 characters and one through a loop of links, are
// broken links like any other: the opening ends normally and the list of broken links names each.
TEST_F(OuvertureProjet, LinksTooLongOrLoopingAreListedAsBrokenAndTheOpeningEnds)
{
    const fs::path package = creerProjet(QStringLiteral("Liens"));
    std::string long_ = scratch().string();
    while (long_.size() < 5000) long_ += "/" + std::string(200, 'a');
    long_ += "/partition.pdf";
    fs::create_symlink(scratch() / "boucle2.pdf", scratch() / "boucle.pdf");
    fs::create_symlink(scratch() / "boucle.pdf", scratch() / "boucle2.pdf");
    const fs::path dansLaBoucle = scratch() / "boucle.pdf" / "page.pdf";
    executer(package, QStringLiteral("insert into marqueurs (id,nom,type,position,file) values (1,'a',4,0.5,'%1');"
                                     "insert into marqueurs (id,nom,type,position,file) values (2,'b',4,1,'%2');"
                                     "insert into marqueurs (id,nom,type,position,file) values (3,'c',4,1.5,'%3')")
                          .arg(QString::fromStdString(long_), q(scratch() / "boucle.pdf"), q(dansLaBoucle)));

    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_TRUE(fw::DialogService::history().empty()) << messages().toStdString();
    EXPECT_TRUE(WinGen::isOpen());
    EXPECT_FALSE(WinOpen::isOpen());
    EXPECT_EQ(dict::marqueurListe.size(), 3u);
    ASSERT_TRUE(WinLien::isOpen());
    QStringList noms;
    for (int r = 0; r < WinLien::instance().ListBox1.ListCount(); ++r) noms << WinLien::instance().ListBox1.Cell(r, 0);
    EXPECT_EQ(noms, (QStringList{"partition.pdf", "boucle.pdf", "page.pdf"}));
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
    WinOpen& w = WinOpen::instance();
    w.f = fw::FolderItem(package);
    app().CheminProjet = w.f;
    w.testFichier();
    // The opening waits for the licence, without a message: commercial use, shared alike.
    ASSERT_TRUE(WinLicenceOuv::isOpen());
    WinLicenceOuv& l = WinLicenceOuv::instance();
    EXPECT_TRUE(l.Visible());
    EXPECT_EQ(l.PagePanel1.Value(), 2);
    EXPECT_EQ(l.resumes[2]->Text(), tradWinLicence::Tu3());
    EXPECT_TRUE(fw::DialogService::history().empty());
    EXPECT_EQ(w.ouvSon.State(), fw::Thread::NotRunning);
    // Return does nothing before the box is ticked.
    l.PushButton1.Push();
    EXPECT_TRUE(WinLicenceOuv::isOpen());
    l.CheckBox1.Push();
    l.PushButton1.Push();
    EXPECT_FALSE(WinLicenceOuv::isOpen());
    attendreFin();
    ASSERT_TRUE(app().chargement) << messages().toStdString();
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

// A creation killed during its waveform steps leaves the project listed, with a short waveform file, no
// waveform picture and rows 2, 3, 4 and 40 at their placeholders: the opening finishes it from its sound,
// without a word, and the project is whole afterwards.
TEST_F(OuvertureProjet, UnfinishedProjectIsFinishedFromItsSound)
{
    const fs::path package = creerProjet(QStringLiteral("Inacheve"));
    std::ofstream(package / "SONS" / "projetSon.wf", std::ios::binary) << std::string(30, '\x7f');
    executer(package, QStringLiteral("delete from info where id=98"));
    ASSERT_EQ(infoDe(package, 3), QStringLiteral("false"));
    ASSERT_EQ(infoDe(package, 40), QStringLiteral("0"));

    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_TRUE(fw::DialogService::history().empty()) << messages().toStdString();
    EXPECT_EQ(infoDe(package, 3), QStringLiteral("true"));
    EXPECT_NEAR(fw::Val(infoDe(package, 2)), 2.0, 0.05);
    EXPECT_EQ(infoDe(package, 4), infoDe(package, 2));
    EXPECT_EQ(infoDe(package, 98), QString());
    // 2 s at 44.1 kHz: 88200 frames, 36 a record.
    const int dernier = fw::toInt(fw::Val(infoDe(package, 40)));
    EXPECT_EQ(dernier, 88200 / 36 - 1);
    EXPECT_EQ(app().longueurMax, dernier);
    EXPECT_EQ(fs::file_size(package / "SONS" / "projetSon.wf"), std::uintmax_t(dernier + 1) * 12);
    ASSERT_TRUE(app().mPictureSimple);
    EXPECT_EQ(app().mPictureSimple->Width(), 1773);

    // Whole now: the next opening leaves its files as they are.
    const auto date = fs::last_write_time(package / "SONS" / "projetSon.wf");
    WinGen::instance().Close();
    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_EQ(fs::last_write_time(package / "SONS" / "projetSon.wf"), date);
}

// What stands in the way of the waveform files is named: a folder where the waveform file of an unfinished
// project goes, a FIFO in place of the waveform picture of a complete one (never opened).
// A step of the opening that an exception no check foresaw ends: the opening stops as any failed opening does,
// with its message, and keeps nothing the step had not committed; a thread of the program that one ends says so.
TEST_F(OuvertureProjet, AStepEndedByAnExceptionEndsTheOpeningAndKeepsNothingOfIt)
{
    const fs::path package = creerProjet(QStringLiteral("Arret"));
    const QString avant = infoDe(package, 70);
    WinOpen& w = WinOpen::instance();
    w.f = fw::FolderItem(package);
    ASSERT_TRUE(w.connecterBase().isEmpty());
    w.PagePanel1.setValue(2);
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    w.etapeOuverture([] {
        ASSERT_TRUE(app().dbProjet->SQLExecute(QStringLiteral("update info set valeur='99' where id=70")));
        throw std::filesystem::filesystem_error("status", std::make_error_code(std::errc::too_many_symbolic_link_levels));
    });
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_EQ(fw::DialogService::history()[0].text,
              erreurs::message(tradErreurs::TouvertureImpossible(), fw::FolderItem(package), tradErreurs::TerreurInattendue()));
    EXPECT_FALSE(app().chargement);
    EXPECT_FALSE(WinGen::isOpen());
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_EQ(infoDe(package, 70), avant);

    fw::DialogService::reset();
    fw::Thread t;
    t.Event_Run = [] { throw std::runtime_error("boom"); };
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    ASSERT_TRUE(t.Run());
    ASSERT_TRUE(runUntil([&] { return t.State() == fw::Thread::NotRunning; }));
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_EQ(fw::DialogService::history()[0].text, tradErreurs::TetapeInterrompue());
}

TEST_F(OuvertureProjet, WaveformFilesInTheWayAreNamed)
{
    const struct {
        const char* nom;
        bool complet;
        const char* fichier;
        bool fifo;
        QString (*titre)();
    } cas[] = {{"Dossier", false, "SONS/projetSon.wf", false, &tradErreurs::TprojetInacheve},
               {"Tube", true, "SONS/projetSon.pct", true, &tradErreurs::TouvertureImpossible}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::DialogService::reset();
        const fs::path package = creerProjet(QString::fromLatin1(c.nom));
        if (c.complet) {
            ASSERT_TRUE(projet::ecrireWaveform(q(package / "SONS" / "projetSon.aif"), q(package / "SONS" / "projetSon.wf")).ok);
            executer(package, QStringLiteral("update info set valeur='true' where id=3"));
        }
        if (c.fifo) {
            ASSERT_EQ(::mkfifo((package / c.fichier).c_str(), 0600), 0);
        } else {
            fs::create_directories(package / c.fichier / "plein");
        }
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        ouvrir(package);
        EXPECT_FALSE(app().chargement);
        ASSERT_EQ(fw::DialogService::history().size(), 1u) << messages().toStdString();
        EXPECT_EQ(fw::DialogService::history()[0].text,
                  erreurs::message(c.titre(), q(package / c.fichier), tradErreurs::TpasUnFichier()));
        EXPECT_TRUE(WinOpen::isOpen());
        EXPECT_FALSE(fw::ImplicitInstance<WinGen>::builtAhead());
    }
}

// A picture the package holds as a FIFO, or through an IMAGES folder that links out of the package: the
// opening goes on, never reads it, and names each with its reason.
TEST_F(OuvertureProjet, PicturesThatAreNoFileOrLeaveThePackageAreNamedAndSkipped)
{
    const fs::path package = creerProjet(QStringLiteral("Images"));
    executer(package, QStringLiteral("insert into images (id,largeur,hauteur) values (3,10,10);"
                                     "insert into images (id,largeur,hauteur) values (4,10,10)"));
    ASSERT_EQ(::mkfifo((package / "IMAGES" / "3.pct").c_str(), 0600), 0);
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    const QString texte = fw::DialogService::history()[0].text;
    EXPECT_TRUE(texte.startsWith(tradErreurs::TmodifieDehors()));
    EXPECT_TRUE(texte.contains(QStringLiteral("IMAGES/3.pct : ") + tradErreurs::TpasUnFichier())) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("IMAGES/4.pct : ") + tradErreurs::Tintrouvable())) << texte.toStdString();

    // IMAGES a link to the user's own pictures: their files are not the project's.
    const fs::path mesImages = scratch() / "Mes images";
    fs::create_directories(mesImages);
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(q(mesImages / "4.pct"), "PNG"));
    fs::remove_all(package / "IMAGES");
    fs::create_directory_symlink(mesImages, package / "IMAGES");
    WinGen::instance().Close();
    fw::DialogService::reset();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_FALSE(app().image[4]);
    ASSERT_FALSE(fw::DialogService::history().empty());
    EXPECT_TRUE(fw::DialogService::history()[0].text.contains(QStringLiteral("IMAGES/4.pct : ") +
                                                                tradErreurs::ThorsDuProjet()));
    EXPECT_TRUE(fs::exists(mesImages / "4.pct"));
}

// A slide row whose id no slide can have (negative, 0, the sonogram's, or past the largest int): the project
// opens without it, its id never cut to another slide's (no table made for it), and the user is told which rows
// were left out.
TEST_F(OuvertureProjet, SlidesWithAnInvalidIdAreSkippedAndNamed)
{
    const fs::path package = creerProjet(QStringLiteral("Negatif"));
    executer(package, QStringLiteral("insert into diapositives (id, debut, couleurFond, zoom) values (-3, 1.0, '&h000000', 50);"
                                     "insert into diapositives (id, debut, couleurFond, zoom) values (0, 1.5, '&h000000', 50);"
                                     "insert into diapositives (id, debut, couleurFond, zoom) values "
                                     "(9223372036854775807, 2.0, '&h000000', 50);"
                                     "insert into d1 (id, nom, x, y, w, h, debut, fin, type, calque, visible, niveau) "
                                     "values (9223372036854775807, 'loin', 10, 10, 40, 40, 0, 1, 'rectangle', 1, 'true', 3)"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_EQ(dict::diapoListe, std::vector<int>{1});
    ASSERT_EQ(fw::DialogService::history().size(), 1u) << messages().toStdString();
    const QString texte = fw::DialogService::history()[0].text;
    EXPECT_TRUE(texte.startsWith(tradErreurs::TdiapositivesIgnorees())) << texte.toStdString();
    EXPECT_TRUE(texte.contains(tradErreurs::TidentifiantInvalide().arg(-3))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(tradErreurs::TidentifiantInvalide().arg(0))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(tradErreurs::TidentifiantInvalide().arg("9223372036854775807"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(q(package / "base"))) << texte.toStdString();
    auto tables = app().dbProjet->SQLSelect("select group_concat(name) from sqlite_master where name glob 'd[0-9]*'");
    ASSERT_TRUE(tables && !tables->EOF_());
    EXPECT_EQ(tables->IdxField(1).StringValue(), "d1");
    // An annotation's id past the program's is read as no other's: it stays in the base, out of the model.
    EXPECT_FALSE(dict::aProprietes.has(std::numeric_limits<int>::max()));
    auto loin = app().dbProjet->SQLSelect("select count(*) from d1 where id=9223372036854775807");
    ASSERT_TRUE(loin && !loin->EOF_());
    EXPECT_EQ(loin->IdxField(1).IntegerValue(), 1);
}

// Ways in which the opening stops before the model loads: a message naming the file and what is wrong with
// it, the start page with its quit button, no main window left behind.
struct Echec {
    const char* nom;
    void (*preparer)(const fs::path& package, const fs::path& ton);
    bool importer;
    bool annulerDialogue;  // the locate dialog comes and is cancelled
    QString (*titre)();    // the message's headline
    QString (*raison)();   // nullptr: the reason is not checked
    const char* fichier;   // the file named, inside the package ("" none checked)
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
    const QString texte = fw::DialogService::history()[0].text;
    EXPECT_TRUE(texte.startsWith(e.titre())) << texte.toStdString();
    if (e.raison) {
        EXPECT_TRUE(texte.endsWith(QChar(13) + e.raison())) << texte.toStdString();
    }
    if (*e.fichier) {
        EXPECT_TRUE(texte.contains(q(package / e.fichier) + QChar(13))) << texte.toStdString();
    }
    // No code and no library text reaches the user.
    EXPECT_FALSE(texte.contains(tradGeneral::Terreur())) << texte.toStdString();
    EXPECT_FALSE(app().chargement);
    EXPECT_FALSE(WinGen::isOpen());
    EXPECT_FALSE(fw::ImplicitInstance<WinGen>::builtAhead()) << "no main window left built ahead";
    ASSERT_TRUE(WinOpen::isOpen());
    EXPECT_EQ(WinOpen::instance().PagePanel1.Value(), 0);
    EXPECT_TRUE(WinOpen::instance().PlasticButtonClass1.Enabled());
}

// The AIFF of a package with its sample rate field set to `rate`.
void frequenceAiff(const fs::path& aiff, double rate)
{
    std::fstream f(aiff, std::ios::in | std::ios::out | std::ios::binary);
    const std::string tout((std::istreambuf_iterator<char>(f)), {});
    const std::size_t comm = tout.find("COMM");
    ASSERT_NE(comm, std::string::npos);
    unsigned char e[10];
    fw::AiffWriter::encodeExtended(rate, e);
    f.seekp(std::streamoff(comm + 8 + 8));
    f.write(reinterpret_cast<const char*>(e), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, OuvertureEchouee,
    ::testing::Values(
        Echec{"SoundNotLocated", [](const fs::path&, const fs::path& t) { fs::remove(t); }, false, true,
              &tradWinOpen::Tson4, nullptr, ""},
        Echec{"SoundOfAnotherLength",
              [](const fs::path&, const fs::path& t) { std::ofstream(t, std::ios::app) << "x"; }, false, true,
              &tradWinOpen::Tson4, nullptr, ""},
        Echec{"OutsideFileIsNoSound",
              [](const fs::path& p, const fs::path& t) {
                  const auto n = fs::file_size(t);
                  fs::remove(t);
                  std::ofstream(t) << std::string(n, 'z');
                  (void)p;
              },
              false, false, &tradErreurs::TconversionImpossible, &tradErreurs::TpasUnSon, ""},
        // The same header on a sound read in place: its conversion would write gigabytes.
        Echec{"OutsideSoundClaimsOneHertz",
              [](const fs::path& p, const fs::path& t) {
                  const fs::path aiff = t.parent_path() / "ton.aif";
                  ASSERT_TRUE(fw::convertSoundToAiff(q(t), q(aiff), fw::SoundFormat{}));
                  fs::rename(aiff, t);
                  frequenceAiff(t, 1.0);
                  fw::Database db(p / "base");
                  ASSERT_TRUE(db.Connect());
                  ASSERT_TRUE(db.SQLExecute(QStringLiteral("update info set valeur='%1' where id=61").arg(fs::file_size(t))));
                  db.Commit();
              },
              false, false, &tradErreurs::TconversionImpossible, nullptr, ""},
        Echec{"PackageSoundMissing",
              [](const fs::path& p, const fs::path&) { fs::remove(p / "SONS" / "projetSon.aif"); }, true, false,
              &tradWinOpen::Tson4, &tradErreurs::Tintrouvable, "SONS/projetSon.aif"},
        // Opened, a FIFO would hold the program before any message, deaf even to SIGTERM.
        Echec{"PackageSoundIsAFifo",
              [](const fs::path& p, const fs::path&) {
                  fs::remove(p / "SONS" / "projetSon.aif");
                  ASSERT_EQ(::mkfifo((p / "SONS" / "projetSon.aif").c_str(), 0600), 0);
              },
              true, false, &tradWinOpen::Tson4, &tradErreurs::TpasUnFichier, "SONS/projetSon.aif"},
        // A header claiming 1 Hz would make a project of days out of two seconds.
        Echec{"PackageSoundClaimsOneHertz",
              [](const fs::path& p, const fs::path&) { frequenceAiff(p / "SONS" / "projetSon.aif", 1.0); }, true,
              false, &tradWinOpen::Tson4, nullptr, "SONS/projetSon.aif"},
        Echec{"PackageSoundsFolderLinkedOut",
              [](const fs::path& p, const fs::path&) {
                  const fs::path ailleurs = p.parent_path() / "ailleurs";
                  fs::rename(p / "SONS", ailleurs);
                  fs::create_directory_symlink(ailleurs, p / "SONS");
              },
              true, false, &tradWinOpen::Tson4, &tradErreurs::ThorsDuProjet, "SONS/projetSon.aif"},
        Echec{"BaseIsNoDatabase",
              [](const fs::path& p, const fs::path&) {
                  fs::remove(p / "base");
                  std::ofstream(p / "base") << "not a database";
              },
              true, false, &tradErreurs::TouvertureImpossible, &tradErreurs::TbaseEndommagee, "base"},
        Echec{"BaseIsAFifo",
              [](const fs::path& p, const fs::path&) {
                  fs::remove(p / "base");
                  ASSERT_EQ(::mkfifo((p / "base").c_str(), 0600), 0);
              },
              true, false, &tradErreurs::TouvertureImpossible, &tradErreurs::TpasUnFichier, "base"},
        // Every settings row overwritten by one typed command: no sound could ever match its size, so the
        // opening says so at once instead of asking for the movie and the sound.
        Echec{"InfoRowsOverwritten",
              [](const fs::path& p, const fs::path&) {
                  fw::Database db(p / "base");
                  ASSERT_TRUE(db.Connect());
                  ASSERT_TRUE(db.SQLExecute(QStringLiteral("update info set valeur='zz'")));
                  db.Commit();
              },
              true, false, &tradErreurs::TouvertureImpossible,
              [] { return tradErreurs::TtailleSonInvalide().arg(61).arg(QStringLiteral("zz")); }, "base"},
        Echec{"BaseWithoutSlides",
              [](const fs::path& p, const fs::path&) {
                  fw::Database db(p / "base");
                  ASSERT_TRUE(db.Connect());
                  ASSERT_TRUE(db.SQLExecute(QStringLiteral("drop table diapositives")));
                  db.Commit();
              },
              true, false, &tradErreurs::TouvertureImpossible, nullptr, "base"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
