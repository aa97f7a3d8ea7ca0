#pragma once
// The old framework's drawing context: one QPainter and the drawing state that painters leave for one another
// (colour, pen, font, transparency). The state is plain members, read and set between calls; each drawing call
// applies what changed.
//
// Pixel rules (the old QuickDraw look; antialiasing off):
// - FillRect(x, y, w, h) fills exactly the w x h pixels x..x+w-1, y..y+h-1; nothing when w or h is 0 or less.
// - DrawRect outlines the same pixels with a pen of PenWidth (left and right sides) by PenHeight (top and bottom)
//   lying inside the rectangle. Ovals and rounded rectangles follow the same rule.
// - DrawLine's pen hangs right of and below the line's points, both end points included.
// - Text is antialiased; vector shapes drawn with DrawObject are antialiased.
// Reals given to drawing calls become whole pixels by fw::toInt (truncation toward zero).

#include "framework/core/Color.h"
#include "framework/core/ColorQt.h"

#include <QFont>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QImage;
class QPainterPath;

namespace fw {

class Picture;
class Object2D;
class ShapeLayer;

namespace detail {
struct ShapeRecording;
struct ShapeReplay;
}

// The rectangles DrawRect fills for the outline of `r` with a pen of `penWidth` by `penHeight`: four bands that do
// not overlap (a translucent outline has no darker corners), or `r` whole when the bands would meet; their count
// (0 for an empty rectangle or pen).
int outlineBands(const QRect& r, int penWidth, int penHeight, QRect (&bands)[4]);

class Graphics {
public:
    // Draws on a device (a widget inside its paint event, an image, a printer). The painter begins at the first
    // drawing call and ends with the Graphics.
    explicit Graphics(QPaintDevice* device);
    // Draws through a painter that is already active (a paint event that made its own painter). Borrowed: the
    // painter's transform and clip are kept, and the painter is not ended here.
    explicit Graphics(QPainter& painter);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    // ---- state, kept across calls
    Color ForeColor;            // drawing colour (default black)
    int PenWidth = 1;           // pen width in pixels for lines and outlines
    int PenHeight = 1;          // pen height in pixels
    QString TextFont;           // font name, mapped by fw::mapFontName ("" = the system font)
    double TextSize = 0;        // points at 72 dpi (= pixels); 0 = 12
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Transparency = 0;       // 0 opaque ... 100 invisible

    int Width() const;
    int Height() const;

    // A Graphics for the rectangle (x, y, w, h) of this one: its origin at (x, y), drawing clipped to the
    // rectangle, Width and Height those of the rectangle, the drawing state copied. It draws through this
    // Graphics' painter, so it must go before this Graphics does; the painter's transform and clip come back
    // when it goes.
    std::unique_ptr<Graphics> Clip(int x, int y, int w, int h);

    // The part of this Graphics that drawing can still change, in its own coordinates: its rectangle, within
    // the painter's clip and, in a widget's paint event, within the region that event repaints (a partial
    // repaint). A painter may leave out what lies wholly outside it: nothing of it would show.
    QRegion Reach();

    // ---- shapes in ForeColor
    void FillRect(int x, int y, int w, int h);
    void DrawRect(int x, int y, int w, int h);
    void FillRoundRect(int x, int y, int w, int h, int ovalWidth, int ovalHeight);
    void DrawRoundRect(int x, int y, int w, int h, int ovalWidth, int ovalHeight);
    void FillOval(int x, int y, int w, int h);
    void DrawOval(int x, int y, int w, int h);
    void DrawLine(int x1, int y1, int x2, int y2);
    // Point lists in the old form: element 0 is unused, then x1, y1, x2, y2, ... (a vector built 1-based like the
    // old program's arrays). A trailing odd element is ignored.
    void FillPolygon(const std::vector<int>& points);
    void DrawPolygon(const std::vector<int>& points);
    void FillPolygon(const QPolygonF& polygon);
    void DrawPolygon(const QPolygonF& polygon);

    // Erases to white (the old pictures' background).
    void ClearRect(int x, int y, int w, int h);

    // ---- pixels. Reading works when drawing into a picture or an image; elsewhere it gives black. Points
    // outside the device read black and ignore writes.
    Color Pixel(int x, int y);
    void Pixel(int x, int y, const Color& c);

