// Painting the plan's annotations during playback: 500 annotation groups of mixed kinds (rectangles, ovals,
// texts, solid and dashed lines, links, bubbles, polygons, Bézier curves, translucent and white-cleared
// pictures, name labels) built by the program's builder and drawn with fw::Graphics::DrawObject into a
// 1024 x 768 picture, frame after frame. The reference draws exactly the same primitives straight with QPainter
// from the same records (paths made once, as a hand-written painter would keep them); the two pictures are
// compared pixel by pixel before anything is timed. Timed on one core, as the goal is stated, and also on all.

#include "app/App.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/shapes/Shapes.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"

#include "support/Bench.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Ids run from 1 to 500, so each of the ten kinds in kKinds comes up 50 times. The reference picks
// kind, place and turn by the same helpers as the records, so a change in one of them reaches both
// sides.
constexpr int kAnnotations = 500;
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kFrames = 10;  // per timed run

using bench::Clock;
using bench::secondsSince;

// Picked by id % 10, so the order decides which kinds are ever turned: a multiple of 4 is even,
// and only rectangle, texte, liaison, polygone and image have an even index. Moving an entry also
// breaks dashed(), which counts on "ligne" at index 3.
const char* const kKinds[] = {"rectangle", "oval",    "texte",  "ligne", "liaison",
                              "bulle",     "polygone", "bezier", "image", "imagePlus"};
// Must equal the number of entries in kKinds, as kind() indexes the table with id modulo this.
constexpr int kKindCount = 10;

QString kind(int id) { return QString::fromLatin1(kKinds[id % kKindCount]); }
// Together with top(), scatters the 80 x 40 boxes: left runs from 0 to 899 and top from 0 to 679,
// so every box ends within the picture. Id 10 lands at 970 % 900 = 70 and 610 % 680 = 610. Many
// boxes overlap, which makes the painting order visible in the pixels.
int left(int id) { return (id * 97) % 900; }
int top(int id) { return (id * 61) % 680; }
bool labelled(int id) { return id % 3 == 0; }
bool turned(int id) { return id % 4 == 0; }
bool dashed(int id) { return id % 20 == 13; }  // half of the lines

// A project picture with detail in it (a gradient, a grid and a white band for the white-cleared kind).
std::shared_ptr<fw::Picture> projectPicture()
{
    QImage im(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            // Rows 101 to 139. The band wins over the grid and holds the only pure white pixels,
            // since the gradient keeps blue at 128; whiteCleared() therefore clears this band and
            // nothing else.
            const bool white = y > 100 && y < 140;
            const bool grid = x % 16 == 0 || y % 16 == 0;
            im.setPixel(x, y, white ? 0xFFFFFFFFu : grid ? 0xFF203040u : qRgb(x * 255 / 320, y * 255 / 240, 128));
        }
    return std::make_shared<fw::Picture>(im);
}

// Needs App::create() first, because the picture goes into app().image. A record has to be
// complete before createAnno() builds its group from it, and the groups end up in entry 1 of
// dict::aShape, where paintGroups() reads them. The literals here are repeated as plain geometry
// in prepareStraight(), so a change to one must be made in the other.
void fillModel()
{
    app().image.set(1, projectPicture());
    dict::aShape.fresh(1);
    for (int id = 1; id <= kAnnotations; ++id) {
        dict::Record& r = dict::aProprietes.fresh(id);
        const int x = left(id), y = top(id);
        const QString k = kind(id);
        r.setValue(0, 1);
        r.setValue(1, id);
        r.setValue(2, QStringLiteral("A%1").arg(id));
        r.setValue(3, labelled(id) ? 10 : 0);
        r.setValue(4, x);
        r.setValue(5, y);
        r.setValue(6, 80);
        r.setValue(7, 40);
        r.setValue(10, k);
        r.setValue(11, QStringLiteral("&h33AA55"));
        r.setValue(12, QStringLiteral("&h202080"));
        r.setValue(13, 2);
        r.setValue(14, 8);
        // The reference draws this 10 as 0.62831853 radians, a tenth of a full turn or 36 degrees.
        r.setValue(15, turned(id) ? 10 : 0);
        r.setValue(16, 70);
        r.setValue(17, QStringLiteral("Arial"));
        r.setValue(18, 3);
        r.setValue(27, 1);
        if (k == "image" || k == "imagePlus") {
            r.setValue(31, 320);
            r.setValue(32, 240);
        } else {
            // For a bubble this is the tip: the box centre is x + 40, y + 20, so the tip lies 80
            // right of it and 70 below, the line the reference draws.
            r.setValue(31, x + 120);
            r.setValue(32, y + 90);
        }
        // Points in picture coordinates, not relative to the box. Each arg() fills every copy of
        // the lowest marker left, so y goes into both %2 at once: id 6, at 582,366, gives
        // "582,366;662,366;662,406". In the curve, a point is followed by two offsets, the handle
        // arriving at it and then the handle leaving it.
        if (k == "polygone")
            r.setValue(33, QStringLiteral("%1,%2;%3,%2;%3,%4").arg(x).arg(y).arg(x + 80).arg(y + 40));
        else if (k == "bezier")
            r.setValue(33, QStringLiteral("%1,%2@-40,40@40,40;%3,%2@-40,40@40,40;%3,%4@-40,40@40,40")
                               .arg(x).arg(y).arg(x + 80).arg(y + 40));
        else
            r.setValue(33, QStringLiteral("texte %1").arg(id));
        r.setValue(35, 0);
        r.setValue(36, true);
        r.setValue(37, true);
        r.setValue(39, true);
        r.setValue(40, 0);
        r.setValue(44, dashed(id) ? 2 : 0);
        r.setValue(45, 0);
        dict::annoListe.push_back(id);
        dict::createAnno(1, id, 50, false, false, -1, -1, -1);
    }
}

