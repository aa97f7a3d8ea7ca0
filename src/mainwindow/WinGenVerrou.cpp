// The main window's lock for editing: what a project locked with a password turns off, and the places where
// a locked project refuses a change that would reach it by another road (the toolbar's buttons by position,
// the scenario's side buttons, the drops on the window).

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "controls/Images.h"
#include "mainwindow/EtatGen.h"

#include <algorithm>

bool WinGen::positionVerrouillee(int position)
{
    return std::find(kPositionsVerrouillees.begin(), kPositionsVerrouillees.end(), position) !=
           kPositionsVerrouillees.end();
}

void WinGen::VerrouillageFenetre(bool verrouille)
{
    const bool actif = !verrouille;

    // The buttons are whatever items stand at those positions now; unlocked, those the view shown keeps off stay
    // off.
    for (int p : kPositionsVerrouillees)
        if (fw::ToolItem* i = palette.tbWinGen1.Item(p)) i->setEnabled(actif && !boutonHorsDeLaVue(p));

    palette.PagePanel3.setValue(verrouille ? WinGenPalette::kPageVerrouillee : 0);
    palette.Canvas35.setVisible(actif);
    palette.Canvas36.setVisible(actif);

    for (fw::BevelButton* b : {&BevelButton104, &BevelButton92, &BevelButton93, &BevelButton94}) b->setEnabled(actif);

    WinGenInspecteur& i = inspecteur;
    for (fw::EditField* f : {&i.EditField44, &i.EditField46, &i.EditField48, &i.EditField50}) f->setEnabled(actif);
    i.EditField49.setText(QString());
    i.EditField50.setText(QString());

    i.AquaButton46.setIsEnabled(actif);
    i.AquaButton46.Refresh();

    i.Canvas44.setBackdrop(
        images::picture(verrouille ? QStringLiteral("TB_Lock") : QStringLiteral("TB_Unlock"), 32, 32));

    // Nothing dropped on the window reaches the project while it is locked.
    setDropsRefused(verrouille);
    // The Edit menu and the other locked menus follow at once, in both directions.
    gen::selectionChangee();
}

void WinGen::finDessinWF()
{
    AppState& a = etat();
    // Those the view shown keeps off stay off (the charts chosen before the waveform was drawn).
    if (fonctionMenu == 0)
        for (int p : {2, 4, 5, 6, 8, 10, 11, 12})
            if (fw::ToolItem* i = palette.tbWinGen1.Item(p); i && !boutonHorsDeLaVue(p)) i->setEnabled(true);
    VerrouillageFenetre(a.Verouillage);
}
