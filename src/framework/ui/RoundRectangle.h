#pragma once
// The old framework's rounded rectangle control: a filled shape with a border, drawn over what lies beneath
// and under the controls made after it. OvalWidth x OvalHeight is the oval that rounds each corner; the border
// lies inside the control's bounds. It takes no clicks (they reach what is beneath).

#include <QWidget>  // complete type for Control.h

#include "framework/core/Color.h"
#include "framework/ui/Control.h"

namespace fw {

class RoundRectangle : public Control {
public:
    RoundRectangle(fw::Window& window, const QString& name, int index = -1);

    Color FillColor() const { return fill_; }
    void setFillColor(const Color& c);
    Color BorderColor() const { return border_; }
    void setBorderColor(const Color& c);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);
    int OvalWidth() const { return ovalWidth_; }
    void setOvalWidth(int w);
    int OvalHeight() const { return ovalHeight_; }
    void setOvalHeight(int h);

    bool accessibleOrnament() const override { return true; }

private:
    friend class RoundRectangleWidget;
    Color fill_{255, 255, 255};
    Color border_{0, 0, 0};
    int borderWidth_ = 1;
    int ovalWidth_ = 8;
    int ovalHeight_ = 8;
};

}  // namespace fw
