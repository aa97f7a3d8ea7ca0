// The sonogram of a project's sound, as a user gets it: the settings dialog's start button computes it in the
// background with the main window's progress row, the view switches to it from the menu, its page shows the
// tone's band, a sonogram annotation and the play head, a colour dragged over the annotation records it until the
// drag leaves, the next-page command steps to the next page, and playback carries the view across a page
// boundary; closed in sonogram mode, the package's preview is the page's picture. With ORV_SCREENSHOT_SONA naming a file, a picture of the window in sonogram mode is written there.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/WinSona.h"
#include "sonogram/Spectre.h"
#include "texts/tradMenu.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SonagrammeProjet : public orvtest::ProgrammeTest {
protected:
    // What the window shows of the sonogram canvas.
    static QImage sonagramme() { return orvtest::vueDe(WinGen::instance().cSonagramme); }
};

TEST_F(SonagrammeProjet, TheSonogramIsComputedShownAndFollowsPlayback)
{
    App& a = App::create();
    a.Event_Open();
    const fs::path ton = scratch() / "Chant.wav";
    orvtest::writeWavTone(ton, {.seconds = 25.0, .frequency = 3000.0});
    const fs::path paquet = scratch() / "Chant.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(paquet, ton));
    // A red box on the sonogram from 12 to 14 s, high on the page (page units).
    ASSERT_TRUE(a.dbProjet->SQLExecute(QStringLiteral(
        "insert into sonagramme (id,nom,affichNom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,arrondi,"
        "rotation,transparence,police,tailletexte,texteGras,texteItalic,texteSouligne,fondTransp,visible,calque,"
        "niveau,zoom,texte) values (1,'s',0,0,100,0,100,12,14,'rectangle','&hFF0000','&hFF0000',0,0,0,100,'Arial',"
        "3,0,0,0,0,1,1,1,-1,'')")));
    ASSERT_TRUE(a.dbProjet->Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Chant")));
    WinGen& g = WinGen::instance();
    EXPECT_FALSE(orvtest::vueOffreSonagramme(g));

    // The settings: pages of 10 s, the spectrum up to 22 kHz; the button starts the run in the background.
    a._mEditSona_Action();
    ASSERT_TRUE(WinSona::isOpen());
    WinSona& reglages = WinSona::instance();
    reglages.StaticText29.setText(QStringLiteral("10"));
    reglages.Slider2.setValue(22);
    reglages.PushButton2.Action();
    EXPECT_FALSE(WinSona::isOpen());
    // The reopening's waveform pass may still run and end meanwhile: the row stays up for the sonogram, at
    // every pass of the loop while it computes.
    int passes = 0, montree = 0;
    ASSERT_TRUE(orvtest::runUntil([&] {
        if (g.dessinSonaEnCours) ++passes, montree += g.palette.ProgressBar1.Visible();
        return a.SonnaDisponible && !g.dessinSonaEnCours;
    }, 60s));
    EXPECT_GT(passes, 0);
    EXPECT_EQ(montree, passes) << "the progress bar is shown while the sonogram computes";
    // The same bar shows the reopening's waveform pass: it goes once that has ended too.
    EXPECT_TRUE(orvtest::runUntil([&] { return !g.dessinFormeEnCours && !g.palette.ProgressBar1.Visible(); }, 30s))
        << "the progress bar goes once the background work has ended";
    EXPECT_EQ(a.SonnaTaillePage, 10);
    EXPECT_EQ(a.imageSonagramme.nombre(), 3);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(fs::exists(paquet / "SONS" / "1" / (std::to_string(p) + ".jpg"))) << p;
    EXPECT_TRUE(orvtest::vueOffreSonagramme(g));

    // Sonogram mode from the menu, at 5 s: page 1 with the tone's band and the play head, nothing above.
    g.inspecteur.CheckBox62.setValue(true);
    a.m->Time(5.0);
    a._mSonagram_Action();
    ASSERT_TRUE(a.sonnaAffichage);
    EXPECT_EQ(g.PagePanel4.Value(), 2);
    EXPECT_EQ(g.SonagrammeEnCours, 1);
    const int W = g.cSonagramme.Width(), H = g.cSonagramme.Height();
    const sonagramme::Disposition d = sonagramme::disposition(1024, 22.05, 22);
    int ligneTon = -1;
    const int bin = int(3000 / (44100 / 1024.0) + 0.5);
    for (int y = 767; y >= 0; --y)
        if (d.binDeLigne[std::size_t(y)] == bin) ligneTon = y;
    ASSERT_GE(ligneTon, 0);
    const int yTon = ligneTon * H / 768;
    const QRgb tete = fw::Variant(a.preferences[1]).ColorValue().ToArgb32();
    const auto gris = [](QRgb c) { return qGray(c); };
    EXPECT_TRUE(orvtest::runUntil([&] {
        const QImage i = sonagramme();
        return !i.isNull() && gris(i.pixel(W / 4, yTon)) < 100 && gris(i.pixel(W / 4, H / 8)) > 230 &&
               qRed(i.pixel(W / 2, H / 2)) == qRed(tete) && qGreen(i.pixel(W / 2, H / 2)) == qGreen(tete);
    }, 5s)) << "page 1 with its band and the play head at 5 s";

    if (qEnvironmentVariableIsSet("ORV_SCREENSHOT_SONA")) {
        a.m->Time(13.0);
        g.calculSonagramme(-1.0, true);
        ASSERT_TRUE(orvtest::runUntil([&] { return !g.dessinSonaEnCours; }, 30s));
        ASSERT_TRUE(orvtest::runPosted());
        QPixmap image;
        if (QScreen* ecran = QGuiApplication::primaryScreen()) image = ecran->grabWindow(0);
        if (image.isNull()) image = g.widget()->window()->grab();
        ASSERT_TRUE(image.save(qEnvironmentVariable("ORV_SCREENSHOT_SONA"), "PNG"));
        a.m->Time(5.0);
        g.calculSonagramme(-1.0, true);
    }

    // The next-page command: onto the first instant of page 2, just past 10 s (which belongs to page 1), the
    // page of 10 to 20 s shown with the box of 12 to 14 s at its place.
    a._MdiapoSuivante_Action();
    EXPECT_GT(a.m->Time(), 10.0);
    EXPECT_NEAR(a.m->Time(), 10.0, 1e-3);
    EXPECT_EQ(g.SonagrammeEnCours, 2);
    const double s = std::min(W / 1024.0, H / 768.0);
    const QPoint boite(int(((13.0 - 10.0) * W) / 10), int(150 * s));
    EXPECT_TRUE(orvtest::runUntil([&] {
        const QImage i = sonagramme();
        return !i.isNull() && i.pixel(boite) == qRgb(255, 0, 0);
    }, 5s)) << "the sonogram annotation on page 2";

    // A colour swatch dragged over that box: the box is recorded for the drop while the pointer is on it, and
    // forgotten when the drag leaves the canvas without a drop.
    {
        fw::DragItem couleur;
        couleur.setRawData(QStringLiteral("couleur"), QByteArray("&h00FF00"));
        const std::unique_ptr<QMimeData> mime = couleur.toMimeData();
        QWidget* cible = g.cSonagramme.widget();
        QDragEnterEvent entree(boite, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &entree);
        EXPECT_TRUE(entree.isAccepted());
        QDragMoveEvent survol(boite, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &survol);
        EXPECT_EQ(g.dragCouleur[1], 1);
        QDragLeaveEvent sortie;
        QCoreApplication::sendEvent(cible, &sortie);
        EXPECT_EQ(g.dragCouleur[1], -1);
    }

    // Playback from 19.8 s carries the view onto page 3, its background behind it.
    a.m->Time(19.8);
    a._Mlecture_Action();
    ASSERT_TRUE(g.lecture);
    EXPECT_TRUE(orvtest::runUntil([&] { return g.SonagrammeEnCours == 3; }, 5s));
    a._Mlecture_Action();
    EXPECT_FALSE(g.lecture);
    EXPECT_EQ(g.cSonagramme.Backdrop(), a.sonaFond[3]);
    EXPECT_EQ(g.datesSonaEnCours[0], 20.0);

    // Opened again, the project has its sonogram: the view shows page 1's background from the menu.
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Chant")));
    WinGen& g2 = WinGen::instance();
    EXPECT_TRUE(a.SonnaDisponible);
    EXPECT_TRUE(orvtest::vueOffreSonagramme(g2));
    EXPECT_EQ(a.imageSonagramme.nombre(), 3);
    EXPECT_EQ(a.imageSonagramme.gardees(), 0);
    a.m->Time(5.0);
    a._mSonagram_Action();
    ASSERT_TRUE(g2.cSonagramme.Backdrop());
    EXPECT_EQ(g2.cSonagramme.Backdrop()->Width(), g2.cSonagramme.Width());
    EXPECT_TRUE(orvtest::runUntil([&] {
        const QImage i = sonagramme();
        return !i.isNull() && qGray(i.pixel(W / 4, yTon)) < 100 && qGray(i.pixel(W / 4, H / 8)) > 230;
    }, 5s)) << "page 1 after reopening";

    // Closed in sonogram mode, the package's preview is the page picture of time 0: page 1 with the tone's band,
    // the play head at its left edge, no overlay of the window.
    g2.Close();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinGen::isOpen(); }, 10s));
    const QImage apercu(orvtest::q(paquet / "Quicklook" / "Preview.jpg"));
    ASSERT_EQ(apercu.size(), QSize(800, 600));
    EXPECT_LT(qGray(apercu.pixel(200, ligneTon * 600 / 768)), 100) << "the band";
    EXPECT_GT(qGray(apercu.pixel(200, 600 / 8)), 230);
    EXPECT_NEAR(qRed(apercu.pixel(0, 300)), qRed(tete), 60) << "the play head at time 0";
    EXPECT_NEAR(qGreen(apercu.pixel(0, 300)), qGreen(tete), 60);
}

}  // namespace
