#include "mainwindow/objects/ObjetsTemps.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "stores/CommandesOutils.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "controls/Toolbars.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/playback/Lecture.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "model/Historique.h"
#include "model/Identifiants.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "render/WinPE.h"
#include "sonogram/Spectre.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinInfo.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/io/FolderItem.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/ListBox.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>

namespace objetsTemps {

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

void retirer(std::vector<int>& liste, int id) { liste.erase(std::remove(liste.begin(), liste.end(), id), liste.end()); }

bool existe(fw::Database& db, const char* table, int id)
{
    auto rs = db.SQLSelect(QStringLiteral("select id from %1 where id=%2").arg(QString::fromLatin1(table)).arg(id));
    return rs && !rs->EOF_();
}

// The row of `id` deleted from `table` and committed when it is there; false, rolled back and told, when the
// base refuses or drops the delete: the model then keeps the object.
bool effacerLigne(fw::Database& db, const char* table, int id, bool trouve, const char* lieu)
{
    const QString t = QString::fromLatin1(table);
    if (!trouve) return true;
    if (db.SQLExecute(QStringLiteral("delete from %1 where id=%2").arg(t).arg(id)) && db.RowsWritten(t) && db.Commit())
        return true;
    const erreurs::EchecBase e = erreurs::echecDe(db);
    db.Rollback();
    erreurs::signalerEchecEcriture(e, QString::fromLatin1(lieu));
    return false;
}

void rafraichir()
{
    gen::repeindre("cScenario");
    gen::repeindre("cPlan");
}

}  // namespace

void amorcerGlisser(std::span<double> etat, int x, int y, int a, int b)
{
    WinGen* w = gen::fenetre();
    if (!w || etat.size() < 10) return;
    const double z = w->facteurZoom();
    const QPoint p = w->cPlan.widget()
                         ? w->cPlan.widget()->mapFromGlobal(QPoint(fw::System::MouseX(), fw::System::MouseY()))
                         : QPoint();
    const double px = z > 0 ? p.x() / z : 0.0, py = z > 0 ? p.y() / z : 0.0;
    etat[0] = px - x;
    etat[1] = py - y;
    etat[2] = px - etat[0];
    etat[3] = py - etat[1];
    etat[4] = x;
    etat[5] = y;
    etat[8] = a + px;
    etat[9] = b + py;
}

double tempsLecture() { return dict::soundPlayerPosition(-1); }

void allerA(double secondes)
{
    if (!etatExiste() || !etat().m) return;
    etat().m->Time(std::max(0.0, secondes));
    dict::curseurActuelSuivant(tempsLecture());
    // The slide at the new time is current, and the play line stands there.
    if (WinGen* w = gen::fenetre()) {
        w->MdiapoEnCours();
        w->positionCurseur();
    }
    rafraichir();
    if (etat().sonnaAffichage)
        if (const auto& calcul = projet::vueCommandes().calculSonagramme) calcul(-1.0, true);
}

