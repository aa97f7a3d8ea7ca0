#include "framework/graphics/PictReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace fw::pict {

namespace {

struct Rect {
    int top = 0, left = 0, bottom = 0, right = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

Rect intersected(const Rect& a, const Rect& b)
{
    return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
}

// Big-endian reads over the bytes; past the end every read gives 0 and the reader counts as failed.
class Bytes {
public:
    Bytes(const uchar* p, qint64 n, qint64 pos = 0) : p_(p), n_(n), pos_(pos) {}
    bool ok() const { return ok_; }
    void fail() { ok_ = false; pos_ = n_; }
    qint64 pos() const { return pos_; }
    qint64 left() const { return n_ - pos_; }
    const uchar* take(qint64 n)
    {
        if (!ok_ || n < 0 || n > left()) {
            fail();
            return nullptr;
        }
        const uchar* at = p_ + pos_;
        pos_ += n;
        return at;
    }
    void skip(qint64 n) { take(n); }
    std::uint32_t u8()
    {
        const uchar* b = take(1);
        return b ? b[0] : 0;
    }
    std::uint32_t u16()
    {
        const uchar* b = take(2);
        return b ? (std::uint32_t(b[0]) << 8 | b[1]) : 0;
    }
    std::uint32_t u32()
    {
        const uchar* b = take(4);
        return b ? (std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3]) : 0;
    }
    int s16() { return std::int16_t(std::uint16_t(u16())); }
    Rect rect()
    {
        Rect r;
        r.top = s16();
        r.left = s16();
        r.bottom = s16();
        r.right = s16();
        return r;
    }
    // Version 2 opcodes start on even offsets of the picture (which starts on an even one).
    void align()
    {
        if (pos_ & 1)
            skip(1);
    }

private:
    const uchar* p_;
    qint64 n_, pos_;
    bool ok_ = true;
};

struct Start {
    qint64 offset = -1;  // of the picture's size word: 0, or 512 after the file header
    int version = 0;
    Rect frame;
};

Start locate(const QByteArray& d)
{
    // A BMP's pixel offset could read as a version 1 opcode.
    if (d.startsWith("BM"))
        return {};
    const auto* u = reinterpret_cast<const uchar*>(d.constData());
    for (const qint64 off : {qint64(512), qint64(0)}) {
        if (d.size() < off + 12)
            continue;
        Bytes b(u, d.size(), off + 2);
        const Rect frame = b.rect();
        if (frame.empty())
            continue;
        const uchar* v = u + off + 10;
        if (v[0] == 0x11 && v[1] == 0x01)
            return {off, 1, frame};
        if (d.size() >= off + 14 && v[0] == 0x00 && v[1] == 0x11 && v[2] == 0x02 && v[3] == 0xFF)
            return {off, 2, frame};
    }
    return {};
}

// Where the picture's frame lands in the image read: the frame at 72 dots an inch times the bitmaps' own
// resolution, which an extended version 2 header gives by its source rectangle.
struct Canvas {
    Rect frame;
    double sx = 1, sy = 1;
    QSize size;
    QRectF map(double top, double left, double bottom, double right) const
    {
        return QRectF((left - frame.left) * sx, (top - frame.top) * sy, (right - left) * sx, (bottom - top) * sy);
    }
};

Canvas canvasOf(const QByteArray& d, const Start& s)
{
    Canvas c;
    c.frame = s.frame;
    c.size = QSize(s.frame.width(), s.frame.height());
    if (s.version != 2)
        return c;
    Bytes b(reinterpret_cast<const uchar*>(d.constData()), d.size(), s.offset + 14);
    if (b.u16() != 0x0C00 || b.u16() != 0xFFFE)
        return c;
    b.skip(10);  // reserved, hRes, vRes
    const Rect src = b.rect();
    if (!b.ok() || src.empty())
        return c;
    const double rx = double(src.width()) / s.frame.width(), ry = double(src.height()) / s.frame.height();
    if (rx > 1 && ry > 1 && rx <= 16 && ry <= 16) {
        c.sx = rx;
        c.sy = ry;
        c.size = QSize(src.width(), src.height());
    }
    return c;
}

bool overLimit(qint64 w, qint64 h, std::int64_t limitBytes)
{
    return limitBytes > 0 && w * h * 4 > limitBytes;
}

// One row of pixel data into `row` (its size the row's unpacked bytes): as it stands, or PackBits by bytes or
// by 16-bit words, after its byte count (a word when the rows are over 250 bytes). A run past the row is cut
// at the row's end; what the data leaves of the row is 0.
void readRow(Bytes& b, int rowBytes, bool packed, bool words, std::vector<uchar>& row)
{
    std::fill(row.begin(), row.end(), 0);
    if (!packed) {
        const qint64 n = std::min<qint64>(rowBytes, qint64(row.size()));
        if (const uchar* p = b.take(rowBytes))
            std::memcpy(row.data(), p, size_t(n));
        return;
    }
    const qint64 count = rowBytes > 250 ? b.u16() : b.u8();
    const uchar* p = b.take(count);
    if (!p)
        return;
    const int unit = words ? 2 : 1;
    size_t out = 0;
    for (qint64 i = 0; i < count && out < row.size();) {
        const int flag = p[i++];
        if (flag < 128) {
            const qint64 n = qint64(flag + 1) * unit;
            const qint64 fits = std::min<qint64>({n, count - i, qint64(row.size() - out)});
            std::memcpy(row.data() + out, p + i, size_t(fits));
            out += size_t(fits);
            i += n;
        } else if (flag > 128) {
            const int n = 257 - flag;
            if (i + unit > count)
                break;
            for (int k = 0; k < n && out < row.size(); ++k)
                for (int u = 0; u < unit && out < row.size(); ++u)
                    row[out++] = p[i + u];
            i += unit;
        }
        // 128: no operation.
    }
}

// A region or polygon: its size word counts itself.
void skipSized(Bytes& b)
{
    const std::uint32_t n = b.u16();
    if (n < 2)
        b.fail();
    else
        b.skip(n - 2);
}

// A colour table: into `clut` by index (the entry's value, or its place for a device's table).
void colourTable(Bytes& b, std::array<QRgb, 256>* clut)
{
    b.skip(4);  // seed
    const std::uint32_t flags = b.u16();
    const int n = b.s16() + 1;
    if (n < 0 || n > 256) {
        b.fail();
        return;
    }
    for (int i = 0; i < n && b.ok(); ++i) {
        const std::uint32_t value = b.u16(), r = b.u16(), g = b.u16(), bl = b.u16();
        const std::uint32_t index = (flags & 0x8000) ? std::uint32_t(i) : value;
        if (clut && index < 256)
            (*clut)[index] = qRgb(int(r >> 8), int(g >> 8), int(bl >> 8));
    }
}

// The pixel data of a pattern, stepped over.
void skipPixelRows(Bytes& b, int rowBytes, int rows)
{
    if (rowBytes == 0)
        return;
    std::vector<uchar> row(static_cast<size_t>(rowBytes));
    for (int y = 0; y < rows && b.ok(); ++y)
        readRow(b, rowBytes, rowBytes >= 8, false, row);
}

void skipPixelPattern(Bytes& b)
{
    const std::uint32_t type = b.u16();
    b.skip(8);
    if (type == 1) {
        const int rowBytes = int(b.u16() & 0x3FFF);
        const Rect bounds = b.rect();
        b.skip(36);
        colourTable(b, nullptr);
        if (bounds.height() < 0)
            b.fail();
        else
            skipPixelRows(b, rowBytes, bounds.height());
    } else if (type == 2) {
        b.skip(6);
    }
}

inline int expand5(std::uint32_t v)
{
    return int((v << 3) | (v >> 2));
}

// `image` drawn into `canvas` at `target` (canvas pixels), from its part `from`: copied where the sizes agree.
void lay(QImage& canvas, const QImage& image, QRect from, const QRectF& target)
{
    if (std::abs(target.width() - from.width()) < 0.5 && std::abs(target.height() - from.height()) < 0.5) {
        const QRect t(QPoint(qRound(target.left()), qRound(target.top())), from.size());
        const QRect onCanvas = t.intersected(canvas.rect());
        for (int y = onCanvas.top(); y <= onCanvas.bottom(); ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(image.constScanLine(from.top() + y - t.top()));
            auto* d = reinterpret_cast<QRgb*>(canvas.scanLine(y));
            std::memcpy(d + onCanvas.left(), s + from.left() + onCanvas.left() - t.left(),
                        size_t(onCanvas.width()) * sizeof(QRgb));
        }
        return;
    }
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image, QRectF(from));
}

