// The main window's switches whose write is a row of the base, under a rule of the base that refuses the write
// (a box, answered with Return) or rewrites it (no box): the track heads' eyes (markers, cursors, pictures,
// annotations) and locks, Affichage ▸ Masquer les marqueurs, the excerpt button, Affichage ▸ Guides and a wheel zoom
// of the plan, each through the X server in one run of the program as main runs it; after each, what the window
// shows (the switch, the menu's caption, the zoom's slider) is what the base holds, read with sqlite3 while the
// program runs.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"

#include "stores/AppState.h"
#include "texts/tradErreurs.h"
#include "texts/tradMenuWinGen.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquetEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Reglages.orvalune"; }
QString sql(const QString& requete) { return orvtest::sqlite3(paquetEssai() / "base", requete); }

// The caption of a menu item of the bar, as the menu shows it.
QString legende(const char* nom)
{
    fw::MenuItem* m = app().menuBar().Child(QString::fromLatin1(nom));
    return m ? m->action()->text() : QString();
}

// A switch of the window: its row of the base (an info row, or the slide's zoom), how the user turns it, and what
// the window shows of it.
struct Interrupteur {
    const char* nom;
    QString ligne;  // the row's value, as a select gives it
    QString table, quand;  // the trigger's table and condition
    QString reecrire;      // the statement that writes the row back as it was
    std::function<void()> geste;
    std::function<QString()> montre;  // what the window shows, written as the base writes the row
    std::function<bool()> fait;       // the gesture's write done
};

int essayer(const Interrupteur& s, bool refus)
{
    const QString ici = QString::fromLatin1(s.nom) + (refus ? " refused" : " rewritten");
    const QString avant = sql(s.ligne).toLower();
    if (avant.isEmpty()) return echec(2, ici + ": no row");
    if (s.montre() != avant) return echec(2, ici + ": the window shows " + s.montre() + " before, the base " + avant);
    const QString regle = refus ? QStringLiteral("select raise(abort, 'réglage figé');") : s.reecrire;
    sql(QStringLiteral("create trigger regle %1 update %2 when %3 begin %4 end")
            .arg(refus ? "before" : "after", s.table, s.quand, regle));
    if (refus) {
        const std::optional<QString> texte = uneBoiteX(s.geste);
        if (!texte) return echec(3, ici + ": no box, or it stayed");
        if (!texte->contains(tradErreurs::TrefusDeclencheur().arg("réglage figé")))
            return echec(3, ici + ": the box says " + *texte);
    } else {
        s.geste();
        if (!orvtest::runUntil(s.fait, 20s)) return echec(3, ici + ": the write did not come");
        orvtest::runUntil([] { return false; }, 100ms);
        if (QApplication::activeModalWidget()) return echec(3, ici + ": a box came");
    }
    sql("drop trigger regle");
    const QString base = sql(s.ligne).toLower();
    if (base != avant) return echec(3, ici + ": the base holds " + base + ", not " + avant);
    if (s.montre() != base) return echec(3, ici + ": the window shows " + s.montre() + ", the base " + base);
    return 0;
}

