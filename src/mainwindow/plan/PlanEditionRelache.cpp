// The end of a gesture on the plan (the release), the kinds of drags the canvas takes, and the read-out cleared
// when the pointer leaves it.

#include "mainwindow/WinGen.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/plan/PlanEdition.h"

void WinGen::cPlan_MouseUp(int, int)
{
    // Point-editing flags outlive the gesture only for the selected shape whose points the press recorded.
    planEdition::oublierPointsPerimes(*this);
    reprendreDessinsFond();
    planEdition::lacherPoignee(*this, cPlan);
    // The gesture is over: what it changed is written now (post-its, media items and functions too), not at
    // the next tick.
    validerDeplacementsPlan();
    // A free-hand stroke lasts one gesture: it becomes a drawing and the tool pops up.
    if (dessinMainLibre) {
        dessinMainLibre = false;
        palette.BevelButton118.setValue(false);
        creation::addDessinMainLibre(QStringLiteral("d") + QString::number(diapo));
    }
}

void WinGen::cPlan_Open() { planEdition::accepterDepots(cPlan); }

void WinGen::cPlan_MouseExit() { palette.coordonnees.setText(QString()); }
