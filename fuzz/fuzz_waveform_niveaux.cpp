// The waveform file readers alone, without the picture (fuzz_waveform draws it for every input): the levels of
// every whole record read from the file and from its bytes agree, and written back they read the same.

#include "FuzzSupport.h"

#include "model/Waveform.h"

#include <QtGlobal>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray octets(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<projet::NiveauxWF> niveaux = projet::niveauxWaveform(octets);
    if (qsizetype(niveaux.size()) != octets.size() / projet::kOctetsEnregistrementWF) qFatal("records miscounted");

    const auto fichier = fuzz::dossier() / "projetSon.wf";
    fuzz::ecrire(fichier, data, size);
    if (projet::lireWaveform(fuzz::q(fichier)) != niveaux) qFatal("the file and its bytes read differently");

    const auto copie = fuzz::dossier() / "copie.wf";
    const projet::WaveformResult w = projet::ecrireNiveaux(niveaux, fuzz::q(copie));
    if (!w.ok || w.records != std::int64_t(niveaux.size())) qFatal("the levels were not written back");
    if (projet::lireWaveform(fuzz::q(copie)) != niveaux) qFatal("the levels written back read differently");
    return 0;
}
