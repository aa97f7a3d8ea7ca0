// After a run that did not end normally (a kill, a power cut), the next start asks whether to send a report
// while the main window fades in, the start window going meanwhile. Each road that opens an existing project
// meets the real question, answered with a key as a user does, and ends with the project open.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "stores/CrashMarker.h"
#include "texts/tradGeneral.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

enum class Chemin { Argument, Recents, OuvrirUnProjet };

class ArretInattendu : public orvtest::ProgrammeTest {
protected:
    void TearDown() override
    {
        fw::DialogService::setTestMode(std::nullopt);
        orvtest::ProgrammeTest::TearDown();
    }

    // The marker as a killed run leaves it: "running".
    static void laisserMarqueurEnCours()
    {
        const fs::path m = ImFrezze::markerFile(QStringLiteral("MyExample")).path();
        fs::create_directories(m.parent_path());
        std::ofstream(m, std::ios::binary | std::ios::trunc) << char(1);
    }

    // The question's box, once it is the modal window on screen; null before.
    static QMessageBox* question()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box && box->isVisible() && box->text() == tradGeneral::Tbog1() ? box : nullptr;
    }
};

TEST_F(ArretInattendu, EveryOpeningRoadShowsTheRealQuestionAndOpensTheProject)
{
    const fs::path paquet = scratch() / "Analyse.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    App::destroy();
    ASSERT_TRUE(orvtest::runPosted());

    for (Chemin chemin : {Chemin::Argument, Chemin::Recents, Chemin::OuvrirUnProjet}) {
        SCOPED_TRACE(int(chemin));
        fw::DialogService::reset();
        laisserMarqueurEnCours();
        // Every box shows for real from here; only the file chooser of "Ouvrir un projet" is answered.
        fw::DialogService::setTestMode(false);
        App& a = demarrerProgramme();
        ASSERT_TRUE(a.dernierLancementInterrompu());
        ASSERT_TRUE(WinOpen::isOpen());

        // The question, answered by Escape ("Ne pas envoyer") on its own window once it is up and the start
        // window has gone behind it, as while a user reads it; what it showed is read before.
        auto vue = std::make_shared<bool>(false);
        auto explication = std::make_shared<QString>();
        auto sansProprietaire = std::make_shared<bool>(false);
        auto auDessusDe = std::make_shared<QString>();
        orvtest::quand([] { return question() != nullptr && !WinOpen::isOpen(); },
                       [vue, explication, sansProprietaire, auDessusDe] {
                           QMessageBox* box = question();
                           *vue = true;
                           *explication = box->informativeText();
                           // Owned by no window (a window deleted while it is up would delete it), standing
                           // over the main window it belongs to.
                           *sansProprietaire = box->parentWidget() == nullptr;
                           const QWindow* dessus = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
                           *auDessusDe = dessus ? dessus->title() : QString();
                           orvtest::touche(box, Qt::Key_Escape);
                       },
                       30s);

        switch (chemin) {
        case Chemin::Argument: a.Event_OpenDocument(fw::FolderItem(paquet)); break;
        case Chemin::Recents: {
            WinOpen& w = WinOpen::instance();
            fw::ContextualMenu menu;
            ASSERT_TRUE(w.zoneMenuRecents.ConstructContextualMenu(menu, 3, 3));
            ASSERT_GE(menu.Count(), 1);
            ASSERT_EQ(menu.Item(0)->Text(), QStringLiteral("Analyse"));
            w.zoneMenuRecents.ContextualMenuAction(*menu.Item(0));
            break;
        }
        case Chemin::OuvrirUnProjet: {
            WinOpen& w = WinOpen::instance();
            ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible() && w.BevelButton2.widget()->isVisible(); }));
            fw::DialogService::answerNext(fw::DialogAnswer::choosePath(paquet));
            orvtest::cliquerSur(w.BevelButton2.widget());
            break;
        }
        }

        ASSERT_TRUE(orvtest::runUntil([&] { return *vue; }, 30s)) << "the question never showed";
        EXPECT_TRUE(explication->contains(tradGeneral::Tbog2().left(20).toHtmlEscaped()));
        EXPECT_TRUE(*sansProprietaire);
        EXPECT_EQ(*auDessusDe, WinGen::instance().widget()->windowTitle());
        ASSERT_TRUE(orvtest::runUntil(
            [&] {
                return !question() && WinGen::isOpen() && WinGen::instance().Visible() &&
                       WinGen::instance().Opacity() >= 1.0 && !WinOpen::isOpen();
            },
            30s));
        EXPECT_TRUE(a.chargement);
        EXPECT_EQ(a.CheminProjet.path(), paquet);
        const fw::DialogRecord* q = nullptr;
        for (const fw::DialogRecord& r : fw::DialogService::history())
            if (r.text == tradGeneral::Tbog1()) q = &r;
        ASSERT_NE(q, nullptr);
        EXPECT_FALSE(q->answered) << "the real box, not a reply queued beforehand";
        EXPECT_EQ(q->result, tradGeneral::Tbog4());

        App::destroy();
        ASSERT_TRUE(orvtest::runPosted());
    }
}

