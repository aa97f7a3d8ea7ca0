// The menu's keys typed into a text field: the menu's item runs, once, and the field keeps its text and caret,
// where the field binds the key itself too (the platform's line keys: under X, Ctrl+U erases the line and Ctrl+E
// goes to its end); copy, cut, paste and select all stay the field's, and so do undo and redo while the field has
// typing of its own to take back or bring again, which goes back no further than the typing's start.

#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Toolbar.h"
#include "framework/ui/Window.h"

#include "support/Souris.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

// The old shortcut text of a key chord (Ctrl is Cmd), for a menu item.
QString texteDe(QKeyCombination k)
{
    QString t;
    if (k.keyboardModifiers() & Qt::ControlModifier) t += QStringLiteral("Cmd+");
    if (k.keyboardModifiers() & Qt::ShiftModifier) t += QStringLiteral("Shift+");
    if (k.keyboardModifiers() & Qt::AltModifier) t += QStringLiteral("Option+");
    return t + QKeySequence(k.key()).toString(QKeySequence::PortableText);
}

// A window with a bar of menu items, each counting its choices.
struct Banc {
    fw::MenuBar barre;
    fw::MenuItem* menu = &barre.Append("Edition", "EditMenu");
    std::map<QString, int> choix;
    std::vector<std::pair<QString, QKeyCombination>> articles;

    Banc() { fw::MenuHandlers::clear(); }
    ~Banc() { fw::MenuHandlers::clear(); }
    void article(const QString& nom, QKeyCombination k)
    {
        menu->Append(nom, nom).setKeyboardShortcut(texteDe(k));
        fw::MenuHandlers::bind(nom, [this, nom] { return ++choix[nom] > 0; });
        articles.emplace_back(nom, k);
    }
};

// The line and text keys a field binds with Ctrl on this platform, beside one it binds none to (Ctrl+D).
std::vector<std::pair<QString, QKeyCombination>> clesDuChamp()
{
    const std::pair<const char*, QKeySequence::StandardKey> standards[] = {
        {"effacerLaLigne", QKeySequence::DeleteCompleteLine},
        {"finDeLigne", QKeySequence::MoveToEndOfLine},
        {"debutDeLigne", QKeySequence::MoveToStartOfLine},
        {"effacerLaFin", QKeySequence::DeleteEndOfLine},
        {"effacerLeMotAvant", QKeySequence::DeleteStartOfWord},
        {"motSuivant", QKeySequence::MoveToNextWord},
        {"debutDuTexte", QKeySequence::MoveToStartOfDocument},
        {"annuler", QKeySequence::Undo},
        {"retablir", QKeySequence::Redo},
    };
    std::vector<std::pair<QString, QKeyCombination>> cles{{QStringLiteral("sansLien"), Qt::CTRL | Qt::Key_D}};
    for (const auto& [nom, standard] : standards)
        for (const QKeySequence& k : QKeySequence::keyBindings(standard))
            if (k.count() == 1 && (k[0].keyboardModifiers() & Qt::ControlModifier)) {
                cles.emplace_back(QString::fromLatin1(nom), k[0]);
                break;
            }
    return cles;
}

TEST(FieldMenuKeys, TheMenusKeyRunsItsItemOnceAndTheFieldKeepsItsTextAndCaret)
{
    for (const bool lignes : {false, true}) {
        SCOPED_TRACE(lignes ? "a field of several lines" : "a field of one line");
        Banc b;
        for (const auto& [nom, k] : clesDuChamp()) b.article(nom, k);
        fw::Window w;
        w.setSize(300, 200);
        w.setMenuBar(&b.barre);
        fw::EditField champ(w, "champ", -1, lignes);
        champ.setBounds(10, 10, 200, 60);
        w.Show();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == w.widget(); }));
        // No typing of its own to take back: undo and redo are the menu's too.
        champ.setText(QStringLiteral("ab cd"));
        orvtest::cliquerSur(champ.widget());
        champ.setSelStart(3);
        for (const auto& [nom, k] : b.articles) {
            SCOPED_TRACE(texteDe(k).toStdString());
            const int avant = b.choix[nom];
            orvtest::frapper(champ.widget(), k.key(), QString(), k.keyboardModifiers());
            EXPECT_EQ(b.choix[nom], avant + 1) << qPrintable(nom);
            EXPECT_EQ(champ.Text(), QStringLiteral("ab cd"));
            EXPECT_EQ(champ.SelStart(), 3);
            EXPECT_TRUE(champ.widget()->hasFocus());
        }
        w.Close();
    }
}

