#pragma once
// One slide (id 1) on layer 1 with `n` annotation groups of mixed kinds (rectangles, ovals, texts, lines,
// polygons, bubbles, links, Bézier curves) spread over the plan, each shown from 0 to `fin` seconds, built by
// the program's builder and listed as shown at 0 s. Header only: the benchmarks that use it link the program.

#include "model/dict.h"

#include <initializer_list>
#include <utility>

namespace bench {

inline void remplirPlan(int n, double fin)
{
    static const char* const genres[] = {"rectangle", "oval", "texte", "ligne", "polygone", "bulle", "liaison", "bezier"};
    dict::Record& d = dict::dProprietes.fresh(1);
    d.setValue(1, 1);
    d.setValue(3, QStringLiteral("&hFFFFFF"));
    d.setValue(13, 50);
    dict::diapoListe.push_back(1);
    dict::Record& c = dict::calquePropr.fresh(1);
    c.setValue(1, 1);
    c.setValue(3, true);
    for (int id = 1; id <= n; ++id) {
        dict::Record& r = dict::aProprietes.fresh(id);
        const int x = (id * 89) % 900, y = (id * 53) % 680;
        const QString genre = QString::fromLatin1(genres[id % 8]);
        for (const auto& [k, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                 {0, 1}, {1, id}, {2, QStringLiteral("A%1").arg(id)}, {3, 0}, {4, x}, {5, y}, {6, 80}, {7, 40},
                 {8, 0.0}, {9, fin}, {10, genre}, {11, QStringLiteral("&h3366AA")}, {12, QStringLiteral("&h202060")},
                 {13, 2}, {14, 6}, {15, 0}, {16, 80}, {17, QStringLiteral("Arial")}, {18, 3}, {22, false},
                 {23, true}, {24, 1}, {25, 1 + id % 5}, {26, 0}, {31, x + 100}, {32, y + 60}, {40, 0}})
            r.setValue(k, v);
        r.setValue(33, genre == "polygone" ? QStringLiteral("%1,%2;%3,%2;%3,%4").arg(x).arg(y).arg(x + 80).arg(y + 40)
                       : genre == "bezier" ? QStringLiteral("%1,%2@-30,30@30,30;%3,%4@-30,30@30,30")
                                                 .arg(x).arg(y).arg(x + 80).arg(y + 40)
                                           : QStringLiteral("note %1").arg(id));
        dict::annoListe.push_back(id);
        dict::createAnno(1, id, 50, false, false, -1, -1, -1);
    }
    dict::listeAnno(0.0, 1, 0.0);
}

}  // namespace bench
