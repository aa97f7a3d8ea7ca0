// A project made through the start window's pages, with a rectangle dropped on its slide and two cursors, put
// in full screen from the menu and from the Escape key, played in virtual time: the presentation's plan shows
// the rectangle and the cursor where the play time puts them at two times, at the screen's scale; a click on
// the time bar moves playback; Escape brings the main window back at the play time, with its options.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "support/Tics.h"

#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"
#include "render/WinPE.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Picture.h"
#include "framework/media/PlayClock.h"
#include "framework/ui/DragDrop.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace orvtest;

class PleinEcranProjet : public ParcoursTempsVirtuel {
protected:

    static void touche(fw::Window& f, int cle, const QString& texte, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        orvtest::frapper(f.widget(), cle, texte, m);
    }
    static std::shared_ptr<fw::Picture> image(fw::Canvas& c)
    {
        auto pic = std::make_shared<fw::Picture>(c.Width(), c.Height());
        c.DrawInto(pic->Graphics(), 0, 0);
        pic->Graphics().end();
        return pic;
    }
    // Virtual time runs on; then the event loop turns until each playback timer has ticked (and repainted)
    // at the new time.
    static void jouer(double secondes)
    {
        WinGenPalette& p = WinGen::instance().palette;
        ASSERT_TRUE(runUntilTicked({&p.tCompteur, &p.tcurseur, &p.tanno},
                                   [&] { fw::PlayClock::advanceVirtualTime(secondes); }));
    }
};

