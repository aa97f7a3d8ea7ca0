// The sonogram of a 10-minute stereo sound at the default settings (1024 points, rectangle window, pages of
// 60 s, 15 kHz at the top): our computation, read from the AIFF file and tiles written, side by side with
// ffmpeg's showspectrumpic on the same channel with the same (rectangle) window at the same column count and
// height, its picture thrown away (-f null: no PNG encoding), and with a bare single-threaded FFTW loop doing
// the same transforms (the first channel, the same window, block size and hop; one plan, the samples already
// in memory, the powers only). Each comparison interleaved, medians,
// one row of the closing table each. On a busy machine our run, which takes every core, is the one that suffers;
// its processor time is printed beside them.

#include "sonogram/CalculSonagramme.h"
#include "sonogram/Spectre.h"

#include "framework/dsp/FFT.h"
#include "framework/media/AiffWriter.h"
#include "framework/threads/WorkerPool.h"

#include "support/Bench.h"

#include <fftw3.h>

#include <sys/resource.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 600;

using bench::Clock;
using bench::secondsSince;

// Processor time of the whole process so far (every thread), in seconds.
double tempsProcesseur()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// A phasor: the samples of a sine at frequency f, one rotation a sample (no sin call per sample).
struct Oscillateur {
    explicit Oscillateur(double f) : pr(std::cos(2 * std::numbers::pi * f / kRate)), pi(std::sin(2 * std::numbers::pi * f / kRate)) {}
    double suivant()
    {
        const double v = im;
        const double r = re * pr - im * pi;
        im = re * pi + im * pr;
        re = r;
        return v;
    }
    // Back on the unit circle (rounding drifts over millions of turns).
    void normaliser()
    {
        const double m = std::sqrt(re * re + im * im);
        re /= m;
        im /= m;
    }
    double pr, pi, re = 1.0, im = 0.0;
};

