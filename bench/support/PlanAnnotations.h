#pragma once
// One slide (id 1) on layer 1 with `n` annotation groups of mixed kinds (rectangles, ovals, texts, lines,
// polygons, bubbles, links, Bézier curves) spread over the plan, levels 1 to 5, each shown from 0 to `fin`
// seconds, built by the program's builder and listed as shown at 0 s. The painting, playback and editing
// benchmarks share it; the per-annotation helpers let a benchmark write the same rows to a database. The mix
// with pictures is a user's: the same kinds and, one annotation in nine, a cut-out of a score page (the pages of
// PagesPartition.h). Header only: the benchmarks that use it link the program.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace bench {

// The eight vector kinds alone (the rows measured before pictures were among them), or with pictures.
enum class Melange { SansImages, AvecImages };

// The project pictures the mix with pictures cuts out of (ids 1 to kPagesPlan), and the region of the page an
// annotation shows (column imageW x imageH, from its top left), stretched into its 80 x 40 box.
constexpr int kPagesPlan = 5;
constexpr int kDecoupeLargeur = 600, kDecoupeHauteur = 300;

inline const char* genrePlan(int id, Melange m = Melange::SansImages)
{
    static const char* const genres[] = {"rectangle", "oval", "texte", "ligne", "polygone", "bulle", "liaison",
                                         "bezier"};
    if (m == Melange::SansImages) return genres[id % 8];
    // One in nine a cut-out, every other one with the page's white made transparent.
    if (id % 9 != 8) return genres[id % 9];
    return (id / 9) % 2 ? "imagePlus" : "image";
}
inline bool imagePlan(int id, Melange m) { return m == Melange::AvecImages && id % 9 == 8; }
// The project picture of a cut-out (column image), 0 for the other kinds.
inline int pagePlan(int id, Melange m) { return imagePlan(id, m) ? 1 + (id / 9) % kPagesPlan : 0; }
inline int gauchePlan(int id) { return (id * 89) % 900; }
inline int hautPlan(int id) { return (id * 53) % 680; }
// Columns imageW and imageH: a cut-out's region of its page, else a bubble's point beside its box.
inline int imageWPlan(int id, Melange m) { return imagePlan(id, m) ? kDecoupeLargeur : gauchePlan(id) + 100; }
inline int imageHPlan(int id, Melange m) { return imagePlan(id, m) ? kDecoupeHauteur : hautPlan(id) + 60; }
// The point list of column texte: a polygon's three corners, a Bezier curve's two vertices, else a text.
inline QString pointsPlan(int id, Melange m = Melange::SansImages)
{
    const int x = gauchePlan(id), y = hautPlan(id);
    if (imagePlan(id, m)) return QString();
    const QString genre = QString::fromLatin1(genrePlan(id, m));
    if (genre == QLatin1String("polygone"))
        return QStringLiteral("%1,%2;%3,%2;%3,%4").arg(x).arg(y).arg(x + 80).arg(y + 40);
    if (genre == QLatin1String("bezier"))
        return QStringLiteral("%1,%2@-30,30@30,30;%3,%4@-30,30@30,30").arg(x).arg(y).arg(x + 80).arg(y + 40);
    return QStringLiteral("note %1").arg(id);
}

// A slide starting at `debut` s, white, at zoom 50, listed in the play order.
inline void diapoPlan(int diapo, double debut)
{
    dict::Record& d = dict::dProprietes.fresh(diapo);
    d.setValue(1, diapo);
    d.setValue(3, QStringLiteral("&hFFFFFF"));
    d.setValue(6, debut);
    d.setValue(13, 50);
    dict::diapoListe.push_back(diapo);
}

// Annotation `id` of slide `diapo` on layer 1, of the mixed kinds at its place, shown from the slide's start to
// `fin` s after it, built by the program's builder.
inline void annotationPlan(int diapo, int id, double fin)
{
    dict::Record& r = dict::aProprietes.fresh(id);
    const int x = gauchePlan(id), y = hautPlan(id);
    for (const auto& [k, v] : std::initializer_list<std::pair<int, fw::Variant>>{
             {0, diapo}, {1, id}, {2, QStringLiteral("A%1").arg(id)}, {3, 0}, {4, x}, {5, y}, {6, 80}, {7, 40},
             {8, 0.0}, {9, fin}, {10, QString::fromLatin1(genrePlan(id))}, {11, QStringLiteral("&h3366AA")},
             {12, QStringLiteral("&h202060")}, {13, 2}, {14, 6}, {15, 0}, {16, 80}, {17, QStringLiteral("Arial")},
             {18, 3}, {22, false}, {23, true}, {24, 1}, {25, 1 + id % 5}, {26, 0}, {31, x + 100}, {32, y + 60},
             {40, 0}})
        r.setValue(k, v);
    r.setValue(33, pointsPlan(id));
    dict::annoListe.push_back(id);
    dict::createAnno(diapo, id, 50, false, false, -1, -1, -1);
}

inline void remplirPlan(int n, double fin)
{
    diapoPlan(1, 0.0);
    dict::Record& c = dict::calquePropr.fresh(1);
    c.setValue(1, 1);
    c.setValue(3, true);
    for (int id = 1; id <= n; ++id) annotationPlan(1, id, fin);
    dict::listeAnno(0.0, 1, 0.0);
}

// The main window's plan at 1024 by 768 and zoom 50 on slide 1, a project loaded with every track and the
// annotations shown, and the slide of remplirPlan with `n` annotations shown until 10 s.
inline void planDeBanc(App& a, WinGen& w, int n)
{
    w.cPlan.setBounds(0, 0, 1024, 768);
    w.zoomDiapo.value = 50;
    w.diapo = 1;
    a.chargement = true;
    a.eyeAnno = 1;
    a.eyeScenario = {true, true, true, true, true, true};
    remplirPlan(n, 10.0);
}

// The shown groups of slide `diapo` alone, each at its place at scale 1 (point-list kinds at the origin, the
// others at their box's centre): what a plan painting must at least cost.
inline void dessinerGroupesPlan(fw::Graphics& g, int diapo = 1)
{
    const dict::ShapeDict& formes = *dict::aShape.at(diapo);
    for (const int id : dict::aAffich) {
        const dict::Record& r = dict::aProprietes[id];
        const fw::Group2D& groupe = *formes.Value(id);
        const QString genre = r.text(10);
        if (fw::textEquals(genre, QStringLiteral("polygone")) || fw::textEquals(genre, QStringLiteral("dessin")) ||
            fw::textEquals(genre, QStringLiteral("bezier")))
            g.DrawObject(groupe, 0, 0);
        else g.DrawObject(groupe, r.integer(4) + r.integer(6) / 2, r.integer(5) + r.integer(7) / 2);
    }
}

// The reference frame of the slide benchmarks: the picture made white, the groups drawn, the picture finished.
inline void pageEtGroupesPlan(fw::Picture& pic, int diapo = 1)
{
    fw::Graphics& g = pic.Graphics();
    g.ForeColor = fw::Color::RGB(255, 255, 255);
    g.FillRect(0, 0, pic.Width(), pic.Height());
    dessinerGroupesPlan(g, diapo);
    pic.image();
}

}  // namespace bench
