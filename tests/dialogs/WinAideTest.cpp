// The windows of the Help menu and of the update check: the error-report window centred on the main screen
// with its texts, the form opened in the browser (web addresses only) once per window; the new-version
// notice's download, the Linux package of the settings; the version history read-only, in its form, one
// window however often it is asked for.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "stores/CommandesOutils.h"
#include "stores/DataFolders.h"
#include "app/StartupHooks.h"
#include "dialogs/WinFeedback.h"
#include "dialogs/WinVersion.h"
#include "mainwindow/MiseAJour.h"
#include "mainwindow/WinMAJ.h"
#include "texts/tradGeneral.h"

#include "framework/ui/Menu.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class WinAide : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fw::DialogService::reset();
        App::create();
        StartupHooks::simulerTailleEcran(QSize(1024, 768));
        ancienne_ = commandes::ouvrirAdresse();
        commandes::ouvrirAdresse() = [this](const QUrl& u) {
            adresses << u.toString();
            return true;
        };
    }
    void TearDown() override
    {
        for (fw::Window* w : fw::Window::windows()) w->Close();
        EXPECT_TRUE(orvtest::runPosted());
        commandes::ouvrirAdresse() = ancienne_;
        StartupHooks::simulerTailleEcran(std::nullopt);
        App::destroy();
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
        fw::DialogService::reset();
        TempHomeTest::TearDown();
    }
    static void reglage(const char* cle, const char* valeur)
    {
        QSettings(DataFolders::fichierAdresses(), QSettings::IniFormat)
            .setValue(QStringLiteral("adresses/") + QString::fromLatin1(cle), QString::fromLatin1(valeur));
    }
    static bool choisir(const char* item) { return fw::MenuHandlers::invoke(QString::fromLatin1(item)); }
    QStringList adresses;

private:
    std::function<bool(const QUrl&)> ancienne_;
};

TEST_F(WinAide, TheErrorReportOpensTheFormInTheBrowserOncePerWindow)
{
    reglage("site", "https://exemple.org/accueil/");
    choisir("mMail");
    ASSERT_TRUE(WinFeedback::isOpen());
    WinFeedback& w = WinFeedback::instance();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()), QRect(215, 149, 594, 470));
    EXPECT_FALSE(w.Resizeable());
    EXPECT_FALSE(w.CloseButton());
    EXPECT_EQ(w.StaticText2.Text(), tradGeneral::Tfeed1());
    EXPECT_EQ(w.StaticText5.Text(), tradGeneral::Tfeed2());
    EXPECT_EQ(w.annul1.Caption(), tradGeneral::Tfermer());
    const QString formulaire = QStringLiteral("https://exemple.org/form/orvalune/formErreur.html");
    EXPECT_EQ(adresses, QStringList{formulaire});
    EXPECT_TRUE(w.HTMLViewer1.plainText().contains(formulaire)) << "the view keeps the form's address";

    // Asked again while open: the same window, the form not opened a second time; its link opens it again.
    choisir("mMail");
    EXPECT_EQ(&WinFeedback::instance(), &w);
    EXPECT_EQ(adresses.size(), 1);
    w.HTMLViewer1.followLink(QUrl(formulaire));
    EXPECT_EQ(adresses.size(), 2);

    // "Fermer", then the menu again: a new window, the form opened afresh.
    w.annul1.Push();
    EXPECT_TRUE(orvtest::runUntil([] { return !WinFeedback::isOpen(); }));
    choisir("mMail");
    EXPECT_EQ(adresses.size(), 3);

    // A setting that is no web address gives the built-in site.
    reglage("site", "file:///etc/passwd");
    EXPECT_TRUE(WinFeedback::formulaire().startsWith(QStringLiteral("https://"))) << WinFeedback::formulaire().toStdString();
    EXPECT_TRUE(WinFeedback::formulaire().endsWith(QStringLiteral("/form/orvalune/formErreur.html")));
}

TEST_F(WinAide, TheNoticesDownloadIsTheLinuxPackageOfTheSettings)
{
    const struct {
        const char* reglage;
        QString attendu;
    } cas[] = {
        {"https://paquets.exemple.org/orvalune_0.2.0_amd64.deb", "https://paquets.exemple.org/orvalune_0.2.0_amd64.deb"},
        {"file:///tmp/orvalune.deb", MiseAJour::serveur() + MiseAJour::kCheminTelechargement},
        {"", MiseAJour::serveur() + MiseAJour::kCheminTelechargement},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reglage);
        reglage("telechargement", c.reglage);
        adresses.clear();
        WinMAJ& w = WinMAJ::instance();
        w.Show();
        w.PushButton1.Push();
        EXPECT_EQ(adresses, QStringList{c.attendu});
        EXPECT_TRUE(orvtest::runUntil([] { return !WinMAJ::isOpen(); }));
    }
    EXPECT_TRUE(MiseAJour::kCheminTelechargement.endsWith(QStringLiteral(".deb")));
}

TEST_F(WinAide, TheVersionHistoryIsReadOnlyInItsFormAndOneWindow)
{
    choisir("mSuivi");
    ASSERT_TRUE(WinVersion::isOpen());
    WinVersion& w = WinVersion::instance();
    choisir("mSuivi");
    EXPECT_EQ(&WinVersion::instance(), &w);
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(592, 520));
    EXPECT_FALSE(w.Resizeable());
    // No title of its own: the window system names it as a reader does.
    EXPECT_TRUE(w.Title().isEmpty());
    EXPECT_EQ(w.widget()->windowTitle(), tradGeneral::Tsuiv());
    EXPECT_TRUE(w.EditField1.ReadOnly());
    EXPECT_EQ(w.StaticText1.Text(), tradGeneral::Tsuiv());
    EXPECT_EQ(w.PushButton1.Caption(), tradGeneral::Tfermer());

    const QStringList lignes = w.EditField1.Text().split(QLatin1Char('\n'));
    ASSERT_GE(lignes.size(), 10);
    EXPECT_EQ(lignes.mid(0, 4), (QStringList{"[c] : correction de bogue", "[m] : modification", "[n] : nouveauté",
                                             "[s] : suppression"}));
    EXPECT_EQ(lignes.mid(4, 3), (QStringList{"", "Problème reconnu", ""}));
    static const QRegularExpression kEntete(QStringLiteral("^version \\d+\\.\\d+\\.\\d+ - \\d{1,2} [a-zéû]+ \\d{4}$"));
    static const QRegularExpression kChangement(QStringLiteral("^- \\[[cmns]\\] \\S"));
    int entetes = 0, changements = 0;
    for (const QString& l : lignes) {
        if (kEntete.match(l).hasMatch()) ++entetes;
        else if (kChangement.match(l).hasMatch()) ++changements;
    }
    EXPECT_GE(entetes, 1);
    EXPECT_GE(changements, 1);
    EXPECT_TRUE(w.EditField1.Text().contains(QStringLiteral("version 0.1.0 - "))) << "this release first";
    EXPECT_FALSE(w.EditField1.Text().endsWith(QLatin1Char('\n')));

    // Typing changes nothing; "Fermer" closes it.
    orvtest::taper(w.EditField1.textEdit(), QLatin1Char('x'));
    EXPECT_EQ(w.EditField1.Text(), WinVersion::historique());
    w.PushButton1.Push();
    EXPECT_TRUE(orvtest::runUntil([] { return !WinVersion::isOpen(); }));
}

}  // namespace
