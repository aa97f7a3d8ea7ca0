// "rectangle" and "oval": one box shape filling the annotation's box, centred on the group's origin.

#include "model/shapes/AnnoBuilder.h"

namespace dict {

namespace {

void styleBoite(fw::RectShape& s, const Branche& b)
{
    s.Width = b.r.real(6) * b.f;
    s.Height = b.r.real(7) * b.f;
    s.Rotation = rotationRadians(b.r.real(15));
    habiller(s, b);
}

}  // namespace

void brancheRectangle(const Branche& b)
{
    auto s = std::make_shared<fw::RoundRectShape>();
    styleBoite(*s, b);
    s->CornerWidth = b.r.real(14) * b.f;
    s->CornerHeight = s->CornerWidth;
    b.groupe.Append(s);
}

void brancheOval(const Branche& b)
{
    auto s = std::make_shared<fw::OvalShape>();
    styleBoite(*s, b);
    b.groupe.Append(s);
}

}  // namespace dict
