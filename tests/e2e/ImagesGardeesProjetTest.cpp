// What the slide canvas shows is what the project holds, whatever road led there: the program started as main
// starts it, five PDF pages of distinct colours imported onto slides, a rectangle drawn, then the roads a user
// takes (the next and previous slide, a click on a slide of the time line, playback across slides, a wheel
// zoom and a drag of the slide's picture each undone, the import undone and redone, full screen and back, the
// project reopened). After each step the canvas, as the main window shows it, is compared pixel for pixel with
// the same slide painted without any kept or drawn-ahead picture (the switch ORV_SANS_IMAGES_GARDEES reads);
// the current slide, the zoom slider and the inspector's page agree with the base.

#include "ParcoursFixture.h"

#include "support/PdfFixtures.h"
#include "support/Souris.h"
#include "support/Tics.h"

#include "import/WinImage.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "render/WinPE.h"
#include "stores/ImagesGardees.h"

#include "framework/core/Numbers.h"
#include "framework/media/PlayClock.h"
#include "framework/ui/DragDrop.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace orvtest;

class ImagesGardeesProjet : public Parcours {
protected:
    void SetUp() override
    {
        fw::PlayClock::setVirtualTime(true);
        Parcours::SetUp();
    }
    void TearDown() override
    {
        imagesGardees::activer(true);
        Parcours::TearDown();
        fw::PlayClock::setVirtualTime(false);
    }

    static WinGen& g() { return WinGen::instance(); }

    // The pointer at a control's point, handed to its top-level window as the window system hands it over.
    static void cliquerDans(fw::Control& c, QPoint p)
    {
        orvtest::cliquer(c.widget()->window(), orvtest::dansFenetre(c.widget(), p));
    }
    static void glisserDans(fw::Control& c, QPoint de, QPoint a)
    {
        QWidget* haut = c.widget()->window();
        orvtest::glisser(haut, orvtest::dansFenetre(c.widget(), de), orvtest::dansFenetre(c.widget(), a));
    }
    // `crans` notches towards the user (negative: away).
    static void molette(fw::Control& c, QPoint p, int crans)
    {
        orvtest::molette(c.widget()->window(), orvtest::dansFenetre(c.widget(), p), -crans);
    }
    static void touche(fw::Window& f, int cle, const QString& texte)
    {
        orvtest::frapper(f.widget(), cle, texte);
    }
    static bool commitsFaits()
    {
        WinGenPalette& p = g().palette;
        return runUntil([&p] {
            for (fw::WindowTimer* t : {&p.tenrAnno, &p.tenrXY, &p.tenrZoom})
                if (t->mode() != 0) return false;
            return true;
        });
    }
    static void commande(const char* nom)
    {
        fw::MenuItem* m = menu(nom);
        ASSERT_TRUE(m) << nom;
        m->choose();
    }
    static QString valeur(const QString& sql)
    {
        auto rs = base().SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QString();
    }
    // The slide the base places at the play time.
    static int diapoDeLaBase()
    {
        const QString valide = QLatin1String(projet::kDiapositiveValide);
        const QString t = fw::Str(WinGen::SoundPlayerPosition(-1));
        QString id = valeur(QStringLiteral("select id from diapositives where ") + valide + " and debut<=" + t +
                            " order by debut desc limit 1");
        if (id.isEmpty()) id = valeur(QStringLiteral("select id from diapositives where ") + valide + " order by debut");
        return id.toInt();
    }
    static QImage vue()
    {
        g().redessincPlan = true;
        return vueDe(g().cPlan).convertToFormat(QImage::Format_RGB32);
    }
    // The canvas against the same slide painted without kept pictures, and the views against the base.
    static void verifier(const char* etape)
    {
        SCOPED_TRACE(etape);
        ASSERT_TRUE(runPosted());
        WinGen& w = g();
        const QImage avec = vue();
        imagesGardees::activer(false);
        const QImage sans = vue();
        imagesGardees::activer(true);
        ASSERT_EQ(avec.size(), sans.size());
        int ecarts = 0;
        QPoint premier(-1, -1);
        for (int y = 0; y < avec.height(); ++y)
            for (int x = 0; x < avec.width(); ++x)
                if (!procheRgb(avec.pixel(x, y), sans.pixel(x, y), 3) && ecarts++ == 0) premier = QPoint(x, y);
        EXPECT_EQ(ecarts, 0) << "first at " << premier.x() << "," << premier.y();

        const int d = diapoDeLaBase();
        EXPECT_EQ(w.diapo, d) << "the canvas's slide is the base's at the play time";
        EXPECT_EQ(int(w.zoomDiapo.value),
                  valeur(QStringLiteral("select zoom from diapositives where id=%1").arg(d)).toInt())
            << "the zoom slider shows that slide's zoom";
        const int page = w.inspecteur.PagePanel1.Value();
        if (page == 5) {
            EXPECT_EQ(w.pagesTemps.diapoAffichee, w.diapo) << "the slide page edits the slide shown";
        }
        EXPECT_TRUE(w.diapoClic == 0 || w.diapoClic == w.diapo);
        if (page == 1 || page == 2 || page == 3 || page == 11) {
            EXPECT_GT(w.annoSelect, 0) << "an annotation page shows a selected annotation";
        }
    }
};

