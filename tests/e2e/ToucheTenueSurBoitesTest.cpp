// Return, Space and Escape held down on the program's boxes, through the X server's own repeats, as a hand holds
// a key (xdotool keydown, then keyup once the server has repeated it for a while): the box is answered once, and
// the repeats and the key's release reach no window under it. The database browser's refusal over « Commande
// SQL », the refusal of the slide's « Nom » in the inspector over the main window, the layer window's question
// before removing a layer that holds an annotation: after each, the field holds what it held, no second box came,
// the window under the box is still up, and the base read back with sqlite3 holds what it held. And a key held in
// « Nom » itself, whose press is refused: its one box stays for the user's next key, which answers it. Some of
// them again beside every core kept busy.

#include "CalqueSupprimable.h"
#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "NavigateurSousX.h"
#include "support/MachineOccupee.h"

#include "dialogs/WinDb.h"
#include "mainwindow/objects/WinCalque.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquetEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Tenues.orvalune"; }

// What the program hears of the keys and the boxes: each box shown, the presses of the key held as they reach
// a window (its repeats included), and whether its real release came, then a Shift's release.
struct Ecoute : QObject {
    const int touche;
    int boites = 0;
    int presses = 0;
    bool relachee = false;
    bool shiftRelache = false;
    explicit Ecoute(int t) : touche(t) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(o)) ++boites;
        if (!o->isWindowType() || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Shift && e->type() == QEvent::KeyRelease) shiftRelache = true;
        if (k->key() != touche) return false;
        if (e->type() == QEvent::KeyPress) ++presses;
        relachee = e->type() == QEvent::KeyRelease && !k->isAutoRepeat();
        return false;
    }
};

