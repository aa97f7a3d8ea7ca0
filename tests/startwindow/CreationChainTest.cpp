// The whole creation chain on the start window, from a generated tone or a small movie to the main window:
// the waveform files, the last info rows, the movie copy, the hand-over, and what a failing step undoes.

#include "support/DisquePlein.h"
#include "support/OuvriersTenus.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "stores/DataFolders.h"
#include "stores/Erreurs.h"
#include "stores/PrefsStore.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/playback/WinVideo.h"
#include "mainwindow/sonogram/WinSona.h"
#include "startwindow/ouverture/ReglagesFenetre.h"
#include "startwindow/WinOpen.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QStringList>

#include <cmath>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using orvtest::info;
using orvtest::q;

int fichiersListes()
{
    auto rs = app().dbPref->SQLSelect(QStringLiteral("select count(*) from fichiers"));
    return rs ? rs->IdxField(1).IntegerValue() : -1;
}

QStringList types(const fs::path& film)
{
    QStringList out;
    if (auto m = fw::Movie::Open(q(film)))
        for (const auto& t : m->Tracks()) out << t.MediaType;
    return out;
}

class CreationChain : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::demarrerApp(scratch(), false));
        ton = scratch() / "ton.wav";
        orvtest::ToneSpec tonalite;
        tonalite.seconds = 3.0;
        orvtest::writeWavTone(ton, tonalite);
        package = scratch() / "Essai.orvalune";
    }
    void TearDown() override
    {
        if (WinGen::isOpen()) WinGen::instance().Close();
        if (WinOpen::isOpen()) WinOpen::instance().Close();
        detruireFenetresFermees();
        orvtest::fermerApp();
        TempHomeTest::TearDown();
    }

    // Closed windows go at the loop's next turn; their threads with them.
    static void detruireFenetresFermees() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The window as the sound-choice (or video) page leaves it before starting the chain.
    WinOpen& preparer(const fs::path& son, bool importer, bool video = false)
    {
        WinOpen::instance().Show();
        WinOpen& w = orvtest::choisirSon(package, son, importer);
        if (video) w.fvideo = fw::FolderItem(son);
        app().video = video;
        w.PagePanel1.setValue(video ? 6 : 3);
        w.PlasticButtonClass1.setEnabled(false);
        return w;
    }
    static bool chaineFinie(const WinOpen& w)
    {
        for (const fw::Thread* t : {&w.convertSon, &w.creationProjet, &w.creationWF, &w.dessinWF, &w.video,
                                    &w.creationFin, &w.importMLA})
            if (t->State() != fw::Thread::NotRunning) return false;
        return w.disparition.mode() == 0;
    }
    // Starts the chain and waits for its end: the start window closed and the main window faded in, or the
    // chain stopped on a failure.
    bool lancer(WinOpen& w)
    {
        EXPECT_TRUE(w.demarrerThread(QStringLiteral("convertSon")));
        return orvtest::runUntil(
            [] {
                if (!WinOpen::isOpen()) return WinGen::isOpen() && WinGen::instance().apparition.mode() == 0;
                const WinOpen& o = WinOpen::instance();
                return chaineFinie(o) && o.PagePanel1.Value() != 1;
            },
            30s);
    }
    static QString dernierMessage()
    {
        const fw::DialogRecord* r = fw::DialogService::lastRecord();
        return r ? r->text : QString();
    }
    fs::path tempAiff() const { return fs::path(DataFolders::dossierTemporaire().path()) / "projetSon.aif"; }

    // What a finished creation leaves, common to sound and video projects.
    void verifierProjetComplet(bool importer)
    {
        App& a = app();
        EXPECT_TRUE(fw::DialogService::history().empty()) << dernierMessage().toStdString();

        // The waveform files.
        ASSERT_TRUE(fs::is_regular_file(package / "SONS/projetSon.wf"));
        EXPECT_EQ(fs::file_size(package / "SONS/projetSon.wf"), std::uintmax_t(12 * (a.longueurMax + 1)));
        EXPECT_NEAR(double(a.longueurMax), 3.0 * 44100 / 36, 50);
        auto pct = fw::Picture::Open(q(package / "SONS/projetSon.pct"));
        ASSERT_TRUE(pct);
        EXPECT_EQ(pct->Width(), 1773);
        EXPECT_EQ(pct->Height(), 150);

        // The last info rows, read afresh from the file (so they were committed).
        ASSERT_TRUE(a.m);
        fw::Database base(package / "base");
        ASSERT_TRUE(base.Connect());
        EXPECT_EQ(info(base, 3), QStringLiteral("true"));
        EXPECT_EQ(info(base, 2), fw::Str(a.m->Duration()));
        EXPECT_EQ(info(base, 4), info(base, 2));
        EXPECT_NEAR(fw::Val(info(base, 2)), 3.0, 0.05);
        EXPECT_EQ(info(base, 40), QString::number(a.longueurMax));
        EXPECT_EQ(info(base, 41), QString());
        EXPECT_DOUBLE_EQ(a.dureeMax, a.m->Duration());

        // The working AIFF: gone when the package holds its copy, kept when it is the project's sound.
        EXPECT_EQ(fs::exists(tempAiff()), !importer);
        EXPECT_EQ(fs::exists(package / "SONS/projetSon.aif"), importer);

        // The hand-over: main window shown on slide 1 with the file page, its time line bounded, the sound
        // reader for the sonogram and the sonogram settings open; the start window closed.
        ASSERT_TRUE(WinGen::isOpen());
        WinGen& g = WinGen::instance();
        EXPECT_TRUE(g.Visible());
        EXPECT_DOUBLE_EQ(g.Opacity(), 1.0);
        EXPECT_EQ(g.apparition.mode(), 0);
        EXPECT_FALSE(WinOpen::isOpen());
        EXPECT_EQ(g.diapo, 1);
        EXPECT_EQ(g.aDiapoDate.size(), 2u) << "one slide and the entry past it";
        EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 13);
        EXPECT_EQ(g.zoomScenario.Maximum, int(std::floor(a.dureeMax))) << "the sound's whole seconds, under the screen's bound";
        EXPECT_FALSE(g.palette.tbWinGen1.Item(tbWinGen::kPositionMarqueur)->Enabled());
        EXPECT_TRUE(g.readFile);
        EXPECT_TRUE(WinSona::isOpen());
        EXPECT_EQ(g.inspecteur.StaticText77.Text(), QStringLiteral("Durée : ") + WinGen::timeDoubleString(a.dureeMax));
        EXPECT_EQ(g.inspecteur.EditField44.Text(), info(base, 53));
        EXPECT_EQ(g.inspecteur.StaticText75.Text(), projet::texteDate(info(base, 51)));
        EXPECT_EQ(g.inspecteur.StaticText76.Text(), projet::texteDate(info(base, 52)));
        EXPECT_EQ(WinVideo::isOpen(), a.video);

        // The model, the first undo snapshot, and one recent-projects row (creationProjet's).
        EXPECT_TRUE(a.chargement);
        EXPECT_EQ(dict::diapoListe, std::vector<int>{1});
        EXPECT_EQ(a.historiquePosition, 0);
        EXPECT_TRUE(fs::is_regular_file(package / "TEMP/0"));
        EXPECT_EQ(fichiersListes(), 1);
    }

    fs::path ton;
    fs::path package;
};

