#include "support/Enfants.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace orvtest {

namespace {

constexpr const char* kVariable = "ORVTEST_ENFANT";

std::map<QByteArray, CorpsEnfant>& enfants()
{
    static std::map<QByteArray, CorpsEnfant> m;
    return m;
}

}  // namespace

bool autreComptePossible() { return ::geteuid() == 0; }

bool partagerAvecLeGroupe(const std::filesystem::path& dossier)
{
    namespace fs = std::filesystem;
    const auto partager = [](const fs::path& p) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        if (ec || fs::is_symlink(st)) return !ec;
        if (::chown(p.c_str(), uid_t(-1), kGroupePartage) != 0) return false;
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

std::optional<int> executerEnfantDemande()
{
    if (!qEnvironmentVariableIsSet(kVariable)) return std::nullopt;
    const QByteArray nom = qgetenv(kVariable);
    const auto it = enfants().find(nom);
    if (it == enfants().end()) {
        std::fprintf(stderr, "no child named %s in this test program\n", nom.constData());
        return 127;
    }
    const int code = it->second();
    // A body that gives up leaves the application as it was: its code is what the test reads, not a crash of
    // the teardown that follows (an application object outliving the toolkit).
    if (code != 0) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

FinEnfant lancerEnfant(const char* nom, const std::map<QString, QString>& environnement,
                       std::chrono::milliseconds attente, Droits droits)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariable), QString::fromLatin1(nom));
    for (const auto& [k, v] : environnement) env.insert(k, v);
    p.setProcessEnvironment(env);
    if (droits == Droits::DUnAutreCompte && autreComptePossible()) {
        // A home of its own, as another account has: the test's is not its to write.
        const std::filesystem::path maison =
            std::filesystem::path(qEnvironmentVariable("HOME").toStdString()) / ("autre-compte-" + std::string(nom));
        for (const char* d : {"", ".local", ".local/share", ".config", ".cache", "runtime"}) {
            std::filesystem::create_directories(maison / d);
            if (::chown((maison / d).c_str(), kAutreCompte, kAutreCompte) != 0) return {};
        }
        std::filesystem::permissions(maison / "runtime", std::filesystem::perms::owner_all);
        const QString m = QString::fromStdString(maison.string());
        env.insert(QStringLiteral("HOME"), m);
        env.insert(QStringLiteral("XDG_DATA_HOME"), m + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("USER"), QStringLiteral("compte%1").arg(kAutreCompte));
        for (const auto& [k, v] : environnement) env.insert(k, v);
        p.setProcessEnvironment(env);
    }
    if (droits == Droits::DUnAutreCompte && autreComptePossible())
        p.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=%1").arg(kAutreCompte), QStringLiteral("--regid=%1").arg(kAutreCompte),
                 QStringLiteral("--groups=%1").arg(kGroupePartage), QStringLiteral("--"),
                 QCoreApplication::applicationFilePath()});
    else if (droits == Droits::DUnUtilisateur && ::geteuid() == 0)
        p.start(QStringLiteral("setpriv"), {QStringLiteral("--bounding-set"),
                                            QStringLiteral("-dac_override,-dac_read_search,-fowner"),
                                            QStringLiteral("--"), QCoreApplication::applicationFilePath()});
    else
        p.start(QCoreApplication::applicationFilePath(), {});
    FinEnfant fin;
    if (!p.waitForStarted(int(attente.count()))) return fin;
    fin.fini = p.waitForFinished(int(attente.count()));
    if (!fin.fini) {
        p.kill();
        p.waitForFinished();
    }
    fin.crash = p.exitStatus() == QProcess::CrashExit;
    fin.code = fin.crash ? -1 : p.exitCode();
    fin.sortie = p.readAllStandardOutput();
    fin.erreurs = p.readAllStandardError();
    return fin;
}

}  // namespace orvtest
