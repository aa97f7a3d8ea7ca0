// The keys of a window's own controls, typed through the X server (xdotool) as the user types them, bare and
// under openbox (scripts/with-x-server): Tab and Shift+Tab in the preferences pass over the controls that lie
// out of sight below the window's edge; the marker's « Position temporelle » takes the arrows as its own only
// while a part of it is chosen (up and down as its arrows, left and right to the part beside), and Shift with
// the arrows moves through the slides whatever it had.

#include "support/EcranX.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "controls/temps.h"
#include "dialogs/WinPrefs.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"

#include "framework/media/Movie.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/Menu.h"
#include "framework/ui/UpDownArrows.h"
#include "framework/ui/WindowOwner.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using namespace orvtest::x;

class ClavierChamps : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("xprop")) GTEST_SKIP() << "needs an X server and xdotool";
        ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Champs.orvalune"));
        ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
        ASSERT_TRUE(orvtest::runUntil([] { return WinGen::instance().Opacity() >= 1.0; }, 20s));
    }
    static bool aLeClavier(fw::Window& w) { return QGuiApplication::focusWindow() == w.widget()->windowHandle(); }
    // The window's keyboard widget after a key, once it is another than `avant`.
    static QWidget* apres(QWidget* avant)
    {
        QWidget* f = nullptr;
        orvtest::runUntil([&] {
            f = QApplication::focusWidget();
            return f && f != avant;
        }, 5s);
        return f;
    }
};

// Every stop of Tab, and of Shift+Tab, in the preferences lies in the window; the boxes kept below its edge are
// never one.
TEST_F(ClavierChamps, TabInThePreferencesPassesOverTheControlsOutOfSight)
{
    fw::MenuHandlers::invoke(QStringLiteral("preferences"));
    WinPrefs* p = nullptr;
    ASSERT_TRUE(orvtest::runUntil([&] {
        p = fw::ImplicitInstance<WinPrefs>::peek();
        return p && p->Visible() && p->widget()->windowHandle() && p->widget()->windowHandle()->isExposed();
    }, 20s));
    if (!orvtest::runUntil([&] { return aLeClavier(*p); }, 3s)) clicX(pointX(p->widget(), QPoint(p->Width() / 2, 6)));
    ASSERT_TRUE(orvtest::runUntil([&] { return aLeClavier(*p); })) << "the keyboard is on " << clavierSur();
    const bool avant1 = p->CheckBox1.Value(), avant4 = p->CheckBox4.Value();
    QWidget* fenetre = p->widget()->window();
    const std::set<QWidget*> caches = {p->CheckBox1.widget(), p->CheckBox4.widget(), p->SmartColorWell4.widget()};
    for (const char* touche : {"Tab", "shift+Tab"}) {
        SCOPED_TRACE(touche);
        std::set<QWidget*> vus;
        QWidget* f = QApplication::focusWidget();
        for (int i = 0; i < 120; ++i) {
            toucheX(touche);
            f = apres(f);
            ASSERT_TRUE(f) << "the keyboard went nowhere after " << i << " keys";
            ASSERT_EQ(f->window(), fenetre) << "the keyboard left the window after " << i << " keys";
            const QRect r(f->mapTo(fenetre, QPoint(0, 0)), f->size());
            EXPECT_TRUE(r.intersects(fenetre->rect())) << "a stop out of sight at " << r.y() << " of "
                                                        << fenetre->height();
            EXPECT_FALSE(caches.count(f) || caches.count(f->parentWidget())) << "a box below the edge";
            if (!vus.insert(f).second) break;  // round once
        }
        EXPECT_GE(vus.size(), 3u);
    }
    EXPECT_EQ(p->CheckBox1.Value(), avant1);
    EXPECT_EQ(p->CheckBox4.Value(), avant4);
    p->Close();
}

