#pragma once
// A window shown as another's (the old framework's owner window): centred on it, raised and active, and kept
// above it also where no window manager does so: each time the owner comes to the front, its windows come back
// over it (a modal one takes the keys back as well).

namespace fw {

class Window;

// Shows `w` as `owner`'s. A window never becomes its own, even through others.
void showWithin(Window& w, Window& owner);
// The window `w` was last shown within, while both exist; nullptr otherwise.
Window* ownerOf(const Window& w);

}  // namespace fw
