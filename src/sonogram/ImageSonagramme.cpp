/*
 * Looks a page's tile up in the shared cache at each draw, stretches it onto the given surface or
 * a new white picture, and separately turns a time into an x on the page.
 */
#include "sonogram/ImageSonagramme.h"

#include "stores/AppState.h"
#include "sonogram/PagesSonagramme.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <algorithm>
#include <cstdint>

namespace sonagramme {

bool dessinerTuile(fw::Graphics& g, int page, int largeur, int hauteur)
{
    const std::shared_ptr<fw::Picture> tuile = etatExiste() ? cachesSonagramme().imageSonagramme[page] : nullptr;
    if (!tuile) return false;
    g.DrawPicture(*tuile, 0, 0, largeur, hauteur, 0, 0, 1024, 768);
    return true;
}

std::shared_ptr<fw::Picture> imagePage(int page, int largeur, int hauteur)
{
    const int w = std::max(1, largeur), h = std::max(1, hauteur);
    auto image = std::make_shared<fw::Picture>(w, h, 32);
    fw::Graphics& g = image->Graphics();
    g.ForeColor = fw::Color::RGB(255, 255, 255);
    g.FillRect(0, 0, w, h);
    // The result can be ignored: without a tile the white fill stands as the page.
    dessinerTuile(g, page, w, h);
    return image;
}

std::optional<int> xTeteLecture(double t, int page, int taillePage, int largeur)
{
    if (taillePage <= 0) return std::nullopt;
    // For t = 75, page 2, 60-second pages and a width of 800, debut is 60 and x is 15 * 800 / 60 =
    // 200.
    const double debut = double(std::int64_t(page - 1) * taillePage);
    return fw::toInt(((t - debut) * largeur) / taillePage);
}

}  // namespace sonagramme
