/*
 * Parses an AIFF or AIFF-C header into plain fields, then reads sample frames at any position.
 * open walks the chunks, checks the format and sets the frame count last. Each read goes through
 * readRaw, which clips the range and fills raw_, and then converts the bytes to 16-bit or float
 * values. File position and raw_ are shared by the reads, so one reader must not be used from two
 * threads at once.
 */
#include "framework/media/AiffReader.h"

#include "framework/io/OpenFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fw {

namespace {

std::uint32_t be32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint16_t be16(const unsigned char* p) { return std::uint16_t((p[0] << 8) | p[1]); }

// One sample at `p` as a left-justified signed 32-bit value.
inline std::int32_t sampleAt(const unsigned char* p, int bytes, bool little)
{
    // Bytes are gathered from the most significant down, then moved to the top of the word. That
    // puts the sign bit at bit 31, so no sign extension is needed: the 24-bit bytes 12 34 56 give
    // 0x12345600, and the 8-bit byte FF gives 0xFF000000, a negative number. bytes must be 1 to 4.
    std::uint32_t v = 0;
    if (little) {
        for (int b = bytes - 1; b >= 0; --b)
            v = (v << 8) | p[b];
    } else {
        for (int b = 0; b < bytes; ++b)
            v = (v << 8) | p[b];
    }
    return static_cast<std::int32_t>(v << (32 - 8 * bytes));
}

inline float floatAt(const unsigned char* p)
{
    const std::uint32_t v = be32(p);
    float f;
    // Copying the bits avoids the undefined behaviour of a pointer cast. NaN and infinity become
    // silence, since neither can be rounded to an integer sample.
    std::memcpy(&f, &v, sizeof f);
    return std::isfinite(f) ? f : 0.0f;
}

}  // namespace

double AiffReader::decodeExtended(const unsigned char in[10])
{
    const int exponent = ((in[0] & 0x7f) << 8) | in[1];
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa = (mantissa << 8) | in[2 + i];
    // Infinity and NaN share this exponent and both come back as NaN. The rate test in open is
    // written as a negated range, so NaN fails it too.
    if (exponent == 0x7fff)
        return std::nan("");
    if (exponent == 0 && mantissa == 0)
        return 0.0;
    // The mantissa is an integer with its top bit worth 2^63, hence the extra 63. For 44100 the
    // exponent is 16398 and the mantissa 0xAC44 followed by 48 zero bits; scaling by 2^(15 - 63)
    // gives 44100.
    const double v = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return (in[0] & 0x80) ? -v : v;
}

// Records the reason and closes the file, so isOpen is false after a failed open. It returns false
// so that open can return its result directly. Fields parsed so far keep their values until the
// next close or open.
bool AiffReader::fail(Error kind, const QString& why)
{
    errorKind_ = kind;
    error_ = QStringLiteral("%1: %2").arg(path_, why);
    file_.close();
    return false;
}

void AiffReader::close()
{
    // The error and the path are kept, so errorText still works after close; open resets them
    // itself.
    file_.close();
    channels_ = bits_ = bytes_ = 0;
    rate_ = 0;
    frames_ = dataOffset_ = 0;
    aifc_ = little_ = float_ = false;
    compression_.clear();
}

