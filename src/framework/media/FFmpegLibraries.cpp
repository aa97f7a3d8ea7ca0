// The FFmpeg libraries are loaded when media are first used, not when the program starts: they and what they
// pull in are some 170 shared libraries, three times the start-up of the whole program to its start window.
// The program is linked against the functions below instead of the libraries; each one looks its library's
// function up the first time it is called (thread-safe) and calls it. Signatures are those of the headers
// included here: a function written differently from its declaration does not compile.
//
// A new FFmpeg function used anywhere in fw_media needs its line here (the link fails until it has one).

#include "framework/media/FFmpegLibraries.h"

#include "framework/threads/PoolThreads.h"
#include "framework/threads/WorkerPool.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavfilter/version.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavformat/version.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
#include <libavutil/version.h>
#include <libswresample/swresample.h>
#include <libswresample/version.h>
#include <libswscale/swscale.h>
#include <libswscale/version.h>
}

#define MPG123_NO_LARGENAME  // off_t is 64 bits here: the library's plain names
#include <mpg123.h>

#include <QThreadPool>

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace fw::ffmpeg {

namespace {

#define ORV_SONAME(lib, major) "lib" lib ".so." AV_STRINGIFY(major)

constexpr std::array<const char*, 7> kSonames = {
    ORV_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),         ORV_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
    ORV_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),       ORV_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    ORV_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),     ORV_SONAME("avfilter", LIBAVFILTER_VERSION_MAJOR),
    "libmpg123.so.0",
};

// libmpg123 (the MP3 decoder of a plain MP3's pieces, SoundConversion.cpp) is one small library of its own: it
// loads first, so that a conversion never waits for FFmpeg's some 170 to load.
enum Library { Avutil, Swresample, Swscale, Avcodec, Avformat, Avfilter, Mpg123 };

// A forwarder's function, found in its library when the library loads.
struct Forward {
    Forward(Library l, const char* n, void** s) : lib(l), name(n), slot(s), next(first()) { first() = this; }
    static Forward*& first()
    {
        static Forward* f = nullptr;
        return f;
    }
    Library lib;
    const char* name;
    void** slot;
    Forward* next;
};

struct Loaded {
    std::array<void*, kSonames.size()> handles{};
    std::array<std::once_flag, kSonames.size()> once;
};

Loaded& loaded()
{
    static Loaded l;
    return l;
}

}  // namespace

// Bound lazily, as a program linked with them is: resolving every function of the some 170 libraries at once
// makes the first conversion of a run wait for functions it never calls. Each library on its own, so that a
// sound's conversion does not wait for the filters and the scaler; and every function the program calls in
// it is looked up as it loads, because a lookup (dlsym) waits for any other library being loaded meanwhile.
void ensure(Library lib)
{
    Loaded& l = loaded();
    std::call_once(l.once[lib], [&l, lib] {
        // libmpg123's few relocations at once: its first calls, on the workers, then never wait for the loader
        // while FFmpeg's libraries load.
        void* h = dlopen(kSonames[lib], (lib == Mpg123 ? RTLD_NOW : RTLD_LAZY) | RTLD_LOCAL);
        if (!h) {
            // A build dependency missing at run time: nothing of the media would work.
            std::fprintf(stderr, "Orvalune: %s cannot be loaded (%s)\n", kSonames[lib], dlerror());
            std::abort();
        }
        for (Forward* f = Forward::first(); f; f = f->next) {
            if (f->lib != lib) continue;
            *f->slot = dlsym(h, f->name);
            if (!*f->slot) {
                std::fprintf(stderr, "Orvalune: %s has no %s\n", kSonames[lib], f->name);
                std::abort();
            }
        }
        l.handles[lib] = h;
    });
}

void loadDecoders()
{
    for (Library lib : {Mpg123, Avutil, Swresample, Avcodec, Avformat}) ensure(lib);
}

