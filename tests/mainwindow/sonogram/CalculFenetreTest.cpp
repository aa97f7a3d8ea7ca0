// The sonogram computation as the main window runs it: started by the settings dialog with its values stored,
// its status row shown while it works, held while the canvas is pressed, cancelled by its button with the
// previous sonogram kept, and the view menu offering the sonogram again.

#include "support/ProjectFixtures.h"

#include "app/App.h"
#include "stores/PrefsStore.h"
#include "mainwindow/WinGen.h"
#include "sonogram/CalculSonagramme.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/sonogram/WinSona.h"
#include "texts/tradMenu.h"

#include "framework/db/Database.h"
#include "framework/media/AiffWriter.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Menu.h"
#include "support/Tours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CalculFenetre : public orvtest::AppDemarreeTest {
protected:
    void SetUp() override
    {
        AppDemarreeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::connecterProjetEssai(paquet()));
        const fs::path son = scratch() / "son.aif";
        fw::AiffWriter w;
        ASSERT_TRUE(w.open(orvtest::q(son), 1, 22050, 16).ok());
        std::vector<std::int16_t> t(22050 * 60);
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = std::int16_t(12000 * std::sin(2 * std::numbers::pi * 1000.0 * double(i) / 22050));
        ASSERT_TRUE(w.write(t.data(), std::int64_t(t.size())).ok());
        ASSERT_TRUE(w.finish().ok());
        App& a = app();
        a.cheminAudio = fw::FolderItem(son);
        a.dureeMax = 60.0;
        a.chargement = true;
    }
    void TearDown() override
    {
        if (App::exists()) app().chargement = false;
        AppDemarreeTest::TearDown();
    }
    fs::path paquet() const { return scratch() / "Essai.orvalune"; }
    // The dialog's start button with a page length.
    static void lancer(int taillePage)
    {
        WinSona& d = WinSona::instance();
        d.StaticText29.setText(QString::number(taillePage));
        d.PushButton2.Action();
    }
};

