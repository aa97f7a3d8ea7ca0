#pragma once
// Places a window in the middle of its screen.

namespace fw {
class Window;
}

void centrerSurEcran(fw::Window& w);
