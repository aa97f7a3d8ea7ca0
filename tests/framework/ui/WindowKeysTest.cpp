// Which window a key belongs to: a dialog's Escape is its Cancel button, else its close; a palette's Escape is
// its own close, never the Escape of the window it serves; a click on a button, a box or a slider gives it no
// keyboard focus, so that Space and the arrows typed after it are still the window's; a held key toggles once
// and steps at each of its repeats.

#include "framework/ui/BevelButton.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RadioButton.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Window.h"

#include "support/Souris.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kEsc = QString(QChar(27));

// Escape typed in a dialog, with the keyboard on a text field, on a button or on nothing: what is pressed and
// whether the window goes.
TEST(WindowKeys, EscapeIsTheDialogsCancelButtonElseItsClose)
{
    enum class Clavier { Champ, Bouton, Rien };
    struct Cas {
        const char* nom;
        bool annuler;         // a Cancel button, shown and enabled
        bool annulerCache;    // ... or hidden
        bool caseFermeture;   // a close box
        bool echapFerme;      // EscapeCloses
        bool keyDownPrend;    // the window's KeyDown takes Escape
        Qt::KeyboardModifiers mods;
        Clavier clavier;
        int annulations;      // Cancel presses expected
        bool fermee;
    };
    const Cas cas[] = {
        {"cancel button, keyboard in a field", true, false, true, true, false, {}, Clavier::Champ, 1, false},
        {"cancel button, keyboard on a button", true, false, true, true, false, {}, Clavier::Bouton, 1, false},
        {"cancel button, keyboard nowhere", true, false, false, true, false, {}, Clavier::Rien, 1, false},
        {"cancel button hidden: the close box", false, true, true, true, false, {}, Clavier::Champ, 0, true},
        {"no cancel button: the close box", false, false, true, true, false, {}, Clavier::Rien, 0, true},
        {"Shift+Escape closes too", false, false, true, true, false, Qt::ShiftModifier, Clavier::Champ, 0, true},
        {"Ctrl+Escape is no Escape", true, false, true, true, false, Qt::ControlModifier, Clavier::Champ, 0, false},
        {"no close box, no cancel: nothing", false, false, false, true, false, {}, Clavier::Champ, 0, false},
        {"kept from Escape's close", false, false, true, false, false, {}, Clavier::Champ, 0, false},
        {"its KeyDown takes Escape first", false, false, true, true, true, {}, Clavier::Champ, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::Window w(fw::FrameMovableModal);
        w.setSize(300, 200);
        w.setCloseButton(c.caseFermeture);
        w.setEscapeCloses(c.echapFerme);
        fw::EditField champ(w, "champ");
        champ.setBounds(10, 10, 120, 22);
        fw::PushButton ok(w, "ok"), annuler(w, "annuler");
        ok.setBounds(10, 150, 80, 20);
        annuler.setBounds(100, 150, 80, 20);
        ok.setDefault(true);
        annuler.setCancel(c.annuler || c.annulerCache);
        annuler.setVisible(!c.annulerCache);
        int annulations = 0, oks = 0, fermetures = 0;
        annuler.Action = [&] { ++annulations; };
        ok.Action = [&] { ++oks; };
        w.Event_Close = [&] { ++fermetures; };
        std::vector<QString> touches;
        w.KeyDown = [&](const QString& k) {
            touches.push_back(k);
            return c.keyDownPrend && k == kEsc;
        };
        w.Show();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == w.widget(); }));
        if (c.clavier == Clavier::Champ) champ.widget()->setFocus();
        if (c.clavier == Clavier::Bouton) ok.widget()->setFocus();
        if (c.clavier == Clavier::Rien) w.SetFocus();

        orvtest::frapper(w.widget(), Qt::Key_Escape, kEsc, c.mods);
        orvtest::runPosted();
        EXPECT_EQ(annulations, c.annulations);
        EXPECT_EQ(w.isClosed(), c.fermee);
        EXPECT_EQ(fermetures, c.fermee ? 1 : 0);
        EXPECT_EQ(oks, 0);
        // The Cancel button comes before the window's KeyDown, as the Default button does for Return.
        EXPECT_EQ(touches.size(), c.annulations == 1 ? 0u : 1u);
        if (!w.isClosed()) w.Close();
    }
}

