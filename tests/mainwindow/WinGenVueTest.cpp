// The main window's frame and its view area and time line: every control by name with its place, container,
// page, edges and start state; the 4:3 sheets at the sizes of the window's range; the limits of the frame.

#include "stores/StoresFixture.h"
#include "mainwindow/WinGen.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/Separator.h"
#include "framework/ui/StaticText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives the real main window through its single instance and compares what it reports with tables
// of expected numbers. A test first sets a size, then reads control positions straight back, so
// the resizing has to be finished when setSize returns. The rows below are checked by looking each
// control up by name, while the later tests derive their figures from the same design size or
// carry their own table of sizes. The last test is apart: it calls a static function and needs no
// window.
struct Attendu {
    const char* nom;
    const char* conteneur;  // "" for the window
    int page;               // of PagePanel4, from 1; 0 for none
    // Measured from the window, not from the container: cScenario lies in scenarioFond and both
    // have 66, 506.
    int left, top, width, height;
    // The edges the control is locked to, any of L, T, R and B; an empty text means that none is
    // locked.
    const char* suit;
    // The control's own flags. A control on a hidden page still has visible true, as cGraphique
    // does.
    bool visible, enabled;
};

// Read from the layout tables at the design size 1024 x 692, by a reader of its own.
const Attendu attendus[] = {
    {"PagePanel4", "", 0, 44, 0, 732, 507, "LTRB", true, true},
    {"fondGris", "PagePanel4", 1, 44, 1, 731, 505, "LTRB", true, true},
    {"fondBlanc", "fondGris", 1, 44, 1, 632, 504, "", true, true},
    {"cPlan", "fondBlanc", 1, 45, 1, 631, 503, "LTRB", true, true},
    {"cGraphique", "PagePanel4", 2, 44, 0, 732, 470, "LTRB", true, true},
    {"zoomGraphique", "PagePanel4", 2, 542, 487, 214, 17, "RB", true, true},
    {"Canvas45", "PagePanel4", 2, 759, 485, 16, 16, "RB", true, true},
    {"Canvas46", "PagePanel4", 2, 522, 487, 16, 16, "RB", true, true},
    {"ScrollBar2", "PagePanel4", 2, 44, 470, 731, 13, "LRB", true, false},
    {"fondGris1", "PagePanel4", 3, 44, 1, 731, 505, "LTRB", true, true},
    {"fondBlanc2", "PagePanel4", 3, 182, 0, 492, 506, "", true, true},
    {"cSonagramme", "fondBlanc2", 3, 182, 0, 492, 506, "LTRB", true, true},
    {"Canvas2", "", 0, 47, 533, 20, 20, "LB", true, true},
    {"Canvas3", "", 0, 47, 558, 20, 20, "LB", true, true},
    {"Canvas4", "", 0, 47, 583, 20, 20, "LB", true, true},
    {"Canvas5", "", 0, 47, 608, 20, 20, "LB", true, true},
    {"Canvas6", "", 0, 47, 633, 20, 20, "LB", true, true},
    {"Canvas24", "", 0, 23, 533, 20, 20, "LB", true, true},
    {"Canvas25", "", 0, 23, 558, 20, 20, "LB", true, true},
    {"Canvas26", "", 0, 23, 583, 20, 20, "LB", true, true},
    {"Canvas27", "", 0, 23, 608, 20, 20, "LB", true, true},
    {"Canvas7", "", 0, 23, 633, 20, 20, "LB", true, true},
    {"scenarioFond", "", 0, 66, 506, 710, 150, "LRB", true, true},
    {"cScenario", "scenarioFond", 0, 66, 506, 710, 150, "LRB", true, true},
    {"lcurseur", "cScenario", 0, 66, 506, 2, 150, "B", false, true},
    {"ScrollBar1", "", 0, 66, 656, 710, 13, "LRB", true, false},
    {"zoomDiapo", "", 0, 14, 224, 17, 255, "TB", false, true},
    {"cFonction", "", 0, 4, 558, 12, 21, "B", true, true},
    {"cAnno", "", 0, 2, 584, 17, 17, "B", true, true},
    {"BevelButton91", "", 0, -1, 506, 24, 20, "B", true, true},
    {"BevelButton92", "", 0, -1, 533, 23, 20, "B", true, true},
    {"BevelButton93", "", 0, -1, 608, 23, 20, "B", true, true},
    {"BevelButton94", "", 0, -1, 633, 23, 20, "B", true, true},
    {"BevelButton96", "", 0, 44, 506, 23, 20, "B", true, false},
    {"BevelButton104", "", 0, 22, 506, 23, 20, "B", true, true},
    {"zoomScenario", "", 0, 543, 671, 214, 17, "RB", true, true},
    {"Canvas40", "", 0, 760, 669, 16, 16, "RB", true, true},
    {"Canvas41", "", 0, 523, 671, 16, 16, "RB", true, true},
    {"Canvas42", "", 0, 15, 202, 16, 16, "", true, true},
    {"Canvas43", "", 0, 10, 486, 16, 16, "B", true, true},
};