namespace {

QString pref(int ligne) { return etat().preferences[ligne - 1]; }

// The time line's backdrop drawn anew from the model as it now is.
void relancerFond(WinGen& w)
{
    w.palette.mPictureCalcul.Kill();
    w.palette.mPictureCalcul.Run();
}

// The preceding slide's annotations against a new slide starting at t: those running across t end there, those
// starting at t or after it go to the new slide with their times counted from t. Sonogram-timed rows (zoom -1)
// stay. The base is written first, whole or not at all (false at the first refusal, the caller rolling back);
// the model follows with couperModele once it is committed.
struct Coupe {
    int id;
    bool deplacee;   // to the new slide; else ended at t
    double debut, fin;  // its new times
    int fonction;
};

bool couperBase(fw::Database& db, int precedente, double s, int nouvelle, double t, std::vector<Coupe>& coupes)
{
    struct Ligne {
        int id;
        double debut, fin;
        int fonction;
    };
    std::vector<Ligne> lignes;
    auto rs = db.SQLSelect(QStringLiteral("select id,debut,fin,zoom,fonction from d%1").arg(precedente));
    if (!rs) return false;
    for (; !rs->EOF_(); rs->MoveNext())
        if (rs->IdxField(4).IntegerValue() != -1)
            lignes.push_back({rs->IdxField(1).IntegerValue(), rs->IdxField(2).DoubleValue(),
                              rs->IdxField(3).DoubleValue(), rs->IdxField(5).IntegerValue()});
    rs.reset();
    auto finee = db.Prepare(QStringLiteral("update d%1 set fin=? where id=?").arg(precedente));
    auto copie = db.Prepare(QStringLiteral("insert into d%1 select * from d%2 where id=?").arg(nouvelle).arg(precedente));
    auto temps = db.Prepare(QStringLiteral("update d%1 set debut=?, fin=? where id=?").arg(nouvelle));
    auto retrait = db.Prepare(QStringLiteral("delete from d%1 where id=?").arg(precedente));
    // A moved annotation's function goes with it: left on the old slide it would show there, and deleting that
    // slide would take it and leave the annotation's link pointing at nothing.
    auto fonction = db.Prepare(QStringLiteral("update fonctions set diapositive=? where id=? and annotation=?"));
    // An annotation made at the play time where the slide is now added starts at t up to the rounding of its
    // time counted from its slide's start: it goes with the new slide whole, never cut to nothing.
    constexpr double kMeme = 1e-9;
    for (const Ligne& l : lignes) {
        const double a = l.debut + s, e = l.fin + s;
        if (a < t - kMeme && t < e) {
            if (!finee->SQLExecute(t - s, l.id)) return false;
            coupes.push_back({l.id, false, l.debut, t - s, 0});
        } else if (a >= t - kMeme) {
            const double debut = std::max(0.0, a - t), fin = std::max(0.0, e - t);
            if (!copie->SQLExecute(l.id) || !temps->SQLExecute(debut, fin, l.id) || !retrait->SQLExecute(l.id))
                return false;
            if (l.fonction > 0 && !fonction->SQLExecute(nouvelle, l.fonction, l.id)) return false;
            coupes.push_back({l.id, true, debut, fin, l.fonction});
        }
    }
    return true;
}

void couperModele(int precedente, int nouvelle, const std::vector<Coupe>& coupes)
{
    const int zoom = dict::zoomDiapo(nouvelle);
    for (const Coupe& c : coupes) {
        dict::Record* r = dict::aProprietes.find(c.id);
        if (!c.deplacee) {
            if (r) r->setValue(9, fw::Variant(c.fin));
            continue;
        }
        if (c.fonction > 0)
            if (dict::Record* f = dict::fProprietes.find(c.fonction); f && f->integer(27) == c.id) {
                f->setValue(26, fw::Variant(nouvelle));
                dict::createFonction(c.fonction, zoom, -1, -1, -1, 0);
            }
        if (dict::ShapeDict* sh = dict::aShape.at(precedente)) sh->Remove(c.id);
        if (dict::ShapeDict* sh = dict::aShapeMasque.at(precedente)) sh->Remove(c.id);
        if (r) {
            r->setValue(0, fw::Variant(nouvelle));
            r->setValue(8, fw::Variant(c.debut));
            r->setValue(9, fw::Variant(c.fin));
            dict::createAnno(nouvelle, c.id, zoom, false, false, -1, -1, -1);
        }
        fw::loopYield();
    }
}

// The time line scrolled to show the play head in its left half, and the play line placed: whether it scrolled.
bool placerTeteLecture(WinGen& w)
{
    const int W = w.cScenario.Width(), Z = w.zoomScenario.value;
    const double D = etat().dureeMax;
    const int avant = w.ScrollBar1.Value();
    if (W > 0 && D > 0) {
        const int V = W * Z;
        const int X = fw::toInt(tempsLecture() * V / D);
        // The first scroll value that puts the play head in the left half of what the time line shows.
        for (int s = 0; s <= 110; ++s) {
            const double o = s * double(V - W) / 100.0;
            if (X - o >= 0 && X + W / 2.0 - o < W) {
                w.ScrollBar1.setValue(std::min(s, w.ScrollBar1.Maximum()));
                break;
            }
        }
    }
    w.positionCurseur();
    return w.ScrollBar1.Value() != avant;
}

// The time line after a step. Its tracks draw no play time (the play line is a control of its own), so unless it
// scrolled only the bars whose selection the step changed are drawn again, and its backdrop only then: a long
// project's every bar is not redrawn at each step.
void retracerLigneTemps(WinGen& w, const scenario::Selection& avant, bool defile)
{
    if (defile) {
        relancerFond(w);
        w.cScenario.Refresh();
        return;
    }
    const QRegion zone = scenario::zoneSelection(w, avant, scenario::selection(w));
    if (zone.isEmpty()) return;
    relancerFond(w);
    for (const QRect& r : zone) w.cScenario.RefreshRect(r.x(), r.y(), r.width(), r.height());
}

// The slide, marker or cursor time nearest beyond the play time by more than 0.1 s, in the direction asked.
std::optional<double> tempsVoisin(fw::Database& db, const char* table, const char* colonne, bool suivant)
{
    const bool diapos = qstrcmp(table, "diapositives") == 0;
    const QString sql = QStringLiteral("select %2 from %1 where %2%3?%4 order by %2 %5")
                            .arg(QLatin1String(table), QLatin1String(colonne), suivant ? QStringLiteral(">") : QStringLiteral("<"),
                                 diapos ? QStringLiteral(" and ") + QLatin1String(projet::kDiapositiveValide) : QString(),
                                 suivant ? QStringLiteral("ASC") : QStringLiteral("DESC")) +
                            QStringLiteral(" limit 1");
    auto st = db.Prepare(sql);
    if (!st) return std::nullopt;
    const double t = tempsLecture();
    auto rs = st->SQLSelect(suivant ? t + 0.1 : t - 0.1);
    if (!rs || rs->EOF_()) return std::nullopt;
    return rs->IdxField(1).DoubleValue();
}

// One step of the play head; markers on the sonogram show the sonogram page of the new time instead of the plan.
void pas(const char* table, const char* colonne, bool suivant, bool pageSonagramme)
{
    fw::Database* db = base();
    if (!db || !etat().m) return;
    const auto cible = tempsVoisin(*db, table, colonne, suivant);
    if (!cible) return;
    // Onto the target itself: where it lies between two units the one before would leave the previous object
    // in force.
    playback::chercher(*cible);
    const double t = tempsLecture();
    WinGen* w = gen::fenetre();
    const scenario::Selection avant = w ? scenario::selection(*w) : scenario::Selection{};
    bool defile = false;
    if (w) {
        w->palette.StaticText1.setText(WinGen::timeDoubleString(t));
        defile = placerTeteLecture(*w);
        w->MdiapoEnCours();
    }
    dict::curseurActuelSuivant(t);
    if (w) retracerLigneTemps(*w, avant, defile);
    if (pageSonagramme && etat().sonnaAffichage) {
        if (const auto& calcul = projet::vueCommandes().calculSonagramme) calcul(-1.0, true);
        return;
    }
    if (w) w->positionCurseur();
    gen::repeindre("cPlan");
}

}  // namespace

