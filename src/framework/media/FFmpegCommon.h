#pragma once
// Owning holders for FFmpeg objects, so every early return frees what was opened, and the error text of an
// FFmpeg result code.
//
// The program is not linked with the FFmpeg libraries: they load at the first call (FFmpegLibraries.cpp). A
// function of theirs called for the first time anywhere needs its one line there, or the link fails.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace fw {

// Readable text of an FFmpeg error code (AVERROR(...)), e.g. "No such file or directory".
QString averrorText(int code);

// What went wrong in a conversion, copy or export.
enum class MediaError {
    None,
    Unreadable,        // the source cannot be opened or is not a sound or movie
    NoSound,           // the source holds no sound (or no sample of it)
    NoVideo,           // the source holds nothing but sound where pictures are needed
    ConversionFailed,  // decoding, resampling, encoding or muxing failed
    DiskFull,          // a write failed for lack of space
    WriteFailed,       // the destination cannot be created or written
    EncoderMissing,    // no encoder for the asked format in this FFmpeg
    InvalidArgument,   // a setting out of range, or a call out of order
    Cancelled,         // the progress callback asked to stop
    SampleRate,        // the source's sound claims a rate no recording has (outside 8 to 384 kHz); code holds it
};

// Result of a media operation: an error kind, a text for the user and the underlying code (an FFmpeg
// AVERROR or an errno value; 0 when there is none).
struct MediaResult {
    MediaError error = MediaError::None;
    QString text;
    int code = 0;

    bool ok() const { return error == MediaError::None; }
    explicit operator bool() const { return ok(); }
    // The errno behind `code` (ENOENT, EACCES, ENODEV for something that is no regular file...), 0 when the
    // code is FFmpeg's own or none.
    int systemError() const;

    static MediaResult success() { return {}; }
    static MediaResult failure(MediaError e, const QString& text, int code = 0) { return {e, text, code}; }
};

// Called every chunk of work with the fraction done (0..1); returning false cancels. A cooperative thread
// yields inside it.
using MediaProgress = std::function<bool(double fraction)>;

}  // namespace fw

namespace fw::av {

using fw::averrorText;

struct InputFormatDeleter {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
// An output context also owns its file: closes the AVIOContext (unless the muxer has none or the caller gave
// its own, AVFMT_FLAG_CUSTOM_IO) and frees.
struct OutputFormatDeleter {
    void operator()(AVFormatContext* c) const;
};
struct CodecContextDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwrDeleter {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct SwsDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct FilterGraphDeleter {
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};

using InputFormatPtr = std::unique_ptr<AVFormatContext, InputFormatDeleter>;
using OutputFormatPtr = std::unique_ptr<AVFormatContext, OutputFormatDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using SwrPtr = std::unique_ptr<SwrContext, SwrDeleter>;
using SwsPtr = std::unique_ptr<SwsContext, SwsDeleter>;
using FilterGraphPtr = std::unique_ptr<AVFilterGraph, FilterGraphDeleter>;

// Allocation helpers that return empty holders on failure.
inline FramePtr makeFrame() { return FramePtr(av_frame_alloc()); }
inline PacketPtr makePacket() { return PacketPtr(av_packet_alloc()); }

// Opens `path` for reading and reads its stream information. On failure returns an empty holder and, when
// `error` is given, stores the FFmpeg code there.
InputFormatPtr openInput(const QString& path, int* error = nullptr);

// Allocates an output context for `path` (muxer chosen by `formatName`, or from the file name when empty)
// and opens its file for writing unless the muxer writes no file. Empty holder on failure, code in `error`.
OutputFormatPtr openOutput(const QString& path, const char* formatName = nullptr, int* error = nullptr);

// Opens a decoder for stream `index` of `in`, with the stream's parameters. Empty holder on failure.
CodecContextPtr openDecoder(AVFormatContext* in, int index, int* error = nullptr);
// The same for a stream (its parameters are only read, so that several threads may open decoders of it).
CodecContextPtr openDecoder(const AVStream* stream, int* error = nullptr);
// The same from parameters of the stream's (a copy, for a decoder opened while the stream is being read).
CodecContextPtr openDecoder(const AVCodecParameters* par, AVRational timeBase, int* error = nullptr);

// A destination written safely: the bytes go to a temporary file in the destination's folder, which
// `commit` renames over the destination; dropped without a commit, the temporary file is removed, so a failed
// or cancelled write never leaves a partial file. Write errors are kept (errno), ENOSPC telling a full disk.
// `avio()` gives an AVIOContext over the same file for muxers (seekable).
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file next to `destination`.
    MediaResult open(const QString& destination);
    bool isOpen() const { return fd_ >= 0; }

    // Writes all of `size` bytes; false on failure (see `errorCode`).
    bool write(const void* data, std::size_t size);
    // Writes at an absolute position without moving the append position (header patches).
    bool writeAt(std::int64_t position, const void* data, std::size_t size);
    // Writes all of `size` bytes at `position` from any thread, beside the writes of the file's own thread (the
    // kernel orders writes that overlap): the file's size, append position and error are left as they are.
    // False on failure; those bytes are then written again by the file's own road, which reports it.
    bool writePlaced(std::int64_t position, const void* data, std::size_t size) const;
    // The `size` bytes at the append position, put there by writePlaced, taken in as written.
    void adopt(std::int64_t size)
    {
        position_ += size;
        size_ = std::max(size_, position_);
    }
    std::int64_t size() const { return size_; }
    // Sets `bytes` of disk aside for what is about to be written, when the file system lends itself to it: the
    // writes then only fill blocks already there. What is left of it is given back at the commit. Nothing is
    // reported: without it the writes still go, as slowly as they would.
    void reserve(std::int64_t bytes);

    // An AVIOContext writing into this file, owned by it. Set AVFMT_FLAG_CUSTOM_IO on the format context.
    AVIOContext* avio();
    // Gives `out` this file as its AVIOContext (custom IO) and the destination's name as its URL, which some
    // muxers look at. False when out of memory.
    bool attach(AVFormatContext* out);

    // errno of the first failed write (0 when none) and the result describing it.
    int errorCode() const { return errno_; }
    MediaResult writeError() const;

    // Flushes, closes and renames the temporary file to the destination.
    MediaResult commit();
    // Closes and removes the temporary file (also done by the destructor when not committed).
    void discard();

    QString destination() const { return destination_; }
    QString temporaryPath() const { return tempPath_; }

    // Test hook: every OutputFile fails its writes with `errnoValue` once `bytes` bytes were written in
    // it; a negative `bytes` turns the failure off.
    static void failWritesAfterForTest(std::int64_t bytes, int errnoValue);

private:
    bool rawWrite(const void* data, std::size_t size);
    static int aviowrite(void* opaque, std::uint8_t* buf, int size);
    static std::int64_t avioseek(void* opaque, std::int64_t offset, int whence);

    int fd_ = -1;
    int errno_ = 0;
    std::int64_t size_ = 0;       // bytes in the file
    std::int64_t position_ = 0;   // where the next append goes (moved by AVIO seeks)
    std::int64_t reserved_ = 0;   // the file's length as `reserve` set it
    QString destination_;
    QString tempPath_;
    AVIOContext* avio_ = nullptr;
};

// The end of a muxed write into `file`: the trailer written, the muxer released, then the file renamed into
// place. A failed write reports its errno, a failed trailer its FFmpeg code.
MediaResult finishOutput(OutputFormatPtr& out, OutputFile& file, const QString& destination);

// Maps a write errno to the error kind and text for `path`.
MediaResult writeFailure(int errnoValue, const QString& path);

}  // namespace fw::av
