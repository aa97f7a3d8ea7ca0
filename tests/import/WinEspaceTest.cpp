// The motion paths and their window: the path text and its key numbers, the interpolation and the position at
// a time, the time line's geometry; then the window on a test project, driven by mouse events on its field and
// time line and by its buttons: each finished edit saved (read back with sqlite3) and one undo step, times kept
// inside the annotation, the current key not carried to another annotation, a failed save told and undone in
// the model.

#include "import/WinEspace.h"
#include "import/WinEspaceChemin.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/CreationAnno.h"
#include "model/dict.h"
#include "support/ControlHost.h"
#include "support/Souris.h"
#include "support/ProjectFixtures.h"

#include "controls/Images.h"

#include "framework/core/ColorQt.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace orvtest;
using namespace std::chrono_literals;

TEST(CheminEspace, TheTextRoundTripKeepsNumberOrderAndRenumbersOnlyAtLoad)
{
    dict::Record r;
    espace::charger(r, QStringLiteral("10;10;0;true@20;20;3;false@30;30;1;TRUE"));
    ASSERT_EQ(espace::entrees(r).size(), 3u);
    EXPECT_EQ(espace::entrees(r)[2].numero, 3);
    EXPECT_TRUE(espace::lire(3, *espace::texte(r, 3)).interpole) << "any letter case";
    EXPECT_FALSE(espace::lire(2, *espace::texte(r, 2)).interpole);

    // Time order is the painters' own: the store keeps number order.
    std::vector<int> ordre;
    for (const espace::Cle& c : espace::enOrdreDeTemps(r)) ordre.push_back(c.numero);
    EXPECT_EQ(ordre, (std::vector<int>{1, 3, 2}));

    ASSERT_TRUE(espace::retirer(r, 2));
    EXPECT_FALSE(espace::retirer(r, 2));
    EXPECT_FALSE(espace::texte(r, 2));
    EXPECT_EQ(espace::joindre(r), QStringLiteral("10;10;0;true@30;30;1;TRUE"));
    EXPECT_EQ(espace::numeroSuivant(r), 4) << "one above the highest, the gap left";
    espace::charger(r, espace::joindre(r));
    EXPECT_EQ(espace::entrees(r)[1].numero, 2);
    EXPECT_EQ(espace::numeroSuivant(r), 3);

    // Field edits keep the other fields character for character.
    const QString k = QStringLiteral("175;175;0.50;TRUE");
    EXPECT_EQ(espace::avecPosition(k, -3, 400), QStringLiteral("-3;400;0.50;TRUE"));
    EXPECT_EQ(espace::avecTemps(k, 2.5), QStringLiteral("175;175;2.5;TRUE"));
    EXPECT_EQ(espace::avecDrapeau(k, false), QStringLiteral("175;175;0.50;false"));
    // What is not a number reads 0.
    const espace::Cle c = espace::lire(1, QStringLiteral("a;12.9;x;vrai"));
    EXPECT_EQ((std::tuple{c.x, c.y, c.t, c.interpole}), (std::tuple{0, 12, 0.0, false}));
}