void load()
{
    loadDecoders();
    for (Library lib : {Swscale, Avfilter}) ensure(lib);
}

namespace {

// Starts the loading of the decoders alone (`tout` false) or of every library, on a thread of its own; a call
// asking for no more than was asked does nothing, one asking for the rest after the decoders starts another.
void chargerEnAvance(bool tout)
{
    static std::mutex garde;
    static int demande = 0;  // 1 the decoders asked for, 2 every library
    // Every loading thread started and not yet ended: the program's end waits for them all.
    struct EnCours {
        std::mutex m;
        std::condition_variable fini;
        int n = 0;
    };
    static EnCours* const enCours = new EnCours;
    const std::lock_guard<std::mutex> g(garde);
    const int voulu = tout ? 2 : 1;
    if (demande >= voulu) return;
    if (demande == 0) {
        // The program's end waits for this loading: a library loaded while the end finalises the others would
        // run the constructors of those it needs a second time (GLib's type system aborts on that).
        std::atexit([] {
            std::unique_lock<std::mutex> l(enCours->m);
            enCours->fini.wait(l, [] { return enCours->n == 0; });
        });
    }
    demande = voulu;
    {
        const std::lock_guard<std::mutex> l(enCours->m);
        ++enCours->n;
    }
    // Nothing escapes this thread's top: an exception there would end the program.
    std::thread([tout] {
        // A thread started while a library loads waits for the load (its thread-local storage is set up under
        // the loader's lock): the workers, which the conversion needs at once, are started before and kept
        // until the load has ended, and so are the threads of Qt's pool, to which the toolkit hands the larger
        // fills of a paint. Started here, not by the caller (a click's handler), which goes on meanwhile.
        WorkerPool::instance().holdThreads();
        if (QThreadPool* pool = QThreadPool::globalInstance())
            startOnPoolThreads(pool->maxThreadCount() - pool->activeThreadCount(), {});
        try {
            if (tout) load();
            else loadDecoders();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Orvalune: the media libraries did not load ahead: %s\n", e.what());
        }
        WorkerPool::instance().releaseThreads();
        {
            const std::lock_guard<std::mutex> l(enCours->m);
            --enCours->n;
        }
        enCours->fini.notify_all();
    }).detach();
}

}  // namespace

void loadAhead() { chargerEnAvance(true); }

void loadDecodersAhead() { chargerEnAvance(false); }

}  // namespace fw::ffmpeg

using PacketIo = int (*)(void*, std::uint8_t*, int);
using SeekIo = std::int64_t (*)(void*, std::int64_t, int);

