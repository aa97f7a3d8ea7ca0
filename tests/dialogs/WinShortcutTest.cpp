// The shortcut reference window: laid out as designed with the looked-up texts, opened by the Help menu, closed
// by its button or Return (not by Esc), and built again at the next opening.

#include "app/App.h"
#include "dialogs/WinShortcut.h"
#include "support/Souris.h"
#include "support/TestEnv.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinShortcut.h"

#include "framework/ui/Keyboard.h"

#include "framework/ui/Menu.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class Raccourcis : public orvtest::TempHomeTest {
protected:
    void TearDown() override
    {
        if (WinShortcut::isOpen()) WinShortcut::instance().Close();
        EXPECT_TRUE(orvtest::runPosted());
        App::destroy();
        TempHomeTest::TearDown();
    }
    static const fw::StaticText* libelle(const WinShortcut& w, const QString& texte)
    {
        for (const auto& t : w.libelles)
            if (t->Text() == texte) return t.get();
        return nullptr;
    }
};

TEST_F(Raccourcis, IsLaidOutAsDesigned)
{
    WinShortcut& w = WinShortcut::instance();
    EXPECT_EQ(std::tuple(w.Width(), w.Height()), std::tuple(800, 404));
    EXPECT_FALSE(w.Resizeable());
    EXPECT_TRUE(w.CloseButton());
    EXPECT_TRUE(w.MinimizeButton());
    EXPECT_FALSE(w.MaximizeButton());
    EXPECT_EQ(w.BackColor(), fw::Color(232, 232, 232));

    // Twenty key caps, white with a black border and 8 x 8 corners, in three sizes.
    ASSERT_EQ(w.touches.size(), 20u);
    for (const auto& k : w.touches) {
        EXPECT_EQ(std::tuple(k->FillColor(), k->BorderColor(), k->BorderWidth(), k->OvalWidth(), k->OvalHeight()),
                  std::tuple(fw::Color(255, 255, 255), fw::Color(0, 0, 0), 1, 8, 8));
        const QSize s = k->bounds().size();
        EXPECT_TRUE(s == QSize(36, 29) || s == QSize(99, 29) || s == QSize(33, 50)) << k->Name().toStdString();
    }
    EXPECT_EQ(w.touches[2]->bounds(), QRect(86, 55, 33, 50));  // Return

    // The explanations, each in its box, wrapping only in the boxes 29 points high or more.
    const struct {
        QString texte;
        QRect boite;
        bool lignes;
    } explications[] = {{tradWinShortcut::Ts1(), {130, 18, 243, 20}, false},
                        {tradWinShortcut::Ts9(), {130, 71, 243, 20}, false},
                        {tradWinShortcut::Ts7(), {130, 138, 243, 38}, true},
                        {tradWinShortcut::Ts5(), {131, 219, 242, 31}, true},
                        {tradWinShortcut::Ts6(), {130, 293, 243, 20}, false},
                        {tradWinShortcut::Ts3(), {547, 17, 233, 36}, true},
                        {tradWinShortcut::Ts4(), {547, 94, 231, 51}, true},
                        {tradWinShortcut::Ts11(), {547, 185, 243, 29}, true},
                        {tradWinShortcut::Ts12(), {547, 221, 243, 29}, true}};
    for (const auto& e : explications) {
        const fw::StaticText* t = libelle(w, e.texte);
        ASSERT_TRUE(t) << e.texte.toStdString();
        EXPECT_EQ(t->bounds(), e.boite) << e.texte.toStdString();
        EXPECT_EQ(t->Multiline(), e.lignes) << e.texte.toStdString();
        EXPECT_EQ(t->TextSize(), 11);
    }
    EXPECT_EQ(tradWinShortcut::Ts1(), QStringLiteral("Démarrer/arrêter la lecture audio"));
    ASSERT_TRUE(libelle(w, tradWinShortcut::Ts8()));
    EXPECT_EQ(libelle(w, tradWinShortcut::Ts8())->bounds(), QRect(23, 18, 95, 20));
    // Ctrl and Alt stand for the keys of the original; the arrows at 30 points.
    int ctrl = 0, plus = 0, fleches = 0;
    for (const auto& t : w.libelles) {
        ctrl += t->Text() == "Ctrl";
        plus += t->Text() == "+";
        if (t->Text() == QStringLiteral("→")) {
            ++fleches;
            EXPECT_EQ(t->TextSize(), 30);
        }
    }
    EXPECT_EQ(std::tuple(ctrl, plus, fleches), std::tuple(3, 5, 4));
    // The keys' names a French keyboard has.
    ASSERT_TRUE(libelle(w, "Alt") && libelle(w, QStringLiteral("⏎")) && libelle(w, QStringLiteral("Maj")) &&
                libelle(w, QStringLiteral("Échap")));
    EXPECT_FALSE(libelle(w, "ESC") || libelle(w, QStringLiteral("⇧")));

    EXPECT_EQ(w.PushButton1.bounds(), QRect(20, 364, 80, 20));
    EXPECT_EQ(w.PushButton1.Caption(), tradGeneral::Tfermer());
    EXPECT_TRUE(w.PushButton1.Default());
    EXPECT_FALSE(w.PushButton1.Cancel());
}