TEST(CheminEspace, InterpolationAndThePositionAtATime)
{
    struct Cas {
        double t0, t1;
        int a, b, base;
        double t;
        int attendu;
    };
    for (const Cas c : {Cas{0, 2, 100, 200, 100, 1, 150}, Cas{0, 2, 200, 100, 200, 1, 150},
                        Cas{0, 2, 100, 100, 100, 1, 100}, Cas{0, 2, 100, 200, 100, 0, 100},
                        Cas{0, 2, 100, 200, 100, -1, 50}, Cas{3, 3, 100, 200, 100, 1, 100},
                        Cas{3, 3, 100, 200, 100, 3, 100}})
        EXPECT_EQ(WinEspace::Interpolation(c.t0, c.t1, c.a, c.b, c.base, c.t), c.attendu)
            << c.t0 << " " << c.t1 << " " << c.t;

    dict::Record r;
    const auto a = [&](const char* chemin, double e) {
        espace::charger(r, QString::fromLatin1(chemin));
        const espace::Point p = espace::positionA(espace::enOrdreDeTemps(r), e);
        return std::pair{p.x, p.y};
    };
    // The slide annotation of the example: 1 s and 4 s after its start.
    EXPECT_EQ(a("100;100;0;true@200;100;2;true", 1), (std::pair{150, 100}));
    EXPECT_EQ(a("100;100;0;true@200;100;2;true", 4), (std::pair{200, 100}));
    // Waiting at an unflagged key, then at the next; before the first key on the line through the first two.
    EXPECT_EQ(a("100;100;0;false@200;100;2;true", 1.9), (std::pair{100, 100}));
    EXPECT_EQ(a("100;100;0;false@200;100;2;true", 2), (std::pair{200, 100}));
    EXPECT_EQ(a("100;100;1;true@200;100;3;true", 0), (std::pair{50, 100}));
    // Keys added out of time order are placed in time order.
    EXPECT_EQ(a("200;100;2;true@100;100;0;true", 1), (std::pair{150, 100}));
    // Two first keys at one time, not reached yet: no division by zero, the first key.
    EXPECT_EQ(a("100;100;1;true@200;300;1;true", 0.5), (std::pair{100, 100}));
    EXPECT_EQ(a("175;175;0;true", 9), (std::pair{175, 175}));
}

TEST(CheminEspace, TheTimeLineMarksAndTheTimesKeptInsideTheSpan)
{
    EXPECT_EQ(espace::marque(0, 286, 5), 0);
    EXPECT_EQ(espace::marque(2.5, 286, 5), 138);
    EXPECT_EQ(espace::marque(5, 286, 5), 276);
    EXPECT_EQ(espace::marque(-1, 286, 5), -55) << "the fraction dropped";
    // No pixel stands for a time of an annotation of length 0, nor far outside any.
    EXPECT_FALSE(espace::marque(1, 286, 0));
    EXPECT_FALSE(espace::marque(1e300, 286, 5));
    EXPECT_DOUBLE_EQ(espace::tempsSous(6, 286, 5), 5.0 / 276);
    EXPECT_DOUBLE_EQ(espace::tempsSous(281, 286, 5), 5.0);

    EXPECT_DOUBLE_EQ(*espace::borner(-2, 286, 5), 5.0 / 276) << "before the start: the first pixel's time";
    EXPECT_DOUBLE_EQ(*espace::borner(0, 286, 5), 5.0 / 276);
    EXPECT_DOUBLE_EQ(*espace::borner(2, 286, 5), 2.0);
    EXPECT_DOUBLE_EQ(*espace::borner(9, 286, 5), 5.0);
    EXPECT_FALSE(espace::borner(1, 286, 0));
    // The earliest kept time is still a mark a press can grab.
    const int x = *espace::marque(*espace::borner(-2, 286, 5), 286, 5);
    EXPECT_TRUE(x < 6 && 6 < x + 10);
}

