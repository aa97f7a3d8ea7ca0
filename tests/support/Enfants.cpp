#include "support/Enfants.h"

#include "framework/core/RuntimeModule.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace orvtest {

namespace {

constexpr const char* kVariable = "ORVTEST_ENFANT";

std::map<QByteArray, CorpsEnfant>& enfants()
{
    static std::map<QByteArray, CorpsEnfant> m;
    return m;
}

LanceurEnfant gLanceur = nullptr;
CorpsEnfant gCorps = nullptr;

// A body that gives up leaves the application as it was: its code is what the test reads, not a crash of the
// teardown that follows (an application object outliving the toolkit).
int corpsDemande()
{
    const int code = gCorps();
    if (code != 0) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

// The first id from `depuis` down that `pris` does not know: ids high enough to be left to no system account,
// below 65534 (nobody) and 65535 (the old 16-bit -1).
template <class Pris>
unsigned idLibre(unsigned depuis, Pris pris)
{
    for (unsigned id = depuis; id > 1000; --id)
        if (!pris(id)) return id;
    return depuis;
}

bool compteExiste(unsigned id) { return ::getpwuid(uid_t(id)) != nullptr; }
bool groupeExiste(unsigned id) { return ::getgrgid(gid_t(id)) != nullptr; }

}  // namespace

unsigned autreCompte()
{
    static const unsigned id = idLibre(64999, compteExiste);
    return id;
}

unsigned groupeDeLAutreCompte()
{
    static const unsigned id = idLibre(64999, groupeExiste);
    return id;
}

unsigned groupePartage()
{
    static const unsigned id =
        idLibre(64999, [](unsigned g) { return groupeExiste(g) || g == groupeDeLAutreCompte(); });
    return id;
}

QString pourquoiImpossible(Droits droits)
{
    if (droits == Droits::DuTest) return {};
    if (droits == Droits::DUnUtilisateur && ::geteuid() != 0) return {};  // the test already is one
    if (droits == Droits::DUnAutreCompte && ::geteuid() != 0)
        return QStringLiteral("another account needs a test run as root");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv (util-linux) is not installed: root cannot give up its rights for the child");
    return {};
}

namespace {

// `de` at `vers`: a hard link where the file system allows it (a test program is large), else a copy.
bool lier(const std::filesystem::path& de, const std::filesystem::path& vers)
{
    std::error_code ec;
    std::filesystem::create_hard_link(de, vers, ec);
    if (ec) std::filesystem::copy_file(de, vers, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

// What a child run with rights other than the test's reads of the checkout, laid in `dossier` (a folder of its
// home) as an installed program lies: bin/ the test program, lib/orvalune/ its modules, the toolkit's screen file, the
// fixtures. Returns the program's copy, empty when it cannot be made.
QString copierPourLEnfant(const std::filesystem::path& dossier, QProcessEnvironment& env)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(dossier, ec);
    const fs::path bin = dossier / "bin", modules = dossier / "lib" / "orvalune";
    fs::create_directories(bin, ec);
    if (!ec) fs::create_directories(modules, ec);
    if (ec) return {};
    const fs::path programme = QCoreApplication::applicationFilePath().toStdString();
    if (!lier(programme, bin / programme.filename())) return {};
    for (const QString& d : fw::runtimeModuleFolders(QCoreApplication::applicationDirPath())) {
        const QStringList fichiers = QDir(d).entryList({QStringLiteral("liborv_*.so")}, QDir::Files);
        for (const QString& f : fichiers)
            if (!fs::exists(modules / f.toStdString()) && !lier(fs::path(d.toStdString()) / f.toStdString(),
                                                                 modules / f.toStdString()))
                return {};
    }
    // The offscreen screens the test program gave itself (its own file in the checkout).
    const QString plateforme = env.value(QStringLiteral("QT_QPA_PLATFORM"));
    const QString cle = QStringLiteral("configfile=");
    if (const qsizetype at = plateforme.indexOf(cle); at >= 0) {
        const qsizetype fin = plateforme.indexOf(QLatin1Char(':'), at);
        const QString ecrans = plateforme.mid(at + cle.size(), fin < 0 ? -1 : fin - at - cle.size());
        if (!lier(ecrans.toStdString(), dossier / "ecrans.json")) return {};
        QString copie = plateforme;
        copie.replace(at + cle.size(), ecrans.size(), QString::fromStdString((dossier / "ecrans.json").string()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), copie);
    }
    fs::copy(fixturesDir(), dossier / "fixtures", fs::copy_options::recursive, ec);
    if (ec) return {};
    env.insert(QStringLiteral("ORV_TEST_FIXTURES"), QString::fromStdString((dossier / "fixtures").string()));
    // Readable and, for its folders, enterable by anyone: the home above it is the other account's.
    for (fs::recursive_directory_iterator it(dossier, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::perms plus = it->is_directory() ? fs::perms::others_read | fs::perms::others_exec
                                                  : fs::perms::others_read;
        fs::permissions(it->path(), plus, fs::perm_options::add, ec);
    }
    return QString::fromStdString((bin / programme.filename()).string());
}

// Where each thread of a child that did not end stands, into the test's log, when a debugger is at hand: a hang
// met once in many runs is seen where it happened.
void montrerPiles(qint64 pid)
{
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (gdb.isEmpty() || pid <= 0) return;
    QProcess d;
    d.setProcessChannelMode(QProcess::MergedChannels);
    d.start(gdb, {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"), QStringLiteral("-nx"),
                  QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30")});
    if (!d.waitForFinished(120000)) {
        d.kill();
        d.waitForFinished();
    }
    std::fprintf(stderr, "[the threads of child %lld as it was killed]\n%s\n", static_cast<long long>(pid),
                 d.readAll().constData());
}

}  // namespace

bool partagerAvecLeGroupe(const std::filesystem::path& dossier)
{
    namespace fs = std::filesystem;
    const auto partager = [](const fs::path& p) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        if (ec || fs::is_symlink(st)) return !ec;
        if (::chown(p.c_str(), uid_t(-1), gid_t(groupePartage())) != 0) return false;
        const fs::perms plus = fs::is_directory(st) ? fs::perms::group_all | fs::perms::set_gid
                                                     : fs::perms::group_read | fs::perms::group_write;
        fs::permissions(p, plus, fs::perm_options::add, ec);
        return !ec;
    };
    std::error_code ec;
    if (!partager(dossier)) return false;
    for (fs::recursive_directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
        if (!partager(it->path())) return false;
    return !ec;
}

int inscrireEnfant(const char* nom, CorpsEnfant corps)
{
    enfants()[QByteArray(nom)] = corps;
    return 0;
}

int inscrireLanceur(LanceurEnfant lanceur)
{
    gLanceur = lanceur;
    return 0;
}

std::optional<int> executerEnfantDemande(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet(kVariable)) return std::nullopt;
    const QByteArray nom = qgetenv(kVariable);
    const auto it = enfants().find(nom);
    if (it == enfants().end()) {
        std::fprintf(stderr, "no child named %s in this test program\n", nom.constData());
        return 127;
    }
    gCorps = it->second;
    if (gLanceur) return gLanceur(argc, argv, corpsDemande);
    QApplication application(argc, argv);
    return corpsDemande();
}

std::unique_ptr<QProcess> demarrerEnfant(const char* nom, const std::map<QString, QString>& environnement,
                                         Droits droits, QString* pourquoiPas)
{
    const auto echec = [pourquoiPas](const QString& pourquoi) {
        if (pourquoiPas) *pourquoiPas = pourquoi;
        return std::unique_ptr<QProcess>();
    };
    auto processus = std::make_unique<QProcess>();
    QProcess& p = *processus;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariable), QString::fromLatin1(nom));
    for (const auto& [k, v] : environnement) env.insert(k, v);
    p.setProcessEnvironment(env);
    QString programme = QCoreApplication::applicationFilePath();
    QStringList arguments;
    if (const QString pourquoi = pourquoiImpossible(droits); !pourquoi.isEmpty()) return echec(pourquoi);
    if (droits == Droits::DUnAutreCompte) {
        // A home of its own, as another account has: the test's is not its to write.
        const std::filesystem::path maison =
            std::filesystem::path(qEnvironmentVariable("HOME").toStdString()) / ("autre-compte-" + std::string(nom));
        for (const char* d : {"", ".local", ".local/share", ".config", ".cache", "runtime"}) {
            std::filesystem::create_directories(maison / d);
            if (::chown((maison / d).c_str(), autreCompte(), groupeDeLAutreCompte()) != 0)
                return echec(QStringLiteral("the other account's home could not be given to it"));
        }
        std::filesystem::permissions(maison / "runtime", std::filesystem::perms::owner_all);
        // The home must be reachable by its account wherever the test's lies.
        for (std::filesystem::path p = maison.parent_path(); p.has_relative_path(); p = p.parent_path()) {
            std::error_code ec;
            if ((std::filesystem::status(p, ec).permissions() & std::filesystem::perms::others_exec) ==
                std::filesystem::perms::none)
                return echec(QStringLiteral("the other account cannot enter %1, above its home")
                                 .arg(QString::fromStdString(p.string())));
        }
        const QString m = QString::fromStdString(maison.string());
        env.insert(QStringLiteral("HOME"), m);
        env.insert(QStringLiteral("XDG_DATA_HOME"), m + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("USER"), QStringLiteral("compte%1").arg(autreCompte()));
        for (const auto& [k, v] : environnement) env.insert(k, v);
        const QString copie = copierPourLEnfant(maison / "programme", env);
        if (copie.isEmpty()) return echec(QStringLiteral("the test program could not be copied for the child"));
        p.setProcessEnvironment(env);
        arguments = {QStringLiteral("--reuid=%1").arg(autreCompte()),
                     QStringLiteral("--regid=%1").arg(groupeDeLAutreCompte()),
                     QStringLiteral("--groups=%1").arg(groupePartage()), QStringLiteral("--"), copie};
        programme = QStringLiteral("setpriv");
    } else if (droits == Droits::DUnUtilisateur && ::geteuid() == 0) {
        // Without root's passes the checkout may be out of reach too (a folder of another owner, closed to others).
        const QString copie = copierPourLEnfant(
            std::filesystem::path(qEnvironmentVariable("HOME").toStdString()) / ("programme-" + std::string(nom)), env);
        if (copie.isEmpty()) return echec(QStringLiteral("the test program could not be copied for the child"));
        p.setProcessEnvironment(env);
        arguments = {QStringLiteral("--bounding-set"), QStringLiteral("-dac_override,-dac_read_search,-fowner"),
                     QStringLiteral("--"), copie};
        programme = QStringLiteral("setpriv");
    }
    p.start(programme, arguments);
    return processus;
}

FinEnfant attendreEnfant(QProcess& p, std::chrono::milliseconds attente)
{
    FinEnfant fin;
    // A child started with demarrerEnfant may have ended already.
    if (p.state() == QProcess::Starting) p.waitForStarted(int(attente.count()));
    if (p.error() == QProcess::FailedToStart) return fin;
    const qint64 pid = p.processId();
    fin.fini = p.state() == QProcess::NotRunning || p.waitForFinished(int(attente.count()));
    if (!fin.fini) {
        montrerPiles(pid);
        p.kill();
        p.waitForFinished();
    }
    fin.crash = p.exitStatus() == QProcess::CrashExit;
    fin.code = fin.crash ? -1 : p.exitCode();
    // The toolkit gives the signal's number as the exit code of a crash.
    if (fin.crash) fin.signal = p.exitCode();
    fin.sortie = p.readAllStandardOutput();
    fin.erreurs = p.readAllStandardError();
    // Said in the test's log, whatever the test checks: a child that dies unexpectedly prints nothing itself,
    // and its pid names its core dump.
    const QByteArray nom = p.processEnvironment().value(QString::fromLatin1(kVariable)).toLocal8Bit();
    if (!fin.fini)
        std::fprintf(stderr, "[child %s, pid %lld, killed after %lld ms without ending]\n", nom.constData(),
                     static_cast<long long>(pid), static_cast<long long>(attente.count()));
    else if (fin.crash)
        std::fprintf(stderr, "[child %s, pid %lld, ended by signal %d]\n", nom.constData(),
                     static_cast<long long>(pid), fin.signal);
    return fin;
}

FinEnfant lancerEnfant(const char* nom, const std::map<QString, QString>& environnement,
                       std::chrono::milliseconds attente, Droits droits)
{
    QString pourquoi;
    const std::unique_ptr<QProcess> p = demarrerEnfant(nom, environnement, droits, &pourquoi);
    if (!p) {
        FinEnfant fin;
        fin.erreurs = pourquoi.toUtf8();
        return fin;
    }
    return attendreEnfant(*p, attente);
}

}  // namespace orvtest
