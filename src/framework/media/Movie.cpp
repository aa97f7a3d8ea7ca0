#include "framework/media/Movie.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/PngReader.h"
#include "framework/media/AiffReader.h"
#include "framework/media/AudioOutput.h"
#include "framework/media/FFmpegCommon.h"
#include "framework/media/PlayClock.h"
#include "framework/media/VideoFrames.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {

namespace {

constexpr double kUnitLimit = 2147483647.0;

QString mediaTypeOf(const AVStream* st) {
    switch (st->codecpar->codec_type) {
    case AVMEDIA_TYPE_AUDIO: return QStringLiteral("soun");
    case AVMEDIA_TYPE_VIDEO: return QStringLiteral("vide");
    case AVMEDIA_TYPE_SUBTITLE: return QStringLiteral("text");
    default: return QStringLiteral("meta");
    }
}

double streamSeconds(const AVStream* st) {
    if (st->duration == AV_NOPTS_VALUE || st->duration <= 0) return 0.0;
    return double(st->duration) * av_q2d(st->time_base);
}

// Length from the packets themselves, for files whose headers give none (raw streams).
double scanDuration(AVFormatContext* fmt) {
    av::PacketPtr pkt = av::makePacket();
    if (!pkt) return 0.0;
    double end = 0.0;
    while (av_read_frame(fmt, pkt.get()) >= 0) {
        const AVStream* st = fmt->streams[pkt->stream_index];
        const int64_t ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
        if (ts != AV_NOPTS_VALUE) {
            const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
            end = std::max(end, double(ts - start + std::max<int64_t>(0, pkt->duration)) * av_q2d(st->time_base));
        }
        av_packet_unref(pkt.get());
    }
    return end;
}

// The largest PNG file checked for damage before it opens (a picture's file, not a movie's).
constexpr qint64 kPngChecked = 256 << 20;

// Whether a PNG picture that the movie `path` holds as a stream's packet indexes past its palette: a still
// picture copied into a movie as it is (a media item's file) reaches the media libraries' decoder so, which shows
// it as it finds it. Within kPngChecked of such packets.
bool pngPacketPastPalette(const QString& path)
{
    av::InputFormatPtr format = av::openInput(path);
    if (!format) return false;
    av::PacketPtr pkt = av::makePacket();
    if (!pkt) return false;
    qint64 read = 0;
    while (read <= kPngChecked && av_read_frame(format.get(), pkt.get()) >= 0) {
        bool past = false;
        if (format->streams[pkt->stream_index]->codecpar->codec_id == AV_CODEC_ID_PNG && pkt->size > 0) {
            read += pkt->size;
            past = png::pastPalette(QByteArray::fromRawData(reinterpret_cast<const char*>(pkt->data), pkt->size), 0);
        }
        av_packet_unref(pkt.get());
        if (past) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<Movie> Movie::Open(const QString& path, QString* error, bool* damagedPicture) {
    if (damagedPicture) *damagedPicture = false;
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return std::shared_ptr<Movie>();
    };
    const auto damaged = [&](const QString& text) {
        if (damagedPicture) *damagedPicture = true;
        return fail(text);
    };
    const QFileInfo info(path);
    const QString label = info.fileName().isEmpty() ? path : info.fileName();
    if (path.isEmpty() || !info.exists()) return fail(QStringLiteral("The file \"%1\" does not exist.").arg(label));
    if (!info.isFile()) return fail(QStringLiteral("\"%1\" is not a file.").arg(label));
    if (info.size() == 0) return fail(QStringLiteral("The file \"%1\" is empty.").arg(label));

    // A PNG goes to the media libraries' own decoder, which shows an index past the palette as it finds it: that
    // damage is refused here as on every road that reads a picture.
    if (QFile file(path); info.size() <= kPngChecked && file.open(QIODevice::ReadOnly) && png::pastPalette(file, 0))
        return damaged(QStringLiteral("The picture \"%1\" is damaged (an index past its palette).").arg(label));

    if (std::shared_ptr<Movie> m = openPlainAiff(path)) return m;

    int code = 0;
    av::InputFormatPtr format = av::openInput(path, &code);
    if (!format)
        return fail(QStringLiteral("\"%1\" is not a sound or movie file that can be read (%2).").arg(label, averrorText(code)));

    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (format->streams[i]->codecpar->codec_id == AV_CODEC_ID_PNG) {
            if (pngPacketPastPalette(path))
                return damaged(QStringLiteral("The picture in \"%1\" is damaged (an index past its palette).").arg(label));
            break;
        }

    std::shared_ptr<Movie> m(new Movie());
    m->path_ = path;
    double length = format->duration != AV_NOPTS_VALUE && format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0.0;
    int soundRate = 0;
    bool soundStream = false, videoStream = false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* st = format->streams[i];
        if (st->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;  // cover art, not a track
        MovieTrack t;
        t.Index = int(m->tracks_.size()) + 1;
        t.MediaType = mediaTypeOf(st);
        t.Duration = streamSeconds(st);
        t.CodecName = QString::fromLatin1(avcodec_get_name(st->codecpar->codec_id));
        if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            t.SampleRate = st->codecpar->sample_rate;
            t.Channels = st->codecpar->ch_layout.nb_channels;
            soundStream = true;
        } else if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            videoStream = true;
        }
        length = std::max(length, t.Duration);
        m->tracks_.push_back(t);
    }
    if (!soundStream && !videoStream) return fail(QStringLiteral("\"%1\" holds neither sound nor pictures.").arg(label));
    if (!(length > 0.0)) length = scanDuration(format.get());
    format.reset();

