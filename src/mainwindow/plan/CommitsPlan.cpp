// The deferred commits of the plan's and the sonogram's gestures (see CommitsPlan.h): the annotation, zoom,
// picture and cursor timers of the main window, their arming by the gestures and the release that writes them.

#include "mainwindow/plan/CommitsPlan.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/plan/PlanEdition.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "model/Historique.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/objects/LignesProjet.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/ui/Keyboard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace commitsPlan {

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

std::unique_ptr<fw::RecordSet> ligne(const QString& sql)
{
    fw::Database* db = base();
    auto rs = db ? db->SQLSelect(sql) : nullptr;
    if (!rs || rs->EOF_()) return nullptr;
    return rs;
}

}  // namespace

void echec(WinGen& w, const QString& raison, const QString& lieu)
{
    erreurs::EchecBase e;
    if (fw::Database* db = base()) {
        e = erreurs::echecDe(*db);
        // Nothing of the refused change stays pending, for the model read back or a later commit.
        if (db->InTransaction()) db->Rollback();
    }
    dict::suppressionDict();
    dict::chargementDict();
    const double t = dict::soundPlayerPosition(-1);
    dict::curseurActuelSuivant(t);
    dict::listeAnno(t, w.diapo, -1);
    dict::listeFonctions(w.diapo);
    if (w.diapo > 0) cachesProjet().imageFond.remove(w.diapo);
    w.positionDiapo.fill(0);
    w.redessincPlan = true;
    w.cPlan.Refresh();
    w.cSonagramme.Refresh();
    // A refused write gives its own reason; a row gone names it.
    if (raison.isEmpty()) return erreurs::signalerEchecEcriture(e, lieu);
    erreurs::journal(lieu, e.code, e.texte);
    etat().messageAlert(erreurs::message(tradErreurs::TmodificationNonEnregistree(),
                                        erreurs::cheminDans(etat().CheminProjet, QStringLiteral("base")), raison),
                       QString(), 1);
}

namespace {

// Writes the edited row and commits; false (with the model put back and the user told) when either fails.
bool ecrire(WinGen& w, fw::RecordSet& rs, const QString& lieu)
{
    if (rs.Update() && base()->Commit()) return true;
    echec(w, QString(), lieu);
    return false;
}

bool genre(const QString& type, const char* nom) { return fw::textEquals(type, QLatin1String(nom)); }

}  // namespace

Boite boitePoints(const QString& texte)
{
    Boite b{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
            std::numeric_limits<int>::min()};
    bool un = false;
    for (const QString& sommet : texte.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList xy = sommet.section(QLatin1Char('@'), 0, 0).split(QLatin1Char(','));
        if (xy.size() < 2) continue;
        const int x = fw::toInt(fw::Val(xy[0])), y = fw::toInt(fw::Val(xy[1]));
        b = {std::min(b.x, x), std::min(b.y, y), std::max(b.x2, x), std::max(b.y2, y)};
        un = true;
    }
    return un ? b : Boite{};
}

int uniteDepuisPixel(int pixel, double echelle)
{
    if (!(echelle > 0)) return pixel;
    // A quotient that is whole but for the division's last bit stays that whole number.
    return fw::toInt(std::ceil(pixel / echelle - 1e-9));
}

// ---- Arming.

void armerAnno(WinGen& w)
{
    Armement& a = w.armement;
    a.anno = w.annoSelect;
    a.annoSonagramme = etat().sonnaAffichage;
    a.annoDiapo = a.annoSonagramme ? 0 : w.diapo;
    w.tannEnr = true;
    w.palette.tenrAnno.Mode = 2;
}

void armerZoom(WinGen& w)
{
    w.armement.diapoZoom = w.diapo;
    w.zoomEnr = true;
    w.palette.tenrZoom.Mode = 2;
}

void armerFond(WinGen& w)
{
    w.armement.diapoFond = w.diapo;
    w.xyEnr = true;
    w.palette.tenrXY.Mode = 2;
}

void armerCurseur(WinGen& w, bool taille)
{
    if (taille) {
        w.armement.curseurDeform = w.curseurSelect;
        w.palette.tCurseurDeformPlan.Mode = 2;
    } else {
        w.armement.curseurDepla = w.curseurSelect;
        w.palette.tCurseurDeplaPlan.Mode = 2;
    }
}

