#pragma once
// The painter of the time line (WinGen.cScenario_Paint): from the model, the application object and the main
// window's state alone, a waveform backdrop, the loop band, the ruler, the score strip, the tracks of markers,
// functions, annotations, slides or sonogram pages and cursors, the ratio marks, the masks of the time selection
// and a border, in that order, each over the ones before. The frame (PeintreScenario.cpp) works out the values
// every layer shares once per paint; each track has its own file.
//
// Positions are worked in double precision and become whole pixels (fw::toInt, the one rule of the program,
// which the play head follows too) only where they are handed to the graphics. The graphics' colour, pen and
// text settings carry over from one layer to the next, as the layers expect.

#include "mainwindow/plan/PeintrePlan.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "framework/shapes/FigureShape.h"
#include "framework/shapes/RectShape.h"
#include "framework/shapes/StringShape.h"

#include <QRect>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class WinGen;

namespace fw {
class Graphics;
class Picture;
}

namespace scenario {

// Where the sound lies on the canvas: W x H pixels, zoom Z (1 to 100), scroll S (0 to 100).
struct Geometrie {
    int W = 0, H = 0;
    double dureeMax = 0.0;
    double largeurZoom = 0.0;  // W x Z: the pixels the whole sound spans
    double decalage = 0.0;     // S x (W x Z - W) / 100: the pixels left of the canvas
    double t0 = 0.0, t1 = 0.0; // the times at x 0 and at x W

    static Geometrie calculer(int W, int H, int Z, int S, double dureeMax);
    // Whether times can be placed at all: a canvas with an area and a sound with a length.
    bool placable() const;
    // The canvas x of a time, and the time at an x, in the order of the operations that the play head shares.
    double x(double t) const { return t * largeurZoom / dureeMax - decalage; }
    double temps(double x) const { return (x + decalage) * dureeMax / largeurZoom; }
};

// A ratio text as a proportion of the sound: "phi" read as 1.618033 (any case), then a fraction "a/b", or a
// decimal written with "," or ".", or a plain number. Nothing for a text that is no number, and for a result
// that is not finite (a zero denominator).
std::optional<double> valeurRapport(const QString& texte);
// Its label: the first "phi" written "φ".
QString etiquetteRapport(const QString& texte);

// Colours that come out nearly white (each channel above 220) are drawn RGB 220,220,220, so that they show on
// the white time line.
fw::Color sansBlanc(const fw::Color& c);

// The end of the span of each slide or cursor: the earliest start strictly later than its own, never past the
// end of the sound (dict::diapoSuivante and dict::curseurSuivantCalc), found by halving in the starts of one
// paint rather than by a walk over the whole list for each item.
class Suivants {
public:
    // The starts in column `colonne` of the records of `ids`; an id without record is left out.
    void remplir(const std::vector<int>& ids, const dict::IdStore<dict::Record>& fiches, int colonne);
    double apres(double debut, double fin) const;

private:
    std::vector<double> debuts_;
};

// The annotation track's reads of one annotation, kept from one pass to the next. An entry stands while the list
// holds the same id at its place, no store gained or lost an entry since it was read (dict::generationPlaces: the
// record still lies where it was) and its record's version is the one read.
struct LectureAnnotation {
    bool lue = false;
    int id = 0;
    const dict::Record* fiche = nullptr;  // null: no record
    std::uint32_t version = 0;
    bool sonagramme = false;
    int diapo = 0;
    double debut = 0.0, fin = 0.0;
    fw::Color couleur;  // by kind, outside a search
};

// What outlives one paint: the search result's tokens as a set, and shapes and lists kept so that a paint
// allocates nothing in steady state.
struct Memoire {
    std::vector<LectureAnnotation> lectures;
    std::uint64_t generationLectures = 0;
    // Every entry of lectures held its record's version when dict::generationFiches was fichesLues: while it
    // still is, no record was written since and the versions need no look.
    std::optional<std::uint64_t> fichesLues;
    QString resultat;
    bool resultatLu = false;
    std::unordered_set<std::int64_t> trouves;
    Suivants suivantsDiapos, suivantsCurseurs;
    std::shared_ptr<fw::RectShape> rectangle;      // bars, flags, lines, marks, masks
    std::shared_ptr<fw::OvalShape> poignee;        // end handles of the selected bar
    std::shared_ptr<fw::RoundRectShape> boite;     // slide and page boxes
    // Ruler labels, one a text: each keeps its layout and its kept picture from one pass to the next.
    std::unordered_map<QString, std::shared_ptr<fw::StringShape>> etiquettes;
    std::shared_ptr<fw::StringShape> texteRapport; // ratio labels
    std::shared_ptr<fw::FigureShape> triangleDebut, triangleFin;
    // What the annotation track's last whole pass drew, for the partial repaints of the same state.
    std::shared_ptr<struct TraceAnnotations> traceAnnotations;
};

// A colour column read as a colour: the text last read is kept with its colour, since the items of a track
// mostly come in runs of one colour and reading "&hRRGGBB" again is most of the cost of a bar.
class CouleursLues {
public:
    fw::Color de(const fw::Variant& v)
    {
        // Compared where it lies: a copy of the text would cost two atomic counts a bar.
        const QString* t = v.textIf();
        if (!t) return v.ColorValue();
        if (!lu_ || *t != texte_) {
            couleur_ = v.ColorValue();
            texte_ = *t;
            lu_ = true;
        }
        return couleur_;
    }

private:
    QString texte_;
    fw::Color couleur_;
    bool lu_ = false;
};

// The selected function or annotation, met in its track's loop and drawn over the whole band after it.
struct Surimpression {
    bool drapeau = false;
    fw::Color couleur;
    double largeur = 0.0, centre = 0.0;
    QString nom;
};

struct Cadre {
    Cadre(fw::Graphics& g_, WinGen& w_, const plan::EtatFenetre& etat_, Memoire& m_)
        : g(g_), w(w_), etat(etat_), m(m_) {}
    fw::Graphics& g;
    WinGen& w;
    const plan::EtatFenetre& etat;
    Memoire& m;
    Geometrie geo;
    Surimpression sel;
    fw::Color selection;  // preference row 1
    CouleursLues couleurs;
    // A strip drawn for a movie frame: its play head at the frame's time, and a waveform of its own width.
    bool exportation = false;
    double tempsLecture = 0.0;
    // What a partial repaint of the canvas shows (nothing: the whole picture). A layer or an item that lies
    // wholly outside it is left out, since none of its pixels would show; the graphics' settings that a later
    // layer reads are those a whole pass leaves.
    std::optional<QRegion> zone;