// ORVTEST_TOUCHE ("Return", "space", "Escape") held on the box that ORVTEST_BOITE brings, from the window with the
// keyboard: « navigateur », the browser's command refused (no such table); « nom », a letter typed into the
// slide's « Nom », which a rule of the base refuses; « calques », the remove half of the layer window's « − » on
// the rectangle's layer. « nomTenu »: the key held in « Nom » itself, whose first press the rule refuses. The
// key is let go once the server has repeated it some 40 times. Exits 0 once the box came once and went (for
// « nomTenu »: stayed, then went at a fresh Escape), no other came, the field holds what it held and the window
// is up; 2 when a step before failed, 3 when the box did not come or stayed, 6 when a second box came, 7 when the
// field changed, 8 when the window under the box went, 10 when the server gave no repeats, 4 when the run did not
// end.
ORVTEST_ENFANT(toucheTenueSurBoite)
{
    const orvtest::EnfantProgramme programme;
    const QString boite = qEnvironmentVariable("ORVTEST_BOITE");
    const QString touche = qEnvironmentVariable("ORVTEST_TOUCHE");
    const int qt = touche == QLatin1String("Return") ? Qt::Key_Return
                   : touche == QLatin1String("space") ? Qt::Key_Space
                                                       : Qt::Key_Escape;
    const bool tenuDansLeChamp = boite == QLatin1String("nomTenu");
    // Where the box comes from: the window that stays, what its field holds, and how the box comes.
    fw::Window* fenetre = nullptr;
    std::function<QString()> champ;
    std::function<void()> amener;
    if (boite == QLatin1String("navigateur")) {
        QPlainTextEdit* texte = navigateurOuvertX(paquetEssai());
        if (!texte) return 2;
        WinDb& w = WinDb::instance();
        fenetre = &w;
        if (!clicSur(texte->viewport()) ||
            !orvtest::runUntil([&] { return texte->hasFocus() && QGuiApplication::focusWindow() == w.widget()->windowHandle(); }, 20s))
            return echec(2, "the command field does not take the keyboard");
        const QString commande = QStringLiteral("insert into pas_la values (1)");
        toucheX("ctrl+a");
        QProcess::execute("xdotool", {"type", "--delay", "15", commande});
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == commande; }, 20s))
            return echec(2, "the field holds " + w.EditField1.Text());
        champ = [&w] { return w.EditField1.Text(); };
        amener = [&w] { clicSur(w.PushButton1.widget()); };
    } else if (boite == QLatin1String("calques")) {
        if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the package did not open");
        WinGen& g = WinGen::instance();
        clicX(pointX(g.cPlan.widget(), QPoint(g.cPlan.Width() - 30, g.cPlan.Height() - 30)));
        if (!orvtest::runUntil(clavierSurGen, 20s)) return echec(2, "the main window does not have the keyboard");
        int ligne = -1;
        if (const QString faute = orvtest::calquesSurLeRectangleX(20s, ligne); !faute.isEmpty()) return echec(2, faute);
        WinCalque& calques = WinCalque::instance();
        fenetre = &calques;
        // Each row as the window lists it, the picked one's mark aside (the box's answer sets it, or not): the
        // other rows' marks change at a « − » or « + » pressed again.
        champ = [&calques, ligne] {
            QString lignes;
            for (int r = 0; r < calques.ListBox1.ListCount(); ++r)
                lignes += calques.ListBox1.Cell(r, 1) + QLatin1Char(':') +
                          (r == ligne ? QString() : calques.ListBox1.Cell(r, 4)) + QLatin1Char(' ');
            return lignes;
        };
        amener = [&calques] {
            QWidget* moinsPlus = calques.AddRemoveButtons1.widget();
            clicSur(moinsPlus, QPoint(moinsPlus->width() * 3 / 4, moinsPlus->height() / 2));
        };
    } else {
        if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the package did not open");
        WinGen& g = WinGen::instance();
        fenetre = &g;
        g.AffProprDiapo(1);
        fw::EditField& nom = g.inspecteur.EditField3;
        if (!clicSur(nom.widget()) || !orvtest::runUntil([&nom] { return nom.hasFocus() && clavierSurGen(); }, 20s))
            return echec(2, "the slide's name has not the keyboard");
        champ = [&nom] { return nom.Text(); };
        amener = [] { QProcess::execute("xdotool", {"type", "K"}); };
    }
    const QString avant = champ();
    Ecoute ecoute(qt);
    int code = 0;
    const auto arret = [&code](int c, const QString& quoi) {
        code = echec(c, quoi);
        QCoreApplication::exit(c);
    };
    QPointer<QWidget> sous = fenetre->widget();
    // Each step once `pret` holds, from the event loop running then; the run fails with `c` when it does not
    // within `delai`.
    const auto quand = [&arret](std::function<bool()> pret, std::function<void()> etape, int c, const QString& quoi,
                                std::chrono::milliseconds delai) {
        const auto depuis = std::make_shared<QElapsedTimer>();
        depuis->start();
        orvtest::quand([pret, depuis, delai] { return pret() || depuis->elapsed() > delai.count(); },
                       [=] {
                           if (!pret()) return arret(c, quoi);
                           etape();
                       },
                       delai + 10s);
    };
    // Once the key is let go and its box gone: a Shift typed, whose release comes behind anything the held key
    // brought (a box shown from the event loop stops it here, its own loop running the checks); then nothing
    // changed.
    const auto verifier = [&] {
        ecoute.shiftRelache = false;
        toucheX("shift");
        quand([&] { return ecoute.shiftRelache || dialogueMontre<QMessageBox>() != nullptr; },
              [&] {
                  if (dialogueMontre<QMessageBox>() || ecoute.boites != 1)
                      return arret(6, QStringLiteral("%1 boxes came").arg(ecoute.boites));
                  if (!sous || !sous->isVisible()) return arret(8, "the window under the box went");
                  if (champ() != avant) return arret(7, QStringLiteral("« %1 », not « %2 »").arg(champ(), avant));
                  QCoreApplication::exit(0);
              },
              2, "the Shift typed did not come", 30s);
    };
    const auto relacher = [&] {
        executer("xdotool", {"keyup", touche});
        quand([&] { return ecoute.relachee; },
              [&] {
                  if (!tenuDansLeChamp) {
                      // Gone, or another came.
                      quand([&] { return !dialogueMontre<QMessageBox>() || ecoute.boites > 1; }, verifier, 3,
                            "the box stayed", 20s);
                      return;
                  }
                  // Its box waits for the user's next key.
                  if (!dialogueMontre<QMessageBox>()) return arret(3, "the box the held key brought went");
                  if (ecoute.boites != 1) return arret(6, QStringLiteral("%1 boxes came").arg(ecoute.boites));
                  toucheX("Escape");
                  quand([&] { return !dialogueMontre<QMessageBox>() || ecoute.boites > 1; }, verifier, 3,
                        "the box stayed at a fresh Escape", 20s);
              },
              2, "the key's release did not come", 20s);
    };
    const auto tenir = [&] {
        executer("xdotool", {"keydown", touche});
        quand([&] { return ecoute.presses > 40; }, relacher, 10, "the server repeated no key", 40s);
    };
    if (tenuDansLeChamp) {
        QTimer::singleShot(0, tenir);
    } else {
        quand([] { return dialogueMontre<QMessageBox>(true) != nullptr; }, tenir, 3, "no box came", 30s);
        QTimer::singleShot(0, amener);
    }
    const QObject filet;
    QTimer::singleShot(120000, &filet, [&] {
        arret(4, QStringLiteral("the run did not end: %1 boxes, %2 presses").arg(ecoute.boites).arg(ecoute.presses));
    });
    const int fin = QCoreApplication::exec();
    if (code != 0 || fin != 0) {
        App::destroy();
        return code != 0 ? code : fin;
    }
    // The layer window closed by its « Annuler », as the user leaves it.
    if (auto* calques = dynamic_cast<WinCalque*>(fenetre)) clicSur(calques->PushButton2.widget());
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

