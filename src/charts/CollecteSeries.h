#pragma once
// What the three collections of the two-axis chart's series store share: the reset of the store, the visiting
// order (ascending time, ties in list order) and the colour lookup. Private to the collection files.

#include "charts/SeriesGraphique.h"

#include <algorithm>
#include <vector>

namespace GraphiquesPict::collecte {

// One id and its sort time. The list keeps its room between calls: the chart collects six series every
// repaint while playing.
struct Place {
    double temps;
    int rang;  // position in the model's list, which orders equal times
    int id;
};
using Ordre = std::vector<Place>;

// The index in valeurC of a colour text, added at numColor when new (the list grows as needed).
int indexCouleur(const QString& couleur);

// The ids that calque admits, read once per collection so that the filter costs no text per item: a text
// admits the id it spells as a whole decimal ("3" admits 3; "03" or " 3" admit nothing, as no id reads so).
class Admis {
public:
    Admis();
    bool inclut(int id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }

private:
    std::vector<int>& ids_;
};

// Every maximum to 0, both counters to 0 and the colour list emptied; the value arrays are left as they are.
void vider();

void annotations();
void curseurs();
void fonctions();

// Gives way to the cooperative threads between items (nothing while painting).
void ceder();

// The working list, and its sort: ascending time, ties in list order.
Ordre& travail();
void trier(Ordre& o);

// The working list for these ids: each with the time temps(id, t) gives, sorted. `temps` returns false to leave
// an id out (a record the model lacks).
template <class Temps>
const Ordre& ordonner(const std::vector<int>& ids, Temps&& temps)
{
    Ordre& o = travail();
    o.clear();
    o.reserve(ids.size());
    for (const int id : ids) {
        double t = 0;
        if (temps(id, t)) o.push_back({t, int(o.size()), id});
        ceder();
    }
    trier(o);
    return o;
}

}  // namespace GraphiquesPict::collecte