// A palette's Escape is its own: it closes it (a palette drawing its own close has no close box), and the window
// it serves hears neither its press nor its release, nor from a text field of the palette; a palette whose
// Escape is not its own (setEscapeCloses(false): every key of it is the served window's) hands it on. Return presses the palette's Default button; the other keys still act on the served window.
TEST(WindowKeys, APalettesEscapeClosesItAndNeverReachesTheWindowItServes)
{
    struct Cas {
        const char* nom;
        bool caseFermeture;
        bool echapFerme;
        bool dansLeChamp;
        bool fermee;
    };
    const Cas cas[] = {
        {"close box", true, true, false, true},
        {"a close of its own drawing", false, true, false, true},
        {"from its text field", false, true, true, true},
        {"Escape not its own", true, false, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::Window servie;
        std::vector<std::string> servies;
        servie.KeyDown = [&](const QString& k) {
            servies.push_back("down " + std::to_string(k.isEmpty() ? 0 : k[0].unicode()));
            return false;
        };
        servie.KeyUp = [&](const QString& k) {
            servies.push_back("up " + std::to_string(k.isEmpty() ? 0 : k[0].unicode()));
            return false;
        };
        fw::Window palette(fw::FrameFloating);
        palette.setSize(200, 100);
        palette.setCloseButton(c.caseFermeture);
        palette.setEscapeCloses(c.echapFerme);
        palette.ServedWindow = [&] { return &servie; };
        fw::EditField champ(palette, "champ");
        champ.setBounds(10, 40, 80, 20);
        fw::PushButton composer(palette, "composer");
        composer.setBounds(10, 70, 80, 20);
        composer.setDefault(true);
        int compositions = 0;
        composer.Action = [&] { ++compositions; };
        servie.Show();
        palette.Show();
        palette.activate();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == palette.widget(); }));
        if (c.dansLeChamp) champ.widget()->setFocus();

        // Return and Right first: the palette's button, then the served window's key.
        if (!c.dansLeChamp) {
            orvtest::frapper(palette.widget(), Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_EQ(compositions, 1);
            orvtest::frapper(palette.widget(), Qt::Key_Right);
            EXPECT_EQ(servies, (std::vector<std::string>{"up 13", "down 29", "up 29"}));
            servies.clear();
        }
        orvtest::frapper(palette.widget(), Qt::Key_Escape, kEsc);
        orvtest::runPosted();
        if (c.echapFerme) {
            EXPECT_TRUE(servies.empty()) << servies.front();
        } else {
            EXPECT_EQ(servies, (std::vector<std::string>{"down 27", "up 27"}));
        }
        EXPECT_EQ(palette.isClosed(), c.fermee);
        if (!palette.isClosed()) palette.Close();
        servie.Close();
    }
}

