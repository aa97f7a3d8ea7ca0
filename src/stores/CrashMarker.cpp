#include "stores/CrashMarker.h"

#include "stores/DataFolders.h"

#include "framework/io/BinaryStream.h"
#include "framework/io/FileLock.h"

#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

namespace {

// More programs than this at once are not looked for.
constexpr int kMarqueursMax = 64;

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

// The status byte of a marker: true when it says a run did not end (an empty file says nothing).
bool interrompu(const fw::FolderItem& file)
{
    auto in = fw::BinaryStream::Open(file.path(), false);
    return in && in->Length() > 0 && in->ReadUInt8() != 0;
}

// Each running program holds the lock of its own marker for the whole run: the first one MyExample_Frezz, one
// started while it runs the first free MyExample_Frezz-<n>. A marker whose lock is held belongs to a program
// still running, so its 1 is no crash; a marker nobody holds is a run that is over, and its byte tells how it
// ended. The extra markers are removed once read, and at the normal end of their run.
struct Tenue {
    std::unique_ptr<fw::FileLock> verrou;
    bool supplementaire = false;
};
std::map<const ImFrezze*, Tenue>& tenues()
{
    static std::map<const ImFrezze*, Tenue> m;
    return m;
}

fw::FolderItem marqueur(const fw::FolderItem& dossier, const QString& id, int n)
{
    return dossier.Child(id + QStringLiteral("_Frezz") + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()));
}

}  // namespace

fw::FolderItem ImFrezze::markerFile(const QString& identifier)
{
    const fw::FolderItem folder = DataFolders::dossierPreferences();
    if (!folder.IsValid()) return {};
    return marqueur(folder, identifier, 1);
}

ImFrezze::ImFrezze(const QString& identifier) : MyID(identifier)
{
    const fw::FolderItem premier = markerFile(MyID);
    if (!premier.IsValid()) return;
    const fw::FolderItem dossier = premier.Parent();
    std::error_code ec;
    std::filesystem::create_directories(dossier.path(), ec);
    Tenue& tenue = tenues()[this];
    auto& propre = tenue.verrou;
    for (int n = 1; n <= kMarqueursMax; ++n) {
        const fw::FolderItem f = marqueur(dossier, MyID, n);
        const bool present = f.Exists();
        // Once this run has its own, only the markers left by other runs are looked at.
        if (!present && propre) continue;
        if (present && f.Directory()) continue;
        auto l = fw::FileLock::tryLock(f.path());
        if (!l) continue;  // a program running now, or a name that is no file
        if (!propre) {
            // This run's own marker: armed even when it was absent, so that a first run (or one after the file
            // was removed) that does not end is noticed too.
            propre = std::move(l);
            tenue.supplementaire = n > 1;
            if (present) Stat = VerifyTheFrezzing(f) || Stat;
            else writeStatus(f, 1);
        } else {
            // Another run that is over: its verdict is read once, then its marker goes.
            Stat = interrompu(f) || Stat;
            l->releaseAndRemove();
        }
    }
}

ImFrezze::~ImFrezze()
{
    const auto it = tenues().find(this);
    if (it == tenues().end() || !it->second.verrou) {
        if (it != tenues().end()) tenues().erase(it);
        writeStatus(markerFile(MyID), 0);
        return;
    }
    Tenue& tenue = it->second;
    writeStatus(fw::FolderItem(tenue.verrou->path()), 0);
    if (tenue.supplementaire) tenue.verrou->releaseAndRemove();
    tenues().erase(it);
}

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