TEST_F(PleinEcranProjet, FromTheMenuAndTheKeyPlayedClickedAndLeft)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Plein.orvalune", ton("ton.wav", 6.0)));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    App& a = app();
    // A rectangle dropped at slide (100, 80), and two cursors at 0 and 3 s.
    const double z = g.facteurZoom();
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, int(std::ceil(100 * z)), int(std::ceil(80 * z))), 0);
    const int rect = g.annoSelect;
    ASSERT_GT(rect, 0);
    objetsTemps::addCurseur(0.0, 100, 300);
    objetsTemps::addCurseur(3.0, 400, 300);
    ASSERT_EQ(dict::curseurListe.size(), 2u);
    g.inspecteur.CheckBox38.setValue(true);
    const dict::Record& r = dict::aProprietes[rect];
    const dict::Record& c1 = dict::cProprietes[dict::curseurListe[0]];

    fw::MenuItem* item = menu("MaffversPleinEcran");
    ASSERT_TRUE(item);
    fw::MenuHandlers::runEnableMenuItems();
    EXPECT_TRUE(item->Enabled());
    item->choose();
    ASSERT_TRUE(WinPE::isOpen());
    WinPE& pe = WinPE::instance();
    EXPECT_TRUE(g.PE);
    EXPECT_EQ(pe.PagePanel1.Value(), 0);
    ASSERT_TRUE(runUntil([&] { return pe.Visible() && pe.apparition.mode() == 0; }, 5s));
    EXPECT_FALSE(g.inspecteur.CheckBox38.Value()) << "the guides are put aside";
    const QRect ecran = pe.widget()->screen()->geometry();
    EXPECT_EQ(pe.cPlan.bounds(), WinPE::miseEnPage(ecran.size(), std::nullopt).canvas);
    const double s = pe.cPlan.Width() / 1024.0;
    ASSERT_DOUBLE_EQ(g.facteurZoom(), s) << "the screen's scale";

    // The rectangle's middle and the cursor's, at the presentation's scale, at 0.5 s and after the second cursor.
    const int ax = fw::toInt((r.real(4) + r.real(6) / 2) * s), ay = fw::toInt((r.real(5) + r.real(7) / 2) * s);
    // A colour at an opacity in per cent over the slide's background, as the canvas shows it.
    const auto sur = [](const fw::Color& fond, const fw::Color& c, int opacite, const fw::Color& vu) {
        const double o = opacite / 100.0;
        const auto canal = [&](int f, int v) { return f + (v - f) * o; };
        return std::abs(canal(fond.Red(), c.Red()) - vu.Red()) < 8 &&
               std::abs(canal(fond.Green(), c.Green()) - vu.Green()) < 8 &&
               std::abs(canal(fond.Blue(), c.Blue()) - vu.Blue()) < 8;
    };
    const auto curseurAu = [&](const std::shared_ptr<fw::Picture>& pic, int x) {
        const fw::Color fond = pic->RGBSurface().Pixel(2, 2);
        const fw::Color vu = pic->RGBSurface().Pixel(fw::toInt((x + 4) * s), fw::toInt(400 * s));
        return vu != fond && sur(fond, c1[9].ColorValue(), c1.integer(12), vu);
    };
    // With the cursor's interpolation on (a new project's setting), it slides from 100 to 400 over 3 s.
    const bool glisse = g.inspecteur.CheckBox33.Value() && g.inspecteur.CheckBox26.Value();
    const auto xCurseur = [&](double t) { return glisse ? 100 + fw::toInt(300 * t / 3.0) : 100; };
    touche(pe, Qt::Key_Space, QStringLiteral(" "));
    ASSERT_TRUE(g.lecture);
    ASSERT_NO_FATAL_FAILURE(jouer(0.5));
    auto pic = image(pe.cPlan);
    EXPECT_TRUE(sur(pic->RGBSurface().Pixel(2, 2), r[11].ColorValue(), r.integer(16), pic->RGBSurface().Pixel(ax, ay)))
        << "the rectangle at 0.5 s";
    EXPECT_TRUE(curseurAu(pic, xCurseur(0.5))) << "the first cursor, on its way";
    EXPECT_FALSE(curseurAu(pic, 400));
    ASSERT_NO_FATAL_FAILURE(jouer(3.0));
    EXPECT_NEAR(WinGen::SoundPlayerPosition(-1), 3.5, 0.05);
    EXPECT_EQ(pe.StaticText1.Text(), WinGen::Affcompteur(WinGen::SoundPlayerPosition(-1)));
    pic = image(pe.cPlan);
    EXPECT_TRUE(curseurAu(pic, 400)) << "the second cursor at 3.5 s";
    EXPECT_FALSE(curseurAu(pic, 100));

    // The time bar: a click at its quarter goes to 1.5 s and playing goes on.
    cliquerSur(pe.Canvas1.widget(), QPoint(pe.Canvas1.Width() / 4, 10));
    EXPECT_NEAR(WinGen::SoundPlayerPosition(-1), 1.5, 0.01);
    EXPECT_TRUE(g.lecture);
    ASSERT_NO_FATAL_FAILURE(jouer(0.25));
    EXPECT_TRUE(curseurAu(image(pe.cPlan), xCurseur(WinGen::SoundPlayerPosition(-1)))) << "the first cursor again";

    touche(pe, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(g.PE);
    EXPECT_FALSE(g.lecture) << "leaving pauses";
    EXPECT_TRUE(g.inspecteur.CheckBox38.Value()) << "the guides come back";
    EXPECT_EQ(g.palette.StaticText1.Text(), WinGen::Affcompteur(WinGen::SoundPlayerPosition(-1)));
    ASSERT_TRUE(runUntil([] { return !WinPE::isOpen(); }, 10s)) << "faded out and closed";
    EXPECT_DOUBLE_EQ(g.facteurZoom(), z) << "the main window's scale again";

    // Escape on the main window opens it again; Shift+Escape, without the video, the same here.
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        touche(g, Qt::Key_Escape, QStringLiteral("\x1b"), m);
        ASSERT_TRUE(WinPE::isOpen());
        EXPECT_TRUE(g.PE);
        WinPE::instance().fermeture();
        ASSERT_TRUE(runUntil([] { return !WinPE::isOpen(); }, 10s));
    }
    (void)a;
}

}  // namespace