TEST_F(Raccourcis, HelpMenuShowsItAndReturnClosesIt)
{
    App::create();
    App& a = app();
    a._Mraccourcis_Action();
    ASSERT_TRUE(WinShortcut::isOpen());
    WinShortcut& w = WinShortcut::instance();
    EXPECT_TRUE(w.Visible());
    // Esc does nothing here (it is the project window's full-screen key).
    QWidget* cible = w.PushButton1.widget();
    orvtest::frapper(cible, Qt::Key_Escape);
    EXPECT_TRUE(orvtest::runPosted());
    ASSERT_TRUE(WinShortcut::isOpen());
    EXPECT_TRUE(w.Visible());
    orvtest::frapper(cible, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(orvtest::runUntil([] { return !WinShortcut::isOpen() || !WinShortcut::instance().Visible(); }));
    // The next command builds and shows it again.
    ASSERT_TRUE(orvtest::runUntil([] { return !WinShortcut::isOpen(); }));
    a._raccourcis_Action();
    EXPECT_TRUE(WinShortcut::instance().Visible());
}

}  // namespace

namespace {

// Where the desktop takes Alt-drags the Option key is another: its cap names the key in force by its French name,
// and a note says in words which setting chooses it, with no path and no file syntax.
TEST_F(Raccourcis, TheOptionKeysCapAndNoteNameTheKeyAndItsSetting)
{
    const Qt::KeyboardModifier avant = fw::Keyboard::optionModifier();
    const struct {
        Qt::KeyboardModifier touche;
        const char* nom;
    } cas[] = {{Qt::MetaModifier, "Super"}, {Qt::ShiftModifier, "Maj"}, {Qt::AltModifier, "Alt"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::Keyboard::setOptionModifier(c.touche);
        WinShortcut& w = WinShortcut::instance();
        fw::Keyboard::setOptionModifier(avant);
        EXPECT_TRUE(libelle(w, QString::fromUtf8(c.nom)));
        const fw::StaticText* note = nullptr;
        for (const auto& t : w.libelles)
            if (t->Text().startsWith(QStringLiteral("La touche Option est ") + QString::fromUtf8(c.nom) + '.')) note = t.get();
        ASSERT_TRUE(note);
        const QString texte = note->Text();
        EXPECT_TRUE(texte.contains(QStringLiteral("« option »")) && texte.contains(QStringLiteral("clavier.ini")))
            << texte.toStdString();
        for (const char* brut : {"/", "[", "=", "%"}) EXPECT_FALSE(texte.contains(QLatin1String(brut))) << brut;
        EXPECT_TRUE(note->Multiline());
        EXPECT_LE(note->Top() + note->Height(), w.Height());
        w.Close();
        ASSERT_TRUE(orvtest::runUntil([] { return !WinShortcut::isOpen(); }));
    }
}

}  // namespace
