// "bulle": a pointer from the box centre to the free tip, a dot at the tip, then the rounded body over them.
// Only the body turns; the pointer keeps aiming at the tip.

#include "model/shapes/AnnoBuilder.h"

#include "framework/core/Numbers.h"

namespace dict {

void brancheBulle(const Branche& b)
{
    int trait = fw::toInt(b.r.real(13) * b.f);
    if (trait < 2) trait = 2;
    const double pointeX = ((b.r.real(31) - b.r.real(4)) - b.r.real(6) / 2.0) * b.f;
    const double pointeY = ((b.r.real(32) - b.r.real(5)) - b.r.real(7) / 2.0) * b.f;

    auto pointeur = std::make_shared<fw::CurveShape>();
    pointeur->X2 = pointeX;
    pointeur->Y2 = pointeY;
    pointeur->BorderColor = b.bord;
    pointeur->Border = b.opacite;
    pointeur->BorderWidth = trait;
    b.groupe.Append(pointeur);

    auto point = std::make_shared<fw::OvalShape>();
    point->X = pointeX;
    point->Y = pointeY;
    point->Width = trait;
    point->Height = trait;
    point->FillColor = b.bord;
    point->Fill = 100;
    b.groupe.Append(point);

    auto corps = std::make_shared<fw::RoundRectShape>();
    corps->Width = b.r.real(6) * b.f;
    corps->Height = b.r.real(7) * b.f;
    corps->FillColor = b.fond;
    corps->BorderColor = b.bord;
    corps->BorderWidth = trait;
    corps->CornerWidth = b.r.real(14) * b.f;
    corps->CornerHeight = corps->CornerWidth;
    corps->Rotation = rotationRadians(b.r.real(15));
    const int t = opacitePlancher(b.opacite);
    corps->Border = t;
    corps->Fill = t;
    b.groupe.Append(corps);
}

}  // namespace dict
