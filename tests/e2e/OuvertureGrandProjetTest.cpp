// A big project opened as a user opens it (the recent-projects menu of the start window), then at once a slide
// far from the first, whose groups the opening left to be built, chosen by a click on its bar in the time line:
// the slide chosen shows every annotation of its own, and none of the first slide's.

#include "ParcoursFixture.h"

#include "support/Souris.h"

#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"

#include <gtest/gtest.h>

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
        for (int i = 0; i < (k == 1 ? kPremiere : kParDiapo); ++i)
            ASSERT_TRUE(db.SQLExecute(
                QStringLiteral("insert into d%1 (id,nom,x,y,w,h,x2,y2,debut,fin,type,couleurFond,couleurBord,"
                               "transparence,visible,calque,niveau,texte) values (%2,'a',%3,%4,120,80,0,0,0.0,100.0,"
                               "'rectangle','%5','%5',100,1,1,1,'')")
                    .arg(k)
                    .arg(k * 1000 + i)
                    .arg(20 + i * 25 % 700)
                    .arg(40 + i * 15 % 450)
                    .arg(k == 1 ? QStringLiteral("&h808080") : QStringLiteral("&hFF00FF"))))
                << db.ErrorMessage().toStdString();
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

}  // namespace