// ---- The commits.

void tickAnno(WinGen& w, bool boutonEnfonce)
{
    Armement& arme = w.armement;
    if (w.palette.tenrAnno.mode() == 0 || !w.tannEnr) return;
    // Armed by code that did not name it: the selection of its first tick.
    if (arme.anno <= 0) {
        arme.anno = w.annoSelect;
        arme.annoSonagramme = etat().sonnaAffichage;
        arme.annoDiapo = arme.annoSonagramme ? 0 : w.diapo;
    }
    if (boutonEnfonce) return;
    const int id = arme.anno;
    const QString lieu = QStringLiteral("(WinGen.tenrAnno)");
    const bool sona = arme.annoSonagramme;
    const int diapo = arme.annoDiapo;
    w.palette.tenrAnno.Mode = 0;
    w.tannEnr = false;
    arme.anno = 0;
    // Nothing was selected when it armed: nothing to write, and no later selection is written instead.
    if (id <= 0) return;

    const QString table = sona ? QStringLiteral("sonagramme") : QStringLiteral("d") + QString::number(diapo);
    const QString select = QStringLiteral("select x,y,w,h,x2,y2,type,image,arrondi,couleurFond,imageW,imageH,texte,"
                                          "debut,fin,flecheDebut,flecheFin,orientation from ") +
                           table + QStringLiteral(" where id=") + QString::number(id);
    auto rs = ligne(select);
    dict::Record* r = dict::aProprietes.find(id);
    if (!rs || !r) return echec(w, tradErreurs::TobjetDisparu(), lieu);

    const QString type = rs->IdxField(7).StringValue();
    const bool points = genre(type, "polygone") || genre(type, "dessin") || genre(type, "bezier");
    const int zoom = sona ? 50 : dict::zoomDiapo(diapo);
    rs->Edit();
    if (points) {
        const QString texte = r->text(33);
        const Boite b = boitePoints(texte);
        rs->IdxField(13).SetStringValue(texte);
        rs->IdxField(1).SetIntegerValue(b.x);
        rs->IdxField(2).SetIntegerValue(b.y);
        rs->IdxField(5).SetIntegerValue(b.x2);
        rs->IdxField(6).SetIntegerValue(b.y2);
        rs->IdxField(3).SetIntegerValue(b.x2 - b.x);
        rs->IdxField(4).SetIntegerValue(b.y2 - b.y);
        r->setValue(4, fw::Variant(b.x));
        r->setValue(5, fw::Variant(b.y));
        r->setValue(41, fw::Variant(b.x2));
        r->setValue(43, fw::Variant(b.y2));
        r->setValue(6, fw::Variant(b.x2 - b.x));
        r->setValue(7, fw::Variant(b.y2 - b.y));
        dict::createAnno(diapo, id, zoom, false, false, -1, -1, -1);
    } else {
        // A line whose end was dragged past its start: the same line, over a box of positive extents.
        if (genre(type, "ligne") && dict::redresserLigne(*r)) {
            rs->IdxField(16).SetIntegerValue(r->integer(29));
            rs->IdxField(17).SetIntegerValue(r->integer(30));
            rs->IdxField(18).SetIntegerValue(r->integer(45));
            dict::createAnno(diapo, id, zoom, false, false, -1, -1, -1);
        }
        const int x = fw::toInt(r->real(4)), y = fw::toInt(r->real(5));
        const int l = fw::toInt(r->real(6)), h = fw::toInt(r->real(7));
        rs->IdxField(1).SetIntegerValue(x);
        rs->IdxField(2).SetIntegerValue(y);
        rs->IdxField(3).SetIntegerValue(l);
        rs->IdxField(4).SetIntegerValue(h);
        rs->IdxField(5).SetIntegerValue(x + l);
        rs->IdxField(6).SetIntegerValue(y + h);
        if (genre(type, "bulle")) {
            rs->IdxField(11).SetIntegerValue(fw::toInt(r->real(31)));
            rs->IdxField(12).SetIntegerValue(fw::toInt(r->real(32)));
        }
    }
    if (sona) {
        rs->IdxField(14).SetValue(fw::Variant(r->real(8)));
        rs->IdxField(15).SetValue(fw::Variant(r->real(9)));
    }
    const bool note = genre(type, "note");
    if (note) {
        const int l = fw::toInt(r->real(6)), h = fw::toInt(r->real(7));
        rs->IdxField(11).SetIntegerValue(l);
        rs->IdxField(12).SetIntegerValue(h);
        r->setValue(31, fw::Variant(l));
        r->setValue(32, fw::Variant(h));
    }
    if (!ecrire(w, *rs, lieu)) return;
    // What the base holds is drawn: a rule of its own may have rewritten the row, or taken it away. The row written
    // is read back alone; the record and the shape are made again only when the base holds it otherwise.
    const cycleAnno::Relu relu = cycleAnno::relire(*base(), select, *rs);
    if (relu == cycleAnno::Relu::Disparue) return echec(w, tradErreurs::TobjetDisparu(), lieu);
    if (relu == cycleAnno::Relu::Illisible) return echec(w, QString(), lieu);
    const bool reecrite = relu == cycleAnno::Relu::Reecrite;
    if (reecrite) {
        if (!lignes::charger(table, id, dict::aProprietes, diapo)) return echec(w, tradErreurs::TobjetDisparu(), lieu);
        dict::createAnno(diapo, id, zoom, false, false, -1, -1, -1);
    }
    // A note's picture is cut once its box and times are the stored ones: on the sonogram, from the page of
    // its start as written now.
    if (note) {
        const fw::Variant couleur(rs->IdxField(10).StringValue());
        dict::creationImageNote(fw::toInt(r->real(4)), fw::toInt(r->real(5)), fw::toInt(r->real(6)),
                                fw::toInt(r->real(7)), rs->IdxField(8).IntegerValue(), diapo, couleur,
                                rs->IdxField(9).IntegerValue(), sona ? 0 : -1, sona ? id : -1);
        dict::createAnno(diapo, id, zoom, false, false, -1, -1, -1);
    }
    historique::addHistorique();
    w.AffproprAnnotations(id);
    // The handle is let go with the gesture: drawn released.
    planEdition::lacherPoignee(w, sona ? w.cSonagramme : w.cPlan);
    // The point kinds' outlines are drawn from the box just written (a free drawing's frame), and a box the base
    // holds otherwise where it holds it.
    if (note || points || reecrite) {
        if (sona) {
            w.cSonagramme.Refresh();
        } else {
            w.redessincPlan = true;
            w.cPlan.Refresh();
        }
    }
}

