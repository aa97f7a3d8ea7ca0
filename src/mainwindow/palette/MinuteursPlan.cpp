// The commit timers of the plan's gestures. A drag changes the model at once and arms its timer (100 ms,
// repeating); the timer waits until the mouse button is up, then writes what changed to the object's row with
// one undo snapshot and stops. A gesture that changed nothing (a plain click on a post-it, a resize held below
// its minimum, a wheel turned back to the stored zoom) writes nothing and takes no snapshot.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/palette/Clavier.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/ui/Keyboard.h"

#include <vector>
#include <utility>


namespace {

fw::Database* base() { return App::exists() && app().dbProjet ? app().dbProjet.get() : nullptr; }

// The fields of one row that a commit sets: only those that differ are written.
class Ecriture {
public:
    explicit Ecriture(std::unique_ptr<fw::RecordSet> rs) : rs_(std::move(rs)) {}
    bool ligne() const { return rs_ && !rs_->EOF_(); }
    void mettre(const QString& champ, const fw::Variant& v)
    {
        fw::DatabaseField f = rs_->Field(champ);
        const bool pareil = v.Type() == fw::Variant::TypeString ? f.StringValue() == v.StringValue()
                            : v.Type() == fw::Variant::TypeDouble ? f.DoubleValue() == v.DoubleValue()
                                                                   : f.Int64Value() == v.Int64Value();
        if (pareil) return;
        if (!edition_) rs_->Edit();
        edition_ = true;
        f.SetValue(v);
    }
    // Writes the changed fields, commits and takes the undo snapshot; false when nothing changed.
    bool valider()
    {
        if (!edition_ || !rs_->Update()) return false;
        app().dbProjet->Commit();
        app().addHistorique();
        return true;
    }

private:
    std::unique_ptr<fw::RecordSet> rs_;
    bool edition_ = false;
};

Ecriture lire(const QString& sql) { return Ecriture(base() ? base()->SQLSelect(sql) : nullptr); }

void commitAnno(WinGen& w)
{
    w.palette.tenrAnno.Mode = 0;
    WinGen& e = w;
    const int id = e.annoSelect;
    if (!w.tannEnr || id <= 0 || !base()) {
        w.tannEnr = false;
        return;
    }
    w.tannEnr = false;
    const bool sonagramme = app().sonnaAffichage;
    const int diapo = sonagramme ? 0 : e.diapo;
    const QString table = sonagramme ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(diapo);
    Ecriture ecr = lire(QStringLiteral("select x,y,w,h,x2,y2,type,image,arrondi,couleurFond,imageW,imageH,texte,"
                                       "debut,fin from %1 where id=%2").arg(table).arg(id));
    dict::Record* r = dict::aProprietes.find(id);
    if (!ecr.ligne() || !r) return;
    const QString genre = r->text(10);
    const bool points = fw::textEquals(genre, QStringLiteral("polygone")) ||
                        fw::textEquals(genre, QStringLiteral("dessin")) || fw::textEquals(genre, QStringLiteral("bezier"));
    if (points) {
        // The box follows the points.
        const clavier::Boite b = clavier::boiteSommets(r->text(33));
        r->setValue(4, fw::Variant(b.x));
        r->setValue(5, fw::Variant(b.y));
        r->setValue(41, fw::Variant(b.x2));
        r->setValue(43, fw::Variant(b.y2));
        r->setValue(6, fw::Variant(b.w()));
        r->setValue(7, fw::Variant(b.h()));
        dict::createAnno(diapo, id, sonagramme ? 50 : dict::zoomDiapo(diapo), false, false, -1, -1, -1);
        ecr.mettre(QStringLiteral("texte"), fw::Variant(r->text(33)));
    } else {
        r->setValue(41, fw::Variant(fw::toInt(r->real(4)) + fw::toInt(r->real(6))));
        r->setValue(43, fw::Variant(fw::toInt(r->real(5)) + fw::toInt(r->real(7))));
        if (fw::textEquals(genre, QStringLiteral("bulle"))) {
            ecr.mettre(QStringLiteral("imageW"), fw::Variant(fw::toInt(r->real(31))));
            ecr.mettre(QStringLiteral("imageH"), fw::Variant(fw::toInt(r->real(32))));
        }
    }
    ecr.mettre(QStringLiteral("x"), fw::Variant(fw::toInt(r->real(4))));
    ecr.mettre(QStringLiteral("y"), fw::Variant(fw::toInt(r->real(5))));
    ecr.mettre(QStringLiteral("w"), fw::Variant(fw::toInt(r->real(6))));
    ecr.mettre(QStringLiteral("h"), fw::Variant(fw::toInt(r->real(7))));
    ecr.mettre(QStringLiteral("x2"), fw::Variant(r->integer(41)));
    ecr.mettre(QStringLiteral("y2"), fw::Variant(r->integer(43)));
    if (!ecr.valider()) return;
    w.annoClicAngle = 0;
    w.AffproprAnnotations(id);
    if (fw::textEquals(genre, QStringLiteral("note")) || fw::textEquals(genre, QStringLiteral("polygone")))
        gen::repeindre(sonagramme ? "cSonagramme" : "cPlan");
}

// Columns of a row and the record keys they are written from: only what moved is written.
struct Colonne {
    const char* nom;
    int cle;
    bool reel = false;  // written as the record holds it (a time), else as a whole number
};

// One commit of a record's columns to its row (one write and one undo step when something moved); the timer
// stops in any case. An id of 0 or less, or without its row or record, writes nothing.
void commitColonnes(fw::WindowTimer& t, const char* table, int id, dict::IdStore<dict::Record>& store,
                    const std::vector<Colonne>& colonnes)
{
    t.Mode = 0;
    const dict::Record* r = id > 0 ? store.find(id) : nullptr;
    if (!r || !base()) return;
    QStringList noms;
    for (const Colonne& c : colonnes) noms << QString::fromLatin1(c.nom);
    Ecriture ecr = lire(QStringLiteral("select %1 from %2 where id=%3")
                            .arg(noms.join(QLatin1Char(',')), QLatin1String(table))
                            .arg(id));
    if (!ecr.ligne()) return;
    for (const Colonne& c : colonnes)
        ecr.mettre(QString::fromLatin1(c.nom), c.reel ? fw::Variant(r->real(c.cle)) : fw::Variant(fw::toInt(r->real(c.cle))));
    ecr.valider();
}

void commitXY(fw::WindowTimer& t, const char* table, const char* cx, const char* cy, int id,
              dict::IdStore<dict::Record>& store, int kx, int ky)
{
    commitColonnes(t, table, id, store, {{cx, kx}, {cy, ky}});
}

// The object a commit timer was started for; a timer started by its mode alone takes the selection.
int idArme(int arme, int selection) { return arme > 0 ? arme : selection; }

// A post-it or media item where the drag left it: its place, and the time a sonogram drag gave it.
void commitPostit(WinGen& w, int id)
{
    commitColonnes(w.palette.tPostitDepla, "postit", id, dict::nProprietes, {{"x", 3}, {"y", 4}, {"date", 7, true}});
}

void commitMulti(WinGen& w, int id)
{
    commitColonnes(w.palette.tMultiDepla, "multimedia", id, dict::multiProprietes,
                   {{"x", 2}, {"y", 3}, {"date", 4, true}});
}

// A function's symbol where the drag left it: the box of the view shown (an axis lock keeps its coordinate),
// on the sonogram with the times the drag gave it; the inspector shows the stored values.
void commitFonction(WinGen& w, int id)
{
    WinGen& e = w;
    dict::Record* f = id > 0 ? dict::fProprietes.find(id) : nullptr;
    if (!f) {
        w.palette.tFonctionDeplaPlan.Mode = 0;
        return;
    }
    const bool s = app().sonnaAffichage;
    // The right and bottom edges follow the moved corner.
    const int kx = s ? 33 : 20, kw = s ? 35 : 22;
    f->setValue(kx + 4, fw::Variant(fw::toInt(f->real(kx)) + fw::toInt(f->real(kw))));
    f->setValue(kx + 5, fw::Variant(fw::toInt(f->real(kx + 1)) + fw::toInt(f->real(kw + 1))));
    const int avant = app().historiquePosition;
    std::vector<Colonne> colonnes;
    if (!e.alignement[1]) colonnes.push_back({s ? "xS" : "x", kx});
    if (!e.alignement[0]) colonnes.push_back({s ? "yS" : "y", kx + 1});
    colonnes.push_back({s ? "x2S" : "x2", kx + 4});
    colonnes.push_back({s ? "y2S" : "y2", kx + 5});
    if (s) {
        colonnes.push_back({"debut", 18, true});
        colonnes.push_back({"fin", 19, true});
    }
    commitColonnes(w.palette.tFonctionDeplaPlan, "fonctions", id, dict::fProprietes, colonnes);
    if (app().historiquePosition != avant) w.AffproprFonctions(id, true);
}

void commitCurseur(WinGen& w)
{
    commitXY(w.palette.tCurseurDeplaPlan, "curseur", "x", "y", w.curseurSelect, dict::cProprietes, 3, 4);
}

void commitCurseurTaille(WinGen& w)
{
    commitXY(w.palette.tCurseurDeformPlan, "curseur", "largeur", "hauteur", w.curseurSelect, dict::cProprietes, 7, 8);
}

// The slide's picture where the drag left it; everything placed on the slide follows its offset.
void commitImage(WinGen& w)
{
    w.palette.tenrXY.Mode = 0;
    if (!w.xyEnr || !base()) return;
    w.xyEnr = false;
    const int diapo = w.diapo;
    dict::Record* d = dict::dProprietes.find(diapo);
    Ecriture ecr = lire(QStringLiteral("select imageX,imageY from diapositives where id=%1").arg(diapo));
    if (!d || !ecr.ligne()) return;
    d->setValue(7, fw::Variant(w.decalageDiapo[0]));
    d->setValue(8, fw::Variant(w.decalageDiapo[1]));
    ecr.mettre(QStringLiteral("imageX"), fw::Variant(w.decalageDiapo[0]));
    ecr.mettre(QStringLiteral("imageY"), fw::Variant(w.decalageDiapo[1]));
    const bool ecrit = ecr.valider();
    // The drag is over: the backdrop is the slide's background again, made at the stored place.
    for (int i = 0; i < 4; ++i) w.positionDiapo[std::size_t(i)] = 0;
    if (ecrit) w.enrImageFond();
    w.AffProprDiapo(diapo);
    w.cPlan.Refresh();
}

// The slide's zoom the wheel left in zoomDiapo: the table, the model and the background at that zoom.
void commitZoom(WinGen& w)
{
    w.palette.tenrZoom.Mode = 0;
    if (!w.zoomEnr || !base()) return;
    w.zoomEnr = false;
    const int diapo = w.diapo;
    dict::Record* d = dict::dProprietes.find(diapo);
    Ecriture ecr = lire(QStringLiteral("select zoom from diapositives where id=%1").arg(diapo));
    if (diapo <= 0 || !d || !ecr.ligne()) return;
    const int zoom = w.zoomDiapo.value;
    d->setValue(13, fw::Variant(zoom));
    ecr.mettre(QStringLiteral("zoom"), fw::Variant(zoom));
    // Wheeled back to the stored zoom within one period: nothing to write, no undo step.
    if (ecr.valider()) w.enrImageFond();
    w.cPlan.Refresh();
}

}  // namespace

