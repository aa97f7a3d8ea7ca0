#pragma once
// The control that a bound on what is heard is judged against, measured in the same run: what a stream made
// afresh takes now to be heard on the test's sink, from its start to its first sound. It goes the way the
// program's streams go (the device module, the stream's own thread, the toolkit, the sound server), opened and
// held first as the program makes a stream ready before a start. The rest of a bound is the program's own part:
// a busy machine, which delays every stream alike, is told from a fault of the program's.

#include "support/Ecoute.h"
#include "support/TestEnv.h"

#include "framework/media/AudioDevice.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>

namespace orvtest {

// Seconds from the control stream's start to its first sound on `ecoute`'s sink, at most `delai`; -1 when it is
// not heard. Once it returns, its stream is gone and the sink silent again. Nothing else may sound there meanwhile.
inline double temoinFrais(Ecoute& ecoute, std::chrono::milliseconds delai = std::chrono::seconds(5))
{
    // A format none of the program's sounds plays at, by which the server's list tells the control's stream.
    constexpr int taux = 32000, canaux = 1;
    const fw::AudioDeviceModule* module = fw::audioDevice();
    if (!module || !module->available()) return -1.0;
    std::unique_ptr<fw::AudioStream> flux(module->open(taux, canaux, nullptr));
    if (!flux) return -1.0;
    // The device's buffer the program's streams ask for.
    flux->setBufferBytes(qint64(canaux) * qint64(sizeof(float)) * (taux / 10));
    flux->standby();
    QString nom;
    if (!runUntil([&] { return !(nom = Ecoute::fluxAuFormat(taux, canaux)).isEmpty(); }, std::chrono::seconds(10)) ||
        !ecoute.attirer(nom) || !ecoute.attendreSilence())
        return -1.0;
    // 0.2 s of a 1 kHz tone, then silence.
    std::atomic<long> donnes{0};
    const long ton = taux / 5;
    const double depart = ecoute.marque();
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
    runUntil([&] { return Ecoute::fluxAuFormat(taux, canaux).isEmpty(); }, std::chrono::seconds(10));
    ecoute.attendreSilence();
    return son < 0.0 ? -1.0 : std::max(0.0, son - depart);
}

}  // namespace orvtest
