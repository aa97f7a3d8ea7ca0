/*
 * Copies chosen streams of a media file into a new one through FFmpeg, without decoding them. Both
 * public functions open the source, pick a muxer and mark the streams to keep, one flag for each
 * input stream; copyStreams then sets up matching output streams and moves the packets across. The
 * caller's info is cleared first and filled before the copy starts, so after a failed copy it
 * tells what was chosen, not what was written.
 */
#include "framework/media/MovieRemux.h"

#include <QFileInfo>

#include <vector>

namespace fw {

namespace {

// The muxer for a copy of a file demuxed by `in`: the destination's own name when it belongs to the same
// family, else the family's main muxer, so that a name without extension still gets the source's container.
const AVOutputFormat* muxerFor(const AVFormatContext* ctx, const QString& destination)
{
    const AVInputFormat* in = ctx->iformat;
    const QByteArray dest = QFile::encodeName(QFileInfo(destination).fileName());
    const AVOutputFormat* byName = av_guess_format(nullptr, dest.constData(), nullptr);
    // A demuxer's name can be a comma-separated list, such as the one starting with "mov,mp4",
    // hence the splits below.
    const QByteArray family(in ? in->name : "");
    auto sameFamily = [&](const AVOutputFormat* f) {
        return f && family.split(',').contains(QByteArray(f->name));
    };
    // From a QuickTime source, "b.mp4" finds the mp4 muxer in the family and uses it. "b.avi" does
    // not, so the copy is a QuickTime or MPEG-4 file in spite of its name.
    if (sameFamily(byName))
        return byName;
    if (family.split(',').contains("mov")) {
        // QuickTime and MPEG-4 files share a demuxer: their brand tells them apart.
        const AVDictionaryEntry* e = av_dict_get(ctx->metadata, "major_brand", nullptr, 0);
        // A file without a brand counts as QuickTime. Otherwise "M4A " gives ipod, "3gp4" gives
        // 3gp and "isom" falls through to mp4.
        const QByteArray brand = e ? QByteArray(e->value) : QByteArray("qt  ");
        const char* name = brand.startsWith("qt") ? "mov"
                           : brand.startsWith("M4V") || brand.startsWith("M4A") ? "ipod"
                           : brand.startsWith("3g") ? "3gp"
                                                    : "mp4";
        return av_guess_format(name, nullptr, nullptr);
    }
    struct Alias {
        const char* demuxer;
        const char* muxer;
    };
    // Needed where demuxer and muxer have different names, as mpeg and vob do.
    static const Alias aliases[] = {
        {"mov", "mov"}, {"matroska", "matroska"}, {"avi", "avi"}, {"flv", "flv"}, {"mpeg", "vob"},
        {"mpegts", "mpegts"}, {"asf", "asf"}, {"ogg", "ogg"}, {"mxf", "mxf"}, {"dv", "dv"},
    };
    for (const Alias& a : aliases)
        if (family.split(',').contains(QByteArray(a.demuxer)))
            return av_guess_format(a.muxer, nullptr, nullptr);
    // A family outside the table may still have a muxer named like its demuxer. Failing that, the
    // destination's own extension decides, even though it is of another family.
    if (const AVOutputFormat* f = av_guess_format(family.split(',').value(0).constData(), nullptr, nullptr))
        return f;
    if (byName)
        return byName;
    return av_guess_format("matroska", nullptr, nullptr);  // stores nearly anything
}

bool muxerTakes(const AVOutputFormat* of, const AVCodecParameters* par)
{
    // Attachments, such as fonts, are decided by the container alone, without asking about their
    // codec.
    if (par->codec_type == AVMEDIA_TYPE_ATTACHMENT)
        return of->name && QByteArray(of->name) == "matroska";
    if (par->codec_id == AV_CODEC_ID_NONE)
        return false;
    return avformat_query_codec(of, par->codec_id, FF_COMPLIANCE_NORMAL) != 0;  // 1 yes, <0 unknown: try
}

}  // namespace

namespace {

// Copies the streams of `in` whose entry of `keep` is true into `destination` through muxer `of`, packet for
// packet with their timestamps. The destination appears only when the copy is complete.
MediaResult copyStreams(AVFormatContext* in, const QString& source, const QString& destination,
                        const AVOutputFormat* of, const std::vector<bool>& keep, const MediaProgress& progress)
{
    // Declared before the output context, so it is destroyed after it: on every early return the
    // context attached to this file goes first.
    av::OutputFile file;
    if (MediaResult r = file.open(destination); !r)
        return r;
    AVFormatContext* raw = nullptr;
    int code = avformat_alloc_output_context2(&raw, of, nullptr, nullptr);
    // Takes ownership before the code is checked, so that every return below frees the context.
    av::OutputFormatPtr out(raw);
    if (code < 0 || !out)
        return MediaResult::failure(MediaError::ConversionFailed,
                                    QStringLiteral("Cannot prepare %1 (%2)").arg(destination, averrorText(code)), code);
    if (!file.attach(out.get()))
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));

