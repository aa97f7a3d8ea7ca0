// The main window's tool palette, transport and status controls, background-work row, timers and threads:
// names, places, containers, start states and texts; the palette's pages; the timers' periods and the threads'
// priorities; how the controls follow the window's resizing.

#include "app/MenuFixture.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinGenPalette.h"
#include "support/TestEnv.h"

#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Attendu {
    int no;
    const char* nom;
    int left, top, width, height;
    int page;            // of PagePanel3, from 1; 0 not on the palette
    const char* dans;    // container other than the window or the palette
    const char* suit;    // window edges followed
    bool visible, enabled;
    bool bascule;        // toggle bevel button
    const char16_t* texte;  // label text or caption in the default language
};
struct AttenduMinuteur {
    int no;
    const char* nom;
    int periode;
};
struct AttenduThread {
    int no;
    const char* nom;
    int priorite;
};

// Written from the layout tables (design size 1024 x 692), independently of the rows the code builds from.
const Attendu attendus[] = {
    {434, "coordonnees", 787, 517, 217, 21, 0, "", "RB", true, true, false, u"Informations"},
    {435, "Canvas13", 787, 555, 32, 32, 0, "", "RB", true, true, false, u""},
    {436, "Canvas14", 827, 555, 32, 32, 0, "", "RB", true, true, false, u""},
    {437, "StaticText2", 787, 606, 65, 20, 0, "", "RB", true, true, false, u"Volume"},
    {438, "SuperSlider2", 860, 608, 144, 17, 0, "", "RB", true, true, false, u""},
    {439, "SuperSlider3", 860, 642, 144, 17, 0, "", "RB", true, true, false, u""},
    {458, "PagePanel3", -72, 17, 117, 180, 0, "", "", true, true, false, u""},
    {459, "BevelButton112", 0, 45, 23, 21, 4, "", "", true, true, false, u""},
    {460, "BevelButton70", 0, 18, 23, 21, 1, "", "", true, true, false, u""},
    {461, "BevelButton71", 22, 18, 23, 21, 1, "", "", true, true, false, u""},
    {462, "BevelButton72", 0, 38, 23, 21, 1, "", "", true, true, false, u""},
    {463, "BevelButton73", 22, 58, 23, 21, 1, "", "", true, true, false, u""},
    {464, "BevelButton74", 0, 78, 23, 21, 1, "", "", true, true, false, u""},
    {465, "BevelButton75", 22, 98, 23, 21, 1, "", "", true, true, false, u""},
    {466, "BevelButton97", 0, 169, 23, 21, 1, "", "", true, true, false, u""},
    {467, "BevelButton98", 22, 169, 23, 21, 1, "", "", true, true, false, u""},
    {468, "BevelButton110", 22, 38, 23, 21, 1, "", "", true, true, false, u""},
    {469, "BevelButton111", 0, 118, 23, 21, 1, "", "", true, false, false, u""},
    {470, "SmartColorWell14", 0, 18, 23, 20, 3, "", "", true, true, false, u""},
    {471, "BevelButton76", 0, 18, 23, 21, 2, "", "", true, false, false, u""},
    {472, "BevelButton77", 22, 18, 23, 21, 2, "", "", true, false, false, u""},
    {473, "BevelButton78", 0, 45, 23, 21, 2, "", "", true, true, true, u""},
    {474, "BevelButton79", 22, 45, 23, 21, 2, "", "", true, true, true, u""},
    {475, "BevelButton80", 0, 65, 23, 21, 2, "", "", true, true, true, u""},
    {476, "BevelButton81", 22, 65, 23, 21, 2, "", "", true, true, true, u""},
    {477, "BevelButton82", 0, 85, 23, 21, 2, "", "", true, true, true, u""},
    {478, "BevelButton83", 22, 85, 23, 21, 2, "", "", true, true, true, u""},
    {479, "BevelButton84", 0, 112, 23, 21, 2, "", "", true, true, true, u""},
    {480, "BevelButton85", 22, 112, 23, 21, 2, "", "", true, false, true, u""},
    {481, "SmartColorWell15", 22, 18, 23, 20, 3, "", "", true, true, false, u""},
    {482, "SmartColorWell16", 0, 37, 23, 20, 3, "", "", true, true, false, u""},
    {483, "SmartColorWell17", 22, 37, 23, 20, 3, "", "", true, true, false, u""},
    {484, "SmartColorWell18", 0, 56, 23, 20, 3, "", "", true, true, false, u""},
    {485, "SmartColorWell19", 22, 56, 23, 20, 3, "", "", true, true, false, u""},
    {486, "SmartColorWell20", 0, 75, 23, 20, 3, "", "", true, true, false, u""},
    {487, "SmartColorWell21", 22, 75, 23, 20, 3, "", "", true, true, false, u""},
    {488, "BevelButton89", 0, 18, 23, 21, 4, "", "", true, true, false, u""},
    {489, "BevelButton90", 22, 18, 23, 21, 4, "", "", true, true, false, u""},
    {490, "BevelButton117", 0, 98, 23, 21, 1, "", "", true, true, false, u""},
    {491, "BevelButton115", 22, 118, 23, 21, 1, "", "", true, false, false, u""},
    {492, "BevelButton119", 0, 138, 23, 21, 1, "", "", true, true, false, u""},
    {493, "BevelButton120", 0, 58, 23, 21, 1, "", "", true, true, false, u""},
    {494, "BevelButton118", 22, 78, 23, 21, 1, "", "", true, true, true, u""},
    {495, "Canvas35", 5, 3, 13, 13, 0, "", "", true, true, false, u""},
    {496, "Canvas36", 27, 3, 13, 13, 0, "", "", true, true, false, u""},
    {497, "StaticText69", 104, 669, 207, 20, 0, "", "B", false, true, false, u"Calcul de l'aperçu de la forme d'onde"},
    {499, "Separator1", 776, 537, 248, 11, 0, "", "RB", true, true, false, u""},
    {500, "Separator3", 776, 501, 248, 11, 0, "", "RB", true, true, false, u""},
    {501, "ProgressBar1", 8, 673, 87, 15, 0, "", "B", false, true, false, u""},
    {502, "RoundRectangle1", 878, 555, 122, 32, 0, "", "RB", true, true, false, u""},
    {503, "StaticText1", 878, 561, 122, 20, 0, "RoundRectangle1", "RB", true, true, false, u"00:00:00"},
    {504, "PopupArrow2", 927, 659, 10, 10, 0, "", "RB", true, true, false, u""},
    {512, "StaticText161", 281, 669, 72, 20, 0, "", "B", false, true, false, u"Annuler"},
    {513, "buttonMacOSX1", 281, 669, 72, 19, 0, "StaticText161", "B", false, true, false, u""},
    {514, "AquaButton48", 787, 640, 65, 19, 0, "", "RB", true, true, false, u"Tempo"},
};
const AttenduMinuteur minuteursAttendus[] = {
    {417, "tCompteur", 50},
    {419, "tenrZoom", 100},
    {420, "tenrXY", 100},
    {421, "tenrAnno", 100},
    {422, "apparition", 1},
    {423, "disparition", 1},
    {424, "tEnrDiapoRedim", 100},
    {425, "tMarqueurDepla", 100},
    {426, "tCurseurDepla", 100},
    {427, "tCurseurDeplaPlan", 100},
    {428, "tCurseurDeformPlan", 100},
    {429, "tannoScenarioDepla", 100},
    {430, "tannoScenarioRedim", 100},
    {431, "tanno", 100},
    {432, "tZoom", 100},
    {443, "tFonctionDeplaPlan", 100},
    {444, "tfonctionScenarioDepla", 100},
    {445, "tfonctionScenarioRedim", 100},
    {448, "TdebutFin", 100},
    {449, "tHistoAnno", 100},
    {457, "tcurseur", 40},
    {509, "tPostitDepla", 100},
    {515, "tMultiDepla", 100},
};
const AttenduThread threadsAttendus[] = {
    {433, "tsearch", 1},
    {440, "dessinWF", 1},
    {441, "mPictureCalcul", 10},
    {511, "dessinSona", 1},
};

