// The palettes the main window opens, worked from the keyboard alone, the keys typed through the X server
// (xdotool) as the user types them, bare and under openbox: Tab round each palette stops at every control of it
// that the mouse works, the drawn ones too, and keys on one of its controls do what the mouse does there, as the
// project's base (or the palette itself) then shows. The video window of a video project too, its movie loaded:
// its keys are the main window's, and the movie on screen follows them.

#include "ParcoursFixture.h"
#include "TourDeTab.h"
#include "support/EcranX.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "dialogs/WinStat.h"
#include "functions/palette/Vocabulaire.h"
#include "functions/palette/WinAddFonction.h"
#include "import/WinEspace.h"
#include "import/WinEspaceChemin.h"
#include "library/OperationsBiblio.h"
#include "library/WinBiblio.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/playback/WinVideo.h"
#include "model/dict.h"

#include "framework/media/Movie.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PopupMenu.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QRect>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

bool surGen() { return QGuiApplication::focusWindow() == WinGen::instance().widget()->windowHandle(); }

template <class T>
fw::Window* ouverte()
{
    return fw::ImplicitInstance<T>::peek();
}

void commande(const char* nom) { fw::MenuHandlers::invoke(QString::fromLatin1(nom)); }

// The window `fenetre` gives shown, and the keyboard given to it as the user gives it: a click on its header
// band. Call through ASSERT_NO_FATAL_FAILURE.
void prendreLeClavier(const std::function<fw::Window*()>& fenetre, fw::Window*& w)
{
    ASSERT_TRUE(orvtest::runUntil([&] {
        w = fenetre();
        return w && w->Visible() && w->widget()->windowHandle() && w->widget()->windowHandle()->isExposed();
    }, 20s)) << "not shown";
    clicX(pointX(w->widget(), QPoint(w->Width() / 2 + 30, 6)));
    ASSERT_TRUE(orvtest::runUntil([&] { return QGuiApplication::focusWindow() == w->widget()->windowHandle(); }))
        << "the keyboard is on " << clavierSur();
}

// Tab round `w`, which has the keyboard: it stops at every control the mouse works there, inside the window (the
// function palette keeps some lists beyond its edges), and never leaves the window.
void verifierTour(fw::Window& w)
{
    std::vector<fw::Control*> attendus;
    QWidget* fenetre = w.widget()->window();
    for (int i = 0; i < w.ControlCount(); ++i)
        if (fw::Control* c = w.Control(i);
            c->isShown() && aLaSouris(*c) &&
            QRect(c->widget()->mapTo(fenetre, QPoint(0, 0)), c->widget()->size()).intersects(fenetre->rect()))
            attendus.push_back(c);
    std::vector<std::string> ailleurs;
    const auto arrets = tourDeTab([&](QWidget* f) {
        if (f->window() != fenetre) ailleurs.push_back(f->window()->windowTitle().toStdString());
    });
    if (!attendus.empty()) {
        EXPECT_TRUE(tourComplet(arrets)) << "Tab did not come round in " << arrets.size() << " stops";
        std::vector<std::string> sautes;
        for (fw::Control* c : attendus)
            if (!atteint(arrets, *c))
                sautes.push_back(c->Name().toStdString() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : ""));
        EXPECT_TRUE(sautes.empty()) << "no stop: " << testing::PrintToString(sautes);
    }
    EXPECT_TRUE(ailleurs.empty()) << "Tab left the window: " << testing::PrintToString(ailleurs);
}

// One palette: how the user opens it, the window while it is up, and keys on one of its controls with what
// they did (call through ASSERT_NO_FATAL_FAILURE).
struct Palette {
    const char* nom;
    std::function<void()> ouvrir;
    std::function<fw::Window*()> fenetre;
    std::function<void(fw::Window&)> touches;
};

