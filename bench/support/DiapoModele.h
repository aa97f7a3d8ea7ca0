#pragma once
// Slide 1 of the model with n annotations of eight kinds spread over it (levels 1 to 5, polygons and Bezier
// curves with their point lists), their shapes built and the list of what is shown made, as the painting and
// editing benchmarks share it. For the programs that link the whole program (header only).

#include "model/dict.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace bench {

inline const char* genreDiapo(int id)
{
    static const char* const genres[] = {"rectangle", "oval", "texte", "ligne", "polygone", "bulle", "liaison",
                                         "bezier"};
    return genres[id % 8];
}
inline int gaucheDiapo(int id) { return (id * 89) % 900; }
inline int hautDiapo(int id) { return (id * 53) % 680; }
// The point list of column texte: a polygon's three corners, a Bezier curve's two vertices, else a text.
inline QString pointsDiapo(int id)
{
    const int x = gaucheDiapo(id), y = hautDiapo(id);
    const QString genre = QString::fromLatin1(genreDiapo(id));
    if (genre == QLatin1String("polygone"))
        return QStringLiteral("%1,%2;%3,%2;%3,%4").arg(x).arg(y).arg(x + 80).arg(y + 40);
    if (genre == QLatin1String("bezier"))
        return QStringLiteral("%1,%2@-30,30@30,30;%3,%4@-30,30@30,30").arg(x).arg(y).arg(x + 80).arg(y + 40);
    return QStringLiteral("note %1").arg(id);
}

inline void remplirDiapo(int n)
{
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
        const int x = gaucheDiapo(id), y = hautDiapo(id);
        for (const auto& [k, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                 {0, 1}, {1, id}, {2, QStringLiteral("A%1").arg(id)}, {3, 0}, {4, x}, {5, y}, {6, 80}, {7, 40},
                 {8, 0.0}, {9, 10.0}, {10, QString::fromLatin1(genreDiapo(id))}, {11, QStringLiteral("&h3366AA")},
                 {12, QStringLiteral("&h202060")}, {13, 2}, {14, 6}, {15, 0}, {16, 80}, {17, QStringLiteral("Arial")},
                 {18, 3}, {22, false}, {23, true}, {24, 1}, {25, 1 + id % 5}, {26, 0}, {31, x + 100}, {32, y + 60},
                 {40, 0}})
            r.setValue(k, v);
        r.setValue(33, pointsDiapo(id));
        dict::annoListe.push_back(id);
        dict::createAnno(1, id, 50, false, false, -1, -1, -1);
    }
    dict::listeAnno(0.0, 1, 0.0);
}

}  // namespace bench