bool addDiapositive(double debut, int image, int x, int y, int w, int h, bool refresh, bool historique,
                    erreurs::EchecBase* echec)
{
    fw::Database* db = base();
    if (!db) return false;
    // The slide's row, its table and the cut of the slide before it are one change: what the program left
    // pending is committed first (an import's run, whose commits wait, goes whole with it instead), so that a
    // write the base refuses rolls back this slide alone, the model untouched.
    if (!db->commitsDeferred() && db->InTransaction()) db->Commit();
    const auto refus = [&](erreurs::EchecBase e) {
        db->Rollback();
        if (echec) *echec = std::move(e);
        else erreurs::signalerEchecEcriture(e, QStringLiteral("addDiapositive"), tradErreurs::TdiapoNonAjoutee());
        return false;
    };
    const int id = projet::idSuivant(*db, projet::Compteur::Diapositives);
    if (id <= 0) return refus(projet::echecSansId(*db, projet::Compteur::Diapositives));
    auto st = db->Prepare(QStringLiteral(
        "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,imageWo,"
        "imageHo,zoom,verouillage,commentaire,contraste) values (?,?,?,?,?,?,?,?,?,?,?,?,50,'false','',0)"));
    if (!st->SQLExecute(id, tradGeneral::Tdiapo2() + QString::number(id), pref(18), image > 0, image, debut, x, y, w, h,
                        w, h))
        return refus(erreurs::echecDe(*db));
    if (!projet::addDbAnnotation(*db, id)) return refus(erreurs::echecDe(*db));
    // The slide the new one cuts in two: the latest starting more than 0.1 s before it.
    int precedente = 0;
    std::vector<Coupe> coupes;
    if (auto pr = db->Prepare(QStringLiteral("select id,debut from diapositives where debut<? and ") +
                              QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut DESC limit 1")))
        if (auto rs = pr->SQLSelect(debut - 0.1); rs && !rs->EOF_()) {
            precedente = rs->IdxField(1).IntegerValue();
            const double s = rs->IdxField(2).DoubleValue();
            rs.reset();
            if (!couperBase(*db, precedente, s, id, debut, coupes)) return refus(erreurs::echecDe(*db));
        }
    // Read before the commit: a rule of the base that takes the row away as it is written refuses the slide.
    if (!lignes::charger(QStringLiteral("diapositives"), id, dict::dProprietes)) {
        erreurs::EchecBase e = erreurs::echecDe(*db);
        e.raison = lignes::raisonAbsente(QStringLiteral("diapositives"));
        return refus(std::move(e));
    }
    if (!db->Commit()) {
        dict::dProprietes.remove(id);
        return refus(erreurs::echecDe(*db));
    }
    dict::diapoListe.push_back(id);
    dict::aShape.fresh(id);
    dict::aShapeMasque.fresh(id);
    // Its background is made when the plan first reads it.
    if (image > 0) cachesProjet().imageFond.remove(id);
    if (precedente > 0) couperModele(precedente, id, coupes);
    WinGen* fenetre = gen::fenetre();
    if (fenetre) fenetre->aDiapoAjoutee(id, debut);
    if (refresh && fenetre) {
        WinGen& f = *fenetre;
        gen::nouvelleSelection();
        f.diapoClic = id;
        gen::selectionChangee();
        f.MdiapoEnCours();
        f.MannoEnCours();
        dict::listeAnno(tempsLecture(), f.diapo, -1);
        gen::repeindre("cPlan");
        f.positionCurseur();
        gen::repeindre("cScenario");
        // The page of the slide shown: the new one when it starts at the play time.
        f.AffProprDiapo(f.diapo);
        relancerFond(f);
    }
    // An import that adds several slides takes its one step of the history itself, at its end.
    if (historique) historique::addHistorique();
    return true;
}

namespace {

// A new object's row read into `store` and committed; false, told by `refus` with nothing kept, when the base took
// the row away as it was written (a rule of its own) or the commit failed.
template <typename Refus>
bool enregistrerNouvelle(fw::Database& db, const QString& table, int id, dict::IdStore<dict::Record>& store,
                         const Refus& refus)
{
    if (!lignes::charger(table, id, store)) {
        erreurs::EchecBase e = erreurs::echecDe(db);
        e.raison = lignes::raisonAbsente(table);
        refus(e);
        return false;
    }
    if (db.Commit()) return true;
    store.remove(id);
    refus(erreurs::echecDe(db));
    return false;
}

}  // namespace

void addmarqueur()
{
    fw::Database* db = base();
    if (!db) return;
    const auto refus = [db](const erreurs::EchecBase& e) {
        db->Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("addmarqueur"));
    };
    const int id = projet::idSuivant(*db, projet::Compteur::Marqueurs);
    if (id <= 0) return refus(projet::echecSansId(*db, projet::Compteur::Marqueurs));
    // video is left without a value.
    auto st = db->Prepare(QStringLiteral(
        "insert into marqueurs (id,nom,date,couleur,commentaire,type,position,url,file,son,debutSon,finSon,dureeAc,"
        "duree,visible,automatique) values (?,?,?,?,'',1,0,'http://','','',0,3000,'false',0,'true','false')"));
    if (!st->SQLExecute(id, tradGeneral::Tmarqueur() + QString::number(id), tempsLecture(), pref(21)))
        return refus(erreurs::echecDe(*db));
    if (!enregistrerNouvelle(*db, QStringLiteral("marqueurs"), id, dict::mProprietes, refus)) return;
    dict::marqueurListe.push_back(id);
    WinGen* w = gen::fenetre();
    if (w) {
        gen::nouvelleSelection();
        w->marqueur = id;
        w->marqueurClic = id;
        // The new marker is the one in force at the play time: the toolbar's marker item shows it as the
        // event ends, as it shows a new play position.
        w->etatLectureChange();
    }
    gen::selectionChangee();
    // The page shows the new marker's row: what is typed there goes to it.
    if (w) w->AffProprMarqueurs(id);
    else gen::setPagePanel1(6);
    gen::repeindre("cScenario");
    if (w) relancerFond(*w);
    historique::addHistorique();
}

void addCurseur(double t, int x, int y)
{
    fw::Database* db = base();
    if (!db) return;
    WinGen* w = gen::fenetre();
    const int rapide = w ? w->curseurRapide : 0;
    const auto refus = [db, rapide](const erreurs::EchecBase& e) {
        db->Rollback();
        // No first cursor of the quick cursors to take back.
        if (rapide == 1) etat().curseurBuffer = 0;
        erreurs::signalerEchecEcriture(e, QStringLiteral("addCurseur"));
    };
    const int id = projet::idSuivant(*db, projet::Compteur::Curseurs);
    if (id <= 0) return refus(projet::echecSansId(*db, projet::Compteur::Curseurs));
    if (rapide == 1) etat().curseurBuffer = id;
    // The latest cursor strictly before t gives place, size and look.
    struct Precedent {
        int x, y, largeur, hauteur, transparence;
        QString couleur;
    };
    std::optional<Precedent> e;
    if (auto st = db->Prepare(QStringLiteral("select x,y,largeur,hauteur,couleur,transparence from curseur "
                                             "where date<? order by date DESC")))
        if (auto rs = st->SQLSelect(t); rs && !rs->EOF_())
            e = Precedent{rs->IdxField(1).IntegerValue(), rs->IdxField(2).IntegerValue(), rs->IdxField(3).IntegerValue(),
                          rs->IdxField(4).IntegerValue(), rs->IdxField(6).IntegerValue(), rs->IdxField(5).StringValue()};
    const bool xDonne = x >= 0, yDonne = y >= 0;
    int cx = 0, cy = 0;
    if (e) {
        cx = !xDonne ? e->x : rapide == 3 ? fw::toInt(x - e->largeur / 2.0) : x;
        cy = yDonne ? y : e->y;
    } else {
        cx = xDonne ? x : 100;
        cy = yDonne ? y : 100;
    }
    const int largeur = e ? e->largeur : 8, hauteur = e ? e->hauteur : 200;
    const QString couleur = e ? e->couleur : pref(19);
    const int transparence = e ? e->transparence : fw::toInt(fw::Val(pref(20)));
    if (rapide == 1 && w) {
        if (!yDonne) w->curseurRapideDebutLigne = e ? e->y : 100;
        else if (e) w->curseurRapideDebutLigne = y - dict::dProprietes[w->diapo].integer(8);
        else w->curseurRapideDebutLigne = y;
    }
    auto st = db->Prepare(QStringLiteral(
        "insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,alignement) "
        "values (?,?,?,?,?,?,?,?,?,'true','true',?,'false')"));
    if (!st->SQLExecute(id, t, cx, cy, cx + largeur, cy + hauteur, largeur, hauteur, couleur, transparence))
        return refus(erreurs::echecDe(*db));
    if (!enregistrerNouvelle(*db, QStringLiteral("curseur"), id, dict::cProprietes, refus)) return;
    if (w) {
        gen::nouvelleSelection();
        w->curseurSelect = id;
        w->AffProprCurseur(id);
    }
    gen::selectionChangee();
    dict::curseurListe.push_back(id);
    dict::curseurActuelSuivant(tempsLecture());
    dict::curseurActuel = id;
    historique::addHistorique();
    // Where the pointer holds the new box, for a drag that would follow.
    if (w) amorcerGlisser(w->curseurClicPlan, cx, cy, largeur, hauteur);
    if (rapide == 0) gen::repeindre("cScenario");
    gen::repeindre("cPlan");
    if (w) relancerFond(*w);
}

namespace {

// The one rule of a cursor's copy: every column but id and date is its source's. Copies are (source id, date);
// all are written in one transaction (the ids given out in one go, each source's row found once, one prepared
// insert run per copy) and join the model as copies of their sources' records, the cursors in time order again.
// The new ids in the order of the copies; none when a source has no row, or when the write failed (logged,
// rolled back and told).
std::vector<int> copierCurseurs(fw::Database& db, const std::vector<std::pair<int, double>>& copies)
{
    if (copies.empty()) return {};
    // Each source found once by its row; the database copies the row's values as they are stored.
    std::map<int, std::int64_t> sources;
    for (const auto& c : copies) {
        if (sources.count(c.first)) continue;
        auto ligne = db.SQLSelect(QStringLiteral("select rowid from curseur where id=%1").arg(c.first));
        if (!ligne || ligne->EOF_()) return {};
        sources.emplace(c.first, ligne->IdxField(1).Int64Value());
    }
    auto st = db.Prepare(QStringLiteral(
        "insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,alignement) "
        "select ?,?,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,alignement from curseur "
        "where rowid=?"));
    if (!st) return {};
    std::vector<int> faites;
    faites.reserve(copies.size());
    int id = projet::idSuivant(db, projet::Compteur::Curseurs, int(copies.size()));
    if (id <= 0) {
        const erreurs::EchecBase e = projet::echecSansId(db, projet::Compteur::Curseurs, int(copies.size()));
        db.Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("copierCurseurs"));
        return {};
    }
    bool ok = true;
    for (std::size_t k = 0; k < copies.size() && ok; ++k) {
        ok = st->SQLExecute(id, copies[k].second, sources[copies[k].first]) && db.RowsWritten(QStringLiteral("curseur"));
        if (ok) faites.push_back(id++);
    }
    ok = ok && db.Commit();
    if (!ok) {
        const erreurs::EchecBase e = erreurs::echecDe(db);
        db.Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("copierCurseurs"));
        return {};
    }
    for (std::size_t k = 0; k < faites.size(); ++k) {
        const int source = copies[k].first;
        if (const dict::Record* modele = dict::cProprietes.find(source)) {
            dict::Record r = *modele;
            r.setValue(1, fw::Variant(faites[k]));
            r.setValue(2, fw::Variant(copies[k].second));
            dict::cProprietes.ref(faites[k]) = std::move(r);
        } else if (!lignes::charger(QStringLiteral("curseur"), faites[k], dict::cProprietes)) {
            continue;
        }
        dict::curseurListe.push_back(faites[k]);
    }
    dict::trierCurseurs();
    return faites;
}

