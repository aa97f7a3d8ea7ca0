// Binary and text streams: byte order on disk, positions and the end, buffering across a large file, Mac Roman,
// and line endings.

#include "framework/core/MemoryBlock.h"
#include "framework/io/BinaryStream.h"
#include "framework/io/FolderItem.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"
#include "support/TestEnv.h"

#include <cmath>
#include <QStringList>

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The tests write through the streams and compare the bytes found on disk or in memory, then
// mostly read them back through the streams as well. The first check matters on its own: a writer
// and a reader with the same mistake in byte order or encoding would still agree with each other.
class StreamTest : public orvtest::TempHomeTest {
protected:
    static QByteArray readFile(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        const std::string s(std::istreambuf_iterator<char>(in), {});
        // The size is passed along because the data holds zero bytes, at which a plain C string
        // would end.
        return QByteArray(s.data(), qsizetype(s.size()));
    }
};

}  // namespace

TEST_F(StreamTest, NumbersAreWrittenBigEndianUnlessToldOtherwise)
{
    struct Case {
        bool little;
        QByteArray expected;
    };
    // The fields follow the writes below: one byte for -1, then 2, 4 and 8 byte integers, then the
    // IEEE forms of 1.0f (3f800000) and -2.0 (c000000000000000). Little-endian turns each number
    // round by itself, not the file as a whole, and the single byte ff is the same in both.
    const Case cases[] = {
        {false, QByteArray::fromHex("ff" "1234" "12345678" "0102030405060708" "3f800000" "c000000000000000")},
        {true, QByteArray::fromHex("ff" "3412" "78563412" "0807060504030201" "0000803f" "00000000000000c0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.little);
        const fs::path p = scratch() / "n.bin";
        {
            // The inner block ends the writer's life, so that whatever it still buffers is on disk
            // before the file is read.
            auto s = fw::BinaryStream::Create(p);
            ASSERT_TRUE(s);
            s->LittleEndian = c.little;
            s->WriteInt8(-1);
            s->WriteUInt16(0x1234);
            s->WriteInt32(0x12345678);
            s->WriteUInt64(0x0102030405060708ULL);
            s->WriteSingle(1.0f);
            s->WriteDouble(-2.0);
        }
        EXPECT_EQ(readFile(p).toHex(), c.expected.toHex());
        auto r = fw::BinaryStream::Open(p);
        ASSERT_TRUE(r);
        // Nothing in the file records the byte order: the reader has to be told the same one as
        // the writer, before its first number.
        r->LittleEndian = c.little;
        EXPECT_EQ(r->ReadInt8(), -1);
        EXPECT_EQ(r->ReadUInt16(), 0x1234);
        EXPECT_EQ(r->ReadInt32(), 0x12345678);
        EXPECT_EQ(r->ReadUInt64(), 0x0102030405060708ULL);
        EXPECT_EQ(r->ReadSingle(), 1.0f);
        EXPECT_EQ(r->ReadDouble(), -2.0);
        // The end is reached as soon as the last byte is consumed; no failed read is needed to
        // notice it.
        EXPECT_TRUE(r->EOF_());
    }
}

TEST_F(StreamTest, ReadingPastTheEndReturnsWhatIsThereAndSetsEof)
{
    auto s = fw::BinaryStream::fromBytes(QByteArray::fromHex("0102030405"));
    EXPECT_EQ(s->Length(), 5);
    EXPECT_FALSE(s->EOF_());
    EXPECT_EQ(s->ReadInt16(), 0x0102);
    EXPECT_EQ(s->Position(), 2);
    EXPECT_EQ(s->ReadInt32(), 0);  // only 3 bytes left: no number
    EXPECT_TRUE(s->EOF_());
    // The short read used up the three bytes it could not make a number of: the position goes from
    // 2 to 5, not back to 2. The 0 it returned looks like a real value, so a caller has to check
    // the end or the length.
    EXPECT_EQ(s->Position(), 5);
    EXPECT_EQ(s->ReadUInt8(), 0);
    EXPECT_EQ(s->Read(10), QByteArray());
    // Moving back clears the end, and Read(10) then gives the two bytes left, where a number would
    // have given 0.
    s->setPosition(3);
    EXPECT_FALSE(s->EOF_());
    EXPECT_EQ(s->Read(10), QByteArray::fromHex("0405"));
    EXPECT_TRUE(s->EOF_());
    // A negative position is brought up to the start.
    s->setPosition(-4);
    EXPECT_EQ(s->Position(), 0);
    s->setPosition(100);
    EXPECT_TRUE(s->EOF_());
    EXPECT_EQ(s->ReadDouble(), 0.0);
}

TEST_F(StreamTest, WritesOverMemoryAndPastTheEndFillWithZeros)
{
    QByteArray bytes;
    {
        // The stream works on the caller's own array through the pointer, so the array has to
        // outlive it.
        fw::BinaryStream s(&bytes);
        s.WriteUInt16(0xABCD);
        s.setPosition(4);
        s.WriteUInt8(0x7F);
        s.setPosition(0);
        EXPECT_EQ(s.ReadUInt16(), 0xABCD);
    }
    // The number fills bytes 0 and 1, the jump to 4 leaves bytes 2 and 3 to be filled with zeros,
    // and 7f lands at byte 4.
    EXPECT_EQ(bytes.toHex(), "abcd00007f");

    fw::MemoryBlock mb(2);
    fw::BinaryStream m(&mb);
    m.LittleEndian = true;
    m.WriteInt32(-2);
    // The block was made with 2 bytes, and writing a 4-byte number enlarged it. In two's
    // complement -2 is fffffffe, stored low byte first as feffffff.
    EXPECT_EQ(mb.Size(), 4);
    EXPECT_EQ(mb.toByteArray().toHex(), "feffffff");
    m.setPosition(0);
    EXPECT_EQ(m.ReadInt32(), -2);
}

TEST_F(StreamTest, BufferedFileReadsAndWritesAgreeAcrossBufferEdges)
{
    const fs::path p = scratch() / "big.bin";
    constexpr int n = 300000;  // several buffers of 32-bit numbers
    {
        auto w = fw::BinaryStream::Create(p);
        ASSERT_TRUE(w);
        for (int i = 0; i < n; ++i)
            w->WriteInt32(i * 7);
        // Asked while the writer is still open, the length has to count all 1200000 bytes,
        // including those that may not have left the buffer.
        EXPECT_EQ(w->Length(), 4 * n);
    }
    EXPECT_EQ(fs::file_size(p), 4u * n);
    auto rw = fw::BinaryStream::Open(p, true);
    ASSERT_TRUE(rw);
    // Mismatches are added up and checked once, since an expectation per number could print 300000
    // failures.
    std::int64_t bad = 0;
    for (int i = 0; i < n; ++i)
        bad += rw->ReadInt32() != i * 7;
    EXPECT_EQ(bad, 0);
    EXPECT_TRUE(rw->EOF_());
    // Patch values here and there, straddling a buffer edge, and read them back through the same stream.
    for (std::int64_t at : {std::int64_t(0), std::int64_t(65534), std::int64_t(4 * n - 4)}) {
        // The four bytes at 65534 run to 65537 and so cross 65536, while the patch at 4n - 4
        // covers the last number exactly and leaves the length as it was.
        rw->setPosition(at);
        rw->WriteUInt32(0xDEADBEEF);
    }
    rw->setPosition(65534);
    EXPECT_EQ(rw->ReadUInt32(), 0xDEADBEEFu);
    rw->setPosition(4 * n);
    rw->WriteInt16(5);  // grows the file
    EXPECT_EQ(rw->Length(), 4 * n + 2);
    rw->Close();
    // A closed stream answers with 0 and sets an error code; it does not throw, so the value alone
    // does not tell.
    EXPECT_EQ(rw->ReadInt32(), 0);
    EXPECT_NE(rw->LastErrorCode(), 0);

    const QByteArray disk = readFile(p);
    ASSERT_EQ(disk.size(), 4 * n + 2);
    EXPECT_EQ(disk.mid(0, 4).toHex(), "deadbeef");
    EXPECT_EQ(disk.mid(65534, 4).toHex(), "deadbeef");
    EXPECT_EQ(disk.right(2).toHex(), "0005");

    auto ro = fw::BinaryStream::Open(p);
    // Open without its second argument allows reading only. The write returns normally, and the
    // refusal shows in LastErrorCode alone.
    ro->WriteInt32(1);
    EXPECT_NE(ro->LastErrorCode(), 0);  // read-only
    EXPECT_FALSE(fw::BinaryStream::Open(scratch() / "missing"));
}

TEST_F(StreamTest, PStringsAndMacRomanBothWays)
{
    const QString accents = QString::fromUtf8("éèàçÉÜ ñ œ ™ € π");
    const QByteArray mac = fw::encodeText(accents, fw::TextEncoding::MacRoman);
    // Where char is signed, 0x8E is negative and would not equal the positive constant without the
    // cast.
    EXPECT_EQ(static_cast<unsigned char>(mac[0]), 0x8E);  // é
    EXPECT_EQ(mac.toHex(), QByteArray("8e8f888d83862096" "20cf20aa20db20b9"));
    EXPECT_EQ(fw::decodeText(mac, fw::TextEncoding::MacRoman), accents);
    // Every upper byte maps to a distinct character and back.
    QByteArray all;
    for (int b = 0x80; b <= 0xFF; ++b)
        all += char(b);
    EXPECT_EQ(fw::encodeText(fw::decodeText(all, fw::TextEncoding::MacRoman), fw::TextEncoding::MacRoman), all);
    // A character that Mac Roman lacks becomes a question mark, so encoding such text cannot be
    // undone.
    EXPECT_EQ(fw::encodeText(QString::fromUtf8("日"), fw::TextEncoding::MacRoman), "?");

    auto s = fw::BinaryStream::fromBytes({});
    s->WritePString(QString::fromUtf8("Mélodie"));
    s->WritePString(QString(300, 'x'));
    // One length byte, 07, then seven Mac Roman bytes with é as the single byte 8e. The length
    // counts encoded bytes; in UTF-8 the same word would take eight.
    EXPECT_EQ(s->Bytes().left(8).toHex(), "074d8e6c6f646965");
    s->setPosition(0);
    EXPECT_EQ(s->ReadPString(), QString::fromUtf8("Mélodie"));
    // The length byte can say 255 at most, so the 300 letters were cut. The end reached just after
    // shows that the other 45 were not left in the stream, where they would be taken for the next
    // string.
    EXPECT_EQ(s->ReadPString().size(), 255);
    EXPECT_TRUE(s->EOF_());
    EXPECT_EQ(s->ReadPString(), "");
}

TEST_F(StreamTest, ReadLineAcceptsCrLfAndCrlfMixed)
{
    fw::TextInputStream in(QByteArray("\xEF\xBB\xBFun\rdeux\ntrois\r\n\r\nsix\r"
                                      "dernier"));
    QStringList lines;
    while (!in.EOF_())
        lines << in.ReadLine();
    // \r\n counts as one ending, so "trois\r\n\r\n" yields a single empty line after "trois". The
    // last line has no ending and is still returned, and the byte-order mark is dropped.
    EXPECT_EQ(lines, QStringList({"un", "deux", "trois", "", "six", "dernier"}));
    EXPECT_EQ(in.ReadLine(), "");

    fw::TextInputStream mac(QByteArray("caf\x8e\rsuite"), fw::TextEncoding::MacRoman);
    EXPECT_EQ(mac.ReadLine(), QString::fromUtf8("café"));
    // The encoding can change between reads: what was read stays as decoded, and the rest
    // continues from the same position.
    mac.Encoding = fw::TextEncoding::UTF8;
    EXPECT_EQ(mac.ReadAll(), "suite");
    EXPECT_TRUE(mac.EOF_());

    fw::TextInputStream chars(QByteArray("héllo"));
    // The count is in characters, not bytes: "hé" takes three bytes in UTF-8.
    EXPECT_EQ(chars.Read(2), QString::fromUtf8("hé"));
    EXPECT_EQ(chars.Read(10), "llo");

    fw::TextInputStream empty(QByteArray("\xEF\xBB\xBF"));
    // A file holding nothing but the mark has no text, so a loop on EOF_() reads no line from it.
    EXPECT_TRUE(empty.EOF_());
}

TEST_F(StreamTest, TextOutputWritesTheChosenLineEndingAndEncoding)
{
    struct Case {
        QString delimiter;
        fw::TextEncoding encoding;
        QByteArray expected;
    };
    const Case cases[] = {
        {"\n", fw::TextEncoding::UTF8, "a\xC3\xA9\nb\n"},
        {"\r", fw::TextEncoding::MacRoman, "a\x8E\rb\r"},
        {"\r\n", fw::TextEncoding::UTF8, "a\xC3\xA9\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        const fs::path p = scratch() / "t.txt";
        auto out = fw::TextOutputStream::Create(p);
        ASSERT_TRUE(out);
        // Both settings are plain fields set after Create, and have to be in place before the
        // first write they should apply to.
        out->Delimiter = c.delimiter;
        out->Encoding = c.encoding;
        out->WriteLine(QString::fromUtf8("aé"));
        out->Write("b");
        // Without text, WriteLine writes the delimiter alone, which here ends the line begun by
        // Write("b").
        out->WriteLine();
        ASSERT_TRUE(out->Close());
        EXPECT_EQ(readFile(p), c.expected);
    }
    auto def = fw::TextOutputStream::Create(scratch() / "d.txt");
    EXPECT_EQ(def->Delimiter, "\n");
    def->Write(QString::fromUtf8("é"));
    def->Close();
    EXPECT_EQ(readFile(scratch() / "d.txt"), "\xC3\xA9");  // no byte-order mark unless written
}

namespace {

// A FIFO, a device or a folder where a file is expected: refused at once with its own code, so that the
// program can say which file is wrong instead of waiting for ever on it.
TEST_F(StreamTest, OnlyRegularFilesOpen)
{
    const fs::path tube = scratch() / "tube";
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
    // stream that opened it that way would hang the test and not merely fail it.
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    for (const fs::path& p : {tube, fs::path("/dev/zero"), scratch()}) {
        SCOPED_TRACE(p.string());
        // Set back to 0 for each path, so that a code left by the one before cannot satisfy the
        // check.
        int e = 0;
        EXPECT_EQ(fw::BinaryStream::Open(p, false, &e), nullptr);
        EXPECT_NE(e, 0);
        EXPECT_EQ(fw::BinaryStream::Create(p, &e), nullptr);
        EXPECT_EQ(fw::TextInputStream::Open(p, &e), nullptr);
    }
    const fw::FolderItem item(tube);
    // The pipe exists without being a regular file, so Exists() alone does not tell that an item
    // can be opened.
    EXPECT_TRUE(item.Exists());
    EXPECT_FALSE(item.RegularFile());
    EXPECT_EQ(item.OpenAsBinaryFile(), nullptr);
    // The item is const and still records the error of the call just made on it, so the code has
    // to be read before another operation replaces it.
    EXPECT_EQ(item.LastErrorCode(), fw::FolderItem::NotAFile);
    EXPECT_EQ(item.OpenAsTextFile(), nullptr);
    EXPECT_EQ(item.LastErrorCode(), fw::FolderItem::NotAFile);
}

}  // namespace
