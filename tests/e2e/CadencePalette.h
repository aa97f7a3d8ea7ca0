#pragma once
// A cadence added to the shown slide as a user adds one: the palette's function tool dropped on the slide at
// (x, y) pixels, its cadence page shown, the second cadence chosen and confirmed. The new function's id, 0 when
// the palette did not take it. Call through ASSERT_NO_FATAL_FAILURE.

#include "support/Souris.h"

#include "functions/palette/WinAddFonction.h"
#include "mainwindow/WinGen.h"

#include "framework/ui/DragDrop.h"

#include <gtest/gtest.h>

namespace orvtest {

inline void cadenceDepuisLaPalette(int x, int y, int& id)
{
    id = 0;
    WinGen& g = WinGen::instance();
    fw::DragItem outil;
    outil.setRawData("fonction", "1");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, x, y), 0);
    WinAddFonction& palette = WinAddFonction::instance();
    ASSERT_TRUE(palette.Visible());
    palette.afficherPage(13);
    cliquerSur(palette.bouton("C13", 2)->widget(), QPoint(5, 5));
    cliquerSur(palette.FWPushbutton2.widget(), QPoint(5, 5));
    id = g.fonctionSelect;
    ASSERT_GT(id, 0);
}

}  // namespace orvtest