// One forwarder: the library's function, found when the library loads (at the first call into it at the
// latest).
#define ORV_FORWARD(lib, ret, name, params, args)                                              \
    namespace {                                                                                \
    void* slot_##name = nullptr;                                                               \
    const fw::ffmpeg::Forward forward_##name{fw::ffmpeg::lib, #name, &slot_##name};            \
    }                                                                                          \
    extern "C" ret name params                                                                 \
    {                                                                                          \
        fw::ffmpeg::ensure(fw::ffmpeg::lib);                                                   \
        return reinterpret_cast<ret(*) params>(slot_##name) args;                              \
    }

ORV_FORWARD(Avutil, AVAudioFifo*, av_audio_fifo_alloc, (AVSampleFormat a0, int a1, int a2), (a0, a1, a2))
ORV_FORWARD(Avutil, void, av_audio_fifo_free, (AVAudioFifo* a0), (a0))
ORV_FORWARD(Avutil, int, av_audio_fifo_read, (AVAudioFifo* a0, void** a1, int a2), (a0, a1, a2))
ORV_FORWARD(Avutil, int, av_audio_fifo_size, (AVAudioFifo* a0), (a0))
ORV_FORWARD(Avutil, int, av_audio_fifo_write, (AVAudioFifo* a0, void** a1, int a2), (a0, a1, a2))
ORV_FORWARD(Avfilter, int, av_buffersink_get_frame, (AVFilterContext* a0, AVFrame* a1), (a0, a1))
ORV_FORWARD(Avfilter, int, av_buffersrc_add_frame, (AVFilterContext* a0, AVFrame* a1), (a0, a1))
ORV_FORWARD(Avutil, int, av_channel_layout_compare, (const AVChannelLayout* a0, const AVChannelLayout* a1), (a0, a1))
ORV_FORWARD(Avutil, int, av_channel_layout_copy, (AVChannelLayout* a0, const AVChannelLayout* a1), (a0, a1))
ORV_FORWARD(Avutil, void, av_channel_layout_default, (AVChannelLayout* a0, int a1), (a0, a1))
ORV_FORWARD(Avutil, int, av_channel_layout_describe, (const AVChannelLayout* a0, char* a1, size_t a2), (a0, a1, a2))
ORV_FORWARD(Avutil, void, av_channel_layout_uninit, (AVChannelLayout* a0), (a0))
ORV_FORWARD(Avformat, AVCodecID, av_codec_get_id, (const AVCodecTag* const* a0, unsigned int a1), (a0, a1))
ORV_FORWARD(Avformat, int, av_codec_get_tag2, (const AVCodecTag* const* a0, AVCodecID a1, unsigned int* a2), (a0, a1, a2))
ORV_FORWARD(Avcodec, int, av_codec_is_encoder, (const AVCodec* a0), (a0))
ORV_FORWARD(Avcodec, const AVCodec*, av_codec_iterate, (void** a0), (a0))
ORV_FORWARD(Avutil, AVRational, av_d2q, (double a0, int a1), (a0, a1))
ORV_FORWARD(Avutil, int, av_dict_copy, (AVDictionary** a0, const AVDictionary* a1, int a2), (a0, a1, a2))
ORV_FORWARD(Avutil, void, av_dict_free, (AVDictionary** a0), (a0))
ORV_FORWARD(Avutil, AVDictionaryEntry*, av_dict_get, (const AVDictionary* a0, const char* a1, const AVDictionaryEntry* a2, int a3), (a0, a1, a2, a3))
ORV_FORWARD(Avutil, int, av_dict_set, (AVDictionary** a0, const char* a1, const char* a2, int a3), (a0, a1, a2, a3))
ORV_FORWARD(Avutil, int, av_dynarray_add_nofree, (void* a0, int* a1, void* a2), (a0, a1, a2))
ORV_FORWARD(Avformat, int, av_find_best_stream, (AVFormatContext* a0, AVMediaType a1, int a2, int a3, const AVCodec** a4, int a5), (a0, a1, a2, a3, a4, a5))
ORV_FORWARD(Avutil, AVFrame*, av_frame_alloc, (), ())
ORV_FORWARD(Avutil, void, av_frame_free, (AVFrame** a0), (a0))
ORV_FORWARD(Avutil, int, av_frame_get_buffer, (AVFrame* a0, int a1), (a0, a1))
ORV_FORWARD(Avutil, int, av_frame_make_writable, (AVFrame* a0), (a0))
ORV_FORWARD(Avutil, void, av_frame_move_ref, (AVFrame* a0, AVFrame* a1), (a0, a1))
ORV_FORWARD(Avutil, void, av_frame_unref, (AVFrame* a0), (a0))
ORV_FORWARD(Avutil, void, av_free, (void* a0), (a0))
ORV_FORWARD(Avutil, void, av_freep, (void* a0), (a0))
ORV_FORWARD(Avutil, int, av_get_bytes_per_sample, (AVSampleFormat a0), (a0))
ORV_FORWARD(Avutil, const char*, av_get_sample_fmt_name, (AVSampleFormat a0), (a0))
ORV_FORWARD(Avformat, const AVOutputFormat*, av_guess_format, (const char* a0, const char* a1, const char* a2), (a0, a1, a2))
ORV_FORWARD(Avformat, AVRational, av_guess_frame_rate, (AVFormatContext* a0, AVStream* a1, AVFrame* a2), (a0, a1, a2))
ORV_FORWARD(Avformat, AVRational, av_guess_sample_aspect_ratio, (AVFormatContext* a0, AVStream* a1, AVFrame* a2), (a0, a1, a2))
ORV_FORWARD(Avformat, int, av_interleaved_write_frame, (AVFormatContext* a0, AVPacket* a1), (a0, a1))
ORV_FORWARD(Avutil, void, av_log_set_level, (int a0), (a0))
ORV_FORWARD(Avutil, void*, av_malloc, (size_t a0), (a0))
ORV_FORWARD(Avutil, void*, av_mallocz, (size_t a0), (a0))
ORV_FORWARD(Avcodec, AVPacket*, av_packet_alloc, (), ())
ORV_FORWARD(Avcodec, void, av_packet_free, (AVPacket** a0), (a0))
ORV_FORWARD(Avcodec, std::uint8_t*, av_packet_new_side_data, (AVPacket* a0, AVPacketSideDataType a1, size_t a2), (a0, a1, a2))
ORV_FORWARD(Avcodec, void, av_packet_rescale_ts, (AVPacket* a0, AVRational a1, AVRational a2), (a0, a1, a2))
ORV_FORWARD(Avcodec, void, av_packet_unref, (AVPacket* a0), (a0))
ORV_FORWARD(Avformat, int, av_read_frame, (AVFormatContext* a0, AVPacket* a1), (a0, a1))
ORV_FORWARD(Avutil, std::int64_t, av_rescale_q, (std::int64_t a0, AVRational a1, AVRational a2), (a0, a1, a2))
ORV_FORWARD(Avutil, int, av_sample_fmt_is_planar, (AVSampleFormat a0), (a0))
ORV_FORWARD(Avutil, int, av_samples_alloc_array_and_samples, (unsigned char*** a0, int* a1, int a2, int a3, AVSampleFormat a4, int a5), (a0, a1, a2, a3, a4, a5))
ORV_FORWARD(Avformat, int, av_seek_frame, (AVFormatContext* a0, int a1, std::int64_t a2, int a3), (a0, a1, a2, a3))
ORV_FORWARD(Avutil, char*, av_strdup, (const char* a0), (a0))
ORV_FORWARD(Avformat, unsigned char*, av_stream_new_side_data, (AVStream* a0, AVPacketSideDataType a1, size_t a2), (a0, a1, a2))
ORV_FORWARD(Avutil, int, av_strerror, (int a0, char* a1, size_t a2), (a0, a1, a2))
ORV_FORWARD(Avformat, int, av_write_trailer, (AVFormatContext* a0), (a0))
ORV_FORWARD(Avcodec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* a0), (a0))
ORV_FORWARD(Avcodec, const AVCodec*, avcodec_find_decoder, (AVCodecID a0), (a0))
ORV_FORWARD(Avcodec, const AVCodec*, avcodec_find_encoder, (AVCodecID a0), (a0))
ORV_FORWARD(Avcodec, const AVCodec*, avcodec_find_encoder_by_name, (const char* a0), (a0))
ORV_FORWARD(Avcodec, void, avcodec_flush_buffers, (AVCodecContext* a0), (a0))
ORV_FORWARD(Avcodec, void, avcodec_free_context, (AVCodecContext** a0), (a0))
ORV_FORWARD(Avcodec, const char*, avcodec_get_name, (AVCodecID a0), (a0))
ORV_FORWARD(Avcodec, int, avcodec_open2, (AVCodecContext* a0, const AVCodec* a1, AVDictionary** a2), (a0, a1, a2))
ORV_FORWARD(Avcodec, AVCodecParameters*, avcodec_parameters_alloc, (), ())
ORV_FORWARD(Avcodec, void, avcodec_parameters_free, (AVCodecParameters** a0), (a0))
ORV_FORWARD(Avcodec, int, avcodec_parameters_copy, (AVCodecParameters* a0, const AVCodecParameters* a1), (a0, a1))
ORV_FORWARD(Avcodec, int, avcodec_parameters_from_context, (AVCodecParameters* a0, const AVCodecContext* a1), (a0, a1))
ORV_FORWARD(Avcodec, int, avcodec_parameters_to_context, (AVCodecContext* a0, const AVCodecParameters* a1), (a0, a1))
ORV_FORWARD(Avcodec, int, avcodec_receive_frame, (AVCodecContext* a0, AVFrame* a1), (a0, a1))
ORV_FORWARD(Avcodec, int, avcodec_receive_packet, (AVCodecContext* a0, AVPacket* a1), (a0, a1))
ORV_FORWARD(Avcodec, int, avcodec_send_frame, (AVCodecContext* a0, const AVFrame* a1), (a0, a1))
ORV_FORWARD(Avcodec, int, avcodec_send_packet, (AVCodecContext* a0, const AVPacket* a1), (a0, a1))
ORV_FORWARD(Avfilter, const AVFilter*, avfilter_get_by_name, (const char* a0), (a0))
ORV_FORWARD(Avfilter, AVFilterGraph*, avfilter_graph_alloc, (), ())
ORV_FORWARD(Avfilter, int, avfilter_graph_config, (AVFilterGraph* a0, void* a1), (a0, a1))
ORV_FORWARD(Avfilter, int, avfilter_graph_create_filter, (AVFilterContext** a0, const AVFilter* a1, const char* a2, const char* a3, void* a4, AVFilterGraph* a5), (a0, a1, a2, a3, a4, a5))
ORV_FORWARD(Avfilter, void, avfilter_graph_free, (AVFilterGraph** a0), (a0))
ORV_FORWARD(Avfilter, int, avfilter_graph_parse_ptr, (AVFilterGraph* a0, const char* a1, AVFilterInOut** a2, AVFilterInOut** a3, void* a4), (a0, a1, a2, a3, a4))
ORV_FORWARD(Avfilter, AVFilterInOut*, avfilter_inout_alloc, (), ())
ORV_FORWARD(Avfilter, void, avfilter_inout_free, (AVFilterInOut** a0), (a0))
ORV_FORWARD(Avformat, int, avformat_alloc_output_context2, (AVFormatContext** a0, const AVOutputFormat* a1, const char* a2, const char* a3), (a0, a1, a2, a3))
ORV_FORWARD(Avformat, void, avformat_close_input, (AVFormatContext** a0), (a0))
ORV_FORWARD(Avformat, int, avformat_find_stream_info, (AVFormatContext* a0, AVDictionary** a1), (a0, a1))
ORV_FORWARD(Avformat, void, avformat_free_context, (AVFormatContext* a0), (a0))
ORV_FORWARD(Avformat, AVStream*, avformat_new_stream, (AVFormatContext* a0, const AVCodec* a1), (a0, a1))
ORV_FORWARD(Avformat, int, avformat_open_input, (AVFormatContext** a0, const char* a1, const AVInputFormat* a2, AVDictionary** a3), (a0, a1, a2, a3))
ORV_FORWARD(Avformat, int, avformat_query_codec, (const AVOutputFormat* a0, AVCodecID a1, int a2), (a0, a1, a2))
ORV_FORWARD(Avformat, int, avformat_seek_file, (AVFormatContext* a0, int a1, std::int64_t a2, std::int64_t a3, std::int64_t a4, int a5), (a0, a1, a2, a3, a4, a5))
ORV_FORWARD(Avformat, int, avformat_write_header, (AVFormatContext* a0, AVDictionary** a1), (a0, a1))
ORV_FORWARD(Avformat, AVIOContext*, avio_alloc_context,
            (unsigned char* a0, int a1, int a2, void* a3, PacketIo a4, PacketIo a5, SeekIo a6),
            (a0, a1, a2, a3, a4, a5, a6))
