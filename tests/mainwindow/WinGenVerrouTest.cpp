// The lock for editing: what the padlock records in the project, the controls the lock turns off and back on,
// and every road into the project (commands, shortcuts, buttons, the toolbar, fields, drops) refused while the
// project is locked and open again once it is unlocked.

#include "app/MenuFixture.h"
#include "controls/Images.h"
#include "stores/PasswordHash.h"
#include "import/WinImage.h"
#include "texts/tradWinGen.h"

#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Toolbar.h"

#include <QKeySequence>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Both accessors go through WinGen::instance() on each call instead of keeping a reference,
// because a test may close the window and a kept reference would then point at a window that is
// gone.
class WinGenVerrou : public orvtest::MenuProjetTest {
protected:
    WinGen& w() { return WinGen::instance(); }
    WinGenInspecteur& i() { return w().inspecteur; }

    // Types the two password fields and clicks the padlock.
    void cadenas(const QString& motDePasse, const QString& verification)
    {
        i().EditField49.setText(motDePasse);
        i().EditField50.setText(verification);
        // The handler is checked before it is called. A failed ASSERT leaves only this helper, not
        // the test that called it, so callers check the lock state themselves afterwards.
        ASSERT_TRUE(i().Canvas44.MouseDown);
        i().Canvas44.MouseDown(10, 10);
    }
    void verrouiller()
    {
        // A lock needs the same text in both fields. Tests that unlock later have to type this
        // very word.
        cadenas("s3cret", "s3cret");
        ASSERT_TRUE(app().Verouillage);
    }
    std::map<int, bool> etatsBarre()
    {
        // Keyed by toolbar position, so two snapshots can be compared whole with == or position by
        // position.
        std::map<int, bool> e;
        const fw::Toolbar& bar = w().palette.tbWinGen1;
        for (int p = 0; p < bar.Count(); ++p) e[p] = bar.Item(p)->Enabled();
        return e;
    }
    bool fermeAffiche() const
    {
        // True only for the closed padlock at 32 by 32. False says that this picture is not the
        // one shown, not which other picture is.
        return WinGen::instance().inspecteur.Canvas44.Backdrop() ==
               images::picture(QStringLiteral("TB_Lock"), 32, 32);
    }
};

TEST_F(WinGenVerrou, TheLockTurnsOffItsControlsOnlyAndUnlockingBringsThemBack)
{
    // Calls the window's side of the lock directly: no password is typed and the project's record
    // is not looked at.
    WinGen& g = w();
    // Page 2 and the two texts are there to be changed. Without them the checks on the page and on
    // the emptied fields could pass on a window where nothing happened.
    g.palette.PagePanel3.setValue(2);
    i().EditField49.setText("x");
    i().EditField50.setText("y");
    const auto avant = etatsBarre();
    // The loop below walks this map, so a nearly empty bar would pass without checking anything.
    ASSERT_GE(avant.size(), 10u);

    // A lock that noted the button states afresh on each call would note them as already off the
    // second time, and the comparison with avant after unlocking would then fail.
    for (int fois = 0; fois < 2; ++fois) {  // twice the same call leaves the same state
        SCOPED_TRACE(fois);
        g.VerrouillageFenetre(true);
        const auto apres = etatsBarre();
        // Only the positions listed for the lock go off. A button outside the list keeps its
        // earlier state, so one that was already off has to stay off and is not reported as an
        // error.
        for (const auto& [p, actif] : avant)
            EXPECT_EQ(apres.at(p), WinGen::positionVerrouillee(p) ? false : actif) << "position " << p;
        EXPECT_EQ(g.palette.PagePanel3.Value(), 10);
        EXPECT_FALSE(g.palette.Canvas35.Visible() || g.palette.Canvas36.Visible());
        for (fw::Control* c : std::initializer_list<fw::Control*>{&g.BevelButton104, &g.BevelButton92, &g.BevelButton93,
                                                                   &g.BevelButton94, &i().EditField44, &i().EditField46,
                                                                   &i().EditField48, &i().EditField50})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        EXPECT_TRUE(i().EditField49.Enabled()) << "the password can always be typed";
        EXPECT_TRUE(i().EditField49.Text().isEmpty() && i().EditField50.Text().isEmpty());
        EXPECT_FALSE(i().AquaButton46.IsEnabled());
        EXPECT_TRUE(fermeAffiche());
        EXPECT_TRUE(g.DropsRefused());
    }

    // Page 3 is set while locked so that the 0 expected after unlocking can be neither page 2 from
    // before the lock nor the page left showing.
    g.palette.PagePanel3.setValue(3);
    i().EditField49.setText("z");
    g.VerrouillageFenetre(false);
    // The whole map is compared: unlocking gives each position its state from before the lock, and
    // does not simply turn everything on.
    EXPECT_EQ(etatsBarre(), avant);
    EXPECT_EQ(g.palette.PagePanel3.Value(), 0) << "the first page, whatever was shown before";
    EXPECT_TRUE(g.palette.Canvas35.Visible() && g.palette.Canvas36.Visible());
    for (fw::Control* c : std::initializer_list<fw::Control*>{&g.BevelButton104, &g.BevelButton92, &g.BevelButton93,
                                                               &g.BevelButton94, &i().EditField44, &i().EditField46,
                                                               &i().EditField48, &i().EditField50})
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    EXPECT_TRUE(i().EditField49.Text().isEmpty());
    EXPECT_TRUE(i().AquaButton46.IsEnabled());
    EXPECT_FALSE(fermeAffiche());
    EXPECT_FALSE(g.DropsRefused());
}

