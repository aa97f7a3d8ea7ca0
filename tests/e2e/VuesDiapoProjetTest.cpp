// One current slide for every view: a project made through the start window's pages, with five slides showing
// the five pages of a PDF of five colours, is taken along the roads a user takes (a click on a slide's bar of the time line and the next-slide
// command after it, a slide's start dragged past the play head, the sonogram put in full screen with a click
// on the time bar and back to the slides). After each step the plan canvas shows the colour of the slide the
// base holds at the play time, the counter that time, and the inspector's slide page names that slide and
// writes to it. And Delete right after a drop removes the dropped annotation alone, not what was picked before.

#include "ParcoursFixture.h"

#include "support/PdfFixtures.h"
#include "support/Souris.h"

#include "mainwindow/EtatGen.h"
#include "import/WinImage.h"
#include "model/dict.h"
#include "render/WinPE.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/EditField.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace orvtest;

class VuesDiapoProjet : public ParcoursTempsVirtuel {
protected:

    static WinGen& g() { return WinGen::instance(); }
    static QWidget* fenetre() { return g().widget()->window(); }
    static QString valeur(const QString& sql)
    {
        auto rs = base().SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QString();
    }
    static QString champ(int diapo, const char* colonne)
    {
        return valeur(QStringLiteral("select %1 from diapositives where id=%2").arg(QLatin1String(colonne)).arg(diapo));
    }
    // The slide the base places at time t (the play time by default): the last one starting at or before it.
    static int diapoA(double t = -1)
    {
        if (t < 0) t = WinGen::SoundPlayerPosition(-1);
        return valeur(QStringLiteral("select id from diapositives where debut<=%1 order by debut desc limit 1")
                          .arg(fw::Str(t)))
            .toInt();
    }
    std::vector<double> debuts;  // the slides' starts in time order, then the sound's length

    // A menu item chosen as a user chooses it.
    static void commande(const char* nom)
    {
        fw::MenuItem* m = menu(nom);
        ASSERT_TRUE(m) << nom;
        m->choose();
    }
    static fw::EditField& champInspecteur(const char* nom)
    {
        return *dynamic_cast<fw::EditField*>(g().control(QString::fromLatin1(nom)));
    }
    // A point of the time line at time t, on the ruler or on the slides' track.
    static QPoint scenario(double t, int y)
    {
        return dansFenetre(g().cScenario.widget(), QPoint(fw::toInt(t * g().cScenario.Width() / app().dureeMax), y));
    }

    // Five slides, each showing one page of a PDF of five colours, imported as a user imports it.
    void creer()
    {
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Vues.orvalune", ton("ton.wav", 6.0)));
        ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
        ASSERT_TRUE(runUntil([] { return g().Opacity() >= 1.0; }, 10s));
        const fs::path pdf = scratch() / "cinq.pdf";
        ASSERT_NO_FATAL_FAILURE(importerPdfDeCouleurs(pdf, 5));
        ASSERT_EQ(valeur("select count(*) from diapositives where image>0"), "5");
        for (const QString& d : valeur("select group_concat(debut) from (select debut from diapositives order by debut)")
                                    .split(QLatin1Char(',')))
            debuts.push_back(d.toDouble());
        ASSERT_EQ(debuts.size(), 5u);
        debuts.push_back(app().dureeMax);
    }
    // The middle of slide k (from 1) in time order.
    double milieu(int k) const { return (debuts[std::size_t(k - 1)] + debuts[std::size_t(k)]) / 2; }

    // What every view shows agrees with the slide of the play time.
    static void verifier(const std::string& etape, bool pageDiapo = false)
    {
        SCOPED_TRACE(etape);
        ASSERT_TRUE(runPosted());
        WinGen& w = g();
        const int d = diapoA();
        EXPECT_EQ(w.diapo, d) << "the canvas's slide is the base's at the play time";
        // The middle of the slide's picture shows its page's colour.
        const int rang = valeur(QStringLiteral("select count(*) from diapositives where debut<(select debut from "
                                               "diapositives where id=%1)").arg(d)).toInt();
        const double z = w.facteurZoom();
        const QPoint p(fw::toInt((champ(d, "imageX").toDouble() + champ(d, "imageW").toDouble() / 2) * z),
                       fw::toInt((champ(d, "imageY").toDouble() + champ(d, "imageH").toDouble() / 2) * z));
        const QRgb vu = vueDe(w.cPlan).convertToFormat(QImage::Format_RGB32).pixel(p);
        EXPECT_TRUE(procheRgb(vu, couleurPage(rang + 1).rgb(), 8))
            << "the plan shows " << QColor(vu).name().toStdString() << " at " << p.x() << "," << p.y()
            << ", slide " << d << " is page " << rang + 1;
        EXPECT_EQ(w.palette.StaticText1.Text(), WinGen::Affcompteur(WinGen::SoundPlayerPosition(-1)));
        EXPECT_TRUE(w.diapoClic == 0 || w.diapoClic == d) << "no other slide stays picked";
        if (pageDiapo) {
            EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 5) << "the slide page";
        }
        if (w.inspecteur.PagePanel1.Value() == 5) {
            EXPECT_EQ(champInspecteur("EditField3").Text(), champ(d, "nom")) << "the inspector names the slide shown";
            EXPECT_EQ(w.pagesTemps.diapoAffichee, d);
        }
    }
};