ORV_FORWARD(Avformat, int, avio_closep, (AVIOContext** a0), (a0))
ORV_FORWARD(Avformat, void, avio_context_free, (AVIOContext** a0), (a0))
ORV_FORWARD(Avformat, void, avio_flush, (AVIOContext* a0), (a0))
ORV_FORWARD(Avformat, int, avio_open, (AVIOContext** a0, const char* a1, int a2), (a0, a1, a2))
ORV_FORWARD(Swresample, int, swr_alloc_set_opts2, (SwrContext** a0, AVChannelLayout* a1, AVSampleFormat a2, int a3, AVChannelLayout* a4, AVSampleFormat a5, int a6, int a7, void* a8), (a0, a1, a2, a3, a4, a5, a6, a7, a8))
ORV_FORWARD(Swresample, int, swr_convert, (SwrContext* a0, unsigned char** a1, int a2, const unsigned char** a3, int a4), (a0, a1, a2, a3, a4))
ORV_FORWARD(Swresample, void, swr_free, (SwrContext** a0), (a0))
ORV_FORWARD(Swresample, int, swr_get_out_samples, (SwrContext* a0, int a1), (a0, a1))
ORV_FORWARD(Swresample, int, swr_init, (SwrContext* a0), (a0))
ORV_FORWARD(Swresample, int, swr_set_matrix, (SwrContext* a0, const double* a1, int a2), (a0, a1, a2))
ORV_FORWARD(Swscale, void, sws_freeContext, (SwsContext* a0), (a0))
ORV_FORWARD(Swscale, SwsContext*, sws_getCachedContext, (SwsContext* a0, int a1, int a2, AVPixelFormat a3, int a4, int a5, AVPixelFormat a6, int a7, SwsFilter* a8, SwsFilter* a9, const double* a10), (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10))
ORV_FORWARD(Swscale, int, sws_scale, (SwsContext* a0, const unsigned char* const* a1, const int* a2, int a3, int a4, unsigned char* const* a5, const int* a6), (a0, a1, a2, a3, a4, a5, a6))

