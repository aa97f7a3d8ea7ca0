#include "app/ArrowMarks.h"

#include "framework/graphics/Picture.h"

namespace ArrowMarks {

namespace {

// A 32 by 32 downward arrow, black on white (a mask shape); `inset` shrinks it for the inner arrow.
std::shared_ptr<fw::Picture> flecheBas(int inset)
{
    auto pic = std::make_shared<fw::Picture>(32, 32, 32);
    fw::Graphics& g = pic->Graphics();
    g.ForeColor = fw::Color(0, 0, 0);
    const int i = inset;
    // Old-style point list: element 0 unused.
    g.FillPolygon(std::vector<int>{0, 10 + i, 1 + i, 22 - i, 1 + i, 22 - i, 15 + i / 2, 30 - i * 2, 15 + i / 2,
                                   16, 31 - i * 2, 2 + i * 2, 15 + i / 2, 10 + i, 15 + i / 2});
    return pic;
}

}  // namespace

void creer(std::array<PictureRef, 3>& fleche)
{
    const auto contour = flecheBas(0);    // the outline: the marks' mask
    const auto interieur = flecheBas(2);  // the coloured inside
    const fw::Color couleurs[2] = {fw::Color(0, 200, 0), fw::Color(255, 150, 0)};
    for (int k = 0; k < 2; ++k) {
        auto mark = std::make_shared<fw::Picture>(24, 24, 32);
        mark->Mask().Graphics().DrawPicture(*contour, 0, 0, 24, 24, 0, 0, 32, 32);
        fw::Picture travail(24, 24, 32);
        travail.Mask().Graphics().DrawPicture(*interieur, 0, 0, 24, 24, 0, 0, 32, 32);
        travail.Graphics().ForeColor = couleurs[k];
        travail.Graphics().FillRect(0, 0, 24, 24);
        mark->Graphics().DrawPicture(travail, 0, 0);
        fleche[std::size_t(k)] = std::move(mark);
    }
}

}  // namespace ArrowMarks
