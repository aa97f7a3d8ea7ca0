#include "framework/graphics/Graphics.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Fonts.h"
#include "framework/graphics/Picture.h"
#include "framework/graphics/PictureBudget.h"
#include "framework/graphics/TextLayout.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <list>
#include <memory>
#include <unordered_map>
#include <mutex>

namespace fw {

Graphics::Graphics(QPaintDevice* device) : device_(device), ownPainter_(std::make_unique<QPainter>()) {}

Graphics::Graphics(QPaintDevice* device, Picture* owner)
    : device_(device), owner_(owner), ownPainter_(std::make_unique<QPainter>())
{
}

Graphics::Graphics(QPainter& painter) : device_(painter.device()), painter_(&painter), borrowed_(true) {}

Graphics::~Graphics()
{
    end();
}

void Graphics::begin()
{
    if (recording_) {
        recordingFailed_ = true;
        return;
    }
    if (painter_)
        return;
    if (!device_ || !ownPainter_)
        return;
    if (device_->devType() == QInternal::Image) {
        const auto* im = static_cast<const QImage*>(device_);
        if (im->isNull())
            return;
    }
    if (!ownPainter_->begin(device_))
        return;
    painter_ = ownPainter_.get();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    applied_ = {};
}

namespace {
std::atomic<std::uint64_t> endedPaintings{0};
}

std::uint64_t Graphics::paintingsEnded() { return endedPaintings.load(std::memory_order_relaxed); }

void Graphics::end()
{
    if (restoreOnEnd_ && painter_) {
        painter_->restore();
        restoreOnEnd_ = false;
        return;
    }
    if (borrowed_ || !painter_)
        return;
    ownPainter_->end();
    painter_ = nullptr;
    applied_ = {};
    endedPaintings.fetch_add(1, std::memory_order_relaxed);
}

void Graphics::copyState(const Graphics& o)
{
    ForeColor = o.ForeColor;
    PenWidth = o.PenWidth;
    PenHeight = o.PenHeight;
    TextFont = o.TextFont;
    TextSize = o.TextSize;
    Bold = o.Bold;
    Italic = o.Italic;
    Underline = o.Underline;
    Transparency = o.Transparency;
}

QPainter& Graphics::painter()
{
    begin();
    if (!painter_) {
        // A device that cannot be painted (a null image): hand out an inactive painter; Qt ignores its calls.
        static QPainter inactive;
        return inactive;
    }
    return *painter_;
}

int Graphics::Width() const
{
    if (clipW_ >= 0)
        return clipW_;
    return device_ ? device_->width() : 0;
}

int Graphics::Height() const
{
    if (clipH_ >= 0)
        return clipH_;
    return device_ ? device_->height() : 0;
}

std::unique_ptr<Graphics> Graphics::Clip(int x, int y, int w, int h)
{
    QPainter& p = painter();
    std::unique_ptr<Graphics> c(new Graphics(p));
    c->owner_ = owner_;
    c->copyState(*this);
    c->clipX_ = clipX_ + x;
    c->clipY_ = clipY_ + y;
    c->clipW_ = std::max(w, 0);
    c->clipH_ = std::max(h, 0);
    if (p.isActive()) {
        p.save();
        c->restoreOnEnd_ = true;
        p.translate(x, y);
        p.setClipRect(QRect(0, 0, c->clipW_, c->clipH_), Qt::IntersectClip);
    }
    stateChanged();
    return c;
}

QRegion Graphics::Reach()
{
    QRegion r(0, 0, Width(), Height());
    // A shape layer's recording draws nothing yet: all of it may be drawn later.
    if (recording_)
        return r;
    QPainter& p = painter();
    if (!p.isActive())
        return QRegion();
    if (p.hasClipping())
        r &= p.clipRegion();
    // The paint event's region is the engine's system clip, in device pixels (a widget painting into its
    // window's buffer is offset there).
    if (const QPaintEngine* e = p.paintEngine()) {
        const QRegion systeme = e->systemClip();
        if (!systeme.isEmpty())
            r &= p.deviceTransform().inverted().map(systeme);
    }
    return r;
}

void Graphics::touch()
{
    if (owner_)
        owner_->touch();
}

void Graphics::applyOpacity()
{
    const int t = std::clamp(Transparency, 0, 100);
    if (applied_.transparency != t) {
        painter_->setOpacity(1.0 - t / 100.0);
        applied_.transparency = t;
    }
}

void Graphics::applyFill()
{
    begin();
    if (!painter_)
        return;
    const QRgb rgb = ForeColor.ToArgb32();
    if (!applied_.valid || applied_.color != rgb) {
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(QColor::fromRgba(rgb));
        applied_.color = rgb;
        applied_.valid = true;
    }
    painter_->setRenderHint(QPainter::Antialiasing, false);
    applyOpacity();
}

void Graphics::fillPath(const QPainterPath& path)
{
    applyFill();
    if (!painter_)
        return;
    painter_->drawPath(path);
    touch();
}

void Graphics::FillRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    applyFill();
    if (!painter_)
        return;
    const QColor c = painter_->brush().color();
    // Qt's raster engine hands a translucent fill of more than about a hundred lines to its thread pool, which
    // costs far more than blending it: such fills go down in bands of 64 lines (the same pixels).
    constexpr int kBande = 64;
    if ((c.alpha() < 255 || painter_->opacity() < 1.0) && h > kBande) {
        for (int haut = y; haut < y + h; haut += kBande) painter_->fillRect(QRect(x, haut, w, std::min(kBande, y + h - haut)), c);
    } else {
        painter_->fillRect(QRect(x, y, w, h), c);
    }
    touch();
}

