// Chart 5: the key at the play time on the circle of fifths. The key comes from the first function of kind 3
// (Tonalité/mode) in the function list whose span holds the play time; its picture is one of the 30 drawings of
// the circle with that key singled out, and the bare circle stands in when no key holds. No axis, no zoom, no
// scroll, no play-head bar and no text: the picture is the whole chart.

#include "charts/CadreGraphique.h"
#include "charts/GraphiquesPict.h"

#include "controls/Images.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QString>

#include <array>

namespace GraphiquesPict {

namespace {

constexpr int kTonalite = 3;  // the kind code of Tonalité/mode functions
constexpr int kLargeurCle = 401, kHauteurCle = 410;

// The circle picture of each key index the palette stores: the pictures are numbered by key signature (odd the
// major key, even its relative minor), the palette's buttons by name.
constexpr std::array<int, 30> kImageDeCle = {22, 18, 4,  24, 20, 2,  6,  1,  5,  9,  17, 3,  7,  11, 8,
                                             10, 12, 14, 16, 15, 13, 19, 21, 23, 25, 27, 29, 30, 28, 26};

// The 31 drawings, each loaded at its first use and kept for the run: the canvas repaints every 50 ms while
// playing.
const std::shared_ptr<fw::Picture>& cycle(int n)
{
    static std::array<std::shared_ptr<fw::Picture>, 31> pictures;
    std::shared_ptr<fw::Picture>& p = pictures[std::size_t(n)];
    if (!p) p = images::picture(QStringLiteral("cycle%1").arg(n));
    return p;
}

}  // namespace

int imageDeCle(int cle) { return cle >= 0 && cle < int(kImageDeCle.size()) ? kImageDeCle[std::size_t(cle)] : -1; }

int cleA(double t)
{
    for (const int id : dict::fonctionListe) {
        const dict::Record& f = dict::fProprietes[id];
        if (f.integer(3) != kTonalite) continue;
        double debut, fin;
        if (const int anno = f.integer(27); anno >= 1) {
            // The labelled annotation's span, on the sound's time line.
            const dict::Record& a = dict::aProprietes[anno];
            const int diapo = a.integer(0);
            const double origine = diapo >= 1 ? dict::dProprietes[diapo].real(6) : 0.0;
            debut = a.real(8) + origine;
            fin = a.real(9) + origine;
        } else {
            debut = f.real(18);
            fin = f.real(19);
        }
        if (debut <= t && t < fin) return f.integer(7);
    }
    return -1;
}

std::shared_ptr<fw::Picture> quintes(int largeur, int hauteur)
{
    Cadre c = ouvrir(largeur, hauteur, true, false);
    const int cle = cleA(c.tp);
    fw::Graphics& g = c.g();
    if (cle < 0) {
        if (const auto& p = cycle(0))
            g.DrawPicture(*p, fw::toInt((largeur - p->Width()) / 2.0), fw::toInt((hauteur - p->Height()) / 2.0));
    } else if (const int n = imageDeCle(cle); n > 0) {
        // Placed by the key pictures' common size, whatever a drawing measures.
        g.DrawPicture(cycle(n), fw::toInt((largeur - kLargeurCle) / 2.0), fw::toInt((hauteur - kHauteurCle) / 2.0));
    }
    return fermer(c);
}

}  // namespace GraphiquesPict
