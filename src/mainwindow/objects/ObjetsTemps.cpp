#include "mainwindow/objects/ObjetsTemps.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/LignesProjet.h"
#include "model/Historique.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "render/WinPE.h"
#include "texts/tradGeneral.h"

#include "framework/core/Numbers.h"

#include "framework/media/Movie.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace objetsTemps {

namespace {

fw::Database* base() { return App::exists() && app().dbProjet ? app().dbProjet.get() : nullptr; }

// The id in `liste` whose time (column `col` of its record) is the nearest strictly after (suivant) or before t.
int voisin(const std::vector<int>& liste, const dict::IdStore<dict::Record>& recs, int col, double t, bool suivant)
{
    int meilleur = 0;
    double meilleurT = suivant ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    for (int id : liste) {
        const double d = recs[id].real(col);
        if (suivant ? (d > t && d < meilleurT) : (d < t && d > meilleurT)) {
            meilleur = id;
            meilleurT = d;
        }
    }
    return meilleur ? meilleur : -1;
}

void allerAuVoisin(const std::vector<int>& liste, const dict::IdStore<dict::Record>& recs, int col, bool suivant)
{
    // A small margin so that standing on an object does not count as being before it.
    const double t = tempsLecture();
    const int id = voisin(liste, recs, col, suivant ? t + 1e-6 : t - 1e-6, suivant);
    if (id > 0) allerA(recs[id].real(col));
}

void retirer(std::vector<int>& liste, int id) { liste.erase(std::remove(liste.begin(), liste.end(), id), liste.end()); }

bool existe(fw::Database& db, const char* table, int id)
{
    auto rs = db.SQLSelect(QStringLiteral("select id from %1 where id=%2").arg(QString::fromLatin1(table)).arg(id));
    return rs && !rs->EOF_();
}

void rafraichir()
{
    gen::repeindre("cScenario");
    gen::repeindre("cPlan");
}

}  // namespace

int idSuivant(int ligneInfo)
{
    fw::Database* db = base();
    if (!db) return 0;
    auto rs = db->SQLSelect(QStringLiteral("select valeur from info where id=%1").arg(ligneInfo));
    if (!rs || rs->EOF_()) return 0;
    // The row holds the last id given out.
    const int id = std::max(0, rs->IdxField(1).IntegerValue()) + 1;
    db->SQLExecute(QStringLiteral("update info set valeur='%1' where id=%2").arg(id).arg(ligneInfo));
    return id;
}

double tempsLecture() { return dict::soundPlayerPosition(-1); }

void allerA(double secondes)
{
    if (!App::exists() || !app().m) return;
    app().m->Time(std::max(0.0, secondes));
    dict::curseurActuelSuivant(tempsLecture());
    // The slide at the new time is current, and the play line stands there.
    if (WinGen* w = gen::fenetre()) {
        w->MdiapoEnCours();
        w->positionCurseur();
    }
    rafraichir();
    if (app().sonnaAffichage)
        if (const auto& calcul = projet::vueCommandes().calculSonagramme) calcul(-1.0, true);
}

void addDiapositive(double debut, int image, int x, int y, int w, int h, bool refresh)
{
    fw::Database* db = base();
    if (!db) return;
    const int id = idSuivant(1);
    if (id <= 0) return;
    auto st = db->Prepare(QStringLiteral(
        "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,imageWo,"
        "imageHo,zoom,verouillage,commentaire,contraste) values (?,?,'&hFFFFFF',?,?,?,?,?,?,?,?,?,50,'false','',0)"));
    if (!st) return;
    if (!st->SQLExecute(id, tradGeneral::Tdiapo2() + QString::number(id), image != 0, image, debut, x, y, w, h, w, h))
        return;
    projet::addDbAnnotation(*db, id);
    // The previous slide's annotations end where the new slide starts.
    const int precedent = dict::diapoEnCours(debut);
    if (precedent > 0)
        db->SQLExecute(QStringLiteral("update d%1 set fin=%2 where fin>%2").arg(precedent).arg(debut, 0, 'g', 17));
    db->Commit();
    lignes::charger(QStringLiteral("diapositives"), id, dict::dProprietes);
    dict::diapoListe.push_back(id);
    // The main window's slide table knows the new slide, and the slide at the play time is current.
    if (WinGen* w = gen::fenetre()) {
        w->aDiapoMAJ();
        w->MdiapoEnCours();
        w->MannoEnCours();
    }
    if (refresh) {
        rafraichir();
        app().addHistorique();
    }
}

