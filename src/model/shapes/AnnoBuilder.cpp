// The builder's hooks and the readers of the point lists shared by the curve builders and their overlays.

#include "model/shapes/AnnoBuilder.h"

#include "stores/AppState.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/Picture.h"

namespace dict {

OptionsAnno& optionsAnno()
{
    static OptionsAnno o;
    return o;
}

namespace {

// Field [from, to) of a text, as a number; false when it holds nothing but blanks.
bool champ(QStringView s, double& v)
{
    const QStringView t = s.trimmed();
    if (t.isEmpty()) return false;
    v = fw::Val(t.toString());
    return true;
}

}  // namespace

void habiller(fw::Object2D& s, const Branche& b)
{
    s.FillColor = b.fond;
    s.BorderColor = b.bord;
    s.BorderWidth = b.r.real(13) * b.f;
    const int t = opacitePlancher(b.opacite);
    s.Border = t;
    s.Fill = t;
    if (b.r.boolean(22)) s.Fill = 0;  // transparent background: the outline alone
}

bool lirePoint(const QString& entree, double& x, double& y)
{
    const QStringView s(entree);
    const qsizetype virgule = s.indexOf(u',');
    if (virgule < 0) return false;
    qsizetype fin = s.indexOf(u',', virgule + 1);
    if (fin < 0) fin = s.size();
    return champ(s.left(virgule), x) && champ(s.mid(virgule + 1, fin - virgule - 1), y);
}

bool lireSommet(const QString& entree, SommetBezier& s)
{
    const QStringList groupes = entree.split(u'@');
    if (groupes.size() < 3) return false;
    return lirePoint(groupes[0], s.x, s.y) && lirePoint(groupes[1], s.ix, s.iy) && lirePoint(groupes[2], s.ox, s.oy);
}

}  // namespace dict
