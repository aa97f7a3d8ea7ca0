/*
 * Synthesizes the piece one eighth-note step at a time and passes each step to the caller's sink
 * as a block. For each step the scheduler appends the voices that start there to a shared list,
 * the renderer adds the sounding ones into two float buffers, and the mix is limited and converted
 * to 16-bit frames. Voices outlive their block, so each carries its own oscillator phases from one
 * render call to the next. One random generator feeds both the melody choices and the drum noise,
 * so the order of its draws is part of the result: an extra noisy voice also changes the melody
 * after it.
 */
#include "support/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace bench {

namespace {

constexpr double kBpm = 112.0;
constexpr double kStepSeconds = 60.0 / kBpm / 2.0;  // an eighth note
constexpr int kStepsPerBar = 8;

// A small generator of our own: the standard library's distributions may differ between library versions.
struct Random {
    // Must not be zero: the shifts and xors in next() would then return zero forever. From a
    // nonzero state they never reach it.
    std::uint32_t s = 0x9E3779B9u;
    std::uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double unit() { return double(next()) / 4294967296.0; }  // [0, 1)
    // The same 32 bits read as signed, scaled to -1 to 1.
    float noise() { return float(int32_t(next())) * (1.0f / 2147483648.0f); }
};

// One period of a sine, read with linear interpolation from a 32-bit phase.
class SineTable {
public:
    SineTable()
    {
        for (int i = 0; i <= kSize; ++i) t_[std::size_t(i)] = float(std::sin(2.0 * std::numbers::pi * i / kSize));
    }
    float at(std::uint32_t phase) const
    {
        // The top 12 bits pick the entry and the low 20 the fraction towards the next: phase
        // 0x40000000, a quarter period, gives entry 1024 and fraction 0.
        const std::uint32_t i = phase >> (32 - kBits);
        const float frac = float(phase & ((1u << (32 - kBits)) - 1)) * (1.0f / float(1u << (32 - kBits)));
        return t_[i] + (t_[i + 1] - t_[i]) * frac;
    }

private:
    static constexpr int kBits = 12;
    static constexpr int kSize = 1 << kBits;
    // One entry beyond the period, so that t_[i + 1] exists for the last index, 4095.
    std::array<float, kSize + 1> t_;
};

const SineTable& sine()
{
    static const SineTable t;
    return t;
}

// Phase step per sample, with 2^32 as one whole period, so unsigned overflow of the phase is
// simply the start of the next period. The highest partial scheduled, the sixth of note 94, is
// near 11.2 kHz, below half the sample rate.
std::uint32_t increment(double hz) { return std::uint32_t(std::llround(hz / kMusicRate * 4294967296.0)); }

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

enum class Kind { Pad, Pluck, Bass, Kick, Snare, Hat };

struct Voice {
    Kind kind;
    std::int64_t start = 0;     // first sample
    std::int64_t held = 0;      // samples until the note is let go
    std::int64_t length = 0;    // samples until it is silent
    float gain = 0, left = 0, right = 0;
    int harmonics = 0;
    // Room for six partials; tone() does not check the length of its list against this.
    std::array<std::uint32_t, 6> phase{}, inc{};
    std::array<float, 6> level{};
    float last = 0;  // the hat's previous noise sample
};

Voice tone(Kind kind, std::int64_t start, double heldSeconds, double tailSeconds, double hz, float gain, float pan,
           std::initializer_list<float> levels)
{
    Voice v;
    v.kind = kind;
    v.start = start;
    v.held = std::int64_t(heldSeconds * kMusicRate);
    v.length = v.held + std::int64_t(tailSeconds * kMusicRate);
    v.gain = gain;
    // Equal-power panning: the squares of the two gains add up to 1, so loudness holds across
    // positions. Pan -0.6 gives about 0.89 left and 0.45 right.
    v.left = std::sqrt(0.5f * (1.0f - pan));
    v.right = std::sqrt(0.5f * (1.0f + pan));
    for (float l : levels) {
        const int h = v.harmonics++;
        v.inc[std::size_t(h)] = increment(hz * (h + 1));
        v.level[std::size_t(h)] = l;
        v.phase[std::size_t(h)] = std::uint32_t(h) * 0x2F000000u;  // partials start out of phase
    }
    return v;
}

Voice hit(Kind kind, std::int64_t start, double seconds, float gain, float pan)
{
    Voice v;
    v.kind = kind;
    v.start = start;
    // No release part: a drum's decay is computed per sample in render().
    v.held = v.length = std::int64_t(seconds * kMusicRate);
    v.gain = gain;
    v.left = std::sqrt(0.5f * (1.0f - pan));
    v.right = std::sqrt(0.5f * (1.0f + pan));
    return v;
}

// Envelope of a voice `t` seconds into it.
float envelope(const Voice& v, std::int64_t n)
{
    const double t = double(n) / kMusicRate;
    const double heldT = double(v.held) / kMusicRate;
    double e = 0;
    switch (v.kind) {
    case Kind::Pad:
        e = std::min(1.0, t / 0.08);
        break;
    case Kind::Pluck:
        e = std::min(1.0, t / 0.005) * std::exp(-3.0 * t);
        break;
    case Kind::Bass:
        e = std::min(1.0, t / 0.01) * std::exp(-2.0 * t);
        break;
    default:
        return 1.0f;
    }
    // The release fades linearly to zero from the level the decay had reached at let-go. It takes
    // the attack as finished by then, so a note must be held longer than its attack (0.08 s for a
    // pad). Since n stays below length here, the tail is not zero.
    if (n > v.held) {
        const double tail = double(v.length - v.held) / kMusicRate;
        const double atRelease = v.kind == Kind::Pad ? 1.0 : v.kind == Kind::Pluck ? std::exp(-3.0 * heldT)
                                                                                   : std::exp(-2.0 * heldT);
        e = atRelease * std::max(0.0, 1.0 - (t - heldT) / tail);
    }
    return float(e);
}

// Adds samples [from, to) (absolute sample numbers) of a voice into the block that starts at `blockStart`.
void render(Voice& v, Random& rnd, std::int64_t blockStart, std::int64_t from, std::int64_t to, float* l, float* r)
{
    const SineTable& s = sine();
    // The envelope changes slowly: it is worked out every 32 samples and held in between.
    constexpr int kChunk = 32;
    // An empty range, from at or past to, adds nothing.
    for (std::int64_t a = from; a < to; a += kChunk) {
        const std::int64_t b = std::min(to, a + kChunk);
        const std::int64_t n0 = a - v.start;
        const double t0 = double(n0) / kMusicRate;
        float env = envelope(v, n0) * v.gain;
        for (std::int64_t i = a; i < b; ++i) {
            float x = 0;
            const double t = t0 + double(i - a) / kMusicRate;
            switch (v.kind) {
            case Kind::Pad:
            case Kind::Pluck:
            case Kind::Bass:
                for (int h = 0; h < v.harmonics; ++h) {
                    x += v.level[std::size_t(h)] * s.at(v.phase[std::size_t(h)]);
                    v.phase[std::size_t(h)] += v.inc[std::size_t(h)];
                }
                x *= env;
                break;
            case Kind::Kick: {
                // The pitch falls from 125 Hz towards 45 Hz. Advancing the phase by a varying
                // increment keeps the wave continuous through the sweep.
                const double hz = 45.0 + 80.0 * std::exp(-30.0 * t);
                x = s.at(v.phase[0]) * float(std::exp(-9.0 * t)) * v.gain;
                v.phase[0] += increment(hz);
                break;
            }
            case Kind::Snare:
                x = (rnd.noise() * float(std::exp(-18.0 * t)) +
                     0.6f * s.at(v.phase[0]) * float(std::exp(-25.0 * t))) *
                    v.gain;
                v.phase[0] += increment(190.0);
                break;
            case Kind::Hat: {
                const float n = rnd.noise();
                // The difference of successive noise samples weakens the low frequencies, leaving
                // a bright hiss.
                x = (n - v.last) * float(std::exp(-70.0 * t)) * v.gain;
                v.last = n;
                break;
            }
            }
            l[i - blockStart] += x * v.left;
            r[i - blockStart] += x * v.right;
        }
    }
}

// Soft limit, so that dense passages bend instead of clipping.
inline float limit(float x)
{
    x = std::clamp(x, -3.0f, 3.0f);
    // Reaches exactly 1 at x = 3 (3 * 36 / 108), which is why the input is clamped there; an input
    // of 1 gives about 0.78.
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

// What starts on one step: chords change every bar, the key every 16 bars, the drums rest for two bars of 32.
void schedule(std::int64_t step, std::int64_t at, Random& rnd, int& melodyDegree, std::vector<Voice>& voices)
{
    // Semitones above the key, one row per bar; the first entry is the bass note and the third
    // lies a fifth above it.
    static constexpr int kProgression[8][4] = {{0, 4, 7, 11}, {9, 12, 16, 19}, {5, 9, 12, 16}, {7, 11, 14, 17},
                                               {0, 4, 7, 14},  {4, 7, 11, 14}, {2, 5, 9, 12},  {7, 11, 14, 17}};
    static constexpr int kScale[7] = {0, 2, 4, 5, 7, 9, 11};
    const std::int64_t bar = step / kStepsPerBar;
    const int inBar = int(step % kStepsPerBar);
    // Up five semitones every 16 bars, wrapped within the octave: 0, 5, 10, 3 and so on.
    const int key = int((bar / 16) * 5 % 12);
    const int* chord = kProgression[bar % 8];
    const bool drums = bar % 32 < 30;
    const double stepS = kStepSeconds;

    if (inBar == 0) {
        for (int k = 0; k < 4; ++k) {
            const double hz = midiHz(48 + key + chord[k]);
            const float pan = -0.6f + 0.4f * float(k);
            voices.push_back(tone(Kind::Pad, at, stepS * 8, 0.3, hz * (k % 2 ? 1.003 : 0.997), 0.05f, pan,
                                  {1.0f, 0.35f, 0.15f}));
        }
    }
    if (inBar == 0 || inBar == 4)
        voices.push_back(tone(Kind::Bass, at, stepS * 3, 0.05, midiHz(36 + key + chord[0]), 0.22f, 0.0f,
                              {1.0f, 0.5f, 0.2f}));
    else if (inBar == 6)
        voices.push_back(tone(Kind::Bass, at, stepS, 0.05, midiHz(36 + key + chord[2]), 0.18f, 0.0f,
                              {1.0f, 0.5f, 0.2f}));

    // The melody walks the scale, resting now and then, longer notes on strong steps.
    if (rnd.unit() < 0.7) {
        // Moves by -2 to 2 scale degrees, kept within two octaves of seven degrees.
        melodyDegree = std::clamp(melodyDegree + int(rnd.next() % 5) - 2, 0, 13);
        // Degree 9 in key 0 is 60 + 12 + 4 = note 76.
        const int note = 60 + key + 12 * (melodyDegree / 7) + kScale[melodyDegree % 7];
        const int steps = inBar % 2 == 0 ? 1 + int(rnd.next() % 3) : 1;
        voices.push_back(tone(Kind::Pluck, at, stepS * steps * 0.9, 0.05, midiHz(note), 0.16f, 0.35f,
                              {1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.12f}));
    }

    if (!drums) return;
    // An extra kick falls on the last step of every fourth bar, and the snare below fills the last
    // three steps of every eighth.
    if (inBar == 0 || inBar == 4 || (bar % 4 == 3 && inBar == 7)) voices.push_back(hit(Kind::Kick, at, 0.35, 0.55f, 0));
    if (inBar == 2 || inBar == 6 || (bar % 8 == 7 && inBar >= 5))
        voices.push_back(hit(Kind::Snare, at, 0.3, 0.22f, -0.1f));
    voices.push_back(hit(Kind::Hat, at, inBar % 4 == 3 ? 0.25 : 0.08, inBar % 2 ? 0.12f : 0.07f, 0.6f));
}

}  // namespace

bool renderMusic(int seconds, const std::function<bool(const std::int16_t*, std::size_t)>& sink)
{
    // Widened before multiplying, as an int would overflow beyond about 13.5 hours.
    const std::int64_t total = std::int64_t(seconds) * kMusicRate;
    Random rnd;
    int melodyDegree = 7;
    std::vector<Voice> voices;
    std::vector<float> l, r;
    std::vector<std::int16_t> out;
    for (std::int64_t step = 0;; ++step) {
        // A step is 11812.5 samples. Rounding each boundary from the step number, rather than
        // adding rounded lengths, keeps the error from building up and makes each block begin
        // where the last ended.
        const std::int64_t a = std::int64_t(std::llround(double(step) * kStepSeconds * kMusicRate));
        const std::int64_t b = std::min<std::int64_t>(total, std::llround(double(step + 1) * kStepSeconds * kMusicRate));
        // With zero or negative seconds this ends the loop at once: the sink is not called and the
        // result is true.
        if (a >= total) break;
        schedule(step, a, rnd, melodyDegree, voices);
        const std::size_t n = std::size_t(b - a);
        // Cleared for each block because render() adds to what is there.
        l.assign(n, 0.0f);
        r.assign(n, 0.0f);
        for (Voice& v : voices) render(v, rnd, a, std::max(a, v.start), std::min(b, v.start + v.length), l.data(), r.data());
        // Drops voices that end within this block, so the list holds only those still sounding.
        voices.erase(std::remove_if(voices.begin(), voices.end(), [b](const Voice& v) { return v.start + v.length <= b; }),
                     voices.end());
        out.resize(2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            // A limited sample is at most 1 in size, so 30000 keeps it within 16 bits.
            out[2 * i] = std::int16_t(std::lrint(limit(l[i]) * 30000.0f));
            out[2 * i + 1] = std::int16_t(std::lrint(limit(r[i]) * 30000.0f));
        }
        // The count is in frames, half the number of values. The buffer is refilled for the next
        // block, so the sink must copy what it wants to keep.
        if (!sink(out.data(), n)) return false;
    }
    return true;
}

}  // namespace bench
