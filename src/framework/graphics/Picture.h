#pragma once
// The old framework's picture: pixels, an optional grey mask (black opaque, white transparent, greys partial) and a
// flag that makes pure white transparent. One Graphics per picture draws into it and keeps its state.
// New pictures are opaque white. Pictures are shared objects (std::shared_ptr<Picture>), so they can sit in a
// Variant or a Dictionary.
//
// A picture may hold more pixels than its size says (Ratio() device pixels per unit, 2 for a high-density
// screen): sizes, drawing and copies count in units, the pixel access of RGBSurface in pixels.
//
// Drawing a picture uses its composite (pixels + mask + white transparency as one ARGB image), made on first use
// and kept until the pixels, the mask or the flag change, so a masked picture drawn every frame costs one
// drawImage.

#include "framework/core/Color.h"
#include "framework/core/Object.h"
#include "framework/graphics/Graphics.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <list>
#include <memory>

namespace fw {

class Picture;

// Direct pixel access to a picture. Pixel reads and writes are bounds checked (outside: black, write ignored);
// rows give raw 32-bit pixels (QRgb, 0xAARRGGBB) of the picture's own pixels without the mask.
class RGBSurface {
public:
    explicit RGBSurface(Picture& pic) : pic_(&pic) {}
    Color Pixel(int x, int y) const;
    void Pixel(int x, int y, const Color& c);
    // Writable row; the picture counts as changed. Take the row again after other drawing into the picture.
    QRgb* Row(int y);
    const QRgb* ConstRow(int y) const;
    int Width() const;
    int Height() const;

    // Every pixel's red, green and blue through its channel's table (the old RGBSurface.Transform); alpha is kept,
    // and partly transparent pixels are mapped on their straight colours.
    using ChannelTable = std::array<std::uint8_t, 256>;
    void Transform(const ChannelTable& red, const ChannelTable& green, const ChannelTable& blue);
    void Transform(const ChannelTable& all) { Transform(all, all, all); }

private:
    Picture* pic_;
};

class Picture : public Object {
public:
    // A white picture; sizes below 1 become 1. Depth is kept and reported; pixels are always 32-bit.
    Picture(int width, int height, int depth = 32);
    // Adopts an image (no pixel copy: Qt images share their data until written). Images with an alpha channel keep
    // it as ARGB32_Premultiplied; others become RGB32.
    explicit Picture(QImage image);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() override;

    // PNG, JPEG, BMP, GIF, TIFF and what else Qt's plugins read, and PICT (PictReader.h), decided from the content
    // (a ".pct" holding a PNG opens). nullptr when the file is missing, no regular file (a FIFO, a device) or not a picture.
    static std::shared_ptr<Picture> Open(const QString& path);
    // Why Open gave nothing: the file (missing, refused, no regular file), its content (no picture, damaged), or
    // its size, over what the decoder reads (QImageReader's allocation limit): `size` then holds the size the file
    // declares, and nothing was decoded.
    enum class OpenFailure { None, File, NotAPicture, TooLarge };
    static std::shared_ptr<Picture> Open(const QString& path, OpenFailure& why, QSize* size = nullptr);
    // The file's picture as its pixels lie, not turned by its orientation tag, PICT included; decided from the
    // content. A null image when the file can not be read as a picture.
    static QImage ReadUnturned(const QString& path);
    // The same decoded at most `within` (each side, proportions kept, at least a pixel), by the decoder where it
    // can: for a picture drawn smaller than it is, what is held is the drawn size. Its own size when it fits.
    static std::shared_ptr<Picture> OpenWithin(const QString& path, QSize within);
    // Open's picture drawn whole into a new picture of `size` as Graphics::DrawPicture draws it stretched (the
    // proportions not kept), the same pixels; nullptr where Open gives nothing. A PNG the framework's reader reads
    // is not decoded whole for it: its rows pass through a few rows of memory and only those the stretch samples
    // are laid out, so that a small copy of a large picture (a page's thumbnail) takes little more than itself.
    static std::shared_ptr<Picture> OpenStretched(const QString& path, QSize size);
    // `source` drawn whole into a new picture of `size` so (at least a pixel a side).
    static std::shared_ptr<Picture> Stretched(const Picture& source, QSize size);
    // The size Open would give the file's picture, from its header alone (nothing decoded); invalid when the
    // file is missing or its header says none.
    static QSize SizeOf(const QString& path);
    // The same when Open would decode it: the header declares a size within the decoder's limit (nothing is
    // decoded, so a damaged body is found only when read); invalid otherwise.
    static QSize DecodableSize(const QString& path);
    // Loads the toolkit's image format modules now, which its first read of a picture by content does (every
    // module is asked whether it reads it). Once a process; for a moment when another thread is about to hold
    // the dynamic loader for long (loading large libraries), during which that first read would wait.
    static void LoadFormats();
    // An SVG file drawn at width x height units with `ratio` device pixels per unit (transparent where the
    // drawing leaves it). nullptr when the file is missing, no regular file or no valid SVG.
    static std::shared_ptr<Picture> OpenVector(const QString& path, int width, int height, double ratio = 1.0);
    // The size an SVG file gives itself (its width and height, else its view box); invalid when unreadable.
    static QSize VectorSize(const QString& path);
    // format: "PNG", "JPEG"/"JPG", "BMP" ... (case ignored; empty: from the file suffix). quality 0-100, -1 the
    // default. Writes the picture's own pixels; with withMask the mask and white transparency go into the alpha
    // channel (PNG). Returns false when the file cannot be written (a FIFO or a device in its place included).
    bool Save(const QString& path, const QString& format = QString(), int quality = -1, bool withMask = false);