// What follows new cursors: the current and next ones at the play time, the undo step, the views.
void curseursCopies(bool historique)
{
    dict::curseurActuelSuivant(tempsLecture());
    if (historique) historique::addHistorique();
    gen::repeindre("cScenario");
    if (WinGen* w = gen::fenetre()) w->redessincPlan = true;
    gen::repeindre("cPlan");
}

}  // namespace

int addCurseurParam(double date, int source, bool historique)
{
    fw::Database* db = base();
    if (!db) return 0;
    const std::vector<int> ids = copierCurseurs(*db, {{source, date}});
    if (ids.empty()) return 0;
    curseursCopies(historique);
    return ids.front();
}

void curseursDiapoSuivantes()
{
    fw::Database* db = base();
    const int diapo = gen::diapo();
    if (!db || diapo <= 0) return;
    const double debut = dict::dProprietes[diapo].real(6);
    // The current slide's span: up to the next slide's start, or the end of the sound.
    double fin = etat().dureeMax;
    std::vector<double> suivantes;
    for (int d : dict::diapoListe) {
        const double s = dict::dProprietes[d].real(6);
        if (s > debut) {
            suivantes.push_back(s);
            fin = std::min(fin, s);
        }
    }
    std::vector<std::pair<int, double>> curseurs;
    for (int c : dict::curseurListe) {
        const double date = dict::cProprietes[c].real(2);
        if (date >= debut && date < fin) curseurs.emplace_back(c, date);
    }
    if (suivantes.empty() || curseurs.empty()) return;
    if (etat().editionVerrouillee()) return;
    // Each later slide takes every cursor at the same offset from its start; one undo step for all.
    std::vector<std::pair<int, double>> copies;
    copies.reserve(suivantes.size() * curseurs.size());
    for (double s : suivantes)
        for (const auto& [id, date] : curseurs) copies.emplace_back(id, date - debut + s);
    if (copierCurseurs(*db, copies).empty()) return;
    curseursCopies(true);
}

