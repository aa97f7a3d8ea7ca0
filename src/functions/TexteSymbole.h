#pragma once
// One text of a symbol: bold, in the symbol's colour and opacity, its baseline centred on (x, y).

#include "framework/shapes/StringShape.h"

#include <memory>

namespace fonctions {

inline std::shared_ptr<fw::StringShape> texteSymbole(const QString& police, double taille, const fw::Color& couleur,
                                                     int opacite, const QString& texte, double x, double y)
{
    auto s = std::make_shared<fw::StringShape>();
    s->TextFont = police;
    s->TextSize = taille;
    s->Text = texte;
    s->FillColor = couleur;
    s->Bold = true;
    s->Fill = opacite;
    s->X = x;
    s->Y = y;
    return s;
}

}  // namespace fonctions
