#pragma once
// Small media files for the movie and play clock tests, made on the spot: tones through orvtest::writeWavTone,
// other formats and movies through the ffmpeg program (started with an argument list, never a shell).

#include "support/TestEnv.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace movietest {

// Runs ffmpeg with `args` (after the common quiet flags); true when it wrote `out`.
inline bool runFfmpeg(const QStringList& args, const std::filesystem::path& out) {
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                        QStringLiteral("-nostdin"), QStringLiteral("-y")} +
                args + QStringList{QString::fromStdString(out.string())});
    if (!p.waitForFinished(30000)) return false;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && std::filesystem::exists(out);
}

// A movie of `seconds` with a 440 Hz tone, pictures 160 × 120 at 10 frames per second: red during the first
// half, blue during the second.
inline bool makeRedBlueMovie(const std::filesystem::path& out, double seconds = 2.0) {
    const QString half = QString::number(seconds / 2.0);
    return runFfmpeg({QStringLiteral("-filter_complex"),
                      QStringLiteral("color=c=red:s=160x120:r=10:d=%1[a];color=c=blue:s=160x120:r=10:d=%1[b];"
                                     "[a][b]concat=n=2:v=1:a=0[v];sine=frequency=440:duration=%2[s]")
                          .arg(half, QString::number(seconds)),
                      QStringLiteral("-map"), QStringLiteral("[v]"), QStringLiteral("-map"), QStringLiteral("[s]"),
                      QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("2"),
                      QStringLiteral("-c:a"), QStringLiteral("aac")},
                     out);
}

// Converts a sound to another format chosen by the file name of `out` (extra encoder arguments first).
inline bool convertSound(const std::filesystem::path& in, const std::filesystem::path& out,
                         const QStringList& codecArgs = {}) {
    return runFfmpeg(QStringList{QStringLiteral("-i"), QString::fromStdString(in.string())} + codecArgs, out);
}

inline QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace movietest
