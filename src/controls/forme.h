#pragma once
// The frame-shape strip of the function inspector: eighteen small pictograms in two rows of nine 20-pixel
// cells, the chosen one (choix, 1 to 18) in blue and the others in grey. It only paints; the owner sets choix,
// repaints, and handles the clicks (celluleA gives the cell under a point).

#include "framework/ui/Canvas.h"

#include <QString>

#include <cstdint>

namespace fw {
class Graphics;
}

class forme : public fw::Canvas {
public:
    forme(fw::Window& window, const QString& name, int index = -1);

    std::int32_t choix = 0;  // 1 to 18; any other value marks none

    // The number of the cell holding a point of the strip: Floor(x / 20) + 9 × Floor(y / 20) + 1.
    static std::int32_t celluleA(int x, int y);

    // Draws the strip into g (the canvas's Paint).
    void Event_Paint(fw::Graphics& g);

    // The keys step the choice through the cells, each step a click in the cell's middle.
    KeyRange keyRange() const override { return {1, 18, choix, true}; }

protected:
    void keyMoved(int cell) override { pressAt((cell - 1) % 9 * 20 + 10, (cell - 1) / 9 * 20 + 10); }
};
