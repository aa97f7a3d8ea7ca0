/*
 * Renders a rounded rectangle into an image of its own size and samples the fill, the border and a
 * corner, then checks that the mouse passes through it.
 */
#include "framework/ui/RoundRectangle.h"

#include "ControlTestKit.h"

#include <QImage>

namespace {

using uitest::UiControls;

TEST_F(UiControls, RoundRectangleFillsInsideItsBorderAndLetsClicksThrough)
{
    fw::RoundRectangle r(*window, "RoundRectangle1");
    r.setBounds(20, 14, 36, 29);
    r.setFillColor(fw::Color(255, 255, 255));
    r.setBorderColor(fw::Color(200, 0, 0));
    r.setBorderWidth(2);
    r.setOvalWidth(8);
    r.setOvalHeight(8);
    EXPECT_EQ(std::tuple(r.BorderWidth(), r.OvalWidth(), r.OvalHeight()), std::tuple(2, 8, 8));

    // A new QImage holds undefined pixels, so it is cleared first; DrawChildren alone leaves out
    // the window background, which would otherwise cover the clear corner.
    QImage im(36, 29, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    r.widget()->render(&im, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(im.pixelColor(18, 14), QColor(255, 255, 255));  // the fill
    EXPECT_EQ(im.pixelColor(18, 0).red(), 200);                 // the border, inside the bounds
    EXPECT_EQ(im.pixelColor(18, 0).green(), 0);
    EXPECT_LT(im.pixelColor(0, 0).alpha(), 128);                 // the rounded corner is left clear
    EXPECT_TRUE(r.widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
