#pragma once
// The values a musical function is made of when the palette hands it to the project: the mode the palette was
// opened in, the kind, the value columns, the box corner, the style family and the search text. A new
// function's row and an edited one's are written from them (OperationsFonctions.h).

#include <QString>

namespace fonctions {

struct ValeursFonction {
    int type = 0;       // 1, 2: a new function (without start time, at the play time); 3, 4: an edit
    int fonction = 0;   // kind code
    QString valeurA{};  // the label, measured for the box (kind 10: valeurB)
    QString valeurB{};
    QString valeurC{};
    int valeurD = 0;
    int valeurE = 0;
    int valeurF = 0;
    int valeurK = 0;    // stored as a double
    double valeurJ = 0.0;
    double valeurL = 0.0;
    bool valeurG = false;
    double x = 0.0;     // box corner: slide units, or sonogram page pixels
    double y = 0.0;
    int idfonction = 0; // the fonctionGlobale row whose colours a new function takes
    QString recherche{};

    bool operator==(const ValeursFonction&) const = default;
};

}  // namespace fonctions