    // Output index for each input stream, -1 for one left out: keeping the first and third of
    // three gives 0, -1, 1.
    std::vector<int> map(in->nb_streams, -1);
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        if (!keep[i]) {
            // Lets the demuxer skip this stream's packets; any that still arrive are dropped in
            // the read loop by their -1 in the map.
            in->streams[i]->discard = AVDISCARD_ALL;
            continue;
        }
        const AVStream* ist = in->streams[i];
        const AVCodecParameters* par = ist->codecpar;
        AVStream* ost = avformat_new_stream(out.get(), nullptr);
        if (!ost)
            return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
        code = avcodec_parameters_copy(ost->codecpar, par);
        if (code < 0)
            return MediaResult::failure(MediaError::ConversionFailed,
                                        QStringLiteral("Cannot copy a stream (%1)").arg(averrorText(code)), code);
        // Keep the source's codec tag unless the destination's muxer has another tag for this codec.
        unsigned tag = 0;
        // A zero tag lets the muxer choose its own when it writes the header. If its table has no
        // tag for the codec at all, the source's tag stays.
        if (of->codec_tag && av_codec_get_id(of->codec_tag, par->codec_tag) != par->codec_id &&
            av_codec_get_tag2(of->codec_tag, par->codec_id, &tag))
            ost->codecpar->codec_tag = 0;
        // Only a wish: the muxer may settle on another time base when the header is written, which
        // is why each packet is rescaled later.
        ost->time_base = ist->time_base;
        ost->avg_frame_rate = ist->avg_frame_rate;
        ost->r_frame_rate = ist->r_frame_rate;
        ost->sample_aspect_ratio = ist->sample_aspect_ratio;
        ost->disposition = ist->disposition;
        av_dict_copy(&ost->metadata, ist->metadata, 0);
        // Side data can hold things like the display rotation, which would be lost without this
        // copy. An entry that cannot be allocated is left out without failing the copy.
        for (int s = 0; s < ist->nb_side_data; ++s) {
            const AVPacketSideData& sd = ist->side_data[s];
            std::uint8_t* dst = av_stream_new_side_data(ost, sd.type, sd.size);
            if (dst)
                memcpy(dst, sd.data, sd.size);
        }
        map[i] = ost->index;
    }
    av_dict_copy(&out->metadata, in->metadata, 0);
    for (unsigned c = 0; c < in->nb_chapters; ++c) {
        // Chapters are kept as they are.
        const AVChapter* ch = in->chapters[c];
        AVChapter* copy = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        // Running out of memory here ends the chapters, not the copy: those already added stay.
        if (!copy)
            break;
        *copy = *ch;
        // The struct copy above also copied the pointer to the source's dictionary. It is dropped
        // before the tags are duplicated, or both contexts would free the same one.
        copy->metadata = nullptr;
        av_dict_copy(&copy->metadata, ch->metadata, 0);
        if (av_dynarray_add_nofree(&out->chapters, reinterpret_cast<int*>(&out->nb_chapters), copy) < 0) {
            // On failure the array has not taken the chapter, so it is still ours to free.
            av_dict_free(&copy->metadata);
            av_free(copy);
            break;
        }
    }

    // Streams, metadata and chapters must be complete by now, since the muxer reads them here.
    code = avformat_write_header(out.get(), nullptr);
    if (code < 0) {
        // An error the file itself recorded is reported in preference to FFmpeg's code.
        if (file.errorCode())
            return file.writeError();
        return MediaResult::failure(MediaError::ConversionFailed,
                                    QStringLiteral("Cannot write %1 (%2)").arg(destination, averrorText(code)), code);
    }

    const double total = in->duration > 0 ? double(in->duration) / AV_TIME_BASE : 0.0;
    // Timestamps need not start at zero. With a start of 1.4 s and a total of 10 s, a packet at
    // 6.4 s is at 0.5 of the copy.
    const double origin = in->start_time != AV_NOPTS_VALUE ? double(in->start_time) / AV_TIME_BASE : 0.0;
    av::PacketPtr pkt = av::makePacket();
    if (!pkt)
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    for (;;) {
        code = av_read_frame(in, pkt.get());
        if (code == AVERROR_EOF)
            break;
        // A read error other than the end of the file fails the whole copy, so that a partial one
        // does not pass for complete.
        if (code < 0)
            return MediaResult::failure(MediaError::ConversionFailed,
                                        QStringLiteral("Cannot read %1 (%2)").arg(source, averrorText(code)), code);
        const int si = pkt->stream_index;
        // Some demuxers find new streams while reading. Those have an index past the map, which
        // was sized before the loop, and are skipped too.
        if (si < 0 || si >= int(map.size()) || map[si] < 0) {
            av_packet_unref(pkt.get());
            continue;
        }
        const AVStream* ist = in->streams[si];
        AVStream* ost = out->streams[map[si]];
        // Worked out before the rescaling below, while dts still counts in the source's time base.
        // A packet without dts gives -1, which is reported as progress 0.
        const double t = pkt->dts != AV_NOPTS_VALUE ? double(pkt->dts) * av_q2d(ist->time_base) - origin : -1;
        // A still picture's single packet lasts one tick: a sample of no length is no sample to a reader.
        if (pkt->duration <= 0 && ist->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            pkt->duration = 1;
        // For example, 3 ticks of 1/30 s become 60 ticks of 1/600 s.
        av_packet_rescale_ts(pkt.get(), ist->time_base, ost->time_base);
        pkt->stream_index = map[si];
        // The byte position in the source means nothing in the destination.
        pkt->pos = -1;
        code = av_interleaved_write_frame(out.get(), pkt.get());  // takes the packet's reference
        if (code < 0) {
            if (file.errorCode())
                return file.writeError();
            return MediaResult::failure(MediaError::ConversionFailed,
                                        QStringLiteral("Cannot write %1 (%2)").arg(destination, averrorText(code)),
                                        code);
        }
        // Every packet: the callback is cheap and a cooperative caller yields only when its slice is spent.
        if (progress) {
            if (!progress(total > 0 && t >= 0 ? std::min(1.0, t / total) : 0.0))
                return MediaResult::failure(MediaError::Cancelled, QStringLiteral("Copy cancelled"));
        }
    }
    if (MediaResult r = finishOutput(out, file, destination); !r)
        return r;
    // The answer is ignored here: the output is finished and there is nothing left to cancel.
    if (progress)
        progress(1.0);
    return MediaResult::success();
}