// A window holding the palette layout, its frame set before or after the controls are made.
struct Fenetre : fw::Window {
    explicit Fenetre(bool tailleAvant)
    {
        if (tailleAvant) setSize(1024, 692);
        palette = std::make_unique<WinGenPalette>(static_cast<fw::Window&>(*this));
        if (!tailleAvant) setSize(1024, 692);
    }
    std::unique_ptr<WinGenPalette> palette;
};

QString texteDe(fw::Control* c)
{
    if (auto* s = dynamic_cast<fw::StaticText*>(c)) return s->Text();
    if (auto* a = dynamic_cast<AquaButton*>(c)) return a->Caption();
    if (auto* b = dynamic_cast<fw::BevelButton*>(c)) return b->Caption();
    return {};
}

bool bordsSuivis(fw::Control* c, const char* suit)
{
    const QString s = QString::fromLatin1(suit);
    return c->LockLeft() == s.contains('L') && c->LockTop() == s.contains('T') &&
           c->LockRight() == s.contains('R') && c->LockBottom() == s.contains('B');
}

using PaletteLayout = orvtest::TempHomeTest;

TEST_F(PaletteLayout, EveryControlHasItsNamePlaceContainerStateAndText)
{
    for (bool tailleAvant : {true, false}) {
        SCOPED_TRACE(tailleAvant ? "frame set first" : "frame set after");
        Fenetre w(tailleAvant);
        fw::Control* palette = w.control("PagePanel3");
        ASSERT_EQ(palette, &w.palette->PagePanel3);
        for (const Attendu& a : attendus) {
            SCOPED_TRACE(a.nom);
            fw::Control* c = w.control(QString::fromLatin1(a.nom));
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->Index(), -1);
            EXPECT_EQ(c->bounds(), QRect(a.left, a.top, a.width, a.height));
            fw::Control* dans = a.page ? palette : (*a.dans ? w.control(QString::fromLatin1(a.dans)) : nullptr);
            EXPECT_EQ(c->Parent(), dans);
            EXPECT_EQ(c->PanelIndex(), a.page ? a.page - 1 : -1);
            EXPECT_TRUE(bordsSuivis(c, a.suit));
            EXPECT_EQ(c->Visible(), a.visible);
            EXPECT_EQ(c->Enabled(), a.enabled);
            EXPECT_EQ(texteDe(c), QString::fromUtf16(a.texte));
            if (auto* b = dynamic_cast<fw::BevelButton*>(c)) {
                EXPECT_EQ(b->ButtonType(), a.bascule ? 1 : 0);
                EXPECT_FALSE(b->Value());
                EXPECT_EQ(b->HasMenu(), 0);
            }
        }
        // Palette settings shared by every button and well.
        EXPECT_EQ(w.palette->PagePanel3.PageCount(), 11);
        EXPECT_EQ(w.palette->PagePanel3.Value(), 0);
        EXPECT_EQ(w.palette->SmartColorWell18.Margin, 3);
        EXPECT_FALSE(w.palette->SmartColorWell18.EnableColorDrag);
        // The canvases' own settings that the table rows carry in words.
        EXPECT_EQ(w.palette->SuperSlider2.Minimum, 0);
        EXPECT_EQ(w.palette->SuperSlider2.Maximum, 100);
        EXPECT_EQ(w.palette->SuperSlider2.value, 100);
        EXPECT_EQ(w.palette->SuperSlider3.value, 50);
        EXPECT_EQ(w.palette->ProgressBar1.Maximum(), 100);
        EXPECT_EQ(w.palette->ProgressBar1.Value(), 0);
        EXPECT_EQ(w.palette->PopupArrow2.Facing(), 2);
        EXPECT_EQ(w.palette->buttonMacOSX1.iKind, 33);
        EXPECT_TRUE(w.palette->StaticText1.Bold());
        EXPECT_EQ(w.palette->StaticText1.TextSize(), 14);
        EXPECT_TRUE(w.palette->coordonnees.Multiline());
        EXPECT_EQ(w.palette->StaticText69.TextColor(), fw::Color(0x5F, 0x5F, 0x5F));
        ASSERT_NE(w.palette->Canvas35.Backdrop(), nullptr);
        EXPECT_EQ(w.palette->Canvas35.Backdrop()->Width(), 13);
    }
}

