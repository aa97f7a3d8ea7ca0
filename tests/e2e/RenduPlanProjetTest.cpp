// The plan picture of a project made through the start window: a rectangle dropped from the palette onto the
// slide, the slide's colour left as made, then the main window closed. The package's preview is
// the slide drawn by the main window's renderer at 800 by 600: the slide's colour over the whole picture and
// the rectangle at the picture's scale with the selection frame it had, as on the plan.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "model/shapes/SelectionOverlays.h"

#include "framework/ui/DragDrop.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

using RenduPlanProjet = Parcours;

TEST_F(RenduPlanProjet, ThePreviewOfAClosedProjectIsTheSlideDrawnByTheRenderer)
{
    const fs::path paquet = scratch() / "Rendu.orvalune";
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(paquet, ton()));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    ASSERT_EQ(g.diapo, 1);

    // The rectangle tool's outline released on the plan.
    fw::DragItem::setDragHook([&](fw::DragItem& item) { return fw::deliverDrop(g.cPlan, item, 300, 250); });
    cliquerSur(g.palette.BevelButton71.widget(), QPoint(5, 5));
    fw::DragItem::setDragHook(nullptr);
    const int id = g.annoSelect;
    ASSERT_GT(id, 0) << messages().toStdString();
    const dict::Record r = dict::aProprietes[id];
    ASSERT_EQ(r.text(10), QStringLiteral("rectangle"));

    g.Close();
    ASSERT_TRUE(runUntil([] { return !WinGen::isOpen(); }, 10s));
    const QImage apercu(q(paquet / "Quicklook" / "Preview.jpg"));
    ASSERT_EQ(apercu.size(), QSize(800, 600));
    // Zoom 50 at 800 by 600: 0.78125 pixels per slide unit.
    const double e = 0.78125;
    const QColor centre = apercu.pixelColor(int((r.real(4) + r.real(6) / 2) * e), int((r.real(5) + r.real(7) / 2) * e));
    EXPECT_GT(centre.green(), centre.red() + 60) << "the rectangle's green: " << centre.name().toStdString();
    const QColor dehors = apercu.pixelColor(int((r.real(4) + r.real(6) + 40) * e), int((r.real(5) + r.real(7) / 2) * e));
    EXPECT_LT(std::abs(dehors.green() - dehors.red()), 20) << "the slide beside it: " << dehors.name().toStdString();
    EXPECT_EQ(apercu.pixelColor(790, 590), dehors) << "the slide's colour over the whole picture";
    // The window's editing state as it stood: the new rectangle is selected, so its frame is drawn on its edge.
    const QColor bord = apercu.pixelColor(int(r.real(4) * e), int((r.real(5) + r.real(7) / 2) * e));
    const fw::Color sel = dict::couleurSelection();
    EXPECT_LT(std::abs(bord.red() - sel.Red()) + std::abs(bord.green() - sel.Green()) + std::abs(bord.blue() - sel.Blue()), 90)
        << "the selection frame: " << bord.name().toStdString();
}

}  // namespace
