// The text fields of the inspector's pages (the project's information, the slide's, a rectangle's, a text's, a marker's), in the program run as main runs it, the keys through the X
// server: each field the page shows for typing (found from the window's controls) takes a paste with no program
// holding the clipboard, a paste of nothing, of 40,000 and of 2,000,000 characters, Return and a typed tail, the
// program alive throughout; the base, read back with sqlite3 once the program has ended, holds every character.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"

#include "NavigateurSousX.h"

#include "controls/AquaButton.h"
#include "library/WinCateBiblio.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/InspecteurPages.h"

#include "framework/media/Movie.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/EditField.h"
#include "framework/ui/PagePanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquet() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Champs.orvalune"; }

// Where each field of a page writes (the table, the column and the row), and whether it is a field of several lines,
// where Return is a line end.
struct Colonne {
    QString table, colonne, ligne;
    bool plusieurs = false;
};

// The inspector's pages, each as the user brings it, and where each of its fields writes.
struct Page {
    const char* nom;
    std::function<bool(WinGen&, int diapo)> montrer;
    std::map<QString, Colonne> colonnes;
};

// An annotation of the palette's kind `genre` dropped onto the slide at (x, y) of the plan's picture, selected.
bool deposer(WinGen& g, const char* genre, int x, int y)
{
    const int avant = g.annoSelect;
    const double z = g.facteurZoom();
    fw::DragItem outil;
    outil.setRawData("creationAnno", QByteArray(genre));
    return fw::deliverDrop(g.cPlan, outil, int(std::ceil(x * z)), int(std::ceil(y * z))) >= 0 && g.annoSelect > 0 &&
           g.annoSelect != avant;
}

QList<Page> pages(int diapo)
{
    const QString ici = QStringLiteral("id=%1").arg(diapo);
    const QString dernier = QStringLiteral("id=(select max(id) from marqueurs)");
    const QString annotations = QStringLiteral("d%1").arg(diapo);
    // The project has no annotation before: the rectangle is the first, the text the last.
    const QString premiere = QStringLiteral("id=(select min(id) from d%1)").arg(diapo);
    const QString derniere = QStringLiteral("id=(select max(id) from d%1)").arg(diapo);
    return {
        {"the project's information", [](WinGen& g, int) {
             return choisirX("Minfo") && orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == 13; }, 20s);
         },
         {{QStringLiteral("EditField44"), {QStringLiteral("info"), QStringLiteral("valeur"), QStringLiteral("id=53"), false}},
          {QStringLiteral("EditField46"), {QStringLiteral("info"), QStringLiteral("valeur"), QStringLiteral("id=55"), true}},
          {QStringLiteral("EditField48"), {QStringLiteral("info"), QStringLiteral("valeur"), QStringLiteral("id=54"), true}}}},
        // As a click on the plan's bare corner shows it.
        {"the slide's", [](WinGen& g, int diapo) {
             return clicSur(g.cPlan.widget(), QPoint(g.cPlan.Width() - 40, g.cPlan.Height() - 40)) &&
                    orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == 5 && g.pagesTemps.diapoAffichee == diapo; }, 20s);
         },
         {{QStringLiteral("EditField3"), {QStringLiteral("diapositives"), QStringLiteral("nom"), ici, false}},
          {QStringLiteral("EditField12"), {QStringLiteral("diapositives"), QStringLiteral("commentaire"), ici, true}}}},
        // A rectangle and a text dropped from the palette onto the slide.
        {"a rectangle's", [](WinGen& g, int) { return deposer(g, "2", 300, 200) && orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == 1; }, 20s); },
         {{QStringLiteral("EditField1"), {annotations, QStringLiteral("nom"), premiere, false}}}},
        {"a text's", [](WinGen& g, int) {
             if (!deposer(g, "1", 100, 400)) return echec(2, "no text dropped"), false;
             // Its text's page, by its tab on the bar of the page shown.
             const int ici = g.inspecteur.PagePanel1.Value() + 1;
             for (const auto& o : InspecteurPages::onglets())
                 if (auto* b = dynamic_cast<AquaButton*>(g.control(QString::fromLatin1(o.bouton))); b && o.page == ici && o.montre == 3)
                     clicSur(b->widget());
             if (!orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == 2; }, 20s))
                 return echec(2, QStringLiteral("page %1 for the text %2").arg(g.inspecteur.PagePanel1.Value()).arg(g.annoSelect)), false;
             return true;
         },
         {{QStringLiteral("EditField2"), {annotations, QStringLiteral("texte"), derniere, true}}}},
        // A new marker, by the menu at a play time past the start.
        {"the marker's", [](WinGen& g, int) {
             app().m->Time(1.0);
             if (!choisirX("MmarqueurAdd")) return echec(2, "no « Ajouter un marqueur » in the menus"), false;
             if (!orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == 6 && g.marqueur > 0; }, 20s))
                 return echec(2, QStringLiteral("page %1, marker %2").arg(g.inspecteur.PagePanel1.Value()).arg(g.marqueur)), false;
             return true;
         },
         {{QStringLiteral("EditField5"), {QStringLiteral("marqueurs"), QStringLiteral("nom"), dernier, false}},
          {QStringLiteral("EditField6"), {QStringLiteral("marqueurs"), QStringLiteral("commentaire"), dernier, true}}}},
    };
}