// A test project with the window open over two rectangles of slide 1 shown at the play time (0 s: no movie),
// each lasting from -1 to 4 s so that 0 s lies 1 s into it.
class FenetreEspace : public AppDemarreeTest {
protected:
    int a = 0, b = 0;
    void SetUp() override
    {
        AppDemarreeTest::SetUp();
        paquet_ = scratch() / "Espace.orvalune";
        ASSERT_NO_FATAL_FAILURE(connecterProjetEssai(paquet_));
        app().chargement = true;
        a = creation::addrectangle(QStringLiteral("d1"), 100, 80);
        b = creation::addrectangle(QStringLiteral("d1"), 300, 200);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, a);
        for (const int id : {a, b}) {
            ASSERT_TRUE(app().dbProjet->SQLExecute(QStringLiteral("update d1 set debut=-1,fin=4 where id=%1").arg(id)));
            dict::aProprietes.ref(id).setValue(8, -1.0);
            dict::aProprietes.ref(id).setValue(9, 4.0);
        }
        // b stands apart, so that its disc does not cover a's.
        ASSERT_TRUE(app().dbProjet->SQLExecute(
            QStringLiteral("update espace set tableau='250;250;0;true' where id=%1").arg(b)));
        espace::charger(dict::eProprietes.ref(b), QStringLiteral("250;250;0;true"));
        ASSERT_TRUE(app().dbProjet->Commit());
        dict::aAffich = {a, b};
        gen().annoSelect = a;
        app()._mOutilEspace_Action();
        ASSERT_TRUE(WinEspace::isOpen());
        ASSERT_TRUE(app().espaceAffichage);
    }
    void TearDown() override
    {
        if (WinEspace::isOpen()) WinEspace::instance().Close();
        if (App::exists()) app().chargement = false;
        AppDemarreeTest::TearDown();
    }
    static WinGen& gen() { return WinGen::instance(); }
    static WinEspace& w() { return WinEspace::instance(); }
    // The field painted as the window paints it.
    static QImage champ()
    {
        fw::Picture p(350, 350, 32);
        w().cEspace.DrawInto(p.Graphics(), 0, 0);
        return p.toQImage().convertToFormat(QImage::Format_RGB32);
    }
    static void clic(fw::Canvas& c, int x, int y)
    {
        sendMouse(c.widget(), QEvent::MouseButtonPress, x, y);
        sendMouse(c.widget(), QEvent::MouseButtonRelease, x, y);
    }
    static void glisser(fw::Canvas& c, int x0, int y0, int x1, int y1)
    {
        sendMouse(c.widget(), QEvent::MouseButtonPress, x0, y0);
        sendMouse(c.widget(), QEvent::MouseMove, (x0 + x1) / 2, (y0 + y1) / 2);
        sendMouse(c.widget(), QEvent::MouseMove, x1, y1);
        sendMouse(c.widget(), QEvent::MouseButtonRelease, x1, y1);
    }
    QString sqlite(int id)
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"),
                {q(paquet_ / "base"), QStringLiteral("select tableau from espace where id=%1").arg(id)});
        EXPECT_TRUE(p.waitForFinished(10000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static QString cles(int id) { return espace::joindre(dict::eProprietes[id]); }

    std::filesystem::path paquet_;
};

TEST_F(FenetreEspace, OpensOnTheProjectsSettingsAndKeepsThemWhenChanged)
{
    EXPECT_EQ(w().Width(), WinEspace::kLargeur);
    EXPECT_EQ(w().Height(), WinEspace::kHauteur);
    EXPECT_FALSE(w().Resizeable());
    EXPECT_FALSE(w().FWCheckbox1.Enabled());
    EXPECT_EQ(w().FWPopup1.Listindex, 0);
    w().Close();
    EXPECT_FALSE(app().espaceAffichage);

    ASSERT_TRUE(app().dbProjet->SQLExecute(QStringLiteral("update info set valeur='2' where id=109")));
    ASSERT_TRUE(app().dbProjet->SQLExecute(QStringLiteral("update info set valeur='true' where id=110")));
    ASSERT_TRUE(app().dbProjet->Commit());
    ASSERT_TRUE(runUntil([] { return !WinEspace::isOpen(); }));
    app()._mOutilEspace_Action();
    EXPECT_EQ(w().FWPopup1.Listindex, 2);
    EXPECT_TRUE(w().FWCheckbox2.activer());
    EXPECT_EQ(w().cEspace.Backdrop().get(), images::picture(QStringLiteral("espace03"), 350, 350).get());

    w().FWPopup1.Listindex = 3;
    w().FWPopup1_Action();
    w().FWCheckbox2_Action();
    EXPECT_FALSE(w().FWCheckbox2.activer());
    EXPECT_EQ(info(*app().dbProjet, 109), QStringLiteral("3"));
    EXPECT_EQ(info(*app().dbProjet, 110), QStringLiteral("false"));
}

TEST_F(FenetreEspace, TheBackdropChosenWithTheMouseInItsPopUpIsKept)
{
    const QString octophonie = w().FWPopup1.Values().split(QChar(13)).value(3);
    fw::ContextualMenu::setTestMode(0);
    const bool vu = orvtest::choisirDansMenu(w().widget(), orvtest::dansFenetre(w().FWPopup1.widget()), octophonie);
    fw::ContextualMenu::setTestMode(-1);
    ASSERT_TRUE(vu);
    EXPECT_EQ(w().FWPopup1.Listindex, 3);
    EXPECT_EQ(info(*app().dbProjet, 109), QStringLiteral("3"));
    EXPECT_EQ(w().cEspace.Backdrop().get(), images::picture(QStringLiteral("espace04"), 350, 350).get());
}

TEST_F(FenetreEspace, TheFieldGrabsDragsAndSavesAKeyAsOneUndoStep)
{
    const fw::Color sel = fw::Color::FromText(app().preferences[0]);
    const QImage im = champ();
    // The selected rectangle's disc at the centre, ringed, with its key; the other at its own place.
    ASSERT_EQ(w().rond.size(), 2u);
    EXPECT_TRUE(w().rond[0].dessine && w().rond[1].dessine);
    EXPECT_EQ(w().rond[1].gauche, 235.0);
    EXPECT_EQ((std::tuple{w().rond[0].id, w().rond[0].gauche, w().rond[0].haut}), (std::tuple{a, 160.0, 160.0}));
    EXPECT_TRUE(w().BevelButton1.Enabled());
    const auto proches = [&](QRgb c, int x, int y, int l, int h) {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + l; ++i) n += procheRgb(im.pixel(i, j), c, 8);
        return n;
    };
    const QRgb rouge = fw::toQColor(fw::Color::FromText(dict::aProprietes[a].text(11))).rgb();
    EXPECT_GT(proches(fw::toQColor(sel).rgb(), 158, 160, 5, 30), 10) << "the selection ring";
    EXPECT_GT(proches(fw::toQColor(sel).rgb(), 170, 170, 10, 10), 10) << "the centre ring and the current key";
    EXPECT_GT(proches(rouge, 163, 163, 6, 6), 12) << "the disc in the annotation's colour";

    const int avant = app().historiquePosition;
    // A press 4 pixels off misses the key (and, on the discs, selects the lowest one under it: a).
    clic(w().cEspace, 179, 175);
    EXPECT_EQ(w().clicPointTemps, -1);
    EXPECT_EQ(gen().annoSelect, a);
    EXPECT_EQ(app().historiquePosition, avant) << "nothing changed: no undo step";

    glisser(w().cEspace, 177, 173, 120, 80);
    EXPECT_EQ(cles(a), QStringLiteral("120;80;0;true"));
    EXPECT_EQ(sqlite(a), QStringLiteral("120;80;0;true"));
    EXPECT_EQ(w().clicPointTemps, 1);
    EXPECT_EQ(w().clicPoint, -1);
    EXPECT_TRUE(w().FWCheckbox1.Enabled() && w().FWCheckbox1.activer());
    EXPECT_EQ(app().historiquePosition, avant + 1);

    // "Interpolation" switches that key only, as one more step; undo brings the edit back from the snapshot.
    w().FWCheckbox1_Action();
    EXPECT_EQ(sqlite(a), QStringLiteral("120;80;0;false"));
    EXPECT_EQ(app().historiquePosition, avant + 2);
    ASSERT_TRUE(app().historiqueRetour());
    EXPECT_EQ(cles(a), QStringLiteral("120;80;0;true"));
    ASSERT_TRUE(app().historiqueRetablir());
    EXPECT_EQ(cles(a), QStringLiteral("120;80;0;false"));

    // Off every key and every disc: the selection goes, and the disc of b selects b.
    dict::aAffich = {a, b};
    champ();
    clic(w().cEspace, 10, 10);
    EXPECT_EQ(gen().annoSelect, 0);
    clic(w().cEspace, 255, 255);
    EXPECT_EQ(gen().annoSelect, b);
    // A table older than the list: a position the last paint did not draw is no disc.
    dict::aAffich = {a, b, a};
    clic(w().cEspace, 256, 256);
    EXPECT_EQ(gen().annoSelect, b);
}