// A marker's time chosen by a click on its seconds: Up and Down step them as the arrows beside do, Right and
// Left choose the part beside; after the arrows, Shift+Right and Shift+Left go to the next and previous slide and
// the time stays. Shown again, no part chosen, Up is no step of it.
TEST_F(ClavierChamps, ThePositionsKeysAreItsArrowsOnlyWhileAPartIsChosen)
{
    WinGen& g = WinGen::instance();
    App& a = app();
    a.m->Time(1.0);
    objetsTemps::addDiapositive(objetsTemps::tempsLecture(), 0, 0, 0, 0, 0, true);
    ASSERT_EQ(orvtest::valeurDuProjet("select count(*) from diapositives"), "2");
    objetsTemps::diapoPrecedente();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.diapo == 1; })) << "slide " << g.diapo;
    a.m->Time(0.5);
    objetsTemps::addmarqueur();
    const int marqueur = g.marqueur;
    ASSERT_GT(marqueur, 0);
    const auto date = [&] {
        return orvtest::valeurDuProjet(QStringLiteral("select date from marqueurs where id=%1").arg(marqueur)).toDouble();
    };
    auto* champ = dynamic_cast<temps*>(g.control(QStringLiteral("EditField41")));
    auto* fleches = dynamic_cast<fw::UpDownArrows*>(g.control(QStringLiteral("UpDownArrows4")));
    ASSERT_TRUE(champ && fleches);
    auto* ligne = static_cast<QLineEdit*>(champ->widget());
    ASSERT_TRUE(orvtest::runUntil([&] { return ligne->isVisible() && aLeClavier(g); }, 20s))
        << "the keyboard is on " << clavierSur();
    ASSERT_EQ(champ->Text(), "00:00:50");
    // A click on the seconds' digits.
    int x = 0;
    while (x < ligne->width() && ligne->cursorPositionAt(QPoint(x, ligne->height() / 2)) != 4) ++x;
    ASSERT_LT(x, ligne->width());
    clicX(pointX(ligne, QPoint(x, ligne->height() / 2)));
    ASSERT_TRUE(orvtest::runUntil([&] { return ligne->hasFocus() && champ->SelStart() == 3 && champ->SelLength() == 2; }))
        << "chosen " << champ->SelStart() << "+" << champ->SelLength();

    toucheX("Up");
    EXPECT_TRUE(orvtest::runUntil([&] { return champ->Text() == "00:01:50"; })) << champ->Text().toStdString();
    EXPECT_DOUBLE_EQ(date(), 1.5);
    toucheX("Right");
    EXPECT_TRUE(orvtest::runUntil([&] { return champ->SelStart() == 6 && champ->SelLength() == 2; }));
    toucheX("Down");
    EXPECT_TRUE(orvtest::runUntil([&] { return champ->Text() == "00:01:49"; })) << champ->Text().toStdString();
    toucheX("Left");
    EXPECT_TRUE(orvtest::runUntil([&] { return champ->SelStart() == 3 && champ->SelLength() == 2; }));
    // Its up arrow.
    clicX(pointX(fleches->upButton(), fleches->upButton()->rect().center()));
    EXPECT_TRUE(orvtest::runUntil([&] { return champ->Text() == "00:02:49"; })) << champ->Text().toStdString();
    EXPECT_DOUBLE_EQ(date(), 2.49);

    toucheX("shift+Right");
    EXPECT_TRUE(orvtest::runUntil([&] { return g.diapo == 2; })) << "slide " << g.diapo;
    toucheX("shift+Left");
    EXPECT_TRUE(orvtest::runUntil([&] { return g.diapo == 1; })) << "slide " << g.diapo;
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_DOUBLE_EQ(date(), 2.49) << "the slides' keys stepped the time";

    // The page filled again: nothing chosen; Up is the window's.
    g.AffProprMarqueurs(marqueur);
    if (!ligne->hasFocus()) champ->SetFocus();
    ASSERT_TRUE(orvtest::runUntil([&] { return ligne->hasFocus(); }));
    ASSERT_EQ(champ->SelLength(), 0);
    toucheX("Up");
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_DOUBLE_EQ(date(), 2.49);
    EXPECT_EQ(champ->Text(), "00:02:49");
}

}  // namespace
