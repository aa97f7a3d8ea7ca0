/*
 * Passes painting on to a subclass, either straight to the context received or through an
 * off-screen picture. The mode is chosen at opening, before the subclass's Open runs, and each
 * paint follows it.
 */
#include "controls/DoubleBufferedCanvas.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QPalette>
#include <QWidget>

DoubleBufferedCanvas::DoubleBufferedCanvas(fw::Window& window, const QString& name, int index)
    : fw::Canvas(window, name, index)
{
    fw::Control::Open = [this] { dbc_Open(); };
    fw::Canvas::Paint = [this](fw::Graphics& g) { dbc_Paint(g); };
}

DoubleBufferedCanvas::~DoubleBufferedCanvas() = default;

void DoubleBufferedCanvas::dbc_Open()
{
    mDoubleBuffer = platformNeedsBackBuffer();
    if (mDoubleBuffer)
        setEraseBackground(false);
    if (Open)
        Open();
}

void DoubleBufferedCanvas::CheckBackBuffer()
{
    const int w = Width(), h = Height();
    if (!mBackBuffer || mBackBuffer->Width() < w || mBackBuffer->Height() < h)
        mBackBuffer = std::make_shared<fw::Picture>(w, h, 32);
}

void DoubleBufferedCanvas::dbc_Paint(fw::Graphics& g)
{
    if (!mDoubleBuffer) {
        if (Paint)
            Paint(g);
        return;
    }
    CheckBackBuffer();
    fw::Graphics& bg = mBackBuffer->Graphics();
    const QColor window = widget() ? widget()->palette().color(QPalette::Window) : QColor(236, 236, 236);
    bg.ForeColor = fw::Color(window.red(), window.green(), window.blue());
    // The buffer still holds the previous drawing, so it is covered with the window's colour
    // before the subclass paints over it.
    bg.FillRect(0, 0, Width(), Height());
    bg.ForeColor = fw::Color(0, 0, 0);
    if (Paint)
        Paint(bg);
    // The buffer may be larger than the control, so only the control's area is copied, at its own
    // size.
    g.DrawPicture(*mBackBuffer, 0, 0, Width(), Height(), 0, 0, Width(), Height());
}
