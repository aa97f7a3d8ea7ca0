#pragma once
// The quick-cursor assistant's timing step (step 3): the key c gives the next place marked on the slide the
// play time, as a new cursor position there; after the last place the assistant ends.

namespace objetsTemps {

// Built here for the keyboard (the assistant's other steps are the time objects' own). Nothing outside step 3
// or when every place has its time.
void curseurRapideTemps();

}  // namespace objetsTemps
