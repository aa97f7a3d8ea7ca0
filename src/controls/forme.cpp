/*
 * Paints a palette of eighteen shapes in two rows of nine cells, each 20 pixels square, with the
 * chosen one in blue. celluleA turns a point into the same numbering, from 1, left to right and
 * then down, so the two must keep the same grid.
 */
#include "controls/forme.h"

#include "framework/core/Color.h"
#include "framework/graphics/Graphics.h"

#include <cmath>
#include <vector>

forme::forme(fw::Window& window, const QString& name, int index) : fw::Canvas(window, name, index)
{
    fw::Canvas::Paint = [this](fw::Graphics& g) { Event_Paint(g); };
    setKeyUse(KeyUse::Slider);
}

std::int32_t forme::celluleA(int x, int y)
{
    // Point (45, 25) gives 2 + 9 + 1 = 12, the triangle drawn by case 12. Nothing is limited here:
    // x = 185 in the first row gives 10, the first cell of the second row, so the caller has to
    // check the range. floor sends -5 to column -1, not 0.
    return std::int32_t(std::floor(x / 20.0) + 9 * std::floor(y / 20.0) + 1);
}

void forme::Event_Paint(fw::Graphics& g)
{
    const fw::Color bleu(79, 128, 255), gris(150, 150, 150);
    // Triangles as the old point lists: element 0 unused, then x, y of each point.
    const auto triangle = [&g](int x1, int y1, int x2, int y2, int x3, int y3) {
        g.FillPolygon(std::vector<int>{0, x1, y1, x2, y2, x3, y3});
    };
    for (int n = 1; n <= 18; ++n) {
        // A choix outside 1..18 leaves all the shapes grey.
        g.ForeColor = choix == n ? bleu : gris;
        switch (n) {
        case 1: g.FillRect(0, 0, 19, 19); break;
        case 2: g.FillRect(25, 5, 10, 10); break;
        case 3: g.FillRect(45, 0, 10, 19); break;
        case 4: g.FillOval(60, 0, 19, 19); break;
        case 5: g.FillOval(85, 5, 10, 10); break;
        case 6: triangle(100, 0, 120, 0, 110, 20); break;
        case 7: triangle(120, 0, 120, 20, 140, 10); break;
        case 8: triangle(159, 0, 159, 20, 140, 10); break;
        case 9: triangle(160, 19, 180, 19, 170, 0); break;
        case 10: triangle(0, 20, 0, 40, 19, 20); break;
        case 11: triangle(20, 20, 39, 20, 39, 40); break;
        case 12: triangle(40, 20, 40, 40, 59, 40); break;
        case 13: triangle(79, 20, 79, 40, 60, 40); break;
        // Cases 14 to 17 are corners made of two overlapping bars; the empty quarter is upper
        // right, lower right, upper left and lower left in turn.
        case 14:
            g.FillRect(80, 20, 10, 20);
            g.FillRect(80, 30, 19, 10);
            break;
        case 15:
            g.FillRect(100, 20, 10, 20);
            g.FillRect(100, 20, 19, 10);
            break;
        case 16:
            g.FillRect(120, 30, 19, 10);
            g.FillRect(130, 20, 9, 20);
            break;
        case 17:
            g.FillRect(140, 20, 19, 10);
            g.FillRect(150, 20, 9, 20);
            break;
        case 18:
            // The last setting of the paint; left as it is.
            g.PenWidth = 2;
            g.PenHeight = 2;
            g.DrawRect(160, 20, 20, 20);
            break;
        }
    }
}