bool AiffReader::open(const QString& path)
{
    close();
    error_.clear();
    errorKind_ = Error::None;
    path_ = path;
    int err = 0;
    std::int64_t fileSize = 0;
    if (!detail::openQFile(path.toStdString(), O_RDONLY, QIODevice::ReadOnly, file_, &fileSize, &err)) {
        // With no errno to explain the failure, the text comes from QFile.
        if (err == 0)
            return fail(Error::Unreadable, file_.errorString());
        return fail(err == ENOENT                                   ? Error::Missing
                    : err == detail::kNotAFile || err == EISDIR     ? Error::NotAFile
                                                                    : Error::Unreadable,
                    QString::fromLocal8Bit(std::strerror(err)));
    }

    unsigned char head[12];
    if (file_.read(reinterpret_cast<char*>(head), 12) != 12 || std::memcmp(head, "FORM", 4) != 0)
        return fail(Error::Damaged, QStringLiteral("not an AIFF file"));
    if (std::memcmp(head + 8, "AIFF", 4) == 0)
        aifc_ = false;
    else if (std::memcmp(head + 8, "AIFC", 4) == 0)
        aifc_ = true;
    else
        return fail(Error::Damaged, QStringLiteral("not an AIFF file"));
    // Walk the chunks up to the end of FORM or of the file, whichever comes first: some writers leave a
    // wrong FORM size, and the file's end is the hard limit for every read.
    const std::int64_t formEnd = std::min<std::int64_t>(fileSize, 8 + std::int64_t(be32(head + 4)));

    bool haveComm = false, haveSsnd = false;
    std::int64_t declaredFrames = 0, ssndData = 0, ssndBytes = 0;
    compression_ = "NONE";
    std::int64_t pos = 12;
    // A chunk header takes 8 bytes; fewer than that before the end finish the walk without an
    // error.
    while (pos + 8 <= formEnd) {
        unsigned char ch[8];
        if (!file_.seek(pos) || file_.read(reinterpret_cast<char*>(ch), 8) != 8)
            return fail(Error::Damaged, QStringLiteral("cannot read chunk header"));
        const std::int64_t size = be32(ch + 4);
        const std::int64_t body = pos + 8;
        const std::int64_t available = std::max<std::int64_t>(0, fileSize - body);
        if (std::memcmp(ch, "COMM", 4) == 0) {
            // COMM holds 2 bytes of channels, 4 of frames, 2 of sample size and 10 of rate, 18 in
            // all. AIFF-C adds a 4-byte compression code, hence 22. The upper limit is the size of
            // the stack buffer below.
            if (size < 18 || (aifc_ && size < 22) || size > available || size > 4096)
                return fail(Error::Damaged, QStringLiteral("damaged COMM chunk"));
            unsigned char c[4096];
            if (file_.read(reinterpret_cast<char*>(c), size) != size)
                return fail(Error::Damaged, QStringLiteral("cannot read COMM chunk"));
            channels_ = be16(c);
            declaredFrames = be32(c + 2);
            bits_ = be16(c + 6);
            rate_ = decodeExtended(c + 8);
            if (aifc_)
                compression_ = QByteArray(reinterpret_cast<const char*>(c + 18), 4);
            haveComm = true;
        } else if (std::memcmp(ch, "SSND", 4) == 0) {
            if (size < 8 || available < 8)
                return fail(Error::Damaged, QStringLiteral("damaged SSND chunk"));
            unsigned char s[8];
            if (file_.read(reinterpret_cast<char*>(s), 8) != 8)
                return fail(Error::Damaged, QStringLiteral("cannot read SSND chunk"));
            const std::int64_t offset = be32(s);
            // The offset counts from after the chunk's own two fields. With the body at 46 and
            // offset 0, samples start at 54.
            ssndData = body + 8 + offset;
            // A truncated file holds less than the chunk says: only what is really there counts.
            ssndBytes = std::min(size, available) - 8 - offset;
            // Negative when the offset points past the chunk or past the end of a shortened file.
            if (ssndBytes < 0)
                return fail(Error::Damaged, QStringLiteral("damaged SSND chunk"));
            haveSsnd = true;
        }
        // Chunks start at even positions, so a size of 5 takes 6 bytes. The step is computed from
        // the chunk start, not from the file position, so it does not matter how much of the body
        // was read.
        pos = body + size + (size & 1);
    }
    if (!haveComm)
        return fail(Error::Damaged, QStringLiteral("no COMM chunk"));
    if (!haveSsnd)
        return fail(Error::Damaged, QStringLiteral("no SSND chunk"));

    // For plain AIFF this is still the "NONE" set before the walk.
    const QByteArray c = compression_;
    if (c == "NONE" || c == "twos" || c == "raw ") {
        little_ = false;
    } else if (c == "sowt") {
        little_ = true;
    } else if (c == "fl32" || c == "FL32") {
        float_ = true;
        // Overrides the declared size, so that bytes_ becomes 4, the width floatAt reads.
        bits_ = 32;
    } else {
        return fail(Error::Unsupported, QStringLiteral("unsupported compression \"%1\"").arg(QString::fromLatin1(c)));
    }
    // Together with the sample size test this also keeps bytesPerFrame above zero for the division
    // below.
    if (channels_ < 1 || channels_ > 64)
        return fail(Error::Unsupported, QStringLiteral("unsupported channel count %1").arg(channels_));
    if (bits_ < 1 || bits_ > 32)
        return fail(Error::Unsupported, QStringLiteral("unsupported sample size %1").arg(bits_));
    // A rate no recording has (a header claiming 1 Hz would make hours of every second) is refused.
    if (!(rate_ >= kMinimumRate && rate_ <= kMaximumRate))
        return fail(Error::SampleRate, QStringLiteral("sample rate %1 Hz outside %2..%3 Hz")
                                           .arg(rate_).arg(kMinimumRate).arg(kMaximumRate));
    // Samples fill whole bytes, so the size rounds up: 12 bits take 2 bytes, 20 bits take 3.
    bytes_ = (bits_ + 7) / 8;
    if (c == "raw ") {
        // Unsigned 8-bit samples: read as signed after flipping would need a third path; refuse clearly.
        if (bits_ != 8)
            return fail(Error::Unsupported, QStringLiteral("unsupported compression \"raw \""));
    }
    // Only whole frames count: 4003 bytes of 16-bit stereo, 4 bytes a frame, hold 1000 frames.
    // Data beyond the declared count is ignored.
    const std::int64_t present = ssndBytes / bytesPerFrame();
    if (present < declaredFrames)
        return fail(Error::Truncated,
                    QStringLiteral("truncated: %1 of %2 sample frames present").arg(present).arg(declaredFrames));
    // Set only once every check has passed. After a failed open the count is still the 0 from
    // close, so the vector reads return empty.
    frames_ = declaredFrames;
    dataOffset_ = ssndData;
    if (c == "raw ")
        compression_ = "raw ";
    return true;
}

