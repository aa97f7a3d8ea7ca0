// The waveform file readers over any bytes and any stored count of records (info row 40): the levels of every
// whole record, and the waveform picture drawn from the file, whose record indexes must stay inside it.

#include "FuzzSupport.h"

#include "model/Waveform.h"
#include "model/WaveformPicture.h"

#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"

#include <QtGlobal>

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return 0;
    // The first four bytes are the count row 40 claims, whatever it is; the rest is the file.
    std::int32_t longueurMax = 0;
    std::memcpy(&longueurMax, data, 4);
    const QByteArray fichier(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));

    const std::vector<projet::NiveauxWF> niveaux = projet::niveauxWaveform(fichier);
    if (qsizetype(niveaux.size()) != fichier.size() / projet::kOctetsEnregistrementWF) qFatal("records miscounted");

    const auto flux = fw::BinaryStream::fromBytes(fichier);
    const PictureRef image = projet::dessinWaveform(*flux, longueurMax);
    if (!image || image->Width() != projet::kLargeurWF || image->Height() != projet::kHauteurWF)
        qFatal("no waveform picture");
    if (flux->Position() > flux->Length()) qFatal("the stream was left past the file");
    return 0;
}