// ---- A sound project, its sound imported or read where it lies.

class ChaineSon : public CreationChain, public ::testing::WithParamInterface<bool> {};

TEST_P(ChaineSon, ReachesTheMainWindowWithEveryFileAndRow)
{
    const bool importer = GetParam();
    WinOpen& w = preparer(ton, importer);
    ASSERT_TRUE(lancer(w)) << dernierMessage().toStdString();
    verifierProjetComplet(importer);

    fw::Database base(package / "base");
    ASSERT_TRUE(base.Connect());
    EXPECT_EQ(info(base, 98), QString());
    EXPECT_FALSE(app().video);
}

INSTANTIATE_TEST_SUITE_P(ImportOuLecture, ChaineSon, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "importe" : "luSurPlace"; });

// The main window does not wait for the start window's fade: it shows, opaque, while the start window still
// fades out in front of it, and the start window closes at the end of its fade.
TEST_F(CreationChain, TheMainWindowShowsWhileTheStartWindowFadesOut)
{
    struct Montre : QObject {
        bool vue = false, pendantLeFondu = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            const WinGen* g = fw::ImplicitInstance<WinGen>::peek();
            if (!vue && e->type() == QEvent::Show && g && o == g->widget()) {
                vue = true;
                const WinOpen* w = fw::ImplicitInstance<WinOpen>::peek();
                pendantLeFondu = w && w->Visible() && w->disparition.mode() != 0 && w->Opacity() > 0.0;
            }
            return false;
        }
    } montre;
    qApp->installEventFilter(&montre);
    WinOpen& w = preparer(ton, true);
    ASSERT_TRUE(lancer(w)) << dernierMessage().toStdString();
    qApp->removeEventFilter(&montre);
    EXPECT_TRUE(montre.vue);
    EXPECT_TRUE(montre.pendantLeFondu);
    EXPECT_FALSE(WinOpen::isOpen());
    ASSERT_TRUE(WinGen::isOpen());
    EXPECT_TRUE(WinGen::instance().Visible());
    EXPECT_DOUBLE_EQ(WinGen::instance().Opacity(), 1.0);
}

