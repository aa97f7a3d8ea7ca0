// The score a project keeps (IMPORT/musicXML.xml) and its mapping settings (IMPORT/musicXML.ini), read back at
// the opening of the project, over any bytes: the first byte of an input gives the length of the settings
// (times four, its low seven bits) and where the score is kept (its high bit: in the kept scores' folder,
// named by the base, else where a package of before the kept scores has its one score); the rest is the
// score. Nothing may crash, read out of bounds or hang.

#include "FuzzSupport.h"

#include "app/App.h"
#include "import/musicxml/WinMusicXML.h"
#include "model/MusicXML.h"
#include "model/ProjectSchema.h"

#include "framework/db/Database.h"

#include "framework/ui/Dialogs.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;

fs::path paquet() { return fuzz::dossier() / "Partition.orvalune"; }

// The project's base: the reader takes the kept score the base names, and reads nothing without a base.
std::shared_ptr<fw::Database> gBase;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    fuzz::creerApp();
    fs::create_directories(paquet() / "IMPORT" / "partitions");
    gBase = std::make_shared<fw::Database>(paquet() / "base");
    projet::InfoContexte ctx;
    ctx.utilisateur = QStringLiteral("fuzz");
    if (!gBase->CreateDatabaseFile() || !projet::creerTables(*gBase) || !projet::insererInfo(*gBase, ctx))
        qFatal("the project base of the fuzz target could not be made");
    gBase->Commit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const bool gardee = data[0] & 0x80;
    const std::size_t reglages = std::min<std::size_t>(std::size_t(data[0] & 0x7f) * 4, size - 1);
    const fs::path dossier = gardee ? paquet() / "IMPORT" / "partitions" : paquet() / "IMPORT";
    const char* nom = gardee ? "p" : "musicXML";
    // A package of before the kept scores has no kept scores' folder.
    if (gardee) fs::create_directories(dossier);
    else fs::remove_all(paquet() / "IMPORT" / "partitions");
    fuzz::ecrire(dossier / (std::string(nom) + ".ini"), data + 1, reglages);
    fuzz::ecrire(dossier / (std::string(nom) + ".xml"), data + 1 + reglages, size - 1 - reglages);
    // Row 200 names the kept score; without it a package with a kept scores' folder holds none.
    gBase->SQLExecute(QStringLiteral("delete from info where id=200"));
    if (gardee) gBase->SQLExecute(QStringLiteral("insert into info (id, valeur) values (200, 'p')"));
    gBase->Commit();
    App& a = app();
    a.CheminProjet = fw::FolderItem(paquet());
    a.dbProjet = gBase;
    a.dureeMax = 30.0;
    // A message about the kept score is answered; what is left unanswered is dropped.
    for (int i = 0; i < 4; ++i) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    importMusicXML::relireDuPaquet();
    fw::DialogService::reset();
    a.CheminProjet = fw::FolderItem();
    a.dbProjet.reset();
    a.MusicXMLPresent = false;
    MusicXML::vider();
    return 0;
}