class Decoder {
public:
    Decoder(const QByteArray& d, const Start& s, const Canvas& c, std::int64_t limit)
        : b_(reinterpret_cast<const uchar*>(d.constData()), d.size(), s.offset + 10), version_(s.version), canvas_(c),
          limit_(limit)
    {
    }

    // The size found over the limit when run said TooLarge.
    QSize over() const { return over_; }

    Failure run(QImage& out)
    {
        out = QImage(canvas_.size, QImage::Format_RGB32);
        if (out.isNull())
            return Failure::TooLarge;
        out.fill(Qt::white);
        image_ = &out;
        for (;;) {
            std::uint32_t op;
            if (version_ == 2) {
                b_.align();
                op = b_.u16();
            } else {
                op = b_.u8();
            }
            if (!b_.ok())
                return Failure::NotAPicture;  // cut short before its end
            if (op == 0x00FF)
                break;
            const Failure f = opcode(op);
            if (f != Failure::None)
                return f;
            if (!b_.ok())
                return Failure::NotAPicture;
        }
        // Nothing read is nothing shown: a picture of lines and text alone, or of a codec not read here.
        return drawn_ ? Failure::None : Failure::NotAPicture;
    }

private:
    Failure opcode(std::uint32_t op)
    {
        // Data lengths of the opcodes 0x00-0x23 (the version opcode's in version 1; 0x12-0x14 are patterns).
        static constexpr std::array<int, 0x24> fixed = {0, -1, 8, 2, 1, 2, 4, 4, 2, 8, 8, 4, 4, 2, 4, 4, 8, 1,
                                                        -1, -1, -1, 2, 2, 0, 0, 0, 6, 6, 0, 6, 0, 6, 8, 4, 6, 2};
        if (op < fixed.size()) {
            if (op == 0x01)
                skipSized(b_);
            else if (op >= 0x12 && op <= 0x14)
                skipPixelPattern(b_);
            else
                b_.skip(op == 0x11 && version_ == 2 ? 2 : fixed[op]);
            return Failure::None;
        }
        if (op <= 0x27 || (op >= 0x2C && op <= 0x2F) || (op >= 0x92 && op <= 0x97) || (op >= 0x9C && op <= 0x9F) ||
            (op >= 0xA2 && op <= 0xAF)) {
            b_.skip(b_.u16());
        } else if (op == 0x28) {
            b_.skip(4);
            b_.skip(b_.u8());
        } else if (op == 0x29 || op == 0x2A) {
            b_.skip(1);
            b_.skip(b_.u8());
        } else if (op == 0x2B) {
            b_.skip(2);
            b_.skip(b_.u8());
        } else if (op <= 0x6F) {
            // Rectangles, rounded rectangles, ovals (8, or 0 for the same shape again), arcs (12, or 4).
            const int kind = int(op >> 4), same = int(op & 8);
            b_.skip(kind == 6 ? (same ? 4 : 12) : (same ? 0 : 8));
        } else if (op <= 0x8F) {
            if (!(op & 8))
                skipSized(b_);  // polygons and regions
        } else if (op <= 0x9B) {
            return bitmap(op);
        } else if (op == 0xA0) {
            b_.skip(2);
        } else if (op == 0xA1) {
            b_.skip(2);
            b_.skip(b_.u16());
        } else if (op <= 0xCF) {
            // reserved, no data
        } else if (op <= 0xFE) {
            b_.skip(b_.u32());
        } else if (op <= 0x7FFF) {
            b_.skip(qint64(op >> 8) * 2);
        } else if (op <= 0x80FF) {
            // reserved, no data
        } else if (op == 0x8200) {
            return quickTime();
        } else {
            b_.skip(b_.u32());
        }
        return Failure::None;
    }

