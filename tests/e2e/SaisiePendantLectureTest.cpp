// Names typed into the inspector while playback goes on into the next slide, in the program run as main runs it,
// the mouse and the keys through the X server (xdotool, a key at a time): a slide's « Nom », a marker's, a
// cursor's x and an annotation's « Nom », each typed in part with playback stopped just before the next slide,
// playback then started from the Navigation menu (which leaves the keys in the field), the rest typed once the
// next slide is current, then Return. Each object keeps its own value and the typed one is on the object it was
// typed for, read back from the base with sqlite3 once the program has quit; after Return the slide page shows the
// slide playback reached. Bare and under openbox (tests/CMakeLists.txt).

#include "EnfantProgramme.h"
#include "BaseAttendue.h"
#include "EnfantSousX.h"
#include "ObjetsDuPlan.h"

#include "support/Enfants.h"
#include "support/ProjectFixtures.h"

#include "model/dict.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

// Where playback is started, before the second slide.
constexpr double kDepart = 0.6;

// What the user types, through the X server, a key at a time.
void taperX(const char* texte)
{
    QProcess::execute("xdotool", {"type", "--delay", "120", QString::fromLatin1(texte)});
}

// What the base must hold once the program has quit.
void attendre(const QString& sql, const QString& valeur) { annoncerAttendu(sql, valeur); }

QString valeur(const QString& sql) { return orvtest::valeurProjet(sql); }

// One object's field typed across the change of slide.
struct Saisie {
    const char* nom;
    std::function<bool(WinGen&)> montrer;  // its page shown, as the user chooses the object
    const char* champ;
    bool effacer;                          // the field emptied first (a field of four digits)
    QString ligne;                         // the typed value's select
    QString autre;                         // a select of what the typing leaves alone (empty: none)
};

int saisir(WinGen& g, const Saisie& s)
{
    const QString ici = QString::fromLatin1(s.nom);
    app().m->Time(kDepart);
    g.MdiapoEnCours();
    if (g.diapo != dict::diapoListe.front()) return echec(3, ici + ": not on the first slide");
    if (!s.montrer(g)) return echec(3, ici + ": its page is not shown");
    auto* champ = dynamic_cast<fw::EditField*>(g.control(QString::fromLatin1(s.champ)));
    if (!champ || !clicSur(champ->widget()) || !orvtest::runUntil([&] { return champ->hasFocus(); }, 20s))
        return echec(3, ici + ": the field has not the keyboard");
    toucheX("End");
    if (s.effacer)
        for (int i = 0; i < 4; ++i) toucheX("BackSpace");
    const QString debut = s.effacer ? QString() : valeur(s.ligne);
    const QString autre = s.autre.isEmpty() ? QString() : valeur(s.autre);
    const char* avant = s.effacer ? "12" : "AB";
    const char* apres = s.effacer ? "3" : "CD";
    const QString tape = debut + QString::fromLatin1(avant) + QString::fromLatin1(apres);
    taperX(avant);
    if (!orvtest::runUntil([&] { return champ->Text() == debut + QString::fromLatin1(avant); }, 20s))
        return echec(3, ici + ": typed before, the field shows " + champ->Text());
    // Playback started just before the next slide; the keys stay in the field.
    if (!choisirX("Mlecture") || !orvtest::runUntil([&] { return g.lecture; }, 20s))
        return echec(3, ici + ": Lecture did not play");
    if (!orvtest::runUntil([&] { return g.diapo != dict::diapoListe.front(); }, 20s))
        return echec(3, ici + ": playback did not reach the next slide");
    if (!orvtest::runUntil([&] { return clavierSurGen() && champ->hasFocus(); }, 20s))
        return echec(3, ici + ": the keyboard left the field");
    taperX(apres);
    if (!orvtest::runUntil([&] { return champ->Text() == tape; }, 20s))
        return echec(3, ici + ": typed after, the field shows " + champ->Text());
    toucheX("Return");
    if (!orvtest::runUntil([] { return !fw::EditField::typingField(); }, 20s)) return echec(3, ici + ": Return ended nothing");
    if (s.champ == QLatin1String("EditField3") &&
        !orvtest::runUntil([&] { return champ->Text() == valeur(QStringLiteral("select nom from diapositives where id=%1").arg(g.diapo)); }, 20s))
        return echec(3, ici + ": the page does not show the slide reached");
    if (!orvtest::runUntil([&] { return !g.lecture; }, 20s)) return echec(3, ici + ": playback did not end");
    attendre(s.ligne, tape);
    if (!s.autre.isEmpty()) attendre(s.autre, autre);
    return 0;
}

ORVTEST_ENFANT(saisiePendantLecture)
{
    const orvtest::EnfantProgramme programme;
    WinGen* g = nullptr;
    if (const int code = preparerObjets(g, "Saisie.orvalune")) return code;
    const int diapo = dict::diapoListe.front();
    const int suivante = dict::diapoListe.back();
    const int marqueur = dict::marqueurListe.back();
    const int curseur = dict::curseurListe.back();
    const int rectangle = g->annoSelect;
    // The plan's corner is bare: a click there shows the slide page.
    const auto planNu = [](WinGen& w) {
        return clicSur(w.cPlan.widget(), QPoint(w.cPlan.Width() - 40, w.cPlan.Height() - 40)) &&
               orvtest::runUntil([&] { return w.inspecteur.PagePanel1.Value() == 5; }, 20s);
    };
    const Saisie saisies[] = {
        {"slide", planNu, "EditField3", false, QStringLiteral("select nom from diapositives where id=%1").arg(diapo),
         QStringLiteral("select nom from diapositives where id=%1").arg(suivante)},
        {"marker",
         [marqueur](WinGen& w) {
             w.marqueur = marqueur;
             w.AffProprMarqueurs(marqueur);
             return w.inspecteur.PagePanel1.Value() == 6;
         },
         "EditField5", false, QStringLiteral("select nom from marqueurs where id=%1").arg(marqueur), {}},
        {"cursor",
         [curseur](WinGen& w) {
             w.curseurSelect = curseur;
             w.AffProprCurseur(curseur);
             return w.inspecteur.PagePanel1.Value() == 8;
         },
         "EditField15", true, QStringLiteral("select x from curseur where id=%1").arg(curseur), {}},
        {"annotation",
         [rectangle](WinGen& w) {
             w.annoSelect = rectangle;
             w.AffproprAnnotations(rectangle);
             return w.inspecteur.PagePanel1.Value() == 1;
         },
         "EditField1", false, QStringLiteral("select nom from d%1 where id=%2").arg(diapo).arg(rectangle), {}},
    };
    for (const Saisie& s : saisies)
        if (const int code = saisir(*g, s)) return code;
    return orvtest::jusquALaFin([] {
        if (!choisirX("FileQuit")) QCoreApplication::exit(5);
    });
}

class SaisiePendantLecture : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
};

TEST_F(SaisiePendantLecture, EachNameTypedAcrossTheNextSlideStaysOnTheObjectItWasTypedFor)
{
    EXPECT_EQ(relireAttendus("saisiePendantLecture", scratch(), scratch() / "Saisie.orvalune" / "base", 240s), 5)
        << "the slide, the next slide, the marker, the cursor and the annotation";
}

}  // namespace
