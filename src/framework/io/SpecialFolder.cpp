/*
 * Asks Qt for each of the user's folders at the moment of the call and wraps the path in a
 * FolderItem. No path is stored here.
 */
#include "framework/io/SpecialFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace fw::SpecialFolder {

namespace {

FolderItem location(QStandardPaths::StandardLocation which)
{
    // writableLocation gives the user's own folder, not the system-wide search list. Qt may name a
    // folder that does not exist yet, or give an empty string when it cannot determine one.
    return FolderItem(QStandardPaths::writableLocation(which));
}

}  // namespace

FolderItem ApplicationData() { return location(QStandardPaths::GenericDataLocation); }
FolderItem Preferences() { return location(QStandardPaths::GenericConfigLocation); }
FolderItem Temporary() { return location(QStandardPaths::TempLocation); }
FolderItem Documents() { return location(QStandardPaths::DocumentsLocation); }
FolderItem Desktop() { return location(QStandardPaths::DesktopLocation); }
FolderItem Music() { return location(QStandardPaths::MusicLocation); }
FolderItem Pictures() { return location(QStandardPaths::PicturesLocation); }
FolderItem Movies() { return location(QStandardPaths::MoviesLocation); }
FolderItem Home() { return FolderItem(QDir::homePath()); }

}  // namespace fw::SpecialFolder
