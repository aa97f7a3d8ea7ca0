#pragma once
// Child processes of a test: the test program runs itself again with ORVTEST_ENFANT=<name>, and instead of its
// tests it makes the application and runs the body registered under that name (ORVTEST_ENFANT below), exiting
// with what the body returns. The child inherits the environment (the test's home) with the additions asked.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>

namespace orvtest {

using CorpsEnfant = int (*)();
// Registers a child body; for ORVTEST_ENFANT, at static initialisation.
int inscrireEnfant(const char* nom, CorpsEnfant corps);
// The exit code of the child named by ORVTEST_ENFANT; nullopt when none was asked (the tests run).
std::optional<int> executerEnfantDemande();

struct FinEnfant {
    bool fini = false;    // ended within the time given
    bool crash = false;   // ended by a signal
    int code = -1;        // exit code when it exited
    QByteArray sortie;    // standard output
    QByteArray erreurs;   // standard error
};
// Whose rights the child has: the test's own, or those of an ordinary user, for whom the files' rights hold
// (run as root, the child loses root's passes over them, with setpriv), or those of another account than the
// test's (kAutreCompte, a member of the group kGroupePartage besides its own), with a home of its own.
enum class Droits { DuTest, DUnUtilisateur, DUnAutreCompte };
inline constexpr unsigned kAutreCompte = 65534;
inline constexpr unsigned kGroupePartage = 4242;
// Whether this test program can run a child as another account (it runs as root).
bool autreComptePossible();
// `dossier` and all it holds as a folder shared by a group holds them: the group kGroupePartage, which may read
// and write it, its folders keeping the group for what is made in them. False when it cannot be done.
bool partagerAvecLeGroupe(const std::filesystem::path& dossier);

// Runs child `nom` of this test program and waits for its end (at most `attente`).
FinEnfant lancerEnfant(const char* nom, const std::map<QString, QString>& environnement = {},
                       std::chrono::milliseconds attente = std::chrono::seconds(60), Droits droits = Droits::DuTest);

}  // namespace orvtest

#define ORVTEST_ENFANT(nom)                                                              \
    static int orvtestEnfant_##nom();                                                    \
    [[maybe_unused]] static const int orvtestEnfantInscrit_##nom =                       \
        orvtest::inscrireEnfant(#nom, orvtestEnfant_##nom);                              \
    static int orvtestEnfant_##nom()
