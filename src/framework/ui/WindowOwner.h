#pragma once
// A window shown as another's (the old framework's owner window): centred on it, raised and active, and kept
// above it also where no window manager does so: each time the owner comes to the front, its windows come back
// over it (a modal one takes the keys back as well).

#include <QPoint>

#include <optional>

namespace fw {

class Window;

// Makes `w` `owner`'s without showing or moving it; false when that would make a window its own.
bool setOwner(Window& w, Window& owner);
// Shows `w` as `owner`'s: in its middle, or with its top-left corner at `at` (screen coordinates), and active
// unless `activate` is false (a hint that leaves the keys where they are). A window never becomes its own,
// even through others.
void showWithin(Window& w, Window& owner, std::optional<QPoint> at = std::nullopt, bool activate = true);
// The window `w` was last shown within, while both exist; nullptr otherwise.
Window* ownerOf(const Window& w);

}  // namespace fw
