#include "model/VerrouProjet.h"

#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/io/FileLock.h"

#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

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

// Who holds the lock, as the file says: "<pid>\n<computer>\n<user>\n", in `connu` (user, computer, process)
// or, when the file says too little, `inconnu`.
QString raisonTenu(const QByteArray& contenu, const QString& connu, const QString& inconnu)
{
    const QStringList lignes = QString::fromUtf8(contenu).split(QLatin1Char('\n'));
    bool nombre = false;
    const qint64 pid = lignes.value(0).toLongLong(&nombre);
    return nombre && lignes.size() >= 3 && !lignes[1].isEmpty() ? connu.arg(lignes[2], lignes[1], QString::number(pid))
                                                                : inconnu;
}

QString refus(const fw::FolderItem& paquet, const QByteArray& contenu)
{
    return erreurs::message(tradErreurs::TouvertureImpossible(), paquet,
                            raisonTenu(contenu, tradErreurs::TdejaOuvert(), tradErreurs::TdejaOuvertAilleurs()));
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
    std::error_code ec;
    auto verrou = fw::FileLock::tryLock(fichier, &ec);
    if (!verrou && ec != std::errc::resource_unavailable_try_again && remplacable(fichier))
        verrou = fw::FileLock::tryLock(fichier, &ec);
    if (!verrou) {
        if (ec == std::errc::resource_unavailable_try_again) {
            const QByteArray qui = fw::FileLock::peek(fichier);
            erreurs::journal(QStringLiteral("projet.prendreVerrou"), 0,
                             QString::fromStdString(fichier.string()) + QStringLiteral(" held: ") +
                                 QString::fromUtf8(qui).simplified());
            return refus(paquet, qui);
        }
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
    verrou->write(QByteArray::number(qint64(::getpid())) + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
                  utilisateur().toUtf8() + '\n');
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
    if (!fw::FileLock::isHeld(fichier)) return {};
    return raisonTenu(fw::FileLock::peek(fichier), tradErreurs::TremplacerOuvert(),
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
