#pragma once
// The plugins' Core Graphics ClearRect (Graphics::ClearRect erases to white, as the old pictures did): a
// rectangle of a surface with an alpha channel (a translucent window's, a picture's image) made fully
// transparent, whatever the drawing state; what is drawn after it takes the Graphics' state again.

namespace fw {

class Graphics;

void ClearToTransparent(Graphics& g, int x, int y, int w, int h);

}  // namespace fw
