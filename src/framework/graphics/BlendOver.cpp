#include "framework/graphics/BlendOver.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORV_BLEND_X86 1
#endif

namespace fw {

namespace {

// x × a / 255 on each of the four bytes, rounded as the raster engine does.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// Byte by byte, as the engine's vector code adds (the same as a plain sum for premultiplied pixels).
inline std::uint32_t addBytes(std::uint32_t a, std::uint32_t b)
{
    return (((a & 0x00ff00ffu) + (b & 0x00ff00ffu)) & 0x00ff00ffu) |
           (((a & 0xff00ff00u) + (b & 0xff00ff00u)) & 0xff00ff00u);
}

inline void pixels(std::uint32_t* d, const std::uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i)
        d[i] = addBytes(s[i], byteMul(d[i], 255 - (s[i] >> 24)));
}

inline void solidPixels(std::uint32_t* d, std::uint32_t c, std::uint32_t ia, int n)
{
    for (int i = 0; i < n; ++i)
        d[i] = addBytes(c, byteMul(d[i], ia));
}

// The pixels fills are laid on: row 0 and the image's width.
struct Target {
    std::uint32_t* rows;
    qsizetype stride;
    int width;
};

// A fill clipped to the image: columns [left, right), rows [top, bottom), a premultiplied colour.
struct Span {
    int left, right, top, bottom;
    std::uint32_t colour;
};

// At most this many spans go in one pass (a bar, its outline's four bands and a few more).
constexpr int kGroup = 8;

// The rows of a span within [from, to).
inline bool rowsWithin(const Span& s, int from, int to, int& top, int& bottom)
{
    top = std::max(s.top, from);
    bottom = std::min(s.bottom, to);
    return top < bottom;
}

void solidPlain(const Target& t, const Span& s, int from, int to)
{
    int top, bottom;
    if (!rowsWithin(s, from, to, top, bottom))
        return;
    std::uint32_t* d = t.rows + top * t.stride + s.left;
    for (int y = top; y < bottom; ++y, d += t.stride)
        solidPixels(d, s.colour, 255 - (s.colour >> 24), s.right - s.left);
}

// One span after the other, pixel by pixel (an image narrower than a vector, a processor without AVX2).
void groupEach(const Target& t, const Span* spans, int n, int from, int to)
{
    for (int i = 0; i < n; ++i)
        solidPlain(t, spans[i], from, to);
}

// The rows of a blend: the target's first pixel and the source's, their strides, and the source's columns
// [left, right) within the clip; spans (by source row, from the first) narrow each row to what shows.
struct Rows {
    std::uint32_t* d;
    qsizetype dStride;
    const std::uint32_t* s;
    qsizetype sStride;
    int height, left, right;
    const std::pair<int, int>* spans;
};

// The columns of row y to blend, widened to a multiple of `step` within [left, right) where that fits: the
// source is fully transparent outside its span, and blending a transparent pixel leaves the target as it is.
inline bool columns(const Rows& r, int y, int step, int& from, int& to)
{
    from = r.left;
    to = r.right;
    if (r.spans) {
        from = std::max(from, r.spans[y].first);
        to = std::min(to, r.spans[y].second);
        if (from >= to)
            return false;
        const int n = (to - from + step - 1) / step * step;
        to = std::min(r.right, from + n);
        from = std::max(r.left, to - n);
    }
    return from < to;
}

#ifdef ORV_BLEND_X86
// Four pixels at a time from `from`, then one by one.
inline void pixelsSse2(std::uint32_t* d, const std::uint32_t* s, int n)
{
    const __m128i rb = _mm_set1_epi32(0x00ff00ff), half = _mm_set1_epi16(0x80), full = _mm_set1_epi16(0xff);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i a = _mm_srli_epi32(src, 24);
        a = _mm_sub_epi16(full, _mm_or_si128(a, _mm_slli_epi32(a, 16)));
        __m128i lo = _mm_mullo_epi16(_mm_and_si128(dst, rb), a);
        __m128i hi = _mm_mullo_epi16(_mm_srli_epi16(dst, 8), a);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), half), 8);
        hi = _mm_andnot_si128(rb, _mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), half));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_add_epi8(src, _mm_or_si128(lo, hi)));
    }
    pixels(d + i, s + i, n - i);
}

void rowsSse2(const Rows& r)
{
    for (int y = 0; y < r.height; ++y) {
        int from, to;
        if (columns(r, y, 4, from, to))
            pixelsSse2(r.d + y * r.dStride + (from - r.left), r.s + y * r.sStride + from, to - from);
    }
}