// The source opened for a copy, refused when it is no regular file with content, or the destination itself.
MediaResult openSource(const QString& source, const QString& destination, av::InputFormatPtr& in)
{
    const QFileInfo srcInfo(source);
    if (!srcInfo.isFile() || srcInfo.size() == 0)
        return MediaResult::failure(MediaError::Unreadable,
                                    QStringLiteral("%1 is no movie file").arg(source), AVERROR(ENOENT));
    int code = 0;
    in = av::openInput(source, &code);
    if (!in)
        return MediaResult::failure(MediaError::Unreadable,
                                    QStringLiteral("%1 cannot be read as a movie (%2)").arg(source, averrorText(code)),
                                    code);
    // Compared as absolute paths, so a relative and an absolute spelling of one file match. It is
    // settled here, before copyStreams opens the destination.
    if (QFileInfo(destination).absoluteFilePath() == srcInfo.absoluteFilePath())
        return MediaResult::failure(MediaError::InvalidArgument,
                                    QStringLiteral("A movie cannot be copied onto itself"));
    return MediaResult::success();
}

}  // namespace

MediaResult copyMovieWithoutSound(const QString& source, const QString& destination, const MediaProgress& progress,
                                  RemuxInfo* info)
{
    RemuxInfo local;
    // Stands in for a missing info, because the counts are needed below in either case.
    RemuxInfo& ri = info ? *info : local;
    ri = {};
    av::InputFormatPtr in;
    if (MediaResult r = openSource(source, destination, in); !r)
        return r;
    const AVOutputFormat* of = muxerFor(in.get(), destination);
    if (!of)
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("No muxer for %1").arg(destination));
    std::vector<bool> keep(in->nb_streams, false);
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        const AVCodecParameters* par = in->streams[i]->codecpar;
        // Sound is counted before the muxer is asked, so streamsDropped holds other streams only.
        // One picture stream, two sounds and one unsupported data stream give 1 kept, 2 removed, 1
        // dropped.
        if (par->codec_type == AVMEDIA_TYPE_AUDIO)
            ++ri.soundsRemoved;
        else if (!muxerTakes(of, par))
            ++ri.streamsDropped;
        else {
            keep[i] = true;
            ++ri.streamsKept;
        }
    }
    // Also reached when other streams exist but the muxer can store none of them. The destination
    // has not been touched yet.
    if (ri.streamsKept == 0)
        return MediaResult::failure(MediaError::NoVideo,
                                    QStringLiteral("%1 holds nothing but sound").arg(source));
    ri.muxer = QString::fromLatin1(of->name);
    return copyStreams(in.get(), source, destination, of, keep, progress);
}