    // Prove that what the file claims can be decoded, so that a broken file fails here and not later. The sound
    // is only decoded: its output steps, made when it is played, need the filter library, which may still be
    // loading.
    QString why;
    if (soundStream) {
        std::unique_ptr<AudioRender> probe = AudioRender::open(path, &why);
        if (probe && probe->decodesSamples()) {
            m->hasSound_ = true;
            soundRate = probe->sourceRate();
        } else if (why.isEmpty()) {
            why = QStringLiteral("\"%1\" holds no sound samples.").arg(label);
        }
    }
    if (videoStream) {
        QString videoWhy;
        m->frames_ = VideoFrames::open(path, &videoWhy);
        if (m->frames_ && !m->frames_->frameAt(0.0).isNull()) {
            m->hasVideo_ = true;
            m->naturalSize_ = m->frames_->size();
            m->frameRate_ = m->frames_->frameRate();
        } else {
            m->frames_.reset();
            if (why.isEmpty()) why = videoWhy.isEmpty() ? QStringLiteral("The video of \"%1\" cannot be decoded.").arg(label) : videoWhy;
        }
        m->framesTried_ = true;
    }
    if (!m->hasSound_ && !m->hasVideo_) return fail(why);
    if (!(length > 0.0) || !std::isfinite(length)) return fail(QStringLiteral("\"%1\" has no length.").arg(label));
    m->startClock(length, soundRate);
    return m;
}

// A plain AIFF of whole bytes a sample at a whole rate, as every project's sound is: its header says all the
// media libraries would, the same way (their codec names, the length as they give it), and its samples are
// there to decode. A project's opening thus does without the libraries, some 170 shared libraries to load;
// they are needed when the sound plays. Anything else goes to them.
std::shared_ptr<Movie> Movie::openPlainAiff(const QString& path) {
    AiffReader aiff;
    if (!aiff.open(path) || aiff.isAiffC() || aiff.frameCount() <= 0 ||
        aiff.sampleRate() != std::floor(aiff.sampleRate()))
        return nullptr;
    const char* codec = nullptr;
    switch (aiff.sampleSize()) {
    case 8: codec = "pcm_s8"; break;
    case 16: codec = "pcm_s16be"; break;
    case 24: codec = "pcm_s24be"; break;
    case 32: codec = "pcm_s32be"; break;
    default: return nullptr;
    }
    if (aiff.readInt16(0, 1).empty()) return nullptr;

    std::shared_ptr<Movie> m(new Movie());
    m->path_ = path;
    m->hasSound_ = true;
    const int rate = int(aiff.sampleRate());
    MovieTrack t;
    t.Index = 1;
    t.MediaType = QStringLiteral("soun");
    t.Duration = double(aiff.frameCount()) * (1.0 / rate);  // frames in units of 1/rate, as the libraries count
    t.SampleRate = rate;
    t.Channels = aiff.channels();
    t.CodecName = QString::fromLatin1(codec);
    m->tracks_.push_back(t);
    // The libraries give the file's length in whole microseconds, rounded to the nearest, and the track's
    // exactly; the longer of the two is the movie's.
    const double microseconds =
        double((std::int64_t(aiff.frameCount()) * 1000000 + rate / 2) / rate) / 1e6;
    m->startClock(std::max(microseconds, t.Duration), rate);
    return m;
}

