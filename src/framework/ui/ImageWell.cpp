/*
 * Draws a picture inside a sunken frame and passes mouse presses to a callback. The inner widget
 * paints the frame, then calls back into the control's paint for the picture.
 */
#include "framework/ui/ImageWell.h"

#include "framework/graphics/Picture.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

namespace fw {

namespace {

class WellWidget : public QFrame {
public:
    explicit WellWidget(ImageWell* w) : well_(w)
    {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QFrame::paintEvent(e);
        QPainter p(this);
        // Keeps a picture larger than the well from painting over the frame.
        p.setClipRect(contentsRect());
        well_->paint(p);
    }

private:
    ImageWell* well_;
};

}  // namespace

ImageWell::ImageWell(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    setWidget(new WellWidget(this));
}

ImageWell::~ImageWell() = default;

void ImageWell::setImage(std::shared_ptr<Picture> picture)
{
    image_ = std::move(picture);
    Refresh();
}

void ImageWell::paint(QPainter& p)
{
    // A null picture leaves just the empty frame.
    if (!image_) return;
    const QImage& img = image_->composite();
    // Width 100 with a 40-wide image starts at 30; a 140-wide one starts at -20 and is cropped on
    // both sides.
    p.drawImage((Width() - img.width()) / 2, (Height() - img.height()) / 2, img);
}

bool ImageWell::widgetEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && MouseDown) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        return MouseDown(p.x(), p.y());
    }
    return false;
}

}  // namespace fw
