#pragma once
// Bytes read and written at a position, over a file or over bytes in memory (a QByteArray or a MemoryBlock the
// caller keeps). Numbers are big-endian unless LittleEndian is set (the original's files are PowerPC files).
// File access is buffered (64 KB), so reading a file of tens of MB a few bytes at a time stays fast.
// A read past the end returns what is there (numbers read as 0), leaves the position at the end and EOF_() true.
// Failures are reported (LastErrorCode, a null stream from the factories), never thrown.

#include "framework/io/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace fw {

class MemoryBlock;

class BinaryStream {
public:
    // Opens an existing file, for reading (and writing when writeable). Null on failure, with errno in *error.
    static std::unique_ptr<BinaryStream> Open(const std::filesystem::path& file, bool writeable = false,
                                              int* error = nullptr);
    // Creates the file, or empties an existing one, for reading and writing.
    static std::unique_ptr<BinaryStream> Create(const std::filesystem::path& file, int* error = nullptr);
    // Opens for writing at the end, creating the file when missing.
    static std::unique_ptr<BinaryStream> Append(const std::filesystem::path& file, int* error = nullptr);

    // Over the caller's bytes: writes change (and grow) them. The caller keeps them alive.
    explicit BinaryStream(QByteArray* bytes);
    explicit BinaryStream(MemoryBlock* block);
    // Over a copy of the bytes (read them; writes change the copy, see Bytes()).
    static std::unique_ptr<BinaryStream> fromBytes(const QByteArray& bytes);

    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    bool LittleEndian = false;

    std::int64_t Position() const { return pos_; }
    // Any position >= 0; writing past the end fills the gap with zeros.
    void setPosition(std::int64_t position) { pos_ = position < 0 ? 0 : position; }
    std::int64_t Length() const;
    // Truncates or extends (with zeros).
    bool setLength(std::int64_t length);
    // At or past the end. (EOF itself is a C library macro.)
    bool EOF_() const { return pos_ >= Length(); }
    bool IsWriteable() const { return writeable_; }

    std::uint8_t ReadUInt8();
    std::int8_t ReadInt8() { return static_cast<std::int8_t>(ReadUInt8()); }
    std::uint8_t ReadByte() { return ReadUInt8(); }
    std::uint16_t ReadUInt16() { return static_cast<std::uint16_t>(readNumber(2)); }
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(readNumber(2)); }
    std::int16_t ReadShort() { return ReadInt16(); }
    std::uint32_t ReadUInt32() { return static_cast<std::uint32_t>(readNumber(4)); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(readNumber(4)); }
    std::int32_t ReadLong() { return ReadInt32(); }
    std::uint64_t ReadUInt64() { return readNumber(8); }
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(readNumber(8)); }
    float ReadSingle();
    double ReadDouble();
    // Up to count bytes (fewer at the end).
    QByteArray Read(std::int64_t count);
    // count bytes decoded as text.
    QString ReadString(std::int64_t count, TextEncoding encoding = TextEncoding::UTF8);
    // A length byte and that many bytes (Mac Roman by default, as the original wrote them).
    QString ReadPString(TextEncoding encoding = TextEncoding::MacRoman);

    void WriteUInt8(std::uint8_t v) { writeNumber(v, 1); }
    void WriteInt8(std::int8_t v) { writeNumber(static_cast<std::uint8_t>(v), 1); }
    void WriteByte(std::uint8_t v) { WriteUInt8(v); }
    void WriteUInt16(std::uint16_t v) { writeNumber(v, 2); }
    void WriteInt16(std::int16_t v) { writeNumber(static_cast<std::uint16_t>(v), 2); }
    void WriteShort(std::int16_t v) { WriteInt16(v); }
    void WriteUInt32(std::uint32_t v) { writeNumber(v, 4); }
    void WriteInt32(std::int32_t v) { writeNumber(static_cast<std::uint32_t>(v), 4); }
    void WriteLong(std::int32_t v) { WriteInt32(v); }
    void WriteUInt64(std::uint64_t v) { writeNumber(v, 8); }
    void WriteInt64(std::int64_t v) { writeNumber(static_cast<std::uint64_t>(v), 8); }
    void WriteSingle(float v);
    void WriteDouble(double v);
    void Write(const QByteArray& bytes) { writeBytes(bytes.constData(), bytes.size()); }
    void Write(const QString& text, TextEncoding encoding = TextEncoding::UTF8) { Write(encodeText(text, encoding)); }
    // Texts longer than 255 bytes are cut at 255.
    void WritePString(const QString& text, TextEncoding encoding = TextEncoding::MacRoman);

    bool Flush();
    void Close();
    // 0, or the errno of the last failed read, write or flush (EBADF after Close, EACCES writing a read-only one).
    int LastErrorCode() const { return error_; }
    // The bytes of a memory stream made by fromBytes.
    const QByteArray& Bytes() const { return owned_; }

private:
    BinaryStream() = default;
    static std::unique_ptr<BinaryStream> openWith(const std::filesystem::path& file, int flags, bool writeable,
                                                  bool atEnd, int* error);
    std::int64_t readBytes(char* dst, std::int64_t n);
    void writeBytes(const char* src, std::int64_t n);
    std::uint64_t readNumber(int size);
    void writeNumber(std::uint64_t v, int size);
    bool load(std::int64_t at);

    // memory
    char* memData() const;
    std::int64_t memSize() const;
    void memResize(std::int64_t size);
    bool isMemory() const { return bytes_ || block_; }

    QByteArray* bytes_ = nullptr;
    MemoryBlock* block_ = nullptr;
    QByteArray owned_;

    // file
    int fd_ = -1;
    std::vector<char> buf_;
    std::int64_t bufStart_ = 0;
    std::int64_t bufLen_ = 0;
    std::int64_t dirtyFrom_ = -1;
    std::int64_t dirtyTo_ = -1;
    std::int64_t fileLen_ = 0;

    std::int64_t pos_ = 0;
    bool writeable_ = false;
    bool closed_ = false;
    int error_ = 0;
};

}  // namespace fw