    Failure bitmap(std::uint32_t op)
    {
        const bool direct = op >= 0x9A, region = op & 1, packedOp = op >= 0x98;
        if (direct)
            b_.skip(4);  // base address
        const std::uint32_t rb = b_.u16();
        const bool pixmap = direct || (rb & 0x8000);
        const int rowBytes = int(rb & 0x3FFF);
        const Rect bounds = b_.rect();
        int pixelSize = 1, cmpCount = 1, packType = 0;
        std::array<QRgb, 256> clut;
        clut.fill(qRgb(0, 0, 0));
        if (pixmap) {
            b_.skip(2);  // version
            packType = int(b_.u16());
            b_.skip(12);  // pack size, resolutions
            b_.skip(2);   // pixel type
            pixelSize = int(b_.u16());
            cmpCount = int(b_.u16());
            b_.skip(14);  // component size, plane bytes, table, reserved
            if (!direct)
                colourTable(b_, &clut);
        } else {
            clut[0] = qRgb(255, 255, 255);
            clut[1] = qRgb(0, 0, 0);
        }
        const Rect src = b_.rect(), dst = b_.rect();
        b_.skip(2);  // transfer mode
        if (region)
            skipSized(b_);
        if (!b_.ok())
            return Failure::NotAPicture;

        const int w = bounds.width(), h = bounds.height();
        const bool sizeKnown = direct ? (pixelSize == 16 || pixelSize == 32)
                                      : (pixelSize == 1 || pixelSize == 2 || pixelSize == 4 || pixelSize == 8);
        if (w <= 0 || h <= 0 || !sizeKnown || qint64(rowBytes) * 8 < qint64(w) * pixelSize)
            return Failure::NotAPicture;
        if (const Failure f = admit(w, h); f != Failure::None)
            return f;

        // How the rows are kept, and the bytes of an unpacked row.
        bool packed = packedOp && rowBytes >= 8, words = false;
        int unpacked = rowBytes;
        if (direct && pixelSize == 32) {
            if (packType == 0)
                packType = 4;
            if (packType == 2) {
                packed = false;
                unpacked = w * 3;
            } else if (packType == 4 && packed) {
                if (cmpCount != 3 && cmpCount != 4)
                    return Failure::NotAPicture;
                unpacked = w * cmpCount;
            } else if (packType == 1 || !packed) {
                packed = false;
                packType = 1;
            } else {
                return Failure::NotAPicture;
            }
        } else if (direct) {
            if (packType == 1)
                packed = false;
            else if (packType == 0 || packType == 3)
                words = true;
            else
                return Failure::NotAPicture;
        } else if (packType == 1) {
            packed = false;
        }
        // Each row takes a byte at least: a bitmap longer than the data left is damaged, found before its pixels
        // are made.
        if (b_.left() < (packed ? qint64(h) : qint64(unpacked) * h))
            return Failure::NotAPicture;

        QImage pixels(w, h, QImage::Format_RGB32);
        if (pixels.isNull())
            return Failure::TooLarge;
        std::vector<uchar> row(size_t(std::max(rowBytes, unpacked)));
        for (int y = 0; y < h; ++y) {
            readRow(b_, packed ? rowBytes : unpacked, packed, words, row);
            if (!b_.ok())
                return Failure::NotAPicture;
            auto* out = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            const uchar* r = row.data();
            if (direct && pixelSize == 32) {
                if (packType == 4) {
                    const uchar* red = r + (cmpCount == 4 ? w : 0);
                    for (int x = 0; x < w; ++x)
                        out[x] = qRgb(red[x], red[x + w], red[x + 2 * w]);
                } else if (packType == 2) {
                    for (int x = 0; x < w; ++x)
                        out[x] = qRgb(r[3 * x], r[3 * x + 1], r[3 * x + 2]);
                } else {
                    for (int x = 0; x < w; ++x)
                        out[x] = qRgb(r[4 * x + 1], r[4 * x + 2], r[4 * x + 3]);
                }
            } else if (direct) {
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t v = std::uint32_t(r[2 * x]) << 8 | r[2 * x + 1];
                    out[x] = qRgb(expand5((v >> 10) & 31), expand5((v >> 5) & 31), expand5(v & 31));
                }
            } else {
                const int perByte = 8 / pixelSize, mask = (1 << pixelSize) - 1;
                for (int x = 0; x < w; ++x) {
                    const int shift = 8 - pixelSize * (x % perByte + 1);
                    out[x] = clut[(r[x / perByte] >> shift) & mask];
                }
            }
        }

