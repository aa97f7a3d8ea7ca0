#pragma once
// Movie export: pictures appended at a constant frame rate (or pushed at given times, holding the last one
// over the gap) plus an optional sound track taken from a time range of any sound file, encoded as
// H.264 + AAC in MOV/MP4 (the QuickTime and iPod movies), or as Motion JPEG or PNG movies, or with an encoder
// named by the caller. The file appears under its name only when `finish` succeeds; `cancel` or a failure
// leaves nothing.
//
// With `background`, pictures are converted and encoded on the worker pool while the caller makes the next
// ones: a few are in flight at once, converted side by side and encoded in order, and an append waits
// (fw::await, which gives way inside a cooperative thread) only when they all still are, for the oldest. A
// failure is told by the first append or finish that finds it.

#include "framework/media/FFmpegCommon.h"
#include "framework/media/SoundConversion.h"
#include "framework/media/SoundExport.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace fw {

class Picture;

enum class MovieCodec {
    H264,        // libx264 when present, else the best H.264 encoder that opens, else MPEG-4 Part 2
    Mpeg4,       // MPEG-4 Part 2
    MotionJpeg,
    Png,
};

struct MovieExportSettings {
    int width = 320;
    int height = 240;
    double frameRate = 20.0;
    MovieCodec codec = MovieCodec::H264;
    int quality = 75;  // 0 (smallest) to 100 (best)
    // Portable-player movie: at most 640 x 480 (the size is scaled down keeping its shape), at most 30 frames
    // per second, H.264 baseline profile, MPEG-4 container.
    bool iPod = false;
    // Muxer name ("mov", "mp4", "ipod"...); empty: from the destination's extension, QuickTime when unknown.
    QByteArray container;
    // Sound track: [soundStart, soundStart + soundDuration) of this file (negative duration: to its end);
    // no sound track when empty.
    QString soundFile;
    double soundStart = 0.0;
    double soundDuration = -1.0;
    AacSettings sound;
    // Container metadata, FFmpeg keys ("copyright", "date", "comment"...).
    QList<QPair<QByteArray, QString>> metadata;
    // QuickTime user data: text items of four-byte types ("\xA9cpy"...) in the movie's udta, in this order.
    QList<QPair<QByteArray, QString>> userData;
    // An FFmpeg encoder by name in place of `codec` ("libx264", "mpeg4", "rpza"), and the option its quality
    // sets with that value ("crf", "qscale", "sixteen_color_thresh"...); no option: the encoder's default.
    QByteArray encoder;
    QByteArray qualityOption;
    int qualityValue = 0;
    // Convert and encode on the worker pool (see above).
    bool background = false;
};

class MovieExporter {
public:
    MovieExporter();
    ~MovieExporter();
    MovieExporter(const MovieExporter&) = delete;
    MovieExporter& operator=(const MovieExporter&) = delete;

    MediaResult open(const QString& destination, const MovieExportSettings& settings);
    bool isOpen() const;

    // Appends one frame (1 / frameRate seconds) showing `picture`, scaled to the movie's size if needed.
    MediaResult appendPicture(const QImage& picture);
    // A framework picture counts with its mask and white transparency (transparent parts are white).
    MediaResult appendPicture(const Picture& picture);
    // Shows `picture` from `time` seconds on: the frames up to it hold the previous picture. A time already
    // covered puts the picture at the next frame.
    MediaResult pushPicture(const QImage& picture, double time);
    MediaResult pushPicture(const Picture& picture, double time);
    // Appends `count` more frames of the last picture without converting it again.
    MediaResult repeatLast(int count = 1);

    // Writes the rest of the sound and completes the file.
    MediaResult finish(const MediaProgress& progress = {});
    // Stops and removes everything written.
    void cancel();

    int width() const;
    int height() const;
    double frameRate() const;
    std::int64_t framesWritten() const;
    double duration() const;  // seconds of pictures so far
    QString encoderName() const;  // the video encoder in use ("libx264", "mpeg4", "mjpeg", "png")

    // Every frame's picture as the encoder takes it (32-bit RGB, before scaling), in order, repeated frames
    // included, for a tool that hands the very same frames to another encoder (the export benchmark). Set
    // while no movie is being written; called on the thread that converts.
    using FrameTap = std::function<void(const QImage&)>;
    static void setFrameTap(FrameTap tap);

private:
    struct State;
    std::unique_ptr<State> d;
};

}  // namespace fw
