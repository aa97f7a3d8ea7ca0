#include "mainwindow/inspector/TempsAnno.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "model/dict.h"
#include "texts/tradInspecteur.h"

#include "framework/db/Database.h"
#include "framework/media/Movie.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/EditField.h"

namespace tempsAnno {

namespace {

// The first row's first column of a select with one bound time, or nothing.
std::optional<double> premier(fw::Database& db, const QString& sql, double t)
{
    auto st = db.Prepare(sql);
    if (!st) return std::nullopt;
    auto rs = st->SQLSelect(fw::Variant(t));
    if (!rs || rs->EOF_()) return std::nullopt;
    return rs->IdxField(1).DoubleValue();
}

// One stored time of the annotation (debut or fin).
std::optional<double> temps(fw::Database& db, const Repere& r, const char* colonne)
{
    auto rs = db.SQLSelect(QStringLiteral("select %1 from %2 where id=%3")
                               .arg(QLatin1String(colonne), r.table())
                               .arg(r.id));
    if (!rs || rs->EOF_()) return std::nullopt;
    return rs->IdxField(1).DoubleValue();
}

// The end of the current slide: the first slide starting more than the margin after it, or the sound's end.
std::optional<double> finDiapo(fw::Database& db, const Repere& r)
{
    auto st = db.Prepare(QStringLiteral("select debut from diapositives where debut>? order by debut asc limit 1"));
    if (!st) return std::nullopt;
    auto rs = st->SQLSelect(fw::Variant(r.debutDiapo + marge));
    if (!rs) return std::nullopt;
    return rs->EOF_() ? r.dureeMax : rs->IdxField(1).DoubleValue();
}

template <class T>
T* controle(const WinGen& w, const char* nom)
{
    return dynamic_cast<T*>(w.control(QString::fromLatin1(nom)));
}

// Where the sonogram page shown puts a time, in page units (as the time fields store it).
double unites(double t)
{
    return gen::reglePageSona().unites(t);
}

// The start or the end at the play position, only on the right side of the other end as its field shows it
// (compared in the movie's whole units).
void aLaLecture(WinGen& w, bool debut)
{
    Repere r;
    if (!repere(w, r) || !etat().m) return;
    const auto* autre = controle<fw::EditField>(w, debut ? "EditField43" : "EditField42");
    if (!autre) return;
    const double c = etat().m->TimeMBS();
    const double borne = dict::soundPlayerPosition(WinGen::timeStringDouble(autre->Text()));
    if (debut ? !(c < borne) : !(borne < c)) return;
    const double t = dict::soundPlayerPosition(-1) - r.base();
    if (debut) ecrire(w, t, std::nullopt);
    else ecrire(w, std::nullopt, t);
}

}  // namespace

QString Repere::table() const
{
    return sonagramme ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(diapo);
}

namespace {

// The nearest mark of a menu row before (or after) t: a slide's start, a cursor, a marker, or the end (or the
// start) of an annotation of the same table. Nothing for another row or a failed select.
std::optional<double> voisin(fw::Database& db, const Repere& r, int ligne, bool avant, double t)
{
    static const char* const tables[] = {"diapositives", "curseur", "marqueurs"};
    static const char* const colonnes[] = {"debut", "date", "date"};
    if (ligne < 0 || ligne > 3) return std::nullopt;
    const QString table = ligne == 3 ? r.table() : QString::fromLatin1(tables[ligne]);
    const QString colonne = QString::fromLatin1(ligne == 3 ? (avant ? "fin" : "debut") : colonnes[ligne]);
    return premier(db, QStringLiteral("select %1 from %2 where %1%3? order by %1 %4 limit 1")
                           .arg(colonne, table, avant ? QStringLiteral("<") : QStringLiteral(">"),
                                avant ? QStringLiteral("desc") : QStringLiteral("asc")),
                   t);
}

}  // namespace

std::optional<double> debutPrecedent(fw::Database& db, const Repere& r, int ligne)
{
    if (ligne < 0 || ligne > 3) return std::nullopt;
    const auto s = temps(db, r, "debut");
    if (!s) return std::nullopt;
    const double B = r.base();
    // The annotations' ends count up to the margin after the start; the other marks strictly before it.
    if (ligne == 3) return voisin(db, r, ligne, true, *s + marge);
    const auto v = voisin(db, r, ligne, true, *s + B);
    // A cursor or marker before the current slide is not its own.
    if (!v || (ligne > 0 && !(*v > r.debutDiapo))) return std::nullopt;
    return *v - B;
}

std::optional<double> finSuivante(fw::Database& db, const Repere& r, int ligne)
{
    const auto L = finDiapo(db, r);
    if (!L || ligne < 0 || ligne > 3) return std::nullopt;
    const auto e = temps(db, r, "fin");
    if (!e) return std::nullopt;
    const double B = r.base();
    // Every mark counts from the margin before the end.
    if (ligne == 3) return voisin(db, r, ligne, false, *e - marge);
    const auto v = voisin(db, r, ligne, false, *e + B - marge);
    // A cursor or marker past the current slide is not its own.
    if (!v || (ligne > 0 && !(*v < *L))) return std::nullopt;
    return *v - B;
}

std::optional<std::pair<double, double>> etendue(fw::Database& db, const Repere& r)
{
    if (r.sonagramme) {
        if (!temps(db, r, "debut")) return std::nullopt;
        const double debut = double(r.page - 1) * r.taillePage;
        const double fin = debut + r.taillePage < r.dureeMax ? debut + r.taillePage : r.dureeMax;
        return std::pair(debut, fin);
    }
    const auto s = temps(db, r, "debut");
    if (!s) return std::nullopt;
    const double S = r.debutDiapo, X = *s + S;
    if (const auto apres = voisin(db, r, 0, false, X))
        return std::pair(0.0, *apres - S);
    // Last slide: to the sound's end, from the slide before the start, or from the current slide when every
    // slide starts at the start itself.
    const auto avant = voisin(db, r, 0, true, X);
    return std::pair(avant ? *avant - S : 0.0, r.dureeMax - S);
}

bool repere(const WinGen& w, Repere& r)
{
    cycleAnno::Cible c;
    if (!cycleAnno::cible(w, c)) return false;
    AppState& a = etat();
    // The annotations' track locked: its times stay.
    if (a.lockScenario[2]) return false;
    r.sonagramme = c.sonagramme;
    // The annotation's own slide (the current one, unless playback went on since the page was filled).
    r.diapo = c.sonagramme ? w.diapo : c.diapo;
    r.id = c.id;
    r.dureeMax = a.dureeMax;
    r.page = w.SonagrammeEnCours;
    r.taillePage = a.SonnaTaillePage;
    r.debutDiapo = w.debutDiapoEnCours;
    // The slide's row is the truth of its start (a slide moved since it became current).
    auto rs = a.dbProjet->SQLSelect(QStringLiteral("select debut from diapositives where id=%1").arg(r.diapo));
    if (rs && !rs->EOF_()) r.debutDiapo = rs->IdxField(1).DoubleValue();
    return true;
}

bool ecrire(WinGen& w, std::optional<double> debut, std::optional<double> fin)
{
    Repere r;
    if (!repere(w, r) || (!debut && !fin)) return false;
    // The page's scale as it is now: the callbacks run before anything repaints.
    auto facteur = [](double t) { return unites(t); };
    struct Nouveau {
        double debut = 0, fin = 0, x = 0, w = 0;
    };
    auto n = std::make_shared<Nouveau>();
    cycleAnno::Edition e;
    e.lieu = debut && fin ? "debut,fin" : debut ? "debut" : "fin";
    e.colonnes = QStringLiteral("debut,fin");
    e.colonnesSona = QStringLiteral("debut,fin,x,w");
    e.reconstruirePlan = false;
    e.listeAnno = true;
    e.scenario = true;
    e.ecrire = [=](fw::RecordSet& rs, const cycleAnno::Cible& c) {
        n->debut = debut ? *debut : rs.IdxField(1).DoubleValue();
        n->fin = fin ? *fin : rs.IdxField(2).DoubleValue();
        // A span must stay a span.
        if (!(n->debut < n->fin)) return false;
        rs.IdxField(1).SetDoubleValue(n->debut);
        rs.IdxField(2).SetDoubleValue(n->fin);
        if (c.sonagramme) {
            n->x = debut ? facteur(n->debut) : rs.IdxField(3).DoubleValue();
            n->w = facteur(n->fin) - n->x;
            rs.IdxField(3).SetDoubleValue(n->x);
            rs.IdxField(4).SetDoubleValue(n->w);
        }
        return true;
    };
    e.miroir = [=](dict::Record& rec, const cycleAnno::Cible& c) {
        rec.setValue(8, fw::Variant(n->debut));
        rec.setValue(9, fw::Variant(n->fin));
        if (c.sonagramme) {
            rec.setValue(4, fw::Variant(n->x));
            rec.setValue(6, fw::Variant(n->w));
        }
    };
    if (!cycleAnno::executer(w, e)) return false;
    w.AffproprAnnotations(r.id);
    return true;
}

void BevelButton56_Action(WinGen& w)
{
    Repere r;
    const auto* b = controle<fw::BevelButton>(w, "BevelButton56");
    if (!b || !repere(w, r)) return;
    if (const auto t = debutPrecedent(*etat().dbProjet, r, b->MenuValue())) ecrire(w, *t, std::nullopt);
}

void BevelButton107_Action(WinGen& w)
{
    Repere r;
    const auto* b = controle<fw::BevelButton>(w, "BevelButton107");
    if (!b || !repere(w, r)) return;
    if (const auto t = finSuivante(*etat().dbProjet, r, b->MenuValue())) ecrire(w, std::nullopt, *t);
}

void BevelButton57_Action(WinGen& w)
{
    Repere r;
    if (!repere(w, r)) return;
    if (const auto s = etendue(*etat().dbProjet, r)) ecrire(w, s->first, s->second);
}

void BevelButton113_Action(WinGen& w) { aLaLecture(w, true); }
void BevelButton114_Action(WinGen& w) { aLaLecture(w, false); }

}  // namespace tempsAnno
