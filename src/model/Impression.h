#pragma once
// Printing of the main view (one page: the current slide, or the sonogram page, at the play time, with a title
// and a credit line), and the one call point through which the project commands draw the view into a picture.

#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

namespace fw {
class Picture;
class StringShape;
}

namespace projet {

// The view drawn into a new picture of largeur x hauteur, as the main window's renderers do: t the time, diapo
// the slide, debut its start, echelle the factor from the 1024 x 768 plan to the picture (slide zoom included),
// zoom the slide's zoom value. The caller has built the shapes for that size (dict::MAJAnnoFonctions) and the
// shown sets (dict::listeAnno, dict::listeFonctions).
// The main window's renderer draws it (VueCommandes::dessinCPlan, assigned while the window holds a project);
// without one the picture is returned as made.
std::shared_ptr<fw::Picture> renduPlan(double t, int diapo, double debut, double echelle, int largeur, int hauteur,
                                       int zoom);
// The sonogram page at time t, likewise (VueCommandes::dessinCSonagramme, else the page's shown annotations and
// functions on white).
std::shared_ptr<fw::Picture> renduSonagramme(double t, int diapo, double debut, double echelle, int largeur,
                                             int hauteur, int zoom);

// For a picture that is not the live view (a printed page, an export's frames): preferences 4 (show the video)
// and 15 (cursor interpolation only during playback) set to "false" in memory, App.preferencePE(0) and (1)
// keeping what they held; putting back restores exactly that (an entry never loaded stays unloaded).
struct PreferencesRendu {
    bool pref4 = false, pref15 = false;  // whether the entries were loaded at all
};
PreferencesRendu couperPreferencesRendu();
void remettrePreferencesRendu(const PreferencesRendu& e);

// Where things go on a printed page of W x H units (the printable area).
struct MiseEnPage {
    double s = 0;         // min((W - 60) / 1024, (H - 60) / 768)
    int w = 0, h = 0;     // the picture box: w = 1024 s, h = 3 w / 4, whole parts
    int x = 0, y = 0;     // the box centred on the page
    int largeurRendu = 0, hauteurRendu = 0;  // 4w x 4h: the picture is rendered at four times its printed size
    double s4 = 0;        // min(4w / 1024, 4h / 768)
    QPoint titre;         // (W / 2, y + h + 10)
    QPoint credit;        // (W / 2, y + h + 20)
};
MiseEnPage miseEnPage(int W, int H);

// A line of text on a printed page: "Arial" at that size, black and opaque, neither italic nor underlined,
// centred on its anchor with its baseline there.
std::shared_ptr<fw::StringShape> textePage(const QString& contenu, double taille, bool gras = false);

// The page's title: the package's name, " - ", the current slide's name and " - " in plan mode, then the play
// time (mm:ss:cc). None when the slide query fails.
std::optional<QString> titreImpression();

// App.imprimer: page set-up, print dialog and one page, the display settings forced for the page and put back
// afterwards (whatever the dialogs answer). True when a page was drawn.
bool imprimer();

}  // namespace projet