// Kinds whose points already hold their place in the picture. Their groups are drawn at 0,0, while
// the others are drawn at the centre of their box.
bool absolute(const QString& k) { return k == "polygone" || k == "bezier" || k == "dessin"; }

// ---- ours: the built groups through the framework

void paintGroups(fw::Picture& pic)
{
    // Entry 1 must exist, so fillModel() has to have run.
    const dict::ShapeDict& d = *dict::aShape.at(1);
    fw::Graphics& g = pic.Graphics();
    g.ForeColor = fw::Color::RGB(255, 255, 255);
    g.FillRect(0, 0, pic.Width(), pic.Height());
    for (const auto& e : d) {
        const dict::Record& r = dict::aProprietes[e.id];
        // For the centred kinds the origin is x + w / 2, y + h / 2: id 10, a rectangle at 70,610,
        // is drawn at 110,630.
        if (absolute(r.text(10))) g.DrawObject(*e.groupe, 0, 0);
        else g.DrawObject(*e.groupe, r.real(4) + r.real(6) / 2, r.real(5) + r.real(7) / 2);
    }
    g.end();  // one painter per frame, as a paint event has
}

// ---- the reference: the same primitives drawn straight

struct Op {
    // Decides which of the fields below paintStraight() reads. Fill and Stroke go through draw();
    // the other three call the painter directly.
    enum Kind { Fill, Stroke, Line, Text, Image } kind = Fill;
    // What a fill or a stroke draws: a path, or the painter's own rectangle, rounded rectangle or ellipse.
    enum Geometry { Path, Rect, RoundRect, Ellipse } geometry = Path;
    // Replaces the painter's world transform for this one primitive, so no primitive inherits the
    // place or turn of the one before.
    QTransform where;
    double opacity = 1;
    // Used by Fill and Text; Stroke and Line take their colour from the pen.
    QColor color;
    QPainterPath path;
    QRectF rect;
    double radius = 0;
    QLineF line;
    QPen pen;
    QFont font;
    QString text;
    // Start of the text relative to the origin of its transform: minus half its width, which
    // centres it. Measured once in advance, so the timed frames don't measure text.
    double textX = 0;
    // Qt shares the pixels between copies of a QImage, so all the picture primitives hold just two
    // sets of pixels between them.
    QImage image;
    QRectF target, source;

    // Draws the outline with whatever pen and brush are set; the caller turns one of them off to
    // get a fill or a stroke alone.
    void draw(QPainter& p) const
    {
        switch (geometry) {
        case Path: p.drawPath(path); break;
        case Rect: p.drawRect(rect); break;
        case RoundRect: p.drawRoundedRect(rect, radius, radius); break;
        case Ellipse: p.drawEllipse(rect); break;
        }
    }
};

// Leaves kind and transform at their defaults; Straight::fill() and Straight::stroke() set them on
// their own copy, so one shape can serve for both.
Op shapeOf(Op::Geometry g, const QRectF& r, double radius = 0)
{
    Op o;
    o.geometry = g;
    o.rect = r;
    o.radius = radius;
    return o;
}

