#include "framework/ui/EditField.h"

#include "ControlTestKit.h"
#include "support/Lenteur.h"

#include "framework/ui/Canvas.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <functional>

namespace {

using uitest::UiControls;

TEST(EditFieldMask, OldMaskCharactersBecomeQtMasks)
{
    struct Case {
        const char* oldMask;
        const char* qt;
    };
    const Case cases[] = {
        {"", ""},           {"###", "###"},       {"00:00", "99:99"}, {"99", "00"},  {"LL??", "AAaa"},
        {"Aa&C", "NnXx"},   {">L<??", ">A<aa"},   {"\\#0", "\\#9"},    {"(9) x", "(0) \\x"},
        {"HB!;", "\\H\\B\\!\\;"},
    };
    for (const Case& c : cases) EXPECT_EQ(fw::EditField::qtInputMask(c.oldMask), QString(c.qt)) << c.oldMask;
}

TEST_F(UiControls, EditFieldMaskTakesOnlyDigitsUpToItsLength)
{
    fw::EditField f(*window, "EditField1");
    f.setBounds(198, 289, 45, 20);
    f.setMask("###");
    f.SetFocus();
    uitest::type(f.lineEdit(), "4a25");
    EXPECT_EQ(f.Text().trimmed(), "425");
    f.setText("");
    EXPECT_EQ(f.Text().trimmed(), "");
    f.setMask("");
    f.setText("abc");
    EXPECT_EQ(f.Text(), "abc");
}

TEST_F(UiControls, EditFieldKeyDownCanSwallowKeys)
{
    for (bool multiline : {false, true}) {
        fw::EditField f(*window, "f", -1, multiline);
        QWidget* w = f.widget();
        orvtest::cliquerSur(w);  // the field takes the keyboard
        QStringList seen;
        f.KeyDown = [&](const QString& key) {
            seen << key;
            return key == "x" || key == QString(QChar(28));  // no x, no left arrow
        };
        uitest::type(w, "axb");
        uitest::key(w, Qt::Key_Left);
        uitest::key(w, Qt::Key_Backspace);
        EXPECT_EQ(f.Text(), "a") << multiline;
        EXPECT_EQ(seen, QStringList({"a", "x", "b", QString(QChar(28)), QString(QChar(8))}));
    }
}

// Tab leaves a field of several lines as one of one line, writing nothing into it; Ctrl+Tab types one tab there.
TEST_F(UiControls, EditFieldOfSeveralLinesGivesTabBackAndTakesCtrlTab)
{
    fw::EditField lignes(*window, "EditField2", -1, true);
    fw::EditField suivant(*window, "EditField3");
    lignes.setBounds(10, 10, 120, 60);
    suivant.setBounds(10, 80, 120, 22);
    window->applyTabOrder();
    orvtest::cliquerSur(lignes.widget());
    ASSERT_TRUE(lignes.hasFocus());
    uitest::type(lignes.widget(), "ab");
    uitest::key(lignes.widget(), Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_TRUE(suivant.hasFocus());
    EXPECT_EQ(lignes.Text(), "ab");
    orvtest::cliquerSur(lignes.widget());
    uitest::key(lignes.widget(), Qt::Key_Tab, QStringLiteral("\t"), Qt::ControlModifier);
    EXPECT_TRUE(lignes.hasFocus());
    EXPECT_EQ(lignes.Text().count(QLatin1Char('\t')), 1) << lignes.Text().toStdString();
}

TEST_F(UiControls, EditFieldTextChangeFollowsTypingAndCode)
{
    fw::EditField f(*window, "f");
    orvtest::cliquerSur(f.widget());  // the field takes the keyboard
    int changes = 0;
    f.TextChange = [&] { ++changes; };
    f.setText("12");
    uitest::type(f.lineEdit(), "3");
    EXPECT_EQ(f.Text(), "123");
    EXPECT_EQ(changes, 2);
}

// A field made again by a key it takes (its change handler makes it a field of several lines): the toolkit goes
// on handling the key in the old widget once the handler returns, so the old widget stays whole, hidden and no
// longer the control's, until the key is over, then goes; the new one holds the text.
TEST_F(UiControls, EditFieldMadeAgainByAKeyItTakesLetsTheOldWidgetGoOnceTheKeyIsOver)
{
    fw::EditField f(*window, "f");
    orvtest::cliquerSur(f.widget());
    QPointer<QWidget> ancien = f.widget();
    bool pendantLaTouche = false;
    f.TextChange = [&] {
        if (f.Multiline()) return;
        f.setMultiline(true);
        pendantLaTouche = ancien && ancien->isHidden() && !fw::Control::fromWidget(ancien);
    };
    uitest::type(ancien, "a");
    EXPECT_TRUE(pendantLaTouche) << "the old field went while it took the key";
    EXPECT_TRUE(orvtest::runUntil([&] { return ancien.isNull(); })) << "the old field outlives the key";
    ASSERT_TRUE(f.widget() && f.widget() != ancien);
    EXPECT_EQ(f.Text(), "a");
    EXPECT_EQ(fw::Control::fromWidget(f.widget()), &f);
}

TEST_F(UiControls, EditFieldSelChangeReportsOnlyTheUsersSelections)
{
    for (bool multiline : {false, true}) {
        SCOPED_TRACE(multiline);
        fw::EditField f(*window, "EditField421", -1, multiline);
        orvtest::cliquerSur(f.widget());  // the field takes the keyboard
        f.setText("00:01:02");
        std::vector<std::pair<int, int>> seen;
        f.SelChange = [&] {
            seen.push_back({f.SelStart(), f.SelLength()});
            f.setSelStart(f.SelStart() / 3 * 3);  // snap to a part, as a time field does
            f.setSelLength(2);
        };
        f.setSelStart(0);
        uitest::key(f.widget(), Qt::Key_Right);
        uitest::key(f.widget(), Qt::Key_Right, QString(), Qt::ShiftModifier);
        EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {0, 3}})) << multiline;
        EXPECT_EQ(f.SelText(), "00");
    }
}

TEST_F(UiControls, EditFieldSelectionAndLimit)
{
    for (bool multiline : {false, true}) {
        SCOPED_TRACE(multiline);
        fw::EditField f(*window, "f", -1, multiline);
        f.setText("Bonjour monde");
        f.setSelStart(3);
        f.setSelLength(4);
        EXPECT_EQ(f.SelStart(), 3);
        EXPECT_EQ(f.SelLength(), 4);
        EXPECT_EQ(f.SelText(), "jour");
        f.setSelText("soir");
        EXPECT_EQ(f.Text(), "Bonsoir monde");
        f.setSelStart(100);
        EXPECT_EQ(f.SelStart(), 13);
        f.setLimitText(5);
        f.setText("abcdefgh");
        EXPECT_EQ(f.Text(), "abcde");
    }
}