TEST_F(ImagesGardeesProjet, EveryRoadShowsTheSlideTheProjectHolds)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Pages.orvalune", ton("ton.wav", 6.0)));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    WinGen& w = g();
    App& a = app();
    ASSERT_TRUE(runUntil([&] { return w.Opacity() >= 1.0; }, 10s));
    ASSERT_NO_FATAL_FAILURE(verifier("opened"));

    // Five pages of five colours, the first onto the slide there is, the others on new slides after it.
    const fs::path pdf = scratch() / "cinq.pdf";
    ASSERT_NO_FATAL_FAILURE(importerPdfDeCouleurs(pdf, 5));
    ASSERT_EQ(valeur("select count(*) from diapositives"), "5");
    ASSERT_NO_FATAL_FAILURE(verifier("PDF imported"));
    EXPECT_NE(w.inspecteur.PagePanel1.Value() == 5 ? w.pagesTemps.diapoAffichee : w.diapo, 5)
        << "not the last slide the import made";

    // The import undone and done again.
    commande("Mannuler");
    ASSERT_NO_FATAL_FAILURE(verifier("import undone"));
    commande("Mretablir");
    ASSERT_NO_FATAL_FAILURE(verifier("import redone"));

    // A rectangle on the first slide.
    const double z = w.facteurZoom();
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    ASSERT_GE(fw::deliverDrop(w.cPlan, outil, int(std::ceil(100 * z)), int(std::ceil(80 * z))), 0);
    ASSERT_GT(w.annoSelect, 0);
    ASSERT_NO_FATAL_FAILURE(verifier("rectangle drawn"));

    commande("MdiapoSuivante");
    ASSERT_NO_FATAL_FAILURE(verifier("next slide"));
    commande("MdiapoSuivante");
    ASSERT_NO_FATAL_FAILURE(verifier("next slide again"));
    commande("MdiapoPrec");
    ASSERT_NO_FATAL_FAILURE(verifier("previous slide"));

    // The navigation list: the slides' category opened, its fourth row clicked.
    commande("mNav");
    ASSERT_EQ(w.inspecteur.PagePanel1.Value(), 16);
    fw::Canvas& liste = w.Canvas34();
    vueDe(liste);
    if (w.navigationCategorie != 0) {
        cliquerDans(liste, QPoint(20, w.navigationCategorieH[0] + 10));
        vueDe(liste);
    }
    ASSERT_EQ(w.navigationCategorie, 0);
    cliquerDans(liste, QPoint(20, w.navigationItemH[4] + 10));
    EXPECT_EQ(w.diapo, valeur("select id from diapositives order by debut limit 1 offset 3").toInt());
    ASSERT_NO_FATAL_FAILURE(verifier("navigation list"));

    // A click on the third slide's bar of the time line: that slide shown, edited by the inspector and the
    // zoom slider alike.
    const QStringList debuts = valeur("select group_concat(debut) from (select debut from diapositives order by debut)")
                                   .split(QLatin1Char(','));
    ASSERT_EQ(debuts.size(), 5);
    const double milieu3 = (debuts[2].toDouble() + debuts[3].toDouble()) / 2;
    const int x3 = fw::toInt(milieu3 * w.cScenario.Width() / a.dureeMax);
    cliquerDans(w.cScenario, QPoint(x3, 140));
    const int troisieme = valeur(QStringLiteral("select id from diapositives order by debut limit 1 offset 2")).toInt();
    EXPECT_EQ(w.diapoClic, troisieme);
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 5);
    ASSERT_NO_FATAL_FAILURE(verifier("slide clicked on the time line"));
    // The zoom slider then zooms that slide, not another one.
    const QString zooms = "select group_concat(zoom) from (select zoom from diapositives order by debut)";
    const QString avantZoom = valeur(zooms);
    glisserDans(w.zoomDiapo, QPoint(8, w.zoomDiapo.Height() / 2), QPoint(8, w.zoomDiapo.Height() / 2 - 40));
    ASSERT_TRUE(commitsFaits());
    const QStringList apres = valeur(zooms).split(QLatin1Char(',')), avant = avantZoom.split(QLatin1Char(','));
    ASSERT_EQ(apres.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(apres[i] != avant[i], i == 2) << "slide " << i + 1 << ": " << avantZoom.toStdString() << " -> "
                                                << valeur(zooms).toStdString();
    ASSERT_NO_FATAL_FAILURE(verifier("slider moved"));
    commande("Mannuler");
    ASSERT_EQ(valeur(zooms), avantZoom);
    ASSERT_NO_FATAL_FAILURE(verifier("slider undone"));

    // A wheel zoom on the canvas, then undone.
    molette(w.cPlan, QPoint(300, 300), -10);
    ASSERT_TRUE(commitsFaits());
    ASSERT_NE(valeur(QStringLiteral("select zoom from diapositives where id=%1").arg(w.diapo)), "50");
    // The final frame: a scaled one may stand in first, the exact one follows by itself.
    ASSERT_TRUE(runUntil([&] { return !plan::zoomEnAttente() && !w.memoirePlan().zoomProvisoire; }));
    ASSERT_NO_FATAL_FAILURE(verifier("zoomed"));
    commande("Mannuler");
    ASSERT_NO_FATAL_FAILURE(verifier("zoom undone"));

    // The zoom again, a drag of the slide's picture, then the drag undone: the page back at its corner.
    molette(w.cPlan, QPoint(300, 300), -10);
    ASSERT_TRUE(commitsFaits());
    glisserDans(w.cPlan, QPoint(400, 300), QPoint(520, 380));
    ASSERT_TRUE(commitsFaits());
    ASSERT_NE(valeur(QStringLiteral("select imageX from diapositives where id=%1").arg(w.diapo)), "0");
    ASSERT_NO_FATAL_FAILURE(verifier("picture dragged"));
    commande("Mannuler");
    ASSERT_EQ(valeur(QStringLiteral("select imageX||','||imageY from diapositives where id=%1").arg(w.diapo)), "0,0");
    ASSERT_NO_FATAL_FAILURE(verifier("drag undone"));
    commande("Mretablir");
    ASSERT_NO_FATAL_FAILURE(verifier("drag redone"));

    // Playback from the first slide across the next ones.
    commande("MdiapoPrec");
    commande("MdiapoPrec");
    ASSERT_NO_FATAL_FAILURE(verifier("back to the first slide"));
    touche(w, Qt::Key_Space, QStringLiteral(" "));
    ASSERT_TRUE(w.lecture);
    const double pas = debuts[1].toDouble() - debuts[0].toDouble();
    for (int i = 0; i < 3; ++i) {
        WinGenPalette& p = w.palette;
        ASSERT_TRUE(runUntilTicked({&p.tCompteur, &p.tcurseur, &p.tanno},
                                   [&] { fw::PlayClock::advanceVirtualTime(pas * 0.9); }));
        ASSERT_NO_FATAL_FAILURE(verifier("playing"));
    }
    touche(w, Qt::Key_Space, QStringLiteral(" "));
    ASSERT_FALSE(w.lecture);
    ASSERT_NO_FATAL_FAILURE(verifier("paused"));

    // Full screen with the rectangle selected, and back: the inspector no longer offers the annotation.
    commande("MdiapoPrec");
    commande("MdiapoPrec");
    commande("MdiapoPrec");
    const int rect = valeur("select id from d1").toInt();
    ASSERT_GT(rect, 0);
    const dict::Record& r = dict::aProprietes[rect];
    const double zr = w.facteurZoom();
    cliquerDans(w.cPlan, QPoint(fw::toInt((r.real(4) + r.real(6) / 2) * zr), fw::toInt((r.real(5) + r.real(7) / 2) * zr)));
    ASSERT_EQ(w.annoSelect, rect);
    ASSERT_EQ(w.inspecteur.PagePanel1.Value(), 1);
    commande("MaffversPleinEcran");
    ASSERT_TRUE(WinPE::isOpen());
    ASSERT_TRUE(runUntil([] { return WinPE::instance().Visible() && WinPE::instance().apparition.mode() == 0; }, 5s));
    touche(WinPE::instance(), Qt::Key_Escape, QStringLiteral("\x1b"));
    ASSERT_TRUE(runUntil([] { return !WinPE::isOpen(); }, 10s));
    EXPECT_EQ(w.annoSelect, 0);
    EXPECT_NE(w.inspecteur.PagePanel1.Value(), 1) << "no page left over for the unselected rectangle";
    ASSERT_NO_FATAL_FAILURE(verifier("full screen and back"));

    // Reopened: the slide shown at the play time of the opening.
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Pages")));
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    ASSERT_NO_FATAL_FAILURE(verifier("reopened"));
}