void addmarqueur()
{
    fw::Database* db = base();
    if (!db) return;
    const int id = idSuivant(6);
    if (id <= 0) return;
    auto st = db->Prepare(QStringLiteral(
        "insert into marqueurs (id,nom,date,couleur,commentaire,type,position,url,file,son,debutSon,finSon,dureeAc,"
        "duree,visible,automatique,video) values (?,?,?,'&hFF0000','',1,0,'','','',0,0,'false',0,'true','false','')"));
    if (!st || !st->SQLExecute(id, tradGeneral::Tmarqueur() + QString::number(id), tempsLecture())) return;
    db->Commit();
    lignes::charger(QStringLiteral("marqueurs"), id, dict::mProprietes);
    dict::marqueurListe.push_back(id);
    if (WinGen* w = gen::fenetre()) w->marqueurClic = id;
    gen::selectionChangee();
    gen::setPagePanel1(6);
    gen::repeindre("cScenario");
    app().addHistorique();
}

void addCurseur(double t, int x, int y)
{
    fw::Database* db = base();
    if (!db) return;
    const int id = idSuivant(24);
    if (id <= 0) return;
    // Placement, size and look of the latest key before t.
    int modele = 0;
    double dateModele = -std::numeric_limits<double>::infinity();
    for (int c : dict::curseurListe) {
        const double d = dict::cProprietes[c].real(2);
        if (d <= t && d > dateModele) {
            modele = c;
            dateModele = d;
        }
    }
    const dict::Record& m = dict::cProprietes[modele];
    const bool aModele = modele > 0;
    const int px = x == -1 ? (aModele ? m.integer(3) : 0) : x;
    const int py = y == -1 ? (aModele ? m.integer(4) : 0) : y;
    auto st = db->Prepare(QStringLiteral(
        "insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,alignement) "
        "values (?,?,?,?,?,?,?,?,?,'true',?,?,?)"));
    if (!st) return;
    if (!st->SQLExecute(id, t, px, py, aModele ? m.integer(5) : 0, aModele ? m.integer(6) : 0,
                        aModele ? m.integer(7) : 20, aModele ? m.integer(8) : 20,
                        aModele ? m.text(9) : QStringLiteral("&hFF0000"), aModele && m.boolean(11),
                        aModele ? m.integer(12) : 0, aModele && m.boolean(13)))
        return;
    db->Commit();
    lignes::charger(QStringLiteral("curseur"), id, dict::cProprietes);
    dict::curseurListe.push_back(id);
    dict::curseurActuelSuivant(tempsLecture());
    rafraichir();
    app().addHistorique();
}

void diapoSuivante() { allerAuVoisin(dict::diapoListe, dict::dProprietes, 6, true); }
void diapoPrecedente() { allerAuVoisin(dict::diapoListe, dict::dProprietes, 6, false); }
void marqueurSuivant() { allerAuVoisin(dict::marqueurListe, dict::mProprietes, 3, true); }
void marqueurPrecedent() { allerAuVoisin(dict::marqueurListe, dict::mProprietes, 3, false); }
void curseurSuivant() { allerAuVoisin(dict::curseurListe, dict::cProprietes, 2, true); }
void curseurPrecedent() { allerAuVoisin(dict::curseurListe, dict::cProprietes, 2, false); }

void gotoCurseur() { gen::repeindre("cScenario"); }

void aCurseurRapide()
{
    if (!base()) return;
    addCurseur(tempsLecture(), -1, -1);
}

namespace {
// A marker's action by its kind. A web marker opens its page; only http and https addresses, nothing run from
// project data.
void executerMarqueur(const dict::Record& r)
{
    if (r.integer(6) == 3) {
        const QUrl url(r.text(8));
        if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
            QDesktopServices::openUrl(url);
    }
}
}  // namespace

void affMarqueurBouton()
{
    // The marker in force: the latest at or before the play time.
    const double t = tempsLecture();
    int id = 0;
    double meilleur = -std::numeric_limits<double>::infinity();
    for (int m : dict::marqueurListe) {
        const double d = dict::mProprietes[m].real(3);
        if (d <= t && d > meilleur) {
            id = m;
            meilleur = d;
        }
    }
    if (id <= 0) return;
    if (WinGen* w = gen::fenetre()) w->marqueurClic = id;
    gen::selectionChangee();
    allerA(meilleur);
    executerMarqueur(dict::mProprietes[id]);
}