// A field of several lines gives back what was typed: a no-break space stays one, Shift+Return is a line end,
// and a paste of any length is taken whole (no limit unless one is set), a null character in it too.
TEST_F(UiControls, EditFieldOfSeveralLinesGivesBackWhatWasTypedAndPastedWhole)
{
    fw::EditField f(*window, "f", -1, true);
    f.setBounds(10, 10, 200, 60);
    orvtest::cliquerSur(f.widget());
    ASSERT_TRUE(f.hasFocus());
    uitest::type(f.widget(), QStringLiteral("a\u00A0b"));
    uitest::key(f.widget(), Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier);
    uitest::type(f.widget(), QStringLiteral("c"));
    uitest::key(f.widget(), Qt::Key_Return, QStringLiteral("\r"));
    uitest::type(f.widget(), QStringLiteral("d"));
    EXPECT_EQ(f.Text(), QStringLiteral("a\u00A0b\nc\nd"));
    const QString longue = QString(40000, QLatin1Char('x')) + QStringLiteral("\u00A0fin");
    QGuiApplication::clipboard()->setText(longue);
    f.SelectAll();
    uitest::key(f.widget(), Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(f.Text(), longue);
    QGuiApplication::clipboard()->setText(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    f.SelectAll();
    uitest::key(f.widget(), Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(f.Text(), QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << "a null character too";
}

// A million characters pasted into a field of several lines, then one typed after them, are taken in a
// moment whatever their shape: one run with no space (a hex value, letters with their accents, right to left)
// was laid out in time squared, half a minute here, the program answering nothing meanwhile; a million short lines
// took seconds. The text stays the user's whole: read back, selected and copied, and taken back by an undo.
TEST_F(UiControls, EditFieldOfSeveralLinesTakesAMillionCharactersOfAnyShapeAtOnce)
{
    fw::EditField f(*window, "f", -1, true);
    f.setBounds(10, 10, 668, 82);
    orvtest::cliquerSur(f.widget());
    ASSERT_TRUE(f.hasFocus());
    const auto forme = [](const std::function<QChar(int)>& c) {
        QString s(1000000, QLatin1Char(' '));
        for (int i = 0; i < s.size(); ++i) s[i] = c(i);
        return s;
    };
    const std::pair<const char*, QString> formes[] = {
        {"hex", forme([](int i) { return QLatin1Char("0123456789abcdef"[i % 16]); })},
        {"accents", forme([](int i) { return i % 2 ? QChar(0x0301) : QLatin1Char('e'); })},
        {"hebrew", forme([](int i) { return QChar(0x05d0 + i % 20); })},
        {"words", forme([](int i) { return i % 6 == 5 ? QLatin1Char(' ') : QLatin1Char('w'); })},
        {"lines", forme([](int i) { return i % 100 == 99 ? QLatin1Char('\n') : QLatin1Char('l'); })},
        {"short lines", forme([](int i) { return i % 2 ? QLatin1Char('\n') : QLatin1Char('l'); })},
        {"empty lines", forme([](int) { return QLatin1Char('\n'); })},
        {"cjk", forme([](int i) { return QChar(0x4e00 + i % 500); })},
        {"tabs", forme([](int i) { return i % 2 ? QLatin1Char('\t') : QLatin1Char('a'); })},
        {"both ways", forme([](int i) { return i % 8 == 7 ? QLatin1Char(' ') : (i / 8) % 2 ? QChar(0x05d0 + i % 20) : QLatin1Char('a'); })},
    };
    for (const auto& [nom, texte] : formes) {
        f.setText(QStringLiteral("avant"));
        f.SelectAll();
        QGuiApplication::clipboard()->setText(texte);
        // This thread's own work: the machine's other programs (and a sanitized build's neighbours) don't stretch it.
        const double debut = orvtest::detail::secondesDuFil();
        uitest::key(f.widget(), Qt::Key_V, QString(), Qt::ControlModifier);
        uitest::type(f.widget(), QStringLiteral("z"));
        QCoreApplication::processEvents();
        const double ms = (orvtest::detail::secondesDuFil() - debut) * 1000;
        EXPECT_EQ(f.Text(), texte + QLatin1Char('z')) << nom;
        // Some 0.5 s here; laid out in time squared, the hex run took 28 s.
        EXPECT_LT(ms, 8000) << nom;
        f.SelectAll();
        EXPECT_EQ(f.SelText(), texte + QLatin1Char('z')) << nom;
        QGuiApplication::clipboard()->clear();
        uitest::key(f.widget(), Qt::Key_C, QString(), Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), texte + QLatin1Char('z')) << nom << ": copied";
        // The toolkit's undo takes a key typed after a paste as the paste's step, unless the paste ends a line.
        uitest::key(f.widget(), Qt::Key_Z, QString(), Qt::ControlModifier);
        if (texte.endsWith(QLatin1Char('\n'))) {
            EXPECT_EQ(f.Text(), texte) << nom << ": the key undone";
            uitest::key(f.widget(), Qt::Key_Z, QString(), Qt::ControlModifier);
        }
        EXPECT_EQ(f.Text(), QStringLiteral("avant")) << nom << ": the paste undone";
    }
}

// Two long texts the same, else where they part (a long text printed whole says nothing).
::testing::AssertionResult memeTexte(const QString& a, const QString& b)
{
    if (a == b) return ::testing::AssertionSuccess();
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return ::testing::AssertionFailure() << "lengths " << a.size() << " and " << b.size() << ", parting at " << i << ": «"
                                         << a.mid(i - 5, 12).toStdString() << "» against «" << b.mid(i - 5, 12).toStdString() << "»";
}

// A line of `longueur` characters or a few more: c(0), c(1)...
QString ligneDe(const std::function<QString(int)>& c, int longueur = 26000)
{
    QString s;
    for (int i = 0; s.size() < longueur; ++i) s += c(i);
    return s;
}

// The long lines a held line is tried with, each of one shape.
std::vector<std::pair<const char*, QString>> lignesTenues()
{
    const auto hex = [](int i) { return QString(QLatin1Char("0123456789abcdef"[i % 16])); };
    return {
        {"hex, 200,000", ligneDe(hex, 200000)},
        {"hex", ligneDe(hex)},
        {"words", ligneDe([](int i) { return QStringLiteral("mot%1%2 ").arg(i % 10).arg(i % 7 ? "" : ","); })},
        {"hebrew among latin",
         ligneDe([](int i) { return i % 3 == 1 ? QStringLiteral("\u05e9\u05dc\u05d5\u05dd ") : QStringLiteral("latin "); })},
        {"latin among hebrew, read from right to left",
         ligneDe([](int i) { return i % 3 == 1 ? QStringLiteral("latin ") : QStringLiteral("\u05e9\u05dc\u05d5\u05dd "); })},
        {"chinese", ligneDe([](int i) { return QString(QChar(0x4e00 + i % 500)); })},
        {"tabs", ligneDe([](int i) { return i % 5 ? QStringLiteral("ab\t") : QStringLiteral("c\t\t"); })},
    };
}

// Where the parts the field holds its text in meet, as the text counts: the caret put at each part's start by the
// toolkit.
std::vector<int> ouLesPartiesSeJoignent(fw::EditField& f, const QString& texte)
{
    QPlainTextEdit* e = f.textEdit();
    std::vector<int> jonctions;
    for (QTextBlock b = e->document()->begin().next(); b.isValid(); b = b.next()) {
        e->setTextCursor(QTextCursor(b));
        if (const int j = f.SelStart(); texte[j - 1] != QLatin1Char('\n')) jonctions.push_back(j);
    }
    return jonctions;
}

// A long line pasted is shown as paragraphs of some thousands of characters (the toolkit lays a paragraph out
// whole); at each place where one meets the next, whatever the road, the line is the user's one line: the caret
// moves over one character per key from either side, a character is deleted or typed there, a new line typed there
// is a line end, each a step the undo takes back whole; a selection across gives its text, copied and cut; the text
// set, added to or replaced by code, and cut at a limit, is the same text. Words, a script without spaces, letters
// with accents (never parted from their letter) and words read from right to left (each part drawn so).
TEST_F(UiControls, EditFieldHoldsALongLineAsOneLineWhateverTheKeyOrTheRoad)
{
    fw::EditField f(*window, "f", -1, true);
    f.setBounds(10, 10, 300, 82);
    orvtest::cliquerSur(f.widget());
    ASSERT_TRUE(f.hasFocus());
    const auto ligne = [](const std::function<QString(int)>& c) { return ligneDe(c, 24000); };
    const QString texte = ligne([](int i) { return QStringLiteral("mot%1 ").arg(i % 10); }) + QLatin1Char('\n') +
                          ligne([](int i) { return QString(QChar(0x4e00 + i % 500)); }) + QLatin1Char('\n') +
                          ligne([](int) { return QStringLiteral("e\u0301"); }) + QLatin1Char('\n') +
                          ligne([](int i) { return QStringLiteral("\u05e9\u05dc\u05d5\u05dd%1 ").arg(i % 10); });
    QGuiApplication::clipboard()->setText(texte);
    uitest::key(f.widget(), Qt::Key_V, QString(), Qt::ControlModifier);
    ASSERT_TRUE(memeTexte(f.Text(), texte));
    QPlainTextEdit* e = f.textEdit();
    // Where a paragraph of the field starts, as the text counts: the caret put there by the toolkit.
    std::vector<int> debuts;
    for (QTextBlock b = e->document()->begin().next(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        e->setTextCursor(c);
        const int j = f.SelStart();
        if (texte[j - 1] != QLatin1Char('\n')) debuts.push_back(j);
        EXPECT_FALSE(b.text().front().isMark()) << "a paragraph starts with an accent, at " << j;
        if (j > texte.lastIndexOf(QLatin1Char('\n'))) EXPECT_EQ(b.textDirection(), Qt::RightToLeft) << j;
    }
    ASSERT_GE(debuts.size(), 16u) << "the long lines are held in parts";
    const auto touche = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& t = QString()) {
        uitest::key(f.widget(), k, t, m);
    };
    const auto sans = [&](int at, int n) { return QString(texte).remove(at, n); };
    // The toolkit's own field holding the same text as lines whole: what each key does there, the held field does.
    QPlainTextEdit temoin;
    temoin.setPlainText(texte);
    struct Touche {
        int k;
        Qt::KeyboardModifiers m = Qt::NoModifier;
        const char* t = "";
    };
    const std::vector<std::vector<Touche>> suites = {
        {{Qt::Key_Right}, {Qt::Key_Right}},
        {{Qt::Key_Left}, {Qt::Key_Left}},
        {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}},
        {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}},
        {{Qt::Key_Right, Qt::ControlModifier}},
        {{Qt::Key_Left, Qt::ControlModifier}},
        {{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}},
        {{Qt::Key_Delete, Qt::ControlModifier}},
        {{Qt::Key_Backspace, Qt::ControlModifier}},
        {{Qt::Key_Right}, {Qt::Key_Delete}},
        {{Qt::Key_Left}, {Qt::Key_Backspace}},
        {{Qt::Key_Delete}},
        {{Qt::Key_Backspace}},
        {{Qt::Key_Right}, {Qt::Key_Return, Qt::NoModifier, "\r"}, {Qt::Key_X, Qt::NoModifier, "x"}},
        {{Qt::Key_Left}, {Qt::Key_Return, Qt::NoModifier, "\r"}},
        {{Qt::Key_Left}, {Qt::Key_Y, Qt::NoModifier, "y"}},
    };
    // The first place of each line where a paragraph of the field meets the one before.
    std::vector<int> essais;
    for (std::size_t i = 0; i < debuts.size(); ++i)
        if (i == 0 || texte.mid(debuts[i - 1], debuts[i] - debuts[i - 1]).contains(QLatin1Char('\n')))
            essais.push_back(debuts[i]);
    for (const int j : essais)
        for (const int depart : {j - 1, j, j + 1})
            for (std::size_t n = 0; n < suites.size(); ++n) {
                SCOPED_TRACE(testing::Message() << "at " << depart << " by " << j << ", keys " << n);
                f.setSelStart(depart);
                QTextCursor c(temoin.document());
                c.setPosition(depart);
                temoin.setTextCursor(c);
                for (const Touche& t : suites[n]) {
                    touche(t.k, t.m, QString::fromLatin1(t.t));
                    QKeyEvent e(QEvent::KeyPress, t.k, t.m, QString::fromLatin1(t.t));
                    QCoreApplication::sendEvent(&temoin, &e);
                }
                EXPECT_EQ(f.SelStart(), temoin.textCursor().selectionStart());
                EXPECT_EQ(f.SelLength(), temoin.textCursor().selectionEnd() - temoin.textCursor().selectionStart());
                EXPECT_TRUE(memeTexte(f.Text(), temoin.toPlainText()));
                EXPECT_TRUE(memeTexte(f.SelText(), temoin.textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n')));
                // Taken back whole by the undo, one step a key.
                for (std::size_t k = 0; k < suites[n].size() && f.Text() != texte; ++k) touche(Qt::Key_Z, Qt::ControlModifier);
                ASSERT_TRUE(memeTexte(f.Text(), texte));
                if (temoin.toPlainText() != texte) temoin.setPlainText(texte);
            }
    // A selection across, from inside a paragraph or from its start (a line's, a held paragraph's) to inside another,
    // over a line end too: its text, copied, deleted, taken back, deleted again by the redo and taken back.
    for (std::size_t i = 0; i < essais.size(); ++i) {
        const int j = essais[i];
        const int debutLigne = int(texte.lastIndexOf(QLatin1Char('\n'), j)) + 1;
        const int finLigne = int(texte.indexOf(QLatin1Char('\n'), j));
        const auto suivant = std::upper_bound(debuts.begin(), debuts.end(), j);
        const std::pair<int, int> selections[] = {
            {j - 3, j + 3}, {j, j + 3}, {debutLigne, j + 3}, {j - 3, finLigne < 0 ? j + 9 : finLigne + 3},
            {j, suivant == debuts.end() ? j + 9 : *suivant + 3},
        };
        for (const auto& [de, a] : selections) {
            SCOPED_TRACE(testing::Message() << "from " << de << " to " << a << " by " << j);
            f.setSelStart(de);
            f.setSelLength(a - de);
            EXPECT_TRUE(memeTexte(f.SelText(), texte.mid(de, a - de)));
            QGuiApplication::clipboard()->clear();
            touche(Qt::Key_C, Qt::ControlModifier);
            EXPECT_TRUE(memeTexte(QGuiApplication::clipboard()->text(), texte.mid(de, a - de)));
            touche(i % 2 ? Qt::Key_Delete : Qt::Key_X, i % 2 ? Qt::NoModifier : Qt::ControlModifier);
            EXPECT_TRUE(memeTexte(f.Text(), sans(de, a - de)));
            touche(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(memeTexte(f.Text(), texte));
            touche(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_TRUE(memeTexte(f.Text(), sans(de, a - de)));
            EXPECT_EQ(f.SelStart(), de) << "the caret where the deletion was";
            uitest::type(f.widget(), QStringLiteral("x"));
            EXPECT_TRUE(memeTexte(f.Text(), QString(texte).replace(de, a - de, QStringLiteral("x"))));
            touche(Qt::Key_Z, Qt::ControlModifier);
            if (f.Text() != sans(de, a - de)) touche(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            touche(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_TRUE(memeTexte(f.Text(), texte));
        }
    }
    // A line end an input method gives there is a line end.
    f.setSelStart(debuts[1]);
    QInputMethodEvent saisie;
    saisie.setCommitString(QStringLiteral("a\nb"));
    QCoreApplication::sendEvent(e, &saisie);
    EXPECT_TRUE(memeTexte(f.Text(), QString(texte).insert(debuts[1], QStringLiteral("a\nb"))));
    touche(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(memeTexte(f.Text(), texte));
    f.SelectAll();
    QGuiApplication::clipboard()->clear();
    touche(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(memeTexte(QGuiApplication::clipboard()->text(), texte));
    // By code: set, added to, replaced in a part, cut at a limit.
    f.setText(texte);
    EXPECT_TRUE(memeTexte(f.Text(), texte));
    EXPECT_EQ(f.SelStart(), 0);
    f.AppendText(QStringLiteral("\nfin"));
    EXPECT_TRUE(memeTexte(f.Text(), texte + QStringLiteral("\nfin")));
    const int j = debuts[debuts.size() / 2];
    f.setSelStart(j);
    f.setSelLength(1);
    f.setSelText(QStringLiteral("a\nb"));
    EXPECT_TRUE(memeTexte(f.Text(), QString(texte).replace(j, 1, QStringLiteral("a\nb")) + QStringLiteral("\nfin")));
    f.setLimitText(j + 1);
    EXPECT_TRUE(memeTexte(f.Text(), texte.left(j) + QLatin1Char('a')));
}

// A long line pasted, held in parts, is the one line the toolkit's own field holds whole, whatever it holds (a hex
// value with no space, words, Hebrew among Latin, Chinese, tabs): from the line's start, its middle and each place
// where one part meets the next, each key of the field's moves and deletions by words, Ctrl+A then typing, and the
// undo after them give the same text, caret, selection and steps; a reader is given the same text, caret and
// selection; three clicks select the same line. The field moved over a run by words from a part's end stopped there
// (103,978 of 200,000), and a replacement typed after Ctrl+A came back in two steps.
TEST_F(UiControls, EditFieldHoldsALongLineAsTheToolkitsFieldHoldsItWhole)
{
    fw::EditField f(*window, "f", -1, true);
    f.setBounds(10, 10, 300, 82);
    // The toolkit's own field beside it, alike in all but the holding: its lines wrap as the field's do.
    QPlainTextEdit temoin(f.widget()->parentWidget());
    temoin.setGeometry(f.widget()->geometry().translated(0, 100));
    temoin.setFont(f.widget()->font());
    // The lines tried need the scroll bar the field shows for them, from the first one laid out.
    temoin.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    temoin.show();
    // Each line tried from each place where its parts meet; the longest from its first and last alone.
    const auto sortes = lignesTenues();
    // A key, or with none an input method's text.
    struct Touche {
        int k;
        Qt::KeyboardModifiers m = Qt::NoModifier;
        const char* t = "";
    };
    constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Suite {
        std::vector<Touche> touches;
    };
    const std::vector<Suite> suites = {
        {{{Qt::Key_Right, ctrl}}},
        {{{Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}}},
        {{{Qt::Key_Left, ctrl}}},
        {{{Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}}},
        {{{Qt::Key_Right, ctrlShift}}},
        {{{Qt::Key_Left, ctrlShift}}},
        {{{Qt::Key_Right, ctrlShift}, {Qt::Key_Right, ctrlShift}, {Qt::Key_Left, ctrlShift}}},
        {{{Qt::Key_Right, ctrlShift}, {Qt::Key_W, Qt::NoModifier, "W"}}},
        {{{Qt::Key_Delete, ctrl}}},
        {{{Qt::Key_Backspace, ctrl}}},
        {{{Qt::Key_Delete, ctrl}, {Qt::Key_Backspace, ctrl}}},
        {{{Qt::Key_Home, ctrl}}},
        {{{Qt::Key_End, ctrl}}},
        {{{Qt::Key_End, ctrlShift}, {Qt::Key_Left, ctrl}}},
        {{{Qt::Key_A, ctrl}, {Qt::Key_I, Qt::NoModifier, "I"}, {Qt::Key_N, Qt::NoModifier, "N"}, {Qt::Key_S, Qt::NoModifier, "S"}}},
        {{{Qt::Key_Left, ctrlShift}, {Qt::Key_X, Qt::NoModifier, "x"}, {Qt::Key_Y, Qt::NoModifier, "y"}}},
        // Pasted ("PQ") or given by an input method over a selection, then typed after.
        {{{Qt::Key_Right, ctrlShift}, {Qt::Key_V, ctrl}, {Qt::Key_X, Qt::NoModifier, "x"}}},
        {{{Qt::Key_Left, ctrlShift}, {0, Qt::NoModifier, "im"}, {Qt::Key_X, Qt::NoModifier, "x"}}},
        // By the rows drawn: those where a part meets the next are the toolkit's rows of the line laid out whole.
        {{{Qt::Key_Home}}},
        {{{Qt::Key_End}}},
        {{{Qt::Key_End}, {Qt::Key_Home, Qt::ShiftModifier}}},
        {{{Qt::Key_Home}, {Qt::Key_End, Qt::ShiftModifier}}},
        {{{Qt::Key_Up}}},
        {{{Qt::Key_Down}}},
        {{{Qt::Key_Up}, {Qt::Key_Up}, {Qt::Key_Down}}},
        {{{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}}},
        {{{Qt::Key_End}, {Qt::Key_Down}, {Qt::Key_Down}}},
        {{{Qt::Key_End}, {Qt::Key_Up}, {Qt::Key_Up}}},
        {{{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_End, Qt::ShiftModifier}}},
        {{{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Home, Qt::ShiftModifier}}},
        {{{Qt::Key_Right}, {Qt::Key_Down}, {Qt::Key_Up}}},
        {{{Qt::Key_Left}, {Qt::Key_Up}, {Qt::Key_Down}}},
    };
    for (const auto& [nom, longue] : sortes) {
        SCOPED_TRACE(nom);
        const QString texte = QStringLiteral("avant\n") + longue + QStringLiteral("\napr\u00e8s");
        f.setText(QString());
        QPlainTextEdit* e = f.textEdit();
        orvtest::cliquerSur(f.widget());
        ASSERT_TRUE(f.hasFocus());
        QGuiApplication::clipboard()->setText(texte);
        uitest::key(f.widget(), Qt::Key_V, QString(), Qt::ControlModifier);
        ASSERT_TRUE(memeTexte(f.Text(), texte));
        f.EndTyping();
        // A run with no space is wrapped anywhere (the toolkit finds no word's end in it, at length squared).
        temoin.setWordWrapMode(e->wordWrapMode());
        temoin.setPlainText(texte);
        const std::vector<int> jonctions = ouLesPartiesSeJoignent(f, texte);
        ASSERT_GE(jonctions.size(), 4u) << "the line is held in parts";
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(f.widget());
        QAccessibleInterface* itemTemoin = QAccessible::queryAccessibleInterface(&temoin);
        QAccessibleTextInterface* lu = item->textInterface();
        QAccessibleTextInterface* luTemoin = itemTemoin->textInterface();
        ASSERT_TRUE(lu && luTemoin);
        const auto memeLecture = [&] {
            EXPECT_TRUE(memeTexte(item->text(QAccessible::Value), itemTemoin->text(QAccessible::Value)));
            EXPECT_EQ(lu->characterCount(), luTemoin->characterCount());
            EXPECT_TRUE(memeTexte(lu->text(0, lu->characterCount()), luTemoin->text(0, luTemoin->characterCount())));
            EXPECT_EQ(lu->cursorPosition(), luTemoin->cursorPosition());
            int debut = -1, fin = -1, debutTemoin = -1, finTemoin = -1;
            EXPECT_EQ(lu->selectionCount(), luTemoin->selectionCount());
            if (luTemoin->selectionCount() > 0) {
                lu->selection(0, &debut, &fin);
                luTemoin->selection(0, &debutTemoin, &finTemoin);
                EXPECT_EQ(std::pair(debut, fin), std::pair(debutTemoin, finTemoin));
            }
        };
        f.setSelStart(0);
        memeLecture();
        QGuiApplication::clipboard()->setText(QStringLiteral("PQ"));
        std::vector<int> departs = {0, int(texte.size() / 2)};
        if (longue.size() > 100000) departs.insert(departs.end(), {jonctions.front(), jonctions.back()});
        else departs.insert(departs.end(), jonctions.begin(), jonctions.end());
        for (const int depart : departs)
            for (std::size_t n = 0; n < suites.size(); ++n) {
                // The rows where parts meet are the toolkit's but in two cases. Read from right to left, the place in
                // the row of a caret where a part meets the next comes from each part's own order: a move up or down
                // from there may end a character away. And a part whose first row would hold a tab starts a row of
                // its own (the toolkit draws tabs from a line's own start): the rows after differ.
                const auto avec = [&](std::initializer_list<int> touches) {
                    return std::any_of(suites[n].touches.begin(), suites[n].touches.end(), [&](const Touche& t) {
                        return std::find(touches.begin(), touches.end(), t.k) != touches.end();
                    });
                };
                const QString sorte = QString::fromLatin1(nom);
                if (depart != 0 && ((sorte.contains(QLatin1String("right to left")) && avec({Qt::Key_Up, Qt::Key_Down})) ||
                                    (sorte == QLatin1String("tabs") &&
                                     avec({Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End}))))
                    continue;
                SCOPED_TRACE(testing::Message() << "from " << depart << ", keys " << n);
                f.setSelStart(depart);
                QTextCursor c(temoin.document());
                c.setPosition(depart);
                temoin.setTextCursor(c);
                for (const Touche& t : suites[n].touches) {
                    if (!t.k) {
                        for (QWidget* w : {static_cast<QWidget*>(e), static_cast<QWidget*>(&temoin)}) {
                            QInputMethodEvent saisie;
                            saisie.setCommitString(QString::fromLatin1(t.t));
                            QCoreApplication::sendEvent(w, &saisie);
                        }
                        continue;
                    }
                    uitest::key(f.widget(), t.k, QString::fromLatin1(t.t), t.m);
                    QKeyEvent k(QEvent::KeyPress, t.k, t.m, QString::fromLatin1(t.t));
                    QCoreApplication::sendEvent(&temoin, &k);
                }
                const QTextCursor attendu = temoin.textCursor();
                EXPECT_EQ(f.SelStart(), attendu.selectionStart());
                EXPECT_EQ(f.SelLength(), attendu.selectionEnd() - attendu.selectionStart());
                ASSERT_TRUE(memeTexte(f.Text(), temoin.toPlainText()));
                memeLecture();
                // The same steps of the undo, each taking back the same.
                for (int pas = 0; pas < 3; ++pas) {
                    uitest::key(f.widget(), Qt::Key_Z, QString(), Qt::ControlModifier);
                    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
                    QCoreApplication::sendEvent(&temoin, &z);
                    EXPECT_TRUE(memeTexte(f.Text(), temoin.toPlainText())) << "undo " << pas;
                }
                ASSERT_TRUE(memeTexte(f.Text(), texte));
                if (temoin.toPlainText() != texte) temoin.setPlainText(texte);
                f.ForgetUndo();
            }
        // Three clicks on the long line, in its first part shown and where a part meets the next, select the line
        // with its end, as the toolkit's three clicks on the line whole.
        const auto troisClics = [](QWidget* v, QPoint p) {
            const auto souris = [&](QEvent::Type t) {
                QMouseEvent m(t, QPointF(p), QPointF(v->mapToGlobal(p)), Qt::LeftButton,
                              t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(v, &m);
            };
            for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                         QEvent::MouseButtonRelease, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                souris(t);
        };
        f.setSelStart(0);
        e->ensureCursorVisible();
        temoin.setTextCursor(QTextCursor(temoin.document()));
        temoin.ensureCursorVisible();
        QCoreApplication::processEvents();
        const QPoint rang2 = temoin.cursorRect().center() + QPoint(40, temoin.cursorRect().height());
        troisClics(temoin.viewport(), rang2);
        ASSERT_EQ(temoin.textCursor().selectedText().size(), longue.size() + 1);
        for (const int j : {-1, jonctions[0], jonctions.back()}) {
            SCOPED_TRACE(testing::Message() << "three clicks at " << j);
            if (j >= 0) {
                f.setSelStart(j);
                e->ensureCursorVisible();
                QCoreApplication::processEvents();
            }
            troisClics(e->viewport(), j >= 0 ? e->cursorRect().center() : rang2);
            EXPECT_EQ(f.SelStart(), temoin.textCursor().selectionStart());
            EXPECT_EQ(f.SelLength(), temoin.textCursor().selectionEnd() - temoin.textCursor().selectionStart());
            EXPECT_TRUE(memeTexte(f.SelText(), texte.mid(6, longue.size() + 1)));
        }
    }
}

// An empty paste over a long run leaves the run as it is, and wrapped so: the field made narrower (its window) and a
// key typed after it are taken at once (laid out as words, the run would take minutes).
// Drawn, a held line is the toolkit's line laid out whole, at any width: the rows where a part meets the next show
// the same characters in the same places (no short row where a part ends), and a click anywhere on them and on the
// rows around them puts the caret at the same character.
TEST_F(UiControls, EditFieldDrawsAHeldLineAsTheToolkitsFieldDrawsItWhole)
{
    fw::EditField f(*window, "f", -1, true);
    QPlainTextEdit temoin(f.widget()->parentWidget());
    temoin.setFont(f.widget()->font());
    temoin.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    temoin.show();
    QPlainTextEdit* e = f.textEdit();
    // The caret blinks: left out of what is compared.
    e->setCursorWidth(0);
    temoin.setCursorWidth(0);

    const auto souris = [](QWidget* v, QEvent::Type t, QPoint p, Qt::MouseButtons boutons) {
        QMouseEvent m(t, QPointF(p), QPointF(v->mapToGlobal(p)), Qt::LeftButton, boutons, Qt::NoModifier);
        QCoreApplication::sendEvent(v, &m);
    };
    const auto memeSelection = [&](const char* quoi) {
        const QTextCursor c = temoin.textCursor();
        EXPECT_EQ(std::pair(f.SelStart(), f.SelLength()), std::pair(c.selectionStart(), c.selectionEnd() - c.selectionStart()))
            << quoi;
    };
    // The rows around a place where parts meet, in each field where it shows them; clicks along them, a double click
    // and a drag onto the row.
    const auto memesRangees = [&](int j) {
        SCOPED_TRACE(testing::Message() << "where the parts meet at " << j);
        // The caret at the place, its row in the middle of each field, where it is then.
        int y = 0, yTemoin = 0;
        const auto montrer = [&] {
            f.setSelStart(j);
            e->centerCursor();
            QTextCursor c(temoin.document());
            c.setPosition(j);
            temoin.setTextCursor(c);
            temoin.centerCursor();
            QCoreApplication::processEvents();
            y = e->cursorRect().top();
            yTemoin = temoin.cursorRect().top();
        };
        const int h = QFontMetrics(e->font()).lineSpacing();
        const QRect bande(0, -2 * h, e->viewport()->width(), 5 * h);
        QImage vu, attendu;
        const auto dedans = [&](QPlainTextEdit& champ, int haut) {
            return champ.viewport()->rect().contains(bande.translated(0, haut).adjusted(0, -1, 0, 1));
        };
        orvtest::runUntil([&] {
            // Shown again each time: the rows above move as the line's parts before are laid out.
            montrer();
            if (!dedans(*e, y) || !dedans(temoin, yTemoin)) return false;
            attendu = temoin.viewport()->grab(bande.translated(0, yTemoin)).toImage();
            // Up to the pixel each field rounds its caret's place to.
            for (const int dy : {0, -1, 1})
                if ((vu = e->viewport()->grab(bande.translated(0, y + dy)).toImage()) == attendu) return true;
            return false;
        }, std::chrono::seconds(20));
        if (vu != attendu) {
            vu.save(QStringLiteral("/tmp/rangee-vue.png"));
            attendu.save(QStringLiteral("/tmp/rangee-attendue.png"));
        }
        EXPECT_TRUE(vu == attendu) << "the rows drawn differ from the toolkit's (/tmp/rangee-*.png)";
        const auto ici = [&](QWidget* v, int x, int dy) { return QPoint(x, (v == e->viewport() ? y : yTemoin) + h / 2 + dy); };
        const int defilement = e->verticalScrollBar()->value(), defilementTemoin = temoin.verticalScrollBar()->value();
        int differentes = 0;
        for (const int dy : {-h, 0, h})
            for (int x = 1; x < e->viewport()->width(); x += 3) {
                for (QWidget* v : {e->viewport(), temoin.viewport()}) {
                    souris(v, QEvent::MouseButtonPress, ici(v, x, dy), Qt::LeftButton);
                    souris(v, QEvent::MouseButtonRelease, ici(v, x, dy), Qt::NoButton);
                }
                if (f.SelStart() != temoin.textCursor().position() && differentes++ < 5)
                    ADD_FAILURE() << "a click at " << x << ", " << dy << " from the row puts the caret at " << f.SelStart()
                                  << ", the toolkit's at " << temoin.textCursor().position();
                if (e->verticalScrollBar()->value() != defilement || temoin.verticalScrollBar()->value() != defilementTemoin)
                    montrer();
            }
        // A word chosen by two clicks at each quarter of the row, a selection dragged from the row above to each.
        for (const int quart : {1, 2, 3}) {
            const int x = e->viewport()->width() * quart / 4;
            montrer();
            for (QWidget* v : {e->viewport(), temoin.viewport()})
                for (const auto& [t, b] : {std::pair(QEvent::MouseButtonPress, Qt::LeftButton), {QEvent::MouseButtonRelease, Qt::NoButton},
                                           {QEvent::MouseButtonDblClick, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::NoButton}})
                    souris(v, t, ici(v, x, 0), b);
            memeSelection("two clicks");
            // The third, which the toolkit tells from a click by the time since the second: the line.
            for (QWidget* v : {e->viewport(), temoin.viewport()}) {
                souris(v, QEvent::MouseButtonPress, ici(v, x, 0), Qt::LeftButton);
                souris(v, QEvent::MouseButtonRelease, ici(v, x, 0), Qt::NoButton);
            }
            memeSelection("three clicks");
            montrer();
            for (QWidget* v : {e->viewport(), temoin.viewport()}) {
                souris(v, QEvent::MouseButtonPress, ici(v, 2, -h), Qt::LeftButton);
                souris(v, QEvent::MouseMove, ici(v, x / 2, -h / 2), Qt::LeftButton);
                souris(v, QEvent::MouseMove, ici(v, x, 0), Qt::LeftButton);
                souris(v, QEvent::MouseButtonRelease, ici(v, x, 0), Qt::NoButton);
            }
            memeSelection("a drag");
        }
    };
    for (const auto& [nom, longue] : lignesTenues()) {
        // Not tried: tabs, which the toolkit draws from a line's own start (a part whose first row would hold one
        // starts a row of its own); and a line read from right to left, whose order in a row two parts share is
        // each part's own.
        const QString sorte = QString::fromLatin1(nom);
        if (sorte == QLatin1String("tabs") || sorte.contains(QLatin1String("right to left"))) continue;
        SCOPED_TRACE(nom);
        const QString texte = QStringLiteral("avant\n") + longue;
        f.setText(texte);
        temoin.setWordWrapMode(e->wordWrapMode());
        temoin.setPlainText(texte);
        const std::vector<int> jonctions = ouLesPartiesSeJoignent(f, texte);
        ASSERT_GE(jonctions.size(), 4u) << "the line is held in parts";
        // Each line tried where its first parts meet; the longest where its last ones do, its parts before laid out
        // between events.
        const bool parLaFin = longue.size() > 100000;
        const std::vector<int> essayees = parLaFin ? std::vector(jonctions.end() - 2, jonctions.end())
                                                   : std::vector(jonctions.begin(), jonctions.begin() + 3);
        // The same text at each width: the field laid out again as it is resized.
        for (const int largeur : {517, 90, 300}) {
            SCOPED_TRACE(testing::Message() << largeur << " pixels wide");
            f.setBounds(10, 10, largeur, 120);
            temoin.setGeometry(f.widget()->geometry().translated(0, 130));
            QCoreApplication::processEvents();
            for (const int j : essayees) memesRangees(j);
        }
        // A character typed at the line's start moves every row after it.
        SCOPED_TRACE("after a character typed at the line's start");
        orvtest::cliquerSur(f.widget());
        f.setSelStart(6);
        QTextCursor c(temoin.document());
        c.setPosition(6);
        temoin.setTextCursor(c);
        uitest::key(e, Qt::Key_Q, QStringLiteral("Q"));
        QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("Q"));
        QCoreApplication::sendEvent(&temoin, &q);
        ASSERT_TRUE(memeTexte(f.Text(), temoin.toPlainText()));
        // Without the keyboard, as the toolkit's: no caret blinking where the rows are compared.
        e->clearFocus();
        for (const int j : essayees) memesRangees(j + 1);
    }
}

// The parts of a long line laid out to know where its rows go are let go again: shown at its end, a line of two
// million characters holds the layout of what is shown, not of the whole line; a key typed there is answered at once.
TEST_F(UiControls, EditFieldShowingALongLinesEndHoldsTheLayoutOfWhatItShows)
{
    fw::EditField f(*window, "f", -1, true);
    f.setBounds(10, 10, 300, 120);
    QString texte;
    texte.reserve(2000000);
    for (int i = 0; texte.size() < 2000000; ++i) texte += QChar(0x4e00 + i % 3000);
    f.setText(texte);
    orvtest::cliquerSur(f.widget());
    QCoreApplication::processEvents();
    const double avant = orvtest::resident();
    f.setSelStart(int(texte.size()));
    QPlainTextEdit* e = f.textEdit();
    e->ensureCursorVisible();
    // Drawn at last from the rows the whole line gives: the caret after the last character, on the view's last row.
    ASSERT_TRUE(orvtest::runUntil([&] {
        e->viewport()->repaint();
        return e->cursorRect().bottom() < e->viewport()->height() && e->cursorRect().bottom() > e->viewport()->height() - 40;
    }, std::chrono::seconds(60)));
    for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
    // Laid out whole, the line held some 70 MB more. Under the address sanitizer what is freed waits in its
    // quarantine (256 MB at most) before it goes.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double kQuarantaine = 256.0;
#else
    constexpr double kQuarantaine = 0.0;
#endif
    EXPECT_LT(orvtest::resident() - avant, 25.0 + kQuarantaine) << "MB more once the line's end is shown";
    // The processor time of the main thread, which a busy machine does not stretch.
    const double debut = orvtest::detail::secondesDuFil();
    uitest::key(e, Qt::Key_Z, QStringLiteral("z"));
    e->viewport()->repaint();
    EXPECT_TRUE(f.Text().endsWith(QLatin1Char('z')));
    EXPECT_LT(orvtest::detail::secondesDuFil() - debut, 1.0) << "s for a key at the line's end";
}

TEST_F(UiControls, EditFieldKeepsALongRunWrappedAnywhereWhenNothingIsPastedOverIt)
{
    fw::EditField f(*window, "f", -1, true);
    f.setBounds(10, 10, 668, 82);
    orvtest::cliquerSur(f.widget());
    const QString run(1000000, QLatin1Char('x'));
    QGuiApplication::clipboard()->setText(run);
    uitest::key(f.widget(), Qt::Key_V, QString(), Qt::ControlModifier);
    ASSERT_EQ(f.Text(), run);
    f.SelectAll();
    QGuiApplication::clipboard()->setText(QString());
    uitest::key(f.widget(), Qt::Key_V, QString(), Qt::ControlModifier);
    QElapsedTimer t;
    t.start();
    f.setBounds(10, 10, 500, 82);
    QCoreApplication::processEvents();
    uitest::key(f.widget(), Qt::Key_End, QString(), Qt::ControlModifier);
    uitest::type(f.widget(), QStringLiteral("z"));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Text(), run + QLatin1Char('z'));
    EXPECT_LT(t.elapsed(), 8000);
}

// Many lines pasted show as the same lines typed one by one do: the field's picture of their start is the same.
TEST_F(UiControls, EditFieldShowsManyLinesPastedAsTheSameLinesTyped)
{
    fw::EditField colle(*window, "colle", -1, true), tape(*window, "tape", -1, true);
    colle.setBounds(10, 10, 300, 82);
    tape.setBounds(10, 100, 300, 82);
    QString lignes;
    for (int i = 0; i < 30000; ++i) lignes += QStringLiteral("ligne %1\n").arg(i);
    orvtest::cliquerSur(colle.widget());
    QGuiApplication::clipboard()->setText(lignes);
    uitest::key(colle.widget(), Qt::Key_V, QString(), Qt::ControlModifier);
    ASSERT_EQ(colle.Text(), lignes);
    orvtest::cliquerSur(tape.widget());
    for (int i = 0; i < 6; ++i) {
        uitest::type(tape.widget(), QStringLiteral("ligne %1").arg(i));
        uitest::key(tape.widget(), Qt::Key_Return);
    }
    // Neither shows its caret.
    for (fw::EditField* f : {&colle, &tape}) {
        f->setSelStart(0);
        f->widget()->clearFocus();
    }
    QCoreApplication::processEvents();
    const QImage a = colle.textEdit()->viewport()->grab().toImage(), b = tape.textEdit()->viewport()->grab().toImage();
    EXPECT_EQ(a, b) << "the lines pasted show as the lines typed";
    // A line is selected by its ends, the ends of the pasted line as of the typed one.
    for (fw::EditField* f : {&colle, &tape}) {
        orvtest::cliquerSur(f->widget());
        QTextCursor c = f->textEdit()->textCursor();
        c.setPosition(8);
        c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        f->textEdit()->setTextCursor(c);
        EXPECT_EQ(f->SelText(), QStringLiteral("ligne 1"));
        uitest::key(f->widget(), Qt::Key_Down, QString(), Qt::ShiftModifier);
        EXPECT_EQ(f->SelText(), QStringLiteral("ligne 1\nligne 2"));
    }
}

TEST_F(UiControls, EditFieldLinesReadOnlyAndPassword)
{
    fw::EditField f(*window, "f", -1, true);
    f.setText("un\rdeux\r\ntrois");
    EXPECT_EQ(f.Text(), "un\ndeux\ntrois");
    f.setReadOnly(true);
    orvtest::cliquerSur(f.widget());  // the field takes the keyboard
    uitest::type(f.widget(), "z");
    EXPECT_EQ(f.Text(), "un\ndeux\ntrois");
    f.setMultiline(false);  // keeps text and settings
    EXPECT_NE(f.lineEdit(), nullptr);
    EXPECT_EQ(f.Text(), "un deux trois");
    EXPECT_TRUE(f.lineEdit()->isReadOnly());

    fw::EditField p(*window, "p");
    p.setPassword(true);
    p.setText("secret");
    EXPECT_EQ(p.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(p.Text(), "secret");
}

// Typing runs from the user's first change of the text to its end: Return in a field of one line, the keyboard
// given to another field, a press outside the field (on a canvas, which leaves the keyboard in the field), a
// text set by code. A press in the field, a menu over it and Return in a field of several lines end nothing.
TEST_F(UiControls, EditFieldTypingEndsOnReturnTheKeyboardGoneAPressElsewhereOrTextSetByCode)
{
    using Geste = std::function<void(fw::EditField& champ, fw::EditField& autre, fw::Canvas& toile)>;
    const struct {
        const char* nom;
        bool lignes;
        Geste finir;
        bool finit;
    } fins[] = {
        {"Return", false, [](auto& champ, auto&, auto&) { uitest::key(champ.widget(), Qt::Key_Return); }, true},
        {"Return among lines", true, [](auto& champ, auto&, auto&) { uitest::key(champ.widget(), Qt::Key_Return); },
         false},
        {"another field takes the keyboard", false, [](auto&, auto& autre, auto&) { autre.SetFocus(); }, true},
        {"a press on a canvas", true, [](auto&, auto&, auto& toile) { uitest::clickCentre(toile.widget()); }, true},
        {"a press in the field", false, [](auto& champ, auto&, auto&) { uitest::clickCentre(champ.widget()); }, false},
        {"a menu over it", false,
         [](auto& champ, auto&, auto&) {
             QMenu menu;
             menu.addAction(QStringLiteral("x"));
             menu.popup(champ.widget()->mapToGlobal(QPoint(0, 0)));
             orvtest::runUntil([&] { return menu.isVisible(); });
             menu.close();
         },
         false},
        {"a text set by code", false, [](auto& champ, auto&, auto&) { champ.setText(QStringLiteral("x")); }, true},
    };
    for (const auto& fin : fins) {
        SCOPED_TRACE(fin.nom);
        fw::EditField champ(*window, "champ", -1, fin.lignes);
        champ.setBounds(10, 10, 150, 60);
        fw::EditField autre(*window, "autre");
        autre.setBounds(10, 100, 150, 22);
        fw::Canvas toile(*window, "toile");
        toile.setBounds(300, 10, 60, 60);
        int finies = 0;
        champ.TypingDone = [&] { ++finies; };
        champ.setText(QStringLiteral("code"));
        orvtest::cliquerSur(champ.widget());
        EXPECT_FALSE(champ.Typing()) << "a text set by code, a press in the field";
        uitest::type(champ.widget(), "ab");
        ASSERT_TRUE(champ.Typing());
        EXPECT_EQ(fw::EditField::typingField(), &champ);
        fin.finir(champ, autre, toile);
        EXPECT_EQ(champ.Typing(), !fin.finit);
        EXPECT_EQ(finies, fin.finit ? 1 : 0);
        EXPECT_EQ(fw::EditField::typingField(), fin.finit ? nullptr : &champ);
    }
    EXPECT_EQ(fw::EditField::typingField(), nullptr) << "a field gone is typing no more";
}

}  // namespace
