// Readjustment of a Bézier point list, text to text.

#include "model/shapes/BezierReadjust.h"

#include "framework/core/Numbers.h"

#include <QStringList>

#include <vector>

namespace dict {

namespace {

// Works on the list as text: decouper splits an item into six strings, the main loop replaces only
// the offsets between neighbours, and the pieces are joined again. Numbers are parsed just for the
// differences, so a coordinate is never reformatted.
struct Sommet {
    QString x, y, ix, iy, ox, oy;
};

bool champPresent(const QString& s) { return !s.trimmed().isEmpty(); }

// On false, s may already be partly filled, so the caller must drop it. Groups past the third and
// numbers past the second are ignored.
bool decouper(const QString& item, Sommet& s)
{
    const QStringList groupes = item.split(u'@');
    if (groupes.size() < 3) return false;
    QString* dest[3][2] = {{&s.x, &s.y}, {&s.ix, &s.iy}, {&s.ox, &s.oy}};
    for (int k = 0; k < 3; ++k) {
        const QStringList nombres = groupes[k].split(u',');
        if (nombres.size() < 2 || !champPresent(nombres[0]) || !champPresent(nombres[1])) return false;
        *dest[k][0] = nombres[0];
        *dest[k][1] = nombres[1];
    }
    return true;
}

QString tiers(double d)
{
    double v = d / 3.0;
    if (v == 0) v = 0.0;  // never "-0"
    return fw::Str(v);
}

}  // namespace

QString ReajustementPointsBezier(const QString& liste)
{
    std::vector<Sommet> v;
    for (const QString& item : liste.split(u';')) {
        Sommet s;
        if (decouper(item, s)) v.push_back(std::move(s));
    }
    const int n = int(v.size()) - 1;
    if (n < 1) return QString();

    // Positions are only read here, so no step affects the next. From 0,0 to 30,60 the outgoing
    // offset becomes 10,20 and the incoming one -10,-20.
    for (int i = 1; i <= n; ++i) {
        Sommet& a = v[std::size_t(i - 1)];
        Sommet& b = v[std::size_t(i)];
        const double ax = fw::Val(a.x), ay = fw::Val(a.y), bx = fw::Val(b.x), by = fw::Val(b.y);
        a.ox = tiers(bx - ax);
        a.oy = tiers(by - ay);
        b.ix = tiers(ax - bx);
        b.iy = tiers(ay - by);
    }

    QString r;
    r.reserve(liste.size() + 16 * (n + 1));
    const QChar virgule(u','), arobase(u'@'), pointVirgule(u';');
    // The first item is left open after its second "@"; each pass below closes the previous item
    // with its outgoing offset and opens the next, and the line after the loop closes the last.
    r += v[0].x + virgule + v[0].y + arobase + v[0].ix + virgule + v[0].iy + arobase;
    for (int i = 1; i <= n; ++i) {
        const Sommet& a = v[std::size_t(i - 1)];
        const Sommet& b = v[std::size_t(i)];
        r += a.ox + virgule + a.oy + pointVirgule + b.x + virgule + b.y + arobase + b.ix + virgule + b.iy + arobase;
    }
    r += v[std::size_t(n)].ox + virgule + v[std::size_t(n)].oy;
    return r;
}

}  // namespace dict
