// "note": the slide background (or the sonogram page) under the box, printed in the annotation's own colour on
// white, shown by one picture shape stretched to the box. The picture is cut again at every build. Also the two
// passes that rebuild the notes when what lies under them changed.

#include "model/shapes/AnnoBuilder.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

#include <cmath>

namespace dict {

namespace {

// The scale the background was drawn at: the plan's display scale, times the slide's zoom for a slide.
double echelleFond(int idDiapo)
{
    const double taille = facteurTaille(-1, -1);
    return idDiapo > 0 ? facteurZoom(zoomDiapo(idDiapo)) * taille : taille;
}


bool estNote(int id)
{
    return fw::textEquals(aProprietes[id].text(10), QStringLiteral("note"));
}

}  // namespace

void creationImageNote(int x, int y, int w, int h, int numero, int idDiapo, const fw::Variant& couleur, int coin,
                       double /*echelle*/, int idAnno)
{
    if (!etatExiste()) return;
    const double s = echelleFond(idDiapo);

    fw::Picture coupe(w, h, 32);
    PictureRef fond;
    if (idDiapo > 0) {
        if (const Record* d = dProprietes.find(idDiapo)) {
            x += d->integer(7);
            y += d->integer(8);
            fond = cachesProjet().imageFond[idDiapo];
        }
    } else if (const Record* a = aProprietes.find(idAnno)) {
        const int taille = etat().SonnaTaillePage;
        int page = taille > 0 ? int(std::ceil(a->real(8) / double(taille))) : 1;
        if (page < 1) page = 1;
        if (const auto& f = cachesProjet().fondSonagramme) fond = f(page);
    }
    if (fond) {
        coupe.Graphics().DrawPicture(*fond, 0, 0, fond->Width(), fond->Height(), fw::toInt(x * s), fw::toInt(y * s),
                                     fw::toInt(fond->Width() * s), fw::toInt(fond->Height() * s));
    }

    fw::Picture pochoir(w, h, 32);
    pochoir.Mask().Graphics().DrawPicture(coupe, 0, 0);
    fw::Graphics& g = pochoir.Graphics();
    g.ForeColor = couleur.ColorValue();
    g.FillRoundRect(0, 0, w, h, coin, coin);

    auto note = std::make_shared<fw::Picture>(w, h, 32);
    note->Graphics().DrawPicture(pochoir, 0, 0);
    etat().imageNote.set(numero, note);
}

void brancheNote(const Branche& b)
{
    if (b.variante == 1) {
        rectangleMasqueFlash(b);
        return;
    }
    if (!etatExiste()) return;
    if (!(b.idDiapo > 0 || etat().SonnaDisponible)) return;  // a sonogram note while no sonogram exists
    const int numero = b.r.integer(27);
    creationImageNote(b.r.integer(4), b.r.integer(5), b.r.integer(6), b.r.integer(7), numero, b.idDiapo, b.r[11], 0,
                      b.f, b.idAnno);
    auto s = std::make_shared<fw::PixmapShape>();
    s->Image = etat().imageNote[numero];
    s->X = 0;
    s->Y = 0;
    s->SourceWidth = b.r.integer(31);
    s->SourceHeight = b.r.integer(32);
    s->Width = b.r.real(6) * b.f;
    s->Height = b.r.real(7) * b.f;
    s->SourceLeft = 0;
    s->SourceTop = 0;
    b.groupe.Append(s);
}

void MAJAnnoNote()
{
    // Each note into the store of its own view: a slide's note keeps its slide and zoom even while the
    // sonogram is shown (it has no sonogram row and no page to be cut from).
    for (std::size_t i = 0; i < annoListe.size(); ++i) {
        const int id = annoListe[i];
        if (!estNote(id)) continue;
        const int slide = aProprietes[id].integer(0);
        if (slide == 0)
            createAnno(0, id, 50, false, false, -1, -1, -1);
        else
            createAnno(slide, id, zoomDiapo(slide), false, false, -1, -1, -1);
        fw::loopYield();
    }
}

void MAJAnnoNoteSpecial()
{
    for (std::size_t i = 0; i < aAffichSona.size(); ++i) {
        const int id = aAffichSona[i];
        if (estNote(id)) createAnno(0, id, 50, false, false, -1, -1, -1);
        fw::loopYield();
    }
}

}  // namespace dict