TEST_F(WinGenVerrou, ThePadlockLocksWithAConfirmedPasswordAndKeepsOnlyItsHash)
{
    struct Cas {
        const char *mot, *verification;
    };
    // None of these pairs may lock: both empty, different, one side missing, or differing only in
    // case. Each leaves the project open, so the next pair starts from the same state.
    for (const Cas& c : {Cas{"", ""}, Cas{"a", "b"}, Cas{"a", ""}, Cas{"", "a"}, Cas{"Mot", "mot"}}) {
        cadenas(c.mot, c.verification);
        EXPECT_FALSE(app().Verouillage) << c.mot << " / " << c.verification;
        EXPECT_EQ(info(99), "false");
    }

    cadenas("s3cret", "s3cret");
    EXPECT_TRUE(app().Verouillage);
    EXPECT_EQ(info(99), "true");
    // Row 99 holds the flag as text and row 100 the password's hash, which must also be the value
    // kept in app().MDP.
    EXPECT_TRUE(PasswordHash::estHache(info(100)));
    EXPECT_FALSE(info(100).contains("s3cret"));
    EXPECT_EQ(info(100), app().MDP);
    EXPECT_TRUE(fermeAffiche());
    EXPECT_FALSE(i().EditField50.Enabled());

    // A wrong password, or none, leaves it locked.
    for (const char* faux : {"", "S3cret", "s3cre"}) {
        // The second field is off while locked, so only the first one counts here. The wrong words
        // differ from the right one by a capital or by a missing last letter.
        cadenas(faux, "");
        EXPECT_TRUE(app().Verouillage) << faux;
    }
    cadenas("s3cret", "");
    EXPECT_FALSE(app().Verouillage);
    EXPECT_EQ(info(99), "false");
    // Unlocking empties row 100 as well as resetting the flag, so no hash stays behind in an open
    // project.
    EXPECT_EQ(info(100), "");
    EXPECT_FALSE(fermeAffiche());
    EXPECT_TRUE(i().EditField50.Enabled());
}

