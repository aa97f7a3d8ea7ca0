// The motion-path window, end to end: the program starts, a project is made from a tone through the start
// window and a rectangle is dropped on its slide; the view menu's "Espace" item opens the window; a press on
// its time line moves the project's play head into the rectangle, whose disc the field then shows; its key is
// dragged with the mouse, "+" adds one at the play time; Edit > Undo and Redo take the path back and forth in
// the project file (read with sqlite3); the close box closes the window and the menu opens it again on the
// saved path (the field's pixels), and its disc moves along the path while the recording plays. A screenshot of the window is taken when ORV_SCREENSHOT asks for it.

#include "CaptureFixture.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "import/WinEspace.h"
#include "import/WinEspaceChemin.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/ColorQt.h"
#include "framework/ui/Menu.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using EspaceProjet = orvtest::ProgrammeTest;

QString sqlite(const std::filesystem::path& base, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {orvtest::q(base), sql});
    EXPECT_TRUE(p.waitForFinished(10000));
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void choisir(const char* nom)
{
    fw::MenuItem* item = app().menuBar().Child(QString::fromLatin1(nom));
    ASSERT_NE(item, nullptr) << nom;
    item->choose();
}

// Pixels near colour c in a square of the field as the window shows it.
int pixels(QRgb c, int x, int y, int cote)
{
    const QImage vue = WinEspace::instance().cEspace.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int j = y; j < y + cote; ++j)
        for (int i = x; i < x + cote; ++i) n += orvtest::procheRgb(vue.pixel(i, j), c, 8);
    return n;
}

// A click at `p` of a control (its centre by default), handed to its top-level window.
void clic(QWidget* controle, QPoint p = QPoint(-1, -1))
{
    orvtest::cliquer(controle->window(), orvtest::dansFenetre(controle, p));
}

void ouvrirDepuisLeMenu()
{
    choisir("tradMenuWinGenTaff1Espace");
    ASSERT_TRUE(orvtest::runUntil([] { return WinEspace::isOpen() && WinEspace::instance().Visible(); }, 5s));
    EXPECT_TRUE(app().espaceAffichage);
}

TEST_F(EspaceProjet, APathEditedWithTheMouseIsSavedUndoneRedoneAndReopened)
{
    const auto paquet = scratch() / "Espace.orvalune";
    int id = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAvecRectangle(paquet, id));
    const auto base = paquet / "base";
    EXPECT_EQ(sqlite(base, QStringLiteral("select tableau from espace where id=%1").arg(id)),
              QStringLiteral("175;175;0;true"));
    WinGen& g = WinGen::instance();
    const dict::Record& r = dict::aProprietes[id];
    const double debut = r.real(8), d = r.real(9) - r.real(8);
    ASSERT_GT(d, 0.5);

    ASSERT_NO_FATAL_FAILURE(ouvrirDepuisLeMenu());
    WinEspace& w = WinEspace::instance();
    // The play head stands at the rectangle's start: nothing in the field yet. A press half way along the time
    // line seeks the project's movie there.
    const int X = 143;
    clic(w.cTemps.widget(), QPoint(X, 20));
    const double attendu = g.debutDiapoEnCours + debut + (X - 5) * d / 276;
    EXPECT_NEAR(WinGen::SoundPlayerPosition(-1), attendu, 0.02);
    ASSERT_TRUE(orvtest::runUntil([&] { return !w.rond.empty() && w.rond[0].dessine && w.rond[0].id == id; }, 5s))
        << "the rectangle's disc in the field";
    const QRgb couleur = fw::toQColor(espace::couleur(r)).rgb();
    EXPECT_GT(pixels(couleur, 162, 172, 6), 20);

    // The key dragged with the mouse, saved at the release as one undo step.
    const int pas = app().historiquePosition;
    QWidget* champ = w.cEspace.widget();
    QWidget* fenetre = champ->window();
    orvtest::bouger(fenetre, orvtest::dansFenetre(champ, QPoint(176, 174)));
    orvtest::presser(fenetre, orvtest::dansFenetre(champ, QPoint(176, 174)));
    orvtest::bouger(fenetre, orvtest::dansFenetre(champ, QPoint(140, 120)));
    orvtest::bouger(fenetre, orvtest::dansFenetre(champ, QPoint(100, 60)));
    orvtest::relacher(fenetre, orvtest::dansFenetre(champ, QPoint(100, 60)));
    const QString deplace = QStringLiteral("100;60;0;true");
    EXPECT_EQ(sqlite(base, QStringLiteral("select tableau from espace where id=%1").arg(id)), deplace);
    EXPECT_EQ(app().historiquePosition, pas + 1);
    // "+" clicked: a key at the play time, centred.
    clic(w.BevelButton1.widget(), QPoint(10, 10));
    const QString ajoute = sqlite(base, QStringLiteral("select tableau from espace where id=%1").arg(id));
    ASSERT_TRUE(ajoute.startsWith(deplace + QStringLiteral("@175;175;"))) << ajoute.toStdString();
    EXPECT_NEAR(espace::lire(2, ajoute.section(QLatin1Char('@'), 1)).t, (X - 5) * d / 276, 0.02);

    // Undo twice: the default path in the file and in the model; redo once: the dragged key.
    ASSERT_NO_FATAL_FAILURE(choisir("Mannuler"));
    ASSERT_NO_FATAL_FAILURE(choisir("Mannuler"));
    EXPECT_EQ(sqlite(base, QStringLiteral("select tableau from espace where id=%1").arg(id)),
              QStringLiteral("175;175;0;true"));
    EXPECT_EQ(espace::joindre(dict::eProprietes[id]), QStringLiteral("175;175;0;true"));
    ASSERT_NO_FATAL_FAILURE(choisir("Mretablir"));
    EXPECT_EQ(sqlite(base, QStringLiteral("select tableau from espace where id=%1").arg(id)), deplace);

    // The close box closes the window; the menu opens it again, with the disc at the saved key.
    clic(w.Canvas1.widget(), QPoint(6, 6));
    ASSERT_TRUE(orvtest::runUntil([] { return !WinEspace::isOpen(); }, 5s));
    EXPECT_FALSE(app().espaceAffichage);
    ASSERT_NO_FATAL_FAILURE(ouvrirDepuisLeMenu());
    EXPECT_TRUE(orvtest::runUntil([&] { return pixels(couleur, 87, 47, 6) > 20; }, 5s)) << "the disc at 100, 60";
    EXPECT_EQ(pixels(couleur, 162, 172, 6), 0) << "nothing left at the centre";

    // The disc selects its annotation again (undo cleared the selection); with a second key at the centre half
    // way, the disc travels there as the recording plays from the start.
    WinEspace& v = WinEspace::instance();
    clic(v.cEspace.widget(), QPoint(92, 60));
    ASSERT_EQ(g.annoSelect, id);
    ASSERT_TRUE(orvtest::runUntil([&] { return v.BevelButton1.Enabled(); }, 5s)) << "once the field shows it";
    clic(v.BevelButton1.widget(), QPoint(10, 10));
    ASSERT_EQ(espace::entrees(dict::eProprietes[id]).size(), 2u);
    clic(v.cTemps.widget(), QPoint(6, 20));
    ASSERT_TRUE(orvtest::runUntil([&] { return !v.rond.empty() && v.rond[0].dessine && v.rond[0].gauche < 90; }, 5s));
    QWidget* lire = g.palette.Canvas14.widget();
    clic(lire, QPoint(5, 5));
    ASSERT_TRUE(g.lecture);
    EXPECT_TRUE(orvtest::runUntil([&] { return v.rond[0].dessine && v.rond[0].gauche > 130; }, 10s))
        << "the disc follows the play head";
    clic(lire, QPoint(5, 5));
    EXPECT_FALSE(g.lecture);
}