void WinGen::tenrAnno_Action()
{
    if (!fw::System::MouseDown()) commitAnno(*this);
}
void WinGen::tPostitDepla_Action()
{
    if (!fw::System::MouseDown()) commitPostit(*this, idArme(std::exchange(idsArmes_[1], 0), postitSelect[0]));
}
void WinGen::tMultiDepla_Action()
{
    if (!fw::System::MouseDown()) commitMulti(*this, idArme(std::exchange(idsArmes_[2], 0), multiSelect[0]));
}
void WinGen::tFonctionDeplaPlan_Action()
{
    if (!fw::System::MouseDown()) commitFonction(*this, idArme(std::exchange(idsArmes_[0], 0), fonctionSelect));
}
void WinGen::tHistoAnno_Action()
{
    if (fw::System::MouseDown()) return;
    palette.tHistoAnno.Mode = 0;
    if (App::exists() && app().dbProjet) app().addHistorique();
}

void WinGen::armerCommit(fw::WindowTimer& minuteur, int id)
{
    WinGenPalette& p = palette;
    const int n = &minuteur == &p.tFonctionDeplaPlan ? 0 : &minuteur == &p.tPostitDepla ? 1
                : &minuteur == &p.tMultiDepla        ? 2 : -1;
    // Another object's gesture still waiting is written first: it must not be lost to the new one.
    if (n >= 0 && minuteur.Mode != 0 && idsArmes_[std::size_t(n)] > 0 && idsArmes_[std::size_t(n)] != id) {
        if (n == 0) commitFonction(*this, idsArmes_[0]);
        if (n == 1) commitPostit(*this, idsArmes_[1]);
        if (n == 2) commitMulti(*this, idsArmes_[2]);
    }
    if (n >= 0) idsArmes_[std::size_t(n)] = id;
    minuteur.Mode = 2;
}
void WinGen::tCurseurDeplaPlan_Action()
{
    if (!fw::System::MouseDown()) commitCurseur(*this);
}
void WinGen::tCurseurDeformPlan_Action()
{
    if (!fw::System::MouseDown()) commitCurseurTaille(*this);
}
void WinGen::tenrXY_Action()
{
    if (!fw::System::MouseDown()) commitImage(*this);
}
void WinGen::tenrZoom_Action()
{
    if (!fw::System::MouseDown()) commitZoom(*this);
}

