/*
 * Converts colours to and from their text and integer forms. FromText gathers the hex digits into
 * one number and lets FromInteger split it into components, except for eight-digit &c texts, whose
 * last byte becomes the alpha. ToText leaves the alpha out, so a translucent colour comes back
 * opaque after a round trip.
 */
#include "framework/core/Color.h"

namespace fw {

QString Color::ToText() const {
    static const char digits[] = "0123456789ABCDEF";
    QChar out[8] = {u'&', u'h'};
    const int parts[3] = {r_, g_, b_};
    for (int i = 0; i < 3; ++i) {
        out[2 + 2 * i] = QLatin1Char(digits[parts[i] >> 4]);
        out[3 + 2 * i] = QLatin1Char(digits[parts[i] & 15]);
    }
    return QString(out, 8);
}

Color Color::FromInteger(std::int64_t value) {
    if (value < 0) return Color();
    if (value > 0xFFFFFF) return Color(255, 255, 255);
    return Color(int((value >> 16) & 255), int((value >> 8) & 255), int(value & 255));
}

Color Color::FromText(const QString& text, bool* ok) {
    if (ok) *ok = false;
    const QString t = text.trimmed();
    if (t.size() < 3 || t[0] != u'&') return Color();
    const QChar kind = t[1].toLower();
    if (kind != u'h' && kind != u'c') return Color();
    std::uint64_t value = 0;
    int n = 0;
    bool overflow = false;
    for (int i = 2; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        const int d = (c >= u'0' && c <= u'9')   ? c - u'0'
                      : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                      : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                                 : -1;
        if (d < 0) return Color();
        // Tested before the shift, which would push the top four bits out. A 1 followed by sixteen
        // zeros wraps to 0 but still ends up white, while leading zeros never set the flag.
        if (value >> 60) overflow = true;
        value = (value << 4) | unsigned(d);
        ++n;
    }
    if (ok) *ok = true;
    if (kind == u'c' && n == 8 && !overflow) {
        // Old transparency byte: 0 opaque.
        return Color(int((value >> 24) & 255), int((value >> 16) & 255), int((value >> 8) & 255),
                     255 - int(value & 255));
    }
    if (overflow || value > 0xFFFFFF) return Color(255, 255, 255);
    return FromInteger(std::int64_t(value));
}

}  // namespace fw