__attribute__((target("avx2"))) void rowsAvx2(const Rows& r)
{
    const __m256i rb = _mm256_set1_epi32(0x00ff00ff), half = _mm256_set1_epi16(0x80), full = _mm256_set1_epi16(0xff);
    const __m256i opaque = _mm256_set1_epi32(int(0xff000000u));
    // Each pixel's alpha into both of its 16-bit halves.
    const __m256i alphas = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1, 3, -1,
                                            7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    for (int y = 0; y < r.height; ++y) {
        int from, to;
        if (!columns(r, y, 8, from, to))
            continue;
        std::uint32_t* d = r.d + y * r.dStride + (from - r.left);
        const std::uint32_t* s = r.s + y * r.sStride + from;
        const int n = to - from;
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            // Eight transparent pixels leave the target as it is; eight opaque ones replace it (the blend's own
            // results: d × 255 / 255 is d, d × 0 is 0). A text's picture is mostly the one, a glyph's core the other.
            if (_mm256_testz_si256(src, src))
                continue;
            if (_mm256_testc_si256(src, opaque)) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), src);
                continue;
            }
            const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
            const __m256i a = _mm256_sub_epi16(full, _mm256_shuffle_epi8(src, alphas));
            __m256i lo = _mm256_mullo_epi16(_mm256_and_si256(dst, rb), a);
            __m256i hi = _mm256_mullo_epi16(_mm256_srli_epi16(dst, 8), a);
            lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), half), 8);
            hi = _mm256_andnot_si256(rb, _mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), half));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_add_epi8(src, _mm256_or_si256(lo, hi)));
        }
        if (i < n)
            pixelsSse2(d + i, s + i, n - i);
    }
}

// Sixteen pixels at a time, the last group of a row masked to its pixels: no pixel outside the row's span is
// read or written, so the span is taken as it is.
__attribute__((target("avx512f,avx512bw"))) void rowsAvx512(const Rows& r)
{
    const __m512i rb = _mm512_set1_epi32(0x00ff00ff), half = _mm512_set1_epi16(0x80), full = _mm512_set1_epi16(0xff);
    const __m512i opaque = _mm512_set1_epi32(int(0xff000000u));
    // Each pixel's alpha into both of its 16-bit halves, in each 128-bit lane.
    const __m512i alphas = _mm512_broadcast_i32x4(_mm_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1));
    for (int y = 0; y < r.height; ++y) {
        int from, to;
        if (!columns(r, y, 1, from, to))
            continue;
        std::uint32_t* d = r.d + y * r.dStride + (from - r.left);
        const std::uint32_t* s = r.s + y * r.sStride + from;
        const int n = to - from;
        for (int i = 0; i < n; i += 16) {
            const __mmask16 m = n - i >= 16 ? __mmask16(0xffff) : __mmask16((1u << (n - i)) - 1);
            const __m512i src = _mm512_maskz_loadu_epi32(m, s + i);
            // As with eight: transparent pixels leave the target, opaque ones replace it.
            if (_mm512_test_epi32_mask(src, src) == 0)
                continue;
            if (_mm512_cmpeq_epi32_mask(_mm512_and_si512(src, opaque), opaque) == m) {
                _mm512_mask_storeu_epi32(d + i, m, src);
                continue;
            }
            const __m512i dst = _mm512_maskz_loadu_epi32(m, d + i);
            const __m512i a = _mm512_sub_epi16(full, _mm512_shuffle_epi8(src, alphas));
            __m512i lo = _mm512_mullo_epi16(_mm512_and_si512(dst, rb), a);
            __m512i hi = _mm512_mullo_epi16(_mm512_srli_epi16(dst, 8), a);
            lo = _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(lo, _mm512_srli_epi16(lo, 8)), half), 8);
            hi = _mm512_andnot_si512(rb, _mm512_add_epi16(_mm512_add_epi16(hi, _mm512_srli_epi16(hi, 8)), half));
            _mm512_mask_storeu_epi32(d + i, m, _mm512_add_epi8(src, _mm512_or_si512(lo, hi)));
        }
    }
}

