/*
 * Writes big-endian AIFF with a fixed 54-byte header. open writes that header with zero frames,
 * the write methods append samples and advance frames_, and finish pads the data, patches the
 * header with the final counts and commits. Already encoded 16-bit data can instead be put at a
 * chosen frame with placeEncoded and counted later with adoptPlaced. Without finish the header
 * does not count the samples.
 */
#include "framework/media/AiffWriter.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace fw {

namespace {

constexpr std::int64_t kHeaderBytes = 12 + 8 + 18 + 8 + 8;  // FORM, COMM, SSND header with offset and block

void put16(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

void put32(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

}  // namespace

void AiffWriter::encodeExtended(double value, unsigned char out[10])
{
    std::memset(out, 0, 10);
    if (!(value > 0) || !std::isfinite(value))
        return;  // zero; rates are checked positive before this
    int exp = 0;
    const double m = std::frexp(value, &exp);  // value = m * 2^exp, m in [0.5, 1)
    // m is at least 0.5, so the top bit of the mantissa is set, as the format's explicit integer
    // bit requires. For 44100, frexp gives about 0.6729 and 16; the mantissa is 0xAC44 followed by
    // zeros.
    const std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(m, 64));
    // The format counts its mantissa from 1 up to 2, one power lower than frexp does. For 44100
    // this gives 15 + 16383 = 16398, stored as 40 0E.
    const int biased = exp - 1 + 16383;
    out[0] = static_cast<unsigned char>((biased >> 8) & 0x7f);
    out[1] = static_cast<unsigned char>(biased);
    for (int i = 0; i < 8; ++i)
        out[2 + i] = static_cast<unsigned char>(mantissa >> (56 - 8 * i));
}

MediaResult AiffWriter::open(const QString& path, int channels, double sampleRate, int sampleSize)
{
    // Written as !(sampleRate > 0) so that NaN is refused too. The sizes allowed are whole bytes,
    // which makes sampleSize_ / 8 exact everywhere below.
    if (channels < 1 || channels > 64 || !(sampleRate > 0) || !std::isfinite(sampleRate) ||
        (sampleSize != 8 && sampleSize != 16 && sampleSize != 24 && sampleSize != 32))
        return MediaResult::failure(MediaError::InvalidArgument,
                                    QStringLiteral("Unsupported AIFF format: %1 channels, %2 Hz, %3 bits")
                                        .arg(channels)
                                        .arg(sampleRate)
                                        .arg(sampleSize));
    channels_ = channels;
    rate_ = sampleRate;
    sampleSize_ = sampleSize;
    frames_ = 0;
    if (MediaResult r = out_.open(path); !r)
        return r;
    if (!writeHeader())
        return out_.writeError();
    return MediaResult::success();
}

// Computes every size from frames_, so the same code serves the first header and the final one.
// The header's length never changes, so patching it leaves the samples where they are.
bool AiffWriter::writeHeader()
{
    const std::int64_t bytesPerFrame = std::int64_t(channels_) * (sampleSize_ / 8);
    const std::int64_t data = frames_ * bytesPerFrame;
    const std::int64_t pad = data & 1;
    unsigned char h[kHeaderBytes];
    std::memcpy(h, "FORM", 4);
    // A chunk size leaves out its own 8-byte id and size. One frame of 8-bit mono has 1 data byte
    // and 1 pad byte, so FORM says 46 + 2 = 48.
    put32(h + 4, std::uint32_t(kHeaderBytes - 8 + data + pad));
    std::memcpy(h + 8, "AIFF", 4);
    std::memcpy(h + 12, "COMM", 4);
    put32(h + 16, 18);
    put16(h + 20, std::uint32_t(channels_));
    put32(h + 22, std::uint32_t(frames_));
    put16(h + 26, std::uint32_t(sampleSize_));
    encodeExtended(rate_, h + 28);
    std::memcpy(h + 38, "SSND", 4);
    // Counts the offset and block size fields but not the pad byte, which only FORM includes.
    put32(h + 42, std::uint32_t(8 + data));
    put32(h + 46, 0);  // offset
    put32(h + 50, 0);  // block size
    // First written at the start of the file, then patched in place with the final counts.
    return out_.size() == 0 ? out_.write(h, sizeof h) : out_.writeAt(0, h, sizeof h);
}

bool AiffWriter::fits(std::int64_t frames) const
{
    // The FORM size and the frame count are 32-bit fields.
    const std::int64_t bytesPerFrame = std::int64_t(channels_) * (sampleSize_ / 8);
    // The frame test comes first, so the product below cannot overflow 64 bits. The extra 1 leaves
    // room for the pad byte. For 16-bit stereo the limit is 1073741810 frames, about 6.7 hours at
    // 44100 Hz.
    return frames <= std::numeric_limits<std::uint32_t>::max() &&
           kHeaderBytes + frames * bytesPerFrame + 1 <= std::numeric_limits<std::uint32_t>::max();
}

MediaResult AiffWriter::put(const unsigned char* bytes, std::int64_t frames)
{
    const std::int64_t bytesPerFrame = std::int64_t(channels_) * (sampleSize_ / 8);
    const std::int64_t total = frames_ + frames;
    if (!fits(total))
        return MediaResult::failure(MediaError::ConversionFailed,
                                    QStringLiteral("The sound is too long for an AIFF file"));
    if (!out_.write(bytes, std::size_t(frames * bytesPerFrame)))
        return out_.writeError();
    // Advanced only after the write succeeded, so a failed write is not counted.
    frames_ = total;
    return MediaResult::success();
}

// Writes frames at a position counted from the start of the sound, not from frames_, and leaves
// frames_ alone. The bytes must already be big-endian 16-bit. adoptPlaced has to follow, or the
// header will not count them.
bool AiffWriter::placeEncoded(std::int64_t at, const unsigned char* bytes, std::int64_t frames) const
{
    if (!out_.isOpen() || sampleSize_ != 16 || at < 0 || frames <= 0 || !fits(at + frames))
        return false;
    const std::int64_t bytesPerFrame = std::int64_t(channels_) * 2;
    return out_.writePlaced(kHeaderBytes + at * bytesPerFrame, bytes, std::size_t(frames * bytesPerFrame));
}

MediaResult AiffWriter::adoptPlaced(std::int64_t frames)
{
    if (!out_.isOpen())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("AIFF writer is not open"));
    if (frames <= 0)
        return MediaResult::success();
    const std::int64_t total = frames_ + frames;
    if (!fits(total))
        return MediaResult::failure(MediaError::ConversionFailed,
                                    QStringLiteral("The sound is too long for an AIFF file"));
    // Writes no samples itself. The header describes one unbroken run of frames, so the caller
    // must have placed data for all of these, directly after the ones already counted.
    out_.adopt(frames * channels_ * (sampleSize_ / 8));
    frames_ = total;
    return MediaResult::success();
}

