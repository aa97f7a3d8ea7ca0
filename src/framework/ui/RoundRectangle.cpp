/*
 * Paints a filled rounded rectangle with an optional border through a private widget that reads
 * its owner's fields at each paint, so a setter only has to store its value and ask for a refresh.
 */
#include "framework/ui/RoundRectangle.h"

#include "framework/core/ColorQt.h"

#include <QPainter>
#include <QPainterPath>

namespace fw {

class RoundRectangleWidget : public QWidget {
public:
    explicit RoundRectangleWidget(RoundRectangle& owner) : owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A negative width counts as no border. At 0 the rectangle is not inset and the pen is
        // turned off, because a QPen of width 0 would still draw a one-pixel line.
        const double b = owner_.borderWidth_ > 0 ? owner_.borderWidth_ : 0;
        // The pen's middle half a border inside the bounds, so the whole border stays inside.
        const QRectF r = QRectF(rect()).adjusted(b / 2.0, b / 2.0, -b / 2.0, -b / 2.0);
        // The oval's sizes are diameters and drawRoundedRect takes radii: the default 8 by 8 gives
        // corners of radius 4.
        const double rx = owner_.ovalWidth_ / 2.0, ry = owner_.ovalHeight_ / 2.0;
        p.setBrush(toQColor(owner_.fill_));
        if (b > 0) p.setPen(QPen(toQColor(owner_.border_), b));
        else p.setPen(Qt::NoPen);
        p.drawRoundedRect(r, rx, ry);
    }

private:
    RoundRectangle& owner_;
};

RoundRectangle::RoundRectangle(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    setWidget(new RoundRectangleWidget(*this));
}

void RoundRectangle::setFillColor(const Color& c)
{
    fill_ = c;
    Refresh();
}

void RoundRectangle::setBorderColor(const Color& c)
{
    border_ = c;
    Refresh();
}

void RoundRectangle::setBorderWidth(int w)
{
    borderWidth_ = w;
    Refresh();
}

void RoundRectangle::setOvalWidth(int w)
{
    ovalWidth_ = w;
    Refresh();
}

void RoundRectangle::setOvalHeight(int h)
{
    ovalHeight_ = h;
    Refresh();
}

}  // namespace fw
