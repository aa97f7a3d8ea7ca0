#pragma once
// The picture of a movie's video at a time: decodes forward from the nearest key frame and keeps the last
// picture, so that reading the frames of a playing movie in order decodes each frame once.

#include "framework/media/FFmpegCommon.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace fw {

class VideoFrames {
public:
    // Opens the first picture stream of `path` (cover pictures of sound files do not count); nullptr with a
    // message when there is none.
    static std::unique_ptr<VideoFrames> open(const QString& path, QString* error = nullptr);
    ~VideoFrames();

    QSize size() const { return size_; }   // display size (sample aspect applied)
    double frameRate() const { return frameRate_; }

    // The frame shown at `seconds` (the last one that starts at or before it); a null image when the stream
    // has no frame there or decoding fails. The image stays valid until the next call.
    const QImage& frameAt(double seconds);

private:
    VideoFrames() = default;
    bool decodeNext(AVFrame* into);  // false at the end of the stream
    double frameTime(const AVFrame* f) const;
    void convert(const AVFrame* f);
    void seekTo(double seconds);

    av::InputFormatPtr format_;
    av::CodecContextPtr codec_;
    av::PacketPtr packet_;
    av::FramePtr next_;       // decoded ahead, not shown yet
    av::FramePtr candidate_;  // the latest frame at or before the asked time, not converted yet
    av::SwsPtr sws_;
    int stream_ = -1;
    QSize size_;
    double frameRate_ = 25.0;
    double startOffset_ = 0.0;  // the stream's first timestamp, in seconds
    double lastTime_ = 0.0;     // time of the last decoded frame
    double currentStart_ = -1;  // time of the frame in `image_`, -1 when none
    double nextStart_ = 0.0;
    bool nextValid_ = false;
    bool ended_ = false;
    bool drained_ = false;
    QImage image_;
    QImage none_;
};

}  // namespace fw