std::int64_t AiffReader::readRaw(std::int64_t first, std::int64_t count)
{
    if (!file_.isOpen())
        return -1;
    first = std::max<std::int64_t>(0, first);
    // A range starting at or past the end gives 0 frames, which is not an error.
    count = std::min(count, frames_ - first);
    if (count <= 0)
        return 0;
    const std::int64_t bytes = count * bytesPerFrame();
    raw_.resize(std::size_t(bytes));
    if (!file_.seek(dataOffset_ + first * bytesPerFrame()) ||
        file_.read(reinterpret_cast<char*>(raw_.data()), bytes) != bytes) {
        // Unlike fail, this leaves the file open, so the caller may try another read.
        errorKind_ = Error::Unreadable;
        error_ = QStringLiteral("%1: read error (%2)").arg(path_, file_.errorString());
        return -1;
    }
    return count;
}

void AiffReader::toInt16(const unsigned char* p, std::int64_t values, int step, std::int16_t* out) const
{
    // Bytes from one wanted sample to the next. For 16-bit stereo, step 1 gives 2 and takes every
    // sample; step 2 gives 4 and stays on one channel.
    const std::ptrdiff_t pas = std::ptrdiff_t(step) * bytes_;
    if (float_) {
        // Clamping first keeps louder samples from overflowing 16 bits. 0.5 becomes 16384, and
        // -1.0 becomes -32767.
        for (std::int64_t i = 0; i < values; ++i, p += pas)
            out[i] = static_cast<std::int16_t>(std::lround(std::clamp(floatAt(p), -1.0f, 1.0f) * 32767.0f));
    } else if (bytes_ == 2 && !little_) {
        // Gives the same values as the general branch below, without building the 32-bit word.
        for (std::int64_t i = 0; i < values; ++i, p += pas)
            out[i] = static_cast<std::int16_t>(be16(p));
    } else {
        // Keeps the top 16 bits without rounding: 24-bit 0x123456 gives 0x1234, and 8-bit 0x12
        // gives 0x1200.
        for (std::int64_t i = 0; i < values; ++i, p += pas)
            out[i] = static_cast<std::int16_t>(sampleAt(p, bytes_, little_) >> 16);
    }
    // These samples are unsigned with silence at 0x80. That byte arrives here as 0x8000, and
    // flipping the top bit makes it 0.
    if (compression_ == "raw ")
        for (std::int64_t i = 0; i < values; ++i)
            out[i] = static_cast<std::int16_t>(out[i] ^ std::int16_t(0x8000));
}

