#pragma once
// The frames of an MPEG audio Layer III stream found by their headers alone, without the media libraries: a new
// project's conversion splits a long MP3 into its frames at once, as its first bytes come off the disk, so that
// its decoding spreads over every core from the start (and does not wait for the demuxers to load). Only a plain
// stream is taken: its frames one after the other from the first (after any ID3v2 tags) to the end or an ID3v1
// tag, all of one version, rate and channel count, the encoder's delay and padding in a LAME-style info frame or
// none; anything else is left to the demuxer, which reads it as it always did. The frames and trims given are
// exactly the demuxer's packets and skip side data for such a stream (the frame that holds the info is no
// packet).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace fw::mp3 {

struct Frame {
    std::size_t offset = 0;  // in the bytes given
    int size = 0;            // the header's frame length, header included
};

struct Stream {
    int sampleRate = 0;
    int channels = 0;
    int samplesPerFrame = 0;  // 1152 (MPEG-1) or 576
    std::vector<Frame> frames;
    // What the decoder drops, in samples: at the start (the encoder's delay and the decoder's own), and of the
    // frames that reach past the sound's end [firstDiscard, lastDiscard) (both 0 when the stream says nothing).
    std::int64_t startSkip = 0;
    std::int64_t firstDiscard = 0;
    std::int64_t lastDiscard = 0;

    // The samples to drop at the end of frame k (the skip side data's second field).
    std::int64_t discardAfter(std::size_t k) const;
};

// The stream of `bytes` (a whole file), or nothing when they are not a plain Layer III stream (see above).
std::optional<Stream> scan(const std::uint8_t* bytes, std::size_t size);

// The same walked in parts side by side, each part on its own from the first place in it where frames follow
// one another, then joined where each part's frames meet the last one's: the result is scan's in every case.
struct Part {
    std::size_t from = 0, to = 0;  // the part of the bytes
    std::vector<Frame> frames;     // those whose headers lie in it, one after the other
    std::size_t next = 0;          // where the last of them ends
    std::uint32_t same = 0;        // their kind (version, layer, rate, mono or not)
    bool stopped = false;          // the chain broke in the part, at `next`
};
// Reads `bytes` from `from` to a few frames past `to`.
Part walkPart(const std::uint8_t* bytes, std::size_t size, std::size_t from, std::size_t to);
// `parts` in order, each beginning where the one before ends.
std::optional<Stream> scan(const std::uint8_t* bytes, std::size_t size, const std::vector<Part>& parts);

}  // namespace fw::mp3