// A key that is no menu item's, or an item's only in another window, is the field's own as before.
TEST(FieldMenuKeys, AKeyNoMenuOfTheWindowHasStaysTheFields)
{
    const QList<QKeySequence> fin = QKeySequence::keyBindings(QKeySequence::MoveToEndOfLine);
    QKeyCombination k = Qt::Key_End;
    for (const QKeySequence& s : fin)
        if (s.count() == 1 && (s[0].keyboardModifiers() & Qt::ControlModifier)) k = s[0];
    Banc b;
    b.article(QStringLiteral("ailleurs"), k);
    fw::Window avecBarre, sans;
    avecBarre.setMenuBar(&b.barre);
    fw::EditField champ(sans, "champ");
    champ.setBounds(10, 10, 200, 22);
    sans.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == sans.widget(); }));
    orvtest::cliquerSur(champ.widget());
    orvtest::taper(champ.widget(), QStringLiteral("abc"));
    champ.setSelStart(1);
    orvtest::frapper(champ.widget(), k.key(), QString(), k.keyboardModifiers());
    EXPECT_EQ(champ.SelStart(), 3);
    EXPECT_EQ(b.choix[QStringLiteral("ailleurs")], 0);
    sans.Close();
}

// The menu's keys from a field of a palette reach the bar its keys are given (ShortcutsMenuBar), and from the
// tool bar's search field the window's own bar.
TEST(FieldMenuKeys, FromAPalettesFieldAndTheToolBarsSearchFieldTheKeysReachTheirBar)
{
    Banc b;
    b.article(QStringLiteral("ajouter"), Qt::CTRL | Qt::Key_U);
    fw::Window palette(fw::FrameFloating);
    palette.setSize(200, 100);
    palette.ShortcutsMenuBar = [&b] { return &b.barre; };
    fw::EditField champ(palette, "champ");
    champ.setBounds(10, 10, 150, 22);
    palette.Show();
    palette.activate();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == palette.widget(); }));
    orvtest::cliquerSur(champ.widget());
    orvtest::taper(champ.widget(), QStringLiteral("ab"));
    orvtest::frapper(champ.widget(), Qt::Key_U, QString(), Qt::ControlModifier);
    EXPECT_EQ(b.choix[QStringLiteral("ajouter")], 1);
    EXPECT_EQ(champ.Text(), QStringLiteral("ab"));
    palette.Close();

    fw::Window w;
    w.setSize(400, 200);
    w.setMenuBar(&b.barre);
    fw::Toolbar outils;
    auto recherche = std::make_unique<fw::SearchFieldItem>(QStringLiteral("recherche"));
    fw::SearchFieldItem& r = *recherche;
    outils.Append(std::move(recherche));
    w.setToolbar(&outils);
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == w.widget() && r.lineEdit(); }));
    r.lineEdit()->setFocus();
    orvtest::taper(r.lineEdit(), QStringLiteral("ab"));
    orvtest::frapper(r.lineEdit(), Qt::Key_U, QString(), Qt::ControlModifier);
    EXPECT_EQ(b.choix[QStringLiteral("ajouter")], 2);
    EXPECT_EQ(r.lineEdit()->text(), QStringLiteral("ab"));
    w.Close();
}