void AffMarqueur(int id)
{
    if (!gen::lecture() || !dict::mProprietes.has(id)) return;
    executerMarqueur(dict::mProprietes[id]);
}

bool supprCurseur(int id, bool historique)
{
    fw::Database* db = base();
    if (!db) return false;
    const bool trouve = existe(*db, "curseur", id);
    db->SQLExecute(QStringLiteral("delete from curseur where id=%1").arg(id));
    db->Commit();
    retirer(dict::curseurListe, id);
    dict::cProprietes.remove(id);
    if (WinGen* w = gen::fenetre()) w->curseurSelect = 0;
    gen::selectionChangee();
    if (historique) app().addHistorique();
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
    if (!db || dict::diapoListe.size() < 2) return false;
    if (std::find(dict::diapoListe.begin(), dict::diapoListe.end(), id) == dict::diapoListe.end()) return false;
    const bool premier = dict::dProprietes[id].real(6) == 0.0;
    db->SQLExecute(QStringLiteral("drop table if exists d%1").arg(id));
    db->SQLExecute(QStringLiteral("delete from diapositives where id=%1").arg(id));
    retirer(dict::diapoListe, id);
    dict::dProprietes.remove(id);
    if (premier) {
        // The slide that now comes first starts at 0.
        int suivant = 0;
        double debut = std::numeric_limits<double>::infinity();
        for (int d : dict::diapoListe)
            if (dict::dProprietes[d].real(6) < debut) {
                debut = dict::dProprietes[d].real(6);
                suivant = d;
            }
        if (suivant > 0) {
            db->SQLExecute(QStringLiteral("update diapositives set debut=0 where id=%1").arg(suivant));
            dict::dProprietes.ref(suivant).setValue(6, fw::Variant(0.0));
        }
    }
    db->Commit();
    if (w) {
        w->aDiapoMAJ();
        w->MdiapoEnCours();
    }
    gen::setPagePanel1(0);
    if (historique) app().addHistorique();
    rafraichir();
    return true;
}

bool supprMarqueur(int id, bool historique)
{
    fw::Database* db = base();
    if (!db) return false;
    const bool trouve = existe(*db, "marqueurs", id);
    db->SQLExecute(QStringLiteral("delete from marqueurs where id=%1").arg(id));
    db->Commit();
    retirer(dict::marqueurListe, id);
    dict::mProprietes.remove(id);
    gen::setPagePanel1(0);
    if (WinGen* w = gen::fenetre()) w->marqueurClic = 0;
    gen::selectionChangee();
    if (historique) app().addHistorique();
    gen::repeindre("cScenario");
    return trouve;
}

// controleLecture and pleinEcran: the transport and the full-screen switch live with playback.

void AffSonagramme(bool actif)
{
    if (!App::exists()) return;
    if (WinGen* w = gen::fenetre()) {
        w->AffSonagramme(actif);
        return;
    }
    app().sonnaAffichage = actif;
}

void SonaPageSuivantePrec(bool suivante)
{
    if (!App::exists()) return;
    App& a = app();
    const int P = a.SonnaTaillePage;
    // Without a page length or a movie there is no boundary to go to: only the views are brought up to date.
    if (P >= 1 && a.m) {
        const double t = tempsLecture();
        double cible = suivante ? double(P * fw::toInt(std::ceil((t + 0.1) / P)))
                                : double(P * (fw::toInt(std::ceil(t / P)) - 1));
        if (a.dureeMax < cible || cible < 0) cible = tempsLecture();
        a.m->TimeMBS(fw::toInt(dict::soundPlayerPosition(cible)));
    }
    const double t = tempsLecture();
    WinGen* w = gen::fenetre();
    if (w) w->palette.StaticText1.setText(WinGen::timeDoubleString(t));
    gotoCurseur();
    dict::curseurActuelSuivant(t);
    gen::repeindre("cScenario");
    if (w) w->positionCurseur();
    // The page of the new position is shown at once, also while playback is paused.
    if (const auto& calcul = projet::vueCommandes().calculSonagramme) calcul(-1.0, true);
    else gen::repeindre("cSonagramme");
}

}  // namespace objetsTemps