int outlineBands(const QRect& r, int penWidth, int penHeight, QRect (&bands)[4])
{
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height(), pw = penWidth, ph = penHeight;
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return 0;
    if (2 * pw >= w || 2 * ph >= h) {
        bands[0] = r;
        return 1;
    }
    bands[0] = QRect(x, y, w, ph);
    bands[1] = QRect(x, y + h - ph, w, ph);
    bands[2] = QRect(x, y + ph, pw, h - 2 * ph);
    bands[3] = QRect(x + w - pw, y + ph, pw, h - 2 * ph);
    return 4;
}

void Graphics::DrawRect(int x, int y, int w, int h)
{
    QRect bands[4];
    const int n = outlineBands(QRect(x, y, w, h), PenWidth, PenHeight, bands);
    for (int i = 0; i < n; ++i)
        FillRect(bands[i].x(), bands[i].y(), bands[i].width(), bands[i].height());
}

void Graphics::FillRoundRect(int x, int y, int w, int h, int ovalWidth, int ovalHeight)
{
    if (w <= 0 || h <= 0)
        return;
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), std::max(ovalWidth, 0) / 2.0, std::max(ovalHeight, 0) / 2.0);
    fillPath(path);
}

void Graphics::DrawRoundRect(int x, int y, int w, int h, int ovalWidth, int ovalHeight)
{
    if (w <= 0 || h <= 0 || PenWidth <= 0 || PenHeight <= 0)
        return;
    const int pw = PenWidth, ph = PenHeight;
    const double rx = std::max(ovalWidth, 0) / 2.0, ry = std::max(ovalHeight, 0) / 2.0;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRoundedRect(QRectF(x, y, w, h), rx, ry);
    if (2 * pw < w && 2 * ph < h)
        path.addRoundedRect(QRectF(x + pw, y + ph, w - 2 * pw, h - 2 * ph), std::max(rx - pw, 0.0),
                            std::max(ry - ph, 0.0));
    fillPath(path);
}

