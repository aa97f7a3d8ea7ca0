/*
 * Forwards calls from the lower floors to the hooks in `appels`, testing each first because
 * calling an empty std::function throws std::bad_function_call, and passes the lock's password
 * through PasswordHash both to set it and to check it.
 */
#include "stores/AppState.h"

#include "stores/PasswordHash.h"

#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/media/Movie.h"
#include "framework/core/MemoryBlock.h"

#include <utility>

void AppState::definirMDP(const QString& motDePasse) { MDP = PasswordHash::hacher(motDePasse); }

bool AppState::verifierMDP(const QString& motDePasse) const { return PasswordHash::correspond(MDP, motDePasse); }

void AppState::messageAlert(const QString& text, const QString& place, int kind) const
{
    if (appels.messageAlert) appels.messageAlert(text, place, kind);
}

void AppState::rafraichirMenus() const
{
    if (appels.rafraichirMenus) appels.rafraichirMenus();
}

void AppState::Quit(bool force) const
{
    if (appels.quitter) appels.quitter(force);
}

bool AppState::fermerApresTravaux(std::function<void()> fermer) const
{
    // Without a hook the && stops at once: the answer is false and `fermer` is neither moved nor
    // run, so the caller goes on with the close itself.
    return appels.fermerApresTravaux && appels.fermerApresTravaux(std::move(fermer));
}

fw::MenuBar* AppState::barreMenus() const { return appels.barreMenus ? appels.barreMenus() : nullptr; }

void AppState::rafraichirApresPreferences() const
{
    if (appels.rafraichirApresPreferences) appels.rafraichirApresPreferences();
}

void AppState::progression(int valeur, int maximum) const
{
    if (appels.progression) appels.progression(valeur, maximum);
}