void Movie::startClock(double length, int soundRate) {
    duration_ = length;
    for (MovieTrack& t : tracks_) {
        if (t.Duration <= 0.0) t.Duration = length;
        if (t.MediaType == QLatin1String("vide") && hasVideo_) {
            t.Size = naturalSize_;
            t.FrameRate = frameRate_;
        }
    }

    if (!hasVideo_ && soundRate > 0 && length * soundRate < kUnitLimit / 2) timeScale_ = soundRate;
    clock_ = std::make_unique<PlayClock>(hasSound_ ? path_ : QString(), length);
    clock_->setPreservePitch(preservePitch_);
    clock_->End = [this] {
        heldUnits_ = -1;
        if (End) End();
    };
    clock_->DeviceLost = [this] {
        if (DeviceLost) DeviceLost();
    };
}

Movie::~Movie() = default;

std::int32_t Movie::TimeMBS() const {
    if (heldUnits_ >= 0 && !clock_->running()) return std::int32_t(heldUnits_);
    // A time set in units reads back as those units: u / scale × scale can come out a hair below u.
    return toInt(clock_->position() * timeScale_ + 1e-6);
}

void Movie::TimeMBS(std::int32_t units) {
    const std::int64_t held = std::clamp<std::int64_t>(units, 0, DurationMBS());
    clock_->seek(double(units) / timeScale_);
    heldUnits_ = clock_->running() ? -1 : held;
    if (TimeChanged) TimeChanged();
}

void Movie::TimeScaleMBS(std::int32_t unitsPerSecond) {
    if (unitsPerSecond < 1) return;
    timeScale_ = unitsPerSecond;
    heldUnits_ = -1;
}

std::int32_t Movie::DurationMBS() const { return toInt(duration_ * timeScale_); }

std::int32_t Movie::UnitAtOrAfter(double seconds) const {
    if (!(seconds > 0.0)) return 0;
    std::int32_t u = toInt(seconds * timeScale_);
    // Compared in seconds, as the unit reads back: u × scale may fall a hair either side of a whole number.
    if (double(u) / double(timeScale_) < seconds && u < std::numeric_limits<std::int32_t>::max()) ++u;
    return u;
}

double Movie::Time() const { return clock_->position(); }

void Movie::Time(double seconds) {
    heldUnits_ = -1;
    clock_->seek(seconds);
    if (TimeChanged) TimeChanged();
}

std::int32_t Movie::RateMBS() const { return toInt(clock_->rate() * 65536.0); }

void Movie::RateMBS(std::int32_t rate) {
    if (rate != 0) heldUnits_ = -1;
    clock_->setRate(double(rate) / 65536.0);
}

void Movie::VolumeMBS(std::int32_t volume) {
    volume_ = volume;
    clock_->setGain(std::max(0, volume) / 256.0);
}

void Movie::RateChangesPreservePitchMBS(bool keep) {
    preservePitch_ = keep;
    clock_->setPreservePitch(keep);
}

void Movie::PlayMBS() { RateMBS(65536); }

void Movie::StopMBS() { clock_->setRate(0.0); }

bool Movie::IsPlaying() const { return clock_->running(); }

void Movie::SetLoop(double lo, double hi) {
    if (!(hi > lo)) {
        clock_->setLoop(0.0, 0.0);
        return;
    }
    const double scale = timeScale_;
    clock_->setLoop(UnitAtOrAfter(lo) / scale, UnitAtOrAfter(hi) / scale);
}

void Movie::CallAt(double seconds, std::function<void()> action) { clock_->callAt(seconds, std::move(action)); }

void Movie::CancelCallAt() { clock_->cancelCallAt(); }

double Movie::CallAtTime() const { return clock_->callAtTime(); }

const MovieTrack* Movie::Track(int index) const {
    if (index < 1 || index > int(tracks_.size())) return nullptr;
    return &tracks_[size_t(index - 1)];
}

const QImage& Movie::FrameImageAt(double seconds) {
    if (!frames_ && !framesTried_) {
        framesTried_ = true;
        if (hasVideo_) frames_ = VideoFrames::open(path_);
    }
    if (!frames_) return noFrame_;
    return frames_->frameAt(seconds);
}

std::shared_ptr<Picture> Movie::PictureAt(double seconds) {
    const QImage& frame = FrameImageAt(seconds);
    if (frame.isNull()) return nullptr;
    return std::make_shared<Picture>(frame.copy());
}

bool Movie::UsesAudioDevice() const { return clock_->usingDevice(); }

void Movie::PrepareAudioDevice() { clock_->prepareDevice(); }

void Movie::PrepareRateMBS(std::int32_t rate) { clock_->prepareRate(double(rate) / 65536.0); }

AudioOutput* Movie::AudioDeviceOutput() const { return clock_->deviceOutput(); }

}  // namespace fw
