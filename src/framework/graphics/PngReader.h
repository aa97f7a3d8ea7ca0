#pragma once
// The program's own reading of the PNG pictures most files hold (a score page as the imports store it among
// them): 8 bits a sample or fewer, not interlaced, grey, grey with alpha, colour, colour with alpha or a palette
// (its transparency included). The whole stream is inflated at once (libdeflate, some ten times the speed of the
// toolkit's zlib stream on a page), its rows unfiltered and laid out straight into the format a Picture keeps:
// RGB32 when opaque, ARGB32_Premultiplied with an alpha channel. The pixels are those the toolkit's reader gives
// once turned into that format; its colour space and texts are not read (nothing here uses them).
//
// Anything else (16 bits a sample, interlacing, a transparent colour key, an unknown critical chunk) and
// anything damaged in its structure (a checksum, a chunk type the format has not, a stream or a size that does
// not hold) is left to the toolkit's reader, which then says what it makes of it: this road gives a null image
// and Result::Left. A picture whose pixels index past its palette, which the toolkit's reader fills in without a
// word, is damaged: a null image and Result::Damaged, for the caller to refuse, whether this road reads it or
// leaves it (pastPalette, for the roads that give a PNG to another reader).

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace fw::png {

// Whether `head` starts with the PNG signature.
bool isPng(const QByteArray& head);

// The size a PNG file's header declares, from its first 24 bytes; invalid when `head` is no PNG's start.
QSize declaredSize(const QByteArray& head);

// What a read made of the file: its picture, left to the toolkit's reader, or refused as damaged.
enum class Result { Read, Left, Damaged };

// Whether the palette PNG `data` indexes past its palette anywhere, read as leniently as the toolkit's reader
// reads it (interlaced or not, any window, the checksums and whatever follows the stream let pass): the damage
// that reader fills in without a word. False for any other file, and for one larger than `limitBytes` at four
// bytes a pixel (limitBytes <= 0: no limit). `read` and `readRows` ask it of every file they leave.
bool pastPalette(const QByteArray& data, std::int64_t limitBytes);
// The same of the file `device` is at the start of, read whole only when its header says it is a palette's (a
// score page in colour or grey is told from its first bytes); `device` is left where it was.
bool pastPalette(QIODevice& device, std::int64_t limitBytes);

// The picture of the PNG file `data`, its pixels where `allocate` puts them (a buffer of `size` and `format`,
// or null to give up), with Result::Read; a null image with Result::Left when the file is left to the toolkit
// (see above) or larger than `limitBytes` at four bytes a pixel (limitBytes <= 0: no limit), with
// Result::Damaged when it is refused.
using Allocate = QImage (*)(QSize size, QImage::Format format);
QImage read(const QByteArray& data, std::int64_t limitBytes, Allocate allocate, Result& result);

// The same read row after row through a few rows of memory (the stream inflated as it goes, by zlib, where `read`
// inflates it whole): every row is unfiltered, and checked as `read` checks it, but only those `rows` names
// (row y when rows[y]) are laid out into the picture; the others are left as `allocate` gave them. For a
// picture of which a few rows are wanted (those a small copy samples): its pixels need not all be had.
QImage readRows(const QByteArray& data, std::int64_t limitBytes, Allocate allocate, const std::vector<bool>& rows,
                Result& result);

}  // namespace fw::png
