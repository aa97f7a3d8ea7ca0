// Drops on the plan canvas: each payload kind the canvas takes is served in a fixed order (function tool,
// library entry, tool, library picture, colour, guide). The point is the drop point in slide units from the
// slide's picture; the drag-over (PlanEditionSurvol.cpp) left what lies under the pointer for the colour and
// function drops, and the guide's position.

#include "mainwindow/plan/PlanEdition.h"
#include "mainwindow/plan/CommitsPlan.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "functions/palette/WinAddFonction.h"
#include "library/OperationsBiblio.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/PostItMedia.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinInfo.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/ui/DragDrop.h"

#include <QWidget>

#include <algorithm>

namespace {

QString donnee(const fw::DragItem& obj, const char* type)
{
    return QString::fromUtf8(obj.RawData(QString::fromLatin1(type)));
}

struct Depot {
    int px = 0, py = 0;   // drop point, canvas pixels
    int ix = 0, iy = 0;   // the slide's picture offset (none on the sonogram)
    bool sona = false;
    QString table;        // the current slide's annotations, or the sonogram's
    // The slide point of a canvas point, fractions dropped.
    int x(int dx = 0) const { return fw::toInt((px + dx) / planEdition::zoom() - ix); }
    int y(int dy = 0) const { return fw::toInt((py + dy) / planEdition::zoom() - iy); }
};

void indication(const QString& texte)
{
    WinInfo& info = WinInfo::instance();
    info.montrer();
    info.StaticText1.setText(texte);
}

// The function palette opened to add a function 20 pixels right of the drop point (fractions kept).
void depotFonction(const Depot& d, int mode)
{
    WinAddFonction& f = WinAddFonction::instance();
    f.Show();
    const double z = planEdition::zoom();
    f.coordonnees = {(d.px + 20) / z - d.ix, d.py / z - d.iy};
    f.FWPushbutton2.setCaption(tradGeneral::Tajouter());
    f.setTitle(tradWinFonction::Tf9());
    f.DoRefresh(true);
    f.position();
    f.type = mode;
    f.menuFonction1.Refresh();
}

// A swatch's colour given to what the drag-over found under the pointer: the cursor box first (the sonogram
// draws none), then the annotation, then the function. One object, one write, one undo snapshot.
void depotCouleur(WinGen& w, const planEdition::Appui& p, const QString& payload)
{
    AppState& a = etat();
    if (!a.dbProjet) return;
    const int n = payload.toInt();
    if (n < 1 || !a.paletteCouleur.has(n - 1)) return;
    const fw::Color couleur = a.paletteCouleur[n - 1];
    fw::Database& db = *a.dbProjet;
    WinGen& e = w;
    auto& cibles = w.dragCouleur;
    int slot = -1;
    std::unique_ptr<fw::RecordSet> rs;
    if (cibles[0] > -1 && !p.sona) {
        slot = 0;
        rs = db.SQLSelect(QStringLiteral("select couleur from curseur where id=%1").arg(cibles[0]));
    } else if (cibles[1] > -1) {
        slot = 1;
        rs = db.SQLSelect(QStringLiteral("select couleurFond from %1 where id=%2").arg(planEdition::table(p)).arg(cibles[1]));
    } else if (cibles[2] > -1) {
        slot = 2;
        rs = db.SQLSelect(QStringLiteral("select couleurT,couleurAc from fonctions where id=%1").arg(cibles[2]));
    }
    if (slot < 0 || !rs || rs->EOF_()) return;
    const int id = cibles[std::size_t(slot)];
    rs->Edit();
    rs->IdxField(1).SetStringValue(couleur.ToText());
    if (slot == 2) rs->IdxField(2).SetBooleanValue(true);
    if (!rs->Update() || !db.Commit()) return commitsPlan::echec(w, QString(), QStringLiteral("(WinGen.depotCouleur)"));
    switch (slot) {
    case 0: dict::cProprietes.ref(id).setValue(9, fw::Variant(couleur)); break;
    case 1:
        if (dict::Record* r = dict::aProprietes.find(id)) {
            r->setValue(11, fw::Variant(couleur));
            planEdition::rebatir(p, id);
        }
        break;
    default:
        if (dict::Record* f = dict::fProprietes.find(id)) {
            f->setValue(28, fw::Variant(couleur));
            f->setValue(30, fw::Variant(true));
            dict::createFonction(id, p.sona ? 50 : planEdition::zoomPlan(), -1, -1, -1, 0);
        }
        break;
    }
    cibles[std::size_t(slot)] = -1;
    planEdition::toile(w, p).Refresh();
    w.cScenario.Refresh();
    historique::addHistorique();
    if (slot == 0 && e.curseurSelect > 0) w.AffProprCurseur(e.curseurSelect);
    if (slot == 1 && e.annoSelect > 0) w.AffproprAnnotations(e.annoSelect);
    if (slot == 2 && e.fonctionSelect > 0) w.AffproprFonctions(e.fonctionSelect, true);
}

}  // namespace

