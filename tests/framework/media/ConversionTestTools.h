#pragma once
// Helpers for the conversion, copy and export tests: running sox/ffmpeg/ffprobe with argument lists (never a
// shell), reading ffprobe's answer, and small checks on files and samples.

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mconvtest {

inline QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Runs `program` with `args`; returns its standard output, or a null string when it failed to run or exit 0.
inline QString runTool(const QString& program, const QStringList& args, int timeoutMs = 60000)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.start();
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    return out.isNull() ? QString("") : out;
}

// Makes a small movie with ffmpeg: `inputs` are lavfi sources, `codecArgs` what follows them.
inline bool makeMovie(const QString& path, const QStringList& args)
{
    QStringList all{"-hide_banner", "-loglevel", "error", "-y"};
    all << args << path;
    return !runTool("ffmpeg", all).isNull();
}

// ffprobe's streams and format of a file.
inline QJsonObject probe(const QString& path)
{
    const QString out = runTool("ffprobe", {"-v", "error", "-show_streams", "-show_format", "-of", "json", path});
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

inline int countStreams(const QJsonObject& probed, const QString& type)
{
    int n = 0;
    for (const auto& s : probed["streams"].toArray())
        if (s.toObject()["codec_type"].toString() == type)
            ++n;
    return n;
}

inline QJsonObject firstStream(const QJsonObject& probed, const QString& type)
{
    for (const auto& s : probed["streams"].toArray())
        if (s.toObject()["codec_type"].toString() == type)
            return s.toObject();
    return {};
}

inline double formatDuration(const QJsonObject& probed) { return probed["format"].toObject()["duration"].toString().toDouble(); }

// Names in a folder (hidden ones included), to see that nothing was left behind.
inline QStringList entries(const std::filesystem::path& folder)
{
    return QDir(q(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Zero crossings of channel `channel` of interleaved samples: twice the frequency per second of a clean tone.
template <typename T>
inline int zeroCrossings(const std::vector<T>& samples, int channels, int channel)
{
    int n = 0;
    for (std::size_t i = channel + channels; i < samples.size(); i += channels)
        if ((samples[i - channels] < 0) != (samples[i] < 0))
            ++n;
    return n;
}

template <typename T>
inline double peak(const std::vector<T>& samples)
{
    double m = 0;
    for (T v : samples)
        m = std::max(m, std::abs(double(v)));
    return m;
}

}  // namespace mconvtest
