#pragma once
// The old framework's MemoryBlock: a resizable byte buffer read and written at byte offsets. Multi-byte values
// are big-endian by default (the byte order of the original PowerPC files); set LittleEndian to change it.
// Every access is bounds checked: reading or writing outside 0..Size()-1 throws OutOfBoundsException with the
// offset, length and size, and never touches memory outside the block. New bytes are zero.
// Texts are stored as UTF-8.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace fw {

class MemoryBlock {
public:
    explicit MemoryBlock(std::int64_t size = 0);
    static MemoryBlock fromBytes(const QByteArray& bytes);

    std::int64_t Size() const { return std::int64_t(bytes_.size()); }
    // Grows with zeros or truncates; a negative size throws OutOfBoundsException.
    void setSize(std::int64_t size);
    bool LittleEndian() const { return little_; }
    void setLittleEndian(bool little) { little_ = little; }

    int Byte(std::int64_t offset) const { return UInt8Value(offset); }
    void setByte(std::int64_t offset, int value) { setUInt8Value(offset, std::uint8_t(value)); }
    std::uint8_t UInt8Value(std::int64_t offset) const;
    void setUInt8Value(std::int64_t offset, std::uint8_t value);
    std::int8_t Int8Value(std::int64_t offset) const { return std::int8_t(UInt8Value(offset)); }
    void setInt8Value(std::int64_t offset, std::int8_t value) { setUInt8Value(offset, std::uint8_t(value)); }

    std::int16_t Short(std::int64_t offset) const { return std::int16_t(readUnsigned(offset, 2)); }
    void setShort(std::int64_t offset, std::int16_t v) { writeUnsigned(offset, 2, std::uint16_t(v)); }
    std::uint16_t UShort(std::int64_t offset) const { return std::uint16_t(readUnsigned(offset, 2)); }
    void setUShort(std::int64_t offset, std::uint16_t v) { writeUnsigned(offset, 2, v); }
    std::int32_t Long(std::int64_t offset) const { return std::int32_t(readUnsigned(offset, 4)); }
    void setLong(std::int64_t offset, std::int32_t v) { writeUnsigned(offset, 4, std::uint32_t(v)); }
    std::int32_t Int32Value(std::int64_t offset) const { return Long(offset); }
    void setInt32Value(std::int64_t offset, std::int32_t v) { setLong(offset, v); }
    std::uint32_t UInt32Value(std::int64_t offset) const { return std::uint32_t(readUnsigned(offset, 4)); }
    void setUInt32Value(std::int64_t offset, std::uint32_t v) { writeUnsigned(offset, 4, v); }
    std::int64_t Int64Value(std::int64_t offset) const { return std::int64_t(readUnsigned(offset, 8)); }
    void setInt64Value(std::int64_t offset, std::int64_t v) { writeUnsigned(offset, 8, std::uint64_t(v)); }
    std::uint64_t UInt64Value(std::int64_t offset) const { return readUnsigned(offset, 8); }
    void setUInt64Value(std::int64_t offset, std::uint64_t v) { writeUnsigned(offset, 8, v); }
    float SingleValue(std::int64_t offset) const;
    void setSingleValue(std::int64_t offset, float v);
    double DoubleValue(std::int64_t offset) const;
    void setDoubleValue(std::int64_t offset, double v);

    // `length` bytes from `offset`, read as UTF-8.
    QString StringValue(std::int64_t offset, std::int64_t length) const;
    // Writes the UTF-8 bytes of the text, no terminator; returns how many bytes were written.
    std::int64_t setStringValue(std::int64_t offset, const QString& text);
    QByteArray BytesValue(std::int64_t offset, std::int64_t length) const;
    void setBytesValue(std::int64_t offset, const QByteArray& bytes);
    // Bytes up to a zero byte (or to the end of the block when none follows).
    QString CString(std::int64_t offset) const;
    // Writes the UTF-8 bytes and a zero byte.
    void setCString(std::int64_t offset, const QString& text);
    // A length byte followed by that many bytes; a length running past the end throws.
    QString PString(std::int64_t offset) const;
    // Writes a length byte and the UTF-8 bytes; texts over 255 bytes throw OutOfBoundsException.
    void setPString(std::int64_t offset, const QString& text);

    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t* data() { return bytes_.data(); }
    QByteArray toByteArray() const;

    friend bool operator==(const MemoryBlock& a, const MemoryBlock& b) { return a.bytes_ == b.bytes_; }

private:
    void check(std::int64_t offset, std::int64_t length) const;
    std::uint64_t readUnsigned(std::int64_t offset, int length) const;
    void writeUnsigned(std::int64_t offset, int length, std::uint64_t value);

    std::vector<std::uint8_t> bytes_;
    bool little_ = false;
};

}  // namespace fw
