#pragma once
// The two 24 by 24 arrow marks the slide canvas draws (green and orange), each an arrow of colour inside a
// white rim, seen through an arrow-shaped mask.

#include "stores/AppState.h"

namespace ArrowMarks {

// Entry 0 green (0, 200, 0), entry 1 orange (255, 150, 0).
void creer(std::array<PictureRef, 3>& fleche);

}  // namespace ArrowMarks
