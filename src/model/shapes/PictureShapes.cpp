// "image" and "imagePlus": the top-left imageW x imageH region of a project picture stretched to the box.
// "image" shows the project picture itself uniformly translucent, turned by the rotation; "imagePlus" shows it with
// its white made transparent, on the one copy every annotation of that picture shares, so that the project picture
// keeps its white for every other use (slides, thumbnails, exports, other annotations). A missing picture gives no
// shape.

#include "model/shapes/AnnoBuilder.h"

#include "stores/AppState.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/Picture.h"

namespace dict {

namespace {

PictureRef pictureProjet(int numero)
{
    return etatExiste() ? etat().image[numero] : PictureRef();
}

void placer(fw::PixmapShape& s, const Branche& b)
{
    s.X = 0;
    s.Y = 0;
    s.SourceWidth = b.r.integer(31);
    s.SourceHeight = b.r.integer(32);
    s.Width = b.r.real(6) * b.f;
    s.Height = b.r.real(7) * b.f;
    s.SourceLeft = 0;
    s.SourceTop = 0;
}

}  // namespace

void rectangleMasqueFlash(const Branche& b)
{
    auto s = std::make_shared<fw::RoundRectShape>();
    s->Width = b.r.real(6) * b.f;
    s->Height = b.r.real(7) * b.f;
    s->FillColor = b.fond;
    s->Fill = opacitePlancher(b.opacite);
    b.groupe.Append(s);
}

void brancheImage(const Branche& b)
{
    if (b.variante == 1) {
        rectangleMasqueFlash(b);
        return;
    }
    const PictureRef p = pictureProjet(b.r.integer(27));
    if (!p) return;
    auto s = std::make_shared<fw::PixmapShape>();
    // The project picture itself (laid on white where it has transparent parts), drawn translucent at the levels
    // of a uniform grey mask (0 opaque ... 256, held at 255, for opacity 0), with nothing of its own to keep.
    int gris = fw::toInt(256.0 - double(b.opacite * 256) / 100.0);
    gris = gris < 0 ? 0 : gris > 255 ? 255 : gris;
    s->Image = fw::Picture::Shared(p, fw::Picture::Look::OnWhite);
    s->Opacity = double(255 - gris) / 255.0;
    placer(*s, b);
    s->Rotation = rotationRadians(b.r.real(15));
    b.groupe.Append(s);
}

void brancheImagePlus(const Branche& b)
{
    const PictureRef p = pictureProjet(b.r.integer(27));
    if (!p) return;
    auto s = std::make_shared<fw::PixmapShape>();
    // One white-transparent copy of the picture for all its annotations, its pixels those of the picture.
    s->Image = fw::Picture::Shared(p, fw::Picture::Look::WhiteTransparent);
    placer(*s, b);
    b.groupe.Append(s);
}

}  // namespace dict