namespace {

// The ellipse of an opaque colour as the path fill lays it down at (0, 0): every pixel covered or not (no
// antialiasing), so at any whole-pixel offset the picture laid over gives the same pixels as the fill, at a
// fraction of its cost (a time line draws a disc for each of a thousand cursors). Kept per size and colour.
const QImage& ovalePleine(int w, int h, QRgb rgb)
{
    struct Cle {
        int w, h;
        QRgb rgb;
        bool operator==(const Cle&) const = default;
    };
    thread_local std::vector<std::pair<Cle, QImage>> gardees;
    const Cle cle{w, h, rgb};
    for (const auto& [k, im] : gardees)
        if (k == cle) return im;
    if (gardees.size() >= 64) gardees.erase(gardees.begin());
    QImage im(w, h, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(rgb));
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath path;
    path.addEllipse(QRectF(0, 0, w, h));
    p.drawPath(path);
    p.end();
    gardees.emplace_back(cle, std::move(im));
    return gardees.back().second;
}

}  // namespace

void Graphics::FillOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    applyFill();
    if (!painter_)
        return;
    // Small opaque ovals at whole-pixel places go down as their kept picture: the same pixels as the fill.
    const QTransform& t = painter_->worldTransform();
    const QRgb rgb = ForeColor.ToArgb32();
    if (w <= 64 && h <= 64 && qAlpha(rgb) == 255 && painter_->opacity() >= 1.0 &&
        painter_->compositionMode() == QPainter::CompositionMode_SourceOver && t.type() <= QTransform::TxTranslate &&
        t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy())) {
        painter_->drawImage(x, y, ovalePleine(w, h, rgb));
        touch();
        return;
    }
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    fillPath(path);
}

void Graphics::DrawOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0 || PenWidth <= 0 || PenHeight <= 0)
        return;
    const int pw = PenWidth, ph = PenHeight;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(QRectF(x, y, w, h));
    if (2 * pw < w && 2 * ph < h)
        path.addEllipse(QRectF(x + pw, y + ph, w - 2 * pw, h - 2 * ph));
    fillPath(path);
}

namespace {

// Convex hull (monotone chain) of the pen rectangle at both ends of a line: the area a rectangular pen sweeps.
QPolygonF penSweep(int x1, int y1, int x2, int y2, int pw, int ph)
{
    std::array<QPointF, 8> p = {QPointF(x1, y1), QPointF(x1 + pw, y1), QPointF(x1 + pw, y1 + ph),
                                QPointF(x1, y1 + ph), QPointF(x2, y2), QPointF(x2 + pw, y2),
                                QPointF(x2 + pw, y2 + ph), QPointF(x2, y2 + ph)};
    std::sort(p.begin(), p.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::array<QPointF, 16> h;
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (int i = 6, t = k + 1; i >= 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    QPolygonF poly;
    poly.reserve(k);
    for (int i = 0; i < k - 1; ++i)
        poly.append(h[i]);
    return poly;
}

}  // namespace

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    if (PenWidth <= 0 || PenHeight <= 0)
        return;
    if (x1 == x2 || y1 == y2) {
        // Straight: the pen's rectangle swept along an axis is a rectangle.
        FillRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + PenWidth, std::abs(y2 - y1) + PenHeight);
        return;
    }
    applyFill();
    if (!painter_)
        return;
    painter_->drawPolygon(penSweep(x1, y1, x2, y2, PenWidth, PenHeight));
    touch();
}

namespace {

std::vector<QPointF> oldFormPoints(const std::vector<int>& points)
{
    std::vector<QPointF> out;
    for (size_t i = 1; i + 1 < points.size(); i += 2)
        out.emplace_back(points[i], points[i + 1]);
    return out;
}

}  // namespace

void Graphics::FillPolygon(const std::vector<int>& points)
{
    const auto pts = oldFormPoints(points);
    FillPolygon(QPolygonF(QList<QPointF>(pts.begin(), pts.end())));
}

void Graphics::DrawPolygon(const std::vector<int>& points)
{
    const auto pts = oldFormPoints(points);
    DrawPolygon(QPolygonF(QList<QPointF>(pts.begin(), pts.end())));
}

