#include "export/CodecsFilm.h"

#include "framework/core/Numbers.h"

#include <algorithm>

namespace exportFilm {

int CodecFilm::reglage(int qualite) const
{
    const int q = std::clamp(qualite, 0, 100);
    return fw::toInt(pire + (meilleur - pire) * (q / 100.0));
}

std::optional<CodecFilm> codecFilm(int item)
{
    switch (item) {
    case 0: return CodecFilm{QStringLiteral("avc1"), QStringLiteral("libx264"), QStringLiteral("crf"), 51, 0};
    case 1: return CodecFilm{QStringLiteral("SVQ3"), QStringLiteral("mpeg4"), QStringLiteral("qscale"), 31, 1};
    case 2: return CodecFilm{QStringLiteral("rpza"), QStringLiteral("rpza"), QStringLiteral("sixteen_color_thresh"), 24, 0};
    default: return std::nullopt;
    }
}

}  // namespace exportFilm
