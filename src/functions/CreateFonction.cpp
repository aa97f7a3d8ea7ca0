// The symbol of one musical function: background, frame and content by kind, scaled for its target, stored
// under the function's id. Everything the painters show of a function is built here.

#include "functions/Symboles.h"
#include "functions/TexteSymbole.h"

#include "stores/AppState.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/shapes/Shapes.h"

#include <algorithm>

namespace dict {

namespace {

// Kinds that never show a frame: their content is a drawing of its own, or a label the frame would crowd.
bool sansCadre(int genre)
{
    switch (genre) {
    case 3: case 4: case 5: case 6: case 9: case 10: case 11: case 12: case 14: case 17: case 19: case 24: case 25:
        return true;
    default:
        return false;
    }
}

fw::Color versCouleur(const fw::Variant& v) { return v.ColorValue(); }

}  // namespace

double tailleFonctionConvert(int style, bool sonagramme)
{
    const Record* r = fFonctionGlobale.find(style);
    if (!r) return 1.0;  // a style row missing from a damaged project: the neutral factor
    const int s = r->integer(sonagramme ? 9 : 7);
    if (s == 50) return 1.0;
    if (s > 50) return double((s - 50) * 4) / 50.0 + 1.0;
    return (double(s) * 0.75) / 50.0 + 0.25;
}

double tailleFonctionConvert(int style) { return tailleFonctionConvert(style, etatExiste() && etat().sonnaAffichage); }

void createFonction(int idFonction, int zoom, int largeurCible, int hauteurCible, int sortie, int sonagramme)
{
    // Without its record or its style there is nothing to build from: the symbol stored earlier stays.
    const Record* rec = fProprietes.find(idFonction);
    if (!rec) return;
    const Record& f = *rec;
    const int style = f.integer(31);
    const Record* st = fFonctionGlobale.find(style);
    if (!st) return;

    // A Flash set says itself whether it is the sonogram's; the views follow the display mode.
    const bool flash = sortie == 0 || sortie == 1;
    const bool sona = flash ? sonagramme != 0 : etatExiste() && etat().sonnaAffichage;
    const double t = facteurTaille(largeurCible, hauteurCible);
    const double z = sona ? 1.0 : facteurZoom(zoom);

    const int genre = f.integer(3);
    const int w = f.integer(22);
    const int h = f.integer(23);
    fw::Variant couleur, couleurFond;
    int p = std::max(st->integer(8), 10);
    if (sortie == 1) {
        couleur = fw::Color(0, 0, 0);
        couleurFond = fw::Color(0, 0, 0);
    } else {
        const bool propres = f.boolean(30);
        couleur = propres ? f[28] : (*st)[2];
        couleurFond = propres ? f[29] : (*st)[4];
        if (sortie == 0) p = 100;
    }
    const double s = dict::echelleDiapo(t, z) * tailleFonctionConvert(style, sona);
    const bool seule = f.integer(27) < 1;  // labels no annotation

    auto groupe = std::make_shared<fw::Group2D>();

    if (seule && st->boolean(3)) {
        const fw::Color cf = versCouleur(couleurFond);
        const double y = double(h) * 0.2 * s;
        if (genre == 3) {
            auto disque = std::make_shared<fw::OvalShape>();
            disque->Width = 54.0 * s;
            disque->Height = 54.0 * s;
            disque->FillColor = cf;
            disque->Fill = p;
            disque->BorderColor = versCouleur(couleur);
            disque->BorderWidth = 2.0;
            disque->Border = p;
            disque->Y = y;
            groupe->Append(disque);
        } else if (genre == 9 || genre == 1 || genre == 2 || genre == 6 || genre == 7 || genre == 8) {
            auto fond = std::make_shared<fw::RoundRectShape>();
            fond->Width = double(genre == 9 ? w + 2 * h : w + h) * s;
            fond->Height = double(2 * h) * s;
            fond->FillColor = cf;
            fond->Fill = p;
            fond->CornerWidth = 5.0;
            fond->CornerHeight = 5.0;
            fond->Y = y;
            groupe->Append(fond);
        }
    }

    if (seule && !sansCadre(genre) && st->boolean(5)) {
        const int cote = fw::toInt(double(h) * s * 2.0);
        groupe->Append(objetFonctions(cote, cote, st->integer(6), p, versCouleur(couleur).ToText(),
                                      fw::toInt(double(w) * s), fw::toInt(double(h) * s)));
    }

    const int taille = fw::toInt((double(h) / 2.0) * s);
    const int tailleTexte = fw::toInt(s * 18.0);
    const int ligne = fw::toInt(double(h) * s);
    switch (genre) {
    case 4:
        groupe->Append(objetAccord(f.text(4), taille, p, couleur, f.integer(9), tailleTexte, ligne));
        break;
    case 5:
        groupe->Append(objetDegres(f.text(4), f.text(5), f.text(6), taille, p, couleur, tailleTexte, ligne));
        break;
    case 9:
        groupe->Append(
            objetSerielle(f.integer(7), f.integer(8), f.integer(9), taille, p, couleur, tailleTexte, ligne));
        break;
    case 10:
        groupe->Append(objetSetTheory(f.text(4), f.text(5), f.text(6), taille, p, couleur, tailleTexte, ligne));
        break;
    case 17:
        groupe->Append(objetObjetFonctions(f.integer(7), f.integer(8), taille, p, couleur, tailleTexte, ligne));
        break;
    case 24:
        groupe->Append(objetObjetMontage(f.integer(7), taille, p, couleur, tailleTexte, ligne));
        break;
    case 25:
        groupe->Append(objetVeltoran(f.text(4), taille, p, couleur, tailleTexte, ligne));
        break;
    default: {
        const QString police = genre == 11 || genre == 12 ? fonctions::policeSymboles() : QStringLiteral("Arial");
        groupe->Append(fonctions::texteSymbole(police, 18.0 * s, versCouleur(couleur), p, f.text(4), 0,
                                               (double(h) / 2.0) * s));
    }
    }

    ShapeDict& store = sortie == 0   ? (sonagramme == 0 ? fdFlashShape : fsFlashShape)
                       : sortie == 1 ? (sonagramme == 0 ? fdFlashMaskShape : fsFlashMaskShape)
                                     : fShape;
    store.setValue(idFonction, std::move(groupe), z * t);
}

void modifFonctions(int style)
{
    // One integer comparison per function; only the style's functions are built again.
    for (std::size_t i = 0; i < fonctionListe.size(); ++i) {
        const int id = fonctionListe[i];
        const Record* f = fProprietes.find(id);
        if (!f || f->integer(31) != style) continue;
        createFonction(id, zoomDiapo(f->integer(26)), -1, -1, -1, 0);
    }
}

}  // namespace dict
