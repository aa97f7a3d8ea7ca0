/*
 * Opens media files and decoders through FFmpeg and writes output files so that a destination only
 * ever appears whole. Writing goes to a temporary file beside the destination; muxer output
 * reaches it through a custom I/O context whose callbacks end in one write routine. The first
 * write error is kept and stops later writes through that routine, so callers may check once at
 * the end. The expected order is open, attach or direct writes, the trailer, release of the muxer,
 * then commit, which renames the file into place; without a commit the temporary file is removed.
 */
#include "framework/media/FFmpegCommon.h"

#include "framework/media/LeftoverParts.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

QString averrorText(int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, buf, sizeof buf) < 0)
        return QStringLiteral("FFmpeg error %1").arg(code);
    return QString::fromUtf8(buf);
}

// For example, -28 gives 28, which is ENOSPC on Linux, while AVERROR_EOF lies far below -4096 and
// gives 0, as does a code of zero or more.
int MediaResult::systemError() const
{
    // AVERROR(e) is -e for system errors; FFmpeg's own codes are tags far below.
    return code < 0 && code > -4096 ? AVUNERROR(code) : 0;
}

}  // namespace fw

namespace fw::av {

void OutputFormatDeleter::operator()(AVFormatContext* c) const
{
    if (!c)
        return;
    // Closes only what openOutput opened with avio_open. A context attached to an OutputFile
    // carries the custom I/O flag, and its pb belongs to that object, which frees it itself.
    if (c->oformat && !(c->oformat->flags & AVFMT_NOFILE) && !(c->flags & AVFMT_FLAG_CUSTOM_IO) && c->pb)
        avio_closep(&c->pb);
    avformat_free_context(c);
}

namespace {

// The libraries report through our own errors; their console chatter helps no user.
void quietLibraries()
{
    // The static's initializer runs once per process, even when several threads open files at the
    // same time.
    static const bool done = [] {
        av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    (void)done;
}

}  // namespace

InputFormatPtr openInput(const QString& path, int* error)
{
    quietLibraries();
    // Regular files only: the demuxers would wait for ever on a FIFO or a device.
    struct stat st {};
    const QByteArray local = QFile::encodeName(path);
    // A path that cannot be examined goes on to avformat_open_input, which then reports the error.
    if (::stat(local.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error)
            *error = AVERROR(S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
        return {};
    }
    AVFormatContext* raw = nullptr;
    // "file:" first, so that a colon in a file name never reads as a protocol.
    const QByteArray name = "file:" + path.toUtf8();
    // Paths come from users and from project data: only local files, never a network address or another
    // protocol (concat:, subfile:, http:...) hidden in a stored path.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int r = avformat_open_input(&raw, name.constData(), nullptr, &options);
    // avformat_open_input leaves the options it did not use in the dictionary, so it is freed
    // whether or not the open succeeded. On failure FFmpeg frees the context itself, which is why
    // raw needs no cleanup.
    av_dict_free(&options);
    if (r < 0) {
        if (error)
            *error = r;
        return {};
    }
    InputFormatPtr in(raw);
    r = avformat_find_stream_info(in.get(), nullptr);
    if (r < 0) {
        if (error)
            *error = r;
        return {};
    }
    return in;
}

OutputFormatPtr openOutput(const QString& path, const char* formatName, int* error)
{
    quietLibraries();
    AVFormatContext* raw = nullptr;
    const QByteArray name = path.toUtf8();
    int r = avformat_alloc_output_context2(&raw, nullptr, formatName, name.constData());
    if (r < 0 || !raw) {
        if (error)
            *error = r < 0 ? r : AVERROR(ENOMEM);
        return {};
    }
    // Owned from here on, so a failed avio_open below frees the context; pb is then null and the
    // deleter closes nothing.
    OutputFormatPtr out(raw);
    if (!(out->oformat->flags & AVFMT_NOFILE)) {
        r = avio_open(&out->pb, name.constData(), AVIO_FLAG_WRITE);
        if (r < 0) {
            if (error)
                *error = r;
            return {};
        }
    }
    return out;
}

CodecContextPtr openDecoder(AVFormatContext* in, int index, int* error)
{
    if (!in || index < 0 || index >= int(in->nb_streams)) {
        if (error)
            *error = AVERROR(EINVAL);
        return CodecContextPtr();
    }
    return openDecoder(in->streams[index], error);
}

CodecContextPtr openDecoder(const AVStream* stream, int* error)
{
    auto fail = [error](int r) {
        if (error)
            *error = r;
        return CodecContextPtr();
    };
    if (!stream)
        return fail(AVERROR(EINVAL));
    return openDecoder(stream->codecpar, stream->time_base, error);
}

// The other two overloads end here. The context returned is already open, and a failure at any
// step frees it through its smart pointer.
CodecContextPtr openDecoder(const AVCodecParameters* par, AVRational timeBase, int* error)
{
    auto fail = [error](int r) {
        if (error)
            *error = r;
        return CodecContextPtr();
    };
    if (!par)
        return fail(AVERROR(EINVAL));
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec)
        return fail(AVERROR_DECODER_NOT_FOUND);
    CodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx)
        return fail(AVERROR(ENOMEM));
    int r = avcodec_parameters_to_context(ctx.get(), par);
    if (r < 0)
        return fail(r);
    // The codec parameters carry no time base, so the decoder is told separately in what unit
    // packet timestamps count.
    ctx->pkt_timebase = timeBase;
    r = avcodec_open2(ctx.get(), codec, nullptr);
    if (r < 0)
        return fail(r);
    return ctx;
}

}  // namespace fw::av


