// A project made through the start window's pages and played as a user plays it: the play/pause button, the
// counter and the play line following the play head on the wall clock (no sound device here, which the
// information line says once), the pause, the recording played to its end and brought back to the start,
// and the navigation list of the toolbar moving the play position.

#include "ParcoursFixture.h"

#include "mainwindow/playback/Navigation.h"
#include "texts/tradErreurs.h"
#include "texts/tradMenuWinGen.h"

#include "framework/media/Movie.h"
#include "framework/ui/Toolbar.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

class LectureProjet : public Parcours {};

TEST_F(LectureProjet, PlayingMovesEveryViewAndTheEndBringsThemBack)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Lecture.orvalune", ton("ton.wav", 2.0)));
    WinGen& g = WinGen::instance();
    WinGenPalette& p = g.palette;
    ASSERT_FALSE(g.lecture);

    cliquer(p.Canvas14);
    ASSERT_TRUE(g.lecture);
    EXPECT_EQ(p.tCompteur.mode(), 2);
    EXPECT_EQ(p.tcurseur.mode(), 2);
    EXPECT_EQ(p.coordonnees.Text(), tradErreurs::TsansSortieAudio()) << "no device: said in the information line";
    {
        // Whole within the line's frame, above the transport: the wrapped text is no taller than the label.
        const QLabel* l = p.coordonnees.label();
        ASSERT_TRUE(l);
        const QRect texte = QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 1000),
                                                                 Qt::TextWordWrap | Qt::AlignHCenter, l->text());
        EXPECT_EQ(l->text(), tradErreurs::TsansSortieAudio());
        EXPECT_LE(texte.height(), l->height()) << "the notice is cut";
        EXPECT_LE(texte.width(), l->width());
    }
    ASSERT_TRUE(runUntil([&] { return p.StaticText1.Text() >= QStringLiteral("00:00:50"); }, 10s));
    EXPECT_TRUE(g.lcurseur.Visible());
    EXPECT_GT(g.lcurseur.Left(), g.cScenario.Left()) << "the play line has left the start";

    cliquer(p.Canvas14);
    EXPECT_FALSE(g.lecture);
    const double arret = WinGen::SoundPlayerPosition(-1);
    ASSERT_TRUE(runTicks(20ms, 10));  // the clock's watch period
    EXPECT_DOUBLE_EQ(WinGen::SoundPlayerPosition(-1), arret) << "paused";
    // The menus follow the pause with no menu opened: at 0.5 s a slide or a marker can be inserted and
    // playback stopped, and the items' actions (what a shortcut or a screen reader presses) say so too.
    for (const char* nom : {"MdiapoAdd", "MmarqueurAdd", "Mstop"}) {
        EXPECT_TRUE(runUntil([&] { return menu(nom)->Enabled(); }, 2s)) << nom;
        EXPECT_TRUE(menu(nom)->action()->isEnabled()) << nom;
    }
    EXPECT_EQ(menu("Mlecture")->Text(), tradMenuWinGen::Tn1());

    // Said once: a second start leaves the information line to others.
    p.coordonnees.setText(QStringLiteral("x"));
    cliquer(p.Canvas14);
    EXPECT_EQ(p.coordonnees.Text(), QStringLiteral("x"));
    ASSERT_TRUE(runUntil([&] { return !g.lecture; }, 10s)) << "the end of the sound stops playback";
    EXPECT_DOUBLE_EQ(WinGen::SoundPlayerPosition(-1), 0.0);
    EXPECT_EQ(p.StaticText1.Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(p.tCompteur.mode(), 0);

    // The toolbar's navigation item shows the list; its slide row moves the play position.
    fw::ToolItem* item = p.tbWinGen1.item(QStringLiteral("ToolItem5"));
    ASSERT_TRUE(item);
    item->push();
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 16);
    fw::Canvas& liste = g.Canvas34();
    ASSERT_TRUE(runUntil([&] { return g.navigationCategorieH[1] > 0; }, 5s)) << "painted on its page";
    cliquer(liste, QPoint(5, g.navigationCategorieH[1] + 10));
    ASSERT_TRUE(runUntil([&] { return g.navigationCategorie == 1; }, 5s));
    cliquer(liste, QPoint(5, g.navigationCategorieH[0] + 10));
    ASSERT_TRUE(runUntil([&] { return g.navigationCategorie == 0 && g.navigationCategorieItemNbr == 1; }, 5s));
    cliquer(liste, QPoint(5, g.navigationItemH[1] + 10));
    EXPECT_NEAR(WinGen::SoundPlayerPosition(-1), 0.1, 1e-3) << "0.1 s after the slide's start";
    EXPECT_EQ(p.StaticText1.Text(), QStringLiteral("00:00:10"));
}

}  // namespace
