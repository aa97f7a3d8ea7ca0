// An MP3's frames as the demuxer gives them (each packet's place, size and skip side data) and as the frame
// scanner gives them, in one shape, so that the two can be compared (the scanner's test, its fuzz target).
#pragma once

#include "framework/media/FFmpegCommon.h"
#include "framework/media/Mp3Frames.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

namespace orvtest {

struct PaquetMp3 {
    std::int64_t pos = 0;
    int size = 0;
    std::int64_t saut = 0, fin = 0;  // the skip side data
    friend bool operator==(const PaquetMp3&, const PaquetMp3&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const PaquetMp3& p)
{
    return os << "{pos " << p.pos << ", size " << p.size << ", skip " << p.saut << ", discard " << p.fin << "}";
}

// The packets the demuxer gives of the file at `path`, with their trims; nothing when it does not open it.
// `commeMp3`, when given, tells whether it read the file as an MP3 (its bytes may look like another format's).
inline std::vector<PaquetMp3> paquetsDuDemuxeur(const QString& path, bool* commeMp3 = nullptr)
{
    const auto le32 = [](const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; };
    std::vector<PaquetMp3> v;
    fw::av::InputFormatPtr in = fw::av::openInput(path);
    if (commeMp3) *commeMp3 = in && in->iformat && std::strcmp(in->iformat->name, "mp3") == 0;
    if (!in) return v;
    fw::av::PacketPtr p = fw::av::makePacket();
    while (av_read_frame(in.get(), p.get()) >= 0) {
        PaquetMp3 x{p->pos, p->size};
        for (int i = 0; i < p->side_data_elems; ++i)
            if (p->side_data[i].type == AV_PKT_DATA_SKIP_SAMPLES && p->side_data[i].size >= 8) {
                x.saut = le32(p->side_data[i].data);
                x.fin = le32(p->side_data[i].data + 4);
            }
        v.push_back(x);
        av_packet_unref(p.get());
    }
    return v;
}

// The scanner's frames of `s` as the demuxer's packets would be.
inline std::vector<PaquetMp3> paquetsDuScan(const fw::mp3::Stream& s)
{
    std::vector<PaquetMp3> v;
    for (std::size_t k = 0; k < s.frames.size(); ++k)
        v.push_back({std::int64_t(s.frames[k].offset), s.frames[k].size, k == 0 ? s.startSkip : 0, s.discardAfter(k)});
    return v;
}

}  // namespace orvtest