// Spans close together, one after the other (a bar and its outline), in one pass over their rows within
// [from, to): each row of a window is loaded once, every span that reaches it blended in turn, stored once.
// A narrow rectangle's rows are a few pixels each: they go in windows of one vector, one a row for most bars,
// the last window moved left to stay inside the row; each window is blended whole and stored with the pixels
// outside the spans as they were. Four rows are loaded before any is stored: a row's store holds up the next
// row's load at the same place of its row.
__attribute__((target("avx2"))) void groupAvx2(const Target& t, const Span* spans, int n, int from, int to)
{
    if (t.width < 8)
        return groupEach(t, spans, n, from, to);
    // The rows where the set of spans changes, within [from, to).
    int left = spans[0].left, right = spans[0].right;
    std::array<int, 2 * kGroup + 2> cuts;
    int ncuts = 0;
    cuts[std::size_t(ncuts++)] = from;
    cuts[std::size_t(ncuts++)] = to;
    for (int i = 0; i < n; ++i) {
        left = std::min(left, spans[i].left);
        right = std::max(right, spans[i].right);
        cuts[std::size_t(ncuts++)] = std::clamp(spans[i].top, from, to);
        cuts[std::size_t(ncuts++)] = std::clamp(spans[i].bottom, from, to);
    }
    std::sort(cuts.begin(), cuts.begin() + ncuts);
    ncuts = int(std::unique(cuts.begin(), cuts.begin() + ncuts) - cuts.begin());

    const __m256i rb = _mm256_set1_epi32(0x00ff00ff), half = _mm256_set1_epi16(0x80),
                  lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i colour[kGroup], alpha[kGroup], keep[kGroup];
    for (int i = 0; i < n; ++i) {
        colour[i] = _mm256_set1_epi32(int(spans[i].colour));
        alpha[i] = _mm256_set1_epi16(short(255 - (spans[i].colour >> 24)));
    }
    int active[kGroup];
    for (int p = left; p < right; p += 8) {
        const int at = std::min(p, t.width - 8), end = std::min(p + 8, right);
        bool reaches[kGroup];
        for (int i = 0; i < n; ++i) {
            const int first = std::max(spans[i].left, p) - at, last = std::min(spans[i].right, end) - at;
            reaches[i] = first < last;
            keep[i] = _mm256_and_si256(_mm256_cmpgt_epi32(lanes, _mm256_set1_epi32(first - 1)),
                                       _mm256_cmpgt_epi32(_mm256_set1_epi32(last), lanes));
        }
        for (int k = 0; k + 1 < ncuts; ++k) {
            const int top = cuts[std::size_t(k)], bottom = cuts[std::size_t(k + 1)];
            int nactive = 0;
            for (int i = 0; i < n; ++i)
                if (reaches[i] && spans[i].top <= top && spans[i].bottom >= bottom)
                    active[nactive++] = i;
            if (nactive == 0)
                continue;
            const auto over = [&](__m256i d) __attribute__((target("avx2"))) {
                for (int j = 0; j < nactive; ++j) {
                    const int i = active[j];
                    __m256i lo = _mm256_mullo_epi16(_mm256_and_si256(d, rb), alpha[i]);
                    __m256i hi = _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), alpha[i]);
                    lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), half), 8);
                    hi = _mm256_andnot_si256(rb, _mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), half));
                    d = _mm256_blendv_epi8(d, _mm256_add_epi8(colour[i], _mm256_or_si256(lo, hi)), keep[i]);
                }
                return d;
            };
            std::uint32_t* d = t.rows + top * t.stride + at;
            int y = top;
            for (; y + 4 <= bottom; y += 4, d += 4 * t.stride) {
                auto* r0 = reinterpret_cast<__m256i*>(d);
                auto* r1 = reinterpret_cast<__m256i*>(d + t.stride);
                auto* r2 = reinterpret_cast<__m256i*>(d + 2 * t.stride);
                auto* r3 = reinterpret_cast<__m256i*>(d + 3 * t.stride);
                const __m256i d0 = _mm256_loadu_si256(r0), d1 = _mm256_loadu_si256(r1),
                              d2 = _mm256_loadu_si256(r2), d3 = _mm256_loadu_si256(r3);
                _mm256_storeu_si256(r0, over(d0));
                _mm256_storeu_si256(r1, over(d1));
                _mm256_storeu_si256(r2, over(d2));
                _mm256_storeu_si256(r3, over(d3));
            }
            for (; y < bottom; ++y, d += t.stride) {
                auto* r0 = reinterpret_cast<__m256i*>(d);
                _mm256_storeu_si256(r0, over(_mm256_loadu_si256(r0)));
            }
        }
    }
}

using FillGroup = void (*)(const Target&, const Span*, int, int, int);
const FillGroup fillGroup = __builtin_cpu_supports("avx2") ? groupAvx2 : groupEach;

using Blend = void (*)(const Rows&);
const Blend blendRows = __builtin_cpu_supports("avx512bw") ? rowsAvx512
                        : __builtin_cpu_supports("avx2")   ? rowsAvx2
                                                           : rowsSse2;

