// The plan cursor (step 11): the box of the keyframe in force at the play time, carried toward the next
// keyframe as the interpolation switches ask, with its outline and corner handle when it is selected, its
// handle is held or a colour is dragged over it. Only one box is ever drawn.

#include "mainwindow/plan/PeintrePlan.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/Interpolation.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"

namespace plan {

namespace {

template <class T>
T& forme(std::shared_ptr<T>& s)
{
    if (!s) s = std::make_shared<T>();
    return *s;
}

}  // namespace

void curseur(Cadre& c)
{
    if (dict::curseurActuel == -1) return;
    const dict::Record* A = dict::cProprietes.find(dict::curseurActuel);
    if (!A || !A->boolean(10)) return;
    const dict::Record* N = dict::curseurSuivant != -1 ? dict::cProprietes.find(dict::curseurSuivant) : nullptr;
    const EtatFenetre& e = c.etat;
    const WinGenInspecteur& i = c.w.inspecteur;
    const double z = c.zoomPlan;
    const int idA = A->integer(1);

    int x = c.px(A->real(3)), y = c.py(A->real(4));
    int w = fw::toInt(A->real(7) * z), h = fw::toInt(A->real(8) * z);
    fw::Color couleur = (*A)[9].ColorValue();
    int opacite = A->integer(12);

    // The selected keyframe is never carried: it is edited where it stands.
    const bool cle = N && i.CheckBox33.Value() && idA != e.curseurSelect && A->boolean(11);
    // On the canvas the box moves only while playing, unless preference 15 says otherwise; a picture carries it
    // at its own time whatever the play state.
    const bool lecture = c.horsEcran || e.lecture || fw::textEquals(etat().preferences[14], QStringLiteral("false")) ||
                         e.exportation;
    if (cle) {
        const double t1 = A->real(2), t2 = N->real(2), t = c.tempsCourant;
        const bool baisse = i.CheckBox34.Value();
        if (lecture) {
            if (i.CheckBox26.Value()) x = dict::interpoNombre(t1, t2, x, c.px(N->real(3)), x, baisse, t);
            if (i.CheckBox27.Value()) y = dict::interpoNombre(t1, t2, y, c.py(N->real(4)), y, baisse, t);
            if (i.CheckBox28.Value()) w = dict::interpoNombre(t1, t2, w, fw::toInt(N->real(7) * z), w, baisse, t);
            if (i.CheckBox29.Value()) h = dict::interpoNombre(t1, t2, h, fw::toInt(N->real(8) * z), h, baisse, t);
        }
        if (i.CheckBox31.Value())
            couleur = dict::interpoCouleur(t1, t2, A->text(9), N->text(9), couleur, t).ColorValue();
        if (i.CheckBox32.Value()) opacite = dict::interpoNombre(t1, t2, opacite, N->integer(12), opacite, true, t);
    }

    const int cx = fw::toInt(x + w / 2.0), cy = fw::toInt(y + h / 2.0);
    Memoire& m = c.memoire;
    // While the places of the quick cursor are marked, the box shows on the assistant's own slide only.
    if (e.curseurRapide != 2 || e.curseurRapideDiapo == c.diapoCourante) {
        fw::RectShape& boite = forme(m.boiteCurseur);
        boite.FillColor = couleur;
        boite.Width = w;
        boite.Height = h;
        boite.Fill = opacite;
        c.g.DrawObject(boite, cx, cy);
    }
    if (idA != e.curseurSelect && idA != e.curseurClicCarre && idA != e.dragCouleur[0]) return;
    fw::RoundRectShape& cadre = forme(m.cadreCurseur);
    cadre.Width = w + 2;
    cadre.Height = h + 2;
    cadre.BorderColor = c.selection;
    cadre.BorderWidth = 3;
    cadre.Fill = 0;
    cadre.Border = 100;
    cadre.CornerWidth = cadre.CornerHeight = 4;
    c.g.DrawObject(cadre, cx, cy);
    if (e.dragCouleur[0] >= 1) return;
    fw::OvalShape& poignee = forme(m.poigneeCurseur);
    poignee.Width = poignee.Height = 8;
    poignee.BorderColor = c.selection;
    poignee.FillColor = e.curseurClicCarre == idA ? c.selection : dict::kPoigneeRepos;
    poignee.BorderWidth = 2;
    poignee.Fill = 100;
    poignee.Border = 100;
    c.g.DrawObject(poignee, x + w - 1, y + h - 1);
}

}  // namespace plan