MediaResult AiffWriter::write(const std::int16_t* in, std::int64_t frames)
{
    if (!out_.isOpen())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("AIFF writer is not open"));
    if (frames <= 0)
        return MediaResult::success();
    const std::int64_t n = frames * channels_;
    buffer_.resize(std::size_t(n * (sampleSize_ / 8)));
    unsigned char* o = buffer_.data();
    switch (sampleSize_) {
    case 8:
        // AIFF's 8-bit samples are signed, so the high byte is used as it is: 0x1234 becomes 12.
        for (std::int64_t i = 0; i < n; ++i)
            o[i] = static_cast<unsigned char>(in[i] >> 8);
        break;
    case 16:
        encode16(in, n, o);
        break;
    case 24:
        for (std::int64_t i = 0; i < n; ++i) {
            const auto v = static_cast<std::uint16_t>(in[i]);
            // The value keeps its level in the wider sample, with zeros below: 0x1234 becomes 12
            // 34 00.
            o[3 * i] = static_cast<unsigned char>(v >> 8);
            o[3 * i + 1] = static_cast<unsigned char>(v);
            o[3 * i + 2] = 0;
        }
        break;
    // Only 32 bits gets here, since open refuses other sizes.
    default:
        for (std::int64_t i = 0; i < n; ++i) {
            const auto v = static_cast<std::uint16_t>(in[i]);
            o[4 * i] = static_cast<unsigned char>(v >> 8);
            o[4 * i + 1] = static_cast<unsigned char>(v);
            o[4 * i + 2] = o[4 * i + 3] = 0;
        }
        break;
    }
    return put(frames);
}

// count is in samples, not frames, so write passes frames times channels. out needs 2 * count
// bytes.
void AiffWriter::encode16(const std::int16_t* in, std::int64_t count, unsigned char* out)
{
    for (std::int64_t i = 0; i < count; ++i) {
        const auto v = static_cast<std::uint16_t>(in[i]);
        out[2 * i] = static_cast<unsigned char>(v >> 8);
        out[2 * i + 1] = static_cast<unsigned char>(v);
    }
}

MediaResult AiffWriter::writeEncoded(const unsigned char* bytes, std::int64_t frames)
{
    if (!out_.isOpen())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("AIFF writer is not open"));
    // The bytes go to the file unchanged, so they must already be in the layout encode16 produces.
    if (sampleSize_ != 16)
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Not a 16-bit AIFF file"));
    if (frames <= 0)
        return MediaResult::success();
    return put(bytes, frames);
}

MediaResult AiffWriter::write(const std::int32_t* in, std::int64_t frames)
{
    if (!out_.isOpen())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("AIFF writer is not open"));
    if (frames <= 0)
        return MediaResult::success();
    const int bytes = sampleSize_ / 8;
    const std::int64_t n = frames * channels_;
    buffer_.resize(std::size_t(n * bytes));
    unsigned char* o = buffer_.data();
    for (std::int64_t i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint32_t>(in[i]);
        // Takes bytes from the top, so the input must be left-justified. 0x12345678 gives 12 34 in
        // a 16-bit file and 12 34 56 in a 24-bit one; the lower bits are dropped without rounding.
        for (int b = 0; b < bytes; ++b)
            *o++ = static_cast<unsigned char>(v >> (24 - 8 * b));
    }
    return put(frames);
}

MediaResult AiffWriter::finish()
{
    if (!out_.isOpen())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("AIFF writer is not open"));
    const std::int64_t data = frames_ * channels_ * (sampleSize_ / 8);
    // Three frames of 8-bit mono are 3 bytes and need one zero to reach an even length. It is
    // appended without touching frames_, so the header still says 3 frames.
    if (data & 1) {
        const unsigned char zero = 0;
        if (!out_.write(&zero, 1))
            return out_.writeError();
    }
    // Must come before commit, as the header on disk still has the zero counts from open.
    if (!writeHeader())
        return out_.writeError();
    return out_.commit();
}

}  // namespace fw
