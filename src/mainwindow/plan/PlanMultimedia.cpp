// The multimedia items of the current slide (step 10): a rounded square in the item's colour centred on its
// place, the symbol of its kind over three quarters of it, its title to the right when asked, and a ring in
// the selection colour around the selected one. Items on a hidden layer are not drawn at all. On the sonogram
// canvas, the sonogram's items dated on the page shown.

#include "mainwindow/plan/ImagesPlan.h"
#include "mainwindow/plan/PeintrePlan.h"

#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

namespace plan {

void multimedia(Cadre& c)
{
    fw::Graphics& g = c.g;
    const double z = c.zoomPlan;
    for (std::size_t i = 0; i < dict::multiListe.size(); ++i) {
        // A picture drawn by an export thread gives way once per item; an item removed meanwhile only shortens
        // the walk.
        if (i > 0 && c.horsEcran) fw::loopYield();
        const int id = dict::multiListe[i];
        const dict::Record* m = dict::multiProprietes.find(id);
        if (!m || m->integer(10) != c.diapoCourante) continue;
        const dict::Record* calque = dict::calquePropr.find(m->integer(12));
        if (!calque || !calque->boolean(3)) continue;
        if (c.sonagramme && !c.surLaPage(m->real(4))) continue;

        const int x = c.px(m->real(2)), y = c.py(m->real(3));
        const int s = fw::toInt((m->real(14) + 10) * z);
        const int h = fw::toInt(s / 2.0);
        if (id == c.etat.multiSelect) {
            g.ForeColor = c.selection;
            g.PenWidth = g.PenHeight = 2;
            g.FillRoundRect(x - 2 - h, y - 2 - h, s + 4, s + 4, h, h);
            g.PenWidth = g.PenHeight = 1;
        }
        g.ForeColor = (*m)[5].ColorValue();
        g.FillRoundRect(x - h, y - h, s, s, h, h);
        if (const auto symbole = imagesPlan::multimedia(m->integer(6))) {
            const int cote = fw::toInt(0.75 * s);
            g.DrawPicture(*symbole, fw::toInt(x - 0.75 * h), fw::toInt(y - 0.75 * h), cote, cote, 0, 0, 256, 256);
        }
        // The size already holds the zoom: the title's size and its drop below the centre take it once. A title
        // of no size is not drawn (a text size of 0 would mean the default size).
        // On the sonogram the scale enters the title's size and drop a second time.
        const double zTitre = c.titresDeuxFois ? z : 1.0;
        const int taille = fw::toInt(s * zTitre);
        if (m->boolean(13) && taille > 0) {
            g.TextFont = QStringLiteral("Arial");
            g.Bold = true;
            g.TextSize = taille;
            g.DrawString(m->text(11), fw::toInt(x + 1.25 * h), fw::toInt(y + s / 3.0 * zTitre));
        }
    }
}

}  // namespace plan
