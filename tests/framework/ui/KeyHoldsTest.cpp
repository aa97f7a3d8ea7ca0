// A held key's holds as the X server's events tell them, read in the orders a busy program reads them.

#include "framework/ui/KeyHolds.h"

#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// One thing the program reads: a press or a release of → (its X time, whether the toolkit marked it a repeat,
// whether the X server has the key down when it is read, the window it comes to), or the keyboard going to a
// window (-1: to another program), or the window with the key held closed.
struct Lu {
    enum Quoi { Appui, Relache, Clavier, Fermee } quoi;
    quint64 t = 0;
    bool marque = false;
    bool serveurBas = false;
    int fenetre = 0;
};
Lu appui(quint64 t, bool marque = false, int fenetre = 0) { return {Lu::Appui, t, marque, true, fenetre}; }
Lu relache(quint64 t, bool serveurBas, bool marque = false, int fenetre = 0)
{
    return {Lu::Relache, t, marque, serveurBas, fenetre};
}
Lu clavier(int fenetre) { return {Lu::Clavier, 0, false, false, fenetre}; }
Lu fermee() { return {Lu::Fermee, 0, false, false, 0}; }

struct Cas {
    const char* nom;
    std::vector<Lu> lus;
    int tenues;  // holds, as the user made them
    int pas;     // undo steps of a window that takes one when the last hold ends (the main window's arrows)
};

