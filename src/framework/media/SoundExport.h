#pragma once
// AAC sound (or PCM, see AacSettings::pcm): an encoder that feeds a sound stream of a muxer from a SoundDecoder (used by the movie export
// too), and the export of a time range of any sound or movie to an AAC file (.m4a, .mp4, .mov).

#include "framework/media/FFmpegCommon.h"
#include "framework/media/SoundConversion.h"

#include <QString>

#include <cstdint>

namespace fw {

struct AacSettings {
    int sampleRate = 44100;
    int channels = 2;
    int bitRate = 128000;
    // 16-bit big-endian PCM (QuickTime's "twos") in place of AAC: the sound kept as a PCM source has it.
    bool pcm = false;
};

class AacTrack {
public:
    // Adds an AAC stream to `out` (before its header is written).
    MediaResult open(AVFormatContext* out, const AacSettings& settings);
    // Encodes from `source` until the track holds `untilSeconds` of sound or the source ends.
    MediaResult encodeUntil(SoundDecoder& source, double untilSeconds);
    // Encodes the rest of `source` and drains the encoder.
    MediaResult finish(SoundDecoder& source);
    double position() const { return settings_.sampleRate > 0 ? double(samples_) / settings_.sampleRate : 0.0; }
    bool sourceEnded() const { return ended_; }
    std::int64_t samples() const { return samples_; }

private:
    MediaResult encodeFrame(const AVFrame* frame);

    AVFormatContext* out_ = nullptr;
    AVStream* stream_ = nullptr;
    av::CodecContextPtr enc_;
    av::FramePtr frame_;
    av::PacketPtr packet_;
    AacSettings settings_;
    std::int64_t samples_ = 0;
    bool ended_ = false;
};

// Writes [start, start + duration) seconds (negative duration: to the end) of the sound of `source` as AAC
// into `destination`. The container follows the destination's name (MPEG-4 when it names none).
MediaResult exportSoundAac(const QString& source, const QString& destination, double start = 0.0,
                           double duration = -1.0, const AacSettings& settings = {},
                           const MediaProgress& progress = {});

// Whether the sound of `source` decodes and an AAC encoder opens: what a movie with AAC sound needs.
MediaResult checkAacSource(const QString& source, const AacSettings& settings = {});

// Muxer name for a file name among those given (their first when the name fits none).
const AVOutputFormat* muxerByName(const QString& fileName, std::initializer_list<const char*> allowed);

}  // namespace fw
