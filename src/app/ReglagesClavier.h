#pragma once
// The key that plays the part of Option (vertex insertion and region selection on the canvases, the colour
// wells' variants...). Alt by default; where the window manager takes Alt-drags for itself, the user chooses
// another in $XDG_CONFIG_HOME/Orvalune/clavier.ini:
//
//     [clavier]
//     option=super      ; alt (default), super, ctrl or shift
//
// A setting of the installation, not of a project: it is read once at start-up.

#include <QString>

namespace clavier {
// The ini file that holds the setting.
QString fichierReglages();
// Reads the setting and hands the chosen modifier to the framework's keyboard state.
void appliquerToucheOption();
}  // namespace clavier
