/*
 * Turns a pointer shape into a QCursor from one of three sources: the plain arrow, a system shape
 * or a picture with a hot spot. Each standard shape is built on first request and then shared as a
 * const instance. The tests in qcursor() run in order, the arrow first.
 */
#include "framework/ui/MouseCursor.h"

#include <QPixmap>

namespace fw {

std::shared_ptr<const MouseCursor> MouseCursor::standardArrow()
{
    static const std::shared_ptr<const MouseCursor> fleche(new MouseCursor);
    return fleche;
}

std::shared_ptr<const MouseCursor> MouseCursor::fingerPointer()
{
    static const std::shared_ptr<const MouseCursor> c(new MouseCursor(Qt::PointingHandCursor));
    return c;
}

std::shared_ptr<const MouseCursor> MouseCursor::handOpen()
{
    static const std::shared_ptr<const MouseCursor> c(new MouseCursor(Qt::OpenHandCursor));
    return c;
}

std::shared_ptr<const MouseCursor> MouseCursor::arrowEastWest()
{
    static const std::shared_ptr<const MouseCursor> c(new MouseCursor(Qt::SizeHorCursor));
    return c;
}

std::shared_ptr<const MouseCursor> MouseCursor::splitterEastWest()
{
    static const std::shared_ptr<const MouseCursor> c(new MouseCursor(Qt::SplitHCursor));
    return c;
}

MouseCursor::MouseCursor(const QImage& picture, int hotX, int hotY)
    : arrow_(false), picture_(picture), hotX_(hotX), hotY_(hotY)
{
}

QCursor MouseCursor::qcursor() const
{
    if (arrow_) return QCursor(Qt::ArrowCursor);
    // A picture cursor keeps the default Qt::BitmapCursor, which sends it on to the lines below.
    if (shape_ != Qt::BitmapCursor) return QCursor(shape_);
    // A null picture falls back to the arrow.
    if (picture_.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(picture_), hotX_, hotY_);
}

}  // namespace fw
