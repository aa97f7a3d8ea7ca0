#pragma once
// The label tab of a musical function on the plan (WinGen.etiquetteFonctions): the point by which a function
// that stands on its own is selected and moved. A rounded tab 30 by 14 pixels centred on the group's origin, its
// lower half squared off by a 30 by 7 rectangle 4 pixels below the origin, both solid in the selection colour
// (preference row 1) for the selected function and in grey 150 for the others. Its size ignores the zoom.

#include "framework/shapes/Group2D.h"

namespace fonctions {

fw::Group2DPtr etiquetteFonctions(bool selectionnee);

}  // namespace fonctions