// The sonogram question comes over the main window once that window has drawn its first frame (the project's
// waveform is what the user waits for), and the start window's fade-out ends with the question up.
TEST_F(CreationChain, TheSonogramQuestionComesOverTheMainWindowsFirstFrame)
{
    struct Ordre : QObject {
        bool principalePeinte = false, questionMontree = false, peinteAvantQuestion = false;
        bool questionALaFermeture = false, ouvertureFermee = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (!o->isWidgetType()) return false;
            const QWidget* haut = static_cast<QWidget*>(o)->window();
            const WinGen* g = fw::ImplicitInstance<WinGen>::peek();
            const WinSona* s = fw::ImplicitInstance<WinSona>::peek();
            const WinOpen* w = fw::ImplicitInstance<WinOpen>::peek();
            if (e->type() == QEvent::Paint && g && haut == g->widget() && haut->isVisible()) principalePeinte = true;
            if (e->type() == QEvent::Show && s && o == s->widget() && !questionMontree) {
                questionMontree = true;
                peinteAvantQuestion = principalePeinte;
            }
            if ((e->type() == QEvent::Close || e->type() == QEvent::Hide) && w && o == w->widget() && !ouvertureFermee) {
                ouvertureFermee = true;
                questionALaFermeture = s && s->Visible();
            }
            return false;
        }
    } ordre;
    qApp->installEventFilter(&ordre);
    WinOpen& w = preparer(ton, true);
    ASSERT_TRUE(lancer(w)) << dernierMessage().toStdString();
    qApp->removeEventFilter(&ordre);
    EXPECT_TRUE(ordre.questionMontree);
    EXPECT_TRUE(ordre.peinteAvantQuestion) << "the question came before the main window's first frame";
    EXPECT_TRUE(ordre.ouvertureFermee);
    EXPECT_TRUE(ordre.questionALaFermeture) << "the start window went before the question came";
    ASSERT_TRUE(WinSona::isOpen());
    EXPECT_TRUE(WinSona::instance().Visible());
}

// ---- A video project from a small movie with a picture and a sound track.

class ChaineVideo : public CreationChain, public ::testing::WithParamInterface<bool> {};

TEST_P(ChaineVideo, CopiesTheMovieWithoutSoundOrReadsItInPlace)
{
    const bool importer = GetParam();
    const fs::path film = scratch() / "mon film.v1.mp4";
    ASSERT_NO_FATAL_FAILURE(orvtest::ecrireFilm(film, 3));

    WinOpen& w = preparer(film, importer, true);
    ASSERT_TRUE(lancer(w)) << dernierMessage().toStdString();
    verifierProjetComplet(importer);
    EXPECT_TRUE(WinGen::instance().palette.BevelButton115.Enabled()) << "the video-frame tool";
    ASSERT_TRUE(WinVideo::isOpen());
    EXPECT_TRUE(WinVideo::instance().movie()) << "the video window holds the movie";

    App& a = app();
    fw::Database base(package / "base");
    ASSERT_TRUE(base.Connect());
    EXPECT_TRUE(a.video);
    if (importer) {
        const fs::path copie = package / "VIDEO" / film.filename();
        EXPECT_EQ(info(base, 98), q(film.filename()));
        EXPECT_EQ(a.cheminVideo, fw::FolderItem(copie));
        EXPECT_EQ(types(copie), QStringList{"vide"});
    } else {
        EXPECT_EQ(info(base, 98), q(film));
        EXPECT_EQ(a.cheminVideo, fw::FolderItem(film));
        EXPECT_TRUE(fs::is_empty(package / "VIDEO"));
    }
    EXPECT_EQ(types(film), (QStringList{"vide", "soun"}));  // the chosen file keeps its sound
}

INSTANTIATE_TEST_SUITE_P(ImportOuLecture, ChaineVideo, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "importe" : "luSurPlace"; });

// ---- A step that fails, or a creation stopped on the way, leaves no project behind.

