#pragma once
// The editing overlay of a selected Bézier curve: for every vertex a 6-pixel handle, and for the control points
// its segments use a guide line from the vertex and a handle at its end. Vertex bezierAngle is highlighted, and
// with it its control point bezierControl (1 incoming, 2 outgoing). Canvas pixels: the list's numbers times
// facteurZoom, made whole one by one as the curve builder does, so that the handles sit on the curve.

#include "framework/shapes/Group2D.h"

namespace dict {

fw::Group2DPtr dessinAnnoBezierSelection(int index, double facteurZoom, int bezierAngle, int bezierControl);

}  // namespace dict