MediaResult copyLastVideoAndSound(const QString& source, const QString& destination, MediaCopyInfo* info,
                                  const MediaProgress& progress)
{
    MediaCopyInfo local;
    MediaCopyInfo& ci = info ? *info : local;
    ci = {};
    av::InputFormatPtr in;
    if (MediaResult r = openSource(source, destination, in); !r)
        return r;
    // QuickTime whatever the destination's extension says.
    const AVOutputFormat* of = av_guess_format("mov", nullptr, nullptr);
    if (!of)
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("No QuickTime muxer"));
    int video = -1, sound = -1;
    // Later streams overwrite earlier ones, so the last of each kind wins: video, sound, sound
    // gives video 0 and sound 2.
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        const AVStream* st = in->streams[i];
        // A cover picture is no video of the file.
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            video = int(i);
        else if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            sound = int(i);
    }
    std::vector<bool> keep(in->nb_streams, false);
    for (int i : {video, sound}) {
        if (i < 0)
            continue;
        // Unlike copyMovieWithoutSound, which leaves out what the muxer refuses, this fails; info
        // then stays cleared.
        if (!muxerTakes(of, in->streams[i]->codecpar))
            return MediaResult::failure(MediaError::ConversionFailed,
                                        QStringLiteral("%1: a stream QuickTime files cannot hold").arg(source));
        keep[std::size_t(i)] = true;
    }
    ci.video = video >= 0;
    ci.sound = sound >= 0;
    if (ci.video) {
        ci.width = in->streams[video]->codecpar->width;
        ci.height = in->streams[video]->codecpar->height;
    }
    // An unknown duration is a negative marker in FFmpeg, so this test turns it into 0 as well.
    ci.duration = in->duration > 0 ? double(in->duration) / AV_TIME_BASE : 0.0;
    return copyStreams(in.get(), source, destination, of, keep, progress);
}

}  // namespace fw