// A click on a push button, a bevel button, a check box, a radio button, a pop-up menu, a slider or a scroll bar
// leaves the keyboard where it was (Tab still reaches them): Space and the arrows typed next are the window's
// and the box stays as the click left it. A text field or a list takes the keyboard from a click.
TEST(WindowKeys, AClickGivesNoKeyboardFocusToButtonsBoxesAndSliders)
{
    fw::Window w;
    w.setSize(400, 300);
    std::vector<QString> touches;
    w.KeyDown = [&](const QString& k) {
        touches.push_back(k);
        return true;
    };
    fw::PushButton bouton(w, "bouton");
    fw::BevelButton biseau(w, "biseau");
    fw::CheckBox boite(w, "boite");
    fw::RadioButton radio(w, "radio");
    fw::PopupMenu menu(w, "menu");
    fw::Slider curseur(w, "curseur");
    fw::ScrollBar barre(w, "barre");
    fw::EditField champ(w, "champ");
    fw::ListBox liste(w, "liste");
    bouton.setBounds(10, 10, 80, 20);
    biseau.setBounds(100, 10, 80, 20);
    boite.setBounds(10, 40, 120, 20);
    boite.setCaption(QStringLiteral("Fond transparent"));
    radio.setBounds(10, 70, 120, 20);
    radio.setCaption(QStringLiteral("Image"));
    menu.setBounds(10, 100, 120, 20);
    menu.AddRow(QStringLiteral("un"));
    menu.AddRow(QStringLiteral("deux"));
    curseur.setBounds(10, 130, 150, 20);
    curseur.setMaximum(10);
    barre.setBounds(10, 160, 150, 16);
    barre.setMaximum(10);
    champ.setBounds(200, 40, 120, 22);
    liste.setBounds(200, 80, 120, 100);
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == w.widget(); }));

    struct Cas {
        const char* nom;
        fw::Control* controle;
        QPoint ou;  // where the click goes (the centre by default)
    };
    const Cas cas[] = {{"push button", &bouton, {-1, -1}}, {"bevel button", &biseau, {-1, -1}},
                       {"check box", &boite, {7, 10}},     {"radio button", &radio, {7, 10}},
                       {"slider", &curseur, {-1, -1}},     {"scroll bar", &barre, {-1, -1}}};
    for (const bool depuisLeChamp : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (depuisLeChamp ? ", after the field" : ""));
            w.SetFocus();
            if (depuisLeChamp) orvtest::cliquerSur(champ.widget());
            QWidget* avant = QApplication::focusWidget();
            const bool coche = boite.Value();
            orvtest::cliquerSur(c.controle->widget(), c.ou);
            EXPECT_EQ(QApplication::focusWidget(), avant) << "the click took the keyboard";
            EXPECT_FALSE(c.controle->widget()->hasFocus());
            if (!depuisLeChamp) {
                touches.clear();
                const bool cocheApresClic = boite.Value();
                orvtest::frapper(w.widget(), Qt::Key_Space, QStringLiteral(" "));
                orvtest::frapper(w.widget(), Qt::Key_Right, QString(), Qt::ShiftModifier);
                EXPECT_EQ(touches, (std::vector<QString>{QStringLiteral(" "), QString(QChar(29))}));
                EXPECT_EQ(boite.Value(), cocheApresClic) << "Space toggled the box";
                if (c.controle == &boite) {
                    EXPECT_NE(cocheApresClic, coche) << "the click toggled it";
                }
            }
        }
    }
    // The pop-up menu: its list opens and closes on a row; the keyboard stays where it was.
    w.SetFocus();
    QWidget* avant = QApplication::focusWidget();
    ASSERT_TRUE(orvtest::choisirDansListe(menu.combo(), QStringLiteral("deux")));
    EXPECT_EQ(menu.ListIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), avant) << "the pop-up menu took the keyboard";

    // Tab still goes through them; a text field and a list take the keyboard from a click.
    EXPECT_TRUE(boite.widget()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(bouton.widget()->focusPolicy() & Qt::TabFocus);
    orvtest::cliquerSur(liste.widget(), QPoint(20, 10));
    EXPECT_EQ(w.focusControl(), &liste);
    orvtest::cliquerSur(champ.widget());
    EXPECT_EQ(w.focusControl(), &champ);
    w.Close();
}

