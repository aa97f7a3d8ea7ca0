#pragma once
// The control that a bound on what is heard is judged against, measured in the same run: what a stream made
// afresh takes now to be heard on the test's sink, from the moment it is asked for to its first sound. It goes
// the way the program's streams go (the device module opening it beside a stream already on that sink, its own
// thread, the toolkit, the sound server). The rest of a bound is the program's own part: a busy machine, which
// delays every stream alike, is told from a fault of the program's.
//
// The program's own part is processor work on its threads (a decoder set up and the first tenth of a second
// decoded, the stream's calls waited for) that the control stream does not do: on a busy machine it stretches
// as every thread's turn comes later, which the control, measured at another moment, does not show. Its
// allowance is therefore its time at rest times how much slower the machine runs a thread now (Lenteur.h).

#include "support/Ecoute.h"
#include "support/Lenteur.h"
#include "support/TestEnv.h"

#include "framework/media/AudioDevice.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>

namespace orvtest {

// Seconds from the control stream's opening to its first sound on `ecoute`'s sink, at most `delai`; -1 when it
// is not heard. Once it returns, its streams are gone and the sink silent again. Nothing else may sound there
// meanwhile.
inline double temoinFrais(Ecoute& ecoute, std::chrono::milliseconds delai = std::chrono::seconds(5))
{
    // A format none of the program's sounds plays at, by which the server's list tells the control's streams.
    constexpr int taux = 32000, canaux = 1;
    const fw::AudioDeviceModule* module = fw::audioDevice();
    if (!module || !module->available()) return -1.0;
    // The device's buffer the program's streams ask for.
    const qint64 tampon = qint64(canaux) * qint64(sizeof(float)) * (taux / 10);
    // A stream held on the test's sink, as the program's one is there when it makes another in its place.
    std::unique_ptr<fw::AudioStream> guide(module->open(taux, canaux, nullptr));
    if (!guide) return -1.0;
    guide->setBufferBytes(tampon);
    guide->standby();
    QString nom;
    if (!runUntil([&] { return !(nom = Ecoute::fluxAuFormat(taux, canaux)).isEmpty(); }, std::chrono::seconds(10)) ||
        !ecoute.attirer(nom) || !ecoute.attendreSilence())
        return -1.0;
    // 0.2 s of a 1 kHz tone, then silence, on a stream opened at the mark beside the held one.
    std::atomic<long> donnes{0};
    const long ton = taux / 5;
    const double depart = ecoute.marque();
    std::unique_ptr<fw::AudioStream> flux(module->open(taux, canaux, guide.get()));
    if (!flux) return -1.0;
    flux->setBufferBytes(tampon);
    flux->start([&donnes, ton](float* dst, size_t floats) {
        const size_t trames = floats / size_t(canaux);
        for (size_t i = 0; i < trames; ++i) {
            const long k = donnes++;
            const float v = k < ton ? 0.5f * float(std::sin(2.0 * M_PI * 1000.0 * double(k) / taux)) : 0.0f;
            for (int c = 0; c < canaux; ++c) dst[i * size_t(canaux) + size_t(c)] = v;
        }
        return trames * size_t(canaux);
    });
    double son = -1.0;
    runUntil([&] { return (son = ecoute.premierSon(depart)) >= 0.0; }, delai);
    flux->stop();
    flux.reset();
    guide.reset();
    runUntil([&] { return Ecoute::fluxAuFormat(taux, canaux).isEmpty(); }, std::chrono::seconds(10));
    ecoute.attendreSilence();
    return son < 0.0 ? -1.0 : std::max(0.0, son - depart);
}

// The control and the machine's slowness, measured one after the other just before the gesture they judge.
struct Temoin {
    double frais = -1.0;   // temoinFrais: -1 when the control stream was not heard
    double lenteur = 1.0;  // lenteurMachine
    // The most a sound the program starts may take to be heard: the sink's own time for a fresh stream, and
    // `propre`, the program's own part at rest, stretched by the machine's slowness.
    double borne(double propre) const { return frais + propre * lenteur; }
};
inline Temoin temoin(Ecoute& ecoute)
{
    Temoin t;
    t.frais = temoinFrais(ecoute);
    t.lenteur = lenteurMachine();
    return t;
}

}  // namespace orvtest