void tickZoom(WinGen& w, bool boutonEnfonce)
{
    Armement& arme = w.armement;
    if (w.palette.tenrZoom.mode() == 0) return;
    if (arme.diapoZoom <= 0) arme.diapoZoom = w.diapo;
    const int diapo = arme.diapoZoom;
    if (!w.zoomEnr || boutonEnfonce || diapo <= 0) return;
    const QString lieu = QStringLiteral("(WinGen.tenrZoom)");
    w.palette.tenrZoom.Mode = 0;
    w.zoomEnr = false;
    arme.diapoZoom = 0;
    auto rs = ligne(QStringLiteral("select zoom from diapositives where id=") + QString::number(diapo));
    dict::Record* d = dict::dProprietes.find(diapo);
    if (!rs || !d) return echec(w, tradErreurs::TobjetDisparu(), lieu);
    // The zoom the gesture left in the slide's record (the slider may show another slide's by now).
    const int zoom = d->integer(13);
    // Turned back to the stored zoom: nothing to write, no undo step.
    if (rs->IdxField(1).IntegerValue() == zoom) return;
    rs->Edit();
    rs->IdxField(1).SetIntegerValue(zoom);
    // The zoom the base holds after the write is the one shown: refused, as it was (the model read again from
    // the base); rewritten by a rule of its own, as rewritten.
    const auto garde = [&] {
        auto lu = ligne(QStringLiteral("select zoom from diapositives where id=") + QString::number(diapo));
        return lu ? lu->IdxField(1).IntegerValue() : zoom;
    };
    const auto montrer = [&](int z) {
        if (dict::Record* e = dict::dProprietes.find(diapo)) e->setValue(13, fw::Variant(z));
        if (diapo != w.diapo) return;
        w.zoomDiapo.value = z;
        w.zoomDiapo.Refresh();
        dict::modifZoomDiapo(diapo, z);
    };
    if (!ecrire(w, *rs, lieu)) {
        montrer(garde());
        w.cPlan.Refresh();
        return;
    }
    if (const int z = garde(); z != zoom) montrer(z);
    if (diapo == w.diapo) {
        // The background made again from the stored row, and the notes cut from it.
        w.enrImageFond();
        w.cPlan.setBackdrop(cachesProjet().imageFond[diapo]);
    } else {
        cachesProjet().imageFond.remove(diapo);
    }
    w.redessincPlan = true;
    w.cPlan.Refresh();
    historique::addHistorique();
}