void Graphics::FillPolygon(const QPolygonF& polygon)
{
    if (polygon.size() < 3)
        return;
    applyFill();
    if (!painter_)
        return;
    painter_->drawPolygon(polygon, Qt::OddEvenFill);
    touch();
}

void Graphics::DrawPolygon(const QPolygonF& polygon)
{
    const int n = int(polygon.size());
    if (n == 0)
        return;
    if (n == 1) {
        DrawLine(toInt(polygon[0].x()), toInt(polygon[0].y()), toInt(polygon[0].x()), toInt(polygon[0].y()));
        return;
    }
    for (int i = 0; i < n; ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % n];
        if (n == 2 && i == 1)
            break;
        DrawLine(toInt(a.x()), toInt(a.y()), toInt(b.x()), toInt(b.y()));
    }
}

void Graphics::ClearRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    begin();
    if (!painter_)
        return;
    const double opacity = painter_->opacity();
    painter_->setOpacity(1.0);
    painter_->fillRect(QRect(x, y, w, h), Qt::white);
    painter_->setOpacity(opacity);
    touch();
}

QImage* Graphics::targetImage() const
{
    if (owner_)
        return &owner_->image_;
    if (device_ && device_->devType() == QInternal::Image)
        return static_cast<QImage*>(device_);
    return nullptr;
}

Color Graphics::Pixel(int x, int y)
{
    if (clipW_ >= 0 && (x < 0 || y < 0 || x >= clipW_ || y >= clipH_))
        return Color();
    x += clipX_;
    y += clipY_;
    const QImage* im = targetImage();
    if (!im || x < 0 || y < 0 || x >= im->width() || y >= im->height())
        return Color();
    return fromQColor(im->pixelColor(x, y));
}

void Graphics::Pixel(int x, int y, const Color& c)
{
    if (clipW_ >= 0 && (x < 0 || y < 0 || x >= clipW_ || y >= clipH_))
        return;
    QImage* im = targetImage();
    if (im) {
        x += clipX_;
        y += clipY_;
        if (x < 0 || y < 0 || x >= im->width() || y >= im->height())
            return;
        im->setPixelColor(x, y, QColor(c.Red(), c.Green(), c.Blue()));
        touch();
        return;
    }
    begin();
    if (!painter_)
        return;
    const double opacity = painter_->opacity();
    painter_->setOpacity(1.0);
    painter_->fillRect(QRect(x, y, 1, 1), QColor(c.Red(), c.Green(), c.Blue()));
    painter_->setOpacity(opacity);
}

// ---- text

QFont Graphics::currentFont()
{
    const FontKey key{TextFont, TextSize, Bold, Italic, Underline};
    if (!fontValid_ || !(key == fontKey_)) {
        font_ = makeFont(TextFont, TextSize > 0 ? TextSize : kDefaultTextSize, Bold, Italic, Underline, device_);
        fontKey_ = key;
        fontValid_ = true;
    }
    return font_;
}

void Graphics::DrawString(const QString& text, double x, double y, double wrapWidth, bool condense)
{
    if (text.isEmpty())
        return;
    begin();
    if (!painter_)
        return;
    const QFont f = currentFont();
    painter_->setFont(f);
    painter_->setPen(toQColor(ForeColor));
    painter_->setBrush(Qt::NoBrush);
    applied_.valid = false;
    applyOpacity();
    const QFontMetricsF fm(f, device_);
    const int stride = QFontMetrics(f, device_).lineSpacing();
    if (condense && wrapWidth > 0) {
        QString line = splitLines(text).join(QLatin1Char(' '));
        painter_->drawText(QPointF(x, y), fm.elidedText(line, Qt::ElideRight, wrapWidth));
    } else {
        const QStringList lines = layoutLines(text, fm, wrapWidth);
        double by = y;
        for (const QString& line : lines) {
            if (!line.isEmpty())
                painter_->drawText(QPointF(x, by), line);
            by += stride;
        }
    }
    touch();
}

