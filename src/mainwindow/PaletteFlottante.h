#pragma once
// The base of the dark floating palettes (function palette, hint panel, motion-path window, multimedia
// viewer): a frameless tool window with a translucent rounded backdrop (black at about 85 % opacity, a
// two-tone grey header band with the title in white), moved by a drag anywhere on it, its controls restyled
// for the dark background when it opens, and a fade on close (instant where there is no compositor, and when
// the program quits).
//
// The class handles the window's Open, MouseDown, MouseDrag, Paint and CancelClose itself; a subclass sets
// itself up in Event_Open (raised after the controls were restyled) and may handle Event_MouseDown. After
// changing the title of a visible palette, call DoRefresh(true) so that the header shows it.

#include "framework/ui/Window.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace fw {
class Canvas;
class Control;
class Graphics;
class Picture;
}  // namespace fw

class PaletteFlottante : public fw::Window {
public:
    PaletteFlottante();
    ~PaletteFlottante() override;

    // Look.
    static constexpr int hauteurEntete = 20;
    static constexpr int arrondi = 20;           // corner oval of the panel and of the header band
    static constexpr int gris = 38;              // panel mask grey (opacity 217 / 255), window background
    static constexpr int dureeFonduMs = 300;
    // The title keeps this far from each side (the close box stands at 4, 4, 13 pixels square), shrunk down to
    // the smallest size when it is too long for the room left.
    static constexpr int margeTitre = 21;
    static constexpr int tailleTitreMinimale = 9;

    // Rebuilds the backdrop (always with force, else only when the size changed), repaints the whole window
    // and lets the shadow follow the rounded shape. Nothing while the window is hidden.
    virtual void DoRefresh(bool force);

    // Status of the last native window operation (0: done). Kept for the palettes that read it.
    std::int32_t LastErrorCode = 0;
    // No title bar (the palette's own state: the frame is made frameless when the palette opens).
    bool HideTitleBar() const { return mHasTitleBar; }
    void setHideTitleBar(bool v);
    // The system shadow follows the window's shape by itself here.
    void InvalidateShadow() { LastErrorCode = 0; }

    // The backdrop as last drawn (null before the first paint or refresh); its mask carries the opacity.
    const fw::Picture* backdropPicture() const { return p.get(); }
    // Whether closing now fades the window out (false where there is no compositor).
    static bool fonduPossible();

    // The palettes' close box: the picture "close" shown through "closeMask", drawn at the box's top left.
    static void peindreFermeture(fw::Graphics& g, int largeur, int hauteur);
    // That box named for a screen reader by what it does (it has no caption), and a stop of Tab that Space or
    // Return presses.
    static void nommerFermeture(fw::Canvas& boite);

    // Events for the subclass.
    std::function<void()> Event_Open;
    std::function<void(int x, int y)> Event_MouseDown;

protected:
    int headerHeight = 0;
    int DownX = 0, DownY = 0;

private:
    void pf_Open();
    bool pf_MouseDown(int x, int y);
    void pf_MouseDrag(int x, int y);
    void pf_Paint(fw::Graphics& g);
    bool pf_CancelClose(bool appQuitting);
    void redrawBackground(bool force);
    void fonduFermeture();

    std::unique_ptr<fw::Picture> p;
    bool mHasTitleBar = false;
};
