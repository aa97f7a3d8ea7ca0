// The commit timers of the plan's post-its, media items and functions (annotations, zoom, slide picture and
// cursor box: plan/CommitsPlan.cpp). A drag changes the model at once and arms its timer (100 ms,
// repeating); the canvas's release writes what changed to the object's row with one undo snapshot, the timer
// (waiting until the mouse button is up) being the fallback for a release the canvas never saw. A gesture that changed nothing (a plain click on a post-it, a resize held below
// its minimum, a wheel turned back to the stored zoom) writes nothing and takes no snapshot.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "model/Historique.h"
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

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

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
    // Writes the changed fields, commits and takes the undo snapshot.
    enum class Issue { Rien, Ecrit, Refuse };
    Issue valider()
    {
        if (!edition_) return Issue::Rien;
        if (!rs_->Update() || !etat().dbProjet->Commit()) return Issue::Refuse;
        historique::addHistorique();
        return Issue::Ecrit;
    }

private:
    std::unique_ptr<fw::RecordSet> rs_;
    bool edition_ = false;
};

Ecriture lire(const QString& sql) { return Ecriture(base() ? base()->SQLSelect(sql) : nullptr); }

// Columns of a row and the record keys they are written from: only what moved is written.
struct Colonne {
    const char* nom;
    int cle;
    bool reel = false;  // written as the record holds it (a time), else as a whole number
};

// One commit of a record's columns to its row (one write and one undo step when something moved); the timer
// stops in any case. An id of 0 or less, or without its row or record, writes nothing. A refused write puts
// the model back as the project holds it and tells the user.
void commitColonnes(WinGen& w, fw::WindowTimer& t, const char* table, int id, dict::IdStore<dict::Record>& store,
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
    if (ecr.valider() == Ecriture::Issue::Refuse)
        commitsPlan::echec(w, QString(), QStringLiteral("WinGen.%1").arg(t.Name()));
}


// The object a commit timer was started for; a timer started by its mode alone takes the selection.
int idArme(int arme, int selection) { return arme > 0 ? arme : selection; }

// A post-it or media item where the drag left it: its place, and the time a sonogram drag gave it.
void commitPostit(WinGen& w, int id)
{
    commitColonnes(w, w.palette.tPostitDepla, "postit", id, dict::nProprietes, {{"x", 3}, {"y", 4}, {"date", 7, true}});
}

void commitMulti(WinGen& w, int id)
{
    commitColonnes(w, w.palette.tMultiDepla, "multimedia", id, dict::multiProprietes,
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
    const bool s = etat().sonnaAffichage;
    // The right and bottom edges follow the moved corner.
    const int kx = s ? 33 : 20, kw = s ? 35 : 22;
    f->setValue(kx + 4, fw::Variant(fw::toInt(f->real(kx)) + fw::toInt(f->real(kw))));
    f->setValue(kx + 5, fw::Variant(fw::toInt(f->real(kx + 1)) + fw::toInt(f->real(kw + 1))));
    const int avant = etat().historiquePosition;
    std::vector<Colonne> colonnes;
    if (!e.alignement[1]) colonnes.push_back({s ? "xS" : "x", kx});
    if (!e.alignement[0]) colonnes.push_back({s ? "yS" : "y", kx + 1});
    colonnes.push_back({s ? "x2S" : "x2", kx + 4});
    colonnes.push_back({s ? "y2S" : "y2", kx + 5});
    if (s) {
        colonnes.push_back({"debut", 18, true});
        colonnes.push_back({"fin", 19, true});
    }
    commitColonnes(w, w.palette.tFonctionDeplaPlan, "fonctions", id, dict::fProprietes, colonnes);
    if (etat().historiquePosition != avant) w.AffproprFonctions(id, true);
}

}  // namespace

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
void WinGen::validerDeplacementsPlan()
{
    WinGenPalette& p = palette;
    commitsPlan::relache(*this);
    if (p.tPostitDepla.Mode != 0) commitPostit(*this, idArme(std::exchange(idsArmes_[1], 0), postitSelect[0]));
    if (p.tMultiDepla.Mode != 0) commitMulti(*this, idArme(std::exchange(idsArmes_[2], 0), multiSelect[0]));
    if (p.tFonctionDeplaPlan.Mode != 0)
        commitFonction(*this, idArme(std::exchange(idsArmes_[0], 0), fonctionSelect));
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
    // tHistoAnno, the inspector's gesture timer, is given its action by the inspector (ManipulateursAnno).
}
