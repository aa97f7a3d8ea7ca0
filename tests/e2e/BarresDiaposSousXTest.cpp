// The slides' bars of a long score pressed through the X server (xdotool), bare and under openbox
// (scripts/with-x-server): at the whole-piece zoom of 500 slides of 0.2 s, 2 pixels and some each, a press on
// any pixel of a bar makes that slide current, and the pointer the server shows there is the one a bar's
// middle shows when zoomed in, never the boundary's; zoomed in, a boundary shows its own and follows a drag.

#include "support/EcranX.h"
#include "support/PointeurX.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "texts/tradWinGen.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/ui/MouseCursor.h"

#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

class BarresDiaposSousX : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool")) GTEST_SKIP() << "needs an X server and xdotool";
    }

    static WinGen& g() { return WinGen::instance(); }
    static QWidget* ligne() { return g().cScenario.widget(); }
    static scenario::Geometrie geo()
    {
        const WinGen& w = g();
        return scenario::Geometrie::calculer(w.cScenario.Width(), w.cScenario.Height(), w.zoomScenario.value,
                                             w.ScrollBar1.Value(), app().dureeMax);
    }
    static void xdotool(const QStringList& arguments) { QProcess::execute("xdotool", arguments); }
    // The pointer taken through the server over pixel x of the slides' track, until the time line has heard it
    // (its read-out gives that pixel's time); the shape the server then shows, nothing when the time line did
    // not hear it.
    static std::optional<FormePointeur> survoler(int x)
    {
        const QPoint p = pointX(ligne(), QPoint(x, 137));
        xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
        const QString lu = tradWinGen::Tscenario() + QStringLiteral(" : ") + WinGen::timeDoubleString(geo().temps(x));
        if (!orvtest::runUntil([&] { return g().palette.coordonnees.Text() == lu; })) return std::nullopt;
        return formePointeurX();
    }
    // A press of the left button where the pointer is, once the program has had it.
    static bool presserIci(const char* commande)
    {
        Presses presses;
        xdotool({commande, "1"});
        return orvtest::runUntil([&] { return presses.nombre == 1; });
    }
};

TEST_F(BarresDiaposSousX, APressOnANarrowBarChoosesItsSlideAndThePointerSaysSo)
{
    App& a = demarrerProgramme();
    const fs::path ton = scratch() / "Partition.wav";
    orvtest::writeWavTone(ton, {.seconds = 100.0, .sampleRate = 8000});
    ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(scratch() / "Partition.orvalune", ton));
    fw::Database& db = *a.dbProjet;
    // Slide k + 1 from k x 0.2 s.
    std::vector<double> debuts{0.0};
    for (int id = 2; id <= 500; ++id) {
        debuts.push_back((id - 1) / 5.0);
        ASSERT_TRUE(db.SQLExecute(
            QStringLiteral("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) values "
                           "(%1,'d%1','&hFFFFFF','false',0,%2,50)")
                .arg(id)
                .arg(fw::Str(debuts.back()))));
        ASSERT_TRUE(projet::addDbAnnotation(db, id));
    }
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Partition")));
    WinGen& w = g();
    ASSERT_TRUE(orvtest::runUntil([&] { return montreeX(w); }, 20s));
    ASSERT_EQ(w.zoomScenario.value, 1);
    const int W = w.cScenario.Width();
    ASSERT_LT(W * 0.2 / a.dureeMax, 3.0) << "the slides are narrow at the whole-piece zoom";
    const auto diapoA = [&](int x) {
        return int(std::upper_bound(debuts.begin(), debuts.end(), geo().temps(x)) - debuts.begin());
    };

    // A dozen pixels side by side across five bars or so, and some apart.
    std::vector<int> pixels{1, 2, W - 4};
    for (int x = W / 3; x < W / 3 + 12; ++x) pixels.push_back(x);
    std::vector<FormePointeur> formes;
    for (const int x : pixels) {
        const std::optional<FormePointeur> forme = survoler(x);
        ASSERT_TRUE(forme) << "x " << x << ": the time line did not hear the pointer come";
        EXPECT_EQ(w.cScenario.MouseCursor(), fw::MouseCursor::fingerPointer()) << "x " << x;
        formes.push_back(*forme);
        ASSERT_TRUE(presserIci("click")) << "x " << x;
        const int id = diapoA(x);
        EXPECT_TRUE(orvtest::runUntil([&] { return w.diapo == id; })) << "x " << x << ": slide " << w.diapo;
        EXPECT_EQ(w.diapoClic, id) << "x " << x;
        EXPECT_EQ(w.scenarioDiapoRedim[2], 0.0) << "x " << x;
        EXPECT_EQ(w.palette.StaticText1.Text(), WinGen::timeDoubleString(debuts[std::size_t(id - 1)])) << "x " << x;
    }

    // Zoomed in by the slider, a slide is some 20 pixels wide.
    const int Z = (20 * 500 + W - 1) / W;
    QWidget* curseur = w.zoomScenario.widget();
    clicX(pointX(curseur, QPoint(int(std::lround(w.zoomScenario.thumbCentre(Z))), curseur->height() / 2)));
    ASSERT_TRUE(orvtest::runUntil([&] { return w.zoomScenario.value == Z; })) << "zoom " << w.zoomScenario.value;
    ASSERT_EQ(w.ScrollBar1.Value(), 0);
    const double dixieme = geo().x(0.1);  // the pixels of a tenth of a second

    // The middle of slide 7's bar shows what every narrow pixel showed, and a press there chooses it.
    const std::optional<FormePointeur> milieu = survoler(int(geo().x(debuts[6] + 0.1)));
    ASSERT_TRUE(milieu);
    EXPECT_EQ(w.cScenario.MouseCursor(), fw::MouseCursor::fingerPointer());
    for (std::size_t i = 0; i < formes.size(); ++i)
        EXPECT_TRUE(formes[i] == *milieu) << "x " << pixels[i] << " showed \"" << formes[i].nom.toStdString()
                                          << "\", a bar's middle \"" << milieu->nom.toStdString() << "\"";
    ASSERT_TRUE(presserIci("click"));
    EXPECT_TRUE(orvtest::runUntil([&] { return w.diapo == 7; })) << "slide " << w.diapo;

    // Slide 5's start: the server shows another pointer, and a drag a tenth of a second left moves it there.
    const double x5 = geo().x(debuts[4]);
    const std::optional<FormePointeur> bord = survoler(int(std::lround(x5)));
    ASSERT_TRUE(bord);
    EXPECT_EQ(w.cScenario.MouseCursor(), fw::MouseCursor::splitterEastWest());
    EXPECT_FALSE(*bord == *milieu) << "the boundary shows \"" << bord->nom.toStdString() << "\" as a bar does";
    ASSERT_TRUE(presserIci("mousedown"));
    EXPECT_EQ(w.scenarioDiapoRedim[2], 5.0);
    const QPoint arrivee = pointX(ligne(), QPoint(int(std::floor(x5 - dixieme)), 137));
    xdotool({"mousemove", QString::number(arrivee.x()), QString::number(arrivee.y())});
    xdotool({"mouseup", "1"});
    EXPECT_TRUE(orvtest::runUntil([&] {
        return orvtest::valeurDuProjet("select debut from diapositives where id=5").toDouble() == 0.7;
    })) << "slide 5 starts at " << orvtest::valeurDuProjet("select debut from diapositives where id=5").toStdString();
}

}  // namespace
