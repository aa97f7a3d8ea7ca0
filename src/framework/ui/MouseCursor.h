#pragma once
// A pointer shape as the old framework let a control carry one: the system's arrow, or a picture with its hot
// spot. A control shows its shape while the pointer is over it (Control::setMouseCursor).

#include <QCursor>
#include <QImage>

#include <memory>

namespace fw {

class MouseCursor {
public:
    // The system's standard arrow.
    static std::shared_ptr<const MouseCursor> standardArrow();
    // The framework's other standard shapes, one shared instance each: the pointing finger, the open hand, the
    // east-west arrows and the east-west splitter.
    static std::shared_ptr<const MouseCursor> fingerPointer();
    static std::shared_ptr<const MouseCursor> handOpen();
    static std::shared_ptr<const MouseCursor> arrowEastWest();
    static std::shared_ptr<const MouseCursor> splitterEastWest();
    // A picture (transparent where its alpha is 0) whose point (hotX, hotY) is the pointer's position.
    MouseCursor(const QImage& picture, int hotX, int hotY);

    bool isStandardArrow() const { return arrow_; }
    const QImage& picture() const { return picture_; }
    int hotX() const { return hotX_; }
    int hotY() const { return hotY_; }
    QCursor qcursor() const;

private:
    MouseCursor() = default;
    explicit MouseCursor(Qt::CursorShape shape) : arrow_(false), shape_(shape) {}
    bool arrow_ = true;
    Qt::CursorShape shape_ = Qt::BitmapCursor;  // a system shape unless it is a picture
    QImage picture_;
    int hotX_ = 0, hotY_ = 0;
};

}  // namespace fw