        // The bitmap's part `src` (within its bounds) to `dst` of the frame. A bitmap after a QuickTime picture
        // stands in for it where QuickTime is missing (converters write a blank one): the picture is kept.
        const Rect part = intersected(src, bounds);
        if (quickTimeDrawn_ || part.empty() || src.empty() || dst.empty())
            return Failure::None;
        const double kx = double(dst.width()) / src.width(), ky = double(dst.height()) / src.height();
        const QRectF target = canvas_.map(dst.top + (part.top - src.top) * ky, dst.left + (part.left - src.left) * kx,
                                          dst.top + (part.bottom - src.top) * ky, dst.left + (part.right - src.left) * kx);
        lay(*image_, pixels, QRect(part.left - bounds.left, part.top - bounds.top, part.width(), part.height()), target);
        drawn_ = true;
        return Failure::None;
    }

    // A QuickTime compressed picture: its JPEG decoded, laid where its matrix puts its source rectangle. Other
    // codecs are left out.
    Failure quickTime()
    {
        const std::uint32_t length = b_.u32();
        const uchar* data = b_.take(length);
        if (!data)
            return Failure::NotAPicture;
        Bytes q(data, length);
        q.skip(2);  // version
        std::array<double, 9> m{};
        for (double& v : m)
            v = double(std::int32_t(q.u32())) / 65536.0;
        const std::uint32_t matteSize = q.u32();
        q.skip(10);  // matte rectangle, mode
        const Rect src = q.rect();
        q.skip(4);  // accuracy
        const std::uint32_t maskSize = q.u32();
        q.skip(matteSize);
        q.skip(maskSize);
        const qint64 description = q.pos();
        const std::uint32_t descriptionSize = q.u32();
        const uchar* codec = q.take(4);
        q.skip(36);  // reserved, reference, versions, vendor, qualities, width, height, resolutions
        std::uint32_t dataSize = q.u32();
        if (!q.ok() || descriptionSize < 86 || qint64(descriptionSize) > length - description)
            return Failure::NotAPicture;
        if (std::memcmp(codec, "jpeg", 4) != 0)
            return Failure::None;
        const qint64 at = description + descriptionSize;
        if (dataSize == 0 || qint64(dataSize) > length - at)
            dataSize = std::uint32_t(length - at);

        QByteArray jpeg = QByteArray::fromRawData(reinterpret_cast<const char*>(data + at), qsizetype(dataSize));
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        reader.setAutoDetectImageFormat(false);
        const QSize declared = reader.size();
        if (!declared.isValid())
            return Failure::NotAPicture;
        if (const Failure f = admit(declared.width(), declared.height()); f != Failure::None)
            return f;
        QImage image = reader.read();
        if (image.isNull())
            return Failure::NotAPicture;
        image.convertTo(QImage::Format_RGB32);

        QRectF target;
        if (m[0] > 0 && m[4] > 0 && !src.empty())
            target = canvas_.map(src.top * m[4] + m[7], src.left * m[0] + m[6], src.bottom * m[4] + m[7],
                                 src.right * m[0] + m[6]);
        else
            target = canvas_.map(canvas_.frame.top, canvas_.frame.left, canvas_.frame.bottom, canvas_.frame.right);
        lay(*image_, image, image.rect(), target);
        drawn_ = quickTimeDrawn_ = true;
        return Failure::None;
    }

    // A bitmap or JPEG of w x h about to be decoded: over the limit by itself, too large (its size kept for the
    // caller); past twice the limit with those decoded before, damaged (no picture is drawn over itself that
    // often, and a small file of many large runs would take long).
    Failure admit(qint64 w, qint64 h)
    {
        if (overLimit(w, h, limit_)) {
            over_ = QSize(int(w), int(h));
            return Failure::TooLarge;
        }
        decoded_ += w * h;
        return overLimit(decoded_, 1, 2 * limit_) ? Failure::NotAPicture : Failure::None;
    }

    Bytes b_;
    int version_;
    qint64 decoded_ = 0;
    QSize over_;
    Canvas canvas_;
    std::int64_t limit_;
    QImage* image_ = nullptr;
    bool drawn_ = false, quickTimeDrawn_ = false;
};

}  // namespace

bool isPict(const QByteArray& head)
{
    return locate(head).offset >= 0;
}

QSize size(const QByteArray& data)
{
    const Start s = locate(data);
    return s.offset < 0 ? QSize() : canvasOf(data, s).size;
}

QImage read(const QByteArray& data, std::int64_t limitBytes, Failure* why, QSize* over)
{
    Failure f = Failure::NotAPicture;
    QImage out;
    const Start s = locate(data);
    if (s.offset >= 0) {
        const Canvas c = canvasOf(data, s);
        if (overLimit(c.size.width(), c.size.height(), limitBytes)) {
            f = Failure::TooLarge;
            if (over)
                *over = c.size;
        } else {
            Decoder decoder(data, s, c, limitBytes);
            f = decoder.run(out);
            if (f == Failure::TooLarge && over)
                *over = decoder.over().isValid() ? decoder.over() : c.size;
        }
    }
    if (f != Failure::None)
        out = QImage();
    if (why)
        *why = f;
    return out;
}

}  // namespace fw::pict
