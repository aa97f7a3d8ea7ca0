// The main window's fade-in (opaque in one step, the question after a run that was killed, the update check
// of preference 13) and its fade-out down to the closing.

#include "../framework/net/ServeurLocal.h"
#include "stores/StoresFixture.h"
#include "support/BureauDeTest.h"
#include "dialogs/WinFeedback.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinMAJ.h"
#include "startwindow/WinOpen.h"
#include "texts/tradGeneral.h"

#include "framework/ui/Dialogs.h"

#include <QEvent>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Calls `f` when the object it watches is hidden.
class AuMasquage : public QObject {
public:
    explicit AuMasquage(std::function<void()> f) : f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) f_();
        return false;
    }

private:
    std::function<void()> f_;
};
using orvtest::ServeurLocal;

class WinGenFondus : public orvtest::FenetresTest {
protected:
    orvtest::BureauDeTest bureau;  // the report form opens its page in the browser
    // A start after a run that never reached its end: the marker still reads 1.
    void demarrerApresArret()
    {
        std::filesystem::create_directories(marker().parent_path());
        std::ofstream(marker(), std::ios::binary) << char(1);
        start();
        ASSERT_TRUE(app().VerifyMyFrezz && app().VerifyMyFrezz->Stat);
    }
    // The start window's hand-over: the timer on, repeating, until the window has appeared.
    static void apparaitre(WinGen& w)
    {
        w.apparition.Mode = 2;
        ASSERT_TRUE(orvtest::runUntil([&] { return w.apparition.Mode == 0; }, 1s));
    }
    static void reglerServeur(const QString& adresse)
    {
        QSettings s(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Orvalune/adresses.ini"),
                    QSettings::IniFormat);
        s.setValue(QStringLiteral("adresses/miseAJour"), adresse);
    }
};

TEST_F(WinGenFondus, AfterAKilledRunTheFadeInAsksThenGoesOn)
{
    struct Cas { QString bouton; bool rapport; };
    for (const Cas& c : {Cas{tradGeneral::Tbog4(), false}, Cas{tradGeneral::Tbog3(), true}}) {
        demarrerApresArret();
        app().preferences.set(12, QStringLiteral("false"));
        WinGen& w = WinGen::instance();
        ASSERT_DOUBLE_EQ(w.Opacity(), 0.0);
        fw::DialogService::answerNext(fw::DialogAnswer::pressCaption(c.bouton));
        apparaitre(w);

        EXPECT_DOUBLE_EQ(w.Opacity(), 1.0) << "no intermediate step";
        EXPECT_TRUE(w.Visible());
        EXPECT_TRUE(w.zoomDiapo.Visible());
        ASSERT_EQ(fw::DialogService::history().size(), 1u);
        const fw::DialogRecord& q = *fw::DialogService::lastRecord();
        EXPECT_EQ(q.text, tradGeneral::Tbog1());
        EXPECT_EQ(q.explanation, tradGeneral::Tbog2());
        EXPECT_EQ(q.icon, 1);
        EXPECT_TRUE(q.buttons.contains(tradGeneral::Tbog3()) && q.buttons.contains(tradGeneral::Tbog4()));
        EXPECT_EQ(WinFeedback::isOpen() && WinFeedback::instance().Visible(), c.rapport);
        EXPECT_EQ(bureau.adresses, c.rapport ? QStringList{WinFeedback::formulaire()} : QStringList{}) << "the form's page";
        bureau.adresses.clear();
        EXPECT_FALSE(w.miseAJour_.HTML.IsBusy()) << "preference 13 off";

        // An opaque window: the tick only shows it, the timer stays on and nothing is asked again.
        w.apparition.Mode = 2;
        w.apparition_Action();
        EXPECT_EQ(w.apparition.Mode, 2);
        EXPECT_EQ(fw::DialogService::history().size(), 1u);
        w.apparition.Mode = 0;

        if (WinFeedback::isOpen()) WinFeedback::instance().Close();
        App::destroy();
        EXPECT_TRUE(orvtest::runPosted());
        fw::DialogService::reset();
        std::filesystem::remove(marker());
    }
}

TEST_F(WinGenFondus, WithPreferenceThirteenTheFadeInStartsTheUpdateCheck)
{
    start();
    ASSERT_FALSE(app().VerifyMyFrezz->Stat);
    app().preferences.set(12, QStringLiteral("True"));
    ServeurLocal serveur(ServeurLocal::reponse(200, "99.0.0\r\n"));
    reglerServeur(serveur.url(""));
    WinGen& w = WinGen::instance();
    apparaitre(w);
    EXPECT_TRUE(fw::DialogService::history().empty());
    // The window's own notice, with the release notes asked of the same server.
    ASSERT_TRUE(orvtest::runUntil([] { return WinMAJ::isOpen(); }, 30s));
    EXPECT_EQ(WinMAJ::instance().adresseNotes(), MiseAJour::adresseNotes());
    EXPECT_TRUE(serveur.requete().contains(MiseAJour::kCheminVersion.toUtf8()));
    WinMAJ::instance().Close();
}

TEST_F(WinGenFondus, TheFadeOutStepsDownThenClosesTheWindow)
{
    start();
    App& a = app();
    a.preferences.set(12, QStringLiteral("false"));
    WinGen& w = WinGen::instance();
    apparaitre(w);
    a.video = true;

    w.disparition_Action();
    EXPECT_FALSE(a.video);
    EXPECT_NEAR(w.Opacity(), 0.975, 0.005);
    int pas = 1;
    while (!w.isClosed() && pas < 100) {
        w.disparition_Action();
        ++pas;
    }
    EXPECT_TRUE(w.isClosed());
    // About 40 steps of 0.025 down to 0, then the tick that finds it there closes (the window system keeps the
    // opacity in steps of 1/255, which shortens the count a little).
    EXPECT_GE(pas, 35);
    EXPECT_LE(pas, 42);
    w.disparition_Action();  // a tick after the closing does nothing
    EXPECT_TRUE(orvtest::runPosted());
    EXPECT_FALSE(WinGen::isOpen());
}

// The view's work held behind the start window (the waveform pass, the time line's backdrop, the plan drawn
// ahead) waits through that window's close until the hand-over has run: let go at the hiding, it would take a
// slice of the loop before the hand-over and before the close reaches the screen.
TEST_F(WinGenFondus, WorkHeldBehindTheStartWindowWaitsThroughItsCloseForTheHandOver)
{
    start();
    WinGen& w = WinGen::instance();
    WinOpen& ouverture = WinOpen::instance();
    ouverture.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return ouverture.Visible(); }, 5s));
    w.placerDerriereOuverture();
    ASSERT_TRUE(w.ouvertureDevant());
    std::optional<bool> aLaFermeture;
    AuMasquage masquage([&] { aLaFermeture = WinGen::instance().ouvertureDevant(); });
    ouverture.widget()->installEventFilter(&masquage);
    // The fade-out's steps down to its end, which closes the window and posts the hand-over.
    for (int pas = 0; pas < 20 && WinOpen::isOpen(); ++pas) ouverture.disparition_Action();
    ASSERT_FALSE(WinOpen::isOpen());
    ASSERT_TRUE(aLaFermeture.has_value()) << "the start window was never hidden";
    EXPECT_TRUE(*aLaFermeture) << "let go as the start window was hidden";
    EXPECT_TRUE(w.ouvertureDevant()) << "let go before the hand-over";
    EXPECT_TRUE(orvtest::runPosted());
    EXPECT_FALSE(w.ouvertureDevant()) << "still held once the hand-over has run";
}

}  // namespace
