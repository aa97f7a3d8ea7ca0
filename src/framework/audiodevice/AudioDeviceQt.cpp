// The sound device module: the toolkit's audio output behind the interface of AudioDevice.h. Built as a
// library of its own, loaded when playback first needs a device.
//
// Each stream lives on a thread of its own with its own event loop: the sink, its timers and the writes
// that feed it. A program thread that is busy (a project opening, a long paint) then never starves the
// device; the program only reads what the stream's thread last saw.
//
// The user may move a stream to another output while it is open (a desktop's sound settings do it on the
// sound server). The toolkit opens every stream on the device it is given and cannot tell where the server
// has moved it since, nor empty a held stream in place (its reset closes the stream). So wherever a stream
// takes the place of another (after a stop, after a move while held), the sound server is asked, through its
// client library, which sink the old one plays on now, and the new one is opened on that device. The server
// knows a stream by the name the toolkit gives it: the one of the program's that no other sink of it has, at the
// sink's first open.

#include "framework/media/AudioDevice.h"
#include "framework/media/SoundThreads.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------------------
// The sound server's client library, already loaded by the toolkit's multimedia library: the few calls that
// read where a stream plays. Declared here as the library's stable interface gives them (its headers are not
// needed to build); only the leading members of its records are read.
namespace pulse {

struct Mainloop;
struct MainloopApi;
struct Context;
struct Operation;
struct SinkInputInfo {
    std::uint32_t index;
    const char* name;
    std::uint32_t ownerModule;
    std::uint32_t client;
    std::uint32_t sink;
};
struct SinkInfo {
    const char* name;
    std::uint32_t index;
};
using SinkInputCallback = void (*)(Context*, const SinkInputInfo*, int eol, void* userdata);
using SinkCallback = void (*)(Context*, const SinkInfo*, int eol, void* userdata);

constexpr int kContextReady = 4, kContextFailed = 5, kContextTerminated = 6;
constexpr int kOperationRunning = 0;
constexpr int kNoAutospawn = 1;

struct Library {
    Mainloop* (*mainloopNew)() = nullptr;
    MainloopApi* (*mainloopApi)(Mainloop*) = nullptr;
    int (*iterate)(Mainloop*, int block, int* retval) = nullptr;
    void (*mainloopFree)(Mainloop*) = nullptr;
    Context* (*contextNew)(MainloopApi*, const char* name) = nullptr;
    int (*connect)(Context*, const char* server, int flags, const void* api) = nullptr;
    int (*state)(Context*) = nullptr;
    void (*disconnect)(Context*) = nullptr;
    void (*contextUnref)(Context*) = nullptr;
    Operation* (*sinkInputs)(Context*, SinkInputCallback, void*) = nullptr;
    Operation* (*sinks)(Context*, SinkCallback, void*) = nullptr;
    int (*operationState)(Operation*) = nullptr;
    void (*operationUnref)(Operation*) = nullptr;
    bool ok = false;
};

const Library& library()
{
    static const Library lib = [] {
        Library l;
        void* h = dlopen("libpulse.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!h) h = dlopen("libpulse.so.0", RTLD_NOW);
        if (!h) return l;
        bool all = true;
        const auto bind = [&](auto& f, const char* name) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(h, name));
            all = all && f;
        };
        bind(l.mainloopNew, "pa_mainloop_new");
        bind(l.mainloopApi, "pa_mainloop_get_api");
        bind(l.iterate, "pa_mainloop_iterate");
        bind(l.mainloopFree, "pa_mainloop_free");
        bind(l.contextNew, "pa_context_new");
        bind(l.connect, "pa_context_connect");
        bind(l.state, "pa_context_get_state");
        bind(l.disconnect, "pa_context_disconnect");
        bind(l.contextUnref, "pa_context_unref");
        bind(l.sinkInputs, "pa_context_get_sink_input_info_list");
        bind(l.sinks, "pa_context_get_sink_info_list");
        bind(l.operationState, "pa_operation_get_state");
        bind(l.operationUnref, "pa_operation_unref");
        l.ok = all;
        return l;
    }();
    return lib;
}

