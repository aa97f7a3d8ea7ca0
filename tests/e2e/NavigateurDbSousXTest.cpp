// The database browser's « Commande SQL » field in the program run as main runs it, the keys and the mouse
// through the X server: each command typed (xdotool, a key at a time) or pasted (Ctrl+V) over the field's text,
// run by a click on its button, brings one box answered with Return. A text longer than a one-line field takes is
// taken and run whole, one holding a null character is refused whole; a command with a statement that would end
// or divide its transaction, a VACUUM, an extension, a write to SQLite's own tables or a row a rule of the user's
// refuses runs not at all, the box naming why. After each box the base, read with sqlite3, holds what the box
// says.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "LecteurAccessible.h"
#include "NavigateurSousX.h"
#include "support/Lenteur.h"

#include "dialogs/WinDb.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquetEssai()
{
    return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Commandes.orvalune";
}

const QString kFaite = QStringLiteral("La commande a été exécutée et enregistrée");
const QString kRefusee = QStringLiteral("La commande n'a pas été exécutée, rien n'a été modifié");

struct Cas {
    bool colle;       // pasted, else typed
    QString commande;
    QString dit;      // the box's opening and its reason, as the user reads them
    QString raison;
    QString requete;  // what sqlite3 reads of the base then
    QString tient;
};

QList<Cas> cas()
{
    // Cut where a field of one line cuts (32,767 characters), it would be a DELETE of every row.
    QString longue = QStringLiteral("/*") + QString(32748, QLatin1Char('x')) + QStringLiteral("*/ DELETE FROM d1");
    longue += QStringLiteral(" WHERE id = -1");
    const QString d1 = QStringLiteral("select count(*) from d1");
    const QString tables = QStringLiteral("select count(*) from sqlite_master where name in ('mien', 'v')");
    return {
        {true, longue, kFaite, QStringLiteral(": 0 ligne(s)"), d1, "2"},
        // SQLite would read nothing past the null character: a DELETE of every row.
        {true, QStringLiteral("DELETE FROM d1") + QChar(0) + QStringLiteral(" WHERE id = -1"), kRefusee,
         QStringLiteral("caractère nul"), d1, "2"},
        {false, "DELETE FROM d1; COMMIT; PRAGMA foreign_keys=ON", kRefusee, "transaction (COMMIT)", d1, "2"},
        {false, "CREATE TABLE mien(x); INSERT INTO mien VALUES (1); COMMIT; CREATE VIRTUAL TABLE v USING fts5(t)",
         kRefusee, "transaction (COMMIT)", tables, "0"},
        {false, "DELETE FROM d1; ROLLBACK; CREATE TABLE mien(x)", kRefusee, "transaction (ROLLBACK)", d1, "2"},
        {false, "delete from d1; end", kRefusee, "transaction (END)", d1, "2"},
        {false, "BEGIN; DELETE FROM d1", kRefusee, "transaction (BEGIN)", d1, "2"},
        {false, "SAVEPOINT s; DELETE FROM d1; RELEASE s", kRefusee, "transaction (SAVEPOINT)", d1, "2"},
        {false, "DELETE FROM d1; VACUUM", kRefusee, "compacter la base (VACUUM)", d1, "2"},
        {false, "DELETE FROM d1; SELECT load_extension('x')", kRefusee, "extension (load_extension)", d1, "2"},
        {false, "INSERT INTO sqlite_master VALUES ('table','t','t',0,'CREATE TABLE t(x)')", kRefusee,
         "« sqlite_master » est tenue par SQLite", "select count(*) from sqlite_master where name='t'", "0"},
        {false, "DELETE FROM d1; INSERT INTO regle VALUES (-1)", kRefusee, "« positif »", d1, "2"},
        {false, "INSERT INTO regle VALUES (5); INSERT INTO regle VALUES (7)", kRefusee, "« pas de 7 »",
         "select count(*) from regle", "0"},
        {false, "DELETE FROM mienne WHERE x=1", kFaite, ": 1 ligne(s)", "select group_concat(x) from mienne", "2,3"},
    };
}

