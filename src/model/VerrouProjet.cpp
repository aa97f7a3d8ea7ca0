#include "model/VerrouProjet.h"

#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/io/FileLock.h"

#include <QStringList>
#include <QSysInfo>

#include <memory>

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

// Who holds the lock, as the file says: "<pid>\n<computer>\n<user>\n".
QString refus(const fw::FolderItem& paquet, const QByteArray& contenu)
{
    const QStringList lignes = QString::fromUtf8(contenu).split(QLatin1Char('\n'));
    bool nombre = false;
    const qint64 pid = lignes.value(0).toLongLong(&nombre);
    const QString raison = nombre && lignes.size() >= 3 && !lignes[1].isEmpty()
                               ? tradErreurs::TdejaOuvert().arg(lignes[2], lignes[1], QString::number(pid))
                               : tradErreurs::TdejaOuvertAilleurs();
    return erreurs::message(tradErreurs::TouvertureImpossible(), paquet, raison);
}

}  // namespace

QString prendreVerrou(const fw::FolderItem& paquet)
{
    Tenu& t = tenu();
    if (t.verrou && t.paquet.IsValid() && t.paquet.path() == paquet.path()) return {};
    libererVerrou();
    if (!paquet.IsValid()) return {};
    const std::filesystem::path fichier = paquet.path() / kFichierVerrou;
    std::error_code ec;
    auto verrou = fw::FileLock::tryLock(fichier, &ec);
    if (!verrou) {
        if (ec == std::errc::resource_unavailable_try_again) {
            const QByteArray qui = fw::FileLock::peek(fichier);
            erreurs::journal(QStringLiteral("projet.prendreVerrou"), 0,
                             QString::fromStdString(fichier.string()) + QStringLiteral(" held: ") +
                                 QString::fromUtf8(qui).simplified());
            return refus(paquet, qui);
        }
        // No file can be made there (a read-only folder): nobody can write the project either.
        erreurs::journal(QStringLiteral("projet.prendreVerrou"), ec.value(),
                         QString::fromStdString(fichier.string()) + QStringLiteral(": ") +
                             QString::fromStdString(ec.message()));
        return {};
    }
    verrou->write(QByteArray::number(qint64(::getpid())) + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
                  utilisateur().toUtf8() + '\n');
    t.verrou = std::move(verrou);
    t.paquet = paquet;
    return {};
}

void libererVerrou()
{
    Tenu& t = tenu();
    if (t.verrou) t.verrou->releaseAndRemove();
    t.verrou.reset();
    t.paquet = fw::FolderItem();
}

}  // namespace projet