class CaptureEspace : public orvtest::CaptureTest {};

TEST_F(CaptureEspace, MotionPathWindow)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    WinGen& g = WinGen::instance();
    // Two rectangles of the slide with paths of three keys, one of them waiting; the play head in their span.
    int ids[2] = {};
    const QString chemins[2] = {QStringLiteral("60;80;0;true@290;120;4;false@200;300;8;true"),
                                QStringLiteral("175;175;0;true@80;260;6;true@300;300;12;true")};
    for (int k = 0; k < 2; ++k) {
        fw::DragItem outil;
        outil.setRawData("creationAnno", "2");
        ASSERT_GE(fw::deliverDrop(g.cPlan, outil, 200 + 150 * k, 150 + 60 * k), 0);
        ids[k] = g.annoSelect;
        ASSERT_TRUE(app().dbProjet->SQLExecute(
            QStringLiteral("update d1 set debut=0,fin=15 where id=%1").arg(ids[k])));
        ASSERT_TRUE(app().dbProjet->SQLExecute(
            QStringLiteral("update espace set tableau='%1' where id=%2").arg(chemins[k]).arg(ids[k])));
    }
    ASSERT_TRUE(app().dbProjet->Commit());
    app().addHistorique();
    ASSERT_TRUE(app().historiqueRetour());
    ASSERT_TRUE(app().historiqueRetablir());
    g.annoSelect = ids[0];
    ASSERT_NO_FATAL_FAILURE(ouvrirDepuisLeMenu());
    WinEspace& w = WinEspace::instance();
    w.setLeft(g.Left() + 400);
    w.setTop(g.Top() + 120);
    w.FWPopup1.Listindex = 3;
    w.FWPopup1_Action();
    w.FWCheckbox2_Action();
    // Seek with the time line to 3 s into the rectangles, then grab the first one's second key.
    clic(w.cTemps.widget(), QPoint(5 + 276 * 3 / 15, 20));
    const QPoint cle = orvtest::dansFenetre(w.cTemps.widget(), QPoint(5 + 276 * 4 / 15 + 1, 20));
    QWidget* fenetre = w.cTemps.widget()->window();
    orvtest::bouger(fenetre, cle);
    orvtest::presser(fenetre, cle);
    orvtest::bouger(fenetre, cle);
    ASSERT_EQ(w.clicPoint, 2);
    ASSERT_TRUE(orvtest::runUntil([&] { return w.rond.size() == 2 && w.rond[1].dessine; }, 5s));
    // Under a window manager the whole screen, the palette floating over the main window.
    if (qEnvironmentVariableIntValue("ORV_SCREENSHOT_WM") != 0)
        enregistrer(QStringLiteral("motionpaths-openbox.png"));
    else
        enregistrer(QStringLiteral("motionpaths.png"), &w);
    orvtest::relacher(fenetre, cle);
}

}  // namespace
