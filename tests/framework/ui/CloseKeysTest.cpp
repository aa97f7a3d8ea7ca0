// The keys that close a window where no window manager gives it a close box.

#include "framework/ui/CloseKeys.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Window.h"

#include "support/Souris.h"
#include "support/TestEnv.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Escape, Ctrl+W and Alt+F4 close it, also while its text field has the keyboard; its CancelClose still
// decides, and a window without them stays.
TEST(CloseKeys, EscapeCtrlWAndAltF4CloseTheWindow)
{
    struct Cas {
        const char* nom;
        int touche;
        Qt::KeyboardModifiers mods;
    };
    const Cas cas[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier},
                       {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},
                       {"Alt+F4", Qt::Key_F4, Qt::AltModifier}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto* w = new fw::Window;
        fw::EditField champ(*w, "champ");
        champ.setBounds(10, 10, 100, 22);
        fw::closeOnKeys(*w);
        bool garder = true, ferme = false;
        w->CancelClose = [&](bool) { return garder; };
        w->Event_Close = [&] { ferme = true; };
        w->Show();
        w->activate();
        champ.widget()->setFocus();
        ASSERT_TRUE(orvtest::runUntil([&] { return champ.widget()->hasFocus(); }));
        orvtest::frapper(w->widget(), c.touche, QString(), c.mods);
        ASSERT_TRUE(orvtest::runPosted());
        EXPECT_FALSE(ferme) << "its CancelClose kept it";
        garder = false;
        orvtest::frapper(w->widget(), c.touche, QString(), c.mods);
        EXPECT_TRUE(orvtest::runUntil([&] { return ferme; }));
    }
    // Without them Ctrl+W and Alt+F4 close nothing, nor Escape a window with no close box (Escape closes a
    // window that has one: WindowKeysTest).
    fw::Window autre;
    autre.setCloseButton(false);
    autre.Show();
    autre.activate();
    orvtest::frapper(autre.widget(), Qt::Key_W, QString(), Qt::ControlModifier);
    orvtest::frapper(autre.widget(), Qt::Key_F4, QString(), Qt::AltModifier);
    orvtest::frapper(autre.widget(), Qt::Key_Escape);
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_FALSE(autre.isClosed());
    autre.Close();
}

}  // namespace
