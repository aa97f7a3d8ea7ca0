#pragma once
// An ML Annotation document (the XML file of that outside annotation program) read into an import plan: what
// the import will write, worked out before anything is written. Reading is pure: no file, window or database
// is touched, so the linked-files check, the import thread, the tests and the fuzzer share one reader.
//
// The document's elements are found by position, as ML Annotation writes them: the document element's second
// child is the media element (its "path", its markers from the second child on), its third the body, whose
// children from the fifth on are overlays and pages. Names and item kinds compare without letter case;
// numbers are read by the framework's rule, a "decimal text" with its first "," taken as the point.
//
// A document the import could only half make is refused here, with the reason: not XML, no media or body
// element, a box of fewer than four numbers, a point list with a point that lacks its y, a marker or overlay id
// given twice, a picture item whose picture would be larger than a slide, a number that is no finite number.

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace mla {

// ---- Paths of the linked files (the document writes them with "\" between parts).
// The parts of a stored path split at "\" and "/", or nullopt for a path the import refuses: empty, with an
// empty part (a doubled separator, a leading or trailing one), a ".." part or a drive ("C:"). "." parts go.
std::optional<QStringList> partiesChemin(const QString& chemin);
// The same joined with "/", relative to the document's folder; empty when refused.
QString nettoyagePath(const QString& chemin);
// The last part of a path split at "/", "\" or ":"; empty when it ends with one of them.
QString nomFichier(const QString& chemin);

// ---- Values as the document writes them.
double texteDecimal(const QString& texte);       // first "," read as ".", then the leading number
double texteTransparence(const QString& texte);  // first "0x" read as "&h"
QString texteCouleur(const QString& texte);      // "&h" and the last six characters
// A colour number of ML Annotation (red in the low byte) as the project's colour text.
QString MLAConvertCouleurRV(int valeur);

// ---- The plan.
enum class Genre { Marqueur, Systeme, Rectangle, Cercle, DemiCercle, Ligne, Image, FormeLibre, Autre };

// One child of a page with every value the writers take, in slide units and in seconds from its slide's start.
struct Element {
    Genre genre = Genre::Autre;
    // A marker item: the marker it names and its box as the document writes it (left, top, width, height).
    int idMarqueur = 0;
    double L = 0, T = 0, W = 0, H = 0;
    // A drawn item: the writers' arguments.
    QString texte;
    int taille = 0;
    int x = 0, y = 0, w = 0, h = 0;  // a free-hand item: smallest x, smallest y, largest x, largest y
    double debut = 0, fin = 0;       // fin -1: to the end of its slide
    QString couleurFond, couleurPlume;
    int epaisseur = 0;
    int transparenceFond = 0;        // an image item: the picture's own value (v * 100 / 255)
    int transparencePlume = 0;
    int calque = 0;
    int direction = 0;
    int placement = 0;
    int ligneFichier = -1;           // an image item: its row of the linked files
    QString points;                  // a free-hand item: as written
    std::vector<QPointF> pointsDiapo;  // its points divided by 1.302 (no horizontal offset)
};

struct Page {
    int id = 0;            // "id"; its slide is named after id + 1
    int ligneFichier = 0;  // the row of its picture in the linked files
    double debut = 0;      // its slide's start
    std::vector<Element> elements;
};

struct Marqueur {
    int id = 0;
    double temps = 0;
};

struct Calque {
    int id = 0;
    QString nom;
};

// One linked file: the path as the document writes it and its kind ("media", "page", "image").
struct Lien {
    QString chemin;
    QString genre;
};

struct Plan {
    // Row 0 the recording, then for each page its picture followed by the pictures of its image items.
    std::vector<Lien> liens;
    // The cursor track: the media element's children from the second to the one before the last.
    std::vector<Marqueur> marqueurs;
    // The body has overlays or pages to read (more than four children): the project's default slide and
    // layers then make way for the document's.
    bool corps = false;
    std::vector<Calque> calques;
    std::vector<Page> pages;
    // The progress bar's maximum: the media's children three times, each body child and its children.
    int progression = 0;
    // The progress steps the import takes: markers, overlays, pages and their children.
    int etapes = 0;
};

struct Lecture {
    std::optional<Plan> plan;
    QString erreur;  // why the document is refused, in the interface language
};

Lecture lire(const QByteArray& contenu);

// The largest picture item or free-hand drawing a slide takes (its frame's margin aside).
constexpr int kLargeurDiapo = 1024;
constexpr int kHauteurDiapo = 768;

}  // namespace mla
