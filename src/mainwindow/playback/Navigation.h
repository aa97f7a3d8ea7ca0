#pragma once
// The navigation list's controls on inspector page 17: the drawn list Canvas34 and its scroll bar ScrollBar5,
// made and laid out with the inspector's page (WinGenInspecteur); here what the list keeps between paints.

#include "framework/ui/Canvas.h"
#include "framework/ui/ScrollBar.h"

#include <QRect>
#include <QString>

#include <vector>

class WinGen;

namespace playback {

struct Navigation {
    explicit Navigation(WinGen& w);
    fw::Canvas& Canvas34;
    fw::ScrollBar& ScrollBar5;
    // Of the open category's rows at the last paint, from index 1: the canvas y of each row's top and the
    // time it stands for (NaN: none). No bound on their number.
    std::vector<int> lignesH;
    std::vector<double> lignesDate;
    // The keyboard's choice, outlined while the list has the keyboard: a row of the open category (from 1), else
    // a category's header, else none (-1).
    int choixLigne = -1, choixCategorie = -1;
    // What the last paint drew within the list's height, in its order, for a reader: each header's and row's
    // place and text, and what it stands for (a row of the open category from 1, else a header's category).
    struct Montre {
        QRect place;
        QString texte;
        int ligne = -1, categorie = -1;
    };
    std::vector<Montre> montres;
};

}  // namespace playback
