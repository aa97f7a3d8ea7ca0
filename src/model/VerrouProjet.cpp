#include "model/VerrouProjet.h"

#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/io/FileLock.h"

#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include <pwd.h>
#include <unistd.h>

namespace projet {

namespace {

// This run's hold: the lock and the package it is for.
struct Tenu {
    std::unique_ptr<fw::FileLock> verrou;
    fw::FolderItem paquet;
};
Tenu& tenu()
{
    static Tenu t;
    return t;
}

QString utilisateur()
{
    if (const passwd* p = ::getpwuid(::getuid()); p && p->pw_name) return QString::fromLocal8Bit(p->pw_name);
    return qEnvironmentVariable("USER");
}

// The holder's words, "<pid>\n<computer>\n<user>\n"; nullopt when they say too little.
struct Tenant {
    qint64 pid = 0;
    QString ordinateur, compte;
};
std::optional<Tenant> lireTenant(const QByteArray& contenu)
{
    const QStringList lignes = QString::fromUtf8(contenu).split(QLatin1Char('\n'));
    Tenant t;
    bool nombre = false;
    t.pid = lignes.value(0).toLongLong(&nombre);
    if (!nombre || lignes.size() < 3 || lignes[1].isEmpty()) return std::nullopt;
    t.ordinateur = lignes[1];
    t.compte = lignes[2];
    return t;
}

// Words that may be the holder's: of another computer, or of a process alive on this one.
bool plausible(const QByteArray& contenu)
{
    const std::optional<Tenant> t = lireTenant(contenu);
    if (!t) return false;
    if (t->ordinateur != QSysInfo::machineHostName()) return true;
    return t->pid > 0 && (::kill(pid_t(t->pid), 0) == 0 || errno == EPERM);
}

// What the holder of the lock file says of itself, nullopt once nobody holds it. A holder of this version puts
// its words in the file before the file takes the name, but one of an older version (or on a file system that
// makes the file first) writes them just after, and one taking over what a program that is gone left is seen
// a moment on that one's words: read again for a little while, until they may be the holder's.
std::optional<QByteArray> tenant(const std::filesystem::path& fichier)
{
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        if (!fw::FileLock::isHeld(fichier)) return std::nullopt;
        const QByteArray qui = fw::FileLock::peek(fichier);
        if (plausible(qui) || std::chrono::steady_clock::now() >= fin) return qui;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Who holds the lock, as the file says it, in `connu` (user, computer, process); when its words say too little,
// the account that made the file, in `compte`, or, not even that, `inconnu`.
QString raisonTenu(const std::filesystem::path& fichier, const QByteArray& contenu, const QString& connu,
                   const QString& compte, const QString& inconnu)
{
    if (const std::optional<Tenant> t = lireTenant(contenu))
        return connu.arg(t->compte, t->ordinateur, QString::number(t->pid));
    const QString proprietaire = fw::ownerName(fw::FolderItem(fichier));
    return proprietaire.isEmpty() ? inconnu : compte.arg(proprietaire);
}

QString refus(const fw::FolderItem& paquet, const std::filesystem::path& fichier, const QByteArray& contenu)
{
    return erreurs::message(tradErreurs::TouvertureImpossible(), paquet,
                            raisonTenu(fichier, contenu, tradErreurs::TdejaOuvert(), tradErreurs::TdejaOuvertCompte(),
                                       tradErreurs::TdejaOuvertAilleurs()));
}

// Why the package cannot be written where it lies, as the user is told it, empty when it can, or when what is
// missing is the opening's to say: its folder the user may not write, or a read-only medium, names the package
// (to be copied elsewhere); its base or its undo folder alone names that item (to be made writable).
QString nonEcrivable(const fw::FolderItem& paquet)
{
    const auto refuse = [](const std::filesystem::path& p) {
        return ::access(p.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
    };
    if (refuse(paquet.path()))
        return erreurs::message(tradErreurs::TouvertureImpossible(), paquet,
                                tradErreurs::TprojetNonEcrivable().arg(erreurs::raisonEcriture(errno)));
    for (const std::filesystem::path& p : {paquet.path() / "base", paquet.path() / "TEMP"})
        if (refuse(p)) {
            const int e = errno;
            // A read-only medium holds the whole package, whichever item said so first.
            if (e == EROFS)
                return erreurs::message(tradErreurs::TouvertureImpossible(), paquet,
                                        tradErreurs::TprojetNonEcrivable().arg(erreurs::raisonEcriture(e)));
            return erreurs::message(tradErreurs::TouvertureImpossible(), QString::fromStdString(p.string()),
                                    tradErreurs::TelementNonModifiable().arg(erreurs::raisonEcriture(e)));
        }
    return {};
}

// What sits under the lock's name and is no lock file (a link, a FIFO, an empty folder) is put out of the way,
// never followed: a link goes itself, not what it names. A folder that holds something stays.
bool remplacable(const std::filesystem::path& fichier)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(fichier, ec);
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) return false;
    return fs::remove(fichier, ec) && !ec;
}

QString raisonVerrou(const std::filesystem::path& fichier, const std::error_code& ec)
{
    namespace fs = std::filesystem;
    std::error_code e;
    const fs::file_status st = fs::symlink_status(fichier, e);
    if (fs::is_directory(st)) return tradErreurs::TdossierNonVide();
    if (fs::exists(st) && !fs::is_regular_file(st)) return tradErreurs::TpasUnFichier();
    return erreurs::raisonEcriture(ec.value());
}

}  // namespace

QString prendreVerrou(const fw::FolderItem& paquet)
{
    Tenu& t = tenu();
    if (t.verrou && t.paquet.IsValid() && t.paquet.path() == paquet.path()) return {};
    libererVerrou();
    if (!paquet.IsValid()) return {};
    // Opened there, the project would keep no change and hold no lock: said now, before anything is edited.
    if (const QString refus = nonEcrivable(paquet); !refus.isEmpty()) return refus;
    const std::filesystem::path fichier = paquet.path() / kFichierVerrou;
    // The holder's words are in the file from its first instant: a second program started at once reads them.
    const QByteArray qui = QByteArray::number(qint64(::getpid())) + '\n' + QSysInfo::machineHostName().toUtf8() +
                           '\n' + utilisateur().toUtf8() + '\n';
    std::error_code ec;
    std::unique_ptr<fw::FileLock> verrou;
    // Held, then let go before its holder was read: taken again.
    for (int essai = 0; essai < 3 && !verrou; ++essai) {
        verrou = fw::FileLock::tryLockWith(fichier, qui, &ec);
        if (!verrou && ec != std::errc::resource_unavailable_try_again && remplacable(fichier))
            verrou = fw::FileLock::tryLockWith(fichier, qui, &ec);
        if (verrou || ec != std::errc::resource_unavailable_try_again) break;
        const std::optional<QByteArray> tient = tenant(fichier);
        if (!tient) continue;
        erreurs::journal(QStringLiteral("projet.prendreVerrou"), 0,
                         QString::fromStdString(fichier.string()) + QStringLiteral(" held: ") +
                             QString::fromUtf8(*tient).simplified());
        return refus(paquet, fichier, *tient);
    }
    if (!verrou) {
        if (ec == std::errc::resource_unavailable_try_again)
            return refus(paquet, fichier, fw::FileLock::peek(fichier));
        erreurs::journal(QStringLiteral("projet.prendreVerrou"), ec.value(),
                         QString::fromStdString(fichier.string()) + QStringLiteral(": ") +
                             QString::fromStdString(ec.message()));
        // No package there (gone, or no folder): the opening names what is missing.
        std::error_code e;
        if (!std::filesystem::is_directory(paquet.path(), e)) return {};
        // A project opened without its lock could be opened by a second program with no word.
        return erreurs::message(tradErreurs::TouvertureImpossible(), QString::fromStdString(fichier.string()),
                                tradErreurs::TverrouImpossible().arg(raisonVerrou(fichier, ec)));
    }
    t.verrou = std::move(verrou);
    t.paquet = paquet;
    return {};
}

QString ouvertAilleurs(const fw::FolderItem& paquet)
{
    namespace fs = std::filesystem;
    if (!paquet.IsValid()) return {};
    const Tenu& t = tenu();
    if (t.verrou && t.paquet.IsValid() && t.paquet.path() == paquet.path()) return {};
    // A holder has its file under the name: none there, nobody holds it, and none is made here.
    const fs::path fichier = paquet.path() / kFichierVerrou;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(fichier, ec))) return {};
    // Asked without taking it (the file stays as it was, whoever owns it); refused while another holds it, a
    // program of another user's included.
    const std::optional<QByteArray> qui = tenant(fichier);
    if (!qui) return {};
    return raisonTenu(fichier, *qui, tradErreurs::TremplacerOuvert(), tradErreurs::TremplacerOuvertCompte(),
                      tradErreurs::TremplacerOuvertAilleurs());
}

void libererVerrou()
{
    Tenu& t = tenu();
    if (t.verrou) t.verrou->releaseAndRemove();
    t.verrou.reset();
    t.paquet = fw::FolderItem();
}

}  // namespace projet
