#pragma once
// The user's standard folders, from the XDG settings (through QStandardPaths: $XDG_DATA_HOME, $XDG_CONFIG_HOME,
// and the user-dirs file for Documents, Desktop, Music, Pictures and Videos).

#include "framework/io/FolderItem.h"

namespace fw::SpecialFolder {

FolderItem ApplicationData();  // $XDG_DATA_HOME, default ~/.local/share
FolderItem Preferences();      // $XDG_CONFIG_HOME, default ~/.config
FolderItem Temporary();
FolderItem Documents();
FolderItem Desktop();
FolderItem Music();
FolderItem Pictures();
FolderItem Movies();
FolderItem Home();

}  // namespace fw::SpecialFolder
