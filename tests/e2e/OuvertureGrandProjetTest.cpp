// A big project opened as a user opens it (the recent-projects menu of the start window), then at once a slide
// far from the first, whose groups the opening left to be built, chosen by a click on its bar in the time line:
// the slide chosen shows every annotation of its own, and none of the first slide's.

#include "ParcoursFixture.h"

#include "support/Souris.h"

#include "mainwindow/plan/PeintrePlan.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace orvtest;

using OuvertureGrandProjet = Parcours;

TEST_F(OuvertureGrandProjet, ASlideChosenAtOnceShowsItsOwnAnnotations)
{
    constexpr int kDiapos = 120;
    constexpr double kPas = 0.15;  // each slide's span
    constexpr int kPremiere = 30, kParDiapo = 150;  // annotations of the first slide, of each other one
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Grand.orvalune", ton("ton.wav", 20.0)));
    fw::Database& db = base();
    for (int k = 2; k <= kDiapos; ++k) {
        ASSERT_TRUE(db.SQLExecute(QStringLiteral(
            "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,"
            "imageWo,imageHo,zoom,verouillage,commentaire,contraste) values (%1,'D%1','&hFFFFFF',0,0,%2,0,0,0,0,0,0,"
            "50,0,'',100)").arg(k).arg(fw::Str((k - 1) * kPas))));
        ASSERT_TRUE(projet::addDbAnnotation(db, k));
    }
    // Grey rectangles on the first slide, magenta ones on the others.
    for (int k = 1; k <= kDiapos; ++k)
        ASSERT_TRUE(rectangles(db, k, k * 1000, k == 1 ? kPremiere : kParDiapo,
                               k == 1 ? QStringLiteral("&h808080") : QStringLiteral("&hFF00FF")));
    ASSERT_TRUE(db.Commit());

    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Grand")));
    // At once: as soon as the main window has faded in, a slide of the second half chosen among those whose
    // groups are still to be built.
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    int kCible = kDiapos / 2;
    while (kCible <= kDiapos && !dict::aShape.attend(kCible)) ++kCible;
    ASSERT_LE(kCible, kDiapos) << "every slide built before the first action";
    WinGen& w = WinGen::instance();
    const QRgb magenta = qRgb(255, 0, 255), gris = qRgb(128, 128, 128);
    const int largeur = w.cPlan.Width(), hauteur = w.cPlan.Height();
    EXPECT_EQ(pixelsProches(w.cPlan, magenta, 0, 0, largeur, hauteur), 0);
    EXPECT_GT(pixelsProches(w.cPlan, gris, 0, 0, largeur, hauteur), 10000);

    const double milieu = (kCible - 0.5) * kPas;
    const QPoint ou(fw::toInt(milieu * w.cScenario.Width() / app().dureeMax), 140);
    orvtest::cliquer(w.widget(), dansFenetre(w.cScenario.widget(), ou));
    ASSERT_TRUE(runUntil([&] { return w.diapo == kCible; })) << w.diapo << " for " << kCible;
    ASSERT_TRUE(runPosted());
    // Its own rectangles, boxes of 120 by 80 at the plan's scale, overlapping; none of the first slide's.
    EXPECT_GT(pixelsProches(w.cPlan, magenta, 0, 0, largeur, hauteur), 10000);
    EXPECT_EQ(pixelsProches(w.cPlan, gris, 0, 0, largeur, hauteur), 0);
    ASSERT_NE(dict::aShape.at(kCible), nullptr);
    EXPECT_EQ(dict::aShape.at(kCible)->Count(), kParDiapo);
}

// While the start window stands in front of the main window (the end of the opening, then its fade-out), the view's
// background work waits: nothing of the plan is drawn ahead and the waveform pass does not go on, so that nothing
// comes between the fade's ticks. Once it has gone, all of it follows by itself: both zoom levels and the next slide
// drawn ahead, the waveform pass ended and the time line's backdrop drawn from it.
TEST_F(OuvertureGrandProjet, TheViewsBackgroundWorkFollowsTheStartWindowsGoing)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Passation.orvalune", ton("ton.wav", 4.0)));
    fw::Database& db = base();
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,imageWo,"
        "imageHo,zoom,verouillage,commentaire,contraste) values (2,'D2','&hFFFFFF',0,0,2.0,0,0,0,0,0,0,50,0,'',100)")));
    ASSERT_TRUE(projet::addDbAnnotation(db, 2));
    for (int k = 1; k <= 2; ++k) ASSERT_TRUE(rectangles(db, k, k * 1000, 40, QStringLiteral("&h3366AA")));
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());

    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Passation")));
    bool fondu = false, passeCommencee = false;
    QStringList fautes;
    ASSERT_TRUE(runUntil(
        [&] {
            if (!WinOpen::isOpen() || !WinOpen::instance().Visible()) return true;
            if (WinOpen::instance().disparition.mode() == 2) fondu = true;
            if (!WinGen::isOpen() || !app().chargement) return false;
            const WinGen& g = WinGen::instance();
            const plan::Memoire& m = g.memoirePlan();
            if (m.suivante.calque.started() || m.zoomsVoisins[0].calque.started() || m.zoomsVoisins[1].calque.started())
                fautes << QStringLiteral("the plan drawn ahead");
            if (g.dessinFormeEnCours) passeCommencee = true;
            if (passeCommencee && !g.dessinFormeEnCours) fautes << QStringLiteral("the waveform pass ended");
            if (g.mPictureBuffer || g.cScenario.Backdrop()) fautes << QStringLiteral("the time line's backdrop drawn");
            return false;
        },
        60s))
        << messages().toStdString();
    EXPECT_TRUE(fondu) << "the start window faded out";
    fautes.removeDuplicates();
    EXPECT_TRUE(fautes.isEmpty()) << "behind the start window: " << fautes.join(QStringLiteral(", ")).toStdString();

    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    WinGen& g = WinGen::instance();
    const plan::Memoire& m = g.memoirePlan();
    EXPECT_TRUE(runUntil(
        [&] {
            return m.suivante.calque.ready() &&
                   std::all_of(m.zoomsVoisins.begin(), m.zoomsVoisins.end(),
                               [](const plan::Memoire::ZoomVoisin& z) { return z.calque.ready(); });
        },
        20s))
        << "the next slide and both zoom levels drawn ahead";
    EXPECT_TRUE(runUntil(
        [&] { return !g.dessinFormeEnCours && app().mPicture && g.mPictureBuffer && g.cScenario.Backdrop(); }, 20s))
        << "the waveform pass and the time line's backdrop";
    EXPECT_EQ(g.diapo, 1);
}

}  // namespace