TEST_F(FenetreEspace, KeysAddedAndDraggedInTimeStayInsideTheSpanAndCanBeRemoved)
{
    fw::Canvas& t = w().cTemps;
    const int avant = app().historiquePosition;
    // "+" at 0 s: 1 s into the annotation.
    w().BevelButton1_Action();
    EXPECT_EQ(sqlite(a), QStringLiteral("175;175;0;true@175;175;1;true"));
    EXPECT_EQ(app().historiquePosition, avant + 1);

    // The margins do nothing; the mark of key 2 (x 55 to 65) grabs it; the key at time 0 cannot be grabbed.
    clic(t, 5, 20);
    EXPECT_EQ(w().clicPointTemps, -1);
    clic(t, 60, 20);
    EXPECT_EQ(w().clicPointTemps, 2);
    EXPECT_TRUE(w().FWCheckbox1.Enabled());
    clic(t, 8, 20);
    EXPECT_EQ(w().clicPointTemps, -1);
    EXPECT_EQ(app().historiquePosition, avant + 1) << "presses that changed nothing take no step";

    // Dragged far left and far right: kept at the first pixel's time and at the end.
    glisser(t, 60, 20, -200, 20);
    EXPECT_EQ(cles(a), QStringLiteral("175;175;0;true@175;175;") + fw::Str(5.0 / 276) + QStringLiteral(";true"));
    EXPECT_FALSE(w().affichageTemps);
    glisser(t, 8, 20, 900, 20);
    EXPECT_EQ(sqlite(a), QStringLiteral("175;175;0;true@175;175;5;true"));
    EXPECT_EQ(app().historiquePosition, avant + 3);

    // "-" removes the current key once; the key at time 0, the last one, stays.
    EXPECT_EQ(w().clicPointTemps, 2);
    w().BevelButton11_Action();
    w().BevelButton11_Action();
    EXPECT_EQ(sqlite(a), QStringLiteral("175;175;0;true"));
    EXPECT_EQ(app().historiquePosition, avant + 4);
    clic(w().cEspace, 175, 175);
    EXPECT_EQ(w().clicPointTemps, 1);
    w().BevelButton11_Action();
    EXPECT_EQ(cles(a), QStringLiteral("175;175;0;true"));
}