// The first pixel of [from, to) that is not fully transparent (to when none), and the end of the last one.
int firstShown(const std::uint32_t* p, int from, int to)
{
    for (; from + 4 <= to; from += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) != 0xffff)
            break;
    }
    while (from < to && p[from] == 0)
        ++from;
    return from;
}

int lastShown(const std::uint32_t* p, int from, int to)
{
    for (; to - 4 >= from; to -= 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + to - 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) != 0xffff)
            break;
    }
    while (to > from && p[to - 1] == 0)
        --to;
    return to;
}
#else
const auto fillGroup = groupEach;

void rowsPlain(const Rows& r)
{
    for (int y = 0; y < r.height; ++y) {
        int from, to;
        if (columns(r, y, 1, from, to))
            pixels(r.d + y * r.dStride + (from - r.left), r.s + y * r.sStride + from, to - from);
    }
}

const auto blendRows = rowsPlain;

int firstShown(const std::uint32_t* p, int from, int to)
{
    while (from < to && p[from] == 0)
        ++from;
    return from;
}

int lastShown(const std::uint32_t* p, int from, int to)
{
    while (to > from && p[to - 1] == 0)
        --to;
    return to;
}
#endif

}  // namespace

RowSpans RowSpans::of(const QImage& picture) { return of(Pixels::of(picture)); }

RowSpans RowSpans::of(const Pixels& picture)
{
    RowSpans s;
    if (!picture.bits)
        return s;
    const int w = picture.width;
    s.rows.reserve(std::size_t(picture.height));
    const std::uint32_t* p = picture.bits;
    for (int y = 0; y < picture.height; ++y, p += picture.stride) {
        const int first = firstShown(p, 0, w);
        s.rows.emplace_back(first, first == w ? first : lastShown(p, first, w));
    }
    return s;
}

Pixels Pixels::of(QImage& picture)
{
    if (picture.format() != QImage::Format_ARGB32_Premultiplied || picture.isNull())
        return {};
    return {reinterpret_cast<std::uint32_t*>(picture.bits()), picture.bytesPerLine() / 4, picture.width(),
            picture.height()};
}

Pixels Pixels::of(const QImage& picture)
{
    if (picture.format() != QImage::Format_ARGB32_Premultiplied || picture.isNull())
        return {};
    // Only read through: blendOver takes the source as const.
    return {const_cast<std::uint32_t*>(reinterpret_cast<const std::uint32_t*>(picture.constBits())),
            picture.bytesPerLine() / 4, picture.width(), picture.height()};
}

