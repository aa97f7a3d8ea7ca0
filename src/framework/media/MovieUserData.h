#pragma once
// QuickTime user data: text items (a four-byte type such as "\xA9cpy", a length, a language, the text) added in
// the movie's udta box, which is made when the movie has none. FFmpeg's muxer writes only the types it knows;
// this writes any. The text is UTF-8 under the language code "und", which readers take as UTF-8.

#include "framework/media/FFmpegCommon.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace fw {

// Adds the items, in their order, to the movie file at `path`, whose moov box must be its last box (a file as
// the muxer leaves it without a moved index). Types other than four bytes are refused.
MediaResult addQuickTimeUserData(const QString& path, const QList<QPair<QByteArray, QString>>& items);

// The text items of the movie's udta box, in file order (for checks).
QList<QPair<QByteArray, QString>> quickTimeUserData(const QString& path);

}  // namespace fw
