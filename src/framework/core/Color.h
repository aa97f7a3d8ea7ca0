#pragma once
// The old framework's colour: red, green, blue and an alpha (255 opaque, the default). Components are clamped to
// 0..255. The text form is "&hRRGGBB"; the integer form is &hRRGGBB (alpha not part of it).
// Conversion to and from QColor is in ColorQt.h (header only, for modules that link Qt Gui).

#include <QString>

#include <cstdint>

namespace fw {

class Color {
public:
    constexpr Color() = default;  // opaque black
    constexpr Color(int r, int g, int b, int a = 255) : r_(clamp(r)), g_(clamp(g)), b_(clamp(b)), a_(clamp(a)) {}

    static constexpr Color RGB(int r, int g, int b) { return Color(r, g, b); }
    static constexpr Color RGBA(int r, int g, int b, int a) { return Color(r, g, b, a); }

    constexpr int Red() const { return r_; }
    constexpr int Green() const { return g_; }
    constexpr int Blue() const { return b_; }
    constexpr int Alpha() const { return a_; }
    void setRed(int v) { r_ = clamp(v); }
    void setGreen(int v) { g_ = clamp(v); }
    void setBlue(int v) { b_ = clamp(v); }
    void setAlpha(int v) { a_ = clamp(v); }

    // "&hRRGGBB", upper-case digits.
    QString ToText() const;
    // Reads "&hRRGGBB" or "&cRRGGBB" (either case of digits, surrounding blanks allowed). "&cRRGGBBTT" also reads
    // the old transparency byte TT (00 opaque, FF clear). Shorter hex texts ("&hFF") are read as an integer colour
    // (&h0000FF); larger values are clamped to &hFFFFFF. Anything else gives black and *ok = false.
    static Color FromText(const QString& text, bool* ok = nullptr);

    // &hRRGGBB.
    constexpr std::int64_t ToInteger() const { return (std::int64_t(r_) << 16) | (g_ << 8) | b_; }
    // Negative values give black, values above &hFFFFFF give white.
    static Color FromInteger(std::int64_t value);

    // 0xAARRGGBB, the layout of a QRgb.
    constexpr std::uint32_t ToArgb32() const {
        return std::uint32_t(a_) << 24 | std::uint32_t(r_) << 16 | std::uint32_t(g_) << 8 | b_;
    }
    static constexpr Color FromArgb32(std::uint32_t argb) {
        return Color(int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255), int(argb >> 24));
    }

    friend constexpr bool operator==(const Color& a, const Color& b) {
        return a.r_ == b.r_ && a.g_ == b.g_ && a.b_ == b.b_ && a.a_ == b.a_;
    }

private:
    static constexpr std::uint8_t clamp(int v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }
    std::uint8_t r_ = 0, g_ = 0, b_ = 0, a_ = 255;
};

}  // namespace fw
