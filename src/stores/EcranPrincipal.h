#pragma once
// The main screen's size as the start and the windows placed on it read it, and the size tests give it.

#include <QSize>

#include <optional>

namespace StartupHooks {

// Minimum screen: 1024 by 768 pixels.
bool ecranSuffisant(const QSize& ecran);
// Size of the main screen (screen 0); an empty size when there is none.
QSize tailleEcranPrincipal();
// Replaces the main screen's size for tailleEcranPrincipal (tests); nullopt goes back to the real screen.
void simulerTailleEcran(std::optional<QSize> taille);

}  // namespace StartupHooks
