#pragma once
// The QuickTime movie page's codecs on Linux (PopupMenu7 items 0, 1, 2, stored as "avc1", "SVQ3", "rpza") as
// the FFmpeg encoders that write them into a MOV file, and the page's 0-100 quality on each encoder's own
// scale: libx264's CRF 51 (worst) to 0, MPEG-4 Part 2's qscale 31 to 1 (FFmpeg has no Sorenson 3 encoder),
// the rpza encoder's colour thresholds 24 to 0. Linear, truncated toward zero.

#include <QString>

#include <optional>

namespace exportFilm {

struct CodecFilm {
    QString type;      // the compression type the page names
    QString encodeur;  // FFmpeg encoder
    QString option;    // the encoder option the quality sets
    int pire, meilleur;  // that option at quality 0 and at quality 100

    int reglage(int qualite) const;
};

// Item 0, 1 or 2 of PopupMenu7; nothing for another.
std::optional<CodecFilm> codecFilm(int item);

}  // namespace exportFilm
