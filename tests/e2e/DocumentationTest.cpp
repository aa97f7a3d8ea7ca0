// The manual and the release notes as the build makes them from their HTML: PDF files beside the program that
// poppler's own tools read back, with their titles, their headings and the manual's pictures, and that
// Aide ▸ Manuel and Aide ▸ Nouveautés de cette version hand to the desktop's reader as they are.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "startwindow/WinOpen.h"
#include "stores/CommandesOutils.h"
#include "texts/tradErreurs.h"
#include "texts/tradMenuWinGen.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QMenuBar>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both files are looked for beside the executable, whose path the build passes in as ORV_PROGRAM,
// so the directory the test runs from does not matter.
fs::path dossierProgramme() { return fs::path(ORV_PROGRAM).parent_path(); }

// A poppler tool's output, ligatures ("ﬁ") read as their letters.
QString lire(const QString& outil, const QStringList& args)
{
    // The checks here are EXPECT, since ASSERT returns without a value and cannot stand in a
    // function that returns a QString. A tool that fails or takes over 30 s therefore marks the
    // test as failed, and the caller goes on with whatever text came out.
    QProcess p;
    p.start(outil, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << outil.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << outil.toStdString() << ": " << p.readAllStandardError().toStdString();
    // The compatibility form (NFKC) also joins a letter and a separate accent into one character
    // and turns a no-break space into a plain one, so the headings written in this file can be
    // matched by simple comparison.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

TEST(Documentation, TheManualAndTheReleaseNotesAreBuiltBesideTheProgramWithTheirHeadings)
{
    // The page and picture counts are lower bounds, so a document may grow without a change here.
    // The headings must stand in reading order, because the search below moves forward through the
    // text.
    const struct {
        const char* fichier;
        const char* titre;
        int pagesAuMoins, imagesAuMoins;
        std::vector<const char*> intertitres;
    } documents[] = {
        {"manuel.pdf", "Manuel d'Orvalune", 12, 6,
         {"1. La fenêtre principale", "2. Un projet à partir d'un son", "3. La lecture",
          "4. Les pages de partition sur les diapositives", "5. Les annotations", "6. Les fonctions musicales",
          "7. Les curseurs", "8. Les marqueurs", "9. Les boucles et les extraits", "10. Le sonagramme",
          "11. Le plein écran", "12. Les exportations, l'impression et les graphiques", "13. Les importations",
          "14. Raccourcis clavier", "15. Réglages et fichiers"}},
        {"nouveautés.pdf", "Nouveautés d'Orvalune", 1, 0,
         {"Version 0.1.0", "Sur le bureau Linux", "Sons, vidéos et exportations", "Importations", "Aide",
          "Limites connues"}},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.fichier);
        const fs::path pdf = dossierProgramme() / fs::u8path(d.fichier);
        // ASSERT leaves the whole test, not just this turn of the loop: when the manual is
        // missing, the release notes are not looked at.
        ASSERT_TRUE(fs::is_regular_file(pdf));
        const QString chemin = QString::fromStdString(pdf.string());

        const QString info = lire(QStringLiteral("pdfinfo"), {chemin});
        // Takes what follows the field's name up to the end of that line, without the padding:
        // "Pages:   14" gives "14". An absent field gives an empty string, which toInt() reads as
        // 0, below either minimum.
        const auto champ = [&](const char* nom) {
            return info.section(QString::fromLatin1(nom), 1).section('\n', 0, 0).trimmed();
        };
        EXPECT_EQ(champ("Title:"), QString::fromUtf8(d.titre)) << info.toStdString();
        EXPECT_GE(champ("Pages:").toInt(), d.pagesAuMoins) << info.toStdString();

        // Every heading in the text, in its order.
        const QString texte = lire(QStringLiteral("pdftotext"), {chemin, QStringLiteral("-")});
        // Position of the last heading found, where the next search begins. A heading that exists
        // but stands before its predecessor is thus reported as missing.
        qsizetype depuis = 0;
        for (const char* t : d.intertitres) {
            const qsizetype ou = texte.indexOf(QString::fromUtf8(t), depuis);
            EXPECT_GE(ou, 0) << t;
            // After a heading that is not found the position stays put, so one absence does not
            // make the following headings fail too.
            if (ou >= 0) depuis = ou;
        }
        // The pictures the manual shows are in it (a picture not found would leave its place empty).
        const QStringList images =
            lire(QStringLiteral("pdfimages"), {QStringLiteral("-list"), chemin}).split('\n', Qt::SkipEmptyParts);
        // pdfimages -list prints two header lines before its rows, hence the 2: eight lines mean
        // six pictures, the manual's minimum. A document without pictures gives 2 - 2 = 0, which
        // satisfies the release notes.
        EXPECT_GE(images.size() - 2, d.imagesAuMoins);
    }
}

// Runs the help commands with the two desktop hooks replaced: one records the path it is given,
// the other answers that a reader exists. No real PDF reader is started.
class DocumentationAide : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fw::DialogService::reset();
        App::create();
        commandes::setDossiersDocumentation({QString::fromStdString(dossierProgramme().string())});
        // The hooks are reached by reference and outlive the fixture, so their previous values are
        // copied before being replaced.
        ancien = commandes::ouvrirDocument();
        ancienLecteur = commandes::programmePourDocument();
        commandes::ouvrirDocument() = [this](const QString& c) { ouverts << c; };
        commandes::programmePourDocument() = [](const QString&) { return true; };
    }
    void TearDown() override
    {
        // The recording lambda holds this fixture's address. Left in place, it would write into a
        // destroyed object the next time a document is opened.
        commandes::ouvrirDocument() = ancien;
        commandes::programmePourDocument() = ancienLecteur;
        commandes::setDossiersDocumentation({});
        App::destroy();
        // Read before the reset below, so that a dialog the test did not expect still counts as a
        // failure.
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
        fw::DialogService::reset();
        TempHomeTest::TearDown();
    }
    QStringList ouverts;
    std::function<void(const QString&)> ancien;
    std::function<bool(const QString&)> ancienLecteur;
};