double Graphics::StringWidth(const QString& text)
{
    const QFontMetricsF fm(currentFont(), device_);
    double w = 0;
    for (const QString& line : splitLines(text))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

double Graphics::StringHeight(const QString& text, double wrapWidth)
{
    const QFont f = currentFont();
    const QFontMetricsF fm(f, device_);
    return double(layoutLines(text, fm, wrapWidth).size()) * QFontMetrics(f, device_).lineSpacing();
}

int Graphics::TextAscent()
{
    return QFontMetrics(currentFont(), device_).ascent();
}

int Graphics::TextHeight()
{
    return QFontMetrics(currentFont(), device_).lineSpacing();
}

// ---- pictures

void Graphics::DrawPicture(const Picture& pic, int x, int y)
{
    DrawPicture(pic, x, y, pic.Width(), pic.Height(), 0, 0, pic.Width(), pic.Height());
}

void Graphics::DrawPicture(const Picture& pic, int x, int y, int destW, int destH, int srcX, int srcY, int srcW,
                           int srcH)
{
    if (destW <= 0 || destH <= 0 || srcW <= 0 || srcH <= 0)
        return;
    begin();
    if (!painter_)
        return;
    applyOpacity();
    const QImage& composed = pic.composite();
    // Drawing a picture into itself: draw from a copy, the buffer being the target.
    const QImage* target = targetImage();
    const QImage src = (target && composed.constBits() == target->constBits()) ? composed.copy() : QImage();
    const QImage& from = src.isNull() ? composed : src;
    // Units to the picture's own pixels (Ratio() of them a unit); the painter maps the target in units.
    const double r = pic.Ratio();
    if (r == 1.0 && destW == srcW && destH == srcH) {
        painter_->drawImage(QPoint(x, y), from, QRect(srcX, srcY, srcW, srcH));
    } else if (!(r == 1.0 && src.isNull() &&
                 drawKeptStretch(pic, composed, x, y, destW, destH, srcX, srcY, srcW, srcH))) {
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter_->drawImage(QRectF(x, y, destW, destH), from, QRectF(srcX * r, srcY * r, srcW * r, srcH * r));
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    touch();
}

namespace {

// What the kept stretched copies of all pictures may hold: about 45 full-screen copies at 1408 x 1056.
constexpr std::size_t kKeptStretchBytes = std::size_t(256) << 20;
// A copy is made when its stretch is asked for again before this many other pictures were stretched: a picture
// redrawn every frame, not one composed again long after (a presentation's next slides), whose copy would only
// take room.
constexpr std::uint64_t kRecentStretches = 64;

struct KeptStretches {
    std::mutex lock;
    std::list<const Picture*> order;  // least recently laid down first
    std::size_t bytes = 0;
    // Stretched drawings asked for, one for a run of the same picture (a symbol drawn for each of many items).
    std::uint64_t drawings = 0;
    const Picture* last = nullptr;
    // The copies' share of the run's picture budget (made with the first copy), and each copy's last use by its
    // clock.
    std::unique_ptr<PictureBudget::Account> account;
    std::unordered_map<const Picture*, std::uint64_t> used;
};

KeptStretches& keptStretches()
{
    // Never destroyed: pictures held by other statics go after it at exit.
    static auto* k = new KeptStretches;
    return *k;
}

}  // namespace

std::size_t Graphics::KeptStretchBytes()
{
    KeptStretches& k = keptStretches();
    std::lock_guard guard(k.lock);
    return k.bytes;
}

void Graphics::forgetStretch(const Picture& pic)
{
    KeptStretches& k = keptStretches();
    std::lock_guard guard(k.lock);
    dropKeptStretch(pic);
    // Another picture may come at the same address.
    if (k.last == &pic) k.last = nullptr;
}

void Graphics::dropKeptStretch(const Picture& pic)
{
    Picture::Stretch& s = pic.stretch_;
    if (!s.kept) return;
    KeptStretches& k = keptStretches();
    k.bytes -= std::size_t(s.image.sizeInBytes());
    k.account->release(std::size_t(s.image.sizeInBytes()));
    k.used.erase(&pic);
    k.order.erase(s.place);
    s.image = QImage();
    s.kept = false;
}

bool Graphics::drawKeptStretch(const Picture& pic, const QImage& composed, int x, int y, int destW, int destH,
                               int srcX, int srcY, int srcW, int srcH)
{
    // Only where the copy lands on whole pixels unchanged: a raster device, no scaling or turning by the painter;
    // and for a region within the picture, which the painter otherwise cuts with the place (a copy would not).
    if (srcX < 0 || srcY < 0 || srcX + srcW > composed.width() || srcY + srcH > composed.height())
        return false;
    QPainter& p = *painter_;
    const QTransform& t = p.worldTransform();
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || p.viewTransformEnabled() ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || t.type() > QTransform::TxTranslate ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) || device_->devicePixelRatio() != 1 ||
        qint64(destW) * destH > (qint64(16) << 20))
        return false;
    const std::array<double, 9> key{double(destW), double(destH), double(srcX), double(srcY), double(srcW),
                                    double(srcH), double(pic.version_),
                                    pic.mask_ ? double(pic.mask_->version_) : -1.0, double(pic.transparent_)};
    Picture::Stretch& s = pic.stretch_;
    KeptStretches& k = keptStretches();
    // The copies' account, made once outside their lock (the budget's settling takes the budget's lock, then
    // theirs).
    static const bool accountMade = [&k] {
        k.account = std::make_unique<PictureBudget::Account>(
            "stretches",
            [&k] {
                std::lock_guard hold(k.lock);
                return k.order.empty() ? std::uint64_t(0) : std::max<std::uint64_t>(k.used[k.order.front()], 1);
            },
            [&k] {
                std::lock_guard hold(k.lock);
                if (k.order.empty()) return false;
                dropKeptStretch(*k.order.front());
                return true;
            });
        return true;
    }();
    (void)accountMade;
    QImage copy;
    {
        std::lock_guard guard(k.lock);
        if (k.last != &pic) {
            ++k.drawings;
            k.last = &pic;
        }
        const std::uint64_t now = k.drawings;
        if (s.seenAt == 0 || s.key != key) {
            dropKeptStretch(pic);
            s.key = key;
            s.seenAt = now;
            return false;
        }
        const bool recent = now - s.seenAt <= kRecentStretches;
        s.seenAt = now;
        if (s.kept) {
            k.order.splice(k.order.end(), k.order, s.place);
            k.used[&pic] = PictureBudget::use();
            copy = s.image;
        } else if (!recent) {
            return false;
        }
    }
    if (copy.isNull()) {
        QImage im(destW, destH,
                  composed.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (im.isNull())
            return false;
        im.fill(Qt::transparent);
        QPainter ip(&im);
        ip.setCompositionMode(QPainter::CompositionMode_Source);
        ip.setRenderHint(QPainter::SmoothPixmapTransform, true);
        ip.drawImage(QRectF(0, 0, destW, destH), composed, QRectF(srcX, srcY, srcW, srcH));
        ip.end();
        copy = im;
        std::lock_guard guard(k.lock);
        dropKeptStretch(pic);
        s.image = std::move(im);
        s.kept = true;
        s.place = k.order.insert(k.order.end(), &pic);
        k.used[&pic] = PictureBudget::use();
        k.bytes += std::size_t(s.image.sizeInBytes());
        k.account->charge(std::size_t(s.image.sizeInBytes()));
        // The least recently laid down make room; this one stays, being within the bound by itself.
        while (k.bytes > kKeptStretchBytes && k.order.front() != &pic)
            dropKeptStretch(*k.order.front());
    }
    // Laid down as it is: without the smooth hint the engine blends it in one call.
    const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QPoint(x, y), copy);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}

}  // namespace fw
