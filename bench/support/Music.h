#pragma once
// A deterministic piece of music-like sound for the benchmarks' inputs: chords on a pad, a bass line, a melody
// with harmonics and plucked envelopes, and drums made of noise and pitch sweeps, spread over two channels. The
// same length always gives the same samples, so every run and every machine times the same input.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace bench {

constexpr int kMusicRate = 44100;

// Renders `seconds` of the piece as interleaved 16-bit stereo at kMusicRate, handing it to `sink` a block at a
// time; stops early when the sink returns false. Returns whether every block was taken.
bool renderMusic(int seconds, const std::function<bool(const std::int16_t* frames, std::size_t count)>& sink);

}  // namespace bench
