// The post-its of the current slide (step 9): each one's picture at its own size, over a mark in the selection
// colour for the selected one. On the sonogram canvas, the sonogram's post-its pinned on the page shown.

#include "mainwindow/plan/ImagesPlan.h"
#include "mainwindow/plan/PeintrePlan.h"

#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

namespace plan {

void postits(Cadre& c)
{
    fw::Graphics& g = c.g;
    const auto& image = imagesPlan::postIt();
    for (std::size_t i = 0; i < dict::noteListe.size(); ++i) {
        const int id = dict::noteListe[i];
        const dict::Record* n = dict::nProprietes.find(id);
        if (!n) continue;
        const bool montre = c.sonagramme ? n->boolean(6) && c.surLaPage(n->real(7))
                                         : !n->boolean(6) && n->integer(2) == c.diapoCourante;
        if (!montre) continue;
        const int x = c.px(n->real(3)), y = c.py(n->real(4));
        if (id == c.etat.postitSelect) {
            g.ForeColor = c.selection;
            g.PenWidth = g.PenHeight = 2;
            g.FillRoundRect(x - 2, y - 2, 27, 27, 5, 5);
        }
        g.DrawPicture(image, x, y);
        g.PenWidth = g.PenHeight = 1;
    }
}

}  // namespace plan
