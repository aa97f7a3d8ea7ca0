#pragma once
// The plan picture renderer (WinGen::dessinCPlan): one slide, in its state at a given time, drawn into a new
// picture of any size for printing, the Quick Look preview and the exports. It is the off-screen twin of the
// plan canvas's painter and draws through the same frame (plan::Cadre) and the same layer routines, with the
// picture's graphics, its own scale and the picture's size in place of the canvas's. It reads the in-memory
// model, the application object and the main window's state only, never the database, and builds no shape:
// the caller has built them for the picture's size (dict::MAJAnnoFonctions) and listed what is shown
// (dict::listeAnno, dict::listeFonctions, dict::curseurActuelSuivant).
//
// Unlike the canvas it draws no guides, no post-its, no search veil and no rubber band; it does draw the
// window's editing state (selection overlays, mask options, cursor options) as it stands at the call.

#include "mainwindow/plan/PeintrePlan.h"

#include <memory>

namespace fw {
class Picture;
}

namespace plan::rendu {

// One call's arguments, in the order of WinGen::dessinCPlan.
struct Arguments {
    double tempsDessin = 0.0;  // seconds from the start of the recording
    int idDiapo = 0;           // the slide drawn: its record and its shape dictionaries
    double debutDiapo = 0.0;   // its start: annotation times count from it
    double echelle = 1.0;      // picture pixels per slide unit, the slide zoom included
    int largeur = 0, hauteur = 0;
    int zoom = 50;             // the zoom value echelle was taken from (the shapes were built with it)
};

// The frame of one call on the picture's graphics: scale, time, slide, size and start set from the arguments,
// the slide's record and shape dictionaries looked up, the mask options and the selection colour read, no
// search in force (its hits are drawn in place). The slide offset is set by fond().
void preparer(Cadre& c, const Arguments& a);

// The passes, bottom to top. Each is called by the renderer behind its own gate:
// fond always; ligneAlignement and annotations when dict::aAffich is not empty and App.eyeAnno > 0;
// fonctions when dict::fAffich is not empty and App.eyeScenario(1); multimedia when dict::multiListe is not
// empty and App.eyeAnno > 0; curseur when App.eyeScenario(3).
void fond(Cadre& c);             // slide colour and picture (App.eyeScenario(4)), then the slide offset
void ligneAlignement(Cadre& c);  // the alignment tools' reference edge
void annotations(Cadre& c);      // the shown annotations and their selection overlays
void fonctions(Cadre& c);        // the shown musical functions
void multimedia(Cadre& c);       // the multimedia items
void curseur(Cadre& c);          // the plan cursor between its keyframes

}  // namespace plan::rendu
