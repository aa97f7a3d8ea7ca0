#pragma once
// The run's switch for every picture kept or drawn ahead for speed (composed slide backgrounds, the shapes'
// kept pictures and layers, frames drawn ahead, the time line's scaled waveform and its kept reads of the
// annotations): on by default, off when the program starts with ORV_SANS_IMAGES_GARDEES set to anything but "0"
// or empty. Off, every view paints what it shows from the model and the base at each paint: what a kept picture
// shows must be the same, pixel for pixel.

namespace imagesGardees {

// Whether kept pictures are used now.
bool actives();
// The switch as the environment sets it, read when the application object is made.
void lireEnvironnement();
// Turns the kept pictures on or off for the rest of the run; off drops those the framework keeps.
void activer(bool on);

}  // namespace imagesGardees
