// The manual and the release notes beside the program, and the web pages by role.
#include "app/App.h"
#include "stores/CommandesOutils.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "dialogs/WinFeedback.h"
#include "dialogs/WinVersion.h"
#include "dialogs/WinShortcut.h"
#include "support/TestEnv.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Replaces the three hooks of commandes, which open a document, look for a reader and open an
// address, with functions that record into the fixture. A test drives them through lecteur and
// navigateur and then reads documents and adresses.
class CommandesAide : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Starts each test with an empty dialog history, on which the count of records in the
        // first test depends.
        fw::DialogService::reset();
        App::create();
        docs = scratch() / "doc";
        std::filesystem::create_directories(docs);
        // The folder exists but is empty, so a document counts as missing until a test writes it
        // there.
        commandes::setDossiersDocumentation({QString::fromStdString(docs.string())});
        // The hooks are shared beyond one test. Their previous values are kept here so that
        // TearDown can put them back.
        ancienDoc = commandes::ouvrirDocument();
        ancienLecteur = commandes::programmePourDocument();
        // The answer ignores the path and reads the member at call time, so a test can still
        // change lecteur after SetUp.
        commandes::programmePourDocument() = [this](const QString&) { return lecteur; };
        ancienneAdresse = commandes::ouvrirAdresse();
        commandes::ouvrirDocument() = [this](const QString& c) { documents << c; };
        commandes::ouvrirAdresse() = [this](const QUrl& u) {
            // Refusing before recording keeps adresses empty when there is no browser.
            if (!navigateur) return false;
            adresses << u.toString();
            return true;
        };
    }
    void TearDown() override
    {
        // The installed functions capture this fixture; left in place they would refer to an
        // object that no longer exists.
        commandes::ouvrirDocument() = ancienDoc;
        commandes::programmePourDocument() = ancienLecteur;
        commandes::ouvrirAdresse() = ancienneAdresse;
        commandes::setDossiersDocumentation({});
        App::destroy();
        // Checked after the application is destroyed, so dialogs raised while it closes count too,
        // and before the reset.
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
        fw::DialogService::reset();
        TempHomeTest::TearDown();
    }
    std::filesystem::path docs;
    QStringList documents, adresses;
    std::function<void(const QString&)> ancienDoc;
    std::function<bool(const QString&)> ancienLecteur;
    bool lecteur = true;  // the desktop has a PDF reader
    bool navigateur = true;  // and a web browser
    std::function<bool(const QUrl&)> ancienneAdresse;
};

TEST_F(CommandesAide, AMissingManualOrReleaseNotesIsSaidAndAPresentOneOpens)
{
    const struct {
        const char* commande;
        const char* message;
    } absents[] = {{"Mmanuel", "Le manuel est introuvable"},
                   {"manuel", "Le manuel est introuvable"},
                   {"mNouveaute", "Le fichier 'nouveauté.pdf' est introuvable"}};
    for (const auto& a : absents) {
        // The answer has to be queued first, because the dialog is raised and answered inside the
        // invoke call.
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        EXPECT_FALSE(fw::MenuHandlers::invoke(a.commande));
        const fw::DialogRecord* r = fw::DialogService::lastRecord();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->text, QString::fromUtf8(a.message)) << a.commande;
        EXPECT_TRUE(r->explanation.isEmpty()) << "the place goes to the log";
        EXPECT_EQ(r->icon, 2) << "stop icon";
    }
    EXPECT_TRUE(documents.isEmpty());

    // The release notes written composed on disk are still found: names compare in normal form.
    std::ofstream(docs / "manuel.pdf") << "%PDF";
    std::ofstream(docs / QString::fromUtf8("nouveautés.pdf").toStdString()) << "%PDF";
    fw::MenuHandlers::invoke("Mmanuel");
    fw::MenuHandlers::invoke("mNouveaute");
    ASSERT_EQ(documents.size(), 2);
    EXPECT_TRUE(documents[0].endsWith("manuel.pdf"));
    // The same accented name can be spelled composed or decomposed in Unicode, so the path is
    // brought to form C before its end is compared.
    EXPECT_TRUE(documents[1].normalized(QString::NormalizationForm_C).endsWith(QString::fromUtf8("nouveautés.pdf")));
    // The three records come from the three missing-file messages above; the two successful
    // openings raise no dialog.
    EXPECT_EQ(fw::DialogService::history().size(), 3u);
}

