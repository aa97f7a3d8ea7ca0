#pragma once
// A framed picture, drawn centred at its own size (its mask applies).

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <memory>

namespace fw {

class Picture;

class ImageWell : public Control {
public:
    ImageWell(fw::Window& window, const QString& name, int index = -1);
    ~ImageWell() override;

    std::shared_ptr<Picture> Image() const { return image_; }
    void setImage(std::shared_ptr<Picture> picture);

    // Clicks in the well (x, y in its coordinates); true keeps the press.
    std::function<bool(int x, int y)> MouseDown;

    void paint(class QPainter& p);

protected:
    bool widgetEvent(QEvent* event) override;

private:
    std::shared_ptr<Picture> image_;
};

}  // namespace fw
