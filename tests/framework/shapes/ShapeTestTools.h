#pragma once
// What the shape tests share: a box shape of a size at a place.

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

}  // namespace shapetest