namespace planEdition {

void deposer(WinGen& w, const Appui& a, fw::DragItem& obj)
{
    Depot d;
    d.ix = fw::toInt(a.ox);
    d.iy = fw::toInt(a.oy);
    d.px = obj.DropLeft();
    d.py = obj.DropTop();
    d.sona = a.sona;
    d.table = table(a);

    const QString fonction = donnee(obj, "fonction");
    const QString anno = donnee(obj, "anno");
    const QString outil = donnee(obj, "creationAnno");
    const QString image = donnee(obj, "imagePlus");
    const QString couleur = donnee(obj, "couleur");
    const QString guide = donnee(obj, "guide");
    if (fonction == QLatin1String("1") || fonction == QLatin1String("2")) depotFonction(d, fonction.toInt());
    if (!anno.isEmpty()) biblio::collerLibrary(fw::toInt(fw::Val(anno)), d.x(), d.y());
    if (!outil.isEmpty()) {
        // On the sonogram a media item belongs to no slide and stands at the time under the drop.
        const sonagramme::ReglePage regle = gen::reglePageSona();
        const double date = d.sona ? regle.temps(d.px / regle.echelle) : -1.0;
        creerOutil(w, outil, d.table, [&d](int dx) { return d.x(dx); }, [&d](int dy) { return d.y(dy); },
                   d.sona ? 0 : w.diapo, date);
    }
    if (!image.isEmpty()) creation::addImageSpec(image, d.table, d.x(), d.y());
    if (!couleur.isEmpty()) depotCouleur(w, a, couleur);
    if (guide == QLatin1String("1") || guide == QLatin1String("2")) {
        const bool vertical = guide == QLatin1String("1");
        editionAnno::addGuide(vertical ? 2 : 1, w.positionGuide);
        w.guideCreat[vertical ? 0 : 1] = false;
    }
}

void creerOutil(WinGen& w, const QString& code, const QString& table, const std::function<int(int)>& x,
                const std::function<int(int)>& y, int diapoMedia, double dateMedia)
{
    const int n = code.toInt();
    if (fw::Str(n) != code) return;
    switch (n) {
    case 1: creation::addTexte(table, x(0), y(0)); break;
    case 2: creation::addrectangle(table, x(0), y(0)); break;
    case 3: creation::addOval(table, x(0), y(0)); break;
    case 4: creation::addLigne(table, x(0), y(0)); break;
    case 5: creation::addLiaison(table, x(0), y(0)); break;
    case 6: creation::addImageAnnotation(table, x(0), y(0)); break;
    case 7:
        // Its later vertices come one press at a time; the first one 4 pixels right of and below the drop.
        w.polygoneTableX.resize(1);
        w.polygoneTableY.resize(1);
        creation::addPolygone(table, x(4), y(4));
        indication(tradWinInfo::Tpolygone1());
        break;
    case 8: creation::addNote(table, x(0), y(0)); break;
    case 9: creation::addBulle(table, x(0), y(0)); break;
    case 10: medias::addPostIt(x(0), y(0)); break;
    case 11: creation::addVideoImage(table, x(0), y(0)); break;
    case 12: medias::addMultimedia(diapoMedia, x(0), y(0), dateMedia); break;
    case 13:
        for (auto* t : {&w.bezierTableX, &w.bezierTableY, &w.bezierTableX1, &w.bezierTableY1, &w.bezierTableX2,
                        &w.bezierTableY2})
            t->resize(1);
        creation::addBezier(table, x(4), y(4));
        indication(tradWinInfo::Tbezier());
        break;
    default: break;
    }
}

void accepterDepots(fw::Canvas& c)
{
    for (const char* type : {"anno", "creationAnno", "couleur", "guide", "fonction", "imagePlus"})
        c.AcceptRawDataDrop(QString::fromLatin1(type));
}

bool deposerAuMilieu(WinGen& w, fw::DragItem& obj)
{
    const int vue = w.PagePanel4.Value();
    if (vue != 0 && vue != 2) return false;
    fw::Canvas& c = vue == 0 ? w.cPlan : w.cSonagramme;
    if (!c.DropObject || !c.widget()) return false;
    // The middle of the part the user sees, wherever the slide is scrolled.
    const QRect vu = c.widget()->visibleRegion().boundingRect();
    const QPoint milieu = vu.isEmpty() ? QPoint(c.Width() / 2, c.Height() / 2) : vu.center();
    obj.setDropPoint(milieu + obj.hotSpot());
    c.DropObject(obj, fw::DragActionCopy);
    return true;
}

}  // namespace planEdition

void WinGen::cPlan_DropObject(fw::DragItem& obj, int)
{
    // A project locked against editing takes nothing in (the window refuses the drag already; a drop handed
    // over by another road is refused here as well).
    if (etat().editionVerrouillee() || !etat().dbProjet) return;
    planEdition::Appui a;
    if (!planEdition::decalageImage(a.ox, a.oy)) return;
    planEdition::deposer(*this, a, obj);
}
