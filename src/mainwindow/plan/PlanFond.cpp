// The slide background (steps 4 and 5). Normally the canvas shows the slide's composed background as its
// backdrop and nothing is drawn here; while a move or a zoom of the slide picture waits for its commit that
// backdrop is stale, so the slide's colour and its picture are drawn live at the pending place and scale. In
// full screen a slide without a picture gets its colour. Step 5 also sets the slide origin every later layer
// adds to its points, so that they follow the picture while it is dragged.

#include "mainwindow/plan/PeintrePlan.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/FondsDiapos.h"
#include "model/ProjectSchema.h"

#include "framework/db/Database.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <cmath>

namespace plan {

namespace {

void remplir(Cadre& c)
{
    c.g.ForeColor = (*c.diapo)[3].ColorValue();
    c.g.FillRect(0, 0, c.largeurPlan, c.hauteurPlan);
}

}  // namespace

bool imageMontree(const dict::Record& d) { return d.integer(5) > 0 && d.boolean(4); }

void fondDiapo(Cadre& c)
{
    remplir(c);
    const dict::Record& d = *c.diapo;
    if (!imageMontree(d)) return;
    WinGen& w = c.w;
    w.deplacementPlan[0] = c.etat.decalageX + fw::toInt(std::floor(d.real(7) * c.zoomPlan));
    w.deplacementPlan[1] = c.etat.decalageY + fw::toInt(std::floor(d.real(8) * c.zoomPlan));
    // A picture that did not load, whatever its id, leaves the slide's colour alone.
    if (const PictureRef& image = etat().image[d.integer(5)])
        c.g.DrawPicture(*image, w.deplacementPlan[0], w.deplacementPlan[1], fw::toInt(d.real(9) * c.zoomPlan),
                        fw::toInt(d.real(10) * c.zoomPlan), 0, 0, d.integer(11), d.integer(12));
}

void fondPleinEcran(Cadre& c)
{
    if (!c.etat.PE || !c.diapo) return;
    if (!c.diapo->boolean(4) || c.diapo->integer(5) < 1) remplir(c);
}

void fondEtOrigine(Cadre& c)
{
    // A slide without a record (against the model's rule) has its origin at the canvas corner and no fill.
    if (!c.diapo) return;
    const dict::Record& d = *c.diapo;
    const double imageX = d.real(7), imageY = d.real(8);
    WinGen& w = c.w;
    const bool enAttente = w.palette.tenrXY.Mode == 2 || w.palette.tenrZoom.Mode == 2;
    if (!enAttente) {
        c.origineX = imageX;
        c.origineY = imageY;
        return;
    }
    if (etat().eyeScenario[4]) fondDiapo(c);
    // A canvas of no size has no scale: the offset is then nothing in slide units.
    const double z = c.zoomPlan > 0 ? c.zoomPlan : 1.0;
    c.origineX = c.etat.decalageX / z + imageX;
    c.origineY = c.etat.decalageY / z + imageY;
}

void fondDeLaBase(Cadre& c)
{
    if (!etatExiste() || !etat().dbProjet) return;
    fw::Database& db = *etat().dbProjet;
    // The slide the base places at the play time (the first one before its start), whatever the window holds.
    const QString valide = QLatin1String(projet::kDiapositiveValide);
    const QString t = fw::Str(dict::soundPlayerPosition(-1));
    auto rs = db.SQLSelect(QStringLiteral("select id from diapositives where ") + valide + QStringLiteral(" and debut<=") +
                           t + QStringLiteral(" order by debut desc limit 1"));
    if (!rs || rs->EOF_()) rs = db.SQLSelect(QStringLiteral("select id from diapositives where ") + valide +
                                             QStringLiteral(" order by debut asc limit 1"));
    if (!rs || rs->EOF_()) return;
    const int id = rs->IdxField(1).IntegerValue();
    auto ligne = db.SQLSelect(QStringLiteral("select couleurFond from diapositives where id=") + fw::Str(id));
    if (!ligne || ligne->EOF_()) return;
    c.g.ForeColor = fw::Color::FromText(ligne->IdxField(1).StringValue());
    c.g.FillRect(0, 0, c.largeurPlan, c.hauteurPlan);
    if (!etat().eyeScenario[4]) return;
    if (const auto fond = projet::composerFond(id, c.largeurPlan, c.hauteurPlan)) c.g.DrawPicture(*fond, 0, 0);
}

}  // namespace plan