void tickFond(WinGen& w, bool boutonEnfonce)
{
    Armement& arme = w.armement;
    if (w.palette.tenrXY.mode() == 0) return;
    if (arme.diapoFond <= 0) arme.diapoFond = w.diapo;
    if (!w.xyEnr || boutonEnfonce) return;
    const int diapo = arme.diapoFond;
    const QString lieu = QStringLiteral("(WinGen.tenrXY)");
    w.palette.tenrXY.Mode = 0;
    w.xyEnr = false;
    arme.diapoFond = 0;
    auto rs = ligne(QStringLiteral("select imageX,imageY,image,imageW,imageH,imageWo,imageHo from diapositives "
                                   "where id=") + QString::number(diapo));
    dict::Record* d = dict::dProprietes.find(diapo);
    if (!rs || !d) return echec(w, tradErreurs::TobjetDisparu(), lieu);
    // Where the picture is drawn now (the painter's rule: the drag offset plus the stored place at this scale,
    // rounded down), back to slide units rounded up.
    const double s = w.facteurZoom();
    const int px = w.positionDiapo[2] + fw::toInt(std::floor(d->real(7) * s));
    const int py = w.positionDiapo[3] + fw::toInt(std::floor(d->real(8) * s));
    const int ix = uniteDepuisPixel(px, s), iy = uniteDepuisPixel(py, s);
    rs->Edit();
    rs->IdxField(1).SetIntegerValue(ix);
    rs->IdxField(2).SetIntegerValue(iy);
    if (!ecrire(w, *rs, lieu)) return;
    d->setValue(7, fw::Variant(ix));
    d->setValue(8, fw::Variant(iy));
    for (int i = 0; i < 4; ++i) w.positionDiapo[std::size_t(i)] = 0;
    w.decalageDiapo[0] = ix;
    w.decalageDiapo[1] = iy;
    if (diapo == w.diapo) {
        w.enrImageFond();
        if (etat().eyeScenario[4]) w.cPlan.setBackdrop(cachesProjet().imageFond[diapo]);
    } else {
        cachesProjet().imageFond.remove(diapo);
    }
    w.AffProprDiapo(diapo);
    historique::addHistorique();
    w.redessincPlan = true;
    w.cPlan.Refresh();
}

