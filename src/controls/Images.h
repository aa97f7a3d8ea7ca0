#pragma once
// The program's pictures by name: toolbar and palette icons, the row heads' buttons and switches, the transport
// faces. Each is an SVG of resources/pictures/ (<name>.svg), drawn at the size the control shows it and at
// the device pixel ratio of the densest screen, so that it is sharp on a high-density screen too; a drawing
// is made once per name, size and ratio and kept for the run.
//
// A name with no picture shipped is a fault of the program: it is reported (a warning, and a failure in the
// tests) and gives a transparent picture of the asked size, never a stand-in drawing.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace fw {
class Picture;
}

namespace images {

// The picture at its own size (the one its SVG gives), or at width x height units.
std::shared_ptr<fw::Picture> picture(const QString& nom);
std::shared_ptr<fw::Picture> picture(const QString& nom, int largeur, int hauteur);
// The same for a control that knows its screen: `ratio` device pixels per unit (2 on a high-density screen).
std::shared_ptr<fw::Picture> picture(const QString& nom, int largeur, int hauteur, double ratio);
// The same as an image, for the toolbars' items.
QImage image(const QString& nom, int largeur, int hauteur);

// A picture a window about to be built will ask for, at width x height units.
struct Demande {
    QString nom;
    int largeur = 0, hauteur = 0;
};
// Draws them on the workers meanwhile, at ratio(), for picture() to find drawn: one no worker has begun yet is
// drawn by the one who asks (nobody waits for a worker that a busy machine leaves without a core), one a worker
// is drawing is waited for. Those drawn already, or asked ahead already, are left.
void preparer(const std::vector<Demande>& demandes);
// The pictures a window's table of rows names, by the rule `imageDe` (a row to its picture, if it has one) that
// its build follows too.
template <class Lignes, class Regle>
std::vector<Demande> demandesDe(const Lignes& lignes, Regle imageDe)
{
    std::vector<Demande> d;
    for (const auto& l : lignes)
        if (auto i = imageDe(l)) d.push_back(std::move(*i));
    return d;
}

// Whether a picture of that name is shipped, and its own size (invalid when it is not).
bool existe(const QString& nom);
QSize tailleNaturelle(const QString& nom);
// Every shipped name, sorted.
QStringList noms();
// Every name asked for during the run, and those of them that were not shipped.
QStringList demandes();
QStringList manquants();

// Device pixels per unit the pictures are drawn at: the highest ratio of the screens (1 without any).
double ratio();

}  // namespace images