// The package opened as main opens it, then the browser by its menu, on the screen: 0, or what went wrong.
int navigateurOuvert()
{
    return navigateurOuvertX(paquetEssai()) ? 0 : 2;
}

ORVTEST_ENFANT(commandesDuNavigateur)
{
    const orvtest::EnfantProgramme programme;
    QPlainTextEdit* champ = navigateurOuvertX(paquetEssai());
    if (!champ) return 2;
    WinDb& w = WinDb::instance();
    for (const Cas& c : cas()) {
        const QString ici = c.commande.left(60);
        // The field takes the keyboard (after a box, without a window manager, no window has it).
        const auto auClavier = [&] {
            return champ->hasFocus() && QGuiApplication::focusWindow() == w.widget()->windowHandle();
        };
        if (!clicSur(champ->viewport()) || !orvtest::runUntil(auClavier, 20s))
            return echec(3, ici + ": the field does not take the keyboard: " + QString::fromStdString(clavierSur()));
        toucheX("ctrl+a");
        if (c.colle) {
            QGuiApplication::clipboard()->setText(c.commande);
            toucheX("ctrl+v");
        } else {
            QProcess::execute("xdotool", {"type", "--delay", "15", c.commande});
        }
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == c.commande; }, 20s))
            return echec(3, ici + QStringLiteral(": the field holds %1 characters: ").arg(w.EditField1.Text().size()) +
                                w.EditField1.Text().left(80));
        const std::optional<QString> texte = uneBoiteX([&] { clicSur(w.PushButton1.widget()); });
        if (!texte) return echec(3, ici + ": no box, or it stayed");
        if (!texte->startsWith(c.dit) || !texte->contains(c.raison)) return echec(3, ici + ": the box says " + *texte);
        const QString tient = orvtest::sqlite3(paquetEssai() / "base", c.requete);
        if (tient != c.tient) return echec(3, ici + ": the base holds " + tient + " for " + c.requete);
    }
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// The browser up with its field holding the keyboard: 0, or what went wrong.
int navigateurAuClavier()
{
    if (const int e = navigateurOuvert()) return e;
    WinDb& w = WinDb::instance();
    QWidget* champ = w.EditField1.widget();
    const auto auClavier = [&] {
        return champ->hasFocus() && QGuiApplication::focusWindow() == w.widget()->windowHandle();
    };
    if (!clicSur(champ) || !orvtest::runUntil(auClavier, 20s))
        return echec(2, "the field does not take the keyboard: " + QString::fromStdString(clavierSur()));
    return 0;
}

// Two million characters of each shape the toolkit lays out its own way, a command the field's button runs, and
// the most of its own work the program may do at a stretch while taking it: a second at rest (its stop on the clock
// is that at rest; a busy machine stretches the clock, not the work, however its load comes and goes).
struct Forme {
    const char* nom;
    QString texte;
};
constexpr double kTravail = 1.0;

