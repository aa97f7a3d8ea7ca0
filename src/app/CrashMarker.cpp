#include "app/CrashMarker.h"

#include "app/DataFolders.h"

#include "framework/io/BinaryStream.h"

#include <filesystem>
#include <system_error>

namespace {

// Writes the one status byte as the whole file. The preferences folder is made when missing (a fresh account
// has none); false when the file cannot be written.
bool writeStatus(const fw::FolderItem& file, std::uint8_t status)
{
    if (!file.IsValid()) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.path().parent_path(), ec);
    auto out = fw::BinaryStream::Create(file.path());
    if (!out) return false;
    out->WriteUInt8(status);
    const bool ok = out->Flush();
    out->Close();
    return ok;
}

}  // namespace

fw::FolderItem ImFrezze::markerFile(const QString& identifier)
{
    const fw::FolderItem folder = DataFolders::dossierPreferences();
    if (!folder.IsValid()) return {};
    return folder.Child(identifier + QStringLiteral("_Frezz"));
}

ImFrezze::ImFrezze(const QString& identifier) : MyID(identifier)
{
    const fw::FolderItem file = markerFile(MyID);
    if (!file.IsValid()) return;
    if (file.Exists())
        Stat = VerifyTheFrezzing(file);
    else
        // Armed even when absent, so that a first run (or one after the file was removed) that does not end
        // is noticed too.
        writeStatus(file, 1);
}

ImFrezze::~ImFrezze() { writeStatus(markerFile(MyID), 0); }

bool ImFrezze::VerifyTheFrezzing(const fw::FolderItem& file)
{
    if (file.Directory()) return false;
    auto io = fw::BinaryStream::Open(file.path(), true);
    if (!io) return false;
    // An empty file holds no status: taken as a clean end (the program never leaves one empty itself).
    const bool hasByte = io->Length() > 0;
    const std::uint8_t status = hasByte ? io->ReadUInt8() : 0;
    io->setPosition(0);
    io->WriteUInt8(1);
    io->Flush();
    io->Close();
    return hasByte && status != 0;
}
