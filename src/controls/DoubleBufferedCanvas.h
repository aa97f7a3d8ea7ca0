#pragma once
// A canvas that may paint its subclass's drawing through an off-screen back buffer. Whether it does is decided
// once at opening from the platform: a composited desktop (every one we run on) paints directly, so no buffer
// is ever made there. The generic Refresh is ignored: the family repaints through Redraw, and the window still
// paints it whenever it needs (exposure, first display).
//
// Subclasses assign this class's Open and Paint (they hide the canvas's); never the canvas's through a
// fw::Canvas reference.

#include "framework/ui/Canvas.h"

#include <functional>
#include <memory>

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class DoubleBufferedCanvas : public fw::Canvas {
public:
    DoubleBufferedCanvas(fw::Window& window, const QString& name, int index = -1);
    ~DoubleBufferedCanvas() override;

    // Ignored requests (see above).
    void Refresh() override {}
    void Refresh(bool /*eraseBackground*/) {}
    // Makes sure the back buffer exists and is at least the control's size; it never shrinks.
    void CheckBackBuffer();
    // No context is handed out in either mode.
    fw::Graphics* Graphics() { return nullptr; }
    // Repaints without erasing first.
    void Redraw() { fw::Canvas::Refresh(false); }

    // Whether painting goes through the back buffer, and the buffer (null until the first buffered paint).
    bool doubleBuffered() const { return mDoubleBuffer; }
    const std::shared_ptr<fw::Picture>& backBuffer() const { return mBackBuffer; }

    // Whether the platform needs the buffered mode (only systems without a compositing window server did).
    static bool platformNeedsBackBuffer() { return false; }

    // Events for the subclass.
    std::function<void()> Open;
    std::function<void(fw::Graphics& g)> Paint;

private:
    void dbc_Open();
    void dbc_Paint(fw::Graphics& g);

    std::shared_ptr<fw::Picture> mBackBuffer;
    bool mDoubleBuffer = false;
};