// The sheets and their canvases get their place from the resizing, not from the design rows.
bool placeParLeRedimensionnement(const char* nom)
{
    // Only place and size are skipped for these four; their container, page, locks and flags are
    // still compared. The fondBlanc row says 44 and 632 wide, for example, while the resizing
    // gives 73 and 672 at the same window size.
    for (const char* n : {"fondBlanc", "cPlan", "fondBlanc2", "cSonagramme"})
        if (std::strcmp(n, nom) == 0) return true;
    return false;
}

// The page of PagePanel4 a control lies on, through its containers.
int pageDe(const fw::Control* c)
{
    // Climbs until the parent is the panel itself, because only a direct child's PanelIndex is
    // read. For cPlan the climb goes through fondBlanc to fondGris, whose index 0 becomes page 1.
    // PagePanel4 and controls outside it run out of parents and give 0.
    for (; c && c->Parent(); c = c->Parent())
        if (c->Parent()->Name() == QLatin1String("PagePanel4")) return c->PanelIndex() + 1;
    return 0;
}

class WinGenVue : public orvtest::FenetresDemarreesTest {
protected:
    // The window back at its design size, as the layout rows give it.
    WinGen& aLaTailleDuDessin()
    {
        WinGen& w = WinGen::instance();
        // The table rows, and sums such as 710 + 100 further down, hold only when counted from
        // this size.
        w.setSize(1024, 692);
        return w;
    }
};

TEST_F(WinGenVue, EveryControlOfTheLayoutHasItsPlacePageEdgesAndStartState)
{
    WinGen& w = aLaTailleDuDessin();
    // Stops here if the size was not taken, since every place below would then differ for that one
    // reason.
    ASSERT_EQ(w.Width(), 1024);
    ASSERT_EQ(w.Height(), 692);
    for (const Attendu& a : attendus) {
        SCOPED_TRACE(a.nom);
        fw::Control* c = w.control(QString::fromLatin1(a.nom));
        // Fatal, because the pointer is used from here on; a wrong value further down only marks
        // its row and lets the others run.
        ASSERT_NE(c, nullptr);
        if (*a.conteneur) {
            ASSERT_NE(c->Parent(), nullptr);
            EXPECT_EQ(c->Parent()->Name(), QString::fromLatin1(a.conteneur));
        } else {
            EXPECT_EQ(c->Parent(), nullptr);
        }
        EXPECT_EQ(pageDe(c), a.page);
        if (!placeParLeRedimensionnement(a.nom)) {
            EXPECT_EQ(c->Left(), a.left);
            EXPECT_EQ(c->Top(), a.top);
            EXPECT_EQ(c->Width(), a.width);
            EXPECT_EQ(c->Height(), a.height);
        }
        const QString suit = QString::fromLatin1(a.suit);
        // Each lock is compared both ways, so a lock too many fails just as a missing one does.
        EXPECT_EQ(c->LockLeft(), suit.contains('L'));
        EXPECT_EQ(c->LockTop(), suit.contains('T'));
        EXPECT_EQ(c->LockRight(), suit.contains('R'));
        EXPECT_EQ(c->LockBottom(), suit.contains('B'));
        EXPECT_EQ(c->Visible(), a.visible);
        EXPECT_EQ(c->Enabled(), a.enabled);
    }
}

TEST_F(WinGenVue, TheFrameShowsTheSlideViewAndHasNoCloseBox)
{
    WinGen& w = aLaTailleDuDessin();
    // The panel counts its pages from 0, whereas the table's page column counts from 1.
    EXPECT_EQ(w.PagePanel4.Value(), 0);
    EXPECT_EQ(w.PagePanel4.PageCount(), 3);
    EXPECT_FALSE(w.CloseButton());
    EXPECT_TRUE(w.Resizeable());
    EXPECT_EQ(w.MinWidth(), WinGen::kLargeurMin);
    EXPECT_EQ(w.MinHeight(), WinGen::kHauteurMin);
    EXPECT_EQ(w.MaxWidth(), 1422);
    EXPECT_EQ(w.MaxHeight(), 968);
    // The window must be shown before isShown is asked, since that depends on more than the
    // control's own flag: cGraphique is visible in the table, yet is not shown while its page is
    // behind.
    w.Show();
    EXPECT_TRUE(w.cPlan.isShown());
    EXPECT_TRUE(w.fondGris.isShown());
    EXPECT_FALSE(w.cGraphique.isShown());
    EXPECT_FALSE(w.cSonagramme.isShown());
    EXPECT_FALSE(w.zoomGraphique.isShown());
    // Value 2 is the third page, the one the table gives for cSonagramme.
    w.PagePanel4.setValue(2);
    EXPECT_TRUE(w.cSonagramme.isShown());
    EXPECT_FALSE(w.cPlan.isShown());
}