TEST_F(DocumentationAide, TheHelpMenuOpensTheBuiltFilesWithTheDesktopsReader)
{
    fw::MenuHandlers::invoke(QStringLiteral("Mmanuel"));
    fw::MenuHandlers::invoke(QStringLiteral("mNouveaute"));
    EXPECT_TRUE(fw::DialogService::history().empty()) << "neither is said to be missing";
    // ASSERT, because the two lines below index the list.
    ASSERT_EQ(ouverts.size(), 2);
    // equivalent() compares the files and not the spelling of their paths, so a relative or
    // symbolic path to the same PDF passes.
    EXPECT_TRUE(fs::equivalent(fs::path(ouverts[0].toStdString()), dossierProgramme() / "manuel.pdf"));
    EXPECT_TRUE(fs::equivalent(fs::path(ouverts[1].toStdString()), dossierProgramme() / fs::u8path("nouveautés.pdf")));
}

// Before any project is open the start window shows the program's bar: the menus of a project are grey, and
// Aide > Manuel chosen there with the mouse opens the manual, or says that no program opens PDF files.
class AideDepuisLeDemarrage : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        ProgrammeTest::SetUp();
        commandes::setDossiersDocumentation({QString::fromStdString(dossierProgramme().string())});
        ancien = commandes::ouvrirDocument();
        ancienLecteur = commandes::programmePourDocument();
        commandes::ouvrirDocument() = [this](const QString& c) { ouverts << c; };
        // Reads the member at the time of the call, so the test can switch between its two cases
        // without installing the hook again.
        commandes::programmePourDocument() = [this](const QString&) { return lecteur; };
    }
    void TearDown() override
    {
        // The test destroys the App at the end of each turn; one is left here when an ASSERT ended
        // the test early.
        if (App::exists()) App::destroy();
        commandes::ouvrirDocument() = ancien;
        commandes::programmePourDocument() = ancienLecteur;
        commandes::setDossiersDocumentation({});
        ProgrammeTest::TearDown();
    }
    QStringList ouverts;
    bool lecteur = true;
    std::function<void(const QString&)> ancien;
    std::function<bool(const QString&)> ancienLecteur;
};

