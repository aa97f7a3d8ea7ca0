/*
 * Keeps a byte vector and reads or writes numbers, raw bytes and texts at offsets in it. Numbers
 * wider than a byte go through readUnsigned and writeUnsigned, the two places where the byte order
 * matters; texts become UTF-8 bytes and ignore it. Accesses by offset are checked before any byte
 * is touched, so a write that throws leaves the block unchanged. Writing does not enlarge the
 * block, so the size has to be set first.
 */
#include "framework/core/MemoryBlock.h"

#include "framework/core/Exceptions.h"

#include <bit>
#include <cstring>

namespace fw {

MemoryBlock::MemoryBlock(std::int64_t size) { setSize(size); }

MemoryBlock MemoryBlock::fromBytes(const QByteArray& bytes) {
    MemoryBlock m(bytes.size());
    // An empty vector's data() may be null, and memcpy must not get a null pointer even for zero
    // bytes.
    if (!bytes.isEmpty()) std::memcpy(m.bytes_.data(), bytes.constData(), std::size_t(bytes.size()));
    return m;
}

void MemoryBlock::setSize(std::int64_t size) {
    // Cast to an unsigned size, a negative value would turn into a huge request.
    if (size < 0) throw OutOfBoundsException(QStringLiteral("MemoryBlock size %1 is negative").arg(size));
    bytes_.resize(std::size_t(size), 0);
}

void MemoryBlock::check(std::int64_t offset, std::int64_t length) const {
    // Comparing with Size() - offset avoids the overflow that offset + length could cause. An
    // offset equal to Size() passes with length 0 only.
    if (offset < 0 || length < 0 || offset > Size() || length > Size() - offset)
        throw OutOfBoundsException(QStringLiteral("MemoryBlock access of %1 bytes at offset %2 outside its %3 bytes")
                                       .arg(length)
                                       .arg(offset)
                                       .arg(Size()));
}

std::uint8_t MemoryBlock::UInt8Value(std::int64_t offset) const {
    check(offset, 1);
    return bytes_[std::size_t(offset)];
}

void MemoryBlock::setUInt8Value(std::int64_t offset, std::uint8_t value) {
    check(offset, 1);
    bytes_[std::size_t(offset)] = value;
}

std::uint64_t MemoryBlock::readUnsigned(std::int64_t offset, int length) const {
    check(offset, length);
    const std::uint8_t* p = bytes_.data() + offset;
    // Bytes are taken from the most significant down, each pushing the earlier ones up by 8 bits:
    // 12 34 (hex) reads as 0x1234 big-endian and 0x3412 little-endian. The result is
    // zero-extended; signed readers cast it to their own width.
    std::uint64_t v = 0;
    if (little_)
        for (int i = length - 1; i >= 0; --i) v = v << 8 | p[i];
    else
        for (int i = 0; i < length; ++i) v = v << 8 | p[i];
    return v;
}

void MemoryBlock::writeUnsigned(std::int64_t offset, int length, std::uint64_t value) {
    check(offset, length);
    std::uint8_t* p = bytes_.data() + offset;
    // b runs from the lowest byte up, so big-endian fills from the end: 0x1234 in two bytes puts
    // 0x34 at p[1], then 0x12 at p[0].
    for (int i = 0; i < length; ++i) {
        const std::uint8_t b = std::uint8_t(value >> (8 * i));
        p[little_ ? i : length - 1 - i] = b;
    }
}

float MemoryBlock::SingleValue(std::int64_t offset) const {
    // The bit pattern is reinterpreted, not converted as a number: 1.0 is stored big-endian as 3F
    // 80 00 00 (hex).
    return std::bit_cast<float>(std::uint32_t(readUnsigned(offset, 4)));
}
void MemoryBlock::setSingleValue(std::int64_t offset, float v) {
    writeUnsigned(offset, 4, std::bit_cast<std::uint32_t>(v));
}
double MemoryBlock::DoubleValue(std::int64_t offset) const {
    return std::bit_cast<double>(readUnsigned(offset, 8));
}
void MemoryBlock::setDoubleValue(std::int64_t offset, double v) { writeUnsigned(offset, 8, std::bit_cast<std::uint64_t>(v)); }

QByteArray MemoryBlock::BytesValue(std::int64_t offset, std::int64_t length) const {
    check(offset, length);
    return QByteArray(reinterpret_cast<const char*>(bytes_.data() + offset), qsizetype(length));
}

void MemoryBlock::setBytesValue(std::int64_t offset, const QByteArray& bytes) {
    check(offset, bytes.size());
    if (!bytes.isEmpty()) std::memcpy(bytes_.data() + offset, bytes.constData(), std::size_t(bytes.size()));
}

QString MemoryBlock::StringValue(std::int64_t offset, std::int64_t length) const {
    return QString::fromUtf8(BytesValue(offset, length));
}

std::int64_t MemoryBlock::setStringValue(std::int64_t offset, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    setBytesValue(offset, bytes);
    // Counts bytes, not characters, so a caller can advance its offset by it; "é" counts as 2.
    return bytes.size();
}

QString MemoryBlock::CString(std::int64_t offset) const {
    // Length 0 lets an offset right at the end through, which gives an empty text.
    check(offset, 0);
    const std::uint8_t* begin = bytes_.data() + offset;
    const std::uint8_t* end = bytes_.data() + bytes_.size();
    const void* zero = begin == end ? nullptr : std::memchr(begin, 0, std::size_t(end - begin));
    const std::uint8_t* stop = zero ? static_cast<const std::uint8_t*>(zero) : end;
    return QString::fromUtf8(reinterpret_cast<const char*>(begin), qsizetype(stop - begin));
}

void MemoryBlock::setCString(std::int64_t offset, const QString& text) {
    QByteArray bytes = text.toUtf8();
    // The terminator is added before the bounds check, so "abc" needs 4 free bytes and is not
    // written without its zero.
    bytes.append('\0');
    setBytesValue(offset, bytes);
}

QString MemoryBlock::PString(std::int64_t offset) const {
    const int length = UInt8Value(offset);
    return StringValue(offset + 1, length);
}

void MemoryBlock::setPString(std::int64_t offset, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > 255)
        throw OutOfBoundsException(QStringLiteral("MemoryBlock PString of %1 bytes exceeds 255").arg(bytes.size()));
    // Covers the length byte and the text together; otherwise a text that does not fit would throw
    // after the length byte had been overwritten.
    check(offset, 1 + bytes.size());
    bytes_[std::size_t(offset)] = std::uint8_t(bytes.size());
    setBytesValue(offset + 1, bytes);
}

QByteArray MemoryBlock::toByteArray() const {
    // The bytes are copied, so later changes to the block do not show in the result.
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()), qsizetype(bytes_.size()));
}

}  // namespace fw
