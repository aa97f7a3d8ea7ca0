#pragma once
// The preview of the twelve marker shapes a chart can plot its points with, in a grid of 20-pixel cells (six
// columns, two rows): the chosen one blue, the others grey. The owner turns clicks into a shape number, stores
// it in `choix` and repaints; the control only draws, the same whether enabled or not.

#include "framework/ui/Canvas.h"

class formeGraphic : public fw::Canvas {
public:
    formeGraphic(fw::Window& window, const QString& name, int index = -1);
    ~formeGraphic() override;

    // 1 to 12; any other number highlights nothing.
    int choix = 0;

    // Draws the twelve shapes into g (the paint handler).
    void drawShapes(fw::Graphics& g) const;

    // The keys step the choice through the cells, each step a click in the cell's middle.
    KeyRange keyRange() const override { return {1, 12, choix, true}; }

protected:
    void keyMoved(int cell) override { pressAt((cell - 1) % 6 * 20 + 10, (cell - 1) / 6 * 20 + 10); }
};