void diapoSuivante() { pas("diapositives", "debut", true, false); }
void diapoPrecedente() { pas("diapositives", "debut", false, false); }
void marqueurSuivant() { pas("marqueurs", "date", true, true); }
void marqueurPrecedent() { pas("marqueurs", "date", false, true); }
void curseurSuivant() { pas("curseur", "date", true, false); }
void curseurPrecedent() { pas("curseur", "date", false, false); }

void gotoCurseur()
{
    WinGen* w = gen::fenetre();
    if (!w || !etatExiste()) return;
    placerTeteLecture(*w);
    relancerFond(*w);
    gen::repeindre("cScenario");
}

namespace {

// The picture of the toolbar's cursor button for a step of the assistant.
void boutonCurseur(WinGen& w, int etape)
{
    static const char* const images[] = {"curseur2", "curseur1", "curseur3", "curseur4"};
    w.palette.tbWinGen1.changerImage(tbWinGen::kPositionCurseur,
                                     QLatin1String(images[etape >= 0 && etape <= 3 ? etape : 0]));
}

// The hint panel shown with a text; the option box shown (with its caption) only for marking places.
void indication(const QString& texte, bool option)
{
    WinInfo& info = WinInfo::instance();
    info.StaticText1.setText(texte);
    info.FWCheckbox1.setCaption(option ? tradWinInfo::Tcurseur4() : QString());
    info.FWCheckbox1.setVisible(option);
    info.montrer();
}

void fermerIndication()
{
    if (!WinInfo::isOpen()) return;
    WinInfo& info = WinInfo::instance();
    info.FWCheckbox1.setCaption(QString());
    info.FWCheckbox1.setVisible(false);
    info.Close();
}

void arreterAssistant(WinGen& w)
{
    w.curseurRapide = 0;
    w.palette.ListBox2.DeleteAllRows();
    boutonCurseur(w, 0);
}

}  // namespace

