/*
 * Prepares and finishes the picture a chart is drawn in. ouvrir fixes the sizes, offset and times
 * in a Cadre, which the other functions then read; fermer draws the border last and gives the
 * picture away.
 */
#include "charts/CadreGraphique.h"

#include "charts/GraphiquesPict.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <algorithm>

namespace GraphiquesPict {

fw::Graphics& Cadre::g() const { return picture->Graphics(); }

// With a 60 s sound, DW 800 and margins of 20, t = 30 gives 20 + 30 × 760 / 60 = 400. A length of
// 0 gives the left margin instead of a division by zero.
double Cadre::x(double t, double gauche, double droite) const
{
    if (D <= 0) return gauche;
    return gauche + t * (DW - gauche - droite) / D;
}

fw::Color couleurLecture() { return etatExiste() ? fw::Variant(etat().preferences[1]).ColorValue() : fw::Color(); }

Cadre ouvrir(double largeur, int hauteur, bool dwEntier, bool zoomable)
{
    Cadre c;
    c.W = largeur;
    c.H = hauteur;
    WinGen* w = gen::fenetre();
    if (zoomable && w) {
        c.Z = w->zoomGraphique.value;
        c.S = w->ScrollBar2.Value();
    }
    c.DW = dwEntier ? double(fw::toInt(c.W) * c.Z) : c.W * c.Z;
    // For W 500 and zoom 3, DW is 1500: S = 50 gives an offset of 500, and S = 100 gives 1000,
    // where the drawing's right end meets the picture's.
    c.O = c.S * (c.DW - c.W) / 100.0;
    if (etatExiste()) c.D = etat().dureeMax;
    c.tp = dict::soundPlayerPosition(-1);
    // At least one pixel each way, even for a view of no size; W and H keep the values given.
    c.picture = std::make_shared<fw::Picture>(std::max(1, fw::toInt(c.W)), std::max(1, hauteur), 32);
    fw::Graphics& g = c.g();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, fw::toInt(c.W), hauteur);
    return c;
}

void barreLecture(Cadre& c, int hauteurBarre, double gauche, double droite)
{
    WinGen* w = gen::fenetre();
    if (!w || !w->inspecteurPages.CheckBox57.Value()) return;
    fw::Graphics& g = c.g();
    g.ForeColor = couleurLecture();
    const int xp = fw::toInt(c.x(c.tp, gauche, droite));
    g.FillRect(fw::toInt(xp - c.O), 20, 2, hauteurBarre);
}

void suivreLecture(const Cadre& c, double xs)
{
    WinGen* w = gen::fenetre();
    if (!w || c.DW <= 0) return;
    fw::ScrollBar& b = w->ScrollBar2;
    // The step is the view's percentage of the drawing: W 500 in DW 1500 moves S by about 33, held
    // within 0 to 100. At zoom 1 the offset stays 0 whatever S becomes.
    if (xs < 20) b.setValue(std::clamp(fw::toInt(c.S - c.W * 100 / c.DW), 0, 100));
    else if (xs > c.W - 20) b.setValue(std::clamp(fw::toInt(c.S + c.W * 100 / c.DW), 0, 100));
}

void placeholder(Cadre& c, double dx, double dy, double reduction)
{
    const auto& pic = graphicGeneric();
    if (!pic) return;
    c.g().DrawPicture(*pic, fw::toInt((c.W - pic->Width()) / 2 + dx),
                      fw::toInt((c.H - reduction - pic->Height()) / 2 + dy));
}

// The picture is moved out of the frame, so nothing may be drawn through `c` afterwards: g() would
// dereference an empty pointer.
std::shared_ptr<fw::Picture> fermer(Cadre& c, double largeurBord, bool plumeEnCours)
{
    fw::Graphics& g = c.g();
    g.ForeColor = fw::Color(150, 150, 150);
    if (!plumeEnCours) {
        g.PenWidth = 1;
        g.PenHeight = 1;
    }
    g.DrawRect(0, 0, fw::toInt(largeurBord), c.H);
    return std::move(c.picture);
}

std::shared_ptr<fw::Picture> fermer(Cadre& c) { return fermer(c, c.W); }

}  // namespace GraphiquesPict