// The question comes over the slide drawn whole: what the screen shows of the plan while it is up holds the
// slide's annotation, as the user is to see the work is all there.
TEST_F(ArretInattendu, TheQuestionComesOverTheSlideDrawnWhole)
{
    const fs::path paquet = scratch() / "Analyse.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    // A large magenta rectangle on the first slide.
    fw::Database& db = *app().dbProjet;
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "insert into d1 (id,nom,x,y,w,h,x2,y2,debut,fin,type,couleurFond,couleurBord,transparence,visible,calque,"
        "niveau,texte) values (5000,'a',100,100,600,400,0,0,0.0,1000.0,'rectangle','&hFF00FF','&hFF00FF',100,1,1,1,'')")))
        << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
    App::destroy();
    ASSERT_TRUE(orvtest::runPosted());

    fw::DialogService::reset();
    laisserMarqueurEnCours();
    fw::DialogService::setTestMode(false);
    App& a = demarrerProgramme();
    ASSERT_TRUE(a.dernierLancementInterrompu());
    // The screen's pixels of the plan, not a fresh drawing of it: read again while the question is up, until
    // the rectangle shows or 10 s have passed (on a real window system the main window's frame comes from the
    // server and its manager, which a busy machine delays).
    auto magenta = std::make_shared<int>(-1);
    auto vue = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
    auto lu = std::make_shared<std::chrono::steady_clock::time_point>();
    const auto pixels = [] {
        WinGen& g = WinGen::instance();
        QWidget* plan = g.cPlan.widget();
        const QPoint coin = plan->mapToGlobal(QPoint(0, 0));
        const QImage ecran = plan->screen()
                                 ->grabWindow(0, coin.x(), coin.y(), plan->width(), plan->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < ecran.height(); ++y)
            for (int x = 0; x < ecran.width(); ++x) n += orvtest::procheRgb(ecran.pixel(x, y), qRgb(255, 0, 255), 8);
        return n;
    };
    orvtest::quand(
        [magenta, vue, lu, pixels] {
            if (question() == nullptr || WinOpen::isOpen()) return false;
            const auto maintenant = std::chrono::steady_clock::now();
            if (!*vue) *vue = maintenant;
            if (*magenta >= 0 && maintenant - *lu < 100ms) return false;
            *lu = maintenant;
            *magenta = pixels();
            return *magenta > 20000 || std::chrono::steady_clock::now() - **vue > 10s;
        },
        [] { orvtest::touche(question(), Qt::Key_Escape); }, 40s);
    a.Event_OpenDocument(fw::FolderItem(paquet));
    ASSERT_TRUE(orvtest::runUntil([&] { return *vue && !question(); }, 40s)) << "the question never showed";
    EXPECT_GT(*magenta, 20000) << "the slide's rectangle on screen while the question is up";
    ASSERT_TRUE(orvtest::runUntil([] { return !question() && WinGen::isOpen() && WinGen::instance().Opacity() >= 1.0; }, 30s));
}

}  // namespace