QList<Forme> formes()
{
    constexpr int kLongueur = 2000000;
    const auto forme = [](const QString& debut, const std::function<QChar(int)>& c) {
        QString s = debut;
        s.reserve(kLongueur);
        for (int i = 0; s.size() < kLongueur - 1; ++i) s += c(i);
        return s + QLatin1Char('\'');
    };
    const QString hex = QStringLiteral("SELECT x'"), chaine = QStringLiteral("SELECT '");
    return {
        {"one run with no space (a hex value)", forme(hex, [](int i) { return QLatin1Char("0123456789abcdef"[i % 16]); })},
        {"a million short lines", forme(chaine, [](int i) { return i % 2 ? QLatin1Char('\n') : QLatin1Char('l'); })},
        {"tabs between words", forme(chaine, [](int i) { return i % 8 == 7 ? QLatin1Char('\t') : QLatin1Char('a'); })},
        {"Hebrew words among Latin ones", forme(chaine, [](int i) {
             return i % 7 == 6 ? QLatin1Char(' ') : (i / 7) % 2 ? QChar(0x05d0 + i % 27) : QLatin1Char("sql"[i % 3]);
         })},
        {"letters with combining accents", forme(chaine, [](int i) { return i % 2 ? QChar(0x0301 + i % 7) : QLatin1Char('e'); })},
        {"long lines of words", forme(chaine, [](int i) {
             return i % 50000 == 49999 ? QLatin1Char('\n') : i % 6 == 5 ? QLatin1Char(' ') : QLatin1Char('w');
         })},
        // Laid out whole, such a line took the toolkit seconds: it asks the font system, for each Chinese character,
        // which font has it, and shapes each run between two tabs apart.
        {"Chinese", forme(chaine, [](int i) { return QChar(0x4e00 + i % 3000); })},
        {"a tab every other character", forme(chaine, [](int i) { return i % 2 ? QLatin1Char('\t') : QLatin1Char('a'); })},
    };
}

// The main loop's longest stop while it runs: its time on the clock, and the processor time the main thread spent
// in it, which other programs on a busy machine don't stretch.
class PlusLongArret {
public:
    PlusLongArret()
    {
        QObject::connect(&battement_, &QTimer::timeout, [this] {
            arret_ = std::max(arret_, depuis_.restart());
            const double maintenant = orvtest::detail::secondesDuFil();
            travail_ = std::max(travail_, maintenant - std::exchange(fil_, maintenant));
        });
        depuis_.start();
        fil_ = orvtest::detail::secondesDuFil();
        battement_.start(10);
    }
    qint64 arret() const { return arret_; }
    double travail() const { return travail_; }

private:
    QTimer battement_;
    QElapsedTimer depuis_;
    double fil_ = 0;
    qint64 arret_ = 0;
    double travail_ = 0;
};

// Each shape pasted into the field (Ctrl+V over its text), a key typed after it and taken back: the program answers
// throughout (its loop never stops longer than the shape's bound of its own work), the field holds the text whole;
// the first is run. A reader on the bus reads the field, and SIGTERM raised while a paste comes ends the program.
ORVTEST_ENFANT(longsTextesDuNavigateur)
{
    const orvtest::EnfantProgramme programme;
    if (const int e = navigateurAuClavier()) return e;
    WinDb& w = WinDb::instance();
    // A reader on the bus before the paste, as a screen reader already there: the toolkit tells it of the change.
    if (orvtest::lecteur::surLeBus()) orvtest::lecteur::lireParLeBus(QStringLiteral("before the paste"), w.widget());
    // The sanitized program works some three times longer.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double kLent = 3.0;
#else
    constexpr double kLent = 1.0;
#endif
    const QList<Forme> toutes = formes();
    for (const Forme& f : toutes) {
        const QString& texte = f.texte;
        QGuiApplication::clipboard()->setText(texte);
        toucheX("ctrl+a");
        const PlusLongArret arret;
        toucheX("ctrl+v");
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == texte; }, 60s))
            return echec(3, QStringLiteral("%1: the field holds %2 characters").arg(f.nom).arg(w.EditField1.Text().size()));
        toucheX("ctrl+End");
        toucheX("z");
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == texte + QLatin1Char('z'); }, 60s))
            return echec(3, QStringLiteral("%1: the key typed after the text is not taken").arg(f.nom));
        toucheX("BackSpace");
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == texte; }, 60s))
            return echec(3, QStringLiteral("%1: the key is not taken back").arg(f.nom));
        std::fprintf(stderr, "%s: the loop's longest stop: %lld ms, of which %.0f ms of the main thread's work\n", f.nom,
                     arret.arret(), 1000 * arret.travail());
        if (arret.travail() > kTravail * kLent)
            return echec(3, QStringLiteral("%1: the program did not answer for %2 ms, working %3 ms")
                                .arg(f.nom)
                                .arg(arret.arret())
                                .arg(qRound(1000 * arret.travail())));
        // Run, the text is a command as any other.
        if (&f == &toutes.front()) {
            const std::optional<QString> dit = uneBoiteX([&] { clicSur(w.PushButton1.widget()); });
            if (!dit || !dit->startsWith(kFaite)) return echec(3, "the text run says " + dit.value_or("nothing"));
        }
    }
    if (orvtest::lecteur::surLeBus()) {
        const orvtest::lecteur::Lecture l = orvtest::lecteur::lireParLeBus(QStringLiteral("the browser"), w.widget());
        if (!l.fautes.filter(QStringLiteral(": the reader")).isEmpty()) return echec(3, l.fautes.join(QLatin1Char('\n')));
        if (l.items.filter(QStringLiteral("\tCommande SQL\t")).isEmpty())
            return echec(3, "the reader does not find « Commande SQL »: " + l.items.join(QLatin1Char('\n')).left(2000));
    }
    // The longest to lay out, so that the signal comes while the field takes it.
    QGuiApplication::clipboard()->setText(toutes.back().texte);
    return orvtest::jusquALaFin([] {
        toucheX("ctrl+a");
        toucheX("ctrl+v");
        std::raise(SIGTERM);
    });
}

