/*
 * Turns one row of the library into a small drawing inside a cell. dessinerVignette reads the
 * row's kind and hands it to one painter function per shape. Most painters get an Ajustement from
 * ajuster, which fixes the scale and the top left corner they draw from; text and simple lines are
 * drawn without one, and links compute their own. Positions are divided by that scale, while
 * border widths and corner radii are simply a quarter of the stored value. The painters change the
 * colour, pen or font of the Graphics and do not put them back, so a caller sets them again before
 * each cell.
 */
#include "library/VignettesBiblio.h"

#include "stores/AppState.h"
#include "stores/LibraryStore.h"
#include "model/shapes/AnnoBuilder.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/RecordSet.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/CurveShape.h"
#include "framework/shapes/FigureShape.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace biblio {

namespace {

// Columns of the library row.
enum : int {
    // Column numbers count from 1, as Entree's accessors expect, so a change in the table's column
    // order must be followed here. cCoteA is the first of four consecutive columns, 36 to 39, read
    // as cCoteA + i.
    cX = 4, cY = 5, cW = 6, cH = 7, cType = 10, cFond = 11, cBord = 12, cTailleBord = 13, cArrondi = 14,
    cPolice = 17, cFondTransp = 22, cImage = 27, cImageW = 31, cImageH = 32, cTexte = 33, cTypeLiaison = 35,
    cCoteA = 36, cFlecheDebut = 29, cFlecheFin = 30, cFlecheMilieu = 44, cOrientation = 45, cNumFichier = 48
};

fw::Color couleur(const Entree& e, int colonne) { return fw::Variant(e.texte(colonne)).ColorValue(); }

// "x,y" read as two numbers; a part that is missing reads as 0.
std::pair<double, double> paire(const QString& t)
{
    const QStringList p = t.split(QLatin1Char(','));
    return {p.value(0).isEmpty() ? 0.0 : fw::Val(p.value(0)), p.value(1).isEmpty() ? 0.0 : fw::Val(p.value(1))};
}

QStringList morceaux(const QString& texte, QChar sep)
{
    // Qt splits an empty string into one empty piece, which paire would read as a point at (0, 0);
    // an empty text must therefore give an empty list.
    return texte.isEmpty() ? QStringList() : texte.split(sep);
}

void rectangle(fw::Graphics& g, const Entree& e, const Ajustement& a)
{
    const int arc = fw::toInt(e.reel(cArrondi) / 4.0);
    // The fill takes the drawing colour the caller left in g; ForeColor is set only afterwards,
    // for the border, which is drawn second so that it stays on top.
    if (!e.booleen(cFondTransp)) g.FillRoundRect(a.x0, a.y0, a.dw, a.dh, arc, arc);
    g.ForeColor = couleur(e, cBord);
    g.PenHeight = g.PenWidth = fw::toInt(e.reel(cTailleBord) / 4.0);
    g.DrawRoundRect(a.x0, a.y0, a.dw, a.dh, arc, arc);
}

// Polygons are closed and filled, with an outline of at least one pixel; free drawings run along their
// points and back, unfilled, with an outline of one pixel.
void traits(fw::Graphics& g, const Entree& e, const Ajustement& a, bool dessin)
{
    const double x = e.reel(cX), y = e.reel(cY);
    std::vector<QPoint> pts;
    for (const QString& p : morceaux(e.texte(cTexte), QLatin1Char(';'))) {
        const auto [px, py] = paire(p);
        // Stored points share the coordinates of the entry's x and y, so the corner is subtracted
        // before scaling: with x = 100 and a scale of 2, a point at 194 lands at 47. DrawObject
        // adds the cell position later.
        pts.emplace_back(fw::toInt((px - x) / a.s), fw::toInt((py - y) / a.s));
    }
    auto fig = std::make_shared<fw::FigureShape>();
    for (std::size_t i = 1; i < pts.size(); ++i)
        fig->AddLine(pts[i - 1].x(), pts[i - 1].y(), pts[i].x(), pts[i].y());
    if (dessin)
        for (std::size_t i = pts.size() - 1; i-- > 0;)
            fig->AddLine(pts[i + 1].x(), pts[i + 1].y(), pts[i].x(), pts[i].y());
    fig->FillColor = couleur(e, cFond);
    fig->Fill = dessin ? 0 : 100;
    fig->BorderColor = couleur(e, cBord);
    fig->Border = 100;
    fig->BorderWidth = dessin ? 1.0 : std::max(1.0, e.reel(cTailleBord) / 4.0);
    g.DrawObject(fig, a.x0, a.y0);
}

struct Sommet {
    QPoint p, c1, c2;  // the vertex, its first and second control offsets, scaled
};

// The curve leaves a by its second offset and reaches b by its first. Offsets are relative to
// their own vertex: from (0, 0) with c2 = (5, 0) to (20, 10) with c1 = (-5, 0), the controls are
// (5, 0) and (15, 10).
std::shared_ptr<fw::CurveShape> courbe(const Sommet& a, const Sommet& b)
{
    auto c = std::make_shared<fw::CurveShape>(a.p.x(), a.p.y(), b.p.x(), b.p.y());
    c->Order = 2;
    c->ControlX(0) = a.p.x() + a.c2.x();
    c->ControlY(0) = a.p.y() + a.c2.y();
    c->ControlX(1) = b.p.x() + b.c1.x();
    c->ControlY(1) = b.p.y() + b.c1.y();
    return c;
}

void bezier(fw::Graphics& g, const Entree& e, const Ajustement& a)
{
    const double x = e.reel(cX), y = e.reel(cY);
    std::vector<Sommet> s;
    for (const QString& v : morceaux(e.texte(cTexte), QLatin1Char(';'))) {
        const QStringList p = v.split(QLatin1Char('@'));
        const auto [px, py] = paire(p.value(0));
        const auto [ax, ay] = paire(p.value(1));
        const auto [bx, by] = paire(p.value(2));
        // Only the vertex has the entry's corner subtracted; the control offsets are differences,
        // so they are just scaled. A vertex written without offsets gets zeros, which puts its
        // controls on the vertex itself.
        s.push_back({QPoint(fw::toInt((px - x) / a.s), fw::toInt((py - y) / a.s)),
                     QPoint(fw::toInt(ax / a.s), fw::toInt(ay / a.s)), QPoint(fw::toInt(bx / a.s), fw::toInt(by / a.s))});
    }
    // A curve needs two vertices.
    if (s.size() < 2) return;
    const auto habiller = [&](fw::Object2D& o, bool transparent) {
        o.FillColor = couleur(e, cFond);
        o.Fill = transparent ? 0 : 100;
        o.BorderColor = couleur(e, cBord);
        o.Border = 100;
        o.BorderWidth = e.reel(cTailleBord) / 4.0;
    };
    if (s.size() == 2) {
        // One open curve; its fill covers what lies between it and the chord (a curve alone is never filled).
        auto c = courbe(s[0], s[1]);
        habiller(*c, e.booleen(cFondTransp));
        if (!e.booleen(cFondTransp)) {
            auto fond = std::make_shared<fw::FigureShape>();
            fond->Append(courbe(s[0], s[1]));
            habiller(*fond, false);
            // Without a border, the straight chord that closes this figure is not outlined; the
            // open curve drawn next supplies the only stroke.
            fond->Border = 0;
            g.DrawObject(fond, a.x0, a.y0);
        }
        g.DrawObject(c, a.x0, a.y0);
        return;
    }
    auto fig = std::make_shared<fw::FigureShape>();
    for (std::size_t i = 1; i < s.size(); ++i) fig->Append(courbe(s[i - 1], s[i]));
    // Closes the shape from the last vertex to the first, using the last one's second offset and
    // the first one's first offset.
    fig->Append(courbe(s.back(), s.front()));
    habiller(*fig, false);
    g.DrawObject(fig, a.x0, a.y0);
}

void oval(fw::Graphics& g, const Entree& e, const Ajustement& a)
{
    if (!e.booleen(cFondTransp)) g.FillOval(a.x0, a.y0, a.dw, a.dh);
    g.ForeColor = couleur(e, cBord);
    g.PenHeight = g.PenWidth = fw::toInt(e.reel(cTailleBord) / 4.0);
    g.DrawOval(a.x0, a.y0, a.dw, a.dh);
}

void texte(fw::Graphics& g, const Entree& e, int cellX, int cellY)
{
    // The text takes its colour from the fill column. No fit is needed, so an entry with no size
    // still shows its first five characters; size and weight stay as the caller set them.
    g.ForeColor = couleur(e, cFond);
    g.TextFont = e.texte(cPolice);
    g.DrawString(e.texte(cTexte).left(5), cellX, cellY + 30, 0, false);
}

void liaison(fw::Graphics& g, const Entree& e, int cellX, int cellY)
{
    // Fitted to 44 pixels instead of 47, which leaves a little room for the thickness of the
    // sides.
    const Ajustement a = ajuster(e.reel(cW), e.reel(cH), 44.0, cellX, cellY);
    if (!a.valide) return;
    const int lw = fw::toInt(e.reel(cTailleBord) / 4.0);
    // All side coordinates are measured from the middle of the box. The half width q lengthens the
    // horizontal sides and shortens the vertical ones so that the corners meet without
    // overlapping: with dw = 44 and lw = 2, the top runs from -23 to 23.
    const double hw = a.dw / 2.0, hh = a.dh / 2.0, q = lw / 2.0;
    const bool courbes = e.entier(cTypeLiaison) != 0;
    struct Cote {
        double x1, y1, x2, y2, cx, cy;
    };
    // Top, right, bottom, left: straight sides, or curves from the opposite corners bulging to the side.
    const Cote droits[4] = {{-hw - q, -hh, hw + q, -hh, 0, 0},
                            {hw, -hh + q, hw, hh - q, 0, 0},
                            {-hw - q, hh, hw + q, hh, 0, 0},
                            {-hw, -hh + q, -hw, hh - q, 0, 0}};
    // The factor 1.5 makes each arc just touch its side. A curve with one control point passes, at
    // its middle, halfway between the chord and that point: for the top with dh = 44, the chord is
    // at 22 and the control at -66, so the peak is at -22, which is -hh.
    const Cote arcs[4] = {{-hw, hh, hw, hh, 0, -1.5 * a.dh},
                          {-hw, -hh, -hw, hh, 1.5 * a.dw, 0},
                          {-hw, -hh, hw, -hh, 0, 1.5 * a.dh},
                          {hw, -hh, hw, hh, -1.5 * a.dw, 0}};
    auto groupe = std::make_shared<fw::Group2D>();
    for (int i = 0; i < 4; ++i) {
        if (!e.booleen(cCoteA + i)) continue;
        const Cote& c = courbes ? arcs[i] : droits[i];
        auto s = std::make_shared<fw::CurveShape>(c.x1, c.y1, c.x2, c.y2);
        s->BorderColor = couleur(e, cFond);
        s->Border = 100;
        s->Fill = 0;
        s->BorderWidth = lw;
        if (courbes) {
            s->ControlX(0) = c.cx;
            s->ControlY(0) = c.cy;
            s->Order = 1;
        }
        groupe->Append(s);
    }
    // The group's origin is its middle, so the cell's centre is passed instead of a corner. The
    // box size cancels out: before conversion this is cellX + 24.5 and cellY + 24.5 for any dw and
    // dh.
    g.DrawObject(groupe, fw::toInt(cellX + (47 - a.dw) / 2.0 + a.dw / 2.0 + 1.0),
                 fw::toInt(cellY + (47 - a.dh) / 2.0 + a.dh / 2.0 + 1.0));
}

void image(fw::Graphics& g, const Entree& e, const Ajustement& a)
{
    if (!etatExiste()) return;
    const AppState& s = etat();
    const int index = LibraryStore::indexImage(s, LibraryStore::cleImage(e.texte(cNumFichier), e.entier(cImage)));
    const QSize propre = index > 0 ? s.imageLib.taille(index) : QSize();
    const int sw = e.entier(cImageW), sh = e.entier(cImageH);
    // Checked before the divisions below; an unknown picture or an empty part draws nothing.
    if (!propre.isValid() || sw <= 0 || sh <= 0) return;
    // Decoded at the tile's size, not the whole page: the part drawn, (0, 0, imageW, imageH), fills the tile.
    const double fx = double(a.dw) / sw, fy = double(a.dh) / sh;
    // The whole picture is requested at the scale that brings the wanted part to the tile's size.
    // For a 188 by 94 picture whose 94 by 94 part fills a 47 by 47 tile, both factors are 0.5 and
    // the request is 94 by 47.
    const QSize dans(std::max(1, int(std::ceil(propre.width() * fx))), std::max(1, int(std::ceil(propre.height() * fy))));
    const PictureRef pic = s.imageLib.dansLaTaille(index, dans);
    if (!pic) return;
    // The ratios come from the size actually received, which need not equal the one requested;
    // they convert the part into pixels of the decoded picture, and at least one pixel is kept
    // each way.
    const double rx = double(pic->Width()) / propre.width(), ry = double(pic->Height()) / propre.height();
    g.DrawPicture(pic, a.x0, a.y0, a.dw, a.dh, 0, 0, std::max(1, fw::toInt(sw * rx + 0.5)),
                  std::max(1, fw::toInt(sh * ry + 0.5)));
}

void bulle(fw::Graphics& g, const Entree& e, const Ajustement& a)
{
    const int c = fw::toInt(e.reel(cArrondi) / 4.0);
    // Unlike the rectangle, the body is filled whatever the transparency column says, in the
    // colour the caller left in g.
    g.FillRoundRect(a.x0, a.y0, a.dw, a.dh, c, c);
    g.ForeColor = couleur(e, cBord);
    g.PenHeight = g.PenWidth = fw::toInt(e.reel(cTailleBord) / 4.0);
    g.DrawRoundRect(a.x0, a.y0, a.dw, a.dh, c, c);
}

}  // namespace

