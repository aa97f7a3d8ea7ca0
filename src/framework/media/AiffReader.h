#pragma once
// Reads AIFF and AIFF-C files ("NONE"/"twos" big-endian, "sowt" little-endian, "fl32" float). The header is
// walked chunk by chunk (unknown chunks skipped, COMM and SSND in either order); every size is checked against
// the file, so a damaged file gives an error instead of a read past its data. Only regular files are opened,
// sample rates outside 8 to 384 kHz are refused, and so is a header that claims more sample frames than the
// file holds.

#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

namespace fw {

class AiffReader {
public:
    // Why open failed, for a message in the caller's words (errorText gives the details for the log).
    enum class Error {
        None,
        Missing,      // no such file
        NotAFile,     // a folder, a FIFO, a device
        Unreadable,   // access refused, a read that failed
        Damaged,      // no AIFF, or its chunks do not hold together
        Unsupported,  // a compression, channel count or sample size this reader does not take
        SampleRate,   // a sample rate outside kMinimumRate..kMaximumRate
        Truncated,    // fewer sample frames in the file than its header claims
    };
    static constexpr double kMinimumRate = 8000.0;
    static constexpr double kMaximumRate = 384000.0;

    AiffReader() = default;
    explicit AiffReader(const QString& path) { open(path); }

    // Parses the header; false with `errorText` set when the file is no readable AIFF.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return file_.isOpen(); }
    QString errorText() const { return error_; }
    Error error() const { return errorKind_; }

    int channels() const { return channels_; }
    double sampleRate() const { return rate_; }
    int sampleSize() const { return bits_; }          // bits per sample as declared
    int bytesPerSample() const { return bytes_; }
    std::int64_t frameCount() const { return frames_; }
    double duration() const { return rate_ > 0 ? double(frames_) / rate_ : 0.0; }
    bool isAiffC() const { return aifc_; }
    QByteArray compression() const { return compression_; }  // "NONE" for plain AIFF
    bool littleEndian() const { return little_; }
    bool isFloat() const { return float_; }
    // Where sample frame 0 starts in the file, and the bytes of one frame (for readers that go direct).
    std::int64_t dataOffset() const { return dataOffset_; }
    int bytesPerFrame() const { return bytes_ * channels_; }

    // Read interleaved frames [first, first + count) clipped to the file's frames; `out` holds
    // count * channels values. Return the frames read, or -1 on a read error (see `errorText`).
    std::int64_t readInt16(std::int64_t first, std::int64_t count, std::int16_t* out);
    std::int64_t readFloat(std::int64_t first, std::int64_t count, float* out);
    std::vector<std::int16_t> readInt16(std::int64_t first, std::int64_t count);
    // The same for one channel (0 the first): `out` holds count values, as readInt16 gives them. A channel the
    // file does not have reads nothing (0).
    std::int64_t readChannelInt16(std::int64_t first, std::int64_t count, int channel, std::int16_t* out);
    std::vector<float> readFloat(std::int64_t first, std::int64_t count);

    // The value of an 80-bit IEEE extended number, as AIFF stores its sample rate.
    static double decodeExtended(const unsigned char in[10]);

private:
    bool fail(Error kind, const QString& why);
    std::int64_t readRaw(std::int64_t first, std::int64_t count);
    // `values` samples from p, each `step` samples after the previous one, as 16-bit values.
    void toInt16(const unsigned char* p, std::int64_t values, int step, std::int16_t* out) const;

    QFile file_;
    QString path_;
    QString error_;
    Error errorKind_ = Error::None;
    int channels_ = 0;
    double rate_ = 0;
    int bits_ = 0;
    int bytes_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t dataOffset_ = 0;
    bool aifc_ = false;
    bool little_ = false;
    bool float_ = false;
    QByteArray compression_;
    std::vector<unsigned char> raw_;  // reused between reads
};

}  // namespace fw
