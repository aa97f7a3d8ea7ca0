#include "controls/formeGraphic.h"

#include "framework/graphics/Graphics.h"

#include <vector>

formeGraphic::formeGraphic(fw::Window& window, const QString& name, int index) : fw::Canvas(window, name, index)
{
    fw::Canvas::Paint = [this](fw::Graphics& g) { drawShapes(g); };
    setKeyUse(KeyUse::Slider);
}

formeGraphic::~formeGraphic() = default;

void formeGraphic::drawShapes(fw::Graphics& g) const
{
    const auto colour = [&](int n) {
        g.ForeColor = n == choix ? fw::Color(0x4F, 0x80, 0xFF) : fw::Color(0x96, 0x96, 0x96);
    };
    // Triangles as the old point lists: element 0 unused, then x1, y1, x2, y2, x3, y3.
    const auto triangle = [&](int x1, int y1, int x2, int y2, int x3, int y3) {
        g.FillPolygon(std::vector<int>{0, x1, y1, x2, y2, x3, y3});
    };

    colour(1), g.FillRect(0, 0, 19, 19);
    colour(2), g.FillRect(25, 5, 10, 10);
    colour(3), g.FillRect(48, 8, 5, 5);
    colour(4), g.FillOval(60, 0, 19, 19);
    colour(5), g.FillOval(85, 5, 10, 10);
    colour(6), g.FillOval(108, 8, 5, 5);
    colour(7), triangle(0, 40, 19, 40, 10, 20);
    colour(8), triangle(25, 35, 35, 35, 30, 25);
    colour(9), triangle(48, 32, 52, 32, 50, 28);
    colour(10), g.FillRect(60, 28, 19, 5);
    colour(11), g.FillRect(88, 20, 5, 20);
    colour(12);
    g.FillRect(104, 20, 5, 20);
    g.FillRect(111, 25, 5, 15);
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.DrawRect(100, 20, 20, 20);
}
