// The AIFF reader over any bytes: the header walk, the sample reads of every layout it accepts, and the
// waveform file written from what it reads. A refused file must say why; an accepted one must stay inside
// what the file holds and inside the rates a recording has.

#include "FuzzSupport.h"

#include "app/App.h"
#include "model/Waveform.h"

#include "framework/media/AiffReader.h"

#include <QtGlobal>

#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    fuzz::creerApp();  // the waveform step records its count in the application's state
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto son = fuzz::dossier() / "son.aif";
    const auto wf = fuzz::dossier() / "son.wf";
    fuzz::ecrire(son, data, size);

    fw::AiffReader r(fuzz::q(son));
    if (!r.isOpen()) {
        if (r.error() == fw::AiffReader::Error::None || r.errorText().isEmpty()) qFatal("refused without a reason");
        return 0;
    }
    if (!(r.sampleRate() >= fw::AiffReader::kMinimumRate && r.sampleRate() <= fw::AiffReader::kMaximumRate))
        qFatal("rate %f accepted", r.sampleRate());
    if (r.dataOffset() + r.frameCount() * r.bytesPerFrame() > std::int64_t(size)) qFatal("frames past the file");

    const std::int64_t n = std::min<std::int64_t>(r.frameCount(), 2048);
    std::vector<std::int16_t> s16(std::size_t(n * r.channels()));
    std::vector<float> sf(std::size_t(n * r.channels()));
    if (r.readInt16(0, n, s16.data()) != n || r.readFloat(r.frameCount() - n, n, sf.data()) != n)
        qFatal("a read inside the file failed");
    r.readInt16(r.frameCount(), 4, s16.data());  // past the end: nothing

    const projet::WaveformResult w = projet::ecrireWaveform(fuzz::q(son), fuzz::q(wf));
    if (!w.ok) qFatal("waveform of an accepted sound failed: %s", qUtf8Printable(w.errorText));
    if (std::filesystem::file_size(wf) != std::uintmax_t(w.records) * projet::kOctetsEnregistrementWF)
        qFatal("waveform file of the wrong size");
    return 0;
}
