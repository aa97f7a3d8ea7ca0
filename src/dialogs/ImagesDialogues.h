#pragma once
// The pictures that the splash window and the about box show, from the program's resources (drawn by
// resources/pictures/dessiner_images.py). Each is loaded on first use and kept for the rest of the run.

#include <memory>

namespace fw {
class Picture;
}

namespace ImagesDialogues {

// Backdrop of the splash window, 414 by 78.
std::shared_ptr<fw::Picture> fondInit();
// The application's icon: its top left 128 by 128 square, with its grey mask applied.
std::shared_ptr<fw::Picture> iconeApplication();

}  // namespace ImagesDialogues