Entree Entree::lire(fw::RecordSet& rs)
{
    Entree e;
    const int n = rs.FieldCount();
    e.colonnes.reserve(std::size_t(n));
    // IdxField counts from 1, so pushing in order puts column k at element k - 1, which operator()
    // relies on. The record set stays on its current row.
    for (int i = 1; i <= n; ++i) e.colonnes.push_back(rs.IdxField(i).Value());
    return e;
}

const fw::Variant& Entree::operator()(int colonne) const
{
    // A column outside the row reads as this shared empty value, so a short row needs no check by
    // the painters. Otherwise the reference points into colonnes and lasts only as long as that
    // vector is unchanged.
    static const fw::Variant rien;
    return colonne >= 1 && colonne <= int(colonnes.size()) ? colonnes[std::size_t(colonne - 1)] : rien;
}

Ajustement ajuster(double w, double h, double cote, int cellX, int cellY)
{
    Ajustement a;
    // The larger ratio wins so that both sides fit. For w = 94, h = 42 and cote = 47, s is 2, the
    // box is 47 by 21, x0 is cellX and y0 is cellY + 13. One positive side is enough for a valid
    // fit, so dw or dh can still be 0.
    a.s = std::max(w / cote, h / cote);
    // No size, no scale: nothing to divide by.
    if (!(a.s > 0)) return a;
    a.valide = true;
    a.dw = fw::toInt(w / a.s);
    a.dh = fw::toInt(h / a.s);
    a.x0 = fw::toInt(cellX + (47 - a.dw) / 2.0);
    a.y0 = fw::toInt(cellY + (47 - a.dh) / 2.0);
    return a;
}