// A window that opens gives the keyboard to the first control of its tab order where that is a text field, never
// to a button or a box (Qt would hand it to the first button): Space typed at once is then the window's.
TEST(WindowKeys, AWindowOpensWithTheKeyboardOnItsFirstFieldNeverOnAButton)
{
    for (const bool avecChamp : {true, false}) {
        SCOPED_TRACE(avecChamp ? "a field first" : "a button first");
        fw::Window w(fw::FrameMovableModal);
        w.setSize(300, 200);
        std::unique_ptr<fw::EditField> champ;
        if (avecChamp) {
            champ = std::make_unique<fw::EditField>(w, "champ");
            champ->setBounds(10, 70, 120, 22);
        }
        fw::PushButton fermer(w, "fermer");
        fermer.setBounds(10, 10, 80, 20);
        fw::CheckBox boite(w, "boite");
        boite.setBounds(10, 40, 120, 20);
        int fermetures = 0;
        fermer.Action = [&] { ++fermetures; };
        std::vector<QString> touches;
        w.KeyDown = [&](const QString& k) {
            touches.push_back(k);
            return true;
        };
        w.Show();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == w.widget(); }));
        EXPECT_EQ(w.focusControl(), champ.get());
        if (!avecChamp) {
            orvtest::frapper(w.widget(), Qt::Key_Space, QStringLiteral(" "));
            EXPECT_EQ(fermetures, 0) << "Space pressed the first button";
            EXPECT_FALSE(boite.Value());
            EXPECT_EQ(touches, std::vector<QString>{QStringLiteral(" ")});
        }
        w.Close();
    }
}

// A key held down, then let go: a command that toggles or opens acts once, one that steps at its press and at
// each repeat, whichever road the key takes (the window's KeyDown, a canvas's, a menu item's shortcut from the
// bar's window or from a palette given the bar, a dialog's default button); KeyUp hears the key's own release.
TEST(WindowKeys, AHeldKeyTogglesOnceAndStepsAtEachRepeat)
{
    constexpr int kRepetitions = 3;
    struct Banc {
        fw::Window fenetre;
        fw::Window palette{fw::FrameFloating};
        fw::MenuBar barre;
        fw::MenuItem* article = nullptr;
        int actions = 0;
    };
    struct Cas {
        const char* nom;
        int touche;
        Qt::KeyboardModifiers mods;
        const char* texte;
        bool surLaPalette;
        std::function<void(Banc&)> brancher;
        int attendu;
    };
    const auto keyDown = [](int mac, bool fois) {
        return [mac, fois](Banc& b) {
            b.fenetre.KeyDown = [&b, mac, fois](const QString&) {
                if (fois ? fw::Keyboard::KeyPressed(mac) : fw::Keyboard::AsyncKeyDown(mac)) ++b.actions;
                return true;
            };
        };
    };
    const auto article = [](fw::KeyRepeat repetition) {
        return [repetition](Banc& b) {
            b.article->setKeyRepeat(repetition);
            fw::MenuHandlers::bind("mArticle", [&b] { return ++b.actions > 0; });
        };
    };
    const int n = 1 + kRepetitions;
    const Cas cas[] = {
        {"KeyDown, once per press", Qt::Key_Space, {}, " ", false, keyDown(0x31, true), 1},
        {"KeyDown, at each press", Qt::Key_Right, {}, "", false, keyDown(0x7C, false), n},
        {"a canvas's KeyDown, once per press", Qt::Key_Space, {}, " ", false,
         [](Banc& b) {
             auto& c = b.fenetre.own(std::make_unique<fw::Canvas>(b.fenetre, "toile"));
             c.setBounds(10, 10, 100, 50);
             c.KeyDown = [&b](const QString&) {
                 if (fw::Keyboard::KeyPressed(0x31)) ++b.actions;
                 return true;
             };
             b.fenetre.Show();
             c.SetFocus();
         },
         1},
        {"a menu item that steps", Qt::Key_Z, Qt::ControlModifier, "", false, article(fw::KeyRepeat::Steps), n},
        {"a menu item once per press", Qt::Key_Z, Qt::ControlModifier, "", false, article(fw::KeyRepeat::Once), 1},
        {"a menu item that steps, from a palette", Qt::Key_Z, Qt::ControlModifier, "", true,
         article(fw::KeyRepeat::Steps), n},
        {"a menu item once per press, from a palette", Qt::Key_Z, Qt::ControlModifier, "", true,
         article(fw::KeyRepeat::Once), 1},
        {"a dialog's default button", Qt::Key_Return, {}, "\r", false,
         [](Banc& b) {
             auto& ok = b.fenetre.own(std::make_unique<fw::PushButton>(b.fenetre, "ok"));
             ok.setBounds(10, 150, 80, 20);
             ok.setDefault(true);
             ok.Action = [&b] { ++b.actions; };
         },
         1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::MenuHandlers::clear();
        Banc b;
        b.article = &b.barre.Append("Edition", "EditMenu").Append("Article", "mArticle");
        b.article->setKeyboardShortcut("Cmd+Z");
        b.fenetre.setSize(300, 200);
        b.fenetre.setMenuBar(&b.barre);
        b.palette.setSize(150, 100);
        b.palette.ShortcutsMenuBar = [&b] { return &b.barre; };
        c.brancher(b);
        fw::Window& ici = c.surLaPalette ? b.palette : b.fenetre;
        int relachements = 0;
        ici.KeyUp = [&](const QString&) { return ++relachements > 0; };
        ici.Show();
        ici.activate();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == ici.widget(); }));
        orvtest::tenir(ici.widget(), c.touche, kRepetitions, QString::fromLatin1(c.texte), c.mods);
        EXPECT_EQ(b.actions, c.attendu);
        EXPECT_EQ(relachements, 1) << "KeyUp heard a repeat";
        b.palette.Close();
        b.fenetre.Close();
    }
    fw::MenuHandlers::clear();
}

