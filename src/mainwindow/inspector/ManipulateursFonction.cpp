// The function page's time rows, position fields and own colours.

#include "mainwindow/inspector/ManipulateursFonction.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/inspector/EcritureFonction.h"
#include "mainwindow/inspector/ManipulateursAnno.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/media/Movie.h"

namespace {

// The function the page was filled with when an edit of it may run now: the project open and not locked, an id
// with a record. The id's row is the writers' to find.
bool cible(const WinGen& w, int& id)
{
    if (!etatExiste()) return false;
    const AppState& a = etat();
    if (a.editionVerrouillee() || !a.dbProjet) return false;
    id = w.inspecteurFonction.fonctionAffichee;
    return id > 0 && dict::fProprietes.has(id);
}

// Whether the function still has its row (deleted meanwhile: no write, no field changed).
bool ligneExiste(int id)
{
    auto rs = etat().dbProjet->SQLSelect(QStringLiteral("select id from fonctions where id=") + QString::number(id));
    return rs && !rs->EOF_();
}

// The view shown repainted with its background erased (no shape rebuilt).
void peindreVue(WinGen& w)
{
    cycleAnno::Cible c;
    c.sonagramme = etat().sonnaAffichage;
    cycleAnno::reconstruireEtPeindre(w, c, false, false);
}

// The first row's first column of a select with one bound time.
std::optional<double> premier(fw::Database& db, const char* sql, double t)
{
    auto st = db.Prepare(QString::fromLatin1(sql));
    if (!st) return std::nullopt;
    auto rs = st->SQLSelect(fw::Variant(t));
    if (!rs || rs->EOF_()) return std::nullopt;
    return rs->IdxField(1).DoubleValue();
}

// ---- Times.

// A time field's text stored as the start or the end, while the start stays strictly before the end.
void stockerTemps(WinGen& w, bool debut)
{
    if (w.affBlock) return;
    int id = 0;
    if (!cible(w, id)) return;
    InspecteurFonction& p = w.inspecteurFonction;
    const double s = WinGen::timeStringDouble(p.EditField422.Text());
    const double e = WinGen::timeStringDouble(p.EditField431.Text());
    if (!(s < e)) return;
    const double t = debut ? s : e;
    if (!ecritureFonction::colonneFonction(id, debut ? "debut" : "fin", debut ? 18 : 19, fw::Variant(t))) return;
    dict::listeFonctions(w.diapo);
    AppState& a = etat();
    if (a.sonnaAffichage && debut) {
        // The box on the sonogram page follows the start; the x field shows it without writing it (xS keeps
        // its column until the next page change recomputes every function's).
        const double xs = gen::reglePageSona().unites(t);
        dict::fProprietes.ref(id).setValue(33, fw::Variant(xs));
        const bool avant = w.affBlock;
        w.affBlock = true;
        p.EditField19.setText(QString::number(xs));
        w.affBlock = avant;
    }
    peindreVue(w);
    w.cScenario.Refresh();
    cycleAnno::annuler(w, false);
}

// An arrow's step of its field; a locked project keeps the shown time too.
void pas(temps& champ, bool haut)
{
    if (!etatExiste() || etat().editionVerrouillee()) return;
    if (haut) champ.up();
    else champ.down();
}

// The button's exact time (play position, neighbour's time) into its row: the field shows it cut to hundredths
// and stores that through its own text change first; the column and the record then keep the exact value.
bool poserTemps(WinGen& w, int id, bool debut, double t)
{
    InspecteurFonction& p = w.inspecteurFonction;
    temps& champ = debut ? p.EditField422 : p.EditField431;
    champ.setText(WinGen::timeDoubleString(t));
    champ.setEnabled(true);
    if (!ecritureFonction::colonneFonction(id, debut ? "debut" : "fin", debut ? 18 : 19, fw::Variant(t))) return false;
    dict::listeFonctions(w.diapo);
    w.cScenario.Refresh();
    cycleAnno::annuler(w, false);
    return true;
}

// "↓": the play position, only on the right side of the other row's time as its field shows it (compared in
// the movie's whole units), or with that field empty.
void aLaLecture(WinGen& w, bool debut)
{
    int id = 0;
    if (!cible(w, id) || !etat().m) return;
    InspecteurFonction& p = w.inspecteurFonction;
    const double u = etat().m->TimeMBS();
    const QString autre = (debut ? p.EditField431 : p.EditField422).Text();
    if (!autre.isEmpty()) {
        const double borne = WinGen::SoundPlayerPosition(WinGen::timeStringDouble(autre));
        if (debut ? !(u < borne) : !(borne < u)) return;
    }
    if (!ligneExiste(id)) return;
    if (poserTemps(w, id, debut, WinGen::SoundPlayerPosition(-1))) (debut ? p.UpDownArrows6 : p.UpDownArrows7).setEnabled(true);
}

// "↳" and "↵": the neighbouring function's time.
void versVoisin(WinGen& w, bool debut)
{
    int id = 0;
    if (!cible(w, id)) return;
    fw::Database& db = *etat().dbProjet;
    auto rs = db.SQLSelect(QStringLiteral("select debut,fin from fonctions where id=") + QString::number(id));
    if (!rs || rs->EOF_()) return;
    const double s = rs->IdxField(1).DoubleValue(), e = rs->IdxField(2).DoubleValue();
    rs.reset();
    const auto v = debut ? manipFonction::finPrecedente(db, s) : manipFonction::debutSuivant(db, s);
    if (!v) return;
    // A neighbour without an end gives no start, and a start must stay before a set end.
    if (debut && (*v <= -1 || (e > -1 && !(*v < e)))) return;
    poserTemps(w, id, debut, *v);
}

// ---- Position and colours.

// The x field (plan box), or the y field of the view shown: the typed number and the far edge from the stored
// size, in one write.
void stockerPosition(WinGen& w, bool x)
{
    if (w.affBlock) return;
    int id = 0;
    if (!cible(w, id)) return;
    const bool sona = !x && etat().sonnaAffichage;
    const char* colonnes = x ? "x,x2,w" : sona ? "yS,y2S,hS" : "y,y2,h";
    const int cle = x ? 20 : sona ? 34 : 21, cleFin = x ? 24 : sona ? 38 : 25;
    const fw::EditField& champ = x ? w.inspecteurFonction.EditField19 : w.inspecteurFonction.EditField20;
    const int n = fw::toInt(fw::Val(champ.Text()));
    int fin = 0;
    bool refusee = false;
    cycleAnno::Relu relu = cycleAnno::Relu::Telle;
    const auto remplir = [&w, id] { w.AffproprFonctions(id, true); };
    if (!cycleAnno::ecrireLigne(QStringLiteral("select %1 from fonctions where id=%2").arg(QLatin1String(colonnes)).arg(id),
                                [&](fw::RecordSet& rs) {
                                    rs.IdxField(1).SetIntegerValue(n);
                                    fin = n + rs.IdxField(3).IntegerValue();
                                    rs.IdxField(2).SetIntegerValue(fin);
                                    return true;
                                },
                                colonnes, &refusee, &relu)) {
        if (refusee) cycleAnno::remontrer(remplir);
        return;
    }
    if (!cycleAnno::relueGardee(w, relu, QString::fromLatin1(colonnes))) return cycleAnno::remontrer(remplir);
    dict::Record& r = dict::fProprietes.ref(id);
    r.setValue(cle, fw::Variant(double(n)));
    r.setValue(cleFin, fw::Variant(fin));
    // Rewritten as written: the model holds the row the base kept, and the page shows it.
    cycleAnno::prendreReecrite(relu, QStringLiteral("fonctions"), id, dict::fProprietes, remplir);
    // The painters place the symbol by the record: no rebuild, and the time line shows no position.
    peindreVue(w);
    cycleAnno::annuler(w, false);
}

// One of the function's own colour columns, then its symbol rebuilt in the colours now in force.
void stockerPropre(WinGen& w, const char* colonne, int cle, const fw::Variant& v)
{
    int id = 0;
    if (!cible(w, id)) return;
    if (!ecritureFonction::ecrireFonction(w, id, colonne, cle, v)) return;
    peindreVue(w);
    // The functions track draws each function in its text colour.
    w.cScenario.Refresh();
}

}  // namespace

