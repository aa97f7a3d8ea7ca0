#pragma once
// A view of the global annotation library: the main window's library page and the floating library window
// show it with this one painter and these handlers. A header per category (first the entries without
// category, "sans catégorie", then the categories by name) with its count; under the open category
// (WinGen.categorieSelect) its entries as thumbnails, four to a row. Both views share the open category, the
// drop mark (WinGen.categorieDrag) and the project-only filter (WinGen's CheckBox47).
//
// Each view keeps the places of the headers and cells that its last paint drew (rows it did not reach are not
// kept), and its presses and drags test those alone.

#include "framework/ui/Canvas.h"

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class AddRemoveButtons;
class AquaButton;

namespace fw {
class DragItem;
class Graphics;
class ScrollBar;
}  // namespace fw

namespace biblio {

inline constexpr int kHauteurEntete = 20;
inline constexpr int kPasEntete = 21;
inline constexpr int kPasCellule = 51;
inline constexpr int kCellule = 48;  // the square a press hits, from the cell's origin

struct Vue {
    fw::Canvas& canvas;
    fw::ScrollBar& defilement;
    AquaButton& renommer;
    AddRemoveButtons& boutons;
    // Where the last paint drew: headers (top on the canvas, category id), cells (x, y, entry id, unused).
    std::vector<std::array<int, 3>>& entetes;
    std::vector<std::array<int, 4>>& cellules;
    // Repaints the other library view, when it is shown.
    std::function<void()> repeindreAutre;
    // The floating window redraws its "+"/"-" pair after setting it.
    bool redessinerBoutons = false;
    // The keyboard's choice, marked while the view has the keyboard: an entry (its id), else a header (its
    // category id), else none (-1). A press chooses what it hits.
    int choixEntree = 0;
    int choixCategorie = -1;
    // What the last paint drew, in its order, for a reader: each header's and cell's place, its text (a header's
    // as it shows, an entry's name), and what it stands for.
    struct Montre {
        QRect place;
        QString texte;
        bool entete = true;
        int id = 0;
    };
    std::vector<Montre> montres;
};

// The view is a list to a reader: one item for each header and cell the last paint drew; chosen, the open
// category's header, as it shows in colour; the keyboard's choice focused.
void lirePourLecteur(Vue& v);

// The rows of a view as laid out before scrolling (headers, then the open category's cells four to a row), with
// what each item stands for: a header's category id, or an entry's id.
struct Rangees {
    std::vector<fw::Canvas::ListRow> rangs;
    struct Item {
        bool entete = true;
        int id = 0;
    };
    std::vector<std::vector<Item>> items;
};
Rangees rangees();

// Repaints both library views: the main window's page, and the floating window's while CheckBox46 is ticked.
void repeindreVues();

// The painter (Canvas16_Paint).
void peindre(fw::Graphics& g, Vue& v);

// The header whose band holds y strictly (top < y < top + 20), -1 for none; the entry whose square holds
// (x, y) strictly, 0 for none.
int categorieEn(const Vue& v, int y);
int entreeEn(const Vue& v, int x, int y);

// A press: a header opens its category; an entry starts its drag ("anno", its id) at once, outlined at the
// size it takes on the plan and centred on the pointer, and returns when it ended. Then both views repaint.
bool appui(Vue& v, int x, int y);
// A key of the view's list: the arrows, Page Up and Page Down, Home and End move the choice and scroll it into
// view; Return, Enter or Space opens the chosen header's category as a press does, or drops the chosen entry in
// the middle of the slide (or sonogram) shown, as its drag there would.
void touche(Vue& v, fw::Canvas::ListKey k);
// A drag moving over the view marks the header under the pointer; only this view repaints.
bool survol(Vue& v, int y);
// A drop: the entry goes to the marked category (committed); both views repaint.
void depot(Vue& v, fw::DragItem& item);
// The wheel: the scroll bar moves by the vertical delta.
bool molette(Vue& v, int dy);

// The library id a drag carries, or 0.
int idGlisse(const fw::DragItem& item);

}  // namespace biblio
