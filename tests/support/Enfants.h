#pragma once
// Child processes of a test: the test program runs itself again with ORVTEST_ENFANT=<name>, and instead of its
// tests it runs the body registered under that name (ORVTEST_ENFANT below), exiting with what the body returns.
// The tests of the program run the body as the program's entry runs (support/programme/LanceurProgramme.cpp):
// every setting main makes holds in the child, the body in place of the start and the event loop; elsewhere it
// runs in a bare application of the toolkit. The child inherits the environment (the test's home) with the
// additions asked.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

class QProcess;

namespace orvtest {

using CorpsEnfant = int (*)();
// Registers a child body; for ORVTEST_ENFANT, at static initialisation.
int inscrireEnfant(const char* nom, CorpsEnfant corps);
// How a child's body runs: given the test program's arguments and the body, returns the child's exit status.
using LanceurEnfant = int (*)(int argc, char** argv, CorpsEnfant corps);
// Registers how this test program runs its children (at static initialisation).
int inscrireLanceur(LanceurEnfant lanceur);
// The exit code of the child named by ORVTEST_ENFANT, run by the registered way (the application made there);
// nullopt when none was asked (the tests run).
std::optional<int> executerEnfantDemande(int argc, char** argv);

struct FinEnfant {
    bool fini = false;    // ended within the time given
    bool crash = false;   // ended by a signal
    int code = -1;        // exit code when it exited
    int signal = 0;       // the signal that ended it, when it crashed
    QByteArray sortie;    // standard output
    QByteArray erreurs;   // standard error
};
// Whose rights the child has: the test's own, or those of an ordinary user, for whom the files' rights hold
// (run as root, the child loses root's passes over them, with setpriv), or those of another account than the
// test's (autreCompte(), a member of the group groupePartage() besides its own), with a home of its own. The
// other account reaches nothing of the checkout: the program it runs, its modules, the toolkit's screen file and
// the fixtures are copied for it into that home, so a checkout in a folder only its owner may enter serves too.
enum class Droits { DuTest, DUnUtilisateur, DUnAutreCompte };
// The ids of the other account, of its own group and of the shared group: ones that no account or group of this
// machine has, so that nothing of the machine's own is shared with or by the test.
unsigned autreCompte();
unsigned groupeDeLAutreCompte();
unsigned groupePartage();
// Why this test program cannot run a child with those rights (it does not run as root, setpriv is missing);
// empty when it can. A test that needs them skips, saying why.
QString pourquoiImpossible(Droits droits);
// Whether this test program can run a child as another account.
inline bool autreComptePossible() { return pourquoiImpossible(Droits::DUnAutreCompte).isEmpty(); }
// `dossier` and all it holds as a folder shared by a group holds them: the group groupePartage(), which may read
// and write it, its folders keeping the group for what is made in them. False when it cannot be done.
bool partagerAvecLeGroupe(const std::filesystem::path& dossier);

// Starts child `nom` of this test program without waiting (several run at once); nullptr, with why in
// `pourquoiPas`, when it cannot be run with those rights. attendreEnfant waits for its end (at most `attente`).
std::unique_ptr<QProcess> demarrerEnfant(const char* nom, const std::map<QString, QString>& environnement = {},
                                         Droits droits = Droits::DuTest, QString* pourquoiPas = nullptr);
FinEnfant attendreEnfant(QProcess& enfant, std::chrono::milliseconds attente = std::chrono::seconds(60));

// Runs child `nom` of this test program and waits for its end (at most `attente`).
FinEnfant lancerEnfant(const char* nom, const std::map<QString, QString>& environnement = {},
                       std::chrono::milliseconds attente = std::chrono::seconds(60), Droits droits = Droits::DuTest);

}  // namespace orvtest

#define ORVTEST_ENFANT(nom)                                                              \
    static int orvtestEnfant_##nom();                                                    \
    [[maybe_unused]] static const int orvtestEnfantInscrit_##nom =                       \
        orvtest::inscrireEnfant(#nom, orvtestEnfant_##nom);                              \
    static int orvtestEnfant_##nom()
