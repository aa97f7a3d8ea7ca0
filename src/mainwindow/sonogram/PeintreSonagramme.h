#pragma once
// The painter of the sonogram canvas (WinGen.cSonagramme_Paint): the page shown, drawn over its backdrop (the
// page background the view sets) in a fixed order from the model and the window's state alone. It paints
// through the plan's frame and layers (plan/PeintrePlan.h) with the page for a slide: slide 0, origin 0,
// times from the start of the sound, the page's annotations, post-its, media and guides. The layers of its own
// are here: the musical functions at their page boxes with the selected one's duration bar, the play head, and
// the page picture while the window is being resized.

namespace plan {
struct Cadre;
}

namespace sona {

// A paint of the page shown on a canvas of largeur x hauteur, a page unit at `echelle` pixels, at the play time:
// the frame read once, then the layers in their order. With `edition` the editing layers too (the free-hand
// stroke, post-its, guides, the rubber band); without it what a presentation shows, its media titles taking
// the scale once.
void peindre(plan::Cadre& c, int largeur, int hauteur, double echelle, bool edition);

// The frame of a sonogram page drawn at largeur x hauteur pixels, a page unit at `echelle` pixels, at time t:
// slide 0 with origin 0, the page's annotations and shapes, the page shown (WinGen.datesSonaEnCours), the mask
// options and the selection colour; the canvas's paint and the page picture share it.
void cadrePage(plan::Cadre& c, int largeur, int hauteur, double echelle, double t);

// Step 3: during a resize the page's tile stretched over the canvas (the backdrop keeps the old size until the
// resized event makes the backgrounds again). A page without a tile draws nothing.
void pageEnRedimensionnement(plan::Cadre& c, int page);
// Step 7: the functions of the page: a free one at its sonogram box (columns 33 to 36) with its label tab and,
// selected, the bar of its duration and the handle at its end; one attached to an annotation at the middle of
// that annotation's top edge, while the annotation is shown and visible.
void fonctions(plan::Cadre& c);
// Step 10: the play head, a bar 2 pixels wide over the canvas's height at ((t - (p - 1) P) W) / P.
void teteLecture(plan::Cadre& c, int page, int taillePage);

}  // namespace sona
