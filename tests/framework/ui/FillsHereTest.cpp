#include "framework/ui/FillsHere.h"

#include "support/OuvriersTenus.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

struct Bar {
    Qt::Orientation orientation;
    QSize size;
    int value;
    bool pressed;  // the slider held down
    QRect clip;    // a part of the bar repainted; none when empty
};

// The bar painted by `style` onto a page, shifted as a widget within its window is.
QImage painted(QStyle& style, const Bar& b)
{
    QScrollBar bar(b.orientation);
    bar.setStyle(&style);
    bar.setRange(0, 1000);
    bar.setPageStep(120);
    bar.setValue(b.value);
    bar.resize(b.size);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = b.orientation;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    option.subControls = QStyle::SC_All;
    if (b.pressed) {
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
        option.state |= QStyle::State_Sunken;
    }
    if (b.orientation == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    QImage page(b.size + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter p(&page);
    p.translate(20, 20);
    if (!b.clip.isEmpty()) p.setClipRect(b.clip);
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &p, &bar);
    p.end();
    return page;
}

const Bar kBars[] = {
    {Qt::Vertical, {16, 700}, 0, false, {}},
    {Qt::Vertical, {16, 700}, 480, true, {}},
    {Qt::Vertical, {15, 97}, 1000, false, {}},
    {Qt::Vertical, {16, 700}, 300, false, QRect(0, 150, 16, 333)},
    {Qt::Horizontal, {640, 16}, 500, false, {}},
    {Qt::Horizontal, {1108, 13}, 0, false, {}},
    {Qt::Horizontal, {1108, 13}, 777, true, {}},
    {Qt::Horizontal, {1108, 13}, 1000, false, QRect(300, 0, 500, 13)},
    {Qt::Vertical, {14, 212}, 250, false, {}},
    {Qt::Vertical, {16, 20}, 10, false, {}},
};

// Drawn in bands, every bar is the pixels the application's style draws, to the bit: each state, a tall one, one
// just past a band, one repainted in part, and those that need no bands.
TEST(FillsHereStyle, ABarDrawnInBandsIsTheBarTheStyleDraws)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
    ASSERT_TRUE(base);
    std::unique_ptr<QStyle> banded(fw::makeFillsHereStyle(QStyleFactory::create(QApplication::style()->name())));
    for (const Bar& b : kBars)
        EXPECT_TRUE(painted(*banded, b) == painted(*base, b)) << b.size.width() << "x" << b.size.height() << " at "
                                                              << b.value;
    // A widget's own paint, the region it repaints held by the system's clip.
    const auto grabbed = [](QStyle& style, const QRect& part) {
        QScrollBar bar(Qt::Vertical);
        bar.setStyle(&style);
        bar.setRange(0, 50);
        bar.setValue(20);
        bar.resize(16, 500);
        return bar.grab(part).toImage();
    };
    for (const QRect& part : {QRect(0, 0, 16, 500), QRect(0, 90, 16, 250)})
        EXPECT_TRUE(grabbed(*banded, part) == grabbed(*base, part)) << part.y() << "+" << part.height();
}

// With every thread of Qt's pool held, as on a machine whose cores are all taken, every bar, standing or lying,
// is still painted, by the painting thread alone and as with the pool free: no fill of it is handed to that pool
// and waited for.
TEST(FillsHereStyle, WithEveryPoolThreadHeldEveryBarIsPaintedOnThePaintingThread)
{
    std::unique_ptr<QStyle> banded(fw::makeFillsHereStyle(QStyleFactory::create(QApplication::style()->name())));
    std::vector<QImage> free;
    for (const Bar& b : kBars) free.push_back(painted(*banded, b));
    const orvtest::OuvriersTenus tenus(true, std::chrono::seconds(60));
    ASSERT_TRUE(tenus.tousTenus());
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < std::size(kBars); ++i)
        EXPECT_TRUE(painted(*banded, kBars[i]) == free[i]) << i;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(tenus.tousTenus()) << "a bar waited for a held thread (" << seconds << " s)";
    EXPECT_LT(seconds, 30.0);
}

// An icon's antialiased curves painted in bands of a few rows: the picture one painter draws, to the bit, and,
// with every thread of Qt's pool held, still painted by the painting thread alone.
TEST(FillsHereStyle, AnIconPaintedInBandsIsTheOneAPainterDrawsAndWaitsForNoPoolThread)
{
    const auto draw = [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        // A translucent ink, as the search field's own: its spans are blended, not set.
        p.setPen(QPen(QColor(0, 0, 0, 128), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
        p.drawLine(QPointF(9.6, 9.6), QPointF(14, 14));
        p.fillRect(QRectF(16.25, 3.5, 5, 11), QColor(200, 30, 30, 128));
    };
    const auto blank = [] {
        QImage im(44, 32, QImage::Format_ARGB32_Premultiplied);
        im.setDevicePixelRatio(2);
        im.fill(Qt::transparent);
        return im;
    };
    QImage whole = blank();
    {
        QPainter p(&whole);
        draw(p);
    }
    for (int rows : {1, 4, 7, 32, 100}) {
        QImage banded = blank();
        fw::paintInBands(banded, rows, draw);
        EXPECT_TRUE(banded == whole) << rows;
    }
    const orvtest::OuvriersTenus tenus(true, std::chrono::seconds(60));
    ASSERT_TRUE(tenus.tousTenus());
    QImage held = blank();
    fw::paintInBands(held, 4, draw);
    EXPECT_TRUE(tenus.tousTenus()) << "the icon waited for a held thread";
    EXPECT_TRUE(held == whole);
}

}  // namespace