TEST_F(VuesDiapoProjet, EveryViewFollowsThePlayHeadsSlideOnEachRoad)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    WinGen& w = g();
    struct Route {
        const char* nom;
        std::function<void()> aller;
    };
    const int deuxieme = diapoA(milieu(2));
    const Route routes[] = {
        {"bar click then steps",
         [&] {
             orvtest::cliquer(fenetre(), scenario(milieu(1), 10));
             ASSERT_NO_FATAL_FAILURE(verifier("ruler at slide 1"));
             orvtest::cliquer(fenetre(), scenario(milieu(2), 140));
             ASSERT_EQ(w.diapoClic, deuxieme);
             ASSERT_NO_FATAL_FAILURE(verifier("slide 2's bar clicked", true));
             for (int k = 3; k <= 5; ++k) {
                 ASSERT_NO_FATAL_FAILURE(commande("MdiapoSuivante"));
                 ASSERT_NO_FATAL_FAILURE(verifier("next slide to " + std::to_string(k), true));
             }
             // An x typed on the page moves the picture of the slide shown.
             const int cinquieme = w.diapo;
             ASSERT_EQ(cinquieme, diapoA(milieu(5)));
             cliquerSur(champInspecteur("EditField13").widget());
             for (int i = 0; i < 4; ++i) frapper(fenetre(), Qt::Key_Backspace);
             taper(fenetre(), QStringLiteral("7"));
             EXPECT_EQ(champ(cinquieme, "imageX"), "7");
             EXPECT_EQ(champ(deuxieme, "imageX"), "0");
         }},
        {"slide start dragged past the play head",
         [&] {
             const double t = milieu(4);
             orvtest::cliquer(fenetre(), scenario(t, 10));
             const int quatrieme = diapoA(t);
             ASSERT_NO_FATAL_FAILURE(verifier("ruler in slide 4"));
             bouger(fenetre(), scenario(debuts[3], 140));
             ASSERT_EQ(w.scenarioDiapoRedim[0], quatrieme) << "the pointer over its start";
             glisser(fenetre(), scenario(debuts[3], 140), scenario((t + debuts[4]) / 2, 140));
             ASSERT_TRUE(runUntil([&] { return w.palette.tEnrDiapoRedim.mode() == 0; }));
             ASSERT_GT(champ(quatrieme, "debut").toDouble(), WinGen::SoundPlayerPosition(-1));
             ASSERT_NE(diapoA(), quatrieme);
             ASSERT_NO_FATAL_FAILURE(verifier("start dragged past the play head", true));
         }},
        {"the sonogram in full screen, its time bar, back to the slides",
         [&] {
             orvtest::cliquer(fenetre(), scenario(milieu(5), 10));
             ASSERT_NO_FATAL_FAILURE(verifier("ruler in slide 5"));
             ASSERT_NO_FATAL_FAILURE(commande("mSonagram"));
             ASSERT_TRUE(app().sonnaAffichage);
             ASSERT_NO_FATAL_FAILURE(commande("MaffversPleinEcran"));
             ASSERT_TRUE(WinPE::isOpen());
             WinPE& pe = WinPE::instance();
             ASSERT_TRUE(runUntil([&] { return pe.Visible() && pe.apparition.mode() == 0; }, 5s));
             cliquerSur(pe.Canvas1.widget(), QPoint(fw::toInt(milieu(2) * pe.Canvas1.Width() / app().dureeMax), 10));
             ASSERT_EQ(diapoA(), deuxieme);
             frapper(pe.widget(), Qt::Key_Escape, QStringLiteral("\x1b"));
             ASSERT_TRUE(runUntil([] { return !WinPE::isOpen(); }, 10s));
             ASSERT_NO_FATAL_FAILURE(commande("MaffDiapo"));
             ASSERT_FALSE(app().sonnaAffichage);
             ASSERT_NO_FATAL_FAILURE(verifier("back to the slides"));
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        ASSERT_NO_FATAL_FAILURE(r.aller());
    }
}

// The roads that once left a view half made: the display menu's sonogram from the charts, the sonogram's page
// steps as typed, undo and redo. Each leaves the view whole: its inspector page and edit commands, the slide of
// the play time, the score cursor in force at the play time.
TEST_F(VuesDiapoProjet, EachRoadToAViewLeavesItWhole)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    WinGen& w = g();
    App& a = app();
    orvtest::cliquer(fenetre(), scenario(milieu(2), 10));
    ASSERT_NO_FATAL_FAILURE(commande("mGraphic"));
    ASSERT_TRUE(a.graphique);
    ASSERT_EQ(w.inspecteur.PagePanel1.Value(), 17);

    // Charts, then Affichage > Sonagramme: the charts' mode goes with their page.
    ASSERT_NO_FATAL_FAILURE(commande("mSonagram"));
    ASSERT_TRUE(a.sonnaAffichage);
    EXPECT_FALSE(a.graphique);
    EXPECT_NE(w.inspecteur.PagePanel1.Value(), 17) << "the inspector stays on the charts";
    ASSERT_TRUE(runPosted());
    a.menuBar().runEnablingPass();
    EXPECT_TRUE(menu("Mexporter")->Enabled());
    EXPECT_FALSE(menu("mExporterG")->Enabled());
    EXPECT_TRUE(menu("Mannuler")->Enabled()) << "the import is undoable";

    // Shift+Right on the sonogram's pages of a second: each page's slide becomes the current one.
    a.SonnaTaillePage = 1;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("page step " + std::to_string(k + 1));
        const double avant = WinGen::SoundPlayerPosition(-1);
        frapper(fenetre(), Qt::Key_Right, QString(), Qt::ShiftModifier);
        ASSERT_TRUE(runPosted());
        ASSERT_GT(WinGen::SoundPlayerPosition(-1), avant);
        EXPECT_EQ(w.diapo, diapoA()) << "at " << WinGen::SoundPlayerPosition(-1);
    }
    ASSERT_NO_FATAL_FAILURE(commande("MaffDiapo"));
    ASSERT_NO_FATAL_FAILURE(verifier("back to the slides"));

    // A cursor at the play time, a marker after it; undone and redone, the cursor is still the one in force.
    orvtest::cliquer(fenetre(), scenario(milieu(3), 10));
    ASSERT_NO_FATAL_FAILURE(commande("mCurseurAdd"));
    const int curseur = valeur("select max(id) from curseur").toInt();
    ASSERT_GT(curseur, 0);
    ASSERT_NO_FATAL_FAILURE(commande("MmarqueurAdd"));
    ASSERT_EQ(dict::curseurActuel, curseur);
    for (const char* nom : {"Mannuler", "Mretablir"}) {
        SCOPED_TRACE(nom);
        ASSERT_NO_FATAL_FAILURE(commande(nom));
        ASSERT_TRUE(runPosted());
        EXPECT_EQ(dict::curseurActuel, curseur) << "the reload left no cursor in force";
        ASSERT_NO_FATAL_FAILURE(verifier(nom));
    }
}

