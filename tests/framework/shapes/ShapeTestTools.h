#pragma once
// What the shape tests share: a box shape of a size at a place, and how far two drawings lie apart.

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace shapetest {

// A rectangle, rounded rectangle or oval (any box shape T) of w x h with its reference point at (x, y).
template <class T>
std::shared_ptr<T> box(double w, double h, double x = 0, double y = 0)
{
    auto s = std::make_shared<T>();
    s->Width = w;
    s->Height = h;
    s->X = x;
    s->Y = y;
    return s;
}

// The largest difference of one channel (alpha included) between two images of one size.
inline int largestDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int m = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            m = std::max({m, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return m;
}

}  // namespace shapetest
