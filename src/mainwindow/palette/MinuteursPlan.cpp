// The commit timers of the plan's post-its, media items and functions (annotations, zoom, slide picture and
// cursor box: plan/CommitsPlan.cpp). A drag changes the model at once and arms its timer (100 ms,
// repeating); the timer waits until the mouse button is up, then writes what changed to the object's row with
// one undo snapshot and stops. A gesture that changed nothing (a plain click on a post-it, a resize held below
// its minimum, a wheel turned back to the stored zoom) writes nothing and takes no snapshot.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/ui/Keyboard.h"

#include <algorithm>
#include <limits>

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

// A position (or size) kept as two columns of a record: written when it moved.
void commitXY(fw::WindowTimer& t, const char* table, const char* cx, const char* cy, int id,
              dict::IdStore<dict::Record>& store, int kx, int ky, bool entiers)
{
    t.Mode = 0;
    const dict::Record* r = id > 0 ? store.find(id) : nullptr;
    if (!r || !base()) return;
    Ecriture ecr = lire(QStringLiteral("select %1,%2 from %3 where id=%4")
                            .arg(QLatin1String(cx), QLatin1String(cy), QLatin1String(table))
                            .arg(id));
    if (!ecr.ligne()) return;
    const auto valeur = [&](int k) { return entiers ? fw::Variant(fw::toInt(r->real(k))) : fw::Variant(r->real(k)); };
    ecr.mettre(QString::fromLatin1(cx), valeur(kx));
    ecr.mettre(QString::fromLatin1(cy), valeur(ky));
    ecr.valider();
}

void commitPostit(WinGen& w)
{
    commitXY(w.palette.tPostitDepla, "postit", "x", "y", w.postitSelect[0], dict::nProprietes, 3, 4, true);
}

void commitMulti(WinGen& w)
{
    commitXY(w.palette.tMultiDepla, "multimedia", "x", "y", w.multiSelect[0], dict::multiProprietes, 2, 3,
             true);
}

void commitFonction(WinGen& w)
{
    commitXY(w.palette.tFonctionDeplaPlan, "fonctions", "x", "y", w.fonctionSelect, dict::fProprietes, 20,
             21, true);
}

}  // namespace

void WinGen::tPostitDepla_Action()
{
    if (!fw::System::MouseDown()) commitPostit(*this);
}
void WinGen::tMultiDepla_Action()
{
    if (!fw::System::MouseDown()) commitMulti(*this);
}
void WinGen::tFonctionDeplaPlan_Action()
{
    if (!fw::System::MouseDown()) commitFonction(*this);
}

void WinGen::validerDeplacementsPlan()
{
    WinGenPalette& p = palette;
    commitsPlan::relache(*this);
    if (p.tPostitDepla.Mode != 0) commitPostit(*this);
    if (p.tMultiDepla.Mode != 0) commitMulti(*this);
    if (p.tFonctionDeplaPlan.Mode != 0) commitFonction(*this);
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
}