TEST_F(WinGenVerrou, ALockedProjectRefusesEveryRoadThatChangesIt)
{
    WinGen& g = w();
    fw::Toolbar& bar = g.palette.tbWinGen1;
    ASSERT_NE(bar.Item(4), nullptr);
    // Kept to check after unlocking that the same item stands at position 4 again.
    const QString nomPosition4 = bar.Item(4)->Name();
    g.cPlan.AcceptTextDrop();
    int deposes = 0;
    // Replaces the slide's drop handler with a counter, so the measure tells whether a drop was
    // delivered at all, whatever its content would have done.
    g.cPlan.DropObject = [&deposes](fw::DragItem&, int) { ++deposes; };

    // A route is an action and a reading of what it would change. Readings are text so that row
    // counts, project fields and a window's visibility compare in the same way.
    struct Route {
        const char* nom;
        std::function<void()> faire;
        std::function<QString()> mesure;
    };
    // The order counts: the undo route comes after the ones that add markers and cursors, and
    // several routes read the same table.
    const std::vector<Route> routes = {
        {"menu command", [this] { choisir("MmarqueurAdd"); }, [this] { return QString::number(compte("marqueurs")); }},
        {"new cursor shortcut", [] { app().menuBar().triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_U)); },
         [this] { return QString::number(compte("curseur")); }},
        {"new cursor side button", [&g] { g.BevelButton93.Action(); },
         [this] { return QString::number(compte("curseur")); }},
        {"new marker side button", [&g] { g.BevelButton92.Action(); },
         [this] { return QString::number(compte("marqueurs")); }},
        {"undo", [this] { choisir("Mannuler"); }, [] { return QString::number(app().historiquePosition); }},
        {"author field", [this] { i().EditField44.setText(i().EditField44.Text() + "x"); }, [this] { return info(53); }},
        {"notes field", [this] { i().EditField46.setText(i().EditField46.Text() + "x"); }, [this] { return info(55); }},
        {"toolbar position 4", [&bar] { bar.Action(*bar.Item(4)); },
         [] { return QString::number(WinImage::isOpen() && WinImage::instance().Visible()); }},
        {"a drop on the slide", [&g] {
             fw::DragItem item;
             item.setText("t");
             fw::deliverDrop(g.cPlan, item, 20, 20);
         }, [&deposes] { return QString::number(deposes); }},
    };

    verrouiller();
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        // Read just before each action, not once for all: in the unlocked pass the shortcut and
        // the side button both add to "curseur", so an earlier reading would already be out of
        // date.
        const QString avant = r.mesure();
        r.faire();
        EXPECT_EQ(r.mesure(), avant) << "refused while locked";
    }
    // Display settings are no edit of the project: they still switch.
    const QString marqueursAffiches = info(69);
    choisir("mAffMaqueur");
    EXPECT_NE(info(69), marqueursAffiches);
    // A change of view turns on its buttons, but not what the lock keeps off.
    fw::ToolItem* vue = bar.item(QStringLiteral("ToolItem21"));
    ASSERT_NE(vue, nullptr);
    fw::MenuItem diapos(tradWinGen::Trech3());
    // The handler is called directly with a menu item built from the slides' text. That choice
    // normally turns the whole bar on, which makes it the hardest case for the lock.
    g.tbWinGen1_DropDownMenuAction(*vue, diapos);
    for (int p : WinGen::kPositionsVerrouillees)
        if (fw::ToolItem* item = bar.Item(p)) {
            EXPECT_FALSE(item->Enabled()) << "position " << p;
        }
    // Position 2 is on, so the check above does not pass merely because the whole bar is off.
    EXPECT_TRUE(bar.Item(2)->Enabled());

    cadenas("s3cret", "");
    ASSERT_FALSE(app().Verouillage);
    EXPECT_EQ(bar.Item(4)->Name(), nomPosition4);
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        // The names are plain char pointers; the string_view makes this compare the characters and
        // not the addresses.
        if (std::string_view(r.nom) == "undo") continue;  // there may be nothing left to undo
        const QString avant = r.mesure();
        r.faire();
        EXPECT_NE(r.mesure(), avant) << "open again once unlocked";
    }
}

TEST_F(WinGenVerrou, ALockRecordedWithoutAPasswordOpensWithAnEmptyField)
{
    verrouiller();
    // Only the password in memory is cleared. The lock flag stays set, giving a locked project
    // with nothing to compare a typed word against.
    app().MDP.clear();  // as a damaged row 100 leaves it
    cadenas("quelque chose", "");
    EXPECT_TRUE(app().Verouillage);
    // An empty field opens this project, although an empty pair can never lock one. Any other text
    // is still refused, as the call before shows.
    cadenas("", "");
    EXPECT_FALSE(app().Verouillage);
}

TEST_F(WinGenVerrou, TheLockIsTheProjectsAndEndsWithItsWindow)
{
    verrouiller();
    w().Close();
    // The lock is not expected to be gone as soon as Close() returns, so the test lets the program
    // run for up to ten seconds. It does not call w() again, which would create a new window.
    EXPECT_TRUE(orvtest::runUntil([] { return !app().Verouillage && app().MDP.isEmpty(); }, std::chrono::seconds(10)));
    // Repeated one by one so that a timeout shows which of the two was left.
    EXPECT_FALSE(app().Verouillage);
    EXPECT_TRUE(app().MDP.isEmpty());
}

}  // namespace
