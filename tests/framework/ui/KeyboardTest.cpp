// Keyboard and pointer queries fed by the events the application receives.

#include "framework/ui/Keyboard.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Window.h"
#include <QGuiApplication>
#include <QStyleHints>

#include "WinTestEvents.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::Keyboard::install();
        fw::Keyboard::reset();
        win.setSize(200, 100);
        win.Show();
    }
    void TearDown() override
    {
        fw::Keyboard::reset();
        win.Close();
    }
    QWidget* target() { return win.content(); }
    fw::Window win;
};

struct ModifierCase {
    int key;
    Qt::KeyboardModifier modifier;
    bool (*query)();
    const char* name;
};

TEST_F(KeyboardTest, ModifierQueriesFollowPressAndRelease)
{
    const ModifierCase cases[] = {
        {Qt::Key_Shift, Qt::ShiftModifier, &fw::Keyboard::AsyncShiftKey, "Shift"},
        {Qt::Key_Control, Qt::ControlModifier, &fw::Keyboard::AsyncCommandKey, "Command (Ctrl)"},
        {Qt::Key_Alt, Qt::AltModifier, &fw::Keyboard::AsyncOptionKey, "Option (Alt)"},
        {Qt::Key_Meta, Qt::MetaModifier, &fw::Keyboard::AsyncControlKey, "Control (Meta)"},
    };
    for (const ModifierCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.query());
        wintest::key(target(), QEvent::KeyPress, c.key, c.modifier);
        EXPECT_TRUE(c.query());
        // Platforms differ on whether a modifier's own release carries its bit: the release decides.
        wintest::key(target(), QEvent::KeyRelease, c.key, c.modifier);
        EXPECT_FALSE(c.query());
    }
    // Modifiers held during another event count too (a shift-click).
    wintest::press(target(), {5, 5}, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(fw::Keyboard::AsyncShiftKey());
    EXPECT_TRUE(fw::Keyboard::AsyncCommandKey());
    EXPECT_FALSE(fw::Keyboard::AsyncOptionKey());
    wintest::release(target(), {5, 5});
}

TEST_F(KeyboardTest, OptionCanStandForAnotherModifier)
{
    struct Cas {
        Qt::KeyboardModifier option;
        int touche;
    };
    for (const Cas& c : {Cas{Qt::MetaModifier, Qt::Key_Meta}, Cas{Qt::ControlModifier, Qt::Key_Control}}) {
        fw::Keyboard::setOptionModifier(c.option);
        wintest::press(target(), {5, 5}, Qt::AltModifier);
        EXPECT_FALSE(fw::Keyboard::AsyncOptionKey()) << "Alt is no longer Option";
        wintest::release(target(), {5, 5});
        wintest::key(target(), QEvent::KeyPress, c.touche, c.option);
        EXPECT_TRUE(fw::Keyboard::AsyncOptionKey());
        wintest::key(target(), QEvent::KeyRelease, c.touche, c.option);
        EXPECT_FALSE(fw::Keyboard::AsyncOptionKey());
    }
    // Anything but a modifier key brings Alt back.
    fw::Keyboard::setOptionModifier(Qt::KeypadModifier);
    EXPECT_EQ(fw::Keyboard::optionModifier(), Qt::AltModifier);
}

TEST_F(KeyboardTest, KeyDownByOldMacCode)
{
    struct Case {
        int mac;
        int qt;
    };
    const Case cases[] = {{0x7B, Qt::Key_Left}, {0x7C, Qt::Key_Right}, {0x7D, Qt::Key_Down},
                          {0x7E, Qt::Key_Up},   {0x31, Qt::Key_Space}, {0x24, Qt::Key_Return},
                          {0x35, Qt::Key_Escape}, {0x33, Qt::Key_Backspace}, {0x00, Qt::Key_A},
                          {0x2E, Qt::Key_M},    {0x12, Qt::Key_1},     {0x7A, Qt::Key_F1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mac);
        EXPECT_EQ(fw::qtKeyForMacKeyCode(c.mac), c.qt);
        EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(c.mac));
        wintest::key(target(), QEvent::KeyPress, c.qt);
        EXPECT_TRUE(fw::Keyboard::AsyncKeyDown(c.mac));
        // Auto-repeat releases do not let go of the key.
        orvtest::cle(target(), QEvent::KeyRelease, c.qt, Qt::NoModifier, QString(), true);
        EXPECT_TRUE(fw::Keyboard::AsyncKeyDown(c.mac));
        wintest::key(target(), QEvent::KeyRelease, c.qt);
        EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(c.mac));
    }
    EXPECT_EQ(fw::qtKeyForMacKeyCode(0x0A), 0) << "a code outside the table";
    EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(0x0A));
    EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(-1));
}