// Escape held in a palette over a window with a close box: the palette closes at the press; the repeats that
// reach the window under it once it has the keyboard act nowhere there (they close nothing), the key is held all
// along, and let go at its release there.
TEST(WindowKeys, AHeldEscapeClosesOnlyTheWindowItWasPressedIn)
{
    for (const bool servie : {true, false}) {
        SCOPED_TRACE(servie ? "a palette serving the window" : "a window over another");
        fw::Keyboard::reset();
        fw::Window dessous;
        dessous.setSize(300, 200);
        dessous.setCloseButton(true);
        int pressees = 0, repetees = 0;
        dessous.KeyDown = [&](const QString&) {
            if (fw::Keyboard::KeyPressed(0x35)) ++pressees;
            if (fw::Keyboard::KeyRepeating()) ++repetees;
            return false;
        };
        auto dessus = std::make_unique<fw::Window>(fw::FrameFloating);
        dessus->setSize(150, 100);
        dessus->setCloseButton(true);
        if (servie) dessus->ServedWindow = [&] { return &dessous; };
        dessous.Show();
        dessus->Show();
        dessus->activate();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == dessus->widget(); }));
        orvtest::cle(dessus->widget(), QEvent::KeyPress, Qt::Key_Escape, {}, kEsc);
        ASSERT_TRUE(orvtest::runUntil([&] { return dessus->isClosed(); })) << "Escape did not close it";
        dessous.activate();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == dessous.widget(); }));
        for (int i = 0; i < 3; ++i) {
            orvtest::cle(dessous.widget(), QEvent::KeyRelease, Qt::Key_Escape, {}, kEsc, true);
            orvtest::cle(dessous.widget(), QEvent::KeyPress, Qt::Key_Escape, {}, kEsc, true);
            EXPECT_TRUE(fw::Keyboard::AsyncKeyDown(0x35)) << "held";
        }
        orvtest::runPosted();
        EXPECT_FALSE(dessous.isClosed()) << "a repeat closed the window under it";
        EXPECT_EQ(pressees, 0);
        EXPECT_EQ(repetees, 0);
        orvtest::cle(dessous.widget(), QEvent::KeyRelease, Qt::Key_Escape, {}, kEsc);
        EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(0x35)) << "let go";
        EXPECT_FALSE(fw::Keyboard::KeyPressed(0x35)) << "no key event at hand";
        dessous.Close();
    }
}

}  // namespace