// Copy, cut, paste and select all stay the field's though the menu has them; undo and redo stay the field's while
// its typing has something to take back or bring again, and are the menu's after: at the typing's end, or once
// its owner took what was typed so far (ForgetUndo), what is typed after alone.
TEST(FieldMenuKeys, TheKeysAFieldIsKnownByStayItsOwnUndoWithinItsTyping)
{
    for (const bool lignes : {false, true}) {
        SCOPED_TRACE(lignes ? "a field of several lines" : "a field of one line");
        Banc b;
        b.article(QStringLiteral("copier"), Qt::CTRL | Qt::Key_C);
        b.article(QStringLiteral("couper"), Qt::CTRL | Qt::Key_X);
        b.article(QStringLiteral("coller"), Qt::CTRL | Qt::Key_V);
        b.article(QStringLiteral("tout"), Qt::CTRL | Qt::Key_A);
        b.article(QStringLiteral("annuler"), Qt::CTRL | Qt::Key_Z);
        b.article(QStringLiteral("retablir"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        fw::Window w;
        w.setSize(300, 200);
        w.setMenuBar(&b.barre);
        fw::EditField champ(w, "champ", -1, lignes), autre(w, "autre");
        champ.setBounds(10, 10, 200, 60);
        autre.setBounds(10, 100, 200, 22);
        w.Show();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == w.widget(); }));
        const auto frappe = [&](int touche, Qt::KeyboardModifiers mods) {
            orvtest::frapper(champ.widget(), touche, QString(), mods);
        };
        orvtest::cliquerSur(champ.widget());
        orvtest::taper(champ.widget(), QStringLiteral("ab"));

        frappe(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(champ.SelLength(), 2) << "select all";
        frappe(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
        frappe(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(champ.Text(), QString());
        frappe(Qt::Key_V, Qt::ControlModifier);
        frappe(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(champ.Text(), QStringLiteral("abab"));
        for (const char* nom : {"copier", "couper", "coller", "tout"}) EXPECT_EQ(b.choix[nom], 0) << nom;

        // The field's own undo, then its redo, within the typing.
        frappe(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(champ.Text(), QStringLiteral("abab"));
        frappe(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(champ.Text(), QStringLiteral("abab"));
        EXPECT_EQ(b.choix[QStringLiteral("annuler")], 0);
        EXPECT_EQ(b.choix[QStringLiteral("retablir")], 0);

        // The typing ended (the keyboard went and came back): nothing of it is the field's to take back.
        autre.SetFocus();
        orvtest::cliquerSur(champ.widget());
        EXPECT_FALSE(champ.Typing());
        frappe(Qt::Key_Z, Qt::ControlModifier);
        frappe(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(champ.Text(), QStringLiteral("abab"));
        EXPECT_EQ(b.choix[QStringLiteral("annuler")], 1);
        EXPECT_EQ(b.choix[QStringLiteral("retablir")], 1);

        // Taken by its owner in the middle of a typing: the field's undo covers what is typed after.
        champ.setSelStart(4);
        orvtest::taper(champ.widget(), QStringLiteral("c"));
        ASSERT_TRUE(champ.Typing());
        champ.ForgetUndo();
        EXPECT_EQ(champ.SelStart(), 5) << "the caret stays";
        EXPECT_TRUE(champ.Typing());
        orvtest::taper(champ.widget(), QStringLiteral("d"));
        frappe(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(champ.Text(), QStringLiteral("ababc"));
        EXPECT_EQ(b.choix[QStringLiteral("annuler")], 1);
        frappe(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(champ.Text(), QStringLiteral("ababc"));
        EXPECT_EQ(b.choix[QStringLiteral("annuler")], 2);
        w.Close();
    }
}

// The menu's undo and redo as the program's Edition menu has them: undo Ctrl+Z; redo Ctrl+R, with the desktop's
// Ctrl+Shift+Z and Ctrl+Y beside it; both standing in a field for its own undo and redo.
struct BancRetablir : Banc {
    BancRetablir()
    {
        article(QStringLiteral("annuler"), Qt::CTRL | Qt::Key_Z);
        menu->Child(QStringLiteral("annuler"))->setFieldEdit(QKeySequence::Undo);
        article(QStringLiteral("retablir"), Qt::CTRL | Qt::Key_R);
        fw::MenuItem* r = menu->Child(QStringLiteral("retablir"));
        r->setOtherShortcuts({QStringLiteral("Cmd+Shift+Z"), QStringLiteral("Cmd+Y")});
        r->setFieldEdit(QKeySequence::Redo);
    }
};

// Every kind of text field a window makes: what the user types into, and the text it shows.
struct Champ {
    const char* nom;
    std::function<QWidget*()> ouvrir;  // gives the field the keyboard, empty, and hands it back
    std::function<QString(QWidget*)> texte;
};

// « QQ » typed, Ctrl+Z, then each redo key of the menu: the field brings its typing back, the program's redo
// untouched; the same key again, nothing left in the field to redo: the program's redo, once, the field as it is.
TEST(FieldMenuKeys, EveryRedoKeyOfTheMenuRedoesInTheFieldThenTheProgramsSteps)
{
    BancRetablir b;
    fw::Window w;
    w.setSize(500, 400);
    w.setMenuBar(&b.barre);
    fw::Toolbar outils;
    auto recherche = std::make_unique<fw::SearchFieldItem>(QStringLiteral("recherche"));
    fw::SearchFieldItem& r = *recherche;
    outils.Append(std::move(recherche));
    w.setToolbar(&outils);
    fw::EditField ligne(w, "ligne"), lignes(w, "lignes", -1, true);
    ligne.setBounds(10, 10, 200, 22);
    lignes.setBounds(10, 40, 200, 60);
    fw::ListBox liste(w, "liste");
    liste.setBounds(10, 110, 300, 120);
    liste.setColumnCount(2);
    liste.AddRow(QStringList{QString(), QString()});
    liste.setColumnType(0, fw::ListBox::TypeEditable);
    liste.setColumnType(1, fw::ListBox::TypeEditableMultiline);
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == w.widget() && r.lineEdit(); }));

    const auto champDeLaListe = [&](int col) -> QWidget* {
        // The cell's editor left first: it commits and goes.
        ligne.SetFocus();
        if (!orvtest::runUntil([&] { return !liste.isEditing(); })) return nullptr;
        liste.setCell(0, col, QString());
        liste.EditCell(0, col);
        QWidget* f = nullptr;
        const bool ouvert = orvtest::runUntil([&]() -> bool {
            f = QApplication::focusWidget();
            return f && liste.tree()->viewport()->isAncestorOf(f);
        });
        return ouvert ? f : nullptr;
    };
    const auto texteDuChamp = [](QWidget* f) {
        if (auto* l = qobject_cast<QLineEdit*>(f)) return l->text();
        if (auto* t = qobject_cast<QPlainTextEdit*>(f)) return t->toPlainText();
        return QStringLiteral("?");
    };
    const auto editField = [](fw::EditField& c) {
        return [&c]() -> QWidget* {
            c.setText(QString());
            orvtest::cliquerSur(c.widget());
            return c.widget();
        };
    };
    const Champ champs[] = {
        {"EditField of one line", editField(ligne), texteDuChamp},
        {"EditField of several lines", editField(lignes), texteDuChamp},
        {"the tool bar's search field",
         [&]() -> QWidget* {
             r.lineEdit()->clear();
             r.lineEdit()->setFocus();
             return r.lineEdit();
         },
         texteDuChamp},
        {"a list's cell of one line", [&] { return champDeLaListe(0); }, texteDuChamp},
        {"a list's cell of several lines", [&] { return champDeLaListe(1); }, texteDuChamp},
    };
    const std::pair<const char*, QKeyCombination> cles[] = {
        {"Ctrl+R", Qt::CTRL | Qt::Key_R},
        {"Ctrl+Y", Qt::CTRL | Qt::Key_Y},
        {"Ctrl+Shift+Z", Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
    };
    for (const Champ& c : champs)
        for (const auto& [nomCle, k] : cles) {
            SCOPED_TRACE(std::string(c.nom) + ", " + nomCle);
            QWidget* f = c.ouvrir();
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(f->hasFocus());
            orvtest::taper(f, QStringLiteral("QQ"));
            ASSERT_EQ(c.texte(f), QStringLiteral("QQ"));
            const int annuler = b.choix[QStringLiteral("annuler")], retablir = b.choix[QStringLiteral("retablir")];
            orvtest::frapper(f, Qt::Key_Z, QString(), Qt::ControlModifier);
            EXPECT_EQ(c.texte(f), QString());
            orvtest::frapper(f, k.key(), QString(), k.keyboardModifiers());
            EXPECT_EQ(c.texte(f), QStringLiteral("QQ"));
            EXPECT_EQ(b.choix[QStringLiteral("retablir")], retablir);
            orvtest::frapper(f, k.key(), QString(), k.keyboardModifiers());
            EXPECT_EQ(c.texte(f), QStringLiteral("QQ"));
            EXPECT_EQ(b.choix[QStringLiteral("retablir")], retablir + 1) << "the program's redo";
            EXPECT_EQ(b.choix[QStringLiteral("annuler")], annuler);
            EXPECT_TRUE(f->hasFocus());
        }
    w.Close();
}

// The redo the menu's key does in a field is the toolkit's own: « ab cd » typed, the caret moved back, « QQ » typed
// and taken back, then Ctrl+R in the program's field and the toolkit's own redo key in the toolkit's bare field (a
// window that is none of the program's), each with a key typed right behind: the same text, caret and selection.
TEST(FieldMenuKeys, TheMenusRedoKeyLeavesTheFieldAsTheToolkitsOwnRedoDoes)
{
    QKeyCombination redo = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
        if (k.count() == 1) {
            redo = k[0];
            break;
        }
    for (const bool lignes : {false, true}) {
        SCOPED_TRACE(lignes ? "a field of several lines" : "a field of one line");
        BancRetablir b;
        fw::Window w;
        w.setSize(300, 200);
        w.setMenuBar(&b.barre);
        fw::EditField champ(w, "champ", -1, lignes);
        champ.setBounds(10, 10, 200, 60);
        QWidget nu;
        nu.resize(300, 200);
        QWidget* bare = lignes ? static_cast<QWidget*>(new QPlainTextEdit(&nu)) : new QLineEdit(&nu);
        bare->setGeometry(10, 10, 200, 60);
        struct Etat {
            QString texte;
            int caret, debut, fin;
            bool operator==(const Etat&) const = default;
        };
        const auto etat = [](QWidget* f) {
            if (auto* l = qobject_cast<QLineEdit*>(f))
                return Etat{l->text(), l->cursorPosition(), l->selectionStart(), l->selectionEnd()};
            const QTextCursor c = static_cast<QPlainTextEdit*>(f)->textCursor();
            return Etat{static_cast<QPlainTextEdit*>(f)->toPlainText(), c.position(), c.selectionStart(),
                        c.selectionEnd()};
        };
        const auto suite = [](QWidget* f, QKeyCombination cle) {
            orvtest::taper(f, QStringLiteral("ab cd"));
            orvtest::frapper(f, Qt::Key_Left);
            orvtest::frapper(f, Qt::Key_Left);
            orvtest::taper(f, QStringLiteral("QQ"));
            orvtest::frapper(f, Qt::Key_Z, QString(), Qt::ControlModifier);
            orvtest::frapper(f, cle.key(), QString(), cle.keyboardModifiers());
            orvtest::taper(f, QStringLiteral("x"));
        };
        w.Show();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == w.widget(); }));
        orvtest::cliquerSur(champ.widget());
        suite(champ.widget(), Qt::CTRL | Qt::Key_R);
        const Etat programme = etat(champ.widget());
        w.Close();
        nu.show();
        nu.activateWindow();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == &nu; }));
        bare->setFocus();
        suite(bare, redo);
        const Etat toolkit = etat(bare);
        EXPECT_EQ(programme.texte, toolkit.texte);
        EXPECT_EQ(programme.texte, QStringLiteral("ab QQxcd"));
        EXPECT_EQ(programme.caret, toolkit.caret);
        EXPECT_EQ(programme.debut, toolkit.debut);
        EXPECT_EQ(programme.fin, toolkit.fin);
        EXPECT_EQ(b.choix[QStringLiteral("retablir")], 0);
    }
}

// A masked field forgets its undo with its text, caret and selection as they were.
TEST(FieldMenuKeys, AMaskedFieldForgetsItsUndoAsItShows)
{
    fw::Window w;
    fw::EditField champ(w, "champ");
    champ.setBounds(10, 10, 100, 22);
    champ.setMask(QStringLiteral("99:99"));
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == w.widget(); }));
    orvtest::cliquerSur(champ.widget());
    champ.setSelStart(0);
    orvtest::taper(champ.widget(), QStringLiteral("123"));
    const QString montre = champ.lineEdit()->displayText();
    champ.setSelStart(1);
    champ.setSelLength(2);
    champ.ForgetUndo();
    EXPECT_FALSE(champ.lineEdit()->isUndoAvailable());
    EXPECT_EQ(champ.lineEdit()->displayText(), montre);
    EXPECT_EQ(champ.SelStart(), 1);
    EXPECT_EQ(champ.SelLength(), 2);
    EXPECT_TRUE(champ.Typing());
    w.Close();
}

}  // namespace
