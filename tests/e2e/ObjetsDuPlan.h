#pragma once
// The project a child types into the inspector over, made as the user makes it: from a tone through the start
// window (the sonogram question answered), a second slide at 1 s, a marker and a cursor at 0.2 s and a
// rectangle on the first slide, the main window in front with the keyboard.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"

#include "support/ProjectFixtures.h"

#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"

#include "framework/media/Movie.h"
#include "framework/ui/DragDrop.h"

#include <cmath>
#include <filesystem>

namespace orvtest::x {

// Where the second slide starts.
constexpr double kDeuxiemeDiapo = 1.0;

// The package `nom` made in ORVTEST_DOSSIER with those objects: 0, or what a step found wrong (2).
inline int preparerObjets(WinGen*& gen, const char* nom)
{
    creerDepuisLeDemarrage(std::filesystem::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / nom);
    if (!genPreteX()) return echec(2, "the main window did not come");
    if (const int code = repondreQuestionSonagramme()) return code;
    WinGen& g = WinGen::instance();
    gen = &g;
    app().m->Time(kDeuxiemeDiapo);
    fw::MenuItem* ajout = app().menuBar().Child(QStringLiteral("MdiapoAdd"));
    if (!ajout || !runUntil([&] { return ajout->Enabled(); }, std::chrono::seconds(10)))
        return echec(2, "no Ajouter une diapositive");
    ajout->choose();
    if (valeurProjet(QStringLiteral("select count(*) from diapositives")) != "2") return echec(2, "no second slide");
    app().m->Time(0.2);
    g.MdiapoEnCours();
    objetsTemps::addmarqueur();
    objetsTemps::addCurseur(0.2, 100, 100);
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    const double z = g.facteurZoom();
    if (fw::deliverDrop(g.cPlan, outil, int(std::ceil(100 * z)), int(std::ceil(80 * z))) < 0 || g.annoSelect <= 0)
        return echec(2, "no rectangle");
    return 0;
}

}  // namespace orvtest::x
