#pragma once
// A cadence added to the shown slide as a user adds one: the palette's function tool dropped on the slide at
// (x, y) pixels, its cadence page shown, the second cadence chosen and confirmed. The new function's id, 0 when
// the palette did not take it. Call through ASSERT_NO_FATAL_FAILURE.

#include "support/ControlHost.h"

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
    const auto cliquer = [](fw::Control& c) {
        sendMouse(c.widget(), QEvent::MouseButtonPress, 5, 5);
        sendMouse(c.widget(), QEvent::MouseButtonRelease, 5, 5);
    };
    cliquer(*palette.bouton("C13", 2));
    cliquer(palette.FWPushbutton2);
    id = g.fonctionSelect;
    ASSERT_GT(id, 0);
}

}  // namespace orvtest