// This program's streams on the server (the toolkit names them "QtmPulseStream-<pid>-<object>"), each with
// the name of the sink it plays on now; `ok` false when the server did not answer within a short while.
struct ServerStream {
    QByteArray name, sink;
};
std::vector<ServerStream> programStreams(bool* ok)
{
    *ok = false;
    const Library& pa = library();
    if (!pa.ok) return {};
    Mainloop* loop = pa.mainloopNew();
    if (!loop) return {};
    Context* context = pa.contextNew(pa.mainloopApi(loop), "orvalune-output");
    struct Query {
        QByteArray prefix;
        std::vector<std::pair<QByteArray, std::uint32_t>> streams;
        std::vector<std::pair<std::uint32_t, QByteArray>> sinks;
    } q{QStringLiteral("QtmPulseStream-%1-").arg(::getpid()).toUtf8(), {}, {}};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    // Runs the loop until `done` or the deadline; false at the deadline or when the connection failed.
    const auto runUntil = [&](auto done) {
        for (;;) {
            pa.iterate(loop, 0, nullptr);
            if (done()) return true;
            const int s = pa.state(context);
            if (s == kContextFailed || s == kContextTerminated || std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };
    const auto runOperation = [&](Operation* op) {
        if (!op) return false;
        const bool done = runUntil([&] { return pa.operationState(op) != kOperationRunning; });
        pa.operationUnref(op);
        return done;
    };
    bool answered = false;
    if (context && pa.connect(context, nullptr, kNoAutospawn, nullptr) >= 0 &&
        runUntil([&] { return pa.state(context) == kContextReady; })) {
        answered = runOperation(pa.sinkInputs(
                       context,
                       [](Context*, const SinkInputInfo* i, int eol, void* data) {
                           auto* query = static_cast<Query*>(data);
                           if (eol == 0 && i && i->name && QByteArray(i->name).startsWith(query->prefix))
                               query->streams.emplace_back(QByteArray(i->name), i->sink);
                       },
                       &q)) &&
                   runOperation(pa.sinks(
                       context,
                       [](Context*, const SinkInfo* i, int eol, void* data) {
                           if (eol == 0 && i && i->name) static_cast<Query*>(data)->sinks.emplace_back(i->index, QByteArray(i->name));
                       },
                       &q));
    }
    if (context) {
        pa.disconnect(context);
        pa.contextUnref(context);
    }
    pa.mainloopFree(loop);
    std::vector<ServerStream> streams;
    for (const auto& [name, sink] : q.streams) {
        ServerStream s{name, {}};
        for (const auto& [index, sinkName] : q.sinks)
            if (index == sink) s.sink = sinkName;
        streams.push_back(s);
    }
    *ok = answered;
    return streams;
}

}  // namespace pulse

// The output device named `id`; null when the toolkit lists none by that name.
QAudioDevice outputNamed(const QByteArray& id)
{
    if (id.isEmpty()) return {};
    for (const QAudioDevice& d : QMediaDevices::audioOutputs())
        if (d.id() == id) return d;
    return {};
}

QAudioFormat floatFormat(int rate, int channels)
{
    QAudioFormat f;
    f.setSampleFormat(QAudioFormat::Float);
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    return f;
}

// How often the stream's thread tops the device up and reads its position.
constexpr int kFeedMs = 5;

class QtStream final : public fw::AudioStream {
public:
    QtStream(const QAudioDevice& device, const QAudioFormat& format) : format_(format), device_(device)
    {
        thread_.setObjectName(QStringLiteral("orv-audio"));
        thread_.start(QThread::TimeCriticalPriority);
        context_.moveToThread(&thread_);
        onThread([&] {
            fw::raiseSoundThread();
            sink_ = std::make_unique<QAudioSink>(device, format);
            timer_ = std::make_unique<QTimer>();
            timer_->setTimerType(Qt::PreciseTimer);
            timer_->setInterval(kFeedMs);
            QObject::connect(timer_.get(), &QTimer::timeout, &context_, [this] { feed(); });
        });
    }
    ~QtStream() override
    {
        onThread([&] {
            stopHere(false);
            timer_.reset();
            sink_.reset();  // some backends run the loop while they close: here, on the stream's thread
            forgetServerName();
        });
        thread_.quit();
        thread_.wait();
    }

    int sampleRate() const override { return format_.sampleRate(); }
    int channels() const override { return format_.channelCount(); }
    bool fatal() const override { return fatal_; }
    bool stoppedOrFailed() const override { return stoppedOrFailed_; }
    void setBufferBytes(qint64 bytes) override
    {
        onThread([&] {
            bufferBytes_ = qsizetype(bytes);
            sink_->setBufferSize(bufferBytes_);
        });
    }
    void standby() override
    {
        onThread([&] {
            stopHere();
            if (!open()) return;
            sink_->suspend();
            corked_ = sink_->state() == QAudio::SuspendedState;
            fresh_ = corked_;
        });
    }
    void pause() override
    {
        onThread([&] {
            if (!io_ || corked_) return;
            timer_->stop();
            pull_ = nullptr;
            // The count is read while the stream still plays: once held, the toolkit gives only its last
            // reading, as old as the last feed (longer on a busy machine), and a start would then jump ahead
            // by what played since.
            sample();
            sink_->suspend();
            corked_ = sink_->state() == QAudio::SuspendedState;
            sample();
        });
    }
    void start(fw::AudioPull pull) override
    {
        onThread([&] {
            if (!corked_) {
                stopHere();
                if (!open()) return;
            }
            pull_ = std::move(pull);
            // A held stream is let go and given its first sound at once.
            if (corked_) sink_->resume();
            corked_ = false;
            fresh_ = false;
            feed();
            timer_->start();
        });
    }
    void stop() override
    {
        onThread([&] { stopHere(); });
    }
    qint64 processedUSecs() const override { return processed_; }

    // The device the server's stream plays on now (where the user may have moved it); the one it was opened
    // on when the server does not say, or when no stream is open.
    QAudioDevice deviceNow()
    {
        QAudioDevice d;
        onThread([&] { d = playingOn(); });
        return d;
    }

private:
    // Runs `f` on the stream's thread and waits for it.
    template <class F>
    void onThread(F&& f)
    {
        if (QThread::currentThread() == &thread_) {
            f();
            return;
        }
        QMetaObject::invokeMethod(&context_, [&] { f(); }, Qt::BlockingQueuedConnection);
    }

    // On the stream's thread: see deviceNow.
    QAudioDevice playingOn() const
    {
        if (!io_ || serverName_.isEmpty()) return device_;
        bool ok = false;
        for (const pulse::ServerStream& s : pulse::programStreams(&ok))
            if (s.name == serverName_) {
                const QAudioDevice d = outputNamed(s.sink);
                return d.isNull() ? device_ : d;
            }
        return device_;
    }

    // The sink's stream opened (not yet fed) on the device the last one played on; false when the device
    // refused it.
    bool open()
    {
        if (follow_.id() != device_.id() && !follow_.isNull()) {
            // A sink is bound to its device: another takes its place there, with what was asked of this one.
            forgetServerName();
            sink_ = std::make_unique<QAudioSink>(follow_, format_);
            if (bufferBytes_ > 0) sink_->setBufferSize(bufferBytes_);
            device_ = follow_;
        }
        processed_ = 0;
        io_ = sink_->start();
        if (serverName_.isEmpty() && io_) learnServerName();
        if (io_) buffer_.assign(size_t(std::max<qsizetype>(sink_->bufferSize(), 4096)) / sizeof(float) + 16, 0.0f);
        sample();
        return io_ != nullptr;
    }

    // The server's name of the sink's stream, the same for each stream the sink opens: the one of this
    // program's streams that no other sink has (the streams are opened one at a time).
    void learnServerName()
    {
        bool ok = false;
        const std::vector<pulse::ServerStream> streams = pulse::programStreams(&ok);
        std::lock_guard lock(namesMutex());
        std::vector<QByteArray> unknown;
        for (const pulse::ServerStream& s : streams)
            if (std::find(names().begin(), names().end(), s.name) == names().end()) unknown.push_back(s.name);
        if (!ok || unknown.size() != 1) return;
        serverName_ = unknown.front();
        names().push_back(serverName_);
    }
    void forgetServerName()
    {
        if (serverName_.isEmpty()) return;
        std::lock_guard lock(namesMutex());
        names().erase(std::remove(names().begin(), names().end(), serverName_), names().end());
        serverName_.clear();
    }
    // The names the program's sinks have learnt.
    static std::vector<QByteArray>& names()
    {
        static std::vector<QByteArray> all;
        return all;
    }
    static std::mutex& namesMutex()
    {
        static std::mutex m;
        return m;
    }

    // `follow`: the next stream opens where this one plays now.
    void stopHere(bool follow = true)
    {
        if (timer_) timer_->stop();
        if (follow && sink_ && io_) follow_ = playingOn();
        if (sink_ && io_) sink_->stop();
        io_ = nullptr;
        pull_ = nullptr;
        corked_ = false;
        fresh_ = false;
        sample();
    }

    // What the program reads, as the stream's thread sees it now.
    void sample()
    {
        if (!sink_) return;
        const QAudio::State s = sink_->state();
        const QAudio::Error e = sink_->error();
        fatal_ = e == QAudio::FatalError;
        stoppedOrFailed_ = s == QAudio::StoppedState || (e != QAudio::NoError && e != QAudio::UnderrunError);
        if (io_ && !fresh_) processed_ = sink_->processedUSecs();
    }

    // Gives the device all it has room for, in whole frames.
    void feed()
    {
        if (!io_ || !pull_) return;
        const size_t frame = size_t(format_.channelCount());
        const qsizetype room = sink_->bytesFree();
        size_t floats = size_t(std::max<qsizetype>(room, 0)) / sizeof(float);
        floats = std::min(floats, buffer_.size()) / frame * frame;
        if (floats > 0) {
            const size_t got = pull_(buffer_.data(), floats) / frame * frame;
            if (got > 0) io_->write(reinterpret_cast<const char*>(buffer_.data()), qint64(got * sizeof(float)));
        }
        sample();
    }

    QAudioFormat format_;
    QAudioDevice device_;  // the sink's
    QAudioDevice follow_;  // where the last stream played when it closed
    qsizetype bufferBytes_ = 0;
    QByteArray serverName_;  // the name of the sink's stream on the sound server, once known
    QThread thread_;
    QObject context_;  // lives on the stream's thread: the target of the calls made there
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QTimer> timer_;
    QIODevice* io_ = nullptr;
    bool corked_ = false;  // held: opened by standby, or paused, until start
    bool fresh_ = false;   // opened by standby and not started yet: its count means nothing
    fw::AudioPull pull_;
    std::vector<float> buffer_;
    std::atomic<qint64> processed_{0};
    std::atomic<bool> fatal_{false}, stoppedOrFailed_{true};
};

bool available() { return !QMediaDevices::defaultAudioOutput().isNull(); }

bool chooseFormat(int rate, int channels, int* outRate, int* outChannels)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    QAudioFormat format = floatFormat(rate, channels);
    if (!device.isFormatSupported(format)) {
        format.setSampleRate(device.preferredFormat().sampleRate());
        if (!device.isFormatSupported(format)) format.setChannelCount(2);
        if (!device.isFormatSupported(format)) return false;
    }
    *outRate = format.sampleRate();
    *outChannels = format.channelCount();
    return true;
}

fw::AudioStream* open(int rate, int channels, fw::AudioStream* beside)
{
    QAudioDevice device;
    if (auto* q = dynamic_cast<QtStream*>(beside)) device = q->deviceNow();
    if (device.isNull()) device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return nullptr;
    return new QtStream(device, floatFormat(rate, channels));
}

const fw::AudioDeviceModule kModule{&available, &chooseFormat, &open};

}  // namespace

extern "C" Q_DECL_EXPORT const fw::AudioDeviceModule* orv_audio_device_module() { return &kModule; }