    // ---- text. (x, y) is the left end of the first line's baseline. With wrapWidth > 0 the text wraps at words
    // to that width (a word longer than the width is broken); line breaks (CR, LF, CR LF) always start a new
    // line; lines are TextHeight apart. With condense true the text is kept on one line and, when wider than
    // wrapWidth, cut with an ellipsis.
    void DrawString(const QString& text, double x, double y, double wrapWidth = 0, bool condense = false);
    // Width of the widest line, in pixels (not rounded).
    double StringWidth(const QString& text);
    // Height of the text as DrawString lays it out: lines x TextHeight.
    double StringHeight(const QString& text, double wrapWidth);
    int TextAscent();
    int TextHeight();  // line spacing: ascent + descent + leading

    // ---- pictures; the picture's mask and white transparency apply.
    void DrawPicture(const Picture& pic, int x, int y);
    // The source rectangle (picture pixels) is stretched into the destination; a destination or source of 0 or
    // less draws nothing.
    void DrawPicture(const Picture& pic, int x, int y, int destW, int destH, int srcX, int srcY, int srcW,
                     int srcH);
    void DrawPicture(const std::shared_ptr<Picture>& pic, int x, int y) {
        if (pic) DrawPicture(*pic, x, y);
    }
    void DrawPicture(const std::shared_ptr<Picture>& pic, int x, int y, int destW, int destH, int srcX, int srcY,
                     int srcW, int srcH) {
        if (pic) DrawPicture(*pic, x, y, destW, destH, srcX, srcY, srcW, srcH);
    }

    // A vector shape (or group) with its origin at (x, y). Defined with the shapes (library fw_shapes). A null
    // shape draws nothing.
    void DrawObject(const Object2D& shape, double x, double y);
    void DrawObject(const std::shared_ptr<Object2D>& shape, double x, double y) {
        if (shape) DrawObject(*shape, x, y);
    }

    // ---- for framework code that needs Qt directly. The painter is active; after changing its pen, brush,
    // font or opacity call stateChanged() so that the next drawing call sets them again.
    QPainter& painter();
    void stateChanged() { applied_ = {}; }
    // Ends the painter on an owned device (a picture ends its Graphics before its image is copied out); the next
    // drawing call begins it again with the same state.
    void end();
    QPaintDevice* device() const { return device_; }
    // How many paintings on owned painters have ended in this run: tells the frames apart for the shapes' kept
    // pictures, whose budget follows what one painting lays down.
    static std::uint64_t paintingsEnded();
    // The bytes the pictures' kept stretched copies hold together (DrawPicture's scaling kept for the next
    // frame); never more than their bound of 256 MB.
    static std::size_t KeptStretchBytes();

    // The font the text state stands for, for this device.
    QFont currentFont();
    // Takes the drawing state (colour, pen, font, transparency) of another Graphics.
    void copyState(const Graphics& other);

private:
    friend class Picture;
    friend class ShapeLayer;
    friend class ShapeLayerAhead;
    Graphics(QPaintDevice* device, Picture* owner);

    void begin();
    void applyFill();            // brush = ForeColor, no pen, no antialiasing, opacity
    void applyOpacity();
    void touch();                // the owning picture changed
    void fillPath(const QPainterPath& path);
    // DrawPicture's stretch laid down from the copy the picture keeps (Picture::Stretch); false when it must be
    // drawn directly.
    bool drawKeptStretch(const Picture& pic, const QImage& composed, int x, int y, int destW, int destH, int srcX,
                         int srcY, int srcW, int srcH);
    // A picture going away gives back its kept copy.
    static void forgetStretch(const Picture& pic);
    static void dropKeptStretch(const Picture& pic);  // the kept copies' lock held
    QImage* targetImage() const;

    QPaintDevice* device_ = nullptr;
    Picture* owner_ = nullptr;
    QPainter* painter_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    bool borrowed_ = false;
    bool restoreOnEnd_ = false;  // a clip: the painter's state was saved and comes back at the end
    int clipX_ = 0, clipY_ = 0, clipW_ = -1, clipH_ = -1;

    // What was last set on the painter, so that unchanged state is not set again.
    struct Applied {
        bool valid = false;
        std::uint32_t color = 0;
        int transparency = -1;
    } applied_;
    struct FontKey {
        QString name;
        double size = -1;
        bool bold = false, italic = false, underline = false;
        bool operator==(const FontKey&) const = default;
    } fontKey_;
    QFont font_;
    bool fontValid_ = false;

    // A shape layer's first run (ShapeLayer.h): shapes are recorded, not drawn, and any other drawing marks
    // the recording failed. A layer's second run draws only the shapes that reach `cull_` (empty: all).
    detail::ShapeRecording* recording_ = nullptr;
    bool recordingFailed_ = false;
    QRect cull_;
    // The second run's drawings as the first one described them, in their order (not described again).
    detail::ShapeReplay* replay_ = nullptr;
};

}  // namespace fw
