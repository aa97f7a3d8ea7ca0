#pragma once
// Writes a standard AIFF file (FORM/AIFF, COMM with an 80-bit extended rate, SSND with offset and block size 0,
// chunks padded to even sizes) of big-endian PCM samples. The file appears under its name only when `finish`
// succeeds; a failed or abandoned writer leaves nothing behind.

#include "framework/media/FFmpegCommon.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace fw {

class AiffWriter {
public:
    // Sample sizes 8, 16, 24 or 32 bits; 1 to 64 channels; a positive rate.
    MediaResult open(const QString& path, int channels, double sampleRate, int sampleSize);

    // Appends interleaved frames. 16-bit input is taken as is for a 16-bit file and scaled to other sizes;
    // 32-bit input is taken as left-justified (full-scale int32) and cut to the file's sample size.
    MediaResult write(const std::int16_t* interleaved, std::int64_t frames);
    MediaResult write(const std::int32_t* interleaved, std::int64_t frames);
    // Appends frames of a 16-bit file already in its byte order (encode16's), made on whatever thread suits.
    MediaResult writeEncoded(const unsigned char* bytes, std::int64_t frames);
    // Writes frames of a 16-bit file already in its byte order at frame `at` of the sound, from any thread
    // while this writer's own thread writes others: they count once adoptPlaced takes them in. False on
    // failure, reported by nothing: the frames are then written by the ordinary road, which reports it.
    bool placeEncoded(std::int64_t at, const unsigned char* bytes, std::int64_t frames) const;
    // The `frames` frames after those written, put there by placeEncoded, taken in as written.
    MediaResult adoptPlaced(std::int64_t frames);
    // The bytes of `count` 16-bit samples as a 16-bit file holds them: 2 * count of them at `out`.
    static void encode16(const std::int16_t* in, std::int64_t count, unsigned char* out);

    // Sets the disk aside for `frames` frames more than are written (an estimate: what is not written is given
    // back at the end).
    void reserve(std::int64_t frames) { out_.reserve(out_.size() + frames * channels_ * (sampleSize_ / 8)); }

    // Completes the header and puts the file in place.
    MediaResult finish();
    // Drops everything written (also done by the destructor when `finish` was not called).
    void discard() { out_.discard(); }

    std::int64_t framesWritten() const { return frames_; }
    int channels() const { return channels_; }
    int sampleSize() const { return sampleSize_; }

    // The 80-bit IEEE extended encoding of `value`, as AIFF stores sample rates.
    static void encodeExtended(double value, unsigned char out[10]);

private:
    MediaResult put(std::int64_t frames) { return put(buffer_.data(), frames); }
    MediaResult put(const unsigned char* bytes, std::int64_t frames);
    // The 32-bit fields hold a sound of `frames` frames.
    bool fits(std::int64_t frames) const;
    bool writeHeader();

    av::OutputFile out_;
    int channels_ = 0;
    int sampleSize_ = 16;
    double rate_ = 0;
    std::int64_t frames_ = 0;
    std::vector<unsigned char> buffer_;
};

}  // namespace fw
