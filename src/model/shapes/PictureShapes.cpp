// "image" and "imagePlus": the top-left imageW x imageH region of a project picture stretched to the box.
// "image" shows the project picture itself uniformly translucent, turned by the rotation; "imagePlus" shows it with
// its white made transparent, on the one copy every annotation of that picture shares, so that the project picture
// keeps its white for every other use (slides, thumbnails, exports, other annotations). A missing picture gives no
// shape. The shape holds no picture: it names the project picture and asks the table for it when it is drawn, at
// the size drawn, so that what is held of it is what is shown, within the table's bound.

#include "model/shapes/AnnoBuilder.h"

#include "stores/AppState.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/ShapeCache.h"

#include <cmath>

namespace dict {

namespace {

bool pictureProjet(int numero)
{
    return etatExiste() && etat().image.has(numero);
}

// A project picture in one of its looks, as the table holds it at the size it is drawn.
class ImageProjet final : public fw::PictureSource {
public:
    ImageProjet(int numero, fw::Picture::Look look) : numero_(numero), look_(look) {}
    QSize size() const override { return etatExiste() ? etat().image.taille(numero_) : QSize(); }
    PictureRef at(double echelle) const override
    {
        if (!etatExiste()) return nullptr;
        const TableImages& t = etat().image;
        if (echelle >= 1) return t.dansLaTaille(numero_, QSize(), look_);
        const QSize propre = t.taille(numero_);
        const QSize taille(int(std::ceil(propre.width() * echelle)), int(std::ceil(propre.height() * echelle)));
        return t.dansLaTaille(numero_, taille, look_);
    }
    void describe(fw::ShapeKey& key) const override
    {
        key.add(double(numero_));
        key.add(look_ == fw::Picture::Look::WhiteTransparent ? 0.0 : 1.0);
        key.add(etatExiste() ? double(etat().image.version(numero_)) : -1.0);
    }

private:
    int numero_;
    fw::Picture::Look look_;
};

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
    const int numero = b.r.integer(27);
    if (!pictureProjet(numero)) return;
    auto s = std::make_shared<fw::PixmapShape>();
    // The project picture itself (laid on white where it has transparent parts), drawn translucent at the levels
    // of a uniform grey mask (0 opaque ... 256, held at 255, for opacity 0), with nothing of its own to keep.
    int gris = fw::toInt(256.0 - double(b.opacite * 256) / 100.0);
    gris = gris < 0 ? 0 : gris > 255 ? 255 : gris;
    s->Source = std::make_shared<ImageProjet>(numero, fw::Picture::Look::OnWhite);
    s->Opacity = double(255 - gris) / 255.0;
    placer(*s, b);
    s->Rotation = rotationRadians(b.r.real(15));
    b.groupe.Append(s);
}

void brancheImagePlus(const Branche& b)
{
    const int numero = b.r.integer(27);
    if (!pictureProjet(numero)) return;
    auto s = std::make_shared<fw::PixmapShape>();
    // One white-transparent copy of the picture for all its annotations, its pixels those of the picture.
    s->Source = std::make_shared<ImageProjet>(numero, fw::Picture::Look::WhiteTransparent);
    placer(*s, b);
    b.groupe.Append(s);
}

}  // namespace dict