// Three tones on the left (220, 1760 and 6000 Hz), two tones a hertz apart across the channels, as 16-bit
// stereo AIFF; the left channel is kept for the bare loop.
bool ecrireSon(const QString& chemin, std::vector<std::int16_t>& gauche)
{
    fw::AiffWriter w;
    if (!w.open(chemin, 2, kRate, 16).ok()) return false;
    gauche.resize(std::size_t(kRate) * kSeconds);
    Oscillateur a(220.0), b(1760.0), c(6000.0), d(221.0);
    std::vector<std::int16_t> bloc(2 * std::size_t(kRate));
    for (int s = 0; s < kSeconds; ++s) {
        for (int i = 0; i < kRate; ++i) {
            const auto l = std::int16_t(7000 * a.suivant() + 4000 * b.suivant() + 2000 * c.suivant());
            bloc[2 * std::size_t(i)] = l;
            bloc[2 * std::size_t(i) + 1] = std::int16_t(12000 * d.suivant());
            gauche[std::size_t(s) * kRate + std::size_t(i)] = l;
        }
        for (Oscillateur* o : {&a, &b, &c, &d}) o->normaliser();
        if (!w.write(bloc.data(), kRate).ok()) return false;
    }
    return w.finish().ok();
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("sonogram"));
    QCoreApplication app(argc, argv);
    const QString son = home.filePath(QStringLiteral("son.aif"));
    std::vector<std::int16_t> gauche;
    if (!ecrireSon(son, gauche)) {
        bench::reportFailure(QStringLiteral("sonogram, 10 min"), QStringLiteral("ffmpeg showspectrumpic"),
                             QStringLiteral("the sound could not be written"));
        return 1;
    }

    // Ours, at the preferences' defaults.
    const sonagramme::Reglages r;
    const sonagramme::Colonnes c = sonagramme::colonnes(std::int64_t(kRate) * kSeconds, kRate, r.taillePage);
    const fw::FolderItem tuiles(std::filesystem::path(home.filePath(QStringLiteral("tuiles")).toStdString()));
    double processeur = 1e30;
    int pages = 0;
    const auto nous = [&] {
        const auto debut = Clock::now();
        const double cpu = tempsProcesseur();
        const sonagramme::Resultat res = sonagramme::calculerTuiles(son, tuiles, r, {});
        const double t = secondsSince(debut);
        processeur = std::min(processeur, tempsProcesseur() - cpu);
        if (!res.termine) {
            std::fprintf(stderr, "our run failed: %s\n", qPrintable(res.erreur));
            return -1.0;
        }
        pages = res.pages;
        return t;
    };
    if (nous() < 0) return 1;

    // ffmpeg: one picture of the same columns (every page side by side) and height, no legend, of the first
    // channel through the rectangle window ours uses at these settings; the picture goes nowhere.
    const int colonnes = pages * sonagramme::kLargeurTuile;
    const QStringList arguments{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                QStringLiteral("-i"), son, QStringLiteral("-lavfi"),
                                QStringLiteral("pan=mono|c0=c0,showspectrumpic=s=%1x%2:legend=0:win_func=rect")
                                    .arg(colonnes)
                                    .arg(sonagramme::kHauteurTuile),
                                QStringLiteral("-an"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")};
    const bench::Sides contreFfmpeg =
        bench::interleave(bench::kPairs, nous, [&] { return bench::timeProcess(QStringLiteral("ffmpeg"), arguments); });

    // The bare loop: the blocks ours draws (every S-th, n frames from 1024 i) of the first channel, its high
    // byte as ours takes it, through the window of the settings (the rectangle: none), one plan, the powers only.
    const int n = sonagramme::tailleBloc(r.taille);
    float* in = fftwf_alloc_real(std::size_t(n));
    fftwf_complex* out = fftwf_alloc_complex(std::size_t(n / 2 + 1));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    std::vector<float> spectre(std::size_t(n / 2));
    double controle = 0;
    const auto nu = [&] {
        const auto debut = Clock::now();
        for (std::int64_t i = 0; i <= c.N; i += c.S) {
            const std::int64_t premiere = i * sonagramme::kTramesParBloc;
            for (int j = 0; j < n; ++j) {
                const std::int64_t k = premiere + j;
                in[j] = k < std::int64_t(gauche.size()) ? sonagramme::echantillon(gauche[std::size_t(k)], float(r.gain)) : 0.0f;
            }
            if (r.fenetre > 0) fw::WindowFunc(r.fenetre, n, in);
            fftwf_execute(plan);
            for (int k = 0; k < n / 2; ++k) spectre[std::size_t(k)] = out[k][0] * out[k][0] + out[k][1] * out[k][1];
            controle += spectre[40];
        }
        return secondsSince(debut);
    };
    const bench::Sides contreBoucle = bench::interleave(bench::kPairs, nous, nu);
    fftwf_destroy_plan(plan);
    fftwf_free(in);
    fftwf_free(out);

    std::printf("sonogram, %d min stereo %d Hz, %d pages of %d x %d, %lld blocks drawn; ours used at best %.3f s of "
                "processor on %d cores (checksum %.3g)\n",
                kSeconds / 60, kRate, pages, sonagramme::kLargeurTuile, sonagramme::kHauteurTuile,
                static_cast<long long>(c.N / c.S + 1), processeur, fw::WorkerPool::instance().size(), controle);
    const QString attente = QStringLiteral("sonogram of a 10 min sound, tiles written");
    if (contreFfmpeg.ok)
        bench::report(attente, QStringLiteral("ffmpeg -lavfi pan=mono,showspectrumpic=win_func=rect -f null, same columns and height"),
                      contreFfmpeg, 0.1);
    else
        bench::reportFailure(attente, QStringLiteral("ffmpeg -lavfi showspectrumpic"), QStringLiteral("a run failed"));
    if (contreBoucle.ok)
        bench::report(attente, QStringLiteral("a bare single-threaded FFTW loop over the same frames"), contreBoucle, 1.5);
    else
        bench::reportFailure(attente, QStringLiteral("a bare FFTW loop"), QStringLiteral("a run failed"));
    return contreFfmpeg.ok && contreBoucle.ok ? 0 : 1;
}