    // Size in units.
    int Width() const { return ratio_ == 1.0 ? image_.width() : qRound(image_.width() / ratio_); }
    int Height() const { return ratio_ == 1.0 ? image_.height() : qRound(image_.height() / ratio_); }
    int Depth() const { return depth_; }
    // Device pixels per unit (the image's device pixel ratio).
    double Ratio() const { return ratio_; }

    // The one Graphics of this picture.
    fw::Graphics& Graphics();
    fw::RGBSurface RGBSurface() { return fw::RGBSurface(*this); }

    // The mask, made on first use: a grey picture of the same size, black (all opaque).
    Picture& Mask();
    bool HasMask() const { return mask_ != nullptr; }
    // Drops the mask.
    void RemoveMask();
    // Copies a grey picture into the mask from (0, 0) (a mask file loaded beside the picture).
    void ApplyMask(const Picture& mask);

    // 1: pure white pixels are transparent.
    int Transparent() const { return transparent_; }
    void Transparent(int value);

    // Copies. The mask and the flag come along.
    std::shared_ptr<Picture> Scaled(int width, int height, bool smooth = true) const;
    std::shared_ptr<Picture> CopyRect(int x, int y, int w, int h) const;
    std::shared_ptr<Picture> Clone() const;
    // A look of `source` shared by every holder while the source's content holds (asked again after the source
    // changed, a new one; nullptr for nullptr): WhiteTransparent, the picture with its pure white transparent,
    // its pixels and mask shared with the source until either is written; OnWhite, the picture laid on white,
    // opaque (the source itself when it is opaque already).
    enum class Look { WhiteTransparent, OnWhite };
    static std::shared_ptr<Picture> Shared(const std::shared_ptr<Picture>& source, Look look);

    // The pixels. image() is the picture's own buffer (no copy); toQImage() is a copy that later drawing into
    // the picture does not change.
    const QImage& image() const { return image_; }
    QImage toQImage() const;
    // Pixels, mask and white transparency composed (ARGB32_Premultiplied, or the picture's own image when
    // nothing is transparent). Cached until one of them changes.
    const QImage& composite() const;

    // A change counter: grows at every change of the pixels (used by caches of derived images). Versions are
    // never reused, not even by another picture, so a picture and its version name one content for the run.
    std::uint64_t version() const { return version_; }
    // Marks the pixels changed (after writing through image bits obtained elsewhere).
    void touch() { version_ = nextVersion(); }

    // Writable pixels; the picture counts as changed. Ends an active painter first.
    QImage& mutableImage();

private:
    friend class fw::RGBSurface;
    friend class fw::Graphics;
    void flush() const;  // ends the painter before the buffer is shared or replaced
    static std::uint64_t nextVersion();

    QImage image_;
    int depth_ = 32;
    double ratio_ = 1.0;
    int transparent_ = 0;
    std::uint64_t version_ = nextVersion();
    std::unique_ptr<fw::Graphics> graphics_;
    std::unique_ptr<Picture> mask_;

    // The last stretched copy Graphics::DrawPicture laid down, with what it was made from: made when the same
    // stretch is asked for again soon after (before a few dozen other pictures were stretched), so that a picture
    // stretched once, or composed again long after, costs no copy and one stretched every frame is scaled once.
    // The copies of all pictures share a bound in bytes; the least recently laid down go first
    // (Graphics::KeptStretchBytes).
    struct Stretch {
        std::array<double, 9> key{};
        std::uint64_t seenAt = 0;  // the stretched drawing that last asked for it; 0 none yet
        QImage image;              // all of them under the kept copies' lock
        std::list<const Picture*>::iterator place{};
        bool kept = false;
    };
    mutable Stretch stretch_;

    mutable QImage composite_;
    mutable std::uint64_t compositeVersion_ = 0, compositeMaskVersion_ = 0;
    mutable int compositeTransparent_ = -1;
    mutable bool compositeHasMask_ = false;
};

}  // namespace fw