TEST_F(PaletteLayout, TimersStartOffWithTheirPeriodAndThreadsWithTheirPriority)
{
    Fenetre w(true);
    for (const AttenduMinuteur& m : minuteursAttendus) {
        SCOPED_TRACE(m.nom);
        auto* t = dynamic_cast<fw::WindowTimer*>(w.control(QString::fromLatin1(m.nom)));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t, w.palette->minuteur(QString::fromLatin1(m.nom)));
        EXPECT_EQ(int(t->Period), m.periode);
        EXPECT_EQ(int(t->Mode), 0);
    }
    EXPECT_EQ(std::size(minuteursAttendus), 23u);
    for (const AttenduThread& a : threadsAttendus) {
        SCOPED_TRACE(a.nom);
        fw::Thread* t = w.palette->thread(QString::fromLatin1(a.nom));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Priority, a.priorite);
        EXPECT_EQ(t->StackSize, 0);
        EXPECT_EQ(t->State(), fw::Thread::NotRunning);
    }
    EXPECT_EQ(std::size(threadsAttendus), 4u);
}

TEST_F(PaletteLayout, TimersFireAtTheirPeriodOnceSwitchedOn)
{
    Fenetre w(true);
    int ticks50 = 0, ticks40 = 0;
    w.palette->tCompteur.Action = [&] { ++ticks50; };
    w.palette->tcurseur.Action = [&] { ++ticks40; };
    ASSERT_TRUE(orvtest::runTicks(std::chrono::milliseconds(50)));
    EXPECT_EQ(ticks50 + ticks40, 0);  // off at creation
    w.palette->tCompteur.Mode = 2;
    w.palette->tcurseur.Mode = 2;
    // They fire, and no faster than their periods (a busy machine only makes them later).
    QElapsedTimer montre;
    montre.start();
    ASSERT_TRUE(orvtest::runUntil([&] { return ticks50 >= 4 && ticks40 >= 5; }));
    EXPECT_GE(montre.elapsed(), 180);
    EXPECT_GE(montre.elapsed() / ticks50, 45);
    EXPECT_GE(montre.elapsed() / ticks40, 36);
}