void WinGen::validerDeplacementsPlan()
{
    WinGenPalette& p = palette;
    if (p.tenrAnno.Mode != 0) commitAnno(*this);
    if (p.tPostitDepla.Mode != 0) commitPostit(*this, idArme(std::exchange(idsArmes_[1], 0), postitSelect[0]));
    if (p.tMultiDepla.Mode != 0) commitMulti(*this, idArme(std::exchange(idsArmes_[2], 0), multiSelect[0]));
    if (p.tFonctionDeplaPlan.Mode != 0)
        commitFonction(*this, idArme(std::exchange(idsArmes_[0], 0), fonctionSelect));
    if (p.tCurseurDeplaPlan.Mode != 0) commitCurseur(*this);
    if (p.tCurseurDeformPlan.Mode != 0) commitCurseurTaille(*this);
    if (p.tenrXY.Mode != 0) commitImage(*this);
    if (p.tenrZoom.Mode != 0) commitZoom(*this);
}

void WinGen::brancherMinuteursPlan()
{
    WinGenPalette& p = palette;
    p.tenrAnno.Action = [this] { tenrAnno_Action(); };
    p.tPostitDepla.Action = [this] { tPostitDepla_Action(); };
    p.tMultiDepla.Action = [this] { tMultiDepla_Action(); };
    p.tFonctionDeplaPlan.Action = [this] { tFonctionDeplaPlan_Action(); };
    p.tCurseurDeplaPlan.Action = [this] { tCurseurDeplaPlan_Action(); };
    p.tCurseurDeformPlan.Action = [this] { tCurseurDeformPlan_Action(); };
    p.tenrXY.Action = [this] { tenrXY_Action(); };
    p.tenrZoom.Action = [this] { tenrZoom_Action(); };
    p.tHistoAnno.Action = [this] { tHistoAnno_Action(); };
}