TEST_F(CalculFenetre, TheDialogStoresItsValuesAndTheRunShowsItsProgressThenTheNewSonogram)
{
    App& a = app();
    WinGen& g = WinGen::instance();
    WinSona& d = WinSona::instance();
    d.PopupMenu3.setListIndex(2);
    d.PopupMenu2.setListIndex(4);
    d.PopupMenu1.setListIndex(3);
    d.Slider1.setValue(20);
    d.Slider2.setValue(11);
    lancer(5);
    EXPECT_FALSE(WinSona::isOpen());
    // The run's tiles begun at the press, before its thread's first turn.
    EXPECT_TRUE(sonagramme::dossierCalcul().Exists());
    EXPECT_FALSE(g.dessinSonaEnCours);
    EXPECT_FALSE(a.SonnaDisponible);
    EXPECT_EQ(a.SonnaLimite, 11);
    EXPECT_FALSE(orvtest::vueOffreSonagramme(g));
    struct Ligne {
        int id;
        const char* valeur;
    } const lignes[] = {{24, "2"}, {25, "20"}, {26, "4"}, {27, "5"}, {28, "3"}, {30, "11"}};
    for (const Ligne& l : lignes) EXPECT_EQ(PrefsStore::lire(a, l.id), QString::fromLatin1(l.valeur)) << l.id;
    auto rs = a.dbProjet->SQLSelect(
        QStringLiteral("select taille,gain,couleur,taillepage,fenetrage,limite,termine from sonaListe where id=1"));
    ASSERT_TRUE(rs && !rs->EOF_());
    EXPECT_EQ(rs->IdxField(4).IntegerValue(), 5);
    EXPECT_EQ(rs->IdxField(6).IntegerValue(), 11);
    EXPECT_FALSE(rs->IdxField(7).BooleanValue());
    rs.reset();
    // Committed at the press, before the run: another connection reads them at once, as the next start would
    // after a kill half way.
    {
        fw::Database prefs(a.dbPref->DatabaseFile);
        ASSERT_TRUE(prefs.Connect());
        for (const Ligne& l : lignes) {
            auto r = prefs.SQLSelect(QStringLiteral("select valeur from pref where id=%1").arg(l.id));
            ASSERT_TRUE(r && !r->EOF_()) << l.id;
            EXPECT_EQ(r->IdxField(1).StringValue(), QString::fromLatin1(l.valeur)) << l.id;
        }
        fw::Database base(a.dbProjet->DatabaseFile);
        ASSERT_TRUE(base.Connect());
        auto r = base.SQLSelect(QStringLiteral("select taillepage,limite from sonaListe where id=1"));
        ASSERT_TRUE(r && !r->EOF_());
        EXPECT_EQ(r->IdxField(1).IntegerValue(), 5);
        EXPECT_EQ(r->IdxField(2).IntegerValue(), 11);
    }

    ASSERT_TRUE(orvtest::runUntil([&] { return g.dessinSonaEnCours; }, 5s));
    EXPECT_TRUE(g.palette.StaticText69.Visible());
    EXPECT_TRUE(g.palette.ProgressBar1.Visible());
    EXPECT_TRUE(g.palette.buttonMacOSX1.Visible());
    EXPECT_FALSE(g.zoomDiapo.Visible());

    // A press on the sonogram canvas holds the run and hides its row until the release.
    ASSERT_TRUE(g.cSonagramme.MouseDown(5, 5));
    EXPECT_EQ(g.palette.dessinSona.State(), fw::Thread::Suspended);
    EXPECT_FALSE(g.palette.ProgressBar1.Visible());
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    EXPECT_TRUE(g.dessinSonaEnCours);
    g.cSonagramme.MouseUp(5, 5);
    EXPECT_TRUE(g.palette.ProgressBar1.Visible());

    ASSERT_TRUE(orvtest::runUntil([&] { return !g.dessinSonaEnCours; }, 30s));
    EXPECT_TRUE(a.SonnaDisponible);
    EXPECT_EQ(a.SonnaTaillePage, 5);
    EXPECT_EQ(a.imageSonagramme.nombre(), 12);
    EXPECT_TRUE(orvtest::vueOffreSonagramme(g));
    EXPECT_FALSE(g.palette.StaticText69.Visible());
    EXPECT_FALSE(g.palette.ProgressBar1.Visible());
    EXPECT_EQ(g.palette.ProgressBar1.Value(), 0);
    EXPECT_TRUE(g.zoomDiapo.Visible());
    EXPECT_EQ(a.sonaFond.taille(), QSize(g.cSonagramme.Width(), g.cSonagramme.Height()));
    // Out of the view, the end waits for no page picture; the view, once entered, shows the new one.
    EXPECT_EQ(g.cSonagramme.Backdrop(), nullptr);
    a.eyeScenario[4] = true;
    objetsTemps::AffSonagramme(true);
    ASSERT_TRUE(g.cSonagramme.Backdrop());
    EXPECT_EQ(g.cSonagramme.Backdrop(), a.sonaFond[g.SonagrammeEnCours]);
}

TEST_F(CalculFenetre, TheCancelButtonEndsTheRunAndThePreviousSonogramStays)
{
    App& a = app();
    WinGen& g = WinGen::instance();
    lancer(20);
    ASSERT_TRUE(orvtest::runUntil([&] { return a.SonnaDisponible && !g.dessinSonaEnCours; }, 30s));
    EXPECT_EQ(a.imageSonagramme.nombre(), 3);

    lancer(5);
    ASSERT_TRUE(orvtest::runUntil([&] { return g.dessinSonaEnCours; }, 5s));
    EXPECT_FALSE(g.palette.buttonMacOSX1.pressed);
    EXPECT_FALSE(g.palette.buttonMacOSX1.MouseDown(3, 3));
    EXPECT_TRUE(g.palette.buttonMacOSX1.pressed);
    EXPECT_TRUE(g.stopSona);
    ASSERT_TRUE(orvtest::runUntil([&] { return !g.dessinSonaEnCours; }, 30s));

    EXPECT_TRUE(a.SonnaDisponible);
    EXPECT_EQ(a.SonnaTaillePage, 20);
    EXPECT_EQ(a.imageSonagramme.nombre(), 3);
    EXPECT_EQ(orvtest::info(*a.dbProjet, 103), QStringLiteral("20"));
    // The cancelled run's settings are on disk all the same, as the second press stored them.
    {
        fw::Database disque(paquet() / "base");
        ASSERT_TRUE(disque.Connect());
        auto rs = disque.SQLSelect(QStringLiteral("select taillepage from sonaListe where id=1"));
        ASSERT_TRUE(rs && !rs->EOF_());
        EXPECT_EQ(rs->IdxField(1).IntegerValue(), 5);
    }
    EXPECT_TRUE(orvtest::vueOffreSonagramme(g));
    EXPECT_FALSE(g.palette.buttonMacOSX1.Visible());
}

}  // namespace
