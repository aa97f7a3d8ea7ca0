// The editing keys of the main window: the arrows nudge the selection by 2 stored units (written at once, one
// undo step for a run of moves), Delete removes what is selected or the picked vertex of a shape, and any plain
// key ends a polygon or Bezier curve under construction.

#include "mainwindow/palette/Clavier.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "functions/SupprFonctions.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/objects/PostItMedia.h"
#include "mainwindow/plan/CommitsPlan.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/ui/Keyboard.h"

#include <algorithm>

namespace clavier {

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }
bool sonagramme() { return etat().sonnaAffichage; }

bool est(const QString& genre, const char* nom) { return fw::textEquals(genre, QString::fromLatin1(nom)); }
bool aPoints(const QString& genre) { return est(genre, "polygone") || est(genre, "dessin") || est(genre, "bezier"); }

// The point "x,y" of a vertex text (a Bezier vertex's text before its first "@").
QString point(const QString& sommet) { return sommet.section(QLatin1Char('@'), 0, 0); }

std::unique_ptr<fw::RecordSet> ligne(const QString& colonnes, const QString& table, int id)
{
    fw::Database* db = base();
    if (!db || id <= 0) return nullptr;
    auto rs = db->SQLSelect(QStringLiteral("select %1 from %2 where id=%3").arg(colonnes, table).arg(id));
    if (!rs || rs->EOF_()) return nullptr;
    return rs;
}

// The view's annotation table; empty on the plan while no slide is shown.
QString tableVue(const WinGen& w)
{
    if (sonagramme()) return QStringLiteral("sonagramme");
    return w.diapo > 0 ? QStringLiteral("d%1").arg(w.diapo) : QString();
}

double tempsSona(double x)
{
    return gen::reglePageSona().temps(x);
}

// The view after a move: the plan, or the sonogram and, for a move in time, the time line.
void rafraichirDeplacement(WinGen& w, bool axeX)
{
    if (sonagramme()) {
        w.cSonagramme.Refresh();
        if (axeX) w.cScenario.Refresh();
    } else {
        w.cPlan.Refresh();
    }
}

// A move or a shape the base refused or dropped: the model and the views put back to what it holds, the user told.
bool refusee(WinGen& w)
{
    commitsPlan::echec(w, QString(), QStringLiteral("(WinGen.clavier)"));
    return false;
}

// The model's object whose row the base no longer has (or could not read): the model put back to what it holds,
// the user told.
bool disparu(WinGen& w)
{
    fw::Database* db = base();
    commitsPlan::echec(w, db && db->Error() ? QString() : tradErreurs::TobjetDisparu(), QStringLiteral("(WinGen.clavier)"));
    return false;
}

void ajouter(fw::DatabaseField f, int d) { f.SetIntegerValue(std::int64_t(f.IntegerValue()) + d); }

bool deplacerAnno(WinGen& w, int id, bool axeX, int d)
{
    const QString table = tableVue(w);
    dict::Record* r = dict::aProprietes.find(id);
    auto rs = table.isEmpty() || !r ? nullptr
                                    : ligne(QStringLiteral("x,x2,y,y2,w,h,image,couleurFond,type,arrondi,imageW,"
                                                           "imageH,texte,debut,fin"),
                                            table, id);
    if (!rs) return r && !table.isEmpty() ? disparu(w) : false;
    const bool s = sonagramme();
    const int diapo = s ? 0 : w.diapo;
    const QString genre = rs->Field(QStringLiteral("type")).StringValue();
    rs->Edit();
    if (aPoints(genre)) {
        const QString texte = decalerPoints(rs->Field(QStringLiteral("texte")).StringValue(), axeX, d);
        rs->Field(QStringLiteral("texte")).SetStringValue(texte);
        r->setValue(33, fw::Variant(texte));
    }
    fw::DatabaseField a = rs->Field(axeX ? QStringLiteral("x") : QStringLiteral("y"));
    fw::DatabaseField a2 = rs->Field(axeX ? QStringLiteral("x2") : QStringLiteral("y2"));
    ajouter(a, d);
    ajouter(a2, d);
    r->setValue(axeX ? 4 : 5, fw::Variant(a.IntegerValue()));
    r->setValue(axeX ? 41 : 43, fw::Variant(a2.IntegerValue()));
    w.annoSelectPositionNew[axeX ? 2 : 3] += d;
    if (aPoints(genre)) dict::createAnno(diapo, id, s ? 50 : dict::zoomDiapo(diapo), false, false, -1, -1, -1);
    if (est(genre, "note")) {
        const int x = rs->Field(QStringLiteral("x")).IntegerValue(), y = rs->Field(QStringLiteral("y")).IntegerValue();
        const int lw = rs->Field(QStringLiteral("w")).IntegerValue(), lh = rs->Field(QStringLiteral("h")).IntegerValue();
        dict::creationImageNote(x, y, lw, lh, rs->Field(QStringLiteral("image")).IntegerValue(), diapo, r->Value(11),
                                rs->Field(QStringLiteral("arrondi")).IntegerValue(), s ? 0.0 : -1.0, s ? id : -1);
        rs->Field(QStringLiteral("imageW")).SetIntegerValue(lw);
        rs->Field(QStringLiteral("imageH")).SetIntegerValue(lh);
        r->setValue(31, fw::Variant(lw));
        r->setValue(32, fw::Variant(lh));
    }
    if (s && axeX) {
        const double debut = tempsSona(r->real(4)), fin = tempsSona(r->real(41));
        r->setValue(8, fw::Variant(debut));
        r->setValue(9, fw::Variant(fin));
        rs->Field(QStringLiteral("debut")).SetDoubleValue(debut);
        rs->Field(QStringLiteral("fin")).SetDoubleValue(fin);
    }
    if (!rs->Update() || !etat().dbProjet->Commit()) return refusee(w);
    w.AffproprAnnotations(id);
    rafraichirDeplacement(w, axeX);
    return true;
}