ORV_FORWARD(Mpg123, mpg123_handle*, mpg123_new, (const char* a0, int* a1), (a0, a1))
ORV_FORWARD(Mpg123, void, mpg123_delete, (mpg123_handle* a0), (a0))
ORV_FORWARD(Mpg123, int, mpg123_param2, (mpg123_handle* a0, int a1, long a2, double a3), (a0, a1, a2, a3))
ORV_FORWARD(Mpg123, int, mpg123_format_none, (mpg123_handle* a0), (a0))
ORV_FORWARD(Mpg123, int, mpg123_format, (mpg123_handle* a0, long a1, int a2, int a3), (a0, a1, a2, a3))
ORV_FORWARD(Mpg123, int, mpg123_open_feed, (mpg123_handle* a0), (a0))
ORV_FORWARD(Mpg123, int, mpg123_feed, (mpg123_handle* a0, const unsigned char* a1, size_t a2), (a0, a1, a2))
ORV_FORWARD(Mpg123, int, mpg123_decode_frame, (mpg123_handle* a0, off_t* a1, unsigned char** a2, size_t* a3), (a0, a1, a2, a3))
ORV_FORWARD(Mpg123, int, mpg123_getformat, (mpg123_handle* a0, long* a1, int* a2, int* a3), (a0, a1, a2, a3))
ORV_FORWARD(Mpg123, size_t, mpg123_outblock, (mpg123_handle* a0), (a0))
ORV_FORWARD(Mpg123, int, mpg123_replace_buffer, (mpg123_handle* a0, void* a1, size_t a2), (a0, a1, a2))
