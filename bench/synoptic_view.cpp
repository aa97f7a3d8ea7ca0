// Painting the synoptic view during playback on a big project: 5000 annotations over 40 slides and the
// sonogram, each a translucent bar (most outlined) laid out by its place on the slide, drawn by the chart's
// painter into a new 1024 x 768 picture, frame after frame, from the in-memory model. The reference fills and
// outlines exactly the same rectangles straight with QPainter from geometry and colours worked out once (what a
// painter that kept them could do at best); the two pictures are compared pixel by pixel before anything is
// timed.

#include "app/App.h"
#include "charts/GraphiquesPict.h"
#include "framework/core/ColorQt.h"
#include "framework/graphics/Picture.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "support/Bench.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kAnnotations = 5000, kSlides = 40;
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kFrames = 10;  // per timed run
constexpr double kDuration = 600.0;

using bench::Clock;
using bench::secondsSince;

struct Bar {
    QRect fill, outline;
    QColor inside, edge;
    int pen = 0;
};

void fillModel()
{
    app().dureeMax = kDuration;
    for (int s = 1; s <= kSlides; ++s) dict::dProprietes.fresh(s).setValue(6, (s - 1) * kDuration / kSlides);
    for (int id = 1; id <= kAnnotations; ++id) {
        dict::Record& r = dict::aProprietes.fresh(id);
        const int slide = id % 10 == 0 ? 0 : 1 + id % kSlides;
        const double start = (id * 7 % 150) / 10.0 + (slide == 0 ? (id * 13 % 580) : 0);
        r.setValue(0, slide);
        r.setValue(5, (id * 61) % 700);
        r.setValue(7, 20 + (id * 17) % 120);
        r.setValue(8, start);
        r.setValue(9, start + 1 + (id % 9));
        r.setValue(10, QStringLiteral("rectangle"));
        r.setValue(11, fw::Color((id * 37) % 256, (id * 91) % 256, (id * 53) % 256).ToText());
        r.setValue(12, fw::Color(20, 20, (id * 11) % 256).ToText());
        r.setValue(13, id % 3 == 0 ? 0 : 4);
        dict::annoListe.push_back(id);
    }
}

std::vector<Bar> prepareStraight()
{
    std::vector<Bar> bars;
    const int P = kHeight - 50;
    const double scale = (kWidth - 40) / kDuration;
    for (const int id : dict::annoListe) {
        const dict::Record& r = dict::aProprietes[id];
        const int slide = r.integer(0);
        const double start = r.real(8) + (slide >= 1 ? dict::dProprietes[slide].real(6) : 0.0);
        const int w = int((r.real(9) - r.real(8)) * scale), x0 = int(start * scale);
        const int y0 = int(double(r.integer(5) * P) / 768), h = int(double(r.integer(7) * P) / 768);
        const int left = int(20 + x0 + w / 2.0) - w / 2, top = int(20 + y0 + h / 2.0) - h / 2;
        Bar b;
        b.fill = QRect(left, top, w, h);
        b.inside = fw::toQColor(r[11].ColorValue());
        b.edge = fw::toQColor(r[12].ColorValue());
        b.pen = int(r.real(13) / 2);
        const int d = b.pen / 2;
        b.outline = QRect(left - d, top - d, w + 2 * d, h + 2 * d);
        bars.push_back(b);
    }
    return bars;
}

// The same picture as the painter's: white, the bars at 70 % opacity, the grey border.
void paintStraight(QImage& img, const std::vector<Bar>& bars)
{
    QPainter p(&img);
    p.fillRect(0, 0, kWidth, kHeight, Qt::white);
    p.setOpacity(0.7);
    for (const Bar& b : bars) {
        p.fillRect(b.fill, b.inside);
        if (b.pen > 0) {
            const QRect& o = b.outline;
            p.fillRect(o.left(), o.top(), o.width(), b.pen, b.edge);
            p.fillRect(o.left(), o.bottom() - b.pen + 1, o.width(), b.pen, b.edge);
            p.fillRect(o.left(), o.top() + b.pen, b.pen, o.height() - 2 * b.pen, b.edge);
            p.fillRect(o.right() - b.pen + 1, o.top() + b.pen, b.pen, o.height() - 2 * b.pen, b.edge);
        }
    }
    p.setOpacity(1.0);
    p.setPen(QColor(150, 150, 150));
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
}

int largestDifference(const QImage& a, const QImage& b, int tolerance, int& beyond)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    beyond = 0;
    for (int j = 0; j < kHeight; ++j)
        for (int i = 0; i < kWidth; ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            largest = std::max(largest, d);
            if (d > tolerance) ++beyond;
        }
    return largest;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("synoptic_view"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App::create();
    fillModel();
    // The chart page as a new project leaves it (laid out by the place on the slide), the bars at 70 %, the
    // play-head bar off.
    WinGen& w = WinGen::instance();
    w.inspecteurPages.PopupMenu10.DeleteAllRows();
    for (const char* item : {"Position Y", "Type", "Transparence", "Calque"}) w.inspecteurPages.PopupMenu10.AddRow(item);
    w.inspecteurPages.PopupMenu10.setListIndex(0);
    w.inspecteurPages.SuperSlider14.value = 70;
    w.inspecteurPages.CheckBox57.setValue(false);

    const std::vector<Bar> bars = prepareStraight();
    QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);

    const QString wait = QStringLiteral("painting the synoptic view of 5000 annotations, 1024 × 768, one frame");
    const QString reference = QStringLiteral("the same rectangles filled straight with QPainter");

    const auto ours = GraphiquesPict::graphique06(kWidth, kHeight);
    paintStraight(img, bars);
    int beyond = 0;
    const int largest = largestDifference(ours->toQImage(), img, 2, beyond);
    std::printf("synoptic_view: %zu bars; %d pixels differ by more than 2 levels, largest difference %d\n",
                bars.size(), beyond, largest);
    if (beyond > 0) {
        ours->toQImage().save(home.filePath(QStringLiteral("ours.png")));
        img.save(home.filePath(QStringLiteral("straight.png")));
        bench::reportFailure(wait, reference, QStringLiteral("the two pictures differ"));
        App::destroy();
        return 1;
    }

    const bench::Sides sides = bench::interleave(
        bench::kPairs,
        [&] {
            const auto t0 = Clock::now();
            for (int f = 0; f < kFrames; ++f) (void)GraphiquesPict::graphique06(kWidth, kHeight);
            return secondsSince(t0) / kFrames;
        },
        [&] {
            const auto t0 = Clock::now();
            for (int f = 0; f < kFrames; ++f) {
                QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
                paintStraight(frame, bars);
            }
            return secondsSince(t0) / kFrames;
        });
    std::printf("  painter %.3f ms, straight %.3f ms a frame\n", sides.oursMedian() * 1e3,
                sides.theirsMedian() * 1e3);
    // Half the 50 ms tick of playback at most, leaving the rest of the tick its time.
    if (sides.ok) bench::report(wait, reference, sides, 2.0, QStringLiteral("ms"), 0.025);
    else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
    App::destroy();
    return sides.ok ? 0 : 1;
}
