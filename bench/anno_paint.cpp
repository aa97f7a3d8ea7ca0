// Painting 500 built annotation groups (rectangles, ovals, texts, lines, links, bubbles, polygons, Bézier
// curves) into a 1024 x 768 picture, side by side with drawing the same primitives straight with QPainter into
// an image of the same size; best of three runs of 20 frames each, and their ratio.

#include "app/App.h"
#include "framework/graphics/Fonts.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/Shapes.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"

#include "BenchTools.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kAnnotations = 500;
constexpr int kFrames = 20;
constexpr int kRuns = 3;

using bench::Clock;
using bench::secondsSince;

const char* const kKinds[] = {"rectangle", "oval", "texte", "ligne", "liaison", "bulle", "polygone", "bezier"};

void fillModel()
{
    dict::aShape.fresh(1);
    for (int id = 1; id <= kAnnotations; ++id) {
        dict::Record& r = dict::aProprietes.fresh(id);
        const int x = (id * 97) % 900, y = (id * 61) % 680;
        r.setValue(0, 1);
        r.setValue(1, id);
        r.setValue(2, QStringLiteral("A%1").arg(id));
        r.setValue(3, id % 3 == 0 ? 10 : 0);
        r.setValue(4, x);
        r.setValue(5, y);
        r.setValue(6, 80);
        r.setValue(7, 40);
        r.setValue(10, QString::fromLatin1(kKinds[id % 8]));
        r.setValue(11, QStringLiteral("&h33AA55"));
        r.setValue(12, QStringLiteral("&h202080"));
        r.setValue(13, 2);
        r.setValue(14, 8);
        r.setValue(15, id % 4 == 0 ? 10 : 0);
        r.setValue(16, 70);
        r.setValue(17, QStringLiteral("Arial"));
        r.setValue(18, 3);
        r.setValue(31, x + 120);
        r.setValue(32, y + 90);
        r.setValue(33, id % 8 == 6   ? QStringLiteral("%1,%2;%3,%2;%3,%4").arg(x).arg(y).arg(x + 80).arg(y + 40)
                       : id % 8 == 7 ? QStringLiteral("%1,%2@-40,40@40,40;%3,%2@-40,40@40,40;%3,%4@-40,40@40,40")
                                           .arg(x).arg(y).arg(x + 80).arg(y + 40)
                                     : QStringLiteral("texte %1").arg(id));
        r.setValue(35, 0);
        r.setValue(36, true);
        r.setValue(37, true);
        r.setValue(39, true);
        r.setValue(40, 0);
        r.setValue(44, id % 16 == 3 ? 2 : 0);
        r.setValue(45, 0);
        dict::annoListe.push_back(id);
        dict::createAnno(1, id, 50, false, false, -1, -1, -1);
    }
}

bool absolute(const dict::Record& r)
{
    const QString t = r.text(10);
    return t == "polygone" || t == "bezier" || t == "dessin";
}

double paintGroups(fw::Picture& pic)
{
    const dict::ShapeDict& d = *dict::aShape.at(1);
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        fw::Graphics& g = pic.Graphics();
        g.ForeColor = fw::Color::RGB(255, 255, 255);
        g.FillRect(0, 0, pic.Width(), pic.Height());
        for (const auto& e : d) {
            const dict::Record& r = dict::aProprietes[e.id];
            if (absolute(r)) g.DrawObject(*e.groupe, 0, 0);
            else g.DrawObject(*e.groupe, r.real(4) + r.real(6) / 2, r.real(5) + r.real(7) / 2);
        }
        pic.image();  // ends the frame's painting
    }
    return secondsSince(start);
}

// The same primitives drawn straight: one prepared path (or text) per annotation, placed and styled by hand.
struct Straight {
    QPainterPath fill, stroke;
    QTransform where;
    QColor fillColor, strokeColor;
    double strokeWidth = 0, opacity = 1;
    QString text;
    QFont font;
    bool isText = false;
};

