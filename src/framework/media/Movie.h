#pragma once
// A sound or movie file with the old movie services' properties: the time in whole units of a time scale,
// the rate as 16.16 fixed point, the volume as 8.8 fixed point, play and stop, its tracks and the picture of
// its video at a time. Playback runs on a PlayClock (sound on the audio device, or a wall clock without one).
//
// Units: the time scale is the sample rate for a sound file (the sound's own resolution) and 600 for a file
// with video (or a sound whose length would not fit 32-bit units at its sample rate). TimeMBS converts
// seconds to units by truncation toward zero. Rates: 65536 is normal speed, 0 holds the movie; any non-zero
// assignment makes it run from its current time; a negative rate runs it backwards, silently.
// Lives on the GUI thread.

#include "framework/graphics/Picture.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fw {

class AudioOutput;
class PlayClock;
class VideoFrames;

struct MovieTrack {
    int Index = 0;           // 1-based, in the file's stream order
    QString MediaType;       // "soun", "vide", "text" (subtitles) or "meta" (anything else)
    double Duration = 0.0;   // seconds (the movie's duration when the file gives none for the track)
    bool Enabled = true;
    int SampleRate = 0;      // sound tracks
    int Channels = 0;        // sound tracks
    QSize Size;              // video tracks: display size
    double FrameRate = 0.0;  // video tracks
    QString CodecName;
};

class Movie {
public:
    // Opens any sound or movie file the media libraries read (a plain AIFF from its own header, without them).
    // nullptr when it is missing, empty, not a media file, or holds neither sound nor pictures that can be
    // decoded; `error` then says why. A picture that is damaged (an index past its palette), whether the file is
    // that picture or a movie holding it as it is (a still picture copied into a movie), is refused: `damagedPicture`
    // then holds true.
    static std::shared_ptr<Movie> Open(const QString& path, QString* error = nullptr, bool* damagedPicture = nullptr);
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    const QString& Path() const { return path_; }

    // Time in units of the time scale from the start; assigning seeks (a playing movie goes on playing from
    // there). Values outside 0 .. DurationMBS are held at the nearest end.
    std::int32_t TimeMBS() const;
    void TimeMBS(std::int32_t units);
    std::int32_t TimeScaleMBS() const { return timeScale_; }
    // Changes the unit (values below 1 are ignored); the time in seconds stays.
    void TimeScaleMBS(std::int32_t unitsPerSecond);
    std::int32_t DurationMBS() const;
    double Duration() const { return duration_; }
    // The first unit at or after `seconds`: a time that falls between two units (a tenth of a second is rarely
    // a whole number of samples in floating point) compared with TimeMBS, or sought, is taken as that unit.
    std::int32_t UnitAtOrAfter(double seconds) const;

    // Time in seconds (what movie players call Position).
    double Time() const;
    void Time(double seconds);

    std::int32_t RateMBS() const;
    void RateMBS(std::int32_t rate);
    // Volume: 256 full, 0 silent; negative values are silent; above 256 amplifies (clipped).
    std::int32_t VolumeMBS() const { return volume_; }
    void VolumeMBS(std::int32_t volume);
    bool RateChangesPreservePitchMBS() const { return preservePitch_; }
    void RateChangesPreservePitchMBS(bool keep);

    // A loop from `lo` to `hi` seconds (hi <= lo: none): playing forwards from before `hi`, the movie goes on
    // from `lo` on reaching `hi`, its sound at that very sample (PlayClock::setLoop). Both bounds are taken at
    // their units (UnitAtOrAfter), so that the turn, the sound's and TimeMBS compared with the bounds agree.
    void SetLoop(double lo, double hi);

    // `action` called once when the playing time reaches `seconds` (in seconds), by a timer aimed at that
    // instant rather than found at a later tick (PlayClock::callAt); a new call replaces the one waiting.
    void CallAt(double seconds, std::function<void()> action);
    void CancelCallAt();
    // The time the waiting call is aimed at; -1 with none.
    double CallAtTime() const;

    // Runs at normal speed from the current time (at the end it ends at once: no rewind).
    void PlayMBS();
    // Holds the movie at its current time.
    void StopMBS();
    bool IsPlaying() const;

    int TrackCount() const { return int(tracks_.size()); }
    // Track `index` counted from 1; nullptr out of range.
    const MovieTrack* Track(int index) const;
    const std::vector<MovieTrack>& Tracks() const { return tracks_; }
    bool HasSound() const { return hasSound_; }
    bool HasVideo() const { return hasVideo_; }

    // Natural size of the video (0 × 0 without video).
    QSize NaturalSize() const { return naturalSize_; }
    int MovieWidth() const { return naturalSize_.width(); }
    int MovieHeight() const { return naturalSize_.height(); }
    double FrameRate() const { return frameRate_; }

    // The picture of the video at `seconds`; nullptr without video.
    std::shared_ptr<Picture> PictureAt(double seconds);
    // The same as an image that stays valid until the next call (no copy; for painting).
    const QImage& FrameImageAt(double seconds);

    // Playing reached the end (or the start, backwards); the movie is then held there.
    std::function<void()> End;
    // The time was assigned (a seek), after it took effect.
    std::function<void()> TimeChanged;

    // The sound device was lost while playing and could not be started again: the movie stopped where it
    // was (it never runs on without its sound).
    std::function<void()> DeviceLost;

    // Whether the play time currently comes from the audio device (false: wall clock).
    bool UsesAudioDevice() const;
    // Opens the sound device's output now, so that the first play sounds at once.
    void PrepareAudioDevice();
    // While stopped: makes ready a play at `rate` (as RateMBS takes it) from the time it stands at, so that it
    // sounds at once.
    void PrepareRateMBS(std::int32_t rate);
    // Tests: the device's output (nullptr before the device was first used).
    AudioOutput* AudioDeviceOutput() const;

private:
    Movie() = default;
    static std::shared_ptr<Movie> openPlainAiff(const QString& path);
    // Sets the length found, the time scale and the play clock; the tracks and what the movie holds are known.
    void startClock(double length, int soundRate);

    QString path_;
    double duration_ = 0.0;
    std::int32_t timeScale_ = 600;
    std::int32_t volume_ = 256;
    bool preservePitch_ = false;
    bool hasSound_ = false;
    bool hasVideo_ = false;
    QSize naturalSize_;
    double frameRate_ = 0.0;
    std::vector<MovieTrack> tracks_;
    std::unique_ptr<PlayClock> clock_;
    std::unique_ptr<VideoFrames> frames_;
    bool framesTried_ = false;
    QImage noFrame_;
    // The units last assigned, returned as they are while the movie is held there (no loss in the round trip).
    mutable std::int64_t heldUnits_ = -1;
};

}  // namespace fw
