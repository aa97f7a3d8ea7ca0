// "polygone" and "dessin": the point list of `texte` ("x,y" entries joined by ";", absolute slide coordinates)
// as one figure in slide coordinates times the drawing factor. The polygon's vertices are whole numbers (its
// handles read them the same way); a free drawing keeps its reals and retraces its path, so only the stroke shows.
// A malformed entry (a missing number, a stray separator) is skipped.

#include "model/shapes/AnnoBuilder.h"

#include "framework/core/Numbers.h"

#include <QPointF>
#include <QStringList>

#include <vector>

namespace dict {

void branchePolygone(const Branche& b)
{
    fw::FigureShape& fig = *b.figure;
    const QString texte = b.r.text(33);
    if (!texte.isEmpty()) {
        bool premier = true;
        int px = 0, py = 0;
        for (const QString& entree : texte.split(u';')) {
            double x = 0, y = 0;
            if (!lirePoint(entree, x, y)) continue;
            const int vx = fw::toInt(x * b.f), vy = fw::toInt(y * b.f);
            if (!premier) fig.AddLine(float(px), float(py), float(vx), float(vy));
            premier = false;
            px = vx;
            py = vy;
        }
    }
    habiller(fig, b);
    b.groupe.Append(b.figure);
}

void brancheDessin(const Branche& b)
{
    fw::FigureShape& fig = *b.figure;
    fig.BorderColor = b.bord;
    fig.BorderWidth = b.r.real(13) * b.f;
    if (fig.BorderWidth < 1.0) fig.BorderWidth = 1.0;
    fig.Border = opacitePlancher(b.opacite);

    std::vector<QPointF> points;
    const QString texte = b.r.text(33);
    if (!texte.isEmpty()) {
        for (const QString& entree : texte.split(u';')) {
            double x = 0, y = 0;
            if (lirePoint(entree, x, y)) points.emplace_back(x * b.f, y * b.f);
        }
    }
    const int n = int(points.size()) - 1;
    for (int i = 1; i <= n; ++i)
        fig.AddLine(float(points[i - 1].x()), float(points[i - 1].y()), float(points[i].x()), float(points[i].y()));
    for (int i = n - 1; i >= 0; --i)
        fig.AddLine(float(points[i + 1].x()), float(points[i + 1].y()), float(points[i].x()), float(points[i].y()));
    b.groupe.Append(b.figure);
}

}  // namespace dict
