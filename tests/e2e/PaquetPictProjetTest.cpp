// A package as the program's earlier versions left it: its score pages real PICT pictures (tests/fixtures/pict,
// written by ImageMagick from page.png: a colour table, direct bits, a JPEG inside the QuickTime opcode), its
// settings rows those of an earlier release, a picture entry in its own library. Opened as a user opens it (the
// start window's recent-projects menu), nothing is reported missing; each slide shows its page as the slide of
// the PNG the pictures were made from shows it (the same pixels, or within the JPEG's loss), the stored sizes are
// kept, and the library merged at the opening shows the entry's picture.

#include "ParcoursFixture.h"

#include "stores/LibraryStore.h"

#include "framework/core/Numbers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

using PaquetPictProjet = Parcours;

QByteArray fixture(const char* nom)
{
    QFile f(q(fixturesDir() / "pict" / nom));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// How many pixels of the plan view are near the page's red title, its blue one and its black staves.
struct Couleurs {
    int rouge = 0, bleu = 0, noir = 0;
};
Couleurs couleursDuPlan(WinGen& g)
{
    const int w = g.cPlan.Width(), h = g.cPlan.Height();
    return {pixelsProches(g.cPlan, qRgb(192, 30, 30), 0, 0, w, h), pixelsProches(g.cPlan, qRgb(30, 60, 200), 0, 0, w, h),
            pixelsProches(g.cPlan, qRgb(0, 0, 0), 0, 0, w, h)};
}

TEST_F(PaquetPictProjet, TheSlidesPagesAndTheLibrarysPictureShow)
{
    constexpr int kDiapos = 4;  // slides 1-3 show the PICT pictures, slide 4 the PNG they were made from
    constexpr double kPas = 2.0;
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Ancien.orvalune", ton("ton.wav", kPas * kDiapos)));
    fw::Database& db = base();
    const fs::path images = fs::path(app().CheminProjet.NativePath().toStdString()) / "IMAGES";
    const char* fichiers[kDiapos] = {"page-palette.pct", "page-direct.pct", "page-jpeg.pct", "page.png"};
    for (int k = 1; k <= kDiapos; ++k) {
        const QByteArray octets = fixture(fichiers[k - 1]);
        ASSERT_FALSE(octets.isEmpty()) << fichiers[k - 1];
        QFile f(q(images / (std::to_string(k) + ".pct")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
        ASSERT_TRUE(db.SQLExecute(
            QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (%1,'Page %1',320,240,1)").arg(k)));
        if (k > 1) {
            ASSERT_TRUE(db.SQLExecute(QStringLiteral(
                "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,"
                "imageWo,imageHo,zoom,verouillage,commentaire,contraste) values (%1,'D%1','&hFFFFFF',0,0,%2,0,0,0,0,"
                "0,0,50,0,'',(select contraste from diapositives where id=1))").arg(k).arg(fw::Str((k - 1) * kPas))));
            ASSERT_TRUE(projet::addDbAnnotation(db, k));
        }
        ASSERT_TRUE(db.SQLExecute(QStringLiteral("update diapositives set image=%1,imageVisible=1,imageX=0,imageY=0,"
                                                 "imageW=320,imageH=240,imageWo=320,imageHo=240 where id=%1").arg(k)));
    }
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("update info set valeur='%1' where id=9").arg(kDiapos)));
    // A picture entry of the project's library, on the JPEG page: the opening merges it into the user's library.
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "insert into library (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,arrondi,fondTransp,"
        "visible,calque,niveau,image,imageW,imageH,texte,categorie) values (1,'Page',0,0,160,120,0,5,'image',"
        "'&hFFFFFF','&h000000',0,0,'false','true',1,3,3,160,120,'','0')")));
    // The settings rows of an earlier release.
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("delete from info where id>110")));
    ASSERT_TRUE(db.Commit());
    const QString numero = app().numFichier;
    app().preferences.set(5, QStringLiteral("true"));
    ASSERT_TRUE(app().dbLibrary->SQLExecute(QStringLiteral("delete from fichiers where numero='%1'").arg(numero)));
    ASSERT_TRUE(app().dbLibrary->Commit());

    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    fw::DialogService::reset();
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Ancien")));
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    ASSERT_TRUE(fw::DialogService::history().empty()) << messages().toStdString();
    WinGen& g = WinGen::instance();

    // Each slide chosen by a click on its bar in the time line, its page drawn on the plan.
    Couleurs vues[kDiapos + 1];
    for (int k = 1; k <= kDiapos; ++k) {
        SCOPED_TRACE(k);
        const QPoint ou(fw::toInt((k - 0.5) * kPas * g.cScenario.Width() / app().dureeMax), 140);
        orvtest::cliquer(g.widget(), dansFenetre(g.cScenario.widget(), ou));
        ASSERT_TRUE(runUntil([&] { return g.diapo == k; })) << g.diapo;
        ASSERT_TRUE(runUntil([&] {
            vues[k] = couleursDuPlan(g);
            return vues[k].rouge > 100 && vues[k].bleu > 100 && vues[k].noir > 100;
        })) << vues[k].rouge << " red, " << vues[k].bleu << " blue, " << vues[k].noir << " black";
    }
    const Couleurs& png = vues[kDiapos];
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(vues[k].rouge, png.rouge) << k;
        EXPECT_EQ(vues[k].bleu, png.bleu) << k;
        EXPECT_EQ(vues[k].noir, png.noir) << k;
    }
    EXPECT_NEAR(vues[3].rouge, png.rouge, png.rouge / 10);
    EXPECT_NEAR(vues[3].bleu, png.bleu, png.bleu / 10);
    EXPECT_NEAR(vues[3].noir, png.noir, png.noir / 4);
    EXPECT_EQ(valeurDuProjet(QStringLiteral("select group_concat(largeur||'x'||hauteur) from images")),
              QStringLiteral("320x240,320x240,320x240,320x240"));

    // The library: the entry's picture copied into the user's library and shown on its page.
    const auto pic = LibraryStore::imageParCle(app(), LibraryStore::cleImage(numero, 3));
    ASSERT_TRUE(pic);
    EXPECT_EQ(QSize(pic->Width(), pic->Height()), QSize(320, 240));
    g.categorieSelect = 0;
    g.inspecteur.PagePanel1.setValue(14);
    g.inspecteur.Canvas16.Refresh();
    ASSERT_TRUE(runUntil([&] {
        return pixelsProches(g.inspecteur.Canvas16, qRgb(192, 30, 30), 0, 0, g.inspecteur.Canvas16.Width(),
                             g.inspecteur.Canvas16.Height()) > 10;
    })) << "the thumbnail of the entry's page";
}

}  // namespace