Op pathOf(const QPainterPath& p)
{
    Op o;
    o.path = p;
    return o;
}

QColor fillColor() { return QColor(0x33, 0xAA, 0x55); }
QColor borderColor() { return QColor(0x20, 0x20, 0x80); }

QFont fontOf(const char* family, double pixels, bool bold, const QPaintDevice* device)
{
    QFont f(QString::fromLatin1(family));
    // The size goes through points because QFont takes pixel sizes only as integers, which would
    // lose the fraction of 20.4. At 96 dots an inch, 20.4 pixels become 15.3 points. The dpi must
    // be that of the device painted on, or the text comes out at another size.
    f.setPointSizeF(pixels * 72.0 / device->logicalDpiY());
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

// The drawing list of the reference, in painting order: later primitives cover earlier ones. The
// device is only borrowed, to measure text against, and must be alive while text() is called.
struct Straight {
    std::vector<Op> ops;
    const QPaintDevice* device;

    void fill(const QTransform& t, Op o, double opacity, const QColor& c)
    {
        o.kind = Op::Fill;
        o.where = t;
        o.opacity = opacity;
        o.color = c;
        ops.push_back(o);
    }
    void stroke(const QTransform& t, Op o, double opacity, const QPen& pen)
    {
        o.kind = Op::Stroke;
        o.where = t;
        o.opacity = opacity;
        o.pen = pen;
        ops.push_back(o);
    }
    void line(const QTransform& t, const QLineF& l, double opacity, const QPen& pen)
    {
        Op o;
        o.kind = Op::Line;
        o.where = t;
        o.line = l;
        o.opacity = opacity;
        o.pen = pen;
        ops.push_back(o);
    }
    void text(const QTransform& t, const QString& s, const QFont& f, double opacity, const QColor& c)
    {
        Op o;
        o.kind = Op::Text;
        o.where = t;
        o.text = s;
        o.font = f;
        o.textX = -QFontMetricsF(f, device).horizontalAdvance(s) / 2;
        o.opacity = opacity;
        o.color = c;
        ops.push_back(o);
    }
    // A box filled, then outlined with square ends and mitred corners.
    void box(const QTransform& t, const Op& geometry, double opacity)
    {
        // The fill comes first so that the border lies on it. The pen is 2 wide and centred on the
        // edge, so its inner half blends over the translucent fill and its outer half over the
        // background.
        fill(t, geometry, opacity, fillColor());
        stroke(t, geometry, opacity, QPen(borderColor(), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    }
};

QPen flatPen(const QColor& c, double w) { return QPen(c, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

// The translucent copy of "image": every pixel at 179 of 255, as a grey mask of 76 leaves it.
QImage translucent(const QImage& src)
{
    // A premultiplied format wants the colours scaled along with the alpha, so all four channels
    // go through scale(). The translucency then sits in the pixels and the primitive itself keeps
    // opacity 1.
    QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            // x * 179 / 255, rounded
            auto scale = [](int v) {
                // Rounded division by 255 without dividing: for 255, x is 45645, and (45645 + 178
                // + 128) >> 8 gives 179; for 128 it gives 90, where the exact value is 89.85.
                const int x = v * 179;
                return (x + (x >> 8) + 0x80) >> 8;
            };
            out.setPixel(x, y, qRgba(scale(qRed(p)), scale(qGreen(p)), scale(qBlue(p)), scale(255)));
        }
    return out;
}

QImage whiteCleared(const QImage& src)
{
    QImage out = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Only exact white is cleared; 0 is fully transparent in the premultiplied format. The source
    // keeps its pixels, since setPixel() detaches a shared image first.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu) out.setPixel(x, y, 0);
    return out;
}

// Works out every path, font, width and picture copy before any timing, leaving paintStraight()
// with painter calls alone. Annotations go in by rising id and each label right after its own
// annotation, which is the order that settles the overlaps. fillModel() must have run, for picture
// 1.
Straight prepareStraight(const QPaintDevice* device)
{
    Straight s;
    s.device = device;
    const QImage picture = app().image[1]->image();
    const QImage imageCopy = translucent(picture), imagePlusCopy = whiteCleared(picture);
    const double o = 0.7;  // the opacity 70 of every annotation
    for (int id = 1; id <= kAnnotations; ++id) {
        const QString k = kind(id);
        const double x = left(id), y = top(id), cx = x + 40, cy = y + 20;
        const QTransform at = QTransform::fromTranslate(cx, cy);
        QTransform turn = at;
        if (turned(id)) turn.rotateRadians(0.62831853);
        if (k == "rectangle") {
            s.box(turn, shapeOf(Op::RoundRect, QRectF(-40, -20, 80, 40), 4), o);
        } else if (k == "oval") {
            s.box(turn, shapeOf(Op::Ellipse, QRectF(-40, -20, 80, 40)), o);
        } else if (k == "texte") {
            QTransform t = at;
            // Shifted before turning, so a turned text pivots on the middle of its baseline, 5
            // below the box centre, and not on the centre itself.
            t.translate(0, 5);
            if (turned(id)) t.rotateRadians(0.62831853);
            // The records ask for Arial; Liberation Sans has the same character widths.
            s.text(t, QStringLiteral("texte %1").arg(id), fontOf("Liberation Sans", 12 * 1.7, false, device), o,
                   fillColor());
        } else if (k == "ligne") {
            // Along the box's diagonal: 89 long, 4 thick, solid or in dashes of 4.
            QTransform t = at;
            // acos(80 / 89.44) is about 26.6 degrees, and with y growing downwards the line falls
            // from top left to bottom right. Its half length, 44.5, comes from the 89.44 diagonal
            // cut to 89.
            t.rotateRadians(std::acos(80.0 / std::sqrt(80.0 * 80 + 40 * 40)));
            if (!dashed(id)) {
                QPainterPath p;
                p.setFillRule(Qt::OddEvenFill);
                p.moveTo(-44.5, 2);
                p.lineTo(44.5, 2);
                p.lineTo(44.5, -2);
                p.lineTo(-44.5, -2);
                p.closeSubpath();
                s.fill(t, pathOf(p), o, fillColor());
            } else {
                // Eleven squares centred at -40, -32, ... 40, with gaps of 4 between them; the row
                // ends at 42 on either side, a little short of the solid line.
                for (int d = -40; d <= 40; d += 8) {
                    QTransform piece = t;
                    piece.translate(d, 0);
                    s.fill(piece, shapeOf(Op::Rect, QRectF(-2, -2, 4, 4)), o, fillColor());
                }
            }
        } else if (k == "liaison") {
            // Top, right and left sides, in the fill colour.
            const QPen pen = flatPen(fillColor(), 2);
            // The top side is a pixel longer at each end to fill the corners, and the other two
            // start at -19, where its 2-pixel band stops. At opacity 0.7 an overlap would be
            // painted twice and show as a darker spot.
            s.line(turn, QLineF(-41, -20, 41, -20), o, pen);
            s.line(turn, QLineF(40, -19, 40, 19), o, pen);
            s.line(turn, QLineF(-40, -19, -40, 19), o, pen);
        } else if (k == "bulle") {
            // The line runs from the box centre and goes in before the box, so the box lies over
            // its beginning; it still shows through at 0.7.
            s.line(at, QLineF(0, 0, 80, 70), o, flatPen(borderColor(), 2));
            QTransform tip = at;
            tip.translate(80, 70);
            s.fill(tip, shapeOf(Op::Ellipse, QRectF(-1, -1, 2, 2)), 1.0, borderColor());
            s.box(turn, shapeOf(Op::RoundRect, QRectF(-40, -20, 80, 40), 4), o);
        } else if (k == "polygone") {
            QPainterPath p;
            p.setFillRule(Qt::OddEvenFill);
            p.moveTo(x, y);
            p.lineTo(x + 80, y);
            p.lineTo(x + 80, y + 40);
            p.closeSubpath();
            // No transform, as the points are picture coordinates. A polygon stays unturned even
            // when turned(id) holds, as for id 16.
            s.fill(QTransform(), pathOf(p), o, fillColor());
            s.stroke(QTransform(), pathOf(p), o, flatPen(borderColor(), 2));
        } else if (k == "bezier") {
            QPainterPath p;
            p.setFillRule(Qt::OddEvenFill);
            p.moveTo(x, y);
            // Control points are the record's offsets added to their points: leaving x, y by 40,40
            // gives x + 40, y + 40, and arriving at x + 80, y by -40,40 gives that same point.
            p.cubicTo(x + 40, y + 40, x + 40, y + 40, x + 80, y);
            p.cubicTo(x + 120, y + 40, x + 40, y + 80, x + 80, y + 40);
            p.cubicTo(x + 120, y + 80, x - 40, y + 40, x, y);
            p.closeSubpath();
            s.fill(QTransform(), pathOf(p), o, fillColor());
            s.stroke(QTransform(), pathOf(p), o, flatPen(borderColor(), 2));
        } else {
            Op op;
            op.kind = Op::Image;
            // An imagePlus has an odd id and so is never turned; `at` and `turn` are equal for it.
            op.where = k == "image" ? turn : at;
            op.image = k == "image" ? imageCopy : imagePlusCopy;
            op.target = QRectF(-40, -20, 80, 40);
            // The whole 320 x 240 picture, squeezed into the 80 x 40 box, which is why
            // paintStraight() asks for smooth scaling.
            op.source = QRectF(0, 0, 320, 240);
            s.ops.push_back(op);
        }
        if (labelled(id)) {
            const QFont f = fontOf("Liberation Sans", 10, true, device);
            // Either way the baseline is centred at x + 40, y + 10. Labels are opaque and stay
            // level even when their annotation is turned.
            const QTransform t = absolute(k) ? QTransform::fromTranslate(x + 40, y + 10)
                                             : QTransform::fromTranslate(cx, cy - 10);
            s.text(t, QStringLiteral("A%1").arg(id), f, 1.0, borderColor());
        }
    }
    return s;
}

void paintStraight(QImage& img, const Straight& s)
{
    // Ends when the function returns, so the image is complete by the time compare() reads it.
    QPainter p(&img);
    p.fillRect(img.rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Op& o : s.ops) {
        p.setWorldTransform(o.where);
        p.setOpacity(o.opacity);
        switch (o.kind) {
        case Op::Fill:
            // Pen and brush carry over from one primitive to the next, so each fill switches the
            // pen off and each stroke switches the brush off.
            p.setPen(Qt::NoPen);
            p.setBrush(o.color);
            o.draw(p);
            break;
        case Op::Stroke:
            p.setPen(o.pen);
            p.setBrush(Qt::NoBrush);
            o.draw(p);
            break;
        case Op::Line:
            p.setPen(o.pen);
            p.drawLine(o.line);
            break;
        case Op::Text:
            p.setFont(o.font);
            p.setPen(o.color);
            p.drawText(QPointF(o.textX, 0), o.text);
            break;
        case Op::Image:
            p.drawImage(o.target, o.image, o.source);
            break;
        }
    }
}

// Pixels of the two pictures that differ by more than anti-aliasing can: a channel more than `tolerance` apart.
struct Difference {
    int differing = 0;  // any channel apart at all
    int beyond = 0;     // a channel more than the tolerance apart
    int largest = 0;
};

// Both images must have the same size and 32-bit pixels, as the rows are read straight as QRgb.
// Alpha is ignored. With a tolerance of 4, a pixel whose channels are 0, 5 and 2 apart counts in
// both totals; one at most 4 apart counts only as differing.
Difference compare(const QImage& a, const QImage& b, int tolerance)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int m = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            if (m > 0) ++d.differing;
            if (m > tolerance) ++d.beyond;
            d.largest = std::max(d.largest, m);
        }
    }
    return d;
}

// Each sample is the mean of kFrames frames, in seconds. Both sides paint over the same pictures
// again and again, and the groups have been drawn before, so this measures the steady state and
// not a first frame.
bench::Sides timeBoth(fw::Picture& pic, QImage& img, const Straight& s, int pairs)
{
    return bench::interleave(
        pairs,
        [&] {
            const auto t0 = Clock::now();
            for (int f = 0; f < kFrames; ++f) paintGroups(pic);
            return secondsSince(t0) / kFrames;
        },
        [&] {
            const auto t0 = Clock::now();
            for (int f = 0; f < kFrames; ++f) paintStraight(img, s);
            return secondsSince(t0) / kFrames;
        });
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("anno_paint"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App::create();
    fillModel();

    fw::Picture pic(kWidth, kHeight);
    // Takes the format of the framework's picture, so that both sides blend into the same kind of
    // pixels and compare() reads both rows alike.
    QImage img(kWidth, kHeight, pic.image().format());
    const Straight straight = prepareStraight(&img);

    const QString wait = QStringLiteral("painting 500 annotations of mixed kinds, 1024 × 768, one frame");
    const QString reference = QStringLiteral("the same primitives drawn straight with QPainter");

    // The pictures first: a reference that draws something else would time nothing worth comparing.
    paintGroups(pic);
    paintGroups(pic);  // and again, as every frame after the first is drawn
    paintStraight(img, straight);
    constexpr int kTolerance = 4;
    const Difference d = compare(pic.image(), img, kTolerance);
    std::printf("anno_paint: %zu primitives; pictures differ in %d of %d pixels, %d beyond anti-aliasing "
                "(more than %d levels), largest difference %d\n",
                straight.ops.size(), d.differing, kWidth * kHeight, d.beyond, kTolerance, d.largest);
    // A single pixel beyond the tolerance stops the benchmark before anything is timed; both
    // pictures are saved to look at.
    if (d.beyond > 0) {
        pic.image().save(home.filePath(QStringLiteral("groups.png")));
        img.save(home.filePath(QStringLiteral("straight.png")));
        bench::reportFailure(wait, reference, QStringLiteral("the two pictures differ"));
        App::destroy();
        return 1;
    }

    // For a profiler: our side alone, frame after frame.
    if (argc > 1 && QByteArray(argv[1]) == "--ours-only") {
        const auto t0 = Clock::now();
        for (int f = 0; f < 1000; ++f) paintGroups(pic);
        std::printf("  ours alone: %.3f ms a frame\n", secondsSince(t0) / 1000 * 1e3);
        App::destroy();
        return 0;
    }

    // Has to come before pinToOneCore(): nothing here lifts the pinning again, so every later
    // measurement runs under it.
    const bench::Sides all = timeBoth(pic, img, straight, bench::kPairs);
    std::printf("  all cores: groups %.3f ms, straight %.3f ms a frame\n", all.oursMedian() * 1e3,
                all.theirsMedian() * 1e3);

    // One core, as the goal is stated: the pool threads Qt started meanwhile go there too.
    const bool pinned = bench::pinToOneCore();
    const bench::Sides core = timeBoth(pic, img, straight, bench::kPairs);
    std::printf("  one core%s: groups %.3f ms, straight %.3f ms a frame\n", pinned ? "" : " (could not pin)",
                core.oursMedian() * 1e3, core.theirsMedian() * 1e3);

    bench::report(wait + QStringLiteral(" on one core"), reference, core, 1.3, QStringLiteral("ms"), 0.010);

    // The first frame of groups never drawn (every group built anew a pixel aside, as after a change of them
    // all), and the frame with the kept pictures off, each next to the straight drawing, on one core.
    int sample = 0;
    // Moves every annotation by +1, then -1 on the next call, so id 1 goes 97, 98, 97 and nothing
    // drifts off the picture. The rebuilding is done before the clock starts; only the first
    // painting is timed. From here on the groups may be a pixel off the straight drawing, so the
    // pictures can no longer be compared.
    const auto anew = [&] {
        const int dx = ++sample % 2 ? 1 : -1;
        for (int id = 1; id <= kAnnotations; ++id) {
            dict::Record& r = dict::aProprietes.ref(id);
            r.setValue(4, r.integer(4) + dx);
            dict::createAnno(1, id, 50, false, false, -1, -1, -1);
        }
        const auto t0 = Clock::now();
        paintGroups(pic);
        return secondsSince(t0);
    };
    // One frame a sample, unlike timeBoth(), because each rebuilding gives only one frame that was
    // never drawn.
    const auto straightOnce = [&] {
        const auto t0 = Clock::now();
        paintStraight(img, straight);
        return secondsSince(t0);
    };
    const bench::Sides first = bench::interleave(bench::kPairs, anew, straightOnce);
    bench::report(QStringLiteral("painting 500 annotations of mixed kinds never drawn before, 1024 × 768, the "
                                 "first frame on one core"),
                  reference, first, 1.3, QStringLiteral("ms"));
    // A setting of the framework as a whole, not of one picture, hence put back to true once the
    // samples are taken.
    fw::setShapeKeeping(false);
    const bench::Sides off = bench::interleave(
        bench::kPairs,
        [&] {
            const auto t0 = Clock::now();
            paintGroups(pic);
            return secondsSince(t0);
        },
        straightOnce);
    fw::setShapeKeeping(true);
    bench::report(wait + QStringLiteral(" with the kept pictures off on one core"), reference, off, 1.3,
                  QStringLiteral("ms"));
    App::destroy();
    return 0;
}
