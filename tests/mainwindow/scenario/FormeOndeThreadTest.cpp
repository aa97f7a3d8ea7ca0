// The main window's waveform thread over a package's waveform data: which records land in which columns, a file
// shorter than the project says or missing (drawn from what it holds, told once, the window given back all the
// same), and a press that holds the pass until its release.

#include "mainwindow/scenario/ScenarioFixture.h"

#include "model/WaveformPicture.h"
#include "texts/tradErreurs.h"

#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"
#include "support/Tours.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <filesystem>

namespace {

using namespace scenariotest;
using namespace std::chrono_literals;

class FormeOndeThread : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        fw::DialogService::reset();
        paquet = scratch() / "Forme.orvalune";
        std::filesystem::create_directories(paquet / "SONS");
        app().CheminProjet = fw::FolderItem(paquet);
        WinGen& w = fenetre();
        w.zoomScenario.setEnabled(true);
        for (int p : {2, 4, 5, 6, 8, 10, 11, 12})
            if (fw::ToolItem* i = w.palette.tbWinGen1.Item(p)) i->setEnabled(false);
    }
    void TearDown() override
    {
        WinGen& w = fenetre();
        w.palette.dessinWF.Kill();
        w.palette.mPictureCalcul.Kill();
        App& a = app();
        a.mPicture.reset();
        a.ReadFromFile.reset();
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
        fw::DialogService::reset();
        ScenarioTest::TearDown();
    }

    // `n` records, the first `fortes` of them at the loudest levels (382 and 128), the others silent (255).
    void ecrireWF(int n, int fortes)
    {
        QByteArray octets;
        for (int k = 0; k < n; ++k) {
            for (int b = 7; b >= 0; --b) octets.append(char((std::int64_t(k) >> (8 * b)) & 0xFF));
            const int haut = k < fortes ? 382 : 255, bas = k < fortes ? 128 : 255;
            for (int v : {haut, bas}) {
                octets.append(char((v >> 8) & 0xFF));
                octets.append(char(v & 0xFF));
            }
        }
        QFile f(QString::fromStdString((paquet / "SONS" / "projetSon.wf").string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    void passe()
    {
        WinGen& w = fenetre();
        w.palette.dessinWF.Kill();
        w.palette.dessinWF.Run();
        ASSERT_TRUE(orvtest::runUntil(
            [&] { return w.palette.dessinWF.State() == fw::Thread::NotRunning && app().mPicture; }, 20s));
    }
    // Steps 8 to 13: the window given back after every pass.
    void renduALaFenetre()
    {
        WinGen& w = fenetre();
        EXPECT_FALSE(w.dessinFormeEnCours);
        EXPECT_FALSE(w.palette.StaticText69.Visible());
        EXPECT_FALSE(w.palette.ProgressBar1.Visible());
        EXPECT_EQ(w.palette.ProgressBar1.Value(), 0);
        EXPECT_TRUE(w.zoomScenario.Enabled());
        EXPECT_FALSE(w.ScrollBar1.Enabled()) << "the zoom's own handler enables it";
        for (int p : {2, 6, 8, 12})
            if (fw::ToolItem* i = w.palette.tbWinGen1.Item(p)) {
                EXPECT_TRUE(i->Enabled()) << p;
            }
        EXPECT_TRUE(orvtest::runUntil([&] { return w.cScenario.Backdrop() != nullptr; }, 5s)) << "backdrop redrawn";
    }
    static bool gris(int x, int y) { return proche(app().mPicture->RGBSurface().Pixel(x, y), fw::Color::RGB(150, 150, 150)); }

    std::filesystem::path paquet;
};

TEST_F(FormeOndeThread, ALongFileIsSampledIntoTheColumnsInOrder)
{
    // 64001 records, two steps each: the loud first half fills the columns up to 16000.
    ecrireWF(64001, 32000);
    app().longueurMax = 64000;
    fenetre().cScenario.setBackdrop(nullptr);
    ASSERT_NO_FATAL_FAILURE(passe());
    struct Colonne {
        int x;
        bool forte;
    } const colonnes[] = {{0, true}, {8000, true}, {15999, true}, {16000, true}, {16001, false}, {31999, false}};
    for (const Colonne& c : colonnes) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(gris(c.x, 28), c.forte) << "382 reaches row 28";
        EXPECT_EQ(gris(c.x, 147), c.forte) << "128 reaches row 147";
        EXPECT_FALSE(gris(c.x, 27));
        EXPECT_TRUE(gris(c.x, 87) && gris(c.x, 88)) << "the centre band";
        if (!c.forte) {
            EXPECT_FALSE(gris(c.x, 86));
        }
    }
    EXPECT_EQ(app().mPicture->Width(), 32000);
    ASSERT_NE(app().ReadFromFile, nullptr);
    renduALaFenetre();
    EXPECT_TRUE(fw::DialogService::history().empty()) << "nothing to tell";
}

TEST_F(FormeOndeThread, AShortOrMissingFileIsDrawnFromWhatItHoldsAndToldOnce)
{
    struct Cas {
        const char* nom;
        int enregistrements;  // -1: no file
        bool forte;
    } const cas[] = {{"ten records for a thousand", 10, true}, {"no file", -1, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove(paquet / "SONS" / "projetSon.wf");
        if (c.enregistrements > 0) ecrireWF(c.enregistrements, c.enregistrements);
        app().longueurMax = 1000;
        app().mPicture.reset();
        fenetre().cScenario.setBackdrop(nullptr);
        fw::DialogService::reset();
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        ASSERT_NO_FATAL_FAILURE(passe());
        // The held records fill the whole picture; without a file, the centre line alone.
        EXPECT_EQ(gris(31000, 28), c.forte);
        EXPECT_TRUE(gris(31000, 87));
        renduALaFenetre();
        ASSERT_TRUE(orvtest::runUntil([] { return !fw::DialogService::history().empty(); }, 5s));
        ASSERT_TRUE(orvtest::runSchedulerTurns());
        ASSERT_TRUE(orvtest::runPosted());
        ASSERT_EQ(fw::DialogService::history().size(), 1u) << "told once";
        EXPECT_TRUE(fw::DialogService::history()[0].text.contains(tradErreurs::TformeOndeIncomplete()));
        EXPECT_TRUE(fw::DialogService::history()[0].text.contains(
            c.enregistrements > 0 ? tradErreurs::TwfCourt() : tradErreurs::Tintrouvable()));
    }
}

TEST_F(FormeOndeThread, APressOnTheTimeLineOrPlaybackHoldsThePassUntilItEnds)
{
    ecrireWF(2000, 1000);
    app().longueurMax = 1999;
    WinGen& w = fenetre();
    // The pass must be caught under way: the event loop is turned one pass at a time so that a short pass is
    // seen between two of its steps, and a pass that still ended unseen is run again.
    const auto enCours = [&] { return w.dessinFormeEnCours && w.palette.ProgressBar1.Value() > 0; };
    for (int essai = 0; essai < 20 && !enCours(); ++essai) {
        w.palette.dessinWF.Kill();
        ASSERT_TRUE(orvtest::runUntil([&] { return w.palette.dessinWF.State() == fw::Thread::NotRunning; }, 10s));
        w.palette.dessinWF.Run();
        QElapsedTimer attente;
        attente.start();
        while (!enCours() && w.palette.dessinWF.State() != fw::Thread::NotRunning && attente.elapsed() < 10000)
            QCoreApplication::processEvents();
    }
    ASSERT_TRUE(enCours());
    EXPECT_FALSE(w.zoomScenario.Enabled());
    EXPECT_TRUE(w.palette.StaticText69.Visible());

    w.cScenario.MouseDown(5, 5);
    EXPECT_EQ(w.palette.dessinWF.State(), fw::Thread::Suspended);
    EXPECT_FALSE(w.palette.StaticText69.Visible());
    EXPECT_FALSE(w.palette.ProgressBar1.Visible());
    const int tenue = w.palette.ProgressBar1.Value();
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    EXPECT_EQ(w.palette.ProgressBar1.Value(), tenue) << "held";
    EXPECT_TRUE(w.dessinFormeEnCours);

    w.cScenario.MouseUp(5, 5);
    EXPECT_TRUE(w.palette.StaticText69.Visible());
    // Playback holds it the same way, from its start to its end (the transport's own hold).
    w.suspendreDessinsFond();
    EXPECT_EQ(w.palette.dessinWF.State(), fw::Thread::Suspended);
    w.reprendreDessinsFond();
    EXPECT_NE(w.palette.dessinWF.State(), fw::Thread::Suspended);
    ASSERT_TRUE(orvtest::runUntil([&] { return w.palette.dessinWF.State() == fw::Thread::NotRunning; }, 20s));
    renduALaFenetre();
}

}  // namespace