std::vector<Straight> prepareStraight()
{
    std::vector<Straight> v;
    for (int id = 1; id <= kAnnotations; ++id) {
        const dict::Record& r = dict::aProprietes[id];
        const double cx = r.real(4) + 40, cy = r.real(5) + 20;
        Straight s;
        s.fillColor = QColor(0x33, 0xAA, 0x55);
        s.strokeColor = QColor(0x20, 0x20, 0x80);
        s.strokeWidth = 2;
        s.opacity = 0.7;
        s.where = QTransform::fromTranslate(cx, cy);
        s.where.rotateRadians(r.real(15) * 6.2831853 / 100.0);
        const QString t = r.text(10);
        if (t == "rectangle") s.fill.addRoundedRect(-40, -20, 80, 40, 4, 4);
        else if (t == "oval") s.fill.addEllipse(-40, -20, 80, 40);
        else if (t == "texte") {
            s.isText = true;
            s.text = r.text(33);
            s.font = QFont(fw::mapFontName("Arial"));
            s.font.setPixelSize(20);
        } else if (t == "ligne") {
            s.fill.addRect(-44, -2, 88, 4);
            s.where = QTransform::fromTranslate(cx, cy);
            s.where.rotateRadians(0.46);
            s.strokeWidth = 0;
        } else if (t == "liaison") {
            s.stroke.moveTo(-41, -20);
            s.stroke.lineTo(41, -20);
            s.stroke.moveTo(40, -19);
            s.stroke.lineTo(40, 19);
            s.stroke.moveTo(-40, -19);
            s.stroke.lineTo(-40, 19);
        } else if (t == "bulle") {
            s.stroke.moveTo(0, 0);
            s.stroke.lineTo(80, 70);
            s.fill.addEllipse(QPointF(80, 70), 1, 1);
            s.fill.addRoundedRect(-40, -20, 80, 40, 4, 4);
        } else if (t == "polygone") {
            s.where = QTransform();
            s.fill.moveTo(r.real(4), r.real(5));
            s.fill.lineTo(r.real(4) + 80, r.real(5));
            s.fill.lineTo(r.real(4) + 80, r.real(5) + 40);
            s.fill.closeSubpath();
        } else {
            s.where = QTransform();
            const double x = r.real(4), y = r.real(5);
            s.fill.moveTo(x, y);
            s.fill.cubicTo(x + 40, y + 40, x + 40, y + 40, x + 80, y);
            s.fill.cubicTo(x + 120, y + 40, x + 40, y + 80, x + 80, y + 40);
            s.fill.cubicTo(x + 120, y + 80, x - 40, y + 40, x, y);
        }
        s.fill.setFillRule(Qt::OddEvenFill);
        v.push_back(std::move(s));
        if (r.real(3) > 0) {
            Straight l;
            l.isText = true;
            l.text = r.text(2);
            l.font = QFont(fw::mapFontName("Arial"));
            l.font.setBold(true);
            l.font.setPixelSize(10);
            l.where = QTransform::fromTranslate(cx, cy - 10);
            l.fillColor = s.strokeColor;
            v.push_back(std::move(l));
        }
    }
    return v;
}

double paintStraight(QImage& img, const std::vector<Straight>& items)
{
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        QPainter p(&img);
        p.fillRect(img.rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing, true);
        for (const Straight& s : items) {
            p.setWorldTransform(s.where);
            p.setOpacity(s.opacity);
            if (s.isText) {
                p.setFont(s.font);
                p.setPen(s.fillColor);
                const double w = p.fontMetrics().horizontalAdvance(s.text);
                p.drawText(QPointF(-w / 2, 5), s.text);
                continue;
            }
            if (!s.fill.isEmpty()) p.fillPath(s.fill, s.fillColor);
            if (s.strokeWidth > 0) {
                QPen pen(s.strokeColor, s.strokeWidth);
                pen.setCapStyle(Qt::FlatCap);
                p.strokePath(s.stroke.isEmpty() ? s.fill : s.stroke, pen);
            }
        }
    }
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    fillModel();

    fw::Picture pic(1024, 768);
    QImage img(1024, 768, QImage::Format_ARGB32_Premultiplied);
    const std::vector<Straight> items = prepareStraight();
    paintGroups(pic);  // warm-up: layouts, glyph caches
    paintStraight(img, items);

    double groups = 1e9, straight = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        groups = std::min(groups, paintGroups(pic));
        straight = std::min(straight, paintStraight(img, items));
    }
    const double perFrameGroups = groups / kFrames * 1000.0, perFrameStraight = straight / kFrames * 1000.0;
    std::printf("annotation groups: %d groups into a 1024 x 768 picture\n", kAnnotations);
    std::printf("  built groups (fw::Graphics::DrawObject): %8.3f ms per frame\n", perFrameGroups);
    std::printf("  straight QPainter primitives:            %8.3f ms per frame\n", perFrameStraight);
    std::printf("  ratio groups / straight: %.2f (target <= 1.3)\n", perFrameGroups / perFrameStraight);
    return 0;
}