TEST_F(WinGenVue, ResizingKeepsBothSheetsAt4By3CentredInTheirSurrounds)
{
    struct Cas {
        int W, H;
        // The 4:3 area found in the surround, one pixel larger each way than the sheet drawn from
        // it: 673 x 505 gives a sheet of 672 x 504.
        int t0, t1;          // taillePlan
        int l, t, w, h;      // fondBlanc
    };
    // At 1024 x 692 the surround is 731 x 505. Height decides: 505 * 4 / 3 is 673, which fits in
    // 731. The sheet is 672 wide, so its left is 44 + (731 - 672) / 2 = 73. At 1024 x 968 the
    // surround is 731 x 781 and width decides: 731 * 3 / 4 is 548, the sheet is 730 x 547 and its
    // top is 1 + (781 - 547) / 2 = 118.
    const Cas cas[] = {
        {1024, 692, 673, 505, 73, 1, 672, 504},
        {1422, 968, 1041, 781, 88, 1, 1040, 780},
        {1422, 800, 817, 613, 200, 1, 816, 612},
        {1024, 968, 731, 548, 44, 118, 730, 547},
        {1200, 692, 673, 505, 161, 1, 672, 504},
    };
    WinGen& w = WinGen::instance();
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        w.setSize(c.W, c.H);
        ASSERT_EQ(w.Width(), c.W);
        ASSERT_EQ(w.Height(), c.H);
        // The margins are those of the design size, 1024 - 731 = 293 and 692 - 505 = 187, and stay
        // fixed because fondGris is locked to all four edges.
        EXPECT_EQ(w.fondGris.Width(), c.W - 293);
        EXPECT_EQ(w.fondGris.Height(), c.H - 187);
        EXPECT_EQ(w.taillePlan[0], c.t0);
        EXPECT_EQ(w.taillePlan[1], c.t1);
        EXPECT_EQ(QRect(w.fondBlanc.Left(), w.fondBlanc.Top(), w.fondBlanc.Width(), w.fondBlanc.Height()),
                  QRect(c.l, c.t, c.w, c.h));
        // The sonogram sheet: same size, centred in its own surround; its canvas covers it.
        EXPECT_EQ(w.fondBlanc2.Width(), c.w);
        EXPECT_EQ(w.fondBlanc2.Height(), c.h);
        // Whole-number division: an odd remainder leaves its extra pixel at the right, and in the
        // next check at the bottom.
        EXPECT_EQ(w.fondBlanc2.Left(), w.fondGris1.Left() + (w.fondGris1.Width() - c.w) / 2);
        EXPECT_EQ(w.fondBlanc2.Top(), w.fondGris1.Top() + (w.fondGris1.Height() - c.h) / 2);
        EXPECT_EQ(QRect(w.cSonagramme.Left(), w.cSonagramme.Top(), w.cSonagramme.Width(), w.cSonagramme.Height()),
                  QRect(w.fondBlanc2.Left(), w.fondBlanc2.Top(), c.w, c.h));
        // The slide canvas covers its sheet less a pixel at the left and at the bottom.
        EXPECT_EQ(QRect(w.cPlan.Left(), w.cPlan.Top(), w.cPlan.Width(), w.cPlan.Height()),
                  QRect(c.l + 1, c.t, c.w - 1, c.h - 1));
        EXPECT_FALSE(w.redimWindowEnCours) << "the final pass ends every change of size";
        // No undo step is prepared for a change of size.
        EXPECT_FALSE(w.xyEnr);
        EXPECT_EQ(int(w.palette.tenrXY.Mode), 0);
    }
}

