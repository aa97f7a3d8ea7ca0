#pragma once
// The application's pictures of the plan canvas's items, loaded by name on first use and kept for the run:
// the post-it, and the symbols of the three kinds of multimedia item, each seen through its mask.

#include <memory>

namespace fw {
class Picture;
}

namespace imagesPlan {

// "PostIt.png".
const std::shared_ptr<fw::Picture>& postIt();
// The symbol of a multimedia item's kind: 1 sound (blanc1 through multiSon), 2 movie (blanc2 through
// multiVideo), 3 still picture (blanc3 through multiImage); null for any other kind.
std::shared_ptr<fw::Picture> multimedia(int type);

}  // namespace imagesPlan