ORVTEST_ENFANT(reglagesRelus)
{
    const orvtest::EnfantProgramme programme;
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the package did not open");
    WinGen& g = WinGen::instance();
    AppState& a = etat();
    const auto texte = [](bool v) { return QString::fromLatin1(v ? "true" : "false"); };
    const auto info = [](int id) { return QStringLiteral("select valeur from info where id=%1").arg(id); };
    const auto quandInfo = [](int id) { return QStringLiteral("new.id=%1").arg(id); };
    const auto remettre = [](int id, const QString& v) {
        return QStringLiteral("update info set valeur='%1' where id=%2;").arg(v).arg(id);
    };
    // Each press of the left button the window system hands over, for the gestures whose write leaves no trace.
    const Presses presses;
    int avant = 0;
    const auto clic = [&](QWidget* w) {
        return [&, w] {
            avant = presses.nombre;
            clicSur(w);
        };
    };
    const auto clicFait = [&] { return presses.nombre > avant && !(QGuiApplication::mouseButtons() & Qt::LeftButton); };
    const auto menu = [&](const char* nom) {
        return [&, nom] {
            avant = presses.nombre;
            choisirX(nom);
        };
    };
    const auto menuFait = [&] { return presses.nombre >= avant + 2 && !QApplication::activePopupWidget(); };
    const QString marqueurs = texte(a.eyeScenario[0]);
    const int zoom = g.zoomDiapo.value;
    const QPoint plan = pointX(g.cPlan.widget(), QPoint(g.cPlan.Width() / 2, g.cPlan.Height() / 2));
    const std::vector<Interrupteur> table{
        {"the markers' eye", info(69), "on info", quandInfo(69), remettre(69, marqueurs), clic(g.Canvas24.widget()),
         [&] { return texte(a.eyeScenario[0]); }, clicFait},
        {"Affichage > Masquer les marqueurs", info(69), "on info", quandInfo(69), remettre(69, marqueurs),
         menu("mAffMaqueur"),
         [&] {
             // The caption offers the other way.
             const bool montres = legende("mAffMaqueur") == tradMenuWinGen::Taff7();
             return montres == a.eyeScenario[0] ? texte(montres) : QStringLiteral("caption %1").arg(legende("mAffMaqueur"));
         },
         menuFait},
        {"the markers' lock", info(64), "on info", quandInfo(64), remettre(64, texte(a.lockScenario[0])),
         clic(g.Canvas2.widget()), [&] { return texte(a.lockScenario[0]); }, clicFait},
        {"the annotations' lock", info(66), "on info", quandInfo(66), remettre(66, texte(a.lockScenario[2])),
         clic(g.Canvas4.widget()), [&] { return texte(a.lockScenario[2]); }, clicFait},
        {"the cursors' eye", info(14), "on info", quandInfo(14), remettre(14, texte(a.eyeScenario[3])),
         clic(g.Canvas27.widget()), [&] { return texte(a.eyeScenario[3]); }, clicFait},
        {"the pictures' eye", info(10), "on info", quandInfo(10), remettre(10, texte(a.eyeScenario[4])),
         clic(g.Canvas7.widget()), [&] { return texte(a.eyeScenario[4]); }, clicFait},
        {"the annotations' eye", info(12), "on info", quandInfo(12), remettre(12, QString::number(a.eyeAnno)),
         clic(g.Canvas26.widget()), [&] { return QString::number(a.eyeAnno); }, clicFait},
        {"the excerpt button", info(85), "on info", quandInfo(85), remettre(85, texte(a.debutFinActive)),
         clic(g.BevelButton91.widget()),
         [&] {
             return g.BevelButton91.Value() == a.debutFinActive ? texte(a.debutFinActive) : QStringLiteral("button apart");
         },
         clicFait},
        {"Affichage > Guides", info(47), "on info", quandInfo(47), remettre(47, texte(g.inspecteur.CheckBox38.Value())),
         menu("MafficheGuides"),
         [&] {
             // The caption offers the other way.
             const bool montres = legende("MafficheGuides") == tradMenuWinGen::Tg3();
             return montres == g.inspecteur.CheckBox38.Value() ? texte(montres)
                                                               : QStringLiteral("caption %1").arg(legende("MafficheGuides"));
         },
         menuFait},
        {"the wheel's zoom", QStringLiteral("select zoom from diapositives where id=1"), "of zoom on diapositives",
         "new.id=1", QStringLiteral("update diapositives set zoom=%1 where id=1;").arg(zoom),
         [&] {
             const QString x = QString::number(plan.x()), y = QString::number(plan.y());
             QProcess::execute("xdotool", {"mousemove", x, y, "click", "--repeat", "5", "--delay", "20", "4"});
         },
         [&] { return QString::number(g.zoomDiapo.value); },
         [&, arme = std::make_shared<bool>(false)] {
             // Armed by the wheel, then written.
             if (g.palette.tenrZoom.mode() != 0) *arme = true;
             return *arme && g.palette.tenrZoom.mode() == 0;
         }},
    };
    for (const Interrupteur& s : table)
        for (const bool refus : {true, false})
            if (const int code = essayer(s, refus)) return code;
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

class ReglagesRelusSousX : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
};

TEST_F(ReglagesRelusSousX, EverySwitchWhoseWriteTheBaseRefusesOrRewritesShowsTheBasesValue)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Reglages.orvalune"));
    app().Quit(true);
    App::destroy();
    ASSERT_TRUE(orvtest::partieReussie("reglagesRelus", scratch(), 240s));
}

}  // namespace