TEST_F(VuesDiapoProjet, DeleteRightAfterADropDeletesTheDropAlone)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    WinGen& w = g();
    struct Choix {
        const char* nom;
        std::function<void()> choisir;
    };
    const Choix choix[] = {
        {"a marker inserted", [] { ASSERT_NO_FATAL_FAILURE(commande("MmarqueurAdd")); }},
        {"a slide picked on the time line", [this] { orvtest::cliquer(fenetre(), scenario(milieu(3) - 0.2, 140)); }},
    };
    double decalage = 0;  // two presses at one place would make a double click
    for (const Choix& c : choix) {
        SCOPED_TRACE(c.nom);
        orvtest::cliquer(fenetre(), scenario(milieu(3) + (decalage += 0.15), 10));
        ASSERT_NO_FATAL_FAILURE(c.choisir());
        ASSERT_TRUE(w.marqueurClic > 0 || w.diapoClic > 0);
        const QString marqueurs = valeur("select count(*) from marqueurs");
        const QString table = QStringLiteral("d%1").arg(w.diapo);
        const QString annotations = valeur("select count(*) from " + table);
        const double z = w.facteurZoom();
        fw::DragItem outil;
        outil.setRawData("creationAnno", "2");
        ASSERT_GE(fw::deliverDrop(w.cPlan, outil, int(std::ceil(100 * z)), int(std::ceil(80 * z))), 0);
        const int rect = w.annoSelect;
        ASSERT_GT(rect, 0);
        ASSERT_EQ(valeur("select count(*) from " + table).toInt(), annotations.toInt() + 1);

        ASSERT_TRUE(runUntil([] { return menu("Msupprimer")->Enabled(); }, 5s));
        ASSERT_NO_FATAL_FAILURE(commande("Msupprimer"));
        EXPECT_EQ(valeur("select count(*) from " + table), annotations) << "the dropped rectangle goes";
        EXPECT_EQ(valeur("select count(*) from diapositives"), "5") << "the slide stays";
        EXPECT_EQ(valeur("select count(*) from marqueurs"), marqueurs) << "the marker stays";
        ASSERT_NO_FATAL_FAILURE(commande("Mannuler"));
        EXPECT_EQ(valeur("select count(*) from " + table).toInt(), annotations.toInt() + 1)
            << "the undo brings the rectangle back";
        EXPECT_EQ(valeur("select count(*) from diapositives"), "5");
        EXPECT_EQ(valeur("select count(*) from marqueurs"), marqueurs);
    }
}

}  // namespace