namespace fw::av {

namespace {

// Test limit as a file position, not a count of bytes written; negative means no limit.
std::atomic<std::int64_t> gFailAfter{-1};
std::atomic<int> gFailErrno{ENOSPC};

// The mask can only be read by setting it, which affects the whole process for a moment, so it is
// done once and kept. It is needed because mkostemps creates files with mode 0600: with a mask of
// 022 the output gets 0666 & ~022 = 0644, as an ordinarily created file would.
mode_t currentUmask()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return mask;
}

}  // namespace

MediaResult finishOutput(OutputFormatPtr& out, OutputFile& file, const QString& destination)
{
    const int code = av_write_trailer(out.get());
    // Checked before the trailer's own code, since the file holds the errno of the first failed
    // write and can tell a full disk from other failures.
    if (file.errorCode())
        return file.writeError();
    if (code < 0)
        return MediaResult::failure(MediaError::ConversionFailed,
                                    QStringLiteral("Cannot finish %1 (%2)").arg(destination, averrorText(code)), code);
    out.reset();  // the muxer is done with the file before it is renamed into place
    return file.commit();
}

MediaResult writeFailure(int errnoValue, const QString& path)
{
    const QString why = QString::fromLocal8Bit(std::strerror(errnoValue));
    // Disk full, quota used up and file size limit reached all count as lack of space.
    if (errnoValue == ENOSPC || errnoValue == EDQUOT || errnoValue == EFBIG)
        return MediaResult::failure(MediaError::DiskFull,
                                    QStringLiteral("Not enough space to write %1 (%2)").arg(path, why), errnoValue);
    return MediaResult::failure(MediaError::WriteFailed, QStringLiteral("Cannot write %1 (%2)").arg(path, why),
                                errnoValue);
}

void OutputFile::failWritesAfterForTest(std::int64_t bytes, int errnoValue)
{
    gFailErrno = errnoValue;
    gFailAfter = bytes;
}

OutputFile::~OutputFile() { discard(); }