void aCurseurRapide()
{
    WinGen* fenetre = gen::fenetre();
    if (!base() || !fenetre) return;
    WinGen& w = *fenetre;
    fw::ListBox& places = w.palette.ListBox2;
    switch (w.curseurRapide) {
    case 0:
        w.curseurRapideAlign = true;
        w.curseurRapide = 1;
        addCurseur(tempsLecture(), -1, 170);
        boutonCurseur(w, 1);
        indication(tradWinInfo::Tcurseur3(), false);
        w.curseurRapideDiapo = w.diapo;
        gen::repeindre("cPlan");
        gen::repeindre("cScenario");
        break;
    case 1:
        w.curseurRapide = 2;
        boutonCurseur(w, 2);
        indication(tradWinInfo::Tcurseur1(), true);
        break;
    case 2:
        if (places.ListCount() == 0) {
            // No place marked: the first cursor goes again.
            supprCurseur(etat().curseurBuffer, true);
            arreterAssistant(w);
            fermerIndication();
            gen::setPagePanel1(13);
            gen::repeindre("cPlan");
            gen::repeindre("cScenario");
        } else {
            w.curseurRapide = 3;
            w.curseurRapideNum = 0;
            boutonCurseur(w, 3);
            indication(tradWinInfo::Tcurseur2(), false);
        }
        break;
    default:
        // Cancelled: the cursors timed so far stay.
        w.curseurRapideDiapo = 0;
        arreterAssistant(w);
        fermerIndication();
        gen::repeindre("cPlan");
        gen::repeindre("cScenario");
        break;
    }
}

void curseurRapide()
{
    WinGen* fenetre = gen::fenetre();
    if (!base() || !fenetre) return;
    WinGen& w = *fenetre;
    fw::ListBox& places = w.palette.ListBox2;
    const int r = w.curseurRapideNum;
    if (r < 0 || r >= places.ListCount()) return;
    places.setCell(r, 2, WinGen::timeDoubleString(tempsLecture()));
    const double t = tempsLecture();
    addCurseur(t, fw::toInt(fw::Val(places.Cell(r, 0))), fw::toInt(fw::Val(places.Cell(r, 1))));
    w.curseurRapideNum = r + 1;
    if (w.curseurRapideNum == places.ListCount()) {
        arreterAssistant(w);
        w.curseurRapideNum = 0;
        if (w.WinInfoOpen) fermerIndication();
    }
    w.redessincPlan = true;
    gen::repeindre("cPlan");
}

namespace {

// Kinds of files a marker never opens: programs and what a desktop would run or install. The desktop's type of
// the file decides, by its name and by its content alone (a script or an executable under a document's name is
// still one): an executable, a script, or a package of programs; the suffixes cover what its types may not know.
bool estProgramme(const QFileInfo& f)
{
    static const QStringList suffixes = {
        "desktop", "sh", "bash", "zsh", "csh", "py", "pl", "rb", "exe", "bat", "cmd", "com", "jar", "appimage",
        "run", "bin", "command", "app", "msi", "deb", "rpm", "flatpakref", "flatpak", "flatpakrepo", "snap", "apk",
        "pyw", "pyz", "ps1", "psm1", "vbs", "vbe", "wsf", "jse", "scr", "pif", "cpl", "hta", "msc"};
    if (f.isExecutable() || suffixes.contains(f.suffix(), Qt::CaseInsensitive)) return true;
    static const QStringList paquets = {
        "application/x-desktop",        "application/x-sharedlib",      "application/vnd.flatpak",
        "application/vnd.flatpak.ref",  "application/vnd.flatpak.repo", "application/vnd.snap",
        "application/vnd.appimage",     "application/x-msi",            "application/x-msdownload",
        "application/x-java-archive",   "application/vnd.android.package-archive",
        "application/vnd.debian.binary-package", "application/x-rpm",   "application/x-python-bytecode",
        "application/vnd.microsoft.portable-executable"};
    const auto programme = [](const QMimeType& t) {
        QStringList noms = t.allAncestors();
        noms << t.name();
        for (const QString& n : noms) {
            // PostScript is a page description, a document.
            if (n.contains(QLatin1String("executable")) || paquets.contains(n) ||
                (n.contains(QLatin1String("script")) && n != QLatin1String("application/postscript")))
                return true;
        }
        return false;
    };
    const QMimeDatabase types;
    return programme(types.mimeTypeForFile(f)) || programme(types.mimeTypeForFile(f, QMimeDatabase::MatchContent));
}

// The projects whose linked files the user agreed to open in this run.
QStringList& projetsConfirmes()
{
    static QStringList l;
    return l;
}

// Asks once per project before a marker opens a file; true when the user agrees (or agreed before).
bool confirmerOuverture(const QString& chemin)
{
    const QString projet = etat().CheminProjet.NativePath();
    if (projetsConfirmes().contains(projet)) return true;
    fw::MessageDialog d;
    d.Icon = 1;
    d.Message = tradErreurs::TmarqueurOuvrir();
    d.Explanation = tradErreurs::TmarqueurOuvrirDetail().arg(chemin);
    d.ActionButton.Caption = tradErreurs::TmarqueurBoutonOuvrir();
    d.CancelButton.Visible = true;
    d.CancelButton.Caption = tradGeneral::Tannuler();
    if (d.ShowModal() != &d.ActionButton) return false;
    projetsConfirmes() << projet;
    return true;
}

// A marker's linked file opened: an absolute path as the inspector stored it, a bare name inside the package
// only; a missing file (":1") or a text that names none (":2") is reported under the caller's tag.
void ouvrirLien(const QString& lien, int type, const QString& lieu)
{
    const QString message = type == 5 ? tradErreurs::TmarqueurAudio()
                            : type == 6 ? tradErreurs::TmarqueurVideo()
                                        : tradErreurs::TmarqueurFichier();
    namespace fs = std::filesystem;
    fs::path chemin;
    if (!lien.trimmed().isEmpty()) {
        const fs::path p = lien.toStdString();
        chemin = p.is_absolute() ? p : fw::resolveInside(etat().CheminProjet.NativePath().toStdString(), lien);
    }
    // The file as the marker names it, and why it does not open; the caller's tag goes to the log.
    if (chemin.empty()) {
        etat().messageAlert(erreurs::message(message, lien.trimmed(),
                                             lien.trimmed().isEmpty() ? QString() : tradErreurs::ThorsDuProjet()),
                            lieu + QStringLiteral(":2)"), 0);
        return;
    }
    const QFileInfo f(QString::fromStdString(chemin.string()));
    if (!f.isFile()) {
        etat().messageAlert(erreurs::message(message, f.filePath(), erreurs::raisonFichier(fw::FolderItem(chemin))),
                            lieu + QStringLiteral(":1)"), 0);
        return;
    }
    if (estProgramme(f)) {
        etat().messageAlert(erreurs::message(tradErreurs::TmarqueurProgramme(), f.absoluteFilePath(), QString()),
                            lieu + QStringLiteral(":3)"), 1);
        return;
    }
    // Without a program for it nothing would open: said, with the file the user can open otherwise.
    if (const auto& programme = commandes::programmePourDocument(); programme && !programme(f.absoluteFilePath())) {
        etat().messageAlert(erreurs::message(tradErreurs::TaucunProgramme(), f.absoluteFilePath(), QString()),
                            lieu + QStringLiteral(":4)"), 0);
        return;
    }
    if (!confirmerOuverture(f.absoluteFilePath())) return;
    commandes::ouvrirDocument()(f.absoluteFilePath());
}

void activer(int type, double position, const QString& url, const QString& lien, const QString& lieu)
{
    switch (type) {
    case 2:
        if (!etat().m) return;
        playback::chercher(position);
        if (WinGen* w = gen::fenetre()) {
            // The counter shows the new time also while paused, when no timer writes it.
            w->palette.StaticText1.setText(WinGen::Affcompteur(tempsLecture()));
            w->MdiapoEnCours();
            w->positionCurseur();
        }
        gen::repeindre("cScenario");
        gen::repeindre("cPlan");
        break;
    case 3: {
        // Web pages only: another scheme (file:, a program's own) is never handed to the desktop.
        commandes::ouvrirAdresseWeb(url);
        break;
    }
    case 4:
    case 5:
    case 6: ouvrirLien(lien, type, lieu); break;
    default: break;
    }
}

}  // namespace

