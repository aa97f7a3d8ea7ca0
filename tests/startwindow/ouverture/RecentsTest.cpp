// The recent-projects menu: packages that still exist, by name; a choice opens by the open button's road.

#include "OuvertureFixture.h"

#include "startwindow/ouverture/Recents.h"

#include "framework/ui/Menu.h"

namespace {

using namespace orvtest;

// Keeps the menu's own order, so comparing the result with a list checks the sorting as well as
// the content.
QStringList textes(const fw::MenuItem& m)
{
    QStringList l;
    for (int i = 0; i < m.Count(); ++i) l << m.Item(i)->Text();
    return l;
}

// Counts the stored rows whatever the menu shows of them. A failed query gives -1, which cannot be
// taken for the 0 of an empty table.
int lignesFichiers()
{
    auto rs = app().dbPref->SQLSelect(QStringLiteral("select count(*) from fichiers"));
    return rs ? rs->IdxField(1).IntegerValue() : -1;
}

class Recents : public Ouverture {};

TEST_F(Recents, EmptyTableShowsNoMenu)
{
    fw::MenuItem base;
    EXPECT_FALSE(projet::construireMenuRecents(base));
    EXPECT_EQ(base.Count(), 0);
}

TEST_F(Recents, ListsExistingPackagesByNameAndKeepsVanishedRows)
{
    creerProjet(QStringLiteral("zeta"));
    creerProjet(QStringLiteral("Alpha"));
    // Created, then deleted from disk below: its row stays in the table while its package is gone.
    const fs::path parti = creerProjet(QStringLiteral("Mu"));
    fs::remove_all(parti);
    // A row added by hand with a relative path: it counts in the table but gives no menu item.
    PrefsStore::ajouterFichier(app(), QStringLiteral("relatif/Beta.orvalune"), QStringLiteral("Beta"));

    fw::MenuItem base;
    EXPECT_TRUE(projet::construireMenuRecents(base));
    // zeta was created before Alpha, so the expected order comes from the names and not from the
    // order of the rows.
    EXPECT_EQ(textes(base), (QStringList{QStringLiteral("Alpha"), QStringLiteral("zeta")}));
    // Three created projects and one added row make four: building the menu leaves out two of them
    // but deletes none.
    EXPECT_EQ(lignesFichiers(), 4);
    EXPECT_TRUE(fw::DialogService::history().empty());
}

TEST_F(Recents, AllPackagesGoneShowsAnEmptyMenu)
{
    fs::remove_all(creerProjet(QStringLiteral("Mu")));
    fw::MenuItem base;
    // The table still holds a row, so the answer is true even with no item to show; false is kept
    // for a table without rows.
    EXPECT_TRUE(projet::construireMenuRecents(base));
    EXPECT_EQ(base.Count(), 0);
}

TEST_F(Recents, UnknownOrVanishedChoiceOpensNothing)
{
    fs::remove_all(creerProjet(QStringLiteral("Mu")));
    WinOpen& w = WinOpen::instance();
    EXPECT_FALSE(projet::ouvrirProjetRecent(w, QStringLiteral("Mu")));
    // Pasted into the text of a query, this name would match every row; bound as a value it is one
    // more unknown name.
    EXPECT_FALSE(projet::ouvrirProjetRecent(w, QStringLiteral("x' or '1'='1")));
    EXPECT_FALSE(w.f.IsValid());
    EXPECT_TRUE(fw::DialogService::history().empty());
}

TEST_F(Recents, ChoiceByBoundNameOpensThroughTheSameChecks)
{
    const fs::path package = creerProjet(QStringLiteral("L'été"), false);
    creerProjet(QStringLiteral("Autre"));
    // The outside sound changed where it lies; the project's own was kept elsewhere. The changed one is refused
    // however often it is chosen, the kept one is taken.
    const fs::path garde = scratch() / "garde" / "ton.wav";
    fs::create_directories(garde.parent_path());
    // The copy is made before the extra byte is appended to the original, so only the copy still
    // has the sound's first content.
    fs::copy_file(ton, garde);
    std::ofstream(ton, std::ios::app) << "x";
    for (const fs::path& choix : {ton, garde}) {
        // Answers are queued before the opening starts and are used up in order: a button, then a
        // path, once for each file.
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(choix));
    }

    WinOpen& w = WinOpen::instance();
    ASSERT_TRUE(projet::ouvrirProjetRecent(w, QStringLiteral("L'été")));
    // The opening goes on after the call above returns, so the state is read only once it has
    // ended.
    attendreFin();
    EXPECT_EQ(app().CheminProjet.path(), package);
    EXPECT_TRUE(app().chargement) << messages().toStdString();
    // Two files offered, each with a button box and a path box: 2 x 2 = 4. A changed file taken at
    // once would leave fewer.
    ASSERT_EQ(fw::DialogService::history().size(), 4u);
    EXPECT_EQ(app().cheminAudio.path().filename(), "projetSon.aif") << "the sound converted from the kept file";
}

}  // namespace
