/*
 * Composes the program's paths under the user's standard folders. The data and preferences
 * functions only build a path and create nothing, so creerDossierDonnees has to succeed before
 * anything is written in the data folder. dossierTemporaire, by contrast, makes its folder
 * whenever a call finds it missing.
 */
#include "stores/DataFolders.h"

#include "framework/io/SpecialFolder.h"

#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace DataFolders {

namespace {
const QString kDossier = QStringLiteral("Orvalune");
}

fw::FolderItem dossierDonnees() { return fw::SpecialFolder::ApplicationData().Child(kDossier); }

bool creerDossierDonnees()
{
    const fw::FolderItem dossier = dossierDonnees();
    if (dossier.Directory()) return true;
    // The XDG data folder itself may be missing on a fresh account: make the whole chain.
    std::error_code ec;
    std::filesystem::create_directories(dossier.path(), ec);
    // The folder being there decides the result, not ec.
    return dossier.Directory();
}

fw::FolderItem dossierPreferences() { return fw::SpecialFolder::Preferences().Child(kDossier); }

QString fichierAdresses() { return dossierPreferences().Child(QStringLiteral("adresses.ini")).NativePath(); }

QString fichierClavier() { return dossierPreferences().Child(QStringLiteral("clavier.ini")).NativePath(); }

fw::FolderItem dossierTemporaire()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) return fw::SpecialFolder::Temporary();
    const std::filesystem::path folder = std::filesystem::path(cache.toStdString()) / "Orvalune" / "tmp";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    // A failed creation, or a plain file in the way, shows up here and leads to the system's
    // folder.
    if (!std::filesystem::is_directory(folder, ec)) return fw::SpecialFolder::Temporary();
    return fw::FolderItem(folder);
}

void supprimerTemporaire(const QString& name)
{
    const fw::FolderItem f = dossierTemporaire().Child(name);
    // A file or a link (removed, not followed); never a folder someone put there under that name.
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone is still deleted; a
    // missing file is neither kind.
    const auto st = std::filesystem::symlink_status(f.path(), ec);
    if (f.IsValid() && (std::filesystem::is_regular_file(st) || std::filesystem::is_symlink(st))) f.Delete();
}

}  // namespace DataFolders