struct Tenue {
    const char* boite;
    const char* touche;
    bool occupee = false;  // beside every core kept busy: the program reads the server's events late, in batches
};
void PrintTo(const Tenue& t, std::ostream* os)
{
    *os << t.touche << " held on " << t.boite << (t.occupee ? ", on a busy machine" : "");
}

class ToucheTenueSurBoites : public orvtest::ProgrammeTest, public ::testing::WithParamInterface<Tenue> {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
    QString sql(const QString& requete) const { return orvtest::sqlite3(scratch() / "Tenues.orvalune" / "base", requete); }
    // Every row the roads may touch.
    QString lignes() const
    {
        return sql("select group_concat(name, ' ') from (select name from sqlite_master order by name)") +
               sql("select group_concat(id||':'||nom, ' ') from diapositives") +
               sql("select group_concat(id||':'||calque, ' ') from d1") +
               sql("select group_concat(id||':'||nom, ' ') from calques");
    }
};

TEST_P(ToucheTenueSurBoites, OneAnswerAndNothingReachesTheWindowUnderTheBox)
{
    const Tenue t = GetParam();
    ASSERT_NO_FATAL_FAILURE(orvtest::projetACalqueSupprimable(scratch() / "Tenues.orvalune"));
    app().Quit(true);
    App::destroy();
    // Another program's rule: no new name for a slide.
    sql("create trigger nom_fige before update of nom on diapositives begin select raise(abort, 'nom figé'); end");
    const QString avant = lignes();
    ASSERT_FALSE(avant.isEmpty());
    std::optional<orvtest::MachineOccupee> occupee;
    if (t.occupee) occupee.emplace();
    const orvtest::FinEnfant f = orvtest::lancerEnfant(
        "toucheTenueSurBoite",
        {{QStringLiteral("ORVTEST_DOSSIER"), orvtest::q(scratch())},
         {QStringLiteral("ORVTEST_BOITE"), QString::fromLatin1(t.boite)},
         {QStringLiteral("ORVTEST_TOUCHE"), QString::fromLatin1(t.touche)}},
        150s);
    occupee.reset();
    ASSERT_TRUE(f.fini) << f.erreurs.right(6000).toStdString();
    ASSERT_FALSE(f.crash) << f.erreurs.right(6000).toStdString();
    EXPECT_EQ(f.code, 0) << f.erreurs.right(6000).toStdString();
    EXPECT_EQ(lignes(), avant);
    EXPECT_EQ(sql("pragma integrity_check"), "ok");
}

std::vector<Tenue> tenues()
{
    std::vector<Tenue> t;
    for (const char* boite : {"navigateur", "nom", "calques"})
        for (const char* touche : {"Return", "space", "Escape"}) t.push_back({boite, touche});
    t.push_back({"nomTenu", "space"});
    for (const Tenue& o : {Tenue{"navigateur", "Return"}, Tenue{"nom", "space"}, Tenue{"calques", "space"},
                           Tenue{"nomTenu", "space"}})
        t.push_back({o.boite, o.touche, true});
    return t;
}

INSTANTIATE_TEST_SUITE_P(Table, ToucheTenueSurBoites, ::testing::ValuesIn(tenues()),
                         [](const ::testing::TestParamInfo<Tenue>& i) {
                             return std::string(i.param.boite) + "_" + i.param.touche +
                                    (i.param.occupee ? "_occupee" : "");
                         });

}  // namespace
