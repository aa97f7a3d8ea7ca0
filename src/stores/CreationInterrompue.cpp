#include "stores/CreationInterrompue.h"

#include "stores/DataFolders.h"

#include "framework/db/Database.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"

#include <QDebug>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace CreationInterrompue {

namespace {

namespace fs = std::filesystem;

// Nothing but what creationProjet makes (with the lock it holds, projet::kFichierVerrou), none of it a link.
bool seulementCeQueLaCreationFait(const fs::path& dossier)
{
    static const std::set<std::string> noms{"Contents", "SONS",      "IMAGES", "TEMP",        "VIDEO",
                                            "MEDIAS",   "Quicklook", "base",   "base-journal", ".verrou"};
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; it != fin; it.increment(ec)) {
        if (ec) return false;
        if (!noms.count(it->path().filename().string()) || it->is_symlink(ec)) return false;
    }
    return !ec;
}

// The base holds the committed settings rows: the project exists, unfinished perhaps, and is the user's.
bool baseValidee(const fs::path& dossier)
{
    const fw::FolderItem base(dossier / "base");
    if (!base.RegularFile()) return false;
    fw::Database db(base.path());
    if (!db.Connect()) return false;
    auto rs = db.SQLSelect(QStringLiteral("select count(*) from info"));
    return rs && !rs->EOF_() && rs->IdxField(1).IntegerValue() > 0;
}

}  // namespace

fw::FolderItem fichier() { return DataFolders::dossierDonnees().Child(QStringLiteral("creation-en-cours")); }

void marquer(const fw::FolderItem& package)
{
    if (!DataFolders::creerDossierDonnees()) return;
    auto out = fichier().CreateTextFile();
    if (!out) return;
    // The run that makes it first: another run of the program started meanwhile leaves a live creation alone.
    out->Write(QString::number(::getpid()) + QLatin1Char('\n') + package.AbsolutePath());
    out->Close();
}

void effacer()
{
    const fw::FolderItem f = fichier();
    if (f.IsValid() && f.Exists()) f.Delete();
}

fw::FolderItem nettoyer()
{
    const fw::FolderItem record = fichier();
    if (!record.RegularFile()) return {};
    QString texte;
    if (auto in = record.OpenAsTextFile()) texte = in->ReadAll();
    const qsizetype fin = texte.indexOf(QLatin1Char('\n'));
    bool lu = false;
    const qint64 pid = texte.left(fin).toLongLong(&lu);
    const QString chemin = texte.mid(fin + 1).trimmed();
    // Still being made by a run that is alive.
    if (lu && pid > 0 && pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) return {};
    effacer();
    const fs::path dossier = chemin.toStdString();
    std::error_code ec;
    if (chemin.isEmpty() || !dossier.is_absolute() || !fs::is_directory(fs::symlink_status(dossier, ec))) return {};
    if (baseValidee(dossier) || !seulementCeQueLaCreationFait(dossier)) return {};
    const fw::FolderItem paquet(dossier);
    if (!paquet.DeleteTree()) return {};
    qWarning().noquote() << "A creation stopped before its end left" << chemin << "unfinished: removed.";
    return paquet;
}

}  // namespace CreationInterrompue