MediaResult OutputFile::open(const QString& destination)
{
    discard();
    destination_ = destination;
    errno_ = 0;
    size_ = position_ = reserved_ = 0;
    const QFileInfo info(destination);
    if (destination.isEmpty() || info.fileName().isEmpty())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("No destination file given"));
    if (info.isDir())
        return MediaResult::failure(MediaError::WriteFailed,
                                    QStringLiteral("Cannot write %1 (it is a folder)").arg(destination), EISDIR);
    removeLeftoverParts(info.absolutePath());
    // Placed in the destination's own folder so that the final rename stays within one file
    // system. For /a/b.mp4 the template is /a/.b.mp4-XXXXXX.part; the 5 passed below is the length
    // of ".part", which mkostemps leaves as it is.
    QByteArray templ = QFile::encodeName(info.absolutePath() + QLatin1String("/.") + info.fileName() +
                                         QLatin1String("-XXXXXX.part"));
    const int fd = ::mkostemps(templ.data(), 5, O_CLOEXEC);
    if (fd < 0)
        return writeFailure(errno, destination);
    // Held while the file is written: a later writer into this folder leaves it alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // Listed for the next start, which removes it if this run is killed before it is done with it.
    noteWritingFolder(info.absolutePath());
    ::fchmod(fd, 0666 & ~currentUmask());
    fd_ = fd;
    tempPath_ = QFile::decodeName(templ);
    return MediaResult::success();
}

bool OutputFile::rawWrite(const void* data, std::size_t size)
{
    if (fd_ < 0) {
        if (!errno_)
            errno_ = EBADF;
        return false;
    }
    // After a first failure nothing more is written, so errno_ keeps the original cause until the
    // next open.
    if (errno_)
        return false;
    const auto* p = static_cast<const char*>(data);
    // pwrite may take less than asked, so the loop goes on with the rest. With a test limit of
    // 100, position 90 and 30 bytes to write, the first turn writes 10 and the second fails at
    // 100.
    while (size > 0) {
        std::size_t n = size;
        const std::int64_t limit = gFailAfter.load(std::memory_order_relaxed);
        if (limit >= 0) {
            if (position_ >= limit) {
                errno_ = gFailErrno;
                return false;
            }
            n = std::min<std::size_t>(n, std::size_t(limit - position_));
        }
        const ssize_t w = ::pwrite(fd_, p, n, position_);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            errno_ = errno;
            return false;
        }
        // Taken as a full disk; retrying a write that makes no progress could loop for ever.
        if (w == 0) {
            errno_ = ENOSPC;
            return false;
        }
        p += w;
        size -= std::size_t(w);
        position_ += w;
        // The highest end reached, so going back to rewrite a header does not shrink the recorded
        // size.
        size_ = std::max(size_, position_);
    }
    return true;
}

bool OutputFile::write(const void* data, std::size_t size) { return rawWrite(data, size); }

void OutputFile::reserve(std::int64_t bytes)
{
    // Requests that would not lengthen the file are skipped. A failed fallocate is no error:
    // writing goes on without the reservation.
    if (fd_ < 0 || bytes <= std::max(size_, reserved_)) return;
    // The file takes that length at once; the commit cuts it back to what was written.
    if (::fallocate(fd_, 0, 0, off_t(bytes)) == 0) reserved_ = bytes;
}

// The write position is put back even on failure, so sequential writing goes on where it was. A
// block reaching past the end still raises size_.
bool OutputFile::writeAt(std::int64_t position, const void* data, std::size_t size)
{
    const std::int64_t saved = position_;
    position_ = position;
    const bool ok = rawWrite(data, size);
    position_ = saved;
    return ok;
}

// Touches no member: position_, size_ and errno_ stay as they are, so a failure shows only in the
// return value. Under a test limit a block crossing it is refused whole, where rawWrite would
// write the part before it.
bool OutputFile::writePlaced(std::int64_t position, const void* data, std::size_t size) const
{
    if (fd_ < 0 || position < 0) return false;
    const std::int64_t limit = gFailAfter.load(std::memory_order_relaxed);
    if (limit >= 0 && position + std::int64_t(size) > limit) return false;
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t w = ::pwrite(fd_, p, size, position);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        size -= std::size_t(w);
        position += w;
    }
    return true;
}

// rawWrite writes everything or fails, so the muxer sees either the full size or a negative error
// code, never a short count.
int OutputFile::aviowrite(void* opaque, std::uint8_t* buf, int size)
{
    auto* self = static_cast<OutputFile*>(opaque);
    if (!self->rawWrite(buf, std::size_t(size)))
        return AVERROR(self->errno_ ? self->errno_ : EIO);
    return size;
}

