/*
 * Reads the main screen's size from Qt unless a simulated one is set; with no screen, the invalid
 * QSize (-1 by -1) fails the minimum test.
 */
#include "stores/EcranPrincipal.h"

#include <QGuiApplication>
#include <QScreen>

namespace StartupHooks {

namespace {
std::optional<QSize> tailleSimulee;
}

bool ecranSuffisant(const QSize& ecran) { return ecran.width() >= 1024 && ecran.height() >= 768; }

QSize tailleEcranPrincipal()
{
    if (tailleSimulee) return *tailleSimulee;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

void simulerTailleEcran(std::optional<QSize> taille) { tailleSimulee = taille; }

}  // namespace StartupHooks