TEST_F(AideDepuisLeDemarrage, TheStartWindowsBarReachesTheManualWithTheProjectMenusGrey)
{
    for (bool avecLecteur : {true, false}) {
        SCOPED_TRACE(avecLecteur ? "a PDF reader" : "no PDF reader");
        lecteur = avecLecteur;
        ouverts.clear();
        // Clears what the previous turn recorded: the checks below rely on an empty history in one
        // case and on the last dialog in the other.
        fw::DialogService::reset();
        App& a = demarrerProgramme();
        ASSERT_TRUE(orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible(); }));
        WinOpen& w = WinOpen::instance();
        // The bar is looked up for this window and belongs to this turn's App, so the pointer must
        // not be kept past App::destroy().
        QMenuBar* barre = a.menuBar().widgetFor(&w);
        ASSERT_NE(barre, nullptr) << "the start window shows no menu bar";
        ASSERT_TRUE(orvtest::runUntil([&] { return barre->isVisible(); }));

        // What the user sees in the bar before opening a menu.
        a.menuBar().runEnablingPass();
        // Finds an item by its internal name at any level used here, a title of the bar or a row
        // inside a menu, and gives the QAction that carries its enabled state and text.
        const auto titre = [&](const char* nom) { return a.menuBar().Child(QString::fromLatin1(nom))->action(); };
        for (const char* nom : {"navigation", "affichage"}) {
            EXPECT_TRUE(barre->actions().contains(titre(nom))) << nom;
            EXPECT_FALSE(titre(nom)->isEnabled()) << nom << " needs a project";
        }
        // Edition opens for its Préférences, which need none; its own items are grey.
        EXPECT_TRUE(barre->actions().contains(titre("EditMenu")));
        EXPECT_TRUE(titre("EditMenu")->isEnabled());
        EXPECT_TRUE(titre("preferences")->isEnabled());
        for (const char* nom : {"Mannuler", "Mcopier", "Mcoller", "MdiapoAdd"})
            EXPECT_FALSE(titre(nom)->isEnabled()) << nom << " needs a project";
        for (const char* nom : {"FileMenu", "mRessources", "MAide"}) EXPECT_TRUE(titre(nom)->isEnabled()) << nom;
        EXPECT_TRUE(titre("FileQuit")->isEnabled());
        EXPECT_FALSE(titre("Mexporter")->isEnabled());
        EXPECT_FALSE(titre("mDebogue")->isEnabled()) << "the database browser needs a project";

        // Aide > Manuel with the mouse: a press on the menu's title, a release on its row.
        if (!avecLecteur) fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        // The title's rectangle is in the bar's coordinates while the mouse events go to the
        // window, hence the conversion.
        const QPoint aide = orvtest::dansFenetre(barre, barre->actionGeometry(titre("MAide")).center());
        ASSERT_TRUE(orvtest::choisirDansMenu(barre->window(), aide, titre("Mmanuel")->text()));
        if (avecLecteur) {
            ASSERT_TRUE(orvtest::runUntil([&] { return !ouverts.isEmpty(); }));
            EXPECT_TRUE(fs::equivalent(fs::path(ouverts[0].toStdString()), dossierProgramme() / "manuel.pdf"));
            EXPECT_TRUE(fw::DialogService::history().empty());
        } else {
            ASSERT_TRUE(orvtest::runUntil([] { return fw::DialogService::lastRecord() != nullptr; }));
            const QString texte = fw::DialogService::lastRecord()->text;
            EXPECT_TRUE(texte.startsWith(QStringLiteral("Aucun programme de ce bureau n'ouvre les fichiers PDF.")))
                << texte.toStdString();
            EXPECT_TRUE(texte.contains(QStringLiteral("manuel.pdf"))) << "the file is named";
            EXPECT_TRUE(ouverts.isEmpty());
        }
        EXPECT_TRUE(WinOpen::isOpen() && w.Visible()) << "the start window stays";
        App::destroy();
        // Lets events still posted by the closed program run out before the next turn starts
        // another one.
        ASSERT_TRUE(orvtest::runPosted());
    }
}

}  // namespace