// A key whose release may have gone elsewhere is not held: pressed in a window that Escape closes, then the
// keyboard given to another window, to another program, or its window gone, its release never comes. Where no
// window system can be asked (offscreen) it is let go there; a key pressed in the window that has the keyboard
// stays down until its release.
TEST_F(KeyboardTest, AKeyWhoseReleaseMayHaveGoneElsewhereIsNotHeld)
{
    fw::Window principale;
    principale.setSize(200, 100);
    principale.Show();
    // The window system gives the keyboard to `w`.
    const auto clavierSur = [](fw::Window& w) {
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            w.widget()->windowHandle(), Qt::ActiveWindowFocusReason);
        return QGuiApplication::focusWindow() == w.widget()->windowHandle();
    };
    struct Cas {
        const char* nom;
        int mac, touche;
        std::function<void(std::unique_ptr<fw::Window>&)> ensuite;  // after the press, in its window
    };
    const Cas cas[] = {
        {"a window Escape closes", 0x35, Qt::Key_Escape, [](std::unique_ptr<fw::Window>& w) {
             ASSERT_TRUE(orvtest::runUntil([&] { return w->isClosed(); })) << "Escape did not close it";
         }},
        {"the keyboard given to another window", 0x7C, Qt::Key_Right,
         [&](std::unique_ptr<fw::Window>&) { ASSERT_TRUE(clavierSur(principale)); }},
        {"the keyboard given to another program", 0x31, Qt::Key_Space,
         [](std::unique_ptr<fw::Window>&) {
             QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
             ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
         }},
        {"its window gone", 0x24, Qt::Key_Return, [](std::unique_ptr<fw::Window>& w) { w.reset(); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto autre = std::make_unique<fw::Window>();
        autre->setSize(120, 80);
        autre->Show();
        ASSERT_TRUE(clavierSur(*autre));
        QPointer<QWidget> haut = autre->widget();
        orvtest::cle(haut, QEvent::KeyPress, c.touche);
        EXPECT_TRUE(fw::Keyboard::AsyncKeyDown(c.mac)) << "down in its window";
        ASSERT_NO_FATAL_FAILURE(c.ensuite(autre));
        EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(c.mac)) << "its release went elsewhere";
        ASSERT_TRUE(clavierSur(principale));
        EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(c.mac));
        // The next press of it, in the window with the keyboard, holds until its release.
        orvtest::cle(principale.widget(), QEvent::KeyPress, c.touche);
        EXPECT_TRUE(fw::Keyboard::AsyncKeyDown(c.mac));
        orvtest::cle(principale.widget(), QEvent::KeyRelease, c.touche);
        EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(c.mac));
        if (autre) autre->Close();
    }
    principale.Close();
}

// A key whose press came to a window the toolkit does not name as having the keyboard (a window just shown while
// another goes) is held by that window: the other one closing lets nothing go.
TEST_F(KeyboardTest, AKeyHeldInTheWindowItCameToStaysDownWhenTheWindowWithTheKeyboardGoes)
{
    fw::Window principale;
    principale.setSize(200, 100);
    principale.Show();
    auto autre = std::make_unique<fw::Window>();
    autre->setSize(120, 80);
    autre->Show();
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        autre->widget()->windowHandle(), Qt::ActiveWindowFocusReason);
    ASSERT_EQ(QGuiApplication::focusWindow(), autre->widget()->windowHandle());
    orvtest::cle(principale.widget(), QEvent::KeyPress, Qt::Key_Space);
    autre->Close();
    autre.reset();
    EXPECT_TRUE(fw::Keyboard::AsyncKeyDown(0x31)) << "let go with the window that had the keyboard";
    orvtest::cle(principale.widget(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(0x31));
    principale.Close();
}

// The key events a window is handed, as text: P a press, r a repeat's press, R the release.
class KeysHeard : public QWidget {
public:
    explicit KeysHeard(QWidget* parent = nullptr, Qt::WindowFlags f = {}) : QWidget(parent, f) { resize(160, 90); }
    QString heard;

protected:
    void keyPressEvent(QKeyEvent* e) override { heard += e->isAutoRepeat() ? QStringLiteral("r") : QStringLiteral("P"); }
    void keyReleaseEvent(QKeyEvent* e) override { heard += e->isAutoRepeat() ? QStringLiteral("") : QStringLiteral("R"); }
};