// Words, Hebrew among Latin, a run of hex with no space: `n` characters.
QString texte(int n, char16_t graine)
{
    QString s;
    s.reserve(n);
    for (int i = 0; s.size() < n; ++i)
        s += i % 11 == 10 ? QChar(u' ') : (i / 11) % 3 == 1 ? QChar(char16_t(0x05d0 + (i + graine) % 27))
                                                              : QChar(QLatin1Char("0123456789abcdef"[(i + graine) % 16]));
    return s;
}

// What a field holds at the end: what was typed and pasted, with the line end of Return in a field of several.
QString attendu(bool plusieurs)
{
    return QStringLiteral("ab") + texte(40000, 1) + texte(2000000, 2) + (plusieurs ? QStringLiteral("\n") : QString()) +
           QStringLiteral("fin");
}

// The page's fields a user types into: shown, enabled, not read-only, with no mask (those take four digits) and
// not a password's (which no column keeps).
std::vector<fw::EditField*> champsDeLaPage(WinGen& g)
{
    fw::PagePanel& panneau = g.inspecteur.PagePanel1;
    std::vector<fw::EditField*> champs;
    for (int i = 0; i < g.ControlCount(); ++i) {
        auto* e = dynamic_cast<fw::EditField*>(g.Control(i));
        if (!e || !e->isShown() || !e->Enabled() || e->ReadOnly() || !e->Mask().isEmpty() || e->Password()) continue;
        const fw::Control* x = e;
        while (x->Parent() && x->Parent() != &panneau) x = x->Parent();
        if (x->Parent() == &panneau && x->PanelIndex() == panneau.Value()) champs.push_back(e);
    }
    return champs;
}