namespace {

// The box of the cursor of a commit: `ecrire` the columns of the query by its record (keys 3 x, 4 y, 7 largeur,
// 8 hauteur), the right and bottom ends following them (keys 5, 6).
void commitCurseur(WinGen& w, int& arme, fw::WindowTimer& t, bool taille, bool boutonEnfonce)
{
    if (t.mode() == 0) return;
    if (arme <= 0) arme = w.curseurSelect;
    const int id = arme;
    if (boutonEnfonce) return;
    const QString lieu = taille ? QStringLiteral("(WinGen.tCurseurDeformPlan)") : QStringLiteral("(WinGen.tCurseurDeplaPlan)");
    t.Mode = 0;
    arme = 0;
    // No cursor when it armed: the timer stops rather than wait for a cursor to commit in its place.
    if (id <= 0) return;
    const QString select = QStringLiteral("select x,y,x2,y2,largeur,hauteur from curseur where id=") + QString::number(id);
    auto rs = ligne(select);
    dict::Record* c = dict::cProprietes.find(id);
    if (!rs || !c) return echec(w, tradErreurs::TobjetDisparu(), lieu);
    const int x = fw::toInt(c->real(3)), y = fw::toInt(c->real(4));
    const int l = fw::toInt(c->real(7)), h = fw::toInt(c->real(8));
    // A move under a constraint leaves the other axis as stored; a resize keeps the top-left corner.
    const bool ecrireX = taille || !w.alignement[1], ecrireY = taille || !w.alignement[0];
    rs->Edit();
    if (ecrireX) {
        if (!taille) rs->IdxField(1).SetIntegerValue(x);
        rs->IdxField(3).SetIntegerValue(x + l);
        c->setValue(5, fw::Variant(x + l));
    }
    if (ecrireY) {
        if (!taille) rs->IdxField(2).SetIntegerValue(y);
        rs->IdxField(4).SetIntegerValue(y + h);
        c->setValue(6, fw::Variant(y + h));
    }
    if (taille) {
        rs->IdxField(5).SetIntegerValue(l);
        rs->IdxField(6).SetIntegerValue(h);
    }
    if (!ecrire(w, *rs, lieu)) return;
    // What the base holds is drawn, whatever a rule of its own made of the row: the row read back alone, the
    // record taken again only when the base holds it otherwise.
    const cycleAnno::Relu relu = cycleAnno::relire(*base(), select, *rs);
    if (relu == cycleAnno::Relu::Illisible) return echec(w, QString(), lieu);
    if (relu == cycleAnno::Relu::Disparue ||
        (relu == cycleAnno::Relu::Reecrite && !lignes::charger(QStringLiteral("curseur"), id, dict::cProprietes)))
        return echec(w, tradErreurs::TobjetDisparu(), lieu);
    w.AffProprCurseur(id);
    if (taille) {
        w.curseurClicCarre = 0;
        w.redessincPlan = true;
        w.cPlan.Refresh();
    }
    historique::addHistorique();
}

}  // namespace

void tickCurseurDepla(WinGen& w, bool boutonEnfonce)
{
    commitCurseur(w, w.armement.curseurDepla, w.palette.tCurseurDeplaPlan, false, boutonEnfonce);
}

void tickCurseurDeform(WinGen& w, bool boutonEnfonce)
{
    commitCurseur(w, w.armement.curseurDeform, w.palette.tCurseurDeformPlan, true, boutonEnfonce);
}

void relache(WinGen& w)
{
    WinGenPalette& p = w.palette;
    if (p.tenrAnno.Mode != 0) tickAnno(w, false);
    if (p.tCurseurDeplaPlan.Mode != 0) tickCurseurDepla(w, false);
    if (p.tCurseurDeformPlan.Mode != 0) tickCurseurDeform(w, false);
    if (p.tenrXY.Mode != 0) tickFond(w, false);
    if (p.tenrZoom.Mode != 0) tickZoom(w, false);
}

}  // namespace commitsPlan

void WinGen::tenrAnno_Action() { commitsPlan::tickAnno(*this, fw::System::MouseDown()); }
void WinGen::tCurseurDeplaPlan_Action() { commitsPlan::tickCurseurDepla(*this, fw::System::MouseDown()); }
void WinGen::tCurseurDeformPlan_Action() { commitsPlan::tickCurseurDeform(*this, fw::System::MouseDown()); }
void WinGen::tenrXY_Action() { commitsPlan::tickFond(*this, fw::System::MouseDown()); }
void WinGen::tenrZoom_Action() { commitsPlan::tickZoom(*this, fw::System::MouseDown()); }

// The slider's value is the slide's zoom at once (model, shapes, plan); its commit waits for the release.
void WinGen::zoomDiapo_ValueChanged()
{
    if (affBlock || etat().editionVerrouillee() || diapo <= 0) return;
    dict::Record* d = dict::dProprietes.find(diapo);
    if (!d) return;
    commitsPlan::armerZoom(*this);
    plan::groupesAuZoom();
    // The record first: the functions' shapes take their zoom from it.
    d->setValue(13, fw::Variant(int(zoomDiapo.value)));
    dict::modifZoomDiapo(diapo, zoomDiapo.value);
    redessincPlan = true;
    cPlan.Refresh();
}

void WinGen::brancherCommitsPlan()
{
    zoomDiapo.ValueChanged = [this] { zoomDiapo_ValueChanged(); };
    // Its two end buttons (the zoom resets) are the palette's: palette/BoutonsPalette.cpp.
}