// A held key's repeats act in the window its press came to: its own window hears each (an arrow stepping), and a
// pop-up of it (a list, a menu) hears them there; once they come to another window (the press's window gone, one
// it opened, a box) they and the key's release act nowhere. The next real press begins a hold of its own where it
// comes, also after a release that was never heard (let go in another program), and a held modifier stays
// the windows' to hear.
TEST_F(KeyboardTest, AHeldKeysRepeatsActInTheWindowItsPressCameTo)
{
    const auto clavierSur = [](QWidget* w) {
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            w->windowHandle(), Qt::ActiveWindowFocusReason);
        QApplication::setActiveWindow(w);
    };
    struct Cas {
        const char* nom;
        int touche;
        bool autrePart;  // the repeats come to another window than the press's
        bool fenetreDetruite;  // the press's window goes before they come
        bool popup;  // they come to a pop-up of the press's window
        bool ailleurs;  // the keyboard went to another program meanwhile
        const char* entendu;  // what the window the repeats come to hears, repeats and release
        bool relacheVue = true;  // false: let go in the other program, its repeats and release never come
    };
    const Cas cas[] = {
        {"its own window", Qt::Key_Right, false, false, false, false, "rrrR"},
        {"a pop-up of its window", Qt::Key_Down, false, false, true, false, "rrrR"},
        {"a window its press opened", Qt::Key_Space, true, false, false, false, ""},
        {"the window under its box, gone", Qt::Key_Return, true, true, false, false, ""},
        {"Escape, its box gone", Qt::Key_Escape, true, true, false, false, ""},
        {"another window, after another program had the keyboard", Qt::Key_A, true, false, false, true, ""},
        {"let go in another program, its window gone", Qt::Key_Space, true, true, false, true, "", false},
        {"Shift, its box gone", Qt::Key_Shift, true, true, false, false, "rrrR"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto presse = std::make_unique<KeysHeard>();
        presse->show();
        clavierSur(presse.get());
        orvtest::cle(presse.get(), QEvent::KeyPress, c.touche);
        EXPECT_EQ(presse->heard, QStringLiteral("P"));
        KeysHeard autre;
        std::unique_ptr<KeysHeard> popup;
        KeysHeard* ici = presse.get();
        if (c.popup) {
            popup = std::make_unique<KeysHeard>(presse.get(), Qt::Popup);
            popup->show();
            ici = popup.get();
        } else if (c.autrePart) {
            autre.show();
            if (c.ailleurs)
                QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
            clavierSur(&autre);
            ici = &autre;
        }
        QWidget* vers = ici;
        if (c.fenetreDetruite) presse.reset();
        const QString avant = ici->heard;
        for (int i = 0; c.relacheVue && i < 3; ++i) {
            orvtest::cle(vers, QEvent::KeyRelease, c.touche, Qt::NoModifier, QString(), true);
            orvtest::cle(vers, QEvent::KeyPress, c.touche, Qt::NoModifier, QString(), true);
        }
        if (c.relacheVue) orvtest::cle(vers, QEvent::KeyRelease, c.touche);
        EXPECT_EQ(ici->heard.mid(avant.size()), QString::fromLatin1(c.entendu));
        // A fresh press of it there is the user's, its repeats with it; a press comes at a time of its own (the
        // toolkit's clock counts milliseconds, and a press at the very time of the last is that one seen again).
        ici->heard.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        orvtest::tenir(vers, c.touche, 2);
        EXPECT_EQ(ici->heard, QStringLiteral("PrrR")) << "the next hold";
        popup.reset();
    }
}

