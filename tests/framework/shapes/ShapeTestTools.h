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

// The largest difference of one channel (alpha included) between two images of one size; `premultiplied`: of
// the channels as drawn (Format_ARGB32_Premultiplied), where a nearly clear pixel's rounding is not magnified.
inline int largestDifference(const QImage& a, const QImage& b, bool premultiplied = false)
{
    const QImage::Format format = premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
    const QImage x = a.convertToFormat(format), y = b.convertToFormat(format);
    int m = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = reinterpret_cast<const QRgb*>(x.constScanLine(j))[i];
            const QRgb q = reinterpret_cast<const QRgb*>(y.constScanLine(j))[i];
            m = std::max({m, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return m;
}

}  // namespace shapetest