TEST_F(FenetreEspace, TheCurrentKeyIsTheSelectedAnnotationsOnly)
{
    w().BevelButton1_Action();
    gen().annoSelect = b;
    w().BevelButton1_Action();
    gen().annoSelect = a;
    clic(w().cTemps, 60, 20);
    ASSERT_EQ(w().clicPointTemps, 2);
    // Another annotation selected in the main window: "-" and "Interpolation" leave its key 2 alone.
    gen().annoSelect = b;
    w().FWCheckbox1_Action();
    w().BevelButton11_Action();
    EXPECT_EQ(cles(b), QStringLiteral("250;250;0;true@175;175;1;true"));
    EXPECT_EQ(w().clicPointTemps, -1);
    EXPECT_FALSE(w().FWCheckbox1.Enabled());
}

TEST_F(FenetreEspace, AFailedSaveIsToldAndTheModelKeepsWhatTheDatabaseHolds)
{
    ASSERT_TRUE(app().dbProjet->SQLExecute(
        QStringLiteral("create trigger refus before update on espace begin select raise(abort,'refus'); end")));
    ASSERT_TRUE(app().dbProjet->Commit());
    const int avant = app().historiquePosition;
    const std::size_t dialogues = fw::DialogService::history().size();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    glisser(w().cEspace, 175, 175, 40, 40);
    EXPECT_EQ(fw::DialogService::history().size(), dialogues + 1);
    EXPECT_EQ(cles(a), QStringLiteral("175;175;0;true"));
    EXPECT_EQ(sqlite(a), QStringLiteral("175;175;0;true"));
    EXPECT_EQ(app().historiquePosition, avant);
    EXPECT_EQ(w().clicPointTemps, -1);
}

TEST_F(FenetreEspace, ALockedProjectKeepsItsPaths)
{
    app().Verouillage = true;
    app().WinGenOpen = true;
    ASSERT_TRUE(app().editionVerrouillee());
    w().BevelButton1_Action();
    champ();
    glisser(w().cEspace, 175, 175, 40, 40);
    EXPECT_EQ(cles(a), QStringLiteral("175;175;0;true"));
    EXPECT_EQ(sqlite(a), QStringLiteral("175;175;0;true"));
    EXPECT_EQ(w().clicPointTemps, -1);
    EXPECT_EQ(gen().annoSelect, a) << "the press still selects by the disc";
    app().Verouillage = false;
}

}  // namespace