TEST_F(WinGenVue, TheWindowStaysWithinItsLimitsAndTheTimeLineFollowsTheEdges)
{
    WinGen& w = aLaTailleDuDessin();
    const struct {
        int W, H, attenduW, attenduH;
    } limites[] = {{900, 600, WinGen::kLargeurMin, WinGen::kHauteurMin}, {2000, 1200, 1422, 968}, {1300, 700, 1300, 700}};
    for (const auto& l : limites) {
        w.setSize(l.W, l.H);
        EXPECT_EQ(w.Width(), l.attenduW) << l.W;
        EXPECT_EQ(w.Height(), l.attenduH) << l.H;
    }

    // Comes after 1300 x 700, not after the design size, so the sums below also show that being
    // held at a limit has not shifted the controls.
    w.setSize(1024 + 100, 692 + 40);
    // Locked left and right, a control takes the 100 as width; locked right only, as zoomScenario
    // is, it moves by 100; locked left, as Canvas2 is, it stays. The 40 of height works the same
    // way with top and bottom.
    EXPECT_EQ(w.cScenario.Width(), 710 + 100);
    EXPECT_EQ(w.scenarioFond.Width(), 710 + 100);
    EXPECT_EQ(w.ScrollBar1.Width(), 710 + 100);
    EXPECT_EQ(w.zoomScenario.Left(), 543 + 100);
    EXPECT_EQ(w.Canvas40.Left(), 760 + 100);
    EXPECT_EQ(w.Canvas41.Left(), 523 + 100);
    EXPECT_EQ(w.Canvas2.Left(), 47);
    EXPECT_EQ(w.Canvas2.Top(), 533 + 40);
    EXPECT_EQ(w.BevelButton94.Top(), 633 + 40);
    EXPECT_EQ(w.zoomDiapo.Height(), 255 + 40) << "the slide zoom follows top and bottom";
}

TEST_F(WinGenVue, InspectorPageOneSharesItsHeightBetweenItsTwoLists)
{
    WinGen& w = WinGen::instance();
    // The four controls of inspector page 1 the resizing places.
    fw::ListBox& liste1 = w.inspecteur.ListBox1;
    fw::StaticText& titre = w.inspecteur.StaticText94;
    fw::Separator& separateur = w.inspecteur.Separator9;
    fw::ListBox& liste4 = w.inspecteur.ListBox4;
    // The first list starts at 269 and each list gets (H - 509) / 2. For 692 that is 183 / 2 = 91,
    // so the first list ends at 360; the title follows 8 below, the separator 19 below and the
    // second list 37 below, at 397.
    const struct {
        int W, H, h, titreTop, separateurTop, liste4Top;
    } cas[] = {{1024, 692, 91, 368, 379, 397}, {1422, 968, 229, 506, 517, 535}, {1422, 800, 145, 422, 433, 451},
               {1024, WinGen::kHauteurMin, 73, 350, 361, 379}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.H);
        // Going through one pixel more makes the height change on the way to c.H even if the
        // window already had it. At 968 the extra pixel is held back by the maximum, but the row
        // before leaves the window at 692, so the height changes there too.
        w.setSize(c.W, c.H + 1);
        w.setSize(c.W, c.H);
        EXPECT_EQ(liste1.Top(), 269);
        EXPECT_EQ(liste1.Height(), c.h);
        EXPECT_EQ(titre.Top(), c.titreTop);
        EXPECT_EQ(separateur.Top(), c.separateurTop);
        EXPECT_EQ(liste4.Top(), c.liste4Top);
        EXPECT_EQ(liste4.Height(), c.h);
        // When H - 509 is odd, the pixel that cannot be shared stays under the second list: for
        // 692 it ends at 397 + 91 = 488, which is 692 - 204.
        EXPECT_EQ(liste4.Top() + liste4.Height(), c.H - ((c.H - 509) % 2 ? 204 : 203));
    }
}

TEST(WinGenPlacement, TheOpeningPlacesTheWindowForTheScreen)
{
    // The screen size, then the rectangle expected for it. On 1440 x 900 the width stops at the
    // maximum of 1422, and the 100 kept at the top leaves 800. On 800 x 600 the minimum size wins,
    // although the window then reaches past the screen.
    const struct {
        int sw, sh;
        QRect attendu;
    } cas[] = {
        {1024, 768, QRect(0, 100, 1024, 668)},  // the placement then fits it to the free area
        {1024, 700, QRect(0, 100, 1024, WinGen::kHauteurMin)},  // 600 is below the minimum height: raised
        {800, 600, QRect(0, 100, WinGen::kLargeurMin, WinGen::kHauteurMin)},
        {1440, 900, QRect(0, 100, 1422, 800)},
        {1920, 1200, QRect(0, 100, 1422, 968)},
        {1280, 1024, QRect(0, 100, 1280, 968)},
    };
    for (const auto& c : cas) EXPECT_EQ(WinGen::placementOuverture(c.sw, c.sh), c.attendu) << c.sw << "x" << c.sh;
}

}  // namespace
