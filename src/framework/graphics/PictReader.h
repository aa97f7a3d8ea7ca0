#pragma once
// The QuickDraw picture (PICT) of packages and libraries written by the program's earlier versions: versions 1
// and 2, with or without the 512-byte file header. What it draws of pixels is read (the bitmap opcodes
// BitsRect/BitsRgn, PackBitsRect/PackBitsRgn with their colour tables at 1, 2, 4 and 8 bits a pixel,
// DirectBitsRect/DirectBitsRgn at 16 and 32, every packing, and the QuickTime opcode holding a JPEG); every other
// opcode is stepped over by its length, its drawing left out. The pictures are laid on white at the picture's
// frame, in the bitmaps' own resolution when the header gives one above 72 dots an inch.
//
// A reader of our own rather than an image library's: the program needs only these opcodes, the code is small
// enough to fuzz whole, and nothing is loaded at run time. Memory is bounded: the picture's size is checked
// against the caller's limit before anything is made, each bitmap's against the same, and a packed row never
// unpacks past its row bytes.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>

namespace fw::pict {

// The bytes of a file's start that isPict and size need.
constexpr int kHeadBytes = 560;

// Whether `head` (the file's first bytes, 528 at least for a file with its 512-byte header) starts a picture:
// a version 1 or 2 opcode after a frame that is not empty, at the start or after the file header.
bool isPict(const QByteArray& head);

// The size `read` gives the picture (its frame, times the bitmaps' resolution over 72), from its first
// kHeadBytes; invalid when `data` is no picture.
QSize size(const QByteArray& data);

enum class Failure { None, NotAPicture, TooLarge };
// The picture drawn from `data` (RGB32). A null image when it is no picture or damaged (cut short, an opcode
// past its end, a bitmap whose sizes do not fit, more decoded than twice the limit: NotAPicture) or when its
// size or that of a bitmap or JPEG in it takes more than `limitBytes` at four bytes a pixel (TooLarge, nothing
// of that size made, the size put in `over`). limitBytes <= 0: no limit.
QImage read(const QByteArray& data, std::int64_t limitBytes, Failure* why = nullptr, QSize* over = nullptr);

}  // namespace fw::pict