fw::Group2DPtr dessinLigneSimple(const Entree& e, int A, int B, int C, const fw::Variant& couleurV)
{
    return dict::ligneSimple(e.entier(cOrientation), e.entier(cFlecheMilieu), e.entier(cFlecheDebut),
                             e.entier(cFlecheFin), A, B, C, couleurV.ColorValue(),
                             fw::toInt(e.reel(cTailleBord) / 4.0));
}

void dessinerVignette(fw::Graphics& g, const Entree& e, int cellX, int cellY)
{
    const QString type = e.texte(cType);
    const auto est = [&type](const char* k) { return fw::textEquals(type, QLatin1String(k)); };
    const double w = e.reel(cW), h = e.reel(cH);
    // Text, lines and links return before the common fit: the first two do not depend on w and h,
    // and a link uses its own square.
    if (est("texte")) return texte(g, e, cellX, cellY);
    if (est("ligne")) {
        g.DrawObject(dessinLigneSimple(e, 30, 30, 100, fw::Variant(e.texte(cFond))), cellX + 24, cellY + 26);
        return;
    }
    if (est("liaison")) return liaison(g, e, cellX, cellY);
    // A bezier is fitted to 15 pixels, leaving a margin for curves that swing outside the box:
    // with w = h = 30, s is 2 and the box starts 16 pixels into the cell.
    const Ajustement a = ajuster(w, h, est("bezier") ? 15.0 : 47.0, cellX, cellY);
    if (!a.valide) return;
    if (est("rectangle")) rectangle(g, e, a);
    else if (est("polygone")) traits(g, e, a, false);
    else if (est("dessin")) traits(g, e, a, true);
    else if (est("bezier")) bezier(g, e, a);
    else if (est("oval")) oval(g, e, a);
    else if (est("image")) image(g, e, a);
    else if (est("bulle")) bulle(g, e, a);
}

}  // namespace biblio