    double x(double t) const { return geo.x(t); }
    double temps(double x) const { return geo.temps(x); }
    // Whether a rectangle of pixels shows in the paint.
    bool atteint(const QRect& r) const { return !zone || zone->intersects(r); }
    // The columns of the rows haut to bas - 1 that show, as one span from its left to its right (nothing:
    // every column); an empty span when none of those rows shows.
    std::optional<std::pair<int, int>> colonnes(int haut, int bas) const;
    // Whether the search is on and its result holds the item's token (letter, id, ",").
    bool trouve(QChar lettre, int id) const;
    // The search colour of an item: `trouvee` when found, grey 200 otherwise.
    fw::Color couleurRecherche(QChar lettre, int id, const fw::Color& trouvee) const;
    // Text settings of the tracks' times and names: "System" 12, plain, in that colour.
    void texteSysteme(double taille, const fw::Color& couleur);
    // The time at the canvas x `x` as "mm:ss:cc", drawn with its left end at (xTexte, y).
    void ecrireTemps(double x, double xTexte, double y);
};

inline int px(double v) { return fw::toInt(v); }

// The search tokens of the result in force, read into the set once per result.
void preparerRecherche(Cadre& c);

// One whole pass over a white picture or canvas, every layer behind its switch in painting order: the canvas's
// paint, the backdrop thread and the exported strips all draw through it.
void dessiner(Cadre& c);

// The detailed waveform (App.mPicture) scaled to the zoom and cut at the scroll of `geo`, the top 150 rows.
void formeOndeDetaillee(fw::Graphics& g, const fw::Picture& detail, const Geometrie& geo);

// The rows each track that reads many records draws in, its texts and its selected item's overlay included,
// with a margin for a font's ascent: outside a partial repaint's rows the track is left out whole.
inline constexpr int kHautFonctions = 20, kBasFonctions = 80;
inline constexpr int kHautAnnotations = 45, kBasAnnotations = 105;

// What the time line draws as selected or clicked (the window's own members).
struct Selection {
    int annotation = 0, fonction = 0, curseur = 0, marqueur = 0, diapo = 0;
};
Selection selection(const WinGen& w);
// The parts of the canvas a change of selection from `avant` to `apres` changes: the boxes of the slides that
// change colour, the tracks of the annotations, functions and cursors whose selection changed, the whole
// canvas for a marker (its marks run down over the tracks). Empty when nothing changed.
QRegion zoneSelection(const WinGen& w, const Selection& avant, const Selection& apres);

// The layers, in painting order.
void formeOnde(Cadre& c);        // 1
void boucle(Cadre& c);           // 2
void regle(Cadre& c);            // 3
// `sousMarqueurs`: the marker track is drawn over the strip; a measure number that a marker's flag, time or
// name would cover is left out, since both stand on the same base line.
void partition(Cadre& c, bool sousMarqueurs);  // 4
void marqueurs(Cadre& c);        // 5
// The spans, from left to right edge in canvas x, that the marker track's flags, times and names take on the
// band of its texts (y 29 to 45), for the markers it draws.
std::vector<std::pair<double, double>> etenduesMarqueurs(Cadre& c);
void fonctions(Cadre& c);        // 6
void annotations(Cadre& c);      // 7
void diapositives(Cadre& c);     // 8
void pagesSonagramme(Cadre& c);  // 9
void curseurs(Cadre& c);         // 10
void rapports(Cadre& c);         // 11
void teteExport(Cadre& c);       // 12, exported strips only
void masques(Cadre& c);          // 13
void bordure(Cadre& c);          // 14

// Shared by the function and annotation tracks: a bar of the band, centred on (x1 + (x2 - x1) / 2, y), and the
// selected item drawn 21 pixels high over the whole band centred on y, with its handles outside the sonogram
// view and its times (and name) on the baseline yTexte.
void barre(Cadre& c, double x1, double x2, double hauteur, double y, const fw::Color& couleur);

// The whole pixels a bar covers, right and bottom excluded: its rows whole, its ends rounded to the nearest pixel
// edge, never thinner than a pixel. Nothing for a bar of no width.
struct Pave {
    int gauche = 0, haut = 0, droite = 0, bas = 0;
    bool croise(const Pave& o) const { return gauche < o.droite && o.gauche < droite && haut < o.bas && o.haut < bas; }
    bool couvre(const Pave& o) const
    {
        return gauche <= o.gauche && o.droite <= droite && haut <= o.haut && o.bas <= bas;
    }
};
std::optional<Pave> pave(double x1, double x2, double hauteur, double y);

// The bars of a band of eight lanes laid down as few fills as give the same pixels as one fill a bar in their
// order. At zoom 1 thousands of bars lie over one another: the bars of one lane in one colour that overlap or
// touch on the same rows become one fill, held back until a bar of another colour would cover part of it (then
// it goes down first, as it came first); one that a later bar covers wholly is dropped. Bars held back never
// cross one of another colour, so the order in which they go down makes no difference. Fills under a
// transparency blend where they overlap: those go down one a bar, and so do bars with texts between them
// (`direct`). A record's colour is opaque (its alpha is not kept).
class LotBarres {
public:
    LotBarres(Cadre& c, bool direct);
    // A bar of lane `voie` (0 to 7).
    void ajouter(std::size_t voie, const Pave& p, const fw::Color& couleur);
    // A bar left out, wholly outside a partial repaint: the colour it would leave all the same.
    void sauter(const fw::Color& couleur)
    {
        derniere_ = couleur;
        aucune_ = false;
    }
    // Lays down what is held back; the graphics' colour is then the last bar's, as after one fill a bar.
    void vider();

private:
    struct Attente {
        Pave p;
        fw::Color couleur;
        bool plein = false;
    };
    void poser(Attente& a);
    Cadre& c_;
    bool direct_;
    Attente voies_[8];
    fw::Color derniere_;
    bool aucune_ = true;
};
void surimpression(Cadre& c, double y, double yTexte, bool dates, bool noms);

// The annotation track's bars as its last whole pass laid them down, each with its lane, and the selected item's
// overlay, kept with everything that pass read: no record written nor any store's entries changed since, the
// same list, view, search and selection. A partial repaint of that state (a click elsewhere, the play line's
// old place) lays down the kept bars it reaches instead of dealing the lanes out again over every annotation.
struct TraceAnnotations {
    struct Barre {
        Pave p;
        fw::Color couleur;
        std::uint8_t voie = 0;
    };
    struct Cle {
        std::uint64_t fiches = 0, places = 0, liste = 0;
        std::size_t taille = 0;
        int W = 0, modeSonagramme = 0, modeDiapos = 0, annoSelect = 0;
        double largeurZoom = 0, decalage = 0, dureeMax = 0;
        bool recherche = false;
        QString resultat;
        bool operator==(const Cle&) const = default;
    };
    bool valide = false;
    Cle cle;
    std::vector<Barre> barres;
    std::optional<fw::Color> derniere;  // the colour the pass left, when it had a bar
    Surimpression sel;
};
// The lane after y in a band of eight lanes from `premiere`, 3 pixels apart.
inline double voieSuivante(double voie, double premiere) { return voie < premiere + 21 ? voie + 3 : premiere; }

}  // namespace scenario
