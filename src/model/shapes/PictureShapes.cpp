// "image" and "imagePlus": the top-left imageW x imageH region of a project picture stretched to the box.
// "image" shows a uniformly translucent private copy, turned by the rotation; "imagePlus" shows the picture with
// its white made transparent, on a copy of its own, so that the project picture keeps its white for every other
// use (slides, thumbnails, exports, other annotations). A missing picture gives no shape.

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
    auto copie = std::make_shared<fw::Picture>(p->Width(), p->Height(), 32);
    copie->Graphics().DrawPicture(*p, 0, 0);
    // Grey of the uniform mask: 0 opaque ... 256 (held at 255, clear) for opacity 0.
    int gris = fw::toInt(256.0 - double(b.opacite * 256) / 100.0);
    gris = gris < 0 ? 0 : gris > 255 ? 255 : gris;
    fw::Graphics& m = copie->Mask().Graphics();
    m.ForeColor = fw::Color::RGB(gris, gris, gris);
    m.FillRect(0, 0, p->Width(), p->Height());
    s->Image = copie;
    placer(*s, b);
    s->Rotation = rotationRadians(b.r.real(15));
    b.groupe.Append(s);
}

void brancheImagePlus(const Branche& b)
{
    const PictureRef p = pictureProjet(b.r.integer(27));
    if (!p) return;
    auto s = std::make_shared<fw::PixmapShape>();
    PictureRef transparente = p->Clone();
    transparente->Transparent(1);
    s->Image = transparente;
    placer(*s, b);
    b.groupe.Append(s);
}

}  // namespace dict
