// The waveform steps of a new project for a 10-minute sound: the records reduced from the samples as the
// conversion hands them over block by block (projet::CalculWF, the samples already in memory as the
// conversion holds them), the waveform data file written from them (projet::ecrireNiveaux, as creationWF
// runs it) and the pictures drawn from it with the small one saved (projet::dessinerPictures, as dessinWF runs
// it), side by side with `sox in.aiff -n stat` as a whole process, which reads every sample once; interleaved,
// medians.

#include "framework/media/AiffReader.h"
#include "framework/media/SoundConversion.h"
#include "model/Waveform.h"
#include "model/WaveformPicture.h"

#include "support/Bench.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("waveform"));
    bench::setUpProcess();
    QGuiApplication app(argc, argv);
    const QString wait = QStringLiteral("waveform for 10 min (data file and pictures)");
    const QString reference = QStringLiteral("sox in.aiff -n stat");
    const QString mp3 = bench::musicMp3(10);
    const QString in = home.filePath(QStringLiteral("projetSon.aif"));
    if (mp3.isEmpty() || !fw::convertSoundToAiff(mp3, in, {44100, 2, 16})) {
        bench::reportFailure(wait, reference, QStringLiteral("no input"));
        return 1;
    }
    // The samples as the conversion holds them, read once, untimed.
    std::vector<std::int16_t> samples;
    {
        fw::AiffReader aiff(in);
        samples.resize(std::size_t(aiff.frameCount()) * 2);
        if (aiff.readInt16(0, aiff.frameCount(), samples.data()) != aiff.frameCount()) {
            bench::reportFailure(wait, reference, QStringLiteral("the sound could not be read"));
            return 1;
        }
    }
    QDir().mkpath(home.filePath(QStringLiteral("SONS")));
    const fw::FolderItem wf(home.filePath(QStringLiteral("SONS/projetSon.wf")));
    const fw::FolderItem pct(home.filePath(QStringLiteral("SONS/projetSon.pct")));

    QString failure;
    std::int64_t records = 0;
    const bench::Sides s = bench::interleave(
        bench::kPairs,
        [&] {
            QFile::remove(wf.AbsolutePath());
            QFile::remove(pct.AbsolutePath());
            const auto t0 = bench::Clock::now();
            // Blocks of the conversion's size.
            projet::CalculWF calcul(44100, 2);
            constexpr std::size_t kBloc = 1 << 16;
            for (std::size_t f = 0; f < samples.size() / 2; f += kBloc)
                calcul.ajouter(samples.data() + 2 * f, std::int64_t(std::min(kBloc, samples.size() / 2 - f)));
            const projet::WaveformResult r = projet::ecrireNiveaux(calcul.terminer(), wf.AbsolutePath());
            const projet::DessinWFResult d = r.ok ? projet::dessinerPictures(wf, pct, r.longueurMax)
                                                  : projet::DessinWFResult{};
            const double t = bench::secondsSince(t0);
            records = r.records;
            if (!r.ok || !d.ok) failure = r.ok ? d.errorText : r.errorText;
            return r.ok && d.ok ? t : -1.0;
        },
        [&] { return bench::timeProcess(QStringLiteral("sox"), {in, QStringLiteral("-n"), QStringLiteral("stat")}); });
    if (!s.ok) {
        bench::reportFailure(wait, reference, failure.isEmpty() ? QStringLiteral("sox failed") : failure);
        return 1;
    }
    std::printf("waveform: %lld records, %d pairs\n", static_cast<long long>(records), bench::kPairs);
    bench::report(wait, reference, s, 0.5);
    return 0;
}
