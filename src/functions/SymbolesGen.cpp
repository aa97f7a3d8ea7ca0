// The main window's own builders of chord, degree, series and pitch-class-set symbols, its function label tab
// and its function selection outline. The symbols are the analysis builders' (Symboles.h), laid out from one
// size with horizontal offsets of their own.

#include "mainwindow/WinGen.h"

#include "functions/EtiquetteFonction.h"
#include "functions/Symboles.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/shapes/Shapes.h"

fw::Group2DPtr WinGen::objetAccord(const QString& chiffrage, int taille, int opacite, const fw::Variant& couleur,
                                   int largeur)
{
    // The width class 2 (a sign before a digit somewhere) sets the offsets from the whole size, else from half.
    const double unite = largeur == 2 ? taille : taille / 2;
    return dict::accordDispose(chiffrage, opacite, couleur.ColorValue(),
                               {double(taille), double(taille), 0, 1.4 * unite, true, 0.6 * unite});
}

fw::Group2DPtr WinGen::objetDegre(const QString& degre, const QString& lien, const QString& degre2, int taille,
                                  int opacite, const fw::Variant& couleur)
{
    return dict::degresDisposes(degre, lien, degre2, opacite, couleur.ColorValue(),
                                {double(taille), 1.4 * (taille / 2), double(taille), 0.7 * taille, 0, double(taille), false});
}

fw::Group2DPtr WinGen::objetSerielle(int sens, int forme, int numero, int taille, int opacite,
                                     const fw::Variant& couleur)
{
    const double t = taille;
    return dict::serieDisposee(forme, sens, numero, opacite, couleur.ColorValue(),
                               {t, t, 0.9 * t, t, 1.6 * t, 1.7 * t, 1.9 * t});
}

fw::Group2DPtr WinGen::objetSetTheory(const QString& nom, const QString& donnees, const QString& hauteurs, int taille,
                                      int opacite, const fw::Variant& couleur)
{
    // The "FP : " line shows the derived texts' first part as stored; the clock's top edge stands on the last line.
    const double t = taille;
    return dict::ensembleDispose(nom, donnees, hauteurs, opacite, couleur.ColorValue(), dict::interrupteursEnsemble(),
                                 {t, t, 0, 2.0 * t, 0, 70.0 * t / 22.0, t / 22.0, false});
}

fw::Group2DPtr WinGen::etiquetteFonctions(bool selectionnee) { return fonctions::etiquetteFonctions(selectionnee); }

fw::Group2DPtr WinGen::dessinFonctionselection(int largeur, int hauteur) const
{
    auto groupe = std::make_shared<fw::Group2D>();
    auto r = std::make_shared<fw::RoundRectShape>();
    r->Width = largeur;
    r->Height = hauteur;
    r->BorderColor = dict::couleurSelection();
    r->BorderWidth = 3;
    r->Fill = 0;
    r->Border = 100;
    r->CornerHeight = 4;
    r->CornerWidth = 4;
    r->Scale = inspecteurFonction.SuperSlider11.value / 15.0;
    groupe->Append(r);
    return groupe;
}
