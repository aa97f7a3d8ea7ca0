#pragma once
// A project database of `diapos` slides starting every `duree` seconds from 0, each white at zoom 50 with `n`
// annotations of the mixed kinds of PlanAnnotations.h shown from its start to `fin` seconds after it: what the
// benchmarks that change slides read through the program's loader, and the main window shown on it. Header
// only, like BaseProjet.h.

#include "support/BaseProjet.h"
#include "support/PagesPartition.h"
#include "support/PlanAnnotations.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/db/Database.h"

#include <QString>

#include <filesystem>

namespace bench {

// Slide `diapo`'s table with annotations `premier` to `premier + n - 1` of the mixed kinds at their places, each
// shown from 0 to `fin` s after the slide's start, without a commit: the rows annotationPlan puts in the model, a
// bubble's point (imageW, imageH) included; with pictures, the cut-outs' pages and regions too.
inline bool insererAnnotationsPlan(fw::Database& db, int diapo, int premier, int n, double fin,
                                   Melange m = Melange::SansImages)
{
    if (!projet::addDbAnnotation(db, diapo)) return false;
    auto st = db.Prepare(QStringLiteral("insert into d%1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,"
                                        "tailleBord,arrondi,transparence,visible,calque,niveau,texte,x2,y2,imageW,imageH,"
                                        "image) values "
                                        "(?,?,?,?,80,40,0,%2,?,'&h3366AA','&h202060',2,6,80,'true',1,?,?,?,?,?,?,?)")
                             .arg(diapo)
                             .arg(fin));
    for (int id = premier; id < premier + n; ++id) {
        const int x = gauchePlan(id), y = hautPlan(id);
        if (!st->SQLExecute(id, QStringLiteral("A%1").arg(id), x, y, QString::fromLatin1(genrePlan(id, m)),
                            1 + id % 5, pointsPlan(id, m), x + 80, y + 40, imageWPlan(id, m), imageHPlan(id, m),
                            pagePlan(id, m)))
            return false;
    }
    return true;
}

// With pictures, the package at `paquet` also gets the score pages the cut-outs show (PagesPartition.h).
inline bool creerBaseDiapos(fw::Database& db, int diapos, int n, double duree, double fin,
                            Melange m = Melange::SansImages, const std::filesystem::path& paquet = {})
{
    if (!creerBaseProjet(db)) return false;
    if (m == Melange::AvecImages && !ajouterPagesPartition(db, paquet)) return false;
    if (!db.SQLExecute(QStringLiteral("update diapositives set debut=0, zoom=50, couleurFond='&hFFFFFF' where id=1")))
        return false;
    auto diapo = db.Prepare(QStringLiteral(
        "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) values (?,?,'&hFFFFFF',0,0,?,50)"));
    for (int s = 1; s <= diapos; ++s) {
        if (s > 1 && !diapo->SQLExecute(s, QStringLiteral("d%1").arg(s), (s - 1) * duree)) return false;
        if (!insererAnnotationsPlan(db, s, 1 + (s - 1) * n, n, fin, m)) return false;
    }
    return db.Commit();
}

// The base and the sound already in `a`: the model read by the program's loader with every track and the
// annotations shown, the slide backgrounds listed as the opening lists them, and the main window shown on its
// first slide with the plan at 1024 by 768, the time line at zoom 1.
inline void fenetreSurLaBase(App& a, WinGen& w)
{
    a.chargement = true;
    a.eyeAnno = 1;
    a.eyeScenario = {true, true, true, true, true, true};
    a.lockScenario = {};
    dict::chargementDict();
    w.biblioImage();
    w.Show();
    w.cPlan.setBounds(w.cPlan.Left(), w.cPlan.Top(), 1024, 768);
    w.zoomScenario.value = 1;
    w.aDiapoMAJ();
    w.diapoFonction = true;
    w.MdiapoEnCours();
}

}  // namespace bench
