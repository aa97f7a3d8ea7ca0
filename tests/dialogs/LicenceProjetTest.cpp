// The project licence: the rule that makes a page, a badge and a deed page of the five clause rows, and the
// chooser on a project made by the schema functions: what it shows of the record, what activation and
// deactivation write (read back by the sqlite3 program), one undo step each, and "Fermer" writing nothing.

#include "stores/CommandesOutils.h"
#include "controls/Images.h"
#include "dialogs/LicenceProjet.h"
#include "dialogs/WinLicence.h"
#include "model/Historique.h"
#include "startwindow/ouverture/WinLicenceOuv.h"
#include "support/ProjectFixtures.h"
#include "texts/tradWinLicence.h"

#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

// The first two clauses choose between an even and an odd page, and the last three choose a base
// of 0, 2 or 4. So {false, true, false, true, false} gives 1 + 2 = page 3. A set with both halves
// of a choice true still gets a page, by the order of testing: {false, true, true, false, true}
// takes base 0 and gives page 1.
TEST(LicenceProjet, AClausePairMakesAPageABadgeAndADeedPage)
{
    struct Cas {
        licence::Clauses c;
        int page;
        const char* chemin;
    } const cas[] = {
        {{true, false, true, false, false}, 0, "/licenses/by/2.0/fr/"},
        {{false, true, true, false, false}, 1, "/licenses/by-nc/2.0/fr/"},
        {{true, false, false, true, false}, 2, "/licenses/by-sa/2.0/fr/"},
        {{false, true, false, true, false}, 3, "/licenses/by-nc-sa/2.0/fr/"},
        {{true, false, false, false, true}, 4, "/licenses/by-nd/2.0/fr/"},
        {{false, true, false, false, true}, 5, "/licenses/by-nc-nd/2.0/fr/"},
        // Commercial use tested before its refusal, modifications before sharing alike before none.
        {{true, true, false, true, false}, 2, "/licenses/by-sa/2.0/fr/"},
        {{false, true, true, false, true}, 1, "/licenses/by-nc/2.0/fr/"},
        // No pair: no page.
        {{false, false, true, false, false}, -1, ""},
        {{true, false, false, false, false}, -1, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(licence::page(c.c), c.page);
        // Page -1 stands for a set without a complete pair. It has no badge, address or text to
        // ask for, so the case ends here and its empty path is never compared.
        if (c.page < 0) continue;
        // The badge's name follows from the page number: page 3 gives "cc13".
        EXPECT_EQ(licence::badge(c.page), QStringLiteral("cc1%1").arg(c.page));
        EXPECT_TRUE(images::existe(licence::badge(c.page)));
        EXPECT_EQ(images::tailleNaturelle(licence::badge(c.page)), QSize(88, 31));
        // Scheme and path are compared separately, which leaves the host out of the check.
        const QUrl u(licence::adresseContrat(c.page));
        EXPECT_EQ(u.scheme(), "https");
        EXPECT_EQ(u.path(), QString::fromLatin1(c.chemin));
        // The page's text names its licence on its second line.
        const QStringList lignes = licence::texteLicence(c.page).split(QStringLiteral("\r\r"));
        // A fatal check, because the blocks are then read by index.
        ASSERT_GT(lignes.size(), 3);
        EXPECT_EQ(lignes[0], "Creative Commons");
    }
    EXPECT_EQ(licence::texteLicence(0).split(QStringLiteral("\r\r"))[1], QString::fromUtf8("Paternité - 2.0"));
    EXPECT_EQ(licence::texteLicence(5).split(QStringLiteral("\r\r"))[1],
              QString::fromUtf8("Paternité - Pas d'Utilisation Commerciale - Pas de Modification 2.0"));
}

// The window takes the same five clause values as licence::page, but a set without a pair, which
// gives -1 there, leaves the panel on page 0 here. Each case builds its own window, so that 0
// cannot be left over from the case before.
TEST(LicenceProjet, TheAcceptanceWindowTurnsToThePageOfItsPairOnly)
{
    struct Cas {
        bool r[5];
        int page;
    } const cas[] = {
        {{true, false, true, false, false}, 0}, {{false, true, false, true, false}, 3},
        {{true, false, false, false, true}, 4}, {{true, true, false, false, true}, 4},
        {{false, true, true, false, true}, 1},  {{false, false, true, false, false}, 0},
        {{true, false, false, false, false}, 0},
    };
    for (const Cas& c : cas) {
        WinLicenceOuv w;
        w.licence(c.r[0], c.r[1], c.r[2], c.r[3], c.r[4]);
        EXPECT_EQ(w.PagePanel1.Value(), c.page);
        // Each page its badge, summary and text.
        EXPECT_EQ(w.badges[c.page]->Backdrop(), images::picture(licence::badge(c.page), 88, 31));
        // The window separates its paragraphs with "\n\n" where the licence text has "\r\r", so
        // one block is cut from each, the one that names the licence, rather than comparing the
        // whole strings.
        EXPECT_EQ(w.textes[c.page]->Text().section(QStringLiteral("\n\n"), 1, 1),
                  licence::texteLicence(c.page).section(QStringLiteral("\r\r"), 1, 1));
        EXPECT_FALSE(w.PushButton1.Enabled());
    }
}

class Chooser : public AppDemarreeTest {
protected:
    void SetUp() override
    {
        AppDemarreeTest::SetUp();
        // A fatal failure inside a called function only leaves that function; this wrapper makes
        // it stop the set-up as well.
        ASSERT_NO_FATAL_FAILURE(connecterProjetEssai(scratch() / "Licence.orvalune"));
        // This entry is made before any change, so that undoing the first change has a state to go
        // back to.
        ASSERT_TRUE(historique::addHistorique());
        ancienne = commandes::ouvrirAdresse();
        // The replacement records the address and reports success, so no browser starts. It
        // captures this fixture, which is why TearDown must put the old function back.
        commandes::ouvrirAdresse() = [this](const QUrl& u) {
            adresses << u.toString();
            return true;
        };
    }
    void TearDown() override
    {
        commandes::ouvrirAdresse() = ancienne;
        // isOpen() is asked first because instance() makes a window when none is open.
        if (WinLicence::isOpen()) WinLicence::instance().Close();
        AppDemarreeTest::TearDown();
    }
    // Reads the rows from the project's database file through another process, so the tests
    // compare what was really written and not what the model holds. A timeout or a failed start
    // returns a text that no expected list can equal.
    QString lignes()
    {
        QProcess p;
        // The inner select sorts the rows before group_concat joins them, which keeps the values
        // in id order.
        p.start(QStringLiteral("sqlite3"), {q(scratch() / "Licence.orvalune" / "base"),
                                             "select group_concat(valeur,',') from (select valeur from info where id "
                                             "between 92 and 97 order by id)"});
        if (!p.waitForFinished(20000)) return "<timeout>";
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    std::function<bool(const QUrl&)> ancienne;
    QStringList adresses;
};

TEST_F(Chooser, ActivationAndDeactivationAreEachOneUndoStep)
{
    // Row 92 holds the activation and rows 93 to 97 hold L1 to L5. The project therefore starts
    // inactive with L1 and L3 set, which is page 0.
    ASSERT_EQ(lignes(), "false,true,false,true,false,false");
    WinLicence& w = WinLicence::instance();
    EXPECT_EQ(w.PushButton1.Caption(), "Activer la licence");
    EXPECT_TRUE(w.PushButton1.Default());
    EXPECT_EQ(w.pageAffichee(), 0);
    // L5 with L1: no derivatives, commercial use allowed (Turl3, not Turl5).
    w.L5.Push();
    // Pushing L5 releases L3, while L1 still comes from the record: 0 + 4 = page 4.
    EXPECT_EQ(w.pageAffichee(), 4);
    EXPECT_EQ(w.Canvas1.Backdrop(), images::picture("cc14", 88, 31));
    w.HelpButton1.push();
    EXPECT_EQ(adresses, QStringList{tradWinLicence::Turl3()});
    // "Fermer" writes nothing.
    w.PushButton2.Push();
    EXPECT_FALSE(WinLicence::isOpen());
    EXPECT_EQ(lignes(), "false,true,false,true,false,false");

    WinLicence& a = WinLicence::instance();
    EXPECT_TRUE(a.L3.Value()) << "a fresh window shows the record";
    a.L2.Push();
    a.L5.Push();
    // Read just before the push, so the checks count the steps added and do not depend on where
    // the history stood.
    const int avant = app().historiquePosition;
    a.PushButton1.Push();
    EXPECT_FALSE(WinLicence::isOpen());
    EXPECT_EQ(lignes(), "true,false,true,false,false,true");
    EXPECT_EQ(app().historiquePosition, avant + 1);

    // Deactivation writes row 92 only, whatever the buttons show; the next window shows the kept pair.
    WinLicence& d = WinLicence::instance();
    EXPECT_EQ(d.PushButton1.Caption(), tradWinLicence::Tl23());
    EXPECT_EQ(d.pageAffichee(), 5);
    // These two pushes show another pair, page 0, before deactivating. If the buttons were written
    // too, rows 93 to 97 would change; they must keep L2 and L5.
    d.L1.Push();
    d.L3.Push();
    d.PushButton1.Push();
    EXPECT_EQ(lignes(), "false,false,true,false,false,true");
    EXPECT_EQ(app().historiquePosition, avant + 2);
    WinLicence& e = WinLicence::instance();
    EXPECT_EQ(e.PushButton1.Caption(), "Activer la licence");
    EXPECT_TRUE(e.L2.Value() && e.L5.Value());
    EXPECT_EQ(e.pageAffichee(), 5);
    e.Close();

    // Undo and redo step through both.
    ASSERT_TRUE(historique::historiqueRetour());
    // The first undo brings back the active licence and the second the rows of the new project.
    // The two redos then end on the deactivated state, with the pair still kept.
    EXPECT_EQ(lignes(), "true,false,true,false,false,true");
    ASSERT_TRUE(historique::historiqueRetour());
    EXPECT_EQ(lignes(), "false,true,false,true,false,false");
    ASSERT_TRUE(historique::historiqueRetablir());
    ASSERT_TRUE(historique::historiqueRetablir());
    EXPECT_EQ(lignes(), "false,false,true,false,false,true");
}

TEST_F(Chooser, ALockedProjectTakesNoLicenceChange)
{
    WinLicence& w = WinLicence::instance();
    app().Verouillage = true;
    app().WinGenOpen = true;
    w.PushButton1.Push();
    // The flags are cleared before the fixture closes the window and takes the project down, so
    // neither runs in the locked state.
    app().Verouillage = false;
    app().WinGenOpen = false;
    EXPECT_EQ(lignes(), "false,true,false,true,false,false");
}

}  // namespace
