// The score a project keeps (IMPORT/musicXML.xml) and its mapping settings (IMPORT/musicXML.ini), read back at
// the opening of the project, over any bytes: the first byte of an input gives the length of the settings
// (times four), the rest is the score. Nothing may crash, read out of bounds or hang.

#include "FuzzSupport.h"

#include "app/App.h"
#include "import/musicxml/WinMusicXML.h"
#include "model/MusicXML.h"

#include "framework/ui/Dialogs.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;

fs::path paquet() { return fuzz::dossier() / "Partition.orvalune"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    fuzz::creerApp();
    fs::create_directories(paquet() / "IMPORT");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::size_t reglages = std::min<std::size_t>(std::size_t(data[0]) * 4, size - 1);
    fuzz::ecrire(paquet() / "IMPORT" / "musicXML.ini", data + 1, reglages);
    fuzz::ecrire(paquet() / "IMPORT" / "musicXML.xml", data + 1 + reglages, size - 1 - reglages);
    App& a = app();
    a.CheminProjet = fw::FolderItem(paquet());
    a.dureeMax = 30.0;
    // A message about the kept score is answered; what is left unanswered is dropped.
    for (int i = 0; i < 4; ++i) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    importMusicXML::relireDuPaquet();
    fw::DialogService::reset();
    a.CheminProjet = fw::FolderItem();
    a.MusicXMLPresent = false;
    MusicXML::vider();
    return 0;
}