namespace manipFonction {

std::optional<double> finPrecedente(fw::Database& db, double debut)
{
    return premier(db, "select fin from fonctions where debut<? order by fin desc limit 1", debut);
}

std::optional<double> debutSuivant(fw::Database& db, double debut)
{
    return premier(db, "select debut from fonctions where debut>? order by debut asc limit 1", debut + 0.01);
}

void EditField422_TextChange(WinGen& w) { stockerTemps(w, true); }
void EditField431_TextChange(WinGen& w) { stockerTemps(w, false); }
void UpDownArrows6_Up(WinGen& w) { pas(w.inspecteurFonction.EditField422, true); }
void UpDownArrows6_Down(WinGen& w) { pas(w.inspecteurFonction.EditField422, false); }
void UpDownArrows7_Up(WinGen& w) { pas(w.inspecteurFonction.EditField431, true); }
void UpDownArrows7_Down(WinGen& w) { pas(w.inspecteurFonction.EditField431, false); }
void BevelButton52_Action(WinGen& w) { aLaLecture(w, true); }
void BevelButton53_Action(WinGen& w) { aLaLecture(w, false); }
void BevelButton54_Action(WinGen& w) { versVoisin(w, true); }
void BevelButton55_Action(WinGen& w) { versVoisin(w, false); }

void EditField19_TextChange(WinGen& w) { stockerPosition(w, true); }
void EditField20_TextChange(WinGen& w) { stockerPosition(w, false); }

void SmartColorWell13_ColorChange(WinGen& w, const fw::Color& c)
{
    if (!w.affBlock) stockerPropre(w, "couleurT", 28, fw::Variant(c));
}
void SmartColorWell8_ColorChange(WinGen& w, const fw::Color& c)
{
    if (!w.affBlock) stockerPropre(w, "couleurF", 29, fw::Variant(c));
}

void CheckBox1_Action(WinGen& w)
{
    if (w.affBlock || !etatExiste() || etat().editionVerrouillee()) return;
    InspecteurFonction& p = w.inspecteurFonction;
    const bool propre = p.CheckBox1.Value();
    // The wells follow the box even when nothing can be written.
    p.SmartColorWell13.setEnabled(propre);
    p.SmartColorWell8.setEnabled(propre);
    stockerPropre(w, "couleurAc", 30, fw::Variant(propre));
}

void brancher(WinGen& w)
{
    using manipAnno::Evenement;
    static const manipAnno::Manipulateur t[] = {
        {"EditField422", Evenement::TextChange, &EditField422_TextChange, nullptr},
        {"EditField431", Evenement::TextChange, &EditField431_TextChange, nullptr},
        {"UpDownArrows6", Evenement::Up, &UpDownArrows6_Up, nullptr},
        {"UpDownArrows6", Evenement::Down, &UpDownArrows6_Down, nullptr},
        {"UpDownArrows7", Evenement::Up, &UpDownArrows7_Up, nullptr},
        {"UpDownArrows7", Evenement::Down, &UpDownArrows7_Down, nullptr},
        {"BevelButton52", Evenement::Action, &BevelButton52_Action, nullptr},
        {"BevelButton53", Evenement::Action, &BevelButton53_Action, nullptr},
        {"BevelButton54", Evenement::Action, &BevelButton54_Action, nullptr},
        {"BevelButton55", Evenement::Action, &BevelButton55_Action, nullptr},
        {"EditField19", Evenement::TextChange, &EditField19_TextChange, nullptr},
        {"EditField20", Evenement::TextChange, &EditField20_TextChange, nullptr},
        {"SmartColorWell13", Evenement::ColorChange, nullptr, &SmartColorWell13_ColorChange},
        {"SmartColorWell8", Evenement::ColorChange, nullptr, &SmartColorWell8_ColorChange},
        {"CheckBox1", Evenement::Action, &CheckBox1_Action, nullptr},
    };
    manipAnno::brancherTable(w, t);
}

}  // namespace manipFonction