class ClavierPalettes : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("xprop")) GTEST_SKIP() << "needs an X server and xdotool";
        ASSERT_NO_FATAL_FAILURE(orvtest::projetAvecRectangle(scratch() / "Palettes.orvalune", rectangle));
        ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
    }

    // Single Tabs to `c`; call through ASSERT_NO_FATAL_FAILURE.
    static void vers(fw::Control& c) { ASSERT_TRUE(tabJusqua(c.widget())) << "no Tab reaches " << c.Name().toStdString(); }

    int rectangle = 0;
};

TEST_F(ClavierPalettes, TabStopsAtEveryControlTheMouseWorksAndItsKeysDoWhatTheMouseDoes)
{
    WinGen& g = WinGen::instance();
    const int id = rectangle;
    const auto compte = [](const QString& sql) { return orvtest::valeurProjet(sql).toInt(); };

    const Palette palettes[] = {
        {"function palette",
         [] {
             fw::DragItem outil;
             outil.setRawData("fonction", "1");
             fw::deliverDrop(WinGen::instance().cPlan, outil, 150, 120);
         },
         ouverte<WinAddFonction>,
         [&](fw::Window& w) {
             // The cadence page chosen in the list of kinds by its arrows, a cadence lit by Space, "Ajouter" by
             // Space: the function the same clicks make.
             auto& p = static_cast<WinAddFonction&>(w);
             const auto lignes = palette::choixGenres();
             int rang = 0;
             while (rang < int(lignes.size()) && lignes[std::size_t(rang)].page != 13) ++rang;
             ASSERT_LT(rang, int(lignes.size()));
             ASSERT_NO_FATAL_FAILURE(vers(p.menuFonction1));
             toucheX("Home");
             for (int i = 0; i < rang; ++i) toucheX("Down");
             EXPECT_TRUE(orvtest::runUntil([&] { return p.pageAffichee() == 13; })) << "page " << p.pageAffichee();
             FWPushbutton* cadence = p.bouton("C13", 1);
             ASSERT_TRUE(cadence);
             ASSERT_NO_FATAL_FAILURE(vers(*cadence));
             toucheX("space");
             ASSERT_TRUE(orvtest::runUntil([&] { return cadence->activer(); })) << "Space lit nothing";
             ASSERT_NO_FATAL_FAILURE(vers(p.FWPushbutton2));
             toucheX("space");
             EXPECT_TRUE(orvtest::runUntil([&] {
                 return orvtest::valeurProjet("select fonction||','||valeurA from fonctions") == "13,cadence parfaite";
             })) << orvtest::valeurProjet("select fonction||','||valeurA from fonctions").toStdString();
         }},
        {"floating library",
         [] {
             commande("mBiblio");
             orvtest::cliquerSur(WinGen::instance().inspecteur.CheckBox46.widget(), QPoint(5, 5));
         },
         ouverte<WinBiblio>,
         [&](fw::Window& w) {
             // The rectangle's entry chosen under its open category by ↓ and pasted on the slide by Return.
             auto& b = static_cast<WinBiblio&>(w);
             const QString n = QStringLiteral("select count(*) from d%1").arg(g.diapo);
             const int avant = compte(n);
             ASSERT_NO_FATAL_FAILURE(vers(b.Canvas16));
             toucheX("Down");
             ASSERT_TRUE(orvtest::runUntil([&] { return b.vue().choixEntree > 0; })) << "↓ chose no entry";
             toucheX("Return");
             EXPECT_TRUE(orvtest::runUntil([&] { return compte(n) == avant + 1; })) << compte(n);
         }},
        {"motion path window", [] { commande("mOutilEspace"); }, ouverte<WinEspace>,
         [&](fw::Window& w) {
             // The rectangle's disc chosen in the field by ↓ and clicked by Return; "+" by Space adds a key.
             auto& e = static_cast<WinEspace&>(w);
             g.annoSelect = 0;
             e.rafraichir();
             ASSERT_TRUE(orvtest::runUntil([&] { return !e.rond.empty() && e.rond[0].dessine; })) << "no disc";
             ASSERT_NO_FATAL_FAILURE(vers(e.cEspace));
             toucheX("Down");
             toucheX("Return");
             ASSERT_TRUE(orvtest::runUntil([&] { return g.annoSelect == id; })) << "Return selected " << g.annoSelect;
             const auto cles = [&] { return espace::entrees(dict::eProprietes[id]).size(); };
             const std::size_t avant = cles();
             ASSERT_TRUE(orvtest::runUntil([&] { return e.BevelButton1.Enabled(); }));
             ASSERT_NO_FATAL_FAILURE(vers(e.BevelButton1));
             toucheX("space");
             EXPECT_TRUE(orvtest::runUntil([&] { return cles() == avant + 1; })) << cles();
             EXPECT_EQ(compte(QStringLiteral("select count(*) from espace where id=%1").arg(id)), 1);
         }},
        {"statistics window", [] { commande("mStatistiques"); }, ouverte<WinStat>,
         [&](fw::Window& w) {
             // Its data chosen by ↓ in the first pop-up, as a choice with the mouse.
             auto& s = static_cast<WinStat&>(w);
             const int avant = s.PopupMenu1.ListIndex();
             ASSERT_NO_FATAL_FAILURE(vers(s.PopupMenu1));
             toucheX("Down");
             EXPECT_TRUE(orvtest::runUntil([&] { return s.PopupMenu1.ListIndex() != avant; })) << avant;
         }},
        {"hints", [] { WinInfo::instance().montrer(); }, ouverte<WinInfo>,
         [&](fw::Window& w) {
             // Its close box by Space.
             auto& i = static_cast<WinInfo&>(w);
             ASSERT_NO_FATAL_FAILURE(vers(i.Canvas1));
             toucheX("space");
             EXPECT_TRUE(orvtest::runUntil([&] { return !WinInfo::isOpen() || !i.Visible(); }));
         }},
        {"multimedia viewer", [] { WinMulti::instance().Show(); }, ouverte<WinMulti>,
         [&](fw::Window& w) {
             auto& m = static_cast<WinMulti&>(w);
             ASSERT_NO_FATAL_FAILURE(vers(m.Canvas1));
             toucheX("Return");
             EXPECT_TRUE(orvtest::runUntil([&] { return !WinMulti::isOpen() || !m.Visible(); }));
         }},
        {"video window", [] { WinVideo::instance().Show(); }, ouverte<WinVideo>, nullptr},
    };

    // The slide at 1 s, where the rectangle's disc shows in the motion path field.
    app().m->Time(1.0);
    g.MdiapoEnCours();
    // An entry in the library: the rectangle's.
    biblio::addLibrary(id);
    for (const Palette& p : palettes) {
        SCOPED_TRACE(p.nom);
        ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
        p.ouvrir();
        fw::Window* w = nullptr;
        ASSERT_NO_FATAL_FAILURE(prendreLeClavier(p.fenetre, w));

        verifierTour(*w);

        if (p.touches) { ASSERT_NO_FATAL_FAILURE(p.touches(*w)); }
        if (fw::Window* encore = p.fenetre(); encore && encore->Visible()) encore->Close();
        ASSERT_TRUE(orvtest::runUntil([&] {
            fw::Window* x = p.fenetre();
            return !x || !x->Visible();
        })) << "still up";
    }
}