TEST_F(PaletteLayout, ThePaletteShowsTheButtonsOfItsPageOnly)
{
    Fenetre w(true);
    fw::PagePanel& p = w.palette->PagePanel3;
    w.Show();
    for (int valeur = 0; valeur < 11; ++valeur) {
        p.setValue(valeur);
        ASSERT_EQ(p.Value(), valeur);
        int montres = 0;
        for (const Attendu& a : attendus) {
            if (!a.page) continue;
            fw::Control* c = w.control(QString::fromLatin1(a.nom));
            const bool montre = a.page == valeur + 1;
            EXPECT_EQ(c->isShown(), montre) << a.nom << " at Value " << valeur;
            EXPECT_EQ(c->widget() && c->widget()->isVisible(), montre) << a.nom << " at Value " << valeur;
            montres += montre;
        }
        // Page 1 holds the 15 drawing tools; page 11, shown while the window is locked, nothing.
        if (valeur == 0) {
            EXPECT_EQ(montres, 15);
        }
        if (valeur >= 4) {
            EXPECT_EQ(montres, 0);
        }
    }
    // The arrows and the status controls are on the window, whatever the page.
    EXPECT_TRUE(w.palette->Canvas35.isShown());
    EXPECT_TRUE(w.palette->coordonnees.isShown());
    EXPECT_FALSE(w.palette->ListBox2.isShown());
}

TEST_F(PaletteLayout, ResizingMovesTheStatusCornerAndTheBottomRowOnly)
{
    Fenetre w(true);
    w.setSize(1224, 792);
    for (const Attendu& a : attendus) {
        SCOPED_TRACE(a.nom);
        const QString s = QString::fromLatin1(a.suit);
        const int dx = s.contains('R') ? 200 : 0, dy = s.contains('B') ? 100 : 0;
        EXPECT_EQ(w.control(QString::fromLatin1(a.nom))->bounds(),
                  QRect(a.left + dx, a.top + dy, a.width, a.height));
    }
    // The quick-cursor list follows the left and bottom edges and stays outside the window.
    EXPECT_EQ(w.palette->ListBox2.bounds(), QRect(1131, 831, 217, 211));
}

