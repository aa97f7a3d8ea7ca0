/*
 * Renders an image well into an offscreen image and samples two pixels to check where its picture
 * lands.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/ImageWell.h"

#include "ControlTestKit.h"

#include <QImage>

namespace {

using uitest::UiControls;

TEST_F(UiControls, ImageWellDrawsItsPictureCentred)
{
    fw::ImageWell w(*window, "ImageWell1");
    w.setBounds(0, 0, 40, 40);
    auto pic = std::make_shared<fw::Picture>(10, 10);
    pic->Graphics().ForeColor = fw::Color(0, 128, 0);
    pic->Graphics().FillRect(0, 0, 10, 10);
    w.setImage(pic);
    EXPECT_EQ(w.Image(), pic);
    QImage img(40, 40, QImage::Format_ARGB32);
    img.fill(Qt::white);
    w.widget()->render(&img);
    // Centred, the picture spans (40 - 10) / 2 = 15 to 24, so 20 is inside; stretched, it would
    // colour 8 too.
    EXPECT_EQ(QColor(img.pixel(20, 20)), QColor(0, 128, 0));
    EXPECT_NE(QColor(img.pixel(8, 20)), QColor(0, 128, 0));
}

}  // namespace