std::int64_t AiffReader::readInt16(std::int64_t first, std::int64_t count, std::int16_t* out)
{
    const std::int64_t n = readRaw(first, count);
    if (n > 0)
        toInt16(raw_.data(), n * channels_, 1, out);
    return n;
}

std::int64_t AiffReader::readChannelInt16(std::int64_t first, std::int64_t count, int channel, std::int16_t* out)
{
    if (channel < 0 || channel >= channels_)
        return 0;
    const std::int64_t n = readRaw(first, count);
    // Whole frames are read, but only one channel is converted. Channel 1 of 16-bit stereo starts
    // at byte 2 and advances 4 bytes a value.
    if (n > 0)
        toInt16(raw_.data() + std::size_t(channel) * std::size_t(bytes_), n, channels_, out);
    return n;
}

std::int64_t AiffReader::readFloat(std::int64_t first, std::int64_t count, float* out)
{
    const std::int64_t n = readRaw(first, count);
    if (n <= 0)
        return n;
    const std::int64_t values = n * channels_;
    const unsigned char* p = raw_.data();
    if (float_) {
        // Float samples are passed on unclamped, so values beyond -1 to 1 reach the caller.
        for (std::int64_t i = 0; i < values; ++i, p += 4)
            out[i] = floatAt(p);
    } else {
        const bool flip = compression_ == "raw ";
        for (std::int64_t i = 0; i < values; ++i, p += bytes_) {
            std::int32_t v = sampleAt(p, bytes_, little_);
            if (flip)
                v ^= std::int32_t(0x80000000u);
            // Dividing by 2^31 maps full scale to 1: 16-bit 0x4000 is 0x40000000 here and gives
            // 0.5.
            out[i] = float(double(v) / 2147483648.0);
        }
    }
    return n;
}

std::vector<std::int16_t> AiffReader::readInt16(std::int64_t first, std::int64_t count)
{
    std::vector<std::int16_t> v;
    // Clipped before allocating, so a huge count costs no more memory than the file's own frames
    // need.
    const std::int64_t n = std::min(std::max<std::int64_t>(0, count), frames_ - std::max<std::int64_t>(0, first));
    if (n <= 0)
        return v;
    v.resize(std::size_t(n * channels_));
    const std::int64_t got = readInt16(first, n, v.data());
    // A failed read returns -1 and leaves the vector empty, as a range past the end does; only
    // error and errorText record the failure.
    v.resize(std::size_t(std::max<std::int64_t>(0, got) * channels_));
    return v;
}

std::vector<float> AiffReader::readFloat(std::int64_t first, std::int64_t count)
{
    std::vector<float> v;
    const std::int64_t n = std::min(std::max<std::int64_t>(0, count), frames_ - std::max<std::int64_t>(0, first));
    if (n <= 0)
        return v;
    v.resize(std::size_t(n * channels_));
    const std::int64_t got = readFloat(first, n, v.data());
    v.resize(std::size_t(std::max<std::int64_t>(0, got) * channels_));
    return v;
}

}  // namespace fw
