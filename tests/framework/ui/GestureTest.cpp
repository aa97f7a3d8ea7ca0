#include "framework/ui/Gesture.h"

#include "ControlTestKit.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/EditField.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/UpDownArrows.h"

#include "support/Souris.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using uitest::UiControls;

// What was seen of the gesture while it went on, and when it ended.
struct Vu {
    bool pendant = false;  // in a gesture, inside the panel, at the moment `pendant` was checked
    int fins = 0;          // ends heard by the panel
    bool apresLeGestionnaire = false;  // the end came after the control's own handler had run
};

// Each kind of gesture of a control on a panel's page: it is the panel's while it goes on, and its end is told
// to the panel once, after the handler that acts on it.
TEST_F(UiControls, AGestureLastsUntilWhatItOpenedHasClosedAndItsEndIsToldToTheContainers)
{
    fw::PagePanel panneau(*window, "panneau");
    panneau.setBounds(0, 0, 400, 300);
    panneau.setPageCount(1);
    fw::Canvas toile(*window, "toile");
    toile.setBounds(10, 10, 60, 30);
    toile.setParent(&panneau, 0);
    fw::PopupMenu liste(*window, "liste");
    liste.setBounds(100, 10, 120, 22);
    liste.setParent(&panneau, 0);
    liste.AddRows({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
    fw::UpDownArrows fleches(*window, "fleches");
    fleches.setBounds(240, 10, 16, 24);
    fleches.setParent(&panneau, 0);
    fw::CheckBox boite(*window, "boite");
    boite.setBounds(10, 60, 120, 20);
    boite.setParent(&panneau, 0);
    fw::Canvas dehors(*window, "dehors");
    dehors.setBounds(420, 10, 40, 40);
    orvtest::runUntil([&] { return window->widget()->isVisible(); });

    Vu vu;
    bool gere = false;
    panneau.GestureEnd = [&] {
        ++vu.fins;
        vu.apresLeGestionnaire = gere;
    };
    const auto dans = [&] { return fw::Gesture::within(panneau); };
    QWidget* fenetre = window->widget();

    // The colour picker the canvas's release shows for real, through the dialog service; accepted once it is up.
    const auto selecteur = [&](int, int) {
        orvtest::quand([] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr; },
                       [&] {
                           vu.pendant = dans() && vu.fins == 0;
                           qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept();
                       });
        fw::Color couleur;
        fw::SelectColor(couleur, QStringLiteral("?"));
        gere = true;
    };
    struct Cas {
        const char* nom;
        std::function<void()> geste;
    };
    const Cas cas[] = {
        {"a canvas held, then let go",
         [&] {
             toile.MouseDown = [](int, int) { return true; };
             toile.MouseUp = [&](int, int) { gere = true; };
             orvtest::pointeur(toile.widget(), QEvent::MouseButtonPress, QPoint(5, 5));
             orvtest::pointeur(toile.widget(), QEvent::MouseMove, QPoint(20, 5));
             vu.pendant = dans();
             orvtest::pointeur(toile.widget(), QEvent::MouseButtonRelease, QPoint(20, 5));
         }},
        {"a dialog its release opened",
         [&] {
             toile.MouseDown = [](int, int) { return true; };
             // The colour picker shown for real, through the dialog service.
             fw::DialogService::setTestMode(false);
             toile.MouseUp = selecteur;
             orvtest::cliquerSur(toile.widget());
             fw::DialogService::setTestMode(std::nullopt);
         }},
        {"a pop-up's rows open, one chosen",
         [&] {
             liste.Change = [&] { gere = true; };
             orvtest::cliquerSur(liste.widget());
             QAbstractItemView* v = liste.combo()->view();
             orvtest::runUntil([&] { return v->isVisible(); });
             orvtest::runUntil([] { return false; }, 50ms);
             vu.pendant = dans() && vu.fins == 0;
             orvtest::cliquerSur(v->viewport(), v->visualRect(v->model()->index(2, 0)).center());
         }},
        {"arrows held",
         [&] {
             fleches.Up = [&] { gere = true; };
             orvtest::pointeur(fleches.upButton(), QEvent::MouseButtonPress, QPoint(4, 4));
             vu.pendant = dans();
             orvtest::pointeur(fleches.upButton(), QEvent::MouseButtonRelease, QPoint(4, 4));
         }},
        {"a check box pressed",
         [&] {
             boite.Action = [&] { gere = true; };
             orvtest::pointeur(boite.widget(), QEvent::MouseButtonPress, QPoint(6, 10));
             vu.pendant = dans();
             orvtest::pointeur(boite.widget(), QEvent::MouseButtonRelease, QPoint(6, 10));
         }},
        {"a key on a canvas that opens a dialog",
         [&] {
             fw::DialogService::setTestMode(false);
             toile.setKeyUse(fw::Canvas::KeyUse::Button);
             toile.MouseDown = [](int, int) { return true; };
             toile.MouseUp = selecteur;
             toile.SetFocus();
             orvtest::touche(fenetre, Qt::Key_Space);
             fw::DialogService::setTestMode(std::nullopt);
         }},
        {"a press whose release went elsewhere, then a move with no button",
         [&] {
             toile.MouseDown = [](int, int) { return true; };
             toile.MouseUp = [](int, int) {};
             orvtest::pointeur(toile.widget(), QEvent::MouseButtonPress, QPoint(5, 5));
             vu.pendant = dans();
             gere = true;
             // The release went to another program: the next move comes with no button down.
             QMouseEvent move(QEvent::MouseMove, QPointF(30, 20), QPointF(30, 20), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
             QApplication::sendEvent(dehors.widget(), &move);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        vu = {};
        gere = false;
        c.geste();
        ASSERT_TRUE(orvtest::runUntil([&] { return vu.fins > 0; }, 5s)) << "no end told";
        orvtest::runUntil([] { return false; }, 30ms);
        EXPECT_TRUE(vu.pendant) << "not the panel's gesture while it went on";
        EXPECT_EQ(vu.fins, 1);
        EXPECT_TRUE(vu.apresLeGestionnaire);
        EXPECT_FALSE(dans());
        EXPECT_EQ(fw::Gesture::control(), nullptr);
    }
}

// A key held on a control is one gesture from its press to its real release, its repeats inside; another key
// (a modifier aside) ends it before it is handled. A command in the middle of a press ends it too, and the rest
// of the hold is a gesture of its own under the same hold number.
TEST_F(UiControls, AHeldKeyIsOneGestureAndACommandEndsAGestureBeforeItRuns)
{
    fw::PagePanel panneau(*window, "panneau");
    panneau.setBounds(0, 0, 400, 300);
    panneau.setPageCount(1);
    fw::Canvas toile(*window, "toile");
    toile.setBounds(10, 10, 60, 30);
    toile.setParent(&panneau, 0);
    toile.setKeyUse(fw::Canvas::KeyUse::Slider);
    toile.MouseDown = [](int, int) { return true; };
    orvtest::runUntil([&] { return window->widget()->isVisible(); });
    // The keyboard on the window first: its coming would end the hold.
    window->widget()->activateWindow();
    ASSERT_TRUE(orvtest::runUntil([&] { return QGuiApplication::focusWindow() == window->widget()->windowHandle(); }));
    orvtest::runPosted();
    int fins = 0;
    panneau.GestureEnd = [&] { ++fins; };
    const auto cle = [&](QEvent::Type type, Qt::Key key, bool repetition) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), repetition);
        QApplication::sendEvent(toile.widget(), &e);
    };

    cle(QEvent::KeyPress, Qt::Key_Right, false);
    const quint64 tenue = fw::Gesture::hold();
    EXPECT_TRUE(fw::Gesture::within(panneau));
    for (int i = 0; i < 3; ++i) {
        cle(QEvent::KeyRelease, Qt::Key_Right, true);
        cle(QEvent::KeyPress, Qt::Key_Right, true);
        orvtest::runPosted();
    }
    EXPECT_EQ(fins, 0) << "a repeat ended the hold";
    EXPECT_EQ(fw::Gesture::hold(), tenue);
    cle(QEvent::KeyRelease, Qt::Key_Right, false);
    orvtest::runPosted();
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(fw::Gesture::within(panneau));

    // Another key ends it as it comes, a modifier does not.
    cle(QEvent::KeyPress, Qt::Key_Right, false);
    cle(QEvent::KeyPress, Qt::Key_Shift, false);
    EXPECT_EQ(fins, 1) << "a modifier ended the hold";
    cle(QEvent::KeyPress, Qt::Key_Delete, false);
    EXPECT_EQ(fins, 2) << "not ended before the other key was handled";
    EXPECT_NE(fw::Gesture::hold(), tenue) << "the other key's press is a hold of its own";
    cle(QEvent::KeyRelease, Qt::Key_Delete, false);
    cle(QEvent::KeyRelease, Qt::Key_Shift, false);
    cle(QEvent::KeyRelease, Qt::Key_Right, false);
    orvtest::runPosted();
    EXPECT_EQ(fins, 3);

    // A command in the middle of a press.
    orvtest::pointeur(toile.widget(), QEvent::MouseButtonPress, QPoint(5, 5));
    const quint64 pression = fw::Gesture::hold();
    fw::Gesture::interrupt();
    EXPECT_EQ(fins, 4);
    EXPECT_TRUE(fw::Gesture::within(panneau)) << "the button still down goes on";
    EXPECT_EQ(fw::Gesture::hold(), pression);
    orvtest::pointeur(toile.widget(), QEvent::MouseButtonRelease, QPoint(5, 5));
    orvtest::runPosted();
    EXPECT_EQ(fins, 5);
    EXPECT_FALSE(fw::Gesture::within(panneau));
    EXPECT_EQ(fw::Gesture::hold(), 0u) << "no gesture going on";

    // A command while Space holds a box down: the box is up again and Space's release turns it over no more (its
    // page may show another object by then); the next press of Space is the box's again.
    fw::CheckBox boite(*window, "boite");
    boite.setBounds(10, 60, 100, 20);
    boite.setParent(&panneau, 0);
    orvtest::runPosted();
    int actions = 0;
    boite.Action = [&] { ++actions; };
    const auto espace = [&](QEvent::Type type) {
        QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(boite.widget(), &e);
    };
    espace(QEvent::KeyPress);
    EXPECT_EQ(fw::Gesture::control(), &boite);
    fw::Gesture::interrupt();
    espace(QEvent::KeyRelease);
    orvtest::runPosted();
    EXPECT_FALSE(boite.Value()) << "the release after the command turned the box over";
    EXPECT_EQ(actions, 0);
    espace(QEvent::KeyPress);
    espace(QEvent::KeyRelease);
    orvtest::runPosted();
    EXPECT_TRUE(boite.Value()) << "the next press of Space is the box's";
    EXPECT_EQ(actions, 1);
}

// A press anywhere ends a key's hold on a control before the press acts: the hold's end is told to the panel first,
// the press begins its own gesture, and the rest of the hold (its repeats, its release) reaches the control no more;
// a fresh press of the key is the control's again. A press on the control itself ends its key's hold too.
TEST_F(UiControls, APressEndsAKeysHoldOnAControlBeforeThePressActs)
{
    fw::PagePanel panneau(*window, "panneau");
    panneau.setBounds(0, 0, 400, 300);
    panneau.setPageCount(1);
    fw::Canvas toile(*window, "toile"), autre(*window, "autre");
    toile.setBounds(10, 10, 60, 30);
    autre.setBounds(100, 10, 60, 30);
    for (fw::Canvas* c : {&toile, &autre}) {
        c->setParent(&panneau, 0);
        c->setKeyUse(fw::Canvas::KeyUse::Slider);
    }
    QString journal;
    panneau.GestureEnd = [&] { journal += QLatin1Char('E'); };
    toile.MouseDown = [&](int, int) {
        journal += QLatin1Char('T');
        return true;
    };
    autre.MouseDown = [&](int, int) {
        journal += QLatin1Char('C');
        return true;
    };
    orvtest::runUntil([&] { return window->widget()->isVisible(); });
    window->widget()->activateWindow();
    ASSERT_TRUE(orvtest::runUntil([&] { return QGuiApplication::focusWindow() == window->widget()->windowHandle(); }));
    orvtest::runPosted();
    // The key events that reach the held control.
    struct Entendus : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) ++n;
            return false;
        }
    } entendus;
    toile.widget()->installEventFilter(&entendus);
    QWidget* fenetre = window->widget();
    for (fw::Canvas* ou : {&autre, &toile}) {
        SCOPED_TRACE(ou->Name().toStdString());
        toile.widget()->setFocus(Qt::TabFocusReason);
        journal.clear();
        std::this_thread::sleep_for(2ms);
        orvtest::cle(fenetre, QEvent::KeyPress, Qt::Key_Right);
        orvtest::cle(fenetre, QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        orvtest::cle(fenetre, QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        ASSERT_EQ(fw::Gesture::control(), &toile);
        const int avant = entendus.n;
        orvtest::pointeur(ou->widget(), QEvent::MouseButtonPress, QPoint(5, 5));
        EXPECT_EQ(journal, ou == &autre ? QStringLiteral("EC") : QStringLiteral("ET")) << "the hold not ended before the press";
        EXPECT_EQ(fw::Gesture::control(), ou) << "the press is a gesture of its own";
        orvtest::pointeur(ou->widget(), QEvent::MouseButtonRelease, QPoint(5, 5));
        orvtest::runPosted();
        toile.widget()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i) {
            orvtest::cle(fenetre, QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
            orvtest::cle(fenetre, QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        }
        orvtest::cle(fenetre, QEvent::KeyRelease, Qt::Key_Right);
        orvtest::runPosted();
        EXPECT_EQ(entendus.n, avant) << "the rest of the hold reached the control";
        EXPECT_EQ(journal.count(QLatin1Char('E')), 2) << "the hold's end, then the press's";
        std::this_thread::sleep_for(2ms);
        orvtest::tenir(fenetre, Qt::Key_Right, 1);
        orvtest::runPosted();
        EXPECT_EQ(entendus.n, avant + 4) << "a fresh press of the key is not the control's";
    }
}

TEST_F(UiControls, AFieldsTypingIsItsGestureAndAControlGoneEndsItsOwnSilently)
{
    fw::PagePanel panneau(*window, "panneau");
    panneau.setBounds(0, 0, 400, 300);
    panneau.setPageCount(1);
    fw::EditField champ(*window, "champ");
    champ.setBounds(10, 10, 150, 22);
    champ.setParent(&panneau, 0);
    int fins = 0;
    panneau.GestureEnd = [&] { ++fins; };
    orvtest::cliquerSur(champ.widget());
    EXPECT_FALSE(fw::Gesture::within(panneau)) << "a press in a field is no gesture of its own";
    uitest::type(champ.widget(), "ab");
    EXPECT_TRUE(fw::Gesture::within(panneau));
    EXPECT_EQ(fw::Gesture::control(), &champ);
    champ.EndTyping();
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(fw::Gesture::within(panneau));

    auto toile = std::make_unique<fw::Canvas>(*window, "toile");
    toile->setBounds(200, 10, 60, 30);
    toile->setParent(&panneau, 0);
    toile->MouseDown = [](int, int) { return true; };
    orvtest::pointeur(toile->widget(), QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_TRUE(fw::Gesture::within(panneau));
    toile.reset();
    EXPECT_EQ(fw::Gesture::control(), nullptr);
    orvtest::runUntil([] { return false; }, 30ms);
    EXPECT_EQ(fins, 1) << "no end told for a control gone";
}

}  // namespace

// A press on a canvas of a window without the keyboard: the press brings the keyboard to its window (as a press
// does where no window manager made it active before), and the drag goes on to its release; the keyboard going
// to another window in the middle of it ends it, as a release that will never come here.
TEST_F(UiControls, APressThatBringsTheKeyboardToItsOwnWindowIsADragToItsRelease)
{
    fw::Canvas toile(*window, "toile");
    toile.setBounds(10, 10, 200, 100);
    fw::Window autre;
    autre.setSize(200, 100);
    autre.Show();
    orvtest::runUntil([&] { return window->widget()->isVisible() && autre.widget()->isVisible(); });
    QWidget* fenetre = window->widget();
    struct Cas {
        const char* nom;
        QWidget* vaA;    // the window the press hands the keyboard to
        bool continue_;  // the drag goes on to the release
    };
    const Cas cas[] = {{"the press's own window", fenetre, true}, {"another window", autre.widget(), false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The keyboard elsewhere before the press.
        QWidget* avant = c.vaA == fenetre ? autre.widget() : fenetre;
        avant->activateWindow();
        ASSERT_TRUE(orvtest::runUntil([&] { return QGuiApplication::focusWindow() == avant->windowHandle(); }));
        orvtest::runPosted();
        std::vector<int> glisses;
        int relache = 0;
        toile.MouseDown = [&](int, int) {
            c.vaA->activateWindow();
            return true;
        };
        toile.MouseDrag = [&](int x, int) { glisses.push_back(x); };
        toile.MouseUp = [&](int, int) { ++relache; };
        orvtest::pointeur(toile.widget(), QEvent::MouseButtonPress, QPoint(5, 5));
        ASSERT_TRUE(orvtest::runUntil([&] { return QGuiApplication::focusWindow() == c.vaA->windowHandle(); }));
        orvtest::runPosted();
        for (const int x : {20, 40, 60}) {
            orvtest::pointeur(toile.widget(), QEvent::MouseMove, QPoint(x, 5));
            orvtest::runPosted();
        }
        orvtest::pointeur(toile.widget(), QEvent::MouseButtonRelease, QPoint(60, 5));
        orvtest::runPosted();
        // (The toolkit's release where the gesture ended may come with a move to where the pointer is.)
        if (c.continue_) {
            EXPECT_EQ(glisses, std::vector<int>({20, 40, 60}));
        } else {
            for (const int x : glisses) EXPECT_LT(x, 20) << "a move after the end dragged";
        }
        EXPECT_EQ(relache, 1) << "the release heard once, at the end or where the gesture ended";
        EXPECT_EQ(fw::Gesture::control(), nullptr);
    }
}
