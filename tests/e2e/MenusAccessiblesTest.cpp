// The menus as a screen reader reads them, through the toolkit's accessibility tree: after a project is created
// through the start window, and after one is opened from it, the main window's menu bar holds the six menus,
// each a menu item named as its menu, whose parent is that bar; the start window's bar was read first, as a
// reader reads the window in front.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Recents.h"

#include "framework/ui/Menu.h"

#include <QAccessible>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The menus a reader finds in the bar shown in `w`: each child's name, with what is wrong with it.
std::vector<std::string> lireBarre(fw::Window& w)
{
    std::vector<std::string> lu;
    QMenuBar* barre = app().menuBar().widgetFor(&w);
    if (!barre) return {"no menu bar"};
    QAccessibleInterface* racine = QAccessible::queryAccessibleInterface(barre);
    if (!racine || !racine->isValid()) return {"the bar has no accessible item"};
    for (int i = 0; i < racine->childCount(); ++i) {
        QAccessibleInterface* c = racine->child(i);
        if (!c) {
            lu.push_back("<no item>");
            continue;
        }
        std::string s = c->text(QAccessible::Name).toStdString();
        if (!c->isValid()) s += " <gone>";
        if (c->role() != QAccessible::MenuItem) s += " <role " + std::to_string(int(c->role())) + ">";
        if (c->parent() != racine) s += " <in another bar>";
        lu.push_back(s);
    }
    return lu;
}

// The six menus' names as the bar has them.
std::vector<std::string> menus()
{
    std::vector<std::string> n;
    for (int i = 0; i < app().menuBar().Count(); ++i) n.push_back(app().menuBar().Item(i)->Text().toStdString());
    return n;
}

class MenusAccessibles : public orvtest::ProgrammeTest {};

TEST_F(MenusAccessibles, TheMainWindowsBarHoldsTheSixMenusAfterACreationAndAnOpeningThroughTheStartWindow)
{
    demarrerProgramme();
    ASSERT_TRUE(orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible(); }, 20s));
    const std::vector<std::string> attendu = menus();
    ASSERT_EQ(attendu.size(), 6u);
    EXPECT_EQ(lireBarre(WinOpen::instance()), attendu) << "the start window";

    // Created through the start window's sound page.
    const fs::path paquet = scratch() / "Lu.orvalune";
    const fs::path ton = scratch() / "ton.wav";
    orvtest::writeWavTone(ton, {.seconds = 2.0});
    WinOpen& w = orvtest::choisirSon(paquet, ton, true);
    w.PagePanel1.setValue(3);
    ASSERT_TRUE(w.demarrerThread(QStringLiteral("convertSon")));
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 30s));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    ASSERT_TRUE(orvtest::runPosted());  // the start window deleted, its bar with it
    EXPECT_EQ(lireBarre(WinGen::instance()), attendu) << "after a creation";

    // Closed (Fichier ▸ Nouveau brings the start window back), then opened from its recent projects.
    fw::MenuHandlers::invoke(QStringLiteral("Mnouveau"));
    ASSERT_TRUE(orvtest::runUntil([] { return !WinGen::isOpen() && WinOpen::isOpen() && WinOpen::instance().Visible(); }, 30s));
    EXPECT_EQ(lireBarre(WinOpen::instance()), attendu) << "the start window again";
    ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Lu")));
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 30s));
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(lireBarre(WinGen::instance()), attendu) << "after an opening";
}

}  // namespace