// A press in any window of the program (the key's own, another, a window of the framework's), or a reader's
// press (Keyboard::endHolds), ends the keys' holds before it acts: each window hears it first (HoldsEnd), the rest
// of the hold, its repeats and its release, reaches no window, and the key is up until it is pressed again; a
// fresh press there is a hold of its own. A modifier held across it stays down (a Shift-click).
TEST_F(KeyboardTest, APressInAnyWindowEndsTheKeysHoldsBeforeItActs)
{
    class Entendu : public KeysHeard {
    public:
        explicit Entendu(QString& journal) : journal_(journal) {}

    protected:
        void mousePressEvent(QMouseEvent*) override { journal_ += QLatin1Char('C'); }
        QString& journal_;
    };
    QString journal;
    win.HoldsEnd = [&] { journal += QLatin1Char('E'); };
    Entendu presse(journal), autre(journal);
    presse.show();
    autre.move(300, 0);
    autre.show();
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        presse.windowHandle(), Qt::ActiveWindowFocusReason);
    QApplication::setActiveWindow(&presse);
    struct Cas {
        const char* nom;
        QWidget* ou;  // where the press comes; null: a reader's
        int touche;
        const char* journal;  // what the windows hear, the holds' end first
    };
    const Cas cas[] = {
        {"a press in the key's own window", &presse, Qt::Key_Left, "EC"},
        {"a press in another window", &autre, Qt::Key_Right, "EC"},
        {"a press in a window of the framework's", win.content(), Qt::Key_Up, "E"},
        {"a reader's press", nullptr, Qt::Key_Space, "E"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        orvtest::cle(&presse, QEvent::KeyPress, Qt::Key_Shift);
        orvtest::cle(&presse, QEvent::KeyPress, c.touche, Qt::ShiftModifier);
        orvtest::cle(&presse, QEvent::KeyRelease, c.touche, Qt::ShiftModifier, QString(), true);
        orvtest::cle(&presse, QEvent::KeyPress, c.touche, Qt::ShiftModifier, QString(), true);
        EXPECT_EQ(presse.heard, QStringLiteral("PPr")) << "the hold before the press";
        journal.clear();
        if (c.ou) {
            orvtest::pointeur(c.ou, QEvent::MouseButtonPress, QPoint(20, 20), Qt::ShiftModifier);
            orvtest::pointeur(c.ou, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::ShiftModifier);
        } else {
            fw::Keyboard::endHolds();
        }
        EXPECT_EQ(journal, QString::fromLatin1(c.journal));
        const int mac = c.touche == Qt::Key_Left ? 0x7B : c.touche == Qt::Key_Right ? 0x7C : c.touche == Qt::Key_Up ? 0x7E : 0x31;
        EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(mac)) << "the key is held on past the press";
        EXPECT_TRUE(fw::Keyboard::AsyncShiftKey()) << "Shift let go";
        presse.heard.clear();
        for (int i = 0; i < 3; ++i) {
            orvtest::cle(&presse, QEvent::KeyRelease, c.touche, Qt::ShiftModifier, QString(), true);
            orvtest::cle(&presse, QEvent::KeyPress, c.touche, Qt::ShiftModifier, QString(), true);
            EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(mac)) << "a repeat holds the key again";
        }
        orvtest::cle(&presse, QEvent::KeyRelease, c.touche, Qt::ShiftModifier);
        EXPECT_EQ(presse.heard, QString()) << "the rest of the hold reached the window";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        orvtest::tenir(&presse, c.touche, 2, QString(), Qt::ShiftModifier);
        EXPECT_EQ(presse.heard, QStringLiteral("PrrR")) << "the next hold";
        orvtest::cle(&presse, QEvent::KeyRelease, Qt::Key_Shift);
        presse.heard.clear();
    }
}

TEST_F(KeyboardTest, MouseButtonAndPointerPosition)
{
    wintest::press(target(), {12, 34});
    EXPECT_TRUE(fw::System::MouseDown());
    const QPoint global = target()->mapToGlobal(QPoint(12, 34));
    EXPECT_EQ(fw::System::MouseX(), global.x());
    EXPECT_EQ(fw::System::MouseY(), global.y());
    wintest::drag(target(), {20, 40});
    EXPECT_TRUE(fw::System::MouseDown());
    EXPECT_EQ(fw::System::MouseX(), target()->mapToGlobal(QPoint(20, 40)).x());
    wintest::release(target(), {20, 40});
    EXPECT_FALSE(fw::System::MouseDown());
}

TEST_F(KeyboardTest, ATextFieldWithTheFocusTakesTheKeys)
{
    fw::EditField champ(win, "champ");
    champ.setBounds(10, 10, 100, 22);
    fw::Canvas toile(win, "toile");
    toile.setBounds(10, 40, 100, 22);
    win.activate();
    QApplication::setActiveWindow(win.widget());
    win.SetFocus();
    EXPECT_FALSE(fw::Keyboard::textInputHasFocus());
    champ.widget()->setFocus();
    if (QApplication::focusWidget() != champ.widget()) GTEST_SKIP() << "the platform gives no focus here";
    EXPECT_TRUE(fw::Keyboard::textInputHasFocus());
    toile.widget()->setFocus();
    EXPECT_FALSE(fw::Keyboard::textInputHasFocus());
}

TEST_F(KeyboardTest, DoubleClickTimeIsTheDesktopsInTicks)
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
    EXPECT_EQ(fw::System::DoubleClickTime(), 24);
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(10);
    EXPECT_EQ(fw::System::DoubleClickTime(), 1) << "never below one tick";
}

TEST(KeyText, SpecialKeysUseTheOldControlCharacters)
{
    struct Case {
        int key;
        QString text;
        int expected;  // first character, or -1 for an empty key text
    };
    const Case cases[] = {{Qt::Key_Left, {}, 28},     {Qt::Key_Right, {}, 29},   {Qt::Key_Up, {}, 30},
                          {Qt::Key_Down, {}, 31},     {Qt::Key_Return, "\r", 13}, {Qt::Key_Enter, "\r", 3},
                          {Qt::Key_Backspace, {}, 8}, {Qt::Key_Delete, {}, 127}, {Qt::Key_Escape, {}, 27},
                          {Qt::Key_Tab, "\t", 9},     {Qt::Key_A, "a", 'a'},     {Qt::Key_Shift, {}, -1}};
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        const QString t = fw::keyText(&e);
        if (c.expected < 0)
            EXPECT_TRUE(t.isEmpty()) << c.key;
        else
            EXPECT_EQ(t, QString(QChar(c.expected))) << c.key;
    }
}

}  // namespace
