#include "framework/ui/MouseCursor.h"

#include <QPixmap>

namespace fw {

std::shared_ptr<const MouseCursor> MouseCursor::standardArrow()
{
    static const std::shared_ptr<const MouseCursor> fleche(new MouseCursor);
    return fleche;
}

MouseCursor::MouseCursor(const QImage& picture, int hotX, int hotY)
    : arrow_(false), picture_(picture), hotX_(hotX), hotY_(hotY)
{
}

QCursor MouseCursor::qcursor() const
{
    if (arrow_ || picture_.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(picture_), hotX_, hotY_);
}

}  // namespace fw