void affMarqueurBouton()
{
    fw::Database* db = base();
    if (!db) return;
    int id = 0;
    if (WinGen* w = gen::fenetre()) id = w->marqueurEnCours;
    if (id <= 0) {
        // The marker in force: the latest at or before the play time.
        const double t = tempsLecture();
        double meilleur = -std::numeric_limits<double>::infinity();
        for (int m : dict::marqueurListe) {
            const double d = dict::mProprietes[m].real(3);
            if (d <= t && d > meilleur) {
                id = m;
                meilleur = d;
            }
        }
    }
    if (id <= 0) return;
    auto rs = db->SQLSelect(QStringLiteral("select * from marqueurs where id=%1").arg(id));
    if (!rs || rs->EOF_()) return;
    const int type = rs->IdxField(6).IntegerValue();
    if (type == 1) return;
    const int colonne = projet::colonneLienMarqueur(type);
    const QString lien = colonne > 0 ? rs->IdxField(colonne).StringValue() : QString();
    const double position = rs->IdxField(7).DoubleValue();
    const QString url = rs->IdxField(8).StringValue();
    rs.reset();
    activer(type, position, url, lien, QStringLiteral("(App.affMarqueurBouton"));
}

void AffMarqueur(int id)
{
    if (!base() || !gen::lecture() || !dict::mProprietes.has(id)) return;
    const dict::Record& r = dict::mProprietes[id];
    const int type = r.integer(6);
    const int colonne = projet::colonneLienMarqueur(type);
    activer(type, r.real(7), r.text(8), colonne > 0 ? r.text(colonne) : QString(), QStringLiteral("(App.AffMarqueur"));
}

bool supprCurseur(int id, bool historique)
{
    fw::Database* db = base();
    if (!db) return false;
    const bool trouve = existe(*db, "curseur", id);
    if (!effacerLigne(*db, "curseur", id, trouve, "supprCurseur")) return false;
    retirer(dict::curseurListe, id);
    dict::cProprietes.remove(id);
    if (WinGen* w = gen::fenetre()) w->curseurSelect = 0;
    gen::selectionChangee();
    if (historique) historique::addHistorique();
    dict::curseurActuelSuivant(tempsLecture());
    gen::setPagePanel1(0);
    rafraichir();
    return trouve;
}