// Without a program for PDF files the manual and the release notes are not handed over to fail in silence:
// the message says so and names the file, which the user may open otherwise.
TEST_F(CommandesAide, WithoutAPdfReaderTheHelpSaysSoAndNamesTheFile)
{
    // Both files are present, which leaves the absent reader as the only reason not to open them.
    std::ofstream(docs / "manuel.pdf") << "%PDF";
    std::ofstream(docs / QString::fromUtf8("nouveautés.pdf").toStdString()) << "%PDF";
    lecteur = false;
    for (const char* commande : {"Mmanuel", "mNouveaute"}) {
        SCOPED_TRACE(commande);
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        fw::MenuHandlers::invoke(commande);
        const fw::DialogRecord* r = fw::DialogService::lastRecord();
        ASSERT_NE(r, nullptr);
        // Only the opening sentence is compared, since the text goes on with a path that differs
        // from run to run.
        EXPECT_TRUE(r->text.startsWith(QStringLiteral("Aucun programme de ce bureau n'ouvre les fichiers PDF.")))
            << r->text.toStdString();
        const QString fichier = QString::fromStdString(docs.string()) + QLatin1Char('/');
        EXPECT_TRUE(r->text.contains(fichier)) << "the file is named";
    }
    EXPECT_TRUE(documents.isEmpty());
}

TEST_F(CommandesAide, WebPagesOpenByRoleFromTheSettings)
{
    // The order matters for the indexes below: adresses[2] comes from mPartition1 and adresses[3]
    // from mMP32, while site and Msite at 0 and 1 must lead to different pages.
    for (const char* n : {"site", "Msite", "mPartition1", "mMP32", "mDidacticiel"}) fw::MenuHandlers::invoke(n);
    ASSERT_EQ(adresses.size(), 5);
    EXPECT_EQ(adresses[2], adresses[3]) << "scores and mp3 files share their page";
    EXPECT_NE(adresses[0], adresses[1]);
    for (const QString& a : adresses) EXPECT_TRUE(a.startsWith("https://")) << a.toStdString();

    // The deployment's settings; an address that is not a web page falls back to the default.
    {
        // The inner block ends the life of the QSettings object, whose destructor writes pending
        // values to the file before the commands look for them.
        QSettings s(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        "/Orvalune/adresses.ini",
                    QSettings::IniFormat);
        s.setValue("adresses/site", "https://exemple.org/accueil");
        // A file address is the refused case, while the https address set above is taken as it
        // stands.
        s.setValue("adresses/didacticiel", "file:///etc/passwd");
    }
    // Emptied so that the next two addresses are found at indexes 0 and 1.
    adresses.clear();
    fw::MenuHandlers::invoke("site");
    fw::MenuHandlers::invoke("mDidacticiel");
    ASSERT_EQ(adresses.size(), 2);
    EXPECT_EQ(adresses[0], "https://exemple.org/accueil");
    EXPECT_TRUE(adresses[1].startsWith("https://"));
}

// Without a web browser the help's web pages are not handed over to fail in silence: the message says so and
// gives the address.
TEST_F(CommandesAide, WithoutAWebBrowserAWebPageIsSaidWithItsAddress)
{
    navigateur = false;
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    fw::MenuHandlers::invoke("mPartition1");
    const fw::DialogRecord* r = fw::DialogService::lastRecord();
    ASSERT_NE(r, nullptr);
    const QString page = commandes::adresse(commandes::Page::Ressources).toString();
    // The expected text is built from the same message and page address, so it holds whatever
    // address is configured.
    EXPECT_EQ(r->text, erreurs::message(tradErreurs::TaucunNavigateur(), page, QString()));
    EXPECT_TRUE(adresses.isEmpty());
}

TEST_F(CommandesAide, WindowCommandsShowTheirOneWindow)
{
    fw::MenuHandlers::invoke("Mraccourcis");
    // The address is kept to prove that the second command, under its other name, shows this same
    // window and does not make a new one.
    WinShortcut* w = &WinShortcut::instance();
    EXPECT_TRUE(w->Visible());
    fw::MenuHandlers::invoke("raccourcis");
    EXPECT_EQ(&WinShortcut::instance(), w);
    fw::MenuHandlers::invoke("mSuivi");
    EXPECT_TRUE(WinVersion::isOpen());
    fw::MenuHandlers::invoke("mMail");
    ASSERT_TRUE(WinFeedback::isOpen());
    EXPECT_TRUE(WinFeedback::instance().Visible());
}

}  // namespace
