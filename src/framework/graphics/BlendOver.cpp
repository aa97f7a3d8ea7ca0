#include "framework/graphics/BlendOver.h"

#include <QImage>

#include <algorithm>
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

using Blend = void (*)(const Rows&);
const Blend blendRows = __builtin_cpu_supports("avx2") ? rowsAvx2 : rowsSse2;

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

RowSpans RowSpans::of(const QImage& picture)
{
    RowSpans s;
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        return s;
    const int w = picture.width();
    s.rows.reserve(std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        const auto* p = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        const int first = firstShown(p, 0, w);
        s.rows.emplace_back(first, first == w ? first : lastShown(p, first, w));
    }
    return s;
}

void blendOver(QImage& target, const QImage& source, QPoint at, const QRect& within, const RowSpans* spans)
{
    if (target.format() != QImage::Format_ARGB32_Premultiplied ||
        source.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const QRect r = QRect(at, source.size()).intersected(within).intersected(target.rect());
    if (r.isEmpty())
        return;
    if (spans && spans->rows.size() != std::size_t(source.height()))
        spans = nullptr;
    Rows rows;
    rows.dStride = target.bytesPerLine() / 4;
    rows.sStride = source.bytesPerLine() / 4;
    rows.d = reinterpret_cast<std::uint32_t*>(target.bits()) + r.top() * rows.dStride + r.left();
    rows.s = reinterpret_cast<const std::uint32_t*>(source.constBits()) + (r.top() - at.y()) * rows.sStride;
    rows.height = r.height();
    rows.left = r.left() - at.x();
    rows.right = r.right() + 1 - at.x();
    rows.spans = spans ? spans->rows.data() + (r.top() - at.y()) : nullptr;
    blendRows(rows);
}

void makeTransparent(QImage& target, const QRect& area)
{
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const QRect r = area.intersected(target.rect());
    if (r.isEmpty())
        return;
    const qsizetype stride = target.bytesPerLine() / 4;
    auto* d = reinterpret_cast<std::uint32_t*>(target.bits()) + r.top() * stride + r.left();
    for (int y = r.height(); y > 0; --y, d += stride)
        std::memset(d, 0, std::size_t(r.width()) * 4);
}

}  // namespace fw
