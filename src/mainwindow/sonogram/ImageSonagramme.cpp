// The sonogram page as a picture of any size (WinGen.dessinCSonagramme), for printing, the Quick Look preview
// and the sonogram exports: the page's tile stretched over the picture, then the canvas's own layers at the
// picture's scale (annotations, function symbols, multimedia items) and the play head. A picture shows the
// page as it reads, never the editing state of the window: no selection frame or handle, no duration bar of
// the selected function, no pending alignment guide, and the search's hits drawn in place like the rest.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/sonogram/PeintreSonagramme.h"
#include "model/dict.h"
#include "sonogram/ImageSonagramme.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

namespace {

// The window's state as a picture reads it: nothing selected, held, being drawn or searched.
plan::EtatFenetre sansEdition(plan::EtatFenetre e)
{
    e.annoSelect = 0;
    e.fonctionSelect = 0;
    e.curseurSelect = 0;
    e.postitSelect = 0;
    e.multiSelect = 0;
    e.polygoneEnCours = -1;
    e.dragCouleur = {-1, -1, -1, -1};
    e.dessinMainLibre = false;
    e.outilsSelectionOk = false;
    e.recherche = false;
    return e;
}

}  // namespace

std::shared_ptr<fw::Picture> WinGen::dessinCSonagramme(double t, int, double, double echelle, int largeur,
                                                       int hauteur, int)
{
    // The page is the one made current by the caller; a page without its tile is drawn on white.
    const int page = SonagrammeEnCours;
    std::shared_ptr<fw::Picture> image = sonagramme::imagePage(page, largeur, hauteur);
    if (!etatExiste() || !etat().chargement) return image;
    const AppState& a = etat();

    if (!memoireImageSona_) memoireImageSona_ = std::make_unique<plan::Memoire>();
    const plan::EtatFenetre etat = sansEdition(plan::etatFenetre(*this));
    plan::Cadre c(image->Graphics(), *this, etat, *memoireImageSona_);
    sona::cadrePage(c, image->Width(), image->Height(), echelle, t);

    if (!dict::aAffichSona.empty() && a.eyeAnno > 0) plan::annotations(c);
    if (!dict::fAffich.empty() && a.eyeScenario[1]) sona::fonctions(c);
    if (!dict::multiListe.empty() && a.eyeAnno > 0) plan::multimedia(c);
    if (inspecteur.CheckBox62.Value()) sona::teteLecture(c, page, a.SonnaTaillePage);
    image->Graphics().end();
    return image;
}
