// What a drawing context can still change (Graphics::Reach): a picture whole, a clip's rectangle, a borrowed
// painter's clip, and in a widget's paint event the region that event repaints, in the widget's own coordinates
// wherever the widget lies in its window.

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <optional>

namespace {

TEST(GraphicsReach, APictureAClipAndABorrowedPainterReachTheirOwnRectangle)
{
    fw::Picture p(40, 30);
    fw::Graphics& g = p.Graphics();
    EXPECT_EQ(g.Reach(), QRegion(0, 0, 40, 30));
    {
        const auto c = g.Clip(10, 5, 8, 6);
        EXPECT_EQ(c->Reach(), QRegion(0, 0, 8, 6)) << "in the clip's own coordinates";
        const auto d = c->Clip(-2, 4, 20, 20);
        EXPECT_EQ(d->Reach(), QRegion(2, 0, 8, 2)) << "a clip within a clip, partly outside it";
    }
    EXPECT_EQ(g.Reach(), QRegion(0, 0, 40, 30)) << "the clip gone";

    QImage im(50, 50, QImage::Format_RGB32);
    QPainter painter(&im);
    painter.translate(5, 5);
    painter.setClipRect(QRect(0, 0, 10, 20));
    fw::Graphics b(painter);
    EXPECT_EQ(b.Reach(), QRegion(0, 0, 10, 20));
}

// A widget placed inside its window records what its paints could reach beside the region Qt repaints.
class Temoin : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    QRegion atteinte, evenement;
    std::optional<QRect> clip;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        fw::Graphics g(this);
        atteinte = clip ? g.Clip(clip->x(), clip->y(), clip->width(), clip->height())->Reach() : g.Reach();
        evenement = e->region();
        ++paints;
    }
};

TEST(GraphicsReach, AWidgetsPaintReachesTheRegionItRepaints)
{
    QWidget fenetre;
    fenetre.resize(300, 200);
    auto* t = new Temoin(&fenetre);
    t->setGeometry(37, 53, 120, 90);
    fenetre.show();
    ASSERT_TRUE(orvtest::runUntil([&] { return t->paints > 0; }));
    EXPECT_EQ(t->atteinte, QRegion(0, 0, 120, 90)) << "the first paint: the whole widget";

    struct Cas {
        const char* quoi;
        QRegion demandee;
        std::optional<QRect> clip;
        QRegion attendue;
    };
    const Cas cas[] = {
        {"one rectangle", QRegion(5, 6, 10, 4), std::nullopt, QRegion(5, 6, 10, 4)},
        {"two apart", QRegion(5, 6, 10, 4) + QRegion(100, 80, 3, 3), std::nullopt,
         QRegion(5, 6, 10, 4) + QRegion(100, 80, 3, 3)},
        {"a column across it", QRegion(60, 0, 2, 90), std::nullopt, QRegion(60, 0, 2, 90)},
        {"seen through a clip", QRegion(5, 6, 10, 4) + QRegion(100, 80, 3, 3), QRect(90, 70, 30, 20),
         QRegion(10, 10, 3, 3)},
    };
    for (const Cas& c : cas) {
        const int avant = t->paints;
        t->clip = c.clip;
        for (const QRect& r : c.demandee) t->update(r);
        ASSERT_TRUE(orvtest::runUntil([&] { return t->paints > avant; })) << c.quoi;
        EXPECT_EQ(t->evenement, c.demandee) << c.quoi;
        EXPECT_EQ(t->atteinte, c.attendue) << c.quoi;
    }
}

}  // namespace