// A line of 200,000 characters with no space pasted, then the keys and clicks by words and by lines through the
// server: it is one line to each, as the user sees it (the field holds it in parts of some thousands, where the
// moves by words stopped and a replacement came back in two steps of the undo); a reader is given it whole.
ORVTEST_ENFANT(ligneTenueDuNavigateur)
{
    const orvtest::EnfantProgramme programme;
    if (const int e = navigateurAuClavier()) return e;
    WinDb& w = WinDb::instance();
    fw::EditField& champ = w.EditField1;
    QString hex(200000, QLatin1Char(' '));
    for (int i = 0; i < hex.size(); ++i) hex[i] = QLatin1Char("0123456789abcdef"[i % 16]);
    const auto tient = [&](const QString& attendu, const QString& apres) -> int {
        if (orvtest::runUntil([&] { return champ.Text() == attendu; }, 60s)) return 0;
        return echec(3, QStringLiteral("after %1 the field holds %2 characters: %3…")
                            .arg(apres)
                            .arg(champ.Text().size())
                            .arg(champ.Text().left(40)));
    };
    const auto choisi = [&](int debut, int longueur, const QString& apres) -> int {
        if (orvtest::runUntil([&] { return champ.SelStart() == debut && champ.SelLength() == longueur; }, 60s)) return 0;
        return echec(3, QStringLiteral("after %1 the selection is %2 characters from %3, not %4 from %5")
                            .arg(apres)
                            .arg(champ.SelLength())
                            .arg(champ.SelStart())
                            .arg(longueur)
                            .arg(debut));
    };
    // A reader on the bus, told of the paste, reads the line whole (it read a line end every 4,000 characters).
    std::optional<orvtest::lecteur::EcouteBus> ecoute;
    if (orvtest::lecteur::surLeBus() && !ecoute.emplace().ecoute()) return echec(3, "no reader listens on the bus");
    QGuiApplication::clipboard()->setText(hex);
    toucheX("ctrl+a");
    toucheX("ctrl+v");
    if (const int e = tient(hex, "the paste")) return e;
    if (ecoute && !ecoute->entendu(QStringLiteral("text Commande SQL\t") + hex, 60s)) {
        QStringList lus;
        for (const QString& l : ecoute->lues()) lus << QStringLiteral("%1 characters: %2").arg(l.size()).arg(l.left(60));
        return echec(3, "a reader on the bus reads the pasted line otherwise: " + lus.join(QStringLiteral(" | ")).left(2000));
    }
    // The whole run by one Ctrl+Shift+Right, a letter typed over it, taken back.
    toucheX("ctrl+Home");
    toucheX("ctrl+shift+Right");
    if (const int e = choisi(0, hex.size(), "Ctrl+Shift+Right from the start")) return e;
    toucheX("W");
    if (const int e = tient(QStringLiteral("W"), "W typed over it")) return e;
    toucheX("ctrl+z");
    if (const int e = tient(hex, "Ctrl+Z")) return e;
    // From the end back by one Ctrl+Shift+Left, by one Ctrl+BackSpace.
    toucheX("ctrl+End");
    toucheX("ctrl+shift+Left");
    if (const int e = choisi(0, hex.size(), "Ctrl+Shift+Left from the end")) return e;
    toucheX("ctrl+End");
    toucheX("ctrl+BackSpace");
    if (const int e = tient(QString(), "Ctrl+BackSpace from the end")) return e;
    toucheX("ctrl+z");
    if (const int e = tient(hex, "Ctrl+Z")) return e;
    // From the middle to the end by one Ctrl+Delete.
    champ.setSelStart(100000);
    toucheX("ctrl+Delete");
    if (const int e = tient(hex.left(100000), "Ctrl+Delete from the middle")) return e;
    toucheX("ctrl+z");
    if (const int e = tient(hex, "Ctrl+Z")) return e;
    // A command typed over the whole, taken back whole by one Ctrl+Z.
    toucheX("ctrl+a");
    QProcess::execute("xdotool", {"type", "--delay", "15", "INSERT"});
    if (const int e = tient(QStringLiteral("INSERT"), "INSERT typed over Ctrl+A")) return e;
    toucheX("ctrl+z");
    if (const int e = tient(hex, "one Ctrl+Z")) return e;
    // Three clicks on the line, in its first part shown: all of it.
    QPlainTextEdit* e = champ.textEdit();
    toucheX("ctrl+Home");
    if (const int r = choisi(0, 0, "Ctrl+Home")) return r;
    const QPoint ici = pointX(e->viewport(), QPoint(e->viewport()->width() / 2, e->cursorRect().center().y()));
    QProcess::execute("xdotool", {"mousemove", QString::number(ici.x()), QString::number(ici.y()), "click", "--repeat",
                                  "3", "--delay", "60", "1"});
    if (const int r = choisi(0, hex.size(), "three clicks")) return r;
    // What a reader is given of it: the line whole, the caret where the user sees it.
    QAccessibleInterface* lu = QAccessible::queryAccessibleInterface(e);
    QAccessibleTextInterface* t = lu ? lu->textInterface() : nullptr;
    if (!t) return echec(3, "the field gives a reader no text");
    if (t->characterCount() != hex.size() || t->text(0, t->characterCount()) != hex)
        return echec(3, QStringLiteral("a reader is given %1 characters").arg(t->characterCount()));
    toucheX("ctrl+End");
    if (!orvtest::runUntil([&] { return t->cursorPosition() == hex.size(); }, 60s))
        return echec(3, QStringLiteral("a reader is told the caret is at %1 of %2").arg(t->cursorPosition()).arg(hex.size()));
    // On screen, the row where the line's first part meets the next is the toolkit's row of the line laid out whole
    // (it was a short row, the next part starting one of its own): the toolkit's own field, alike but not shown,
    // holding the line whole, says where its rows start and end and what they show.
    QPlainTextEdit temoin;
    temoin.setAttribute(Qt::WA_DontShowOnScreen);
    temoin.setFont(e->font());
    temoin.setPalette(e->palette());
    temoin.setWordWrapMode(e->wordWrapMode());
    temoin.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    temoin.setPlainText(hex);
    temoin.resize(e->size());
    temoin.show();
    temoin.resize(temoin.width() + e->viewport()->width() - temoin.viewport()->width(), temoin.height());
    QCoreApplication::processEvents();
    // The first part ends where the field's second paragraph starts (one joined end before it).
    const int jonction = e->document()->begin().next().position() - 1;
    const QTextLine rangee = temoin.document()->firstBlock().layout()->lineForTextPosition(jonction);
    const int debut = rangee.textStart(), ligneDeLaJonction = rangee.lineNumber();
    QTextCursor fin(temoin.document());
    fin.setPosition(debut);
    temoin.setTextCursor(fin);
    QKeyEvent finDeRangee(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(&temoin, &finDeRangee);
    const int finAttendue = temoin.textCursor().position();
    // Back into the row (End may leave the caret at the next row's start), then to its start: each key leaves the
    // caret elsewhere than the one before, so that what is read is the key's (a reader on the bus holds keys back).
    QKeyEvent gauche(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&temoin, &gauche);
    const int gaucheAttendue = temoin.textCursor().position();
    QKeyEvent debutDeRangee(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QCoreApplication::sendEvent(&temoin, &debutDeRangee);
    const int debutAttendu = temoin.textCursor().position();
    toucheX("ctrl+Home");
    if (const int r = choisi(0, 0, "Ctrl+Home")) return r;
    QProcess::execute("xdotool", {"key", "--delay", "20", "--repeat", QString::number(ligneDeLaJonction), "Down"});
    if (const int r = choisi(debut, 0, QStringLiteral("Down %1 times").arg(ligneDeLaJonction))) return r;
    toucheX("End");
    if (const int r = choisi(finAttendue, 0, "End on the row where the parts meet")) return r;
    toucheX("Left");
    if (const int r = choisi(gaucheAttendue, 0, "Left after End")) return r;
    toucheX("Home");
    if (const int r = choisi(debutAttendu, 0, "Home on the row where the parts meet")) return r;
    if (debutAttendu == gaucheAttendue || gaucheAttendue == finAttendue || finAttendue == debut)
        return echec(3, "the keys tried on the row where the parts meet do not each move the caret");
    // The rows around it as the server shows them, the caret's place left out (it blinks).
    fin.setPosition(champ.SelStart());
    temoin.setTextCursor(fin);
    temoin.ensureCursorVisible();
    QCoreApplication::processEvents();
    const int h = QFontMetrics(e->font()).lineSpacing();
    QImage attendu;
    QImage vu;
    const auto memesRangees = [&] {
        // The caret's row and one on each side, as far as both fields show them.
        const int y = e->cursorRect().top(), yTemoin = temoin.cursorRect().top();
        const int dessus = std::min({h, y, yTemoin});
        const int dessous = std::min({2 * h, e->viewport()->height() - y, temoin.viewport()->height() - yTemoin});
        const QRect bande(0, -dessus, e->viewport()->width(), dessus + dessous);
        if (bande.height() < 2 * h) return false;
        attendu = temoin.viewport()->grab(bande.translated(0, yTemoin)).toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint coin = e->viewport()->mapTo(e->window(), bande.translated(0, y).topLeft());
        vu = QGuiApplication::primaryScreen()
                 ->grabWindow(e->window()->winId(), coin.x(), coin.y(), bande.width(), bande.height())
                 .toImage()
                 .convertToFormat(QImage::Format_RGB32);
        if (vu.size() != attendu.size()) return false;
        const int x = e->cursorRect().center().x();
        for (int j = 0; j < vu.height(); ++j)
            for (int i = std::max(0, x - 3); i < std::min(vu.width(), x + 4); ++i) vu.setPixel(i, j, attendu.pixel(i, j));
        return vu == attendu;
    };
    if (!orvtest::runUntil(memesRangees, 30s)) {
        vu.save(QStringLiteral("/tmp/rangees-vues.png"));
        attendu.save(QStringLiteral("/tmp/rangees-attendues.png"));
        return echec(3, "the rows where the line's parts meet are not drawn as the toolkit draws the line whole "
                        "(/tmp/rangees-*.png)");
    }
    // A click on that row, where the next part's characters are drawn, and two clicks there: the character and the
    // word the toolkit's field gives at the same place.
    QTextCursor a(temoin.document());
    a.setPosition(jonction);
    const int dessus = temoin.cursorRect(a).top() - temoin.cursorRect().top();
    const QPoint auRang(e->viewport()->width() - 20, e->cursorRect().top() + dessus + h / 2);
    const int attenduClic =
        temoin.cursorForPosition(QPoint(auRang.x(), temoin.cursorRect().top() + dessus + h / 2)).position();
    const QPoint ecran = pointX(e->viewport(), auRang);
    QProcess::execute("xdotool", {"mousemove", QString::number(ecran.x()), QString::number(ecran.y()), "click", "1"});
    if (const int r = choisi(attenduClic, 0, "a click on the row where the parts meet")) return r;
    // Two clicks further along the row (far enough from the first not to make a double click with it).
    QProcess::execute("xdotool", {"mousemove", QString::number(ecran.x() - 40), QString::number(ecran.y()), "click",
                                  "--repeat", "2", "--delay", "60", "1"});
    a.setPosition(temoin.cursorForPosition(QPoint(auRang.x() - 40, temoin.cursorRect().top() + dessus + h / 2)).position());
    a.select(QTextCursor::WordUnderCursor);
    if (const int r = choisi(a.selectionStart(), a.selectionEnd() - a.selectionStart(), "two clicks on that row")) return r;
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

class NavigateurDbSousX : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3"))
            GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
    QString sql(const QString& requete) const { return orvtest::sqlite3(scratch() / "Commandes.orvalune" / "base", requete); }
};

TEST_F(NavigateurDbSousX, EachCommandTypedOrPastedRunsWholeOrNotAtAllAndTheBoxSaysWhatTheBaseHolds)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Commandes.orvalune"));
    app().Quit(true);
    App::destroy();
    // Two rectangles on the first slide; tables of the user's, one with its rules.
    const QString rectangle = QStringLiteral(
        "insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,visible,calque,niveau,zoom,"
        "image,transparence,texte,x2,y2) values (%1,'r',300,200,100,80,0,1000,'rectangle','&h0000FF','&h0000FF',1,"
        "'true',1,3,0,0,100,'',0,0); insert into espace (id,tableau) values (%1,'175;175;0;true')");
    sql(rectangle.arg(5) + "; " + rectangle.arg(6) + "; update info set valeur='6' where id=21");
    sql("create table mienne (x); insert into mienne values (1), (2), (3); "
        "create table regle (n integer not null, constraint positif check (n > 0)); "
        "create trigger pas_sept before insert on regle when new.n = 7 begin select raise(abort, 'pas de 7'); end");
    ASSERT_EQ(sql("select count(*) from d1"), "2");
    ASSERT_TRUE(orvtest::partieReussie("commandesDuNavigateur", scratch(), 240s));
    EXPECT_EQ(sql("select count(*) from d1"), "2");
    EXPECT_EQ(sql("select group_concat(x) from mienne"), "2,3");
    EXPECT_EQ(sql("pragma integrity_check"), "ok");
}

TEST_F(NavigateurDbSousX, ALongLineWithNoSpaceIsOneLineToTheKeysTheClicksAndAReader)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Commandes.orvalune"));
    app().Quit(true);
    App::destroy();
    ASSERT_TRUE(orvtest::partieReussie("ligneTenueDuNavigateur", scratch(), 240s));
}

TEST_F(NavigateurDbSousX, TwoMillionCharactersOfAnyShapePastedAreTakenTheProgramAnsweringAndEndingBySigterm)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Commandes.orvalune"));
    app().Quit(true);
    App::destroy();
    ASSERT_TRUE(orvtest::partieReussie("longsTextesDuNavigateur", scratch(), 300s));
    EXPECT_EQ(sql("pragma integrity_check"), "ok");
}

}  // namespace