// Only moves position_, which the next pwrite uses; the descriptor's own offset plays no part.
// AVSEEK_SIZE asks for the size and moves nothing, and AVSEEK_FORCE is a flag masked off before
// the choice.
std::int64_t OutputFile::avioseek(void* opaque, std::int64_t offset, int whence)
{
    auto* self = static_cast<OutputFile*>(opaque);
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return self->size_;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += self->position_;
        break;
    case SEEK_END:
        offset += self->size_;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0)
        return AVERROR(EINVAL);
    self->position_ = offset;
    return offset;
}

// Created on first use and then shared by later calls. The context holds this object's address for
// its callbacks, so the object must stay in place while the context exists.
AVIOContext* OutputFile::avio()
{
    if (avio_ || fd_ < 0)
        return avio_;
    constexpr int kBuffer = 1 << 18;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
    if (!buffer)
        return nullptr;
    avio_ = avio_alloc_context(buffer, kBuffer, 1, this, nullptr, &OutputFile::aviowrite, &OutputFile::avioseek);
    // The context takes over the buffer only once it has been created.
    if (!avio_)
        av_free(buffer);
    return avio_;
}

bool OutputFile::attach(AVFormatContext* out)
{
    if (!out || !avio())
        return false;
    out->pb = avio_;
    // Tells OutputFormatDeleter to leave pb alone. The format context must still be released
    // before commit or discard frees the I/O context it points to.
    out->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The format context frees its url with FFmpeg's allocator, hence av_strdup for the
    // replacement.
    av_freep(&out->url);
    out->url = av_strdup(QFile::encodeName(destination_).constData());
    return out->url != nullptr;
}

MediaResult OutputFile::writeError() const
{
    return writeFailure(errno_ ? errno_ : EIO, destination_);
}

MediaResult OutputFile::commit()
{
    if (fd_ < 0)
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Output file is not open"));
    // The last buffered bytes reach the file only here, through aviowrite, so this must come
    // before the size is used and errno_ is checked.
    if (avio_) {
        avio_flush(avio_);
        if (avio_->error < 0 && !errno_)
            errno_ = EIO;
    }
    // With 1000 bytes reserved and 600 written, the file is cut to 600; otherwise it would end in
    // zeros.
    if (reserved_ > size_ && ::ftruncate(fd_, off_t(size_)) != 0 && !errno_) errno_ = errno;
    if (errno_) {
        const MediaResult r = writeError();
        discard();
        return r;
    }
    // close can report a write error that was delayed until now. The descriptor is given up either
    // way, so fd_ is cleared before discard could close it again.
    if (::close(fd_) != 0) {
        errno_ = errno;
        fd_ = -1;
        const MediaResult r = writeError();
        discard();
        return r;
    }
    fd_ = -1;
    const QByteArray from = QFile::encodeName(tempPath_);
    const QByteArray to = QFile::encodeName(destination_);
    // Replaces an existing destination in one step. Until this succeeds the old file is untouched,
    // and on failure the temporary one is removed.
    if (::rename(from.constData(), to.constData()) != 0) {
        errno_ = errno;
        const MediaResult r = writeError();
        discard();
        return r;
    }
    // With the path empty, a later discard, such as the destructor's, has nothing to unlink.
    tempPath_.clear();
    if (avio_) {
        av_freep(&avio_->buffer);
        avio_context_free(&avio_);
    }
    return MediaResult::success();
}

// Drops the I/O context without flushing, so buffered bytes are lost on purpose along with the
// temporary file. Each part is cleared once released, which makes repeated calls harmless.
void OutputFile::discard()
{
    if (avio_) {
        // avio_context_free does not free the buffer. It is taken from the context because FFmpeg
        // may have replaced the one first allocated.
        av_freep(&avio_->buffer);
        avio_context_free(&avio_);
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.isEmpty()) {
        ::unlink(QFile::encodeName(tempPath_).constData());
        tempPath_.clear();
    }
}

}  // namespace fw::av