TEST_F(CreationChain, FailingStepRemovesThePackageAndReturnsToTheStartPage)
{
    struct Cas {
        const char* obstacle;  // a folder in SONS where the step writes its file
        QString message;
    };
    // The message names the file in the way and what is wrong with it.
    const Cas cas[] = {
        {"projetSon.wf", erreurs::message(tradErreurs::TcreationImpossible(), q(package / "SONS" / "projetSon.wf"),
                                          tradErreurs::TpasUnFichier())},
        {"projetSon.pct", erreurs::message(tradErreurs::TcreationImpossible(), q(package / "SONS" / "projetSon.pct"),
                                           tradErreurs::TecritureImpossible())},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.obstacle);
        fw::DialogService::reset();
        WinOpen& w = preparer(ton, true);
        // Every worker held: the files the conversion's end hands to them wait until their steps write them
        // themselves. The obstacle appears once SONS is made, just before.
        const orvtest::OuvriersTenus tenus;
        ASSERT_TRUE(tenus.tousTenus());
        const auto etape = w.creationWF.Event_Run;
        w.creationWF.Event_Run = [this, &c, etape] {
            fs::create_directories(package / "SONS" / c.obstacle / "plein");
            etape();
        };
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        const bool lance = lancer(w);
        w.creationWF.Event_Run = etape;
        ASSERT_TRUE(lance);
        EXPECT_EQ(dernierMessage(), c.message);
        EXPECT_FALSE(fs::exists(package));
        EXPECT_FALSE(fs::exists(tempAiff()));
        EXPECT_EQ(fichiersListes(), 0);
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.PagePanel1.Value(), 0);
        EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
        EXPECT_EQ(w.positionBulle, 0);
        EXPECT_FALSE(WinGen::isOpen());
        App& a = app();
        EXPECT_FALSE(a.chargement);
        EXPECT_FALSE(a.m);
        EXPECT_FALSE(a.ReadFromFile);
        EXPECT_FALSE(w.readFile);
        EXPECT_FALSE(a.CheminProjet.IsValid());
        ASSERT_TRUE(a.dbProjet);
        EXPECT_FALSE(a.dbProjet->IsConnected());
        EXPECT_TRUE(dict::diapoListe.empty());
    }
}

// The disk fills while the waveform file is written (a file size limit stands in for it, for its step, which
// writes it itself with every worker held; above what undoing the creation writes in the preferences): the
// creation says the disk is full, with the file, and leaves no project.
TEST_F(CreationChain, AFullDiskAtTheWaveformFileIsSaidWithTheFile)
{
    const rlim_t limite = rlim_t(fs::file_size(app().dbPref->DatabaseFile)) + 32768;
    // A sound whose waveform file (12 bytes a record, a record for 36 frames at 44.1 kHz) is twice the limit.
    orvtest::ToneSpec tonalite;
    tonalite.seconds = std::ceil(2.0 * double(limite) / (12 * 44100 / 36));
    orvtest::writeWavTone(ton, tonalite);
    WinOpen& w = preparer(ton, true);
    const orvtest::OuvriersTenus tenus;
    ASSERT_TRUE(tenus.tousTenus());
    std::optional<orvtest::DisquePlein> plein;
    w.creationWF.Event_Run = [&w, &plein, limite] {
        plein.emplace(limite);
        EXPECT_TRUE(plein->ok());
        w.creationWF_Run();
        plein.reset();
    };
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    ASSERT_TRUE(lancer(w));
    EXPECT_EQ(dernierMessage(), erreurs::message(tradErreurs::TcreationImpossible(),
                                                 q(package / "SONS" / "projetSon.wf"), tradErreurs::TdisquePlein()));
    EXPECT_FALSE(fs::exists(package));
    EXPECT_EQ(fichiersListes(), 0);
    EXPECT_EQ(w.PagePanel1.Value(), 0);
}

TEST_F(CreationChain, StartWindowClosedDuringTheWaveformPictureLeavesNoPackage)
{
    WinOpen& w = preparer(ton, true);
    // The picture step waits there until the window is closed under it, however fast the machine.
    bool enCours = false;
    w.dessinWF.Event_Run = [&w, &enCours] {
        enCours = true;
        for (;;) w.dessinWF.Sleep(10);
    };
    ASSERT_TRUE(w.demarrerThread(QStringLiteral("convertSon")));
    ASSERT_TRUE(orvtest::runUntil([&] { return enCours; }, 30s));
    ASSERT_TRUE(fs::exists(package / "SONS/projetSon.wf"));
    w.Close();
    detruireFenetresFermees();
    EXPECT_FALSE(fs::exists(package));
    EXPECT_FALSE(fs::exists(tempAiff()));
    EXPECT_EQ(fichiersListes(), 0);
    EXPECT_FALSE(WinGen::isOpen());
}

}  // namespace