bool deplacerCurseur(WinGen& w, int id, bool axeX, int d)
{
    auto rs = ligne(axeX ? QStringLiteral("x,x2") : QStringLiteral("y,y2"), QStringLiteral("curseur"), id);
    if (!rs) return dict::cProprietes.has(id) ? disparu(w) : false;
    rs->Edit();
    ajouter(rs->IdxField(1), d);
    ajouter(rs->IdxField(2), d);
    dict::Record& c = dict::cProprietes.ref(id);
    c.setValue(axeX ? 3 : 4, fw::Variant(rs->IdxField(1).IntegerValue()));
    c.setValue(axeX ? 5 : 6, fw::Variant(rs->IdxField(2).IntegerValue()));
    if (!rs->Update() || !etat().dbProjet->Commit()) return refusee(w);
    w.AffProprCurseur(id);
    w.cPlan.Refresh();
    return true;
}

bool deplacerFonction(WinGen& w, int id, bool axeX, int d)
{
    const bool s = sonagramme();
    // The box of the view shown: plan x, x2 or y, y2 (keys 20, 24 / 21, 25), sonogram xS, x2S or yS, y2S
    // (33, 37 / 34, 38).
    const QString a = QString::fromLatin1(axeX ? "x" : "y") + (s ? QStringLiteral("S") : QString());
    const QString a2 = QString::fromLatin1(axeX ? "x2" : "y2") + (s ? QStringLiteral("S") : QString());
    auto rs = ligne(a + QLatin1Char(',') + a2 + QStringLiteral(",debut,fin"), QStringLiteral("fonctions"), id);
    dict::Record* f = dict::fProprietes.find(id);
    if (!f) return false;
    if (!rs) return disparu(w);
    const int va = rs->IdxField(1).IntegerValue() + d, va2 = rs->IdxField(2).IntegerValue() + d;
    const bool temps = s && axeX;
    const double debut = temps ? tempsSona(va) : 0.0;
    // A start carried past the end would leave a function that ends before it begins.
    if (temps && debut > rs->IdxField(4).DoubleValue()) return false;
    rs->Edit();
    rs->IdxField(1).SetIntegerValue(va);
    rs->IdxField(2).SetIntegerValue(va2);
    const int k = s ? (axeX ? 33 : 34) : (axeX ? 20 : 21);
    f->setValue(k, fw::Variant(va));
    f->setValue(k + 4, fw::Variant(va2));
    if (temps) {
        rs->IdxField(3).SetDoubleValue(debut);
        f->setValue(18, fw::Variant(debut));
    }
    if (!rs->Update() || !etat().dbProjet->Commit()) return refusee(w);
    w.AffproprFonctions(id, true);
    rafraichirDeplacement(w, axeX);
    return true;
}

