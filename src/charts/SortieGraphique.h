#pragma once
// Printing and saving the chart that the inspector's chart menu (PopupMenu9) names. Neither keeps a picture:
// each asks the chart's painter for a new one at its own size (495 by 371 on the page, 1024 by 768 in the file),
// and the painter reads the chart view's zoom, scroll and options of that moment.

#include <QString>

#include <memory>

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

namespace graphiques {

// Where the printed page puts things on a page of W by H units: the chart's top-left corner (x0, y0), the
// horizontal centre of the three lines and their baselines (project name, chart title, credit line). Nothing
// is scaled: a page smaller than 495 by 616 gets a negative corner and cuts the rest off.
struct PageGraphique {
    int x0 = 0, y0 = 0;
    int milieu = 0;
    int ligneProjet = 0, ligneTitre = 0, ligneCredit = 0;
};
PageGraphique miseEnPageGraphique(int W, int H);

// The printed title of chart n, the text of its item in the chart menu; empty for no chart.
QString titreGraphique(int n);
// The name suggested for the picture: the package's name up to its first ".".
QString nomSuggere(const QString& nomPaquet);

// The page: chart n (none for another n) at (x0, y0) at its own size, then the project's name, the chart's
// title and the credit line.
void dessinerPageGraphique(fw::Graphics& g, int W, int H, int n, const QString& nomProjet);
// The 1024 by 768 picture of chart n, white where no chart is drawn.
std::shared_ptr<fw::Picture> imageGraphique(int n);

// App.imprimerGraphique: page set-up, print dialog, one page of the chosen chart.
void imprimerGraphique();
// App.exporterGraphique: the chosen chart saved where the save dialog says, under that name exactly.
void exporterGraphique();

}  // namespace graphiques