ORVTEST_ENFANT(champsDeLInspecteurColles)
{
    const orvtest::EnfantProgramme programme;
    if (!orvtest::ouvrirPaquetX(paquet())) return echec(2, "the package did not open");
    WinGen& g = WinGen::instance();
    const int premiere = orvtest::valeurProjet(QStringLiteral("select min(id) from diapositives")).toInt();
    QClipboard* presse = QGuiApplication::clipboard();
    for (const Page& page : pages(premiere)) {
        if (!page.montrer(g, premiere)) return echec(2, QStringLiteral("%1 page does not show").arg(page.nom));
        const std::vector<fw::EditField*> champs = champsDeLaPage(g);
        if (champs.size() != page.colonnes.size())
            return echec(2, QStringLiteral("%1 page shows %2 fields to type into").arg(page.nom).arg(champs.size()));
        for (fw::EditField* e : champs) {
            const QString ici = e->Name();
            const auto colonne = page.colonnes.find(ici);
            if (colonne == page.colonnes.end()) return echec(3, ici + ": a field of no known column");
            const Colonne& c = colonne->second;
            const auto tient = [&](const QString& t) { return orvtest::runUntil([&] { return e->Text() == t; }, 60s); };
            if (!clicSur(e->widget()) || !orvtest::runUntil([&] { return e->hasFocus(); }, 20s))
                return echec(3, ici + ": the field does not take the keyboard: " + QString::fromStdString(clavierSur()));
            toucheX("ctrl+a");
            toucheX("BackSpace");
            if (!tient(QString())) return echec(3, ici + ": not emptied");
            // No program holds the clipboard: a paste takes nothing, and the key behind it comes.
            presse->clear();
            toucheX("ctrl+v");
            toucheX("a");
            if (!tient(QStringLiteral("a"))) return echec(3, ici + ": after a paste with no clipboard: " + e->Text().left(40));
            presse->setText(QString());
            toucheX("shift+Insert");
            toucheX("b");
            if (!tient(QStringLiteral("ab"))) return echec(3, ici + ": after a paste of nothing: " + e->Text().left(40));
            QString fait = QStringLiteral("ab");
            for (const QString& t : {texte(40000, 1), texte(2000000, 2)}) {
                presse->setText(t);
                toucheX("ctrl+v");
                fait += t;
                if (!tient(fait))
                    return echec(3, ici + QStringLiteral(": %1 characters pasted, the field holds %2").arg(t.size()).arg(e->Text().size()));
            }
            toucheX("Return");
            if (c.plusieurs ? !tient(fait + QLatin1Char('\n')) : !orvtest::runUntil([] { return !fw::EditField::typingField(); }, 60s))
                return echec(3, ici + ": Return did not come: " + e->Text().right(10));
            QProcess::execute("xdotool", {"type", "--delay", "60", "fin"});
            if (!tient(attendu(c.plusieurs))) return echec(3, ici + ": the tail typed is not taken: " + e->Text().right(10));
            // The keyboard on to the next control: the typing ends, and the next page may show.
            toucheX("Tab");
            if (!orvtest::runUntil([] { return !fw::EditField::typingField(); }, 60s)) return echec(3, ici + ": Tab ended nothing");
            const QString lu = QStringLiteral("select length(%1) from %2 where %3").arg(c.colonne, c.table, c.ligne);
            if (!orvtest::runUntil([&] { return orvtest::valeurProjet(lu).toInt() == attendu(c.plusieurs).size(); }, 60s))
                return echec(3, ici + ": the base holds " + orvtest::valeurProjet(lu) + " characters");
            std::printf("CHAMP %s|select %s from %s where %s|%d\n", qPrintable(ici), qPrintable(c.colonne), qPrintable(c.table),
                        qPrintable(c.ligne), c.plusieurs ? 1 : 0);
            std::fflush(stdout);
        }
    }
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// The database browser's « Commande SQL » the same way, in a program run of its own; no column behind it.
ORVTEST_ENFANT(commandeColleeSansPressePapiers)
{
    const orvtest::EnfantProgramme programme;
    QPlainTextEdit* champ = navigateurOuvertX(paquet());
    if (!champ) return 2;
    fw::EditField& e = WinDb::instance().EditField1;
    const auto tient = [&](const QString& t) { return orvtest::runUntil([&] { return e.Text() == t; }, 60s); };
    if (!clicSur(champ->viewport()) || !orvtest::runUntil([&] { return champ->hasFocus(); }, 20s))
        return echec(3, "the field does not take the keyboard: " + QString::fromStdString(clavierSur()));
    toucheX("ctrl+a");
    toucheX("BackSpace");
    QClipboard* presse = QGuiApplication::clipboard();
    presse->clear();
    toucheX("ctrl+v");
    toucheX("a");
    if (!tient(QStringLiteral("a"))) return echec(3, "after a paste with no clipboard: " + e.Text().left(40));
    presse->setText(QString());
    toucheX("shift+Insert");
    toucheX("b");
    if (!tient(QStringLiteral("ab"))) return echec(3, "after a paste of nothing: " + e.Text().left(40));
    QString fait = QStringLiteral("ab");
    for (const QString& t : {texte(40000, 1), texte(2000000, 2)}) {
        presse->setText(t);
        toucheX("ctrl+v");
        fait += t;
        if (!tient(fait)) return echec(3, QStringLiteral("%1 characters pasted, the field holds %2").arg(t.size()).arg(e.Text().size()));
    }
    toucheX("Return");
    QProcess::execute("xdotool", {"type", "--delay", "60", "fin"});
    if (!tient(attendu(true))) return echec(3, "the tail typed is not taken: " + e.Text().right(10));
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// The one field that limits, the library category's name (26 characters): a paste past it brings a box naming the
// limit, answered with Return, and leaves the field as it was; a paste within it, then a tail typed, is taken and
// saved. The library's base path is told to the test, which reads the name back with sqlite3.
ORVTEST_ENFANT(nomDeCategorieColle)
{
    const orvtest::EnfantProgramme programme;
    if (!orvtest::ouvrirPaquetX(paquet())) return echec(2, "the package did not open");
    // As the library page's add button opens it.
    WinCateBiblio::ouvrirAjout();
    WinCateBiblio& w = WinCateBiblio::instance();
    fw::EditField& e = w.EditField1;
    const auto auClavier = [&] {
        return clicSur(e.widget()) && orvtest::runUntil([&] { return e.hasFocus() && montreeX(w); }, 20s);
    };
    if (!orvtest::runUntil([&] { return montreeX(w); }, 20s) || !auClavier()) return echec(2, "the category's name field is not up");
    toucheX("ctrl+a");
    toucheX("BackSpace");
    if (!orvtest::runUntil([&] { return e.Text().isEmpty(); }, 20s)) return echec(3, "not emptied");
    QGuiApplication::clipboard()->clear();
    toucheX("ctrl+v");
    toucheX("a");
    if (!orvtest::runUntil([&] { return e.Text() == QStringLiteral("a"); }, 20s)) return echec(3, "after a paste with no clipboard: " + e.Text());
    toucheX("BackSpace");
    if (!orvtest::runUntil([&] { return e.Text().isEmpty(); }, 20s)) return echec(3, "not emptied again");
    QGuiApplication::clipboard()->setText(texte(40000, 1));
    // The box comes once the paste is over, within the window's loop: answered from there.
    auto dit = std::make_shared<std::optional<QString>>();
    orvtest::quand([] { return dialogueMontre<QMessageBox>() != nullptr; },
                   [dit] {
                       *dit = dialogueMontre<QMessageBox>()->text();
                   },
                   30s);
    orvtest::quand([] { return dialogueMontre<QMessageBox>(true) != nullptr; }, [] { toucheX("Return"); }, 30s);
    toucheX("ctrl+v");
    if (!orvtest::runUntil([&] { return dit->has_value() && !dialogueMontre<QMessageBox>(); }, 40s))
        return echec(3, "no box at a paste past the limit, or it stayed");
    if (!(*dit)->contains(QStringLiteral("26")) || !(*dit)->contains(QStringLiteral("40000"))) return echec(3, "the box says " + **dit);
    if (!e.Text().isEmpty()) return echec(3, QStringLiteral("the field holds %1 characters").arg(e.Text().size()));
    if (!auClavier()) return echec(3, "the field does not take the keyboard again");
    const QString nom = texte(23, 3);
    QGuiApplication::clipboard()->setText(nom);
    toucheX("ctrl+v");
    QProcess::execute("xdotool", {"type", "--delay", "60", "fin"});
    if (!orvtest::runUntil([&] { return e.Text() == nom + QStringLiteral("fin"); }, 20s)) return echec(3, "the field holds " + e.Text());
    if (!clicSur(w.PushButton1.widget()) ||
        !orvtest::runUntil([] { return !WinCateBiblio::isOpen() || !WinCateBiblio::instance().Visible(); }, 20s))
        return echec(3, "not saved");
    if (!etat().dbLibrary) return echec(3, "no library base");
    std::printf("BIBLIOTHEQUE %s\n", etat().dbLibrary->DatabaseFile.string().c_str());
    std::fflush(stdout);
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

class ChampsCollesSousX : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
};

TEST_F(ChampsCollesSousX, EachFieldOfTheInspectorsPagesTakesEveryPasteAndKeepsEveryCharacter)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Champs.orvalune"));
    app().Quit(true);
    App::destroy();
    const orvtest::FinEnfant fin = orvtest::lancerEnfant("champsDeLInspecteurColles", {{"ORVTEST_DOSSIER", orvtest::q(scratch())}}, 300s);
    ASSERT_TRUE(fin.fini && !fin.crash && fin.code == 0)
        << (fin.crash ? "crashed" : fin.fini ? "exited " + std::to_string(fin.code) : "did not end") << "\n"
        << fin.erreurs.right(6000).toStdString();
    const fs::path base = scratch() / "Champs.orvalune" / "base";
    int vus = 0;
    for (const QString& l : QString::fromUtf8(fin.sortie).split(QLatin1Char('\n'))) {
        if (!l.startsWith(QStringLiteral("CHAMP "))) continue;
        const QStringList p = l.mid(6).split(QLatin1Char('|'));
        ASSERT_EQ(p.size(), 3) << l.toStdString();
        SCOPED_TRACE(p[0].toStdString());
        const QString lu = orvtest::sqlite3(base, p[1]);
        const QString voulu = attendu(p[2] == QLatin1String("1"));
        EXPECT_EQ(lu.size(), voulu.size());
        EXPECT_TRUE(lu == voulu) << lu.left(40).toStdString() << "…" << lu.right(10).toStdString();
        ++vus;
    }
    int tous = 0;
    for (const Page& page : pages(0)) tous += int(page.colonnes.size());
    EXPECT_EQ(vus, tous);
    EXPECT_EQ(orvtest::sqlite3(base, QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
}

TEST_F(ChampsCollesSousX, TheCommandFieldTakesEveryPasteWithNoProgramHoldingTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Champs.orvalune"));
    app().Quit(true);
    App::destroy();
    EXPECT_TRUE(orvtest::partieReussie("commandeColleeSansPressePapiers", scratch(), 300s));
}

TEST_F(ChampsCollesSousX, TheCategorysNameSaysItsLimitAtAPastePastItAndKeepsWhatFits)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Champs.orvalune"));
    app().Quit(true);
    App::destroy();
    const orvtest::FinEnfant fin = orvtest::lancerEnfant("nomDeCategorieColle", {{"ORVTEST_DOSSIER", orvtest::q(scratch())}}, 300s);
    ASSERT_TRUE(fin.fini && !fin.crash && fin.code == 0)
        << (fin.crash ? "crashed" : fin.fini ? "exited " + std::to_string(fin.code) : "did not end") << "\n"
        << fin.erreurs.right(6000).toStdString();
    const QStringList dit = QString::fromUtf8(fin.sortie).split(QLatin1Char('\n')).filter(QStringLiteral("BIBLIOTHEQUE "));
    ASSERT_EQ(dit.size(), 1);
    const fs::path base = dit.front().mid(13).toStdString();
    EXPECT_EQ(orvtest::sqlite3(base, QStringLiteral("select count(*) from categorie where nom='%1'").arg(texte(23, 3) + QStringLiteral("fin"))),
              QStringLiteral("1"));
}

}  // namespace