// The picked vertex of the selected polygon or Bezier curve removed from its record (a shape keeps at least
// three vertices); the annotation commit timer writes it with its box and one undo step.
void retirerSommetChoisi(WinGen& w, dict::Record& r, int position, int& dernier)
{
    if (dernier <= 2) return;
    const QString avant = r.text(33);
    const QString apres = retirerSommet(avant, position);
    if (apres == avant) return;
    r.setValue(33, fw::Variant(apres));
    dernier -= 1;
    const bool s = sonagramme();
    dict::createAnno(s ? 0 : w.diapo, w.annoSelect, s ? 50 : dict::zoomDiapo(w.diapo), false, false, -1, -1, -1);
    // Armed with this shape and its table: a selection made before the tick must not be written instead.
    commitsPlan::armerAnno(w);
}

void fermerIndication(WinGen& w)
{
    if (WinInfo::isOpen()) WinInfo::instance().Close();
    w.WinInfoOpen = false;
}

// The views after a shape was ended: the shown annotations at the play time, the canvas (and on the sonogram
// the time line) repainted.
void rafraichirApresForme(WinGen& w)
{
    const bool s = sonagramme();
    dict::listeAnno(objetsTemps::tempsLecture(), s ? 0 : w.diapo, -1);
    if (s) {
        w.cSonagramme.Refresh();
        w.cScenario.Refresh();
    } else {
        w.cPlan.Refresh();
    }
}

// The shape's box from its vertices in the row and the record, the vertex tables filled; a polygon on the
// sonogram also takes its times, with one undo step. Nothing when the row is gone.
void finirForme(WinGen& w, int id, bool bezier)
{
    const QString table = tableVue(w);
    auto rs = table.isEmpty() ? nullptr : ligne(QStringLiteral("x,y,w,h,x2,y2,texte,debut,fin"), table, id);
    dict::Record* r = dict::aProprietes.find(id);
    if (!rs || !r) return;
    const QString texte = rs->Field(QStringLiteral("texte")).StringValue();
    if (!bezier && nombreSommets(texte) < 3) {
        // Fewer than three vertices make no polygon: it goes, as one undo step.
        rs.reset();
        editionAnno::supprAnno(id, true);
        fermerIndication(w);
        return;
    }
    std::vector<int>& tx = bezier ? w.bezierTableX : w.polygoneTableX;
    std::vector<int>& ty = bezier ? w.bezierTableY : w.polygoneTableY;
    tx.clear();
    ty.clear();
    for (const QString& sommet : texte.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString p = point(sommet);
        if (!p.contains(QLatin1Char(','))) continue;
        tx.push_back(fw::toInt(fw::Val(p.section(QLatin1Char(','), 0, 0))));
        ty.push_back(fw::toInt(fw::Val(p.section(QLatin1Char(','), 1, 1))));
    }
    const commitsPlan::Boite b = commitsPlan::boitePoints(texte);
    rs->Edit();
    const int valeurs[] = {b.x, b.y, b.w(), b.h(), b.x2, b.y2};
    const int cles[] = {4, 5, 6, 7, 41, 43};
    for (int i = 0; i < 6; ++i) {
        rs->IdxField(i + 1).SetIntegerValue(valeurs[i]);
        r->setValue(cles[i], fw::Variant(valeurs[i]));
    }
    const bool s = sonagramme();
    if (s && !bezier) {
        const double debut = tempsSona(b.x), fin = tempsSona(b.x + b.w());
        r->setValue(8, fw::Variant(debut));
        r->setValue(9, fw::Variant(fin));
        rs->IdxField(8).SetDoubleValue(debut);
        rs->IdxField(9).SetDoubleValue(fin);
    }
    fermerIndication(w);
    if (!rs->Update() || !etat().dbProjet->Commit()) {
        refusee(w);
        return;
    }
    // The shape drawn again from its fitted box.
    dict::createAnno(s ? 0 : w.diapo, id, s ? 50 : dict::zoomDiapo(w.diapo), false, false, -1, -1, -1);
    if (s) w.cScenario.Refresh();
    if (!bezier) w.AffproprAnnotations(id);
    historique::addHistorique();
}

}  // namespace

QString decalerPoints(const QString& texte, bool axeX, double d)
{
    QStringList sortie;
    for (const QString& sommet : texte.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int arobase = sommet.indexOf(QLatin1Char('@'));
        const QString p = arobase < 0 ? sommet : sommet.left(arobase);
        const QString reste = arobase < 0 ? QString() : sommet.mid(arobase);
        const int virgule = p.indexOf(QLatin1Char(','));
        // An entry without its two numbers is kept as it was.
        if (virgule < 0) {
            sortie << sommet;
            continue;
        }
        QString x = p.left(virgule), y = p.mid(virgule + 1);
        QString& c = axeX ? x : y;
        c = fw::Str(fw::Val(c) + d);
        sortie << x + QLatin1Char(',') + y + reste;
    }
    return sortie.join(QLatin1Char(';'));
}