TEST_F(PaletteLayout, TheCancelButtonShowsItsCaptionLabelAndTakesThePresses)
{
    Fenetre w(true);
    WinGenPalette& p = *w.palette;
    p.StaticText161.setVisible(true);
    p.buttonMacOSX1.setVisible(true);
    w.Show();
    ASSERT_TRUE(p.buttonMacOSX1.isShown());
    // The label lies over the face it captions, and a press in it reaches the button.
    const QWidget* sous = w.content()->childAt(p.buttonMacOSX1.bounds().center());
    EXPECT_EQ(sous, p.buttonMacOSX1.widget());
    const QWidgetList enfants = [&] {
        QWidgetList l;
        for (QObject* o : w.content()->children())
            if (auto* wd = qobject_cast<QWidget*>(o)) l << wd;
        return l;
    }();
    EXPECT_GT(enfants.indexOf(p.StaticText161.widget()), enfants.indexOf(p.buttonMacOSX1.widget()));
    // Hiding the caption hides the button that lies in it.
    p.StaticText161.setVisible(false);
    EXPECT_FALSE(p.buttonMacOSX1.isShown());
}

TEST_F(PaletteLayout, QuickCursorListIsAHiddenFourColumnStore)
{
    Fenetre w(true);
    fw::ListBox& l = w.palette->ListBox2;
    EXPECT_FALSE(l.Visible());
    EXPECT_EQ(l.bounds(), QRect(1131, 731, 217, 211));
    ASSERT_EQ(l.ColumnCount(), 4);
    EXPECT_TRUE(l.HasHeading());
    EXPECT_EQ(l.Heading(0), "X");
    EXPECT_EQ(l.Heading(3), "Diapo");
    EXPECT_EQ(l.ListCount(), 0);
    l.AddRow(QStringList{"12", "34", "1.5", "7"});
    EXPECT_EQ(l.Cell(0, 2), "1.5");
    EXPECT_EQ(l.SelectionType(), 0);
}

// The buttons' icons come with the window's making, before its Open: a window built ahead draws them while the
// user is not yet waiting for it.
TEST_F(PaletteLayout, ToolbarIsTheWindowsWithItsItemsAndIconsComeWithTheWindow)
{
    Fenetre w(true);
    EXPECT_EQ(w.toolbar(), &w.palette->tbWinGen1);
    ASSERT_EQ(w.palette->tbWinGen1.Count(), 13);
    EXPECT_EQ(w.palette->tbWinGen1.Item(8)->Name(), "ToolItem5");
    ASSERT_NE(w.palette->BevelButton70.Icon(), nullptr);
    const auto avant = w.palette->BevelButton70.Icon();
    w.runOpen();
    EXPECT_EQ(w.palette->BevelButton70.Icon(), avant);
    EXPECT_NE(w.palette->BevelButton70.Icon(), w.palette->BevelButton71.Icon());
    // The palette goes before its window: the window no longer holds the toolbar.
    w.palette.reset();
    EXPECT_EQ(w.toolbar(), nullptr);
}

class PaletteDansWinGen : public orvtest::MenuProjetTest {};

TEST_F(PaletteDansWinGen, TheMainWindowHoldsEveryControlOnceInItsPlaceAndItsOwnFadeInTimer)
{
    WinGen& w = WinGen::instance();
    WinGenPalette& p = w.palette;
    const int dx = w.Width() - WinGenPalette::largeurDessin, dy = w.Height() - WinGenPalette::hauteurDessin;
    auto fois = [&w](const char* nom) {
        int n = 0;
        for (int k = 0; k < w.ControlCount(); ++k)
            n += w.Control(k)->Name().compare(QLatin1String(nom), Qt::CaseInsensitive) == 0;
        return n;
    };
    for (const Attendu& a : attendus) {
        SCOPED_TRACE(a.nom);
        EXPECT_EQ(fois(a.nom), 1);
        const QString s = QString::fromLatin1(a.suit);
        EXPECT_EQ(w.control(QString::fromLatin1(a.nom))->bounds(),
                  QRect(a.left + (s.contains('R') ? dx : 0), a.top + (s.contains('B') ? dy : 0), a.width, a.height));
    }
    for (const AttenduMinuteur& m : minuteursAttendus) {
        SCOPED_TRACE(m.nom);
        EXPECT_EQ(fois(m.nom), 1);
        ASSERT_NE(p.minuteur(QString::fromLatin1(m.nom)), nullptr);
        EXPECT_EQ(int(p.minuteur(QString::fromLatin1(m.nom))->Period), m.periode);
    }
    EXPECT_EQ(&p.apparition(), &w.apparition);
    EXPECT_EQ(w.toolbar(), &p.tbWinGen1);
}

}  // namespace