TEST(KeyHolds, AHeldKeyIsOneHoldAndOneStepInEveryOrderABusyProgramReadsItsEvents)
{
    constexpr int kDroite = Qt::Key_Right;
    constexpr quint32 kCode = 114;
    const Cas cas[] = {
        {"each repeat's pair marked by the toolkit",
         {appui(100), relache(700, true, true), appui(700, true), relache(740, true, true), appui(740, true),
          relache(900, false)}, 1, 1},
        {"a repeat's pair read apart while the key is down",
         {appui(100), relache(700, true), appui(700), relache(900, false)}, 1, 1},
        {"a repeat's release read after the key went up, its press after it",
         {appui(100), relache(700, true, true), appui(700, true), relache(740, false), appui(740),
          relache(900, false)}, 1, 1},
        {"every repeat's pair read apart and late",
         {appui(100), relache(700, false), appui(700), relache(740, false), appui(740), relache(780, false),
          appui(780), relache(900, false)}, 1, 1},
        {"the real release in the very millisecond of a repeat's pair",
         {appui(100), relache(700, true, true), appui(700, true), relache(700, false)}, 1, 1},
        {"a repeat's pair read late in the very millisecond of the real release",
         {appui(100), relache(700, false), appui(700), relache(700, false)}, 1, 1},
        {"a real release, then a fresh press soon after",
         {appui(100), relache(150, false), appui(160), relache(200, false)}, 2, 2},
        {"a held key's release and a fresh press, both read late",
         {appui(100), relache(700, false), appui(760), relache(800, false)}, 2, 2},
        {"the keyboard to another program in the middle, the key let go there",
         {appui(100), relache(700, true, true), appui(700, true), clavier(-1), clavier(0), appui(2000),
          relache(2100, false)}, 2, 2},
        {"held in one window, let go in another",
         {appui(100, false, 0), clavier(1), relache(700, true, true, 1), appui(700, true, 1),
          relache(900, false, false, 1)}, 1, 1},
        {"its window closed during the hold",
         {appui(100, false, 1), relache(700, true, true, 1), appui(700, true, 1), fermee(), appui(2000),
          relache(2100, false)}, 2, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        bool serveurBas = false;
        fw::KeyHolds touches([&](quint32 code) { return code == kCode ? int(serveurBas) : -1; });
        std::unique_ptr<QWindow> fenetres[2] = {std::make_unique<QWindow>(), std::make_unique<QWindow>()};
        for (auto& f : fenetres) f->show();
        // The window's side: a step once the hold ends (the key up, or the keyboard gone), folded into the last
        // one when the same hold went on after it.
        bool enAttente = false;
        quint64 tenueDuPas = 0;
        int pas = 0;
        std::set<quint64> tenues;
        const auto fin = [&] {
            if (!enAttente || touches.down(kDroite)) return;
            enAttente = false;
            if (touches.hold(kDroite) != tenueDuPas) ++pas;
            tenueDuPas = touches.hold(kDroite);
        };
        for (const Lu& lu : c.lus) {
            serveurBas = lu.serveurBas;
            if (lu.quoi == Lu::Clavier) {
                touches.keyboardMoved(lu.fenetre < 0 ? nullptr : fenetres[lu.fenetre].get());
                if (lu.fenetre < 0) fin();
                continue;
            }
            if (lu.quoi == Lu::Fermee) {
                for (auto& f : fenetres) f.reset();
                fenetres[0] = std::make_unique<QWindow>();
                fenetres[0]->show();
                fin();
                continue;
            }
            const fw::KeyHolds::Event e{lu.quoi == Lu::Appui, kDroite, kCode, lu.t, lu.marque, true};
            // Asked as its shortcut, then on its way to the window and to the widget with the keyboard.
            const bool repetition = touches.judge(e);
            QWindow* a = fenetres[lu.fenetre].get();
            touches.take(e, a);
            touches.take(e, a);
            EXPECT_EQ(touches.judge(e), repetition) << "at " << lu.t << ": judged anew on its way";
            if (e.press) {
                tenues.insert(touches.hold(kDroite));
                enAttente = true;
                EXPECT_TRUE(touches.down(kDroite)) << "at " << lu.t;
            } else if (!repetition) {
                fin();
            }
        }
        serveurBas = false;
        EXPECT_EQ(int(tenues.size()), c.tenues) << "holds";
        EXPECT_EQ(pas, c.pas) << "undo steps";
        EXPECT_FALSE(touches.down(kDroite)) << "the key is thought held";
        EXPECT_FALSE(enAttente) << "a hold was left open";
    }
}

// Off the X server (another platform, an event made by the program) the toolkit's mark is the only word.
TEST(KeyHolds, OffTheXServerTheToolkitsMarkDecides)
{
    fw::KeyHolds touches([](quint32) { return 1; });
    fw::KeyHolds::Event e{false, Qt::Key_Space, 65, 10, false, false};
    EXPECT_FALSE(touches.judge(e)) << "a plain release is the real one, whatever the server says";
    e.toolkitRepeat = true;
    EXPECT_TRUE(touches.judge(e));
    e.press = true;
    e.toolkitRepeat = false;
    e.time = 10;
    EXPECT_FALSE(touches.judge(e)) << "a plain press at a release's time is a new one";
}

// The X server's stream read first, in its order, and the toolkit's events of it asked after, in the orders a busy
// program asks them: the shortcut's question of a press before the release ahead of it is delivered, a press asked
// again once a handler's event loop read its release. Every event gets the answer of its place in the stream,
// however often and in whatever order it is asked.
TEST(KeyHolds, EachEventIsAnsweredByItsPlaceInTheServersStream)
{
    constexpr int kEspace = Qt::Key_Space;
    constexpr quint32 kCode = 65;
    // Off the stream (`lu`: the server has the key down from then on), or a key event the toolkit hands on: its
    // shortcut's question (asked only), or the event on its way to the window (asked and taken), which the
    // program should take for a repeat or not.
    struct Pas {
        enum Quoi { Lu, Raccourci, Livre } quoi;
        bool appui;
        quint64 t;
        bool repetition = false;  // Lu: the server has the key down; else: what it should be taken for
    };
    const auto lu = [](bool appui, quint64 t, bool bas = false) { return Pas{Pas::Lu, appui, t, bas}; };
    const auto raccourci = [](quint64 t, bool rep) { return Pas{Pas::Raccourci, true, t, rep}; };
    const auto livre = [](bool appui, quint64 t, bool rep) { return Pas{Pas::Livre, appui, t, rep}; };
    struct Cas {
        const char* nom;
        std::vector<Pas> pas;
        int tenues;
    };
    const Cas cas[] = {
        {"two presses read late: the second's shortcut asked before the first release is delivered",
         {lu(true, 100), lu(false, 106), lu(true, 1600), lu(false, 1606), raccourci(100, false),
          livre(true, 100, false), raccourci(1600, false), livre(false, 106, false), livre(true, 1600, false),
          livre(false, 1606, false)},
         2},
        {"a repeat's pair read apart, its press's shortcut asked before the release is delivered",
         {lu(true, 100), raccourci(100, false), livre(true, 100, false), lu(false, 700, true), lu(true, 700),
          raccourci(700, true), livre(false, 700, true), livre(true, 700, true), lu(false, 900),
          livre(false, 900, false)},
         1},
        {"a repeat's release delivered before its press is read, the server has the key down",
         {lu(true, 100), livre(true, 100, false), lu(false, 700, true), livre(false, 700, true), lu(true, 700),
          raccourci(700, true), livre(true, 700, true), lu(false, 900), livre(false, 900, false)},
         1},
        {"a press and its release at one time, the press asked again once a handler read the release",
         {lu(true, 100), lu(false, 100), livre(true, 100, false), livre(false, 100, false), livre(true, 100, false),
          lu(true, 1600), lu(false, 1600), livre(true, 1600, false), livre(false, 1600, false),
          livre(true, 1600, false)},
         2},
        {"a release read while the key is down for the next press, that press read before it is delivered",
         {lu(true, 100), livre(true, 100, false), lu(false, 106, true), lu(true, 1600), livre(false, 106, false),
          livre(true, 1600, false), lu(false, 1606), livre(false, 1606, false)},
         2},
        {"the real release in the very millisecond of a repeat's pair",
         {lu(true, 100), livre(true, 100, false), lu(false, 700, true), lu(true, 700), lu(false, 700),
          livre(false, 700, true), livre(true, 700, true), livre(false, 700, false)},
         1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        bool serveurBas = false;
        fw::KeyHolds touches([&](quint32 code) { return code == kCode ? int(serveurBas) : -1; });
        QWindow fenetre;
        std::set<quint64> tenues;
        int fins = 0;  // the holds' ends a window hears (its KeyUp)
        for (const Pas& p : c.pas) {
            if (p.quoi == Pas::Lu) {
                serveurBas = p.repetition;
                touches.read(p.appui, kCode, p.t);
                continue;
            }
            const fw::KeyHolds::Event e{p.appui, kEspace, kCode, p.t, false, true};
            EXPECT_EQ(touches.judge(e), p.repetition) << (p.appui ? "press" : "release") << " at " << p.t;
            if (p.quoi == Pas::Raccourci) continue;
            touches.take(e, &fenetre);
            EXPECT_EQ(touches.judge(e), p.repetition) << "at " << p.t << ": judged anew on its way";
            if (e.press) tenues.insert(touches.hold(kEspace));
            else if (!p.repetition) ++fins;
        }
        serveurBas = false;
        EXPECT_EQ(int(tenues.size()), c.tenues) << "holds";
        EXPECT_EQ(fins, c.tenues) << "ends heard";
        EXPECT_FALSE(touches.down(kEspace)) << "the key is thought held";
    }
}

// The toolkit marks a press a repeat while the last release of its key it handled was a repeat's: a release it
// never hands on (the window it came to went before it was read) leaves that mark on the key's next press. The
// server's stream has the real release between them, at its own time: that next press is a press.
TEST(KeyHolds, APressAfterAReleaseTheToolkitDroppedIsAPressWhateverItsMark)
{
    constexpr int kEspace = Qt::Key_Space;
    constexpr quint32 kCode = 65;
    bool serveurBas = false;
    fw::KeyHolds touches([&](quint32 code) { return code == kCode ? int(serveurBas) : -1; });
    QWindow partie, presentation;
    const auto evenement = [&](bool appui, quint64 t, bool marque) {
        return fw::KeyHolds::Event{appui, kEspace, kCode, t, marque, true};
    };
    // Held in a window: the server's repeat, marked by the toolkit.
    touches.read(true, kCode, 100);
    touches.take(evenement(true, 100, false), &partie);
    serveurBas = true;
    touches.read(false, kCode, 800);
    touches.read(true, kCode, 800);
    ASSERT_TRUE(touches.judge(evenement(false, 800, true)));
    touches.take(evenement(false, 800, true), &partie);
    ASSERT_TRUE(touches.judge(evenement(true, 800, true)));
    touches.take(evenement(true, 800, true), &partie);
    const quint64 tenue = touches.hold(kEspace);
    // Let go there; the window goes, and the toolkit hands that release to no one.
    serveurBas = false;
    touches.read(false, kCode, 850);
    touches.keyboardMoved(&presentation);
    // Pressed afresh in the next window, twice, each time marked as the held key's repeat.
    for (const quint64 t : {quint64(2400), quint64(3900)}) {
        SCOPED_TRACE(t);
        serveurBas = true;
        touches.read(true, kCode, t);
        const fw::KeyHolds::Event appui = evenement(true, t, true);
        EXPECT_FALSE(touches.judge(appui)) << "a fresh press taken for a repeat";
        touches.take(appui, &presentation);
        EXPECT_FALSE(touches.judge(appui)) << "judged anew on its way";
        EXPECT_NE(touches.hold(kEspace), tenue) << "the press goes on the hold let go";
        EXPECT_EQ(touches.holdWindow(kEspace), &presentation);
        serveurBas = false;
        touches.read(false, kCode, t + 6);
        const fw::KeyHolds::Event relache = evenement(false, t + 6, false);
        EXPECT_FALSE(touches.judge(relache));
        touches.take(relache, &presentation);
        EXPECT_FALSE(touches.down(kEspace));
    }
}

// A press elsewhere ends the holds going on (Keyboard::endHolds): the rest of each, its repeats in every order a
// busy program reads them and its release, belongs to the hold ended and holds the key nowhere; only a press of
// its own holds it again, under a new number. A modifier held across the press is kept (a Shift-click).
TEST(KeyHolds, AHoldEndedBeforeItsReleaseHoldsNothingUntilTheKeyIsPressedAgain)
{
    constexpr int kDroite = Qt::Key_Right;
    constexpr quint32 kCode = 114, kCodeMaj = 50;
    // Off the stream (the server has the key down from then on or not), an event handed on (taken for its rest
    // or not), or the holds' end.
    struct Pas {
        enum Quoi { Lu, Livre, Fin } quoi;
        bool appui = false;
        quint64 t = 0;
        bool reste = false;  // Lu: the server has the key down; Livre: the rest of the hold ended
        bool marque = false;
    };
    const auto lu = [](bool appui, quint64 t, bool bas) { return Pas{Pas::Lu, appui, t, bas}; };
    const auto livre = [](bool appui, quint64 t, bool reste, bool marque = false) {
        return Pas{Pas::Livre, appui, t, reste, marque};
    };
    const Pas fin{Pas::Fin};
    struct Cas {
        const char* nom;
        std::vector<Pas> pas;
        bool x;  // the events came from the X server
    };
    const Cas cas[] = {
        {"the repeats' pairs marked by the toolkit, then the release",
         {lu(true, 100, true), livre(true, 100, false), fin, lu(false, 700, true), lu(true, 700, true),
          livre(false, 700, true, true), livre(true, 700, true, true), lu(false, 740, true), lu(true, 740, true),
          livre(false, 740, true, true), livre(true, 740, true, true), lu(false, 900, false), livre(false, 900, true),
          lu(true, 2000, true), livre(true, 2000, false), lu(false, 2100, false), livre(false, 2100, false)},
         true},
        {"the end between a repeat's release and its press",
         {lu(true, 100, true), livre(true, 100, false), lu(false, 700, true), lu(true, 700, true),
          livre(false, 700, false), fin, livre(true, 700, true), lu(false, 900, false), livre(false, 900, true),
          lu(true, 2000, true), livre(true, 2000, false), lu(false, 2100, false), livre(false, 2100, false)},
         true},
        {"a repeat's release read after the key went up, its press after it",
         {lu(true, 100, true), livre(true, 100, false), fin, lu(false, 700, false), livre(false, 700, true),
          lu(true, 700, false), livre(true, 700, true), lu(false, 900, false), livre(false, 900, true),
          lu(true, 2000, true), livre(true, 2000, false), lu(false, 2100, false), livre(false, 2100, false)},
         true},
        {"the release sent elsewhere, never heard, then a fresh press",
         {lu(true, 100, true), livre(true, 100, false), fin, lu(false, 700, true), lu(true, 700, true),
          livre(false, 700, true, true), livre(true, 700, true, true), lu(true, 2000, true), livre(true, 2000, false),
          lu(false, 2100, false), livre(false, 2100, false)},
         true},
        {"off the X server, the toolkit's marks",
         {livre(true, 100, false), fin, livre(false, 700, true, true), livre(true, 700, true, true),
          livre(false, 900, true), livre(true, 2000, false), livre(false, 2100, false)},
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        bool bas = false, basMaj = true;
        fw::KeyHolds touches([&](quint32 code) { return code == kCode ? int(bas) : code == kCodeMaj ? int(basMaj) : -1; });
        QWindow fenetre;
        fenetre.show();
        const auto garder = [](int key) { return key == Qt::Key_Shift; };
        // Shift held from the start, across the end.
        touches.read(true, kCodeMaj, 50);
        touches.take({true, Qt::Key_Shift, kCodeMaj, 50, false, c.x}, &fenetre);
        quint64 tenueFinie = 0;
        std::set<quint64> tenues;
        for (const Pas& p : c.pas) {
            if (p.quoi == Pas::Fin) {
                tenueFinie = touches.hold(kDroite);
                touches.endHolds(garder);
                EXPECT_FALSE(touches.down(kDroite)) << "held on past its end";
                EXPECT_TRUE(touches.down(Qt::Key_Shift)) << "the modifier let go";
                continue;
            }
            if (p.quoi == Pas::Lu) {
                bas = p.reste;
                if (c.x) touches.read(p.appui, kCode, p.t);
                continue;
            }
            const fw::KeyHolds::Event e{p.appui, kDroite, kCode, p.t, p.marque, c.x};
            touches.take(e, &fenetre);
            touches.take(e, &fenetre);
            EXPECT_EQ(touches.ended(kDroite), p.reste) << (p.appui ? "press" : "release") << " at " << p.t;
            if (p.reste) {
                EXPECT_EQ(touches.hold(kDroite), tenueFinie) << "at " << p.t;
                EXPECT_FALSE(touches.down(kDroite)) << "at " << p.t << ": the rest of the hold holds the key";
            } else if (p.appui) {
                tenues.insert(touches.hold(kDroite));
                EXPECT_TRUE(touches.down(kDroite)) << "at " << p.t;
            }
        }
        bas = false;
        EXPECT_EQ(tenues.size(), 2u) << "the hold ended and the fresh press's";
        EXPECT_FALSE(touches.down(kDroite));
    }
}

}  // namespace
