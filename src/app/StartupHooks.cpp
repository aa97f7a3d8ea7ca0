#include "app/StartupHooks.h"

#include "texts/tradGeneral.h"

#include "framework/ui/Dialogs.h"

#include <QGuiApplication>
#include <QScreen>

namespace StartupHooks {

bool ecranSuffisant(const QSize& ecran) { return ecran.width() >= 1024 && ecran.height() >= 768; }

QSize tailleEcranPrincipal()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

// Stop icon (16), a single OK button (0), no title.
void avertirEcranTropPetit() { fw::MsgBox(tradGeneral::Tavert1(), 16, QString()); }

// The window folders fill these in; until then there is no window to show.
void afficherSplash() {}
void progression(int, int) {}
void afficherFenetreOuverture() {}
void fermerSplash() {}
void rafraichirApresPreferences() {}

}  // namespace StartupHooks