bool supprDiapo(int id, bool historique)
{
    fw::Database* db = base();
    WinGen* w = gen::fenetre();
    // The clicked slide is forgotten whatever happens: a second Delete must not meet a vanished id.
    if (w && w->diapoClic == id) w->diapoClic = 0;
    gen::selectionChangee();
    if (!db) return false;
    // The last slide is never deleted.
    int nombre = 0;
    if (auto rs = db->SQLSelect(QStringLiteral("select count(*) from diapositives where ") +
                                QLatin1String(projet::kDiapositiveValide));
        rs && !rs->EOF_())
        nombre = rs->IdxField(1).IntegerValue();
    if (nombre < 2 || id <= 0) return false;
    double debut = 0.0;
    if (auto rs = db->SQLSelect(QStringLiteral("select debut from diapositives where id=%1").arg(id)); rs && !rs->EOF_())
        debut = rs->IdxField(1).DoubleValue();
    else
        return false;
    // What hangs on the slide goes with it: each annotation with its picture, function and motion path, and the
    // functions placed on the slide itself. The base first, whole or not at all (what the program left pending
    // committed before), the model once it is committed.
    if (db->InTransaction()) db->Commit();
    const auto refus = [db] {
        erreurs::ecritureRefusee(*db, QStringLiteral("supprDiapo"));
        return false;
    };
    const QString table = QStringLiteral("d%1").arg(id);
    std::vector<int> annotations;
    if (auto rs = db->SQLSelect(QStringLiteral("select id from %1").arg(table)))
        for (; !rs->EOF_(); rs->MoveNext()) annotations.push_back(rs->IdxField(1).IntegerValue());
    std::vector<std::pair<int, int>> effacees;
    for (int a : annotations) {
        int fonction = 0;
        const editionAnno::Effacement e = editionAnno::effacerBase(*db, table, a, fonction);
        if (e == editionAnno::Effacement::Refusee) return refus();
        if (e == editionAnno::Effacement::Effacee) effacees.emplace_back(a, fonction);
    }
    std::vector<int> fonctions;
    if (auto rs = db->SQLSelect(QStringLiteral("select id from fonctions where diapositive=%1").arg(id)))
        for (; !rs->EOF_(); rs->MoveNext()) fonctions.push_back(rs->IdxField(1).IntegerValue());
    if (!db->SQLExecute(QStringLiteral("delete from fonctions where diapositive=%1").arg(id)) ||
        !db->SQLExecute(QStringLiteral("drop table if exists %1").arg(table)) ||
        !db->SQLExecute(QStringLiteral("delete from diapositives where id=%1").arg(id)) ||
        !db->RowsWritten(QStringLiteral("diapositives")))
        return refus();
    // The slide that now comes first starts at 0; its annotations keep their times from its start.
    int premier = 0;
    if (debut == 0.0)
        if (auto rs = db->SQLSelect(QStringLiteral("select id from diapositives where ") +
                                    QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC"));
            rs && !rs->EOF_()) {
            premier = rs->IdxField(1).IntegerValue();
            rs.reset();
            if (!db->SQLExecute(QStringLiteral("update diapositives set debut=0 where id=%1").arg(premier)) ||
                !db->RowsWritten(QStringLiteral("diapositives")))
                return refus();
        }
    if (!db->Commit()) return refus();

    for (const auto& [a, fonction] : effacees) editionAnno::effacerModele(id, a, fonction);
    for (int f : fonctions) {
        retirer(dict::fonctionListe, f);
        dict::fProprietes.remove(f);
        dict::fShape.Remove(f);
    }
    retirer(dict::diapoListe, id);
    dict::dProprietes.remove(id);
    dict::aShape.drop(id);
    dict::aShapeMasque.drop(id);
    cachesProjet().imageFond.remove(id);
    if (premier > 0)
        if (dict::Record* r = dict::dProprietes.find(premier)) r->setValue(6, fw::Variant(0.0));
    if (w) {
        w->aDiapoMAJ();
        w->diapo = -1;
        w->MdiapoEnCours();
    }
    dict::listeAnno(tempsLecture(), gen::diapo(), -1);
    gen::setPagePanel1(0);
    if (historique) historique::addHistorique();
    rafraichir();
    return true;
}

bool supprMarqueur(int id, bool historique)
{
    fw::Database* db = base();
    if (!db) return false;
    const bool trouve = existe(*db, "marqueurs", id);
    if (!effacerLigne(*db, "marqueurs", id, trouve, "supprMarqueur")) return false;
    retirer(dict::marqueurListe, id);
    dict::mProprietes.remove(id);
    gen::setPagePanel1(0);
    if (WinGen* w = gen::fenetre()) w->marqueurClic = 0;
    gen::selectionChangee();
    if (historique) historique::addHistorique();
    gen::repeindre("cScenario");
    return trouve;
}

// controleLecture and pleinEcran: the transport and the full-screen switch live with playback.

void AffSonagramme(bool actif)
{
    if (!etatExiste()) return;
    if (WinGen* w = gen::fenetre()) {
        w->montrerVue(actif ? WinGen::Vue::Sonagramme : WinGen::Vue::Diapositives);
        return;
    }
    etat().sonnaAffichage = actif;
}

void SonaPageSuivantePrec(bool suivante)
{
    if (!etatExiste()) return;
    AppState& a = etat();
    const int P = a.SonnaTaillePage;
    // Without a page length or a movie there is no boundary to go to: only the views are brought up to date.
    if (P >= 1 && a.m) {
        // A page covers (p - 1)·P < t <= p·P: the step lands on the first instant of the next or the previous
        // page, the first unit past its boundary (page 1 begins at 0), so that the page shown, the counter and
        // what is drawn on the page all read the page aimed at. A next page past the sound's end is none.
        const int page = sonagramme::pageDuTemps(tempsLecture(), P);
        const int cible = suivante ? page + 1 : std::max(1, page - 1);
        const double bord = double(P) * double(cible - 1);
        if (cible == 1) {
            a.m->TimeMBS(0);
        } else if (bord < a.dureeMax) {
            const double echelle = double(a.m->TimeScaleMBS());
            std::int32_t u = fw::toInt(bord * echelle);
            while (double(u) / echelle <= bord) ++u;
            a.m->TimeMBS(u);
        }
    }
    const double t = tempsLecture();
    WinGen* w = gen::fenetre();
    if (w) w->palette.StaticText1.setText(WinGen::timeDoubleString(t));
    gotoCurseur();
    // The slide, its annotations and the cursor pair follow the new place, as in every view.
    if (w) w->etatCourant();
    else dict::curseurActuelSuivant(t);
    gen::repeindre("cScenario");
    // The page of the new position is shown at once, also while playback is paused.
    if (const auto& calcul = projet::vueCommandes().calculSonagramme) calcul(-1.0, true);
    else gen::repeindre("cSonagramme");
}

}  // namespace objetsTemps
