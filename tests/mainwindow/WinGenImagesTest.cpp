// The frame's pictures in place: each track switch and transport face draws the picture of the state it
// shows, the row-head buttons carry their icons once the window is open, and the zoom ends and row pictures
// are the backdrops of their canvases.

#include "controls/Images.h"
#include "app/MenuFixture.h"
#include "mainwindow/WinGen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a canvas paints over white, as pixels.
QImage peinture(fw::Canvas& c)
{
    fw::Picture p(c.Width(), c.Height());
    c.DrawInto(p.Graphics(), 0, 0);
    return p.toQImage();
}

// A picture drawn at its own size at the top left corner of white of that size; nothing for an empty name.
QImage attendu(const QString& nom, int largeur, int hauteur)
{
    fw::Picture p(largeur, hauteur);
    if (!nom.isEmpty()) p.Graphics().DrawPicture(images::picture(nom), 0, 0);
    return p.toQImage();
}

class WinGenImages : public orvtest::MenuProjetTest {
protected:
    fw::Canvas& canvas(const char* nom)
    {
        auto* c = dynamic_cast<fw::Canvas*>(WinGen::instance().control(QString::fromLatin1(nom)));
        EXPECT_NE(c, nullptr) << nom;
        return *c;
    }
};

TEST_F(WinGenImages, TrackSwitchesDrawThePictureOfTheirState)
{
    struct Cas {
        const char* canvas;
        std::function<void(App&)> etat;
        const char* image;  // "" draws nothing
    };
    const Cas cas[] = {
        // Lock switches, markers to slides.
        {"Canvas2", [](App& a) { a.lockScenario[0] = false; }, "unlock"},
        {"Canvas2", [](App& a) { a.lockScenario[0] = true; }, "lock"},
        {"Canvas3", [](App& a) { a.lockScenario[1] = true; }, "lock"},
        {"Canvas4", [](App& a) { a.lockScenario[2] = true; }, "lock"},
        {"Canvas5", [](App& a) { a.lockScenario[3] = true; }, "lock"},
        {"Canvas6", [](App& a) { a.lockScenario[4] = true; }, "lock"},
        {"Canvas6", [](App& a) { a.lockScenario[4] = false; }, "unlock"},
        // Display switches.
        {"Canvas24", [](App& a) { a.eyeScenario[0] = true; }, "eye"},
        {"Canvas24", [](App& a) { a.eyeScenario[0] = false; }, "unlock"},
        {"Canvas25", [](App& a) { a.eyeScenario[1] = false; a.eyeFct = 0; }, "unlock"},
        {"Canvas25", [](App& a) { a.eyeScenario[1] = true; a.eyeFct = 0; }, "eye"},
        {"Canvas25", [](App& a) { a.eyeScenario[1] = true; a.eyeFct = 1; }, "eyeN2"},
        {"Canvas26", [](App& a) { a.eyeAnno = 0; }, "unlock"},
        {"Canvas26", [](App& a) { a.eyeAnno = 1; }, "eye"},
        {"Canvas26", [](App& a) { a.eyeAnno = 2; }, "eyeN3"},
        {"Canvas26", [](App& a) { a.eyeAnno = 3; }, "eyeN2"},
        {"Canvas26", [](App& a) { a.eyeAnno = 7; }, ""},
        {"Canvas27", [](App& a) { a.eyeScenario[3] = true; }, "eye"},
        {"Canvas27", [](App& a) { a.eyeScenario[3] = false; }, "unlock"},
        {"Canvas7", [](App& a) { a.eyeScenario[4] = true; }, "eye"},
        {"Canvas7", [](App& a) { a.eyeScenario[4] = false; }, "unlock"},
    };
    for (const Cas& c : cas) {
        c.etat(app());
        fw::Canvas& cv = canvas(c.canvas);
        ASSERT_EQ(cv.Width(), 20);
        EXPECT_EQ(peinture(cv), attendu(QString::fromLatin1(c.image), 20, 20)) << c.canvas << " " << c.image;
    }
    // The two kinds of picture differ, so the comparisons above tell the states apart.
    EXPECT_NE(attendu("lock", 20, 20), attendu("unlock", 20, 20));
    EXPECT_NE(attendu("eyeN2", 20, 20), attendu("eyeN3", 20, 20));
}

TEST_F(WinGenImages, TransportFacesFollowWhetherTheProjectPlays)
{
    WinGen& g = WinGen::instance();
    g.lecture = false;
    EXPECT_EQ(peinture(g.palette.Canvas13), attendu("stop", 32, 32));
    EXPECT_EQ(peinture(g.palette.Canvas14), attendu("play", 32, 32));
    g.lecture = true;
    EXPECT_EQ(peinture(g.palette.Canvas13), attendu("stop", 32, 32));
    EXPECT_EQ(peinture(g.palette.Canvas14), attendu("pause", 32, 32));
    EXPECT_NE(attendu("play", 32, 32), attendu("pause", 32, 32));
    g.lecture = false;
}

TEST_F(WinGenImages, RowHeadButtonsZoomEndsAndRowPicturesCarryTheirPictures)
{
    WinGen& g = WinGen::instance();
    const std::pair<fw::BevelButton*, const char*> boutons[] = {
        {&g.BevelButton91, "oSelect2"}, {&g.BevelButton92, "oAddMarqueur"}, {&g.BevelButton93, "oAddCurseur"},
        {&g.BevelButton94, "oAddDiapo2"}, {&g.BevelButton96, "curseurGo"}, {&g.BevelButton104, "phi"},
    };
    for (const auto& [b, nom] : boutons) EXPECT_EQ(b->Icon(), images::picture(nom, 16, 16)) << nom;

    const std::pair<fw::Canvas*, const char*> fonds[] = {
        {&g.Canvas40, "bigzoomdude"}, {&g.Canvas42, "bigzoomdude"}, {&g.Canvas45, "bigzoomdude"},
        {&g.Canvas41, "littlezoomdude"}, {&g.Canvas43, "littlezoomdude"}, {&g.Canvas46, "littlezoomdude"},
        {&g.cFonction, "oFonction"}, {&g.cAnno, "oAnno"},
        {&g.palette.Canvas35, "oPrev"}, {&g.palette.Canvas36, "oSuiv"},
    };
    for (const auto& [c, nom] : fonds) {
        ASSERT_NE(c->Backdrop(), nullptr) << nom;
        EXPECT_EQ(c->Backdrop(), images::picture(nom, c->Width(), c->Height())) << nom;
    }
    EXPECT_EQ(g.palette.BevelButton70.Icon(), images::picture("oTexte2", 16, 16));
}

}  // namespace