QString retirerSommet(const QString& texte, int position)
{
    QStringList sommets = texte.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (position < 0 || position >= sommets.size()) return texte;
    sommets.removeAt(position);
    return sommets.join(QLatin1Char(';'));
}

double tempsSonagramme(double x, double echelle, int taillePage, int largeurCanvas, double debutPage)
{
    return sonagramme::ReglePage{debutPage, largeurCanvas, taillePage, echelle}.temps(x);
}

int nombreSommets(const QString& texte) { return int(texte.split(QLatin1Char(';'), Qt::SkipEmptyParts).size()); }

void fleche(WinGen& w, int code)
{
    if (!base()) return;
    const bool axeX = code == kDroite || code == kGauche;
    const int d = code == kDroite || code == kBas ? 2 : -2;
    bool bouge = false;
    if (w.annoSelect > 0) bouge = deplacerAnno(w, w.annoSelect, axeX, d);
    else if (w.curseurSelect > 0) bouge = deplacerCurseur(w, w.curseurSelect, axeX, d);
    else if (w.fonctionSelect > 0) bouge = deplacerFonction(w, w.fonctionSelect, axeX, d);
    if (bouge) w.flechesEnAttente = true;
}

void finFleches(WinGen& w, bool force)
{
    if (!w.flechesEnAttente) return;
    if (!force)
        for (int code : {kDroite, kGauche, kHaut, kBas})
            if (fw::Keyboard::AsyncKeyDown(code)) return;
    w.flechesEnAttente = false;
    if (!base()) return;
    const std::array<quint64, 4> tenues{fw::Keyboard::KeyHold(kDroite), fw::Keyboard::KeyHold(kGauche),
                                        fw::Keyboard::KeyHold(kHaut), fw::Keyboard::KeyHold(kBas)};
    // The same holds as at the last step, nothing done since: they went on after it, and it takes their moves.
    if (tenues == w.tenuesFleches && w.pasFleches == etat().historiquePosition) historique::reprendreHistorique();
    else historique::addHistorique();
    w.tenuesFleches = tenues;
    w.pasFleches = etat().historiquePosition;
}

void effacer(WinGen& w)
{
    if (!base()) return;
    // One press is one change: every kind of object selected goes, with one undo step at the end.
    bool supprime = false;
    if (w.curseurSelect > 0) supprime |= objetsTemps::supprCurseur(w.curseurSelect, false);
    // A deleted (or vanished) slide or marker is forgotten, so that the next press does not look for it.
    if (const int id = w.diapoClic; id > 0) {
        supprime |= objetsTemps::supprDiapo(id, false);
        w.diapoClic = 0;
    }
    if (const int id = w.marqueurClic; id > 0) {
        supprime |= objetsTemps::supprMarqueur(id, false);
        w.marqueurClic = 0;
    }
    if (const int id = w.annoSelect; id > 0) {
        dict::Record* r = dict::aProprietes.find(id);
        const QString genre = r ? r->text(10) : QString();
        if (r && w.polygoneClick && w.polygoneAngle > -1 && est(genre, "polygone"))
            retirerSommetChoisi(w, *r, w.polygoneAngle, w.polygoneNbrPoints);
        else if (r && w.bezierClick && w.bezierAngle > -1 && est(genre, "bezier"))
            retirerSommetChoisi(w, *r, w.bezierAngle, w.bezierNbrPoints);
        else
            supprime |= editionAnno::supprAnno(id, false);
    }
    if (w.fonctionSelect > 0) supprime |= fonctions::supprFonctions(w.fonctionSelect, false);
    if (const int id = w.postitSelect[0]; id > 0) {
        supprime |= editionAnno::supprPostit(id, false);
        w.postitSelect[0] = 0;
    }
    if (const int id = w.multiSelect[0]; id > 0) {
        supprime |= medias::SupprMultimedia(id, false);
        w.multiSelect[0] = 0;
    }
    if (supprime) historique::addHistorique();
    (sonagramme() ? w.cSonagramme : w.cPlan).Refresh();
}

void finirPolygone(WinGen& w)
{
    const int id = w.polygoneEnCours;
    if (base()) finirForme(w, id, false);
    w.polygoneEnCours = -1;
    if (base()) rafraichirApresForme(w);
}

void finirBezier(WinGen& w)
{
    const int id = w.bezierEnCours;
    if (base()) finirForme(w, id, true);
    w.bezierEnCours = -1;
    if (base()) rafraichirApresForme(w);
}

}  // namespace clavier