// The video window of a video project, its movie loaded, worked from the keyboard through the X server. The mouse
// works nothing in it but its frame (the player shows no controller): Tab keeps the keyboard there, and the keys
// typed there work the project as in the main window, the movie on screen following them as it follows a click
// on the transport or the time line.
class ClavierVideo : public orvtest::Parcours {
protected:
    void SetUp() override
    {
        orvtest::Parcours::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("xprop")) GTEST_SKIP() << "needs an X server and xdotool";
    }
    // What the screen shows of the window: the X server's pixels, not a paint made for the grab.
    static QImage affiche(WinVideo& v)
    {
        return QGuiApplication::primaryScreen()->grabWindow(v.widget()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static bool memeImage(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size() || a.isNull()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!orvtest::procheRgb(a.pixel(x, y), b.pixel(x, y), 8)) return false;
        return true;
    }
};

TEST_F(ClavierVideo, TabStaysInItAndItsKeysPlayPauseAndStepTheProjectWithTheMovieShownFollowing)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    const fs::path film = scratch() / "film.mp4";
    ASSERT_NO_FATAL_FAILURE(orvtest::ecrireFilm(film, 4));
    ASSERT_NO_FATAL_FAILURE(creerParLeFilm(scratch() / "Video.orvalune", film));
    WinGen& g = WinGen::instance();
    // A second slide at 2 s, for the slide steps.
    ASSERT_TRUE(objetsTemps::addDiapositive(2.0, 0, 0, 0, 0, 0, true));
    ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
    commande("mVideo");
    fw::Window* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(prendreLeClavier(ouverte<WinVideo>, w));
    WinVideo& v = WinVideo::instance();
    ASSERT_TRUE(v.movie());
    fw::MoviePlayer& p = v.MoviePlayer1;
    const auto temps = [] { return WinGen::SoundPlayerPosition(-1); };

    verifierTour(v);
    ASSERT_TRUE(orvtest::runUntil([&] { return QGuiApplication::focusWindow() == v.widget()->windowHandle(); }))
        << "the keyboard is on " << clavierSur();

    // The movie's first picture, as the screen shows it.
    ASSERT_NEAR(p.Position(), 0.0, 1e-9);
    QImage debut;
    ASSERT_TRUE(orvtest::runUntil([&] { return memeImage(debut = affiche(v), affiche(v)); })) << "the picture never settled";

    // Space starts the project and the movie with it; the picture on screen moves on.
    toucheX("space");
    ASSERT_TRUE(orvtest::runUntil([&] { return g.lecture && p.IsPlaying(); })) << "Space started nothing";
    ASSERT_TRUE(orvtest::runUntil([&] { return temps() > 0.6; }, 20s)) << temps();
    EXPECT_NEAR(p.Position(), temps(), 0.25);
    EXPECT_TRUE(orvtest::runUntil([&] { return !memeImage(affiche(v), debut); })) << "the picture stood still";
    // Space again pauses both, the movie at the project's time.
    toucheX("space");
    ASSERT_TRUE(orvtest::runUntil([&] { return !g.lecture && !p.IsPlaying(); })) << "Space paused nothing";
    EXPECT_NEAR(p.Position(), temps(), 0.1);
    QImage enPause;
    ASSERT_TRUE(orvtest::runUntil([&] { return memeImage(enPause = affiche(v), affiche(v)); }));

    // Shift+→ goes to the next slide, and the movie to its start; Shift+← back to the first, at 0 s, where the
    // screen shows the first picture again.
    toucheX("shift+Right");
    ASSERT_TRUE(orvtest::runUntil([&] { return std::abs(temps() - 2.0) < 1e-6; })) << temps();
    EXPECT_TRUE(orvtest::runUntil([&] { return std::abs(p.Position() - 2.0) < 0.1; })) << p.Position();
    EXPECT_TRUE(orvtest::runUntil([&] {
        const QImage i = affiche(v);
        return !memeImage(i, enPause) && !memeImage(i, debut);
    })) << "the picture stayed where it was";
    toucheX("shift+Left");
    ASSERT_TRUE(orvtest::runUntil([&] { return temps() < 1e-6; })) << temps();
    EXPECT_TRUE(orvtest::runUntil([&] { return p.Position() < 0.1; })) << p.Position();
    EXPECT_TRUE(orvtest::runUntil([&] { return memeImage(affiche(v), debut); })) << "not the first picture again";
}

}  // namespace