TEST_F(ImagesGardeesProjet, TheDisplayMenusSlideItemLeavesTheOtherView)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Vue.orvalune", ton("ton.wav", 3.0)));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    WinGen& w = g();
    commande("mGraphic");
    ASSERT_TRUE(app().graphique);
    ASSERT_EQ(w.PagePanel4.Value(), 1);
    commande("MaffDiapo");
    EXPECT_FALSE(app().graphique);
    EXPECT_FALSE(app().sonnaAffichage);
    EXPECT_EQ(w.PagePanel4.Value(), 0) << "the slides shown, as the view drop-down's Diapositives does";
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 0);
}

TEST_F(ImagesGardeesProjet, ANewMarkersPageShowsItsRow)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Marqueur.orvalune", ton("ton.wav", 6.0)));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    WinGen& w = g();
    ASSERT_TRUE(runUntil([&] { return w.Opacity() >= 1.0; }, 10s));
    commande("MmarqueurAdd");
    const int id = valeur("select max(id) from marqueurs").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 6);
    EXPECT_EQ(w.inspecteur.EditField5.Text(), valeur(QStringLiteral("select nom from marqueurs where id=%1").arg(id)));
    EXPECT_EQ(w.inspecteur.EditField41.Text(),
              WinGen::timeDoubleString(valeur(QStringLiteral("select date from marqueurs where id=%1").arg(id)).toDouble()));
    EXPECT_FALSE(w.inspecteur.EditField41.Text().isEmpty());
}

}  // namespace