void blendOver(QImage& target, const QImage& source, QPoint at, const QRect& within, const RowSpans* spans)
{
    if (target.format() != QImage::Format_ARGB32_Premultiplied ||
        source.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    blendOver(Pixels::of(target), Pixels::of(source), at, within, spans);
}

void blendOver(const Pixels& target, const Pixels& source, QPoint at, const QRect& within, const RowSpans* spans)
{
    if (!target.bits || !source.bits)
        return;
    const QRect r = QRect(at, QSize(source.width, source.height)).intersected(within).intersected(target.rect());
    if (r.isEmpty())
        return;
    if (spans && spans->rows.size() != std::size_t(source.height))
        spans = nullptr;
    Rows rows;
    rows.dStride = target.stride;
    rows.sStride = source.stride;
    rows.d = target.bits + r.top() * rows.dStride + r.left();
    rows.s = source.bits + (r.top() - at.y()) * rows.sStride;
    rows.height = r.height();
    rows.left = r.left() - at.x();
    rows.right = r.right() + 1 - at.x();
    rows.spans = spans ? spans->rows.data() + (r.top() - at.y()) : nullptr;
    blendRows(rows);
}

void fillColours(std::vector<Fill>& fills, double opacity)
{
    // The runs of one colour (a bar's outline bands are one run): where each starts, and the runs by colour.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < fills.size(); ++i)
        if (i == 0 || fills[i].colour != fills[i - 1].colour)
            starts.push_back(i);
    std::vector<std::pair<QRgb, std::size_t>> byColour;
    byColour.reserve(starts.size());
    for (std::size_t r = 0; r < starts.size(); ++r)
        byColour.emplace_back(fills[starts[r]].colour, r);
    std::sort(byColour.begin(), byColour.end());
    // Asked of the engine itself, each colour once: filled over a transparent pixel, it leaves exactly what it
    // blends. A row of the probe takes that many colours at a time.
    constexpr int kRow = 1024;
    QImage probe(kRow, 1, QImage::Format_ARGB32_Premultiplied);
    std::vector<QRgb> answers(starts.size());
    for (std::size_t k = 0; k < byColour.size();) {
        probe.fill(Qt::transparent);
        std::size_t end = k;
        {
            QPainter p(&probe);
            p.setOpacity(opacity);
            for (int n = 0; end < byColour.size(); ++end) {
                if (end > k && byColour[end].first == byColour[end - 1].first)
                    continue;
                if (n == kRow)
                    break;
                p.fillRect(QRect(n++, 0, 1, 1), QColor::fromRgba(byColour[end].first));
            }
        }
        const auto* row = reinterpret_cast<const QRgb*>(probe.constScanLine(0));
        for (int j = -1; k < end; ++k) {
            if (j < 0 || byColour[k].first != byColour[k - 1].first)
                ++j;
            answers[byColour[k].second] = row[j];
        }
    }
    for (std::size_t r = 0; r < starts.size(); ++r) {
        const std::size_t end = r + 1 < starts.size() ? starts[r + 1] : fills.size();
        for (std::size_t i = starts[r]; i < end; ++i)
            fills[i].colour = answers[r];
    }
}

void fillOver(QImage& target, const std::vector<Fill>& fills)
{
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const Target t{reinterpret_cast<std::uint32_t*>(target.bits()), target.bytesPerLine() / 4, target.width()};
    // The fills clipped, in groups of consecutive ones within a few vectors' width of one another.
    constexpr int kWidest = 24;
    std::vector<Span> spans;
    spans.reserve(fills.size());
    struct Run {
        int first, n, top, bottom;
    };
    std::vector<Run> groups;
    int left = 0, right = 0;
    for (const Fill& f : fills) {
        // An area of no size fills nothing (nor is a negative size turned over), as the framework's rectangle.
        if (f.area.width() <= 0 || f.area.height() <= 0 || f.colour == 0)
            continue;
        const QRect r = f.area.intersected(target.rect());
        if (r.isEmpty())
            continue;
        const Span s{r.left(), r.right() + 1, r.top(), r.bottom() + 1, f.colour};
        if (groups.empty() || groups.back().n == kGroup || std::max(right, s.right) - std::min(left, s.left) > kWidest) {
            groups.push_back({int(spans.size()), 0, s.top, s.bottom});
            left = s.left;
            right = s.right;
        }
        Run& g = groups.back();
        ++g.n;
        g.top = std::min(g.top, s.top);
        g.bottom = std::max(g.bottom, s.bottom);
        left = std::min(left, s.left);
        right = std::max(right, s.right);
        spans.push_back(s);
    }
    if (groups.empty())
        return;
    // Down the image in bands of rows that stay in the core's cache (a bar's rows are a row of the image apart
    // each), each band's groups in their order: every pixel still takes its fills in order.
    const int band = std::max(8, int(128 * 1024 / std::max<qsizetype>(target.bytesPerLine(), 1)));
    const int bands = (target.height() + band - 1) / band;
    std::vector<int> start(std::size_t(bands) + 1, 0);
    for (const Run& g : groups)
        for (int b = g.top / band; b <= (g.bottom - 1) / band; ++b)
            ++start[std::size_t(b) + 1];
    for (int b = 0; b < bands; ++b)
        start[std::size_t(b) + 1] += start[std::size_t(b)];
    std::vector<int> order(std::size_t(start.back()));
    std::vector<int> next(start.begin(), start.end() - 1);
    for (int i = 0; i < int(groups.size()); ++i)
        for (int b = groups[std::size_t(i)].top / band; b <= (groups[std::size_t(i)].bottom - 1) / band; ++b)
            order[std::size_t(next[std::size_t(b)]++)] = i;
    for (int b = 0; b < bands; ++b)
        for (int k = start[std::size_t(b)]; k < start[std::size_t(b) + 1]; ++k) {
            const Run& g = groups[std::size_t(order[std::size_t(k)])];
            fillGroup(t, spans.data() + g.first, g.n, b * band, (b + 1) * band);
        }
}

void makeTransparent(QImage& target, const QRect& area)
{
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    makeTransparent(Pixels::of(target), area);
}

void makeTransparent(const Pixels& target, const QRect& area)
{
    if (!target.bits)
        return;
    const QRect r = area.intersected(target.rect());
    if (r.isEmpty())
        return;
    std::uint32_t* d = target.bits + r.top() * target.stride + r.left();
    for (int y = r.height(); y > 0; --y, d += target.stride)
        std::memset(d, 0, std::size_t(r.width()) * 4);
}

}  // namespace fw
