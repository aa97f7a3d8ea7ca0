/*
 * Unpacks picture libraries from the program's Qt resources into folders on disk and builds each
 * one's database file from its tab-separated list. installer takes the names from noms, which
 * registers the resources before anything reads them, then handles each library by itself: list
 * read, files copied, database written. A library that fails is passed over and the next one is
 * tried.
 */
#include "stores/ShippedLibraries.h"

#include "framework/db/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <filesystem>
#include <system_error>

// At file scope: the macro declares the resource's global initialiser.
static void registerShippedResources() { Q_INIT_RESOURCE(bibliotheques); }

namespace ShippedLibraries {

namespace {

const QString kRacine = QStringLiteral(":/libraries");
const QString kListe = QStringLiteral("bibliotheque.tsv");
const QString kBase = QStringLiteral("lib.orvalune");

void initResources()
{
    // The resources sit in a static library: register them before the first use.
    static const bool done = [] {
        registerShippedResources();
        return true;
    }();
    (void)done;
}

bool copierRessources(const QString& source, const std::filesystem::path& destination)
{
    std::error_code ec;
    std::filesystem::create_directories(destination, ec);
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The list only feeds the database, so it is not copied.
        if (file.endsWith('/' + kListe)) continue;
        // ":/libraries/X/VIGNETTES/a.png" gives "VIGNETTES/a.png", which keeps the subfolders
        // under destination.
        const QString relative = QDir(source).relativeFilePath(file);
        const std::filesystem::path target = destination / relative.toStdString();
        std::filesystem::create_directories(target.parent_path(), ec);
        // QFile::copy does not overwrite, so a file left by an interrupted install has to go
        // first.
        std::filesystem::remove(target, ec);
        if (!QFile::copy(file, QString::fromStdString(target.string()))) return false;
        // Files copied out of resources are read-only; the owner needs write access to change them
        // later.
        QFile::setPermissions(QString::fromStdString(target.string()),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther);
    }
    return true;
}

}  // namespace

QStringList noms()
{
    initResources();
    return QDir(kRacine).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

bool ecrireLibOrvalune(const fw::FolderItem& folder, const QString& tsv)
{
    const QStringList lines = tsv.split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first().split('\t').size() < 2) return false;
    const fw::FolderItem file = folder.Child(kBase);
    // An older file goes first, since the create statement would fail where the table exists.
    file.Delete();
    fw::Database db(file.path());
    if (!db.CreateDatabaseFile()) return false;
    bool ok = db.SQLExecute(QStringLiteral(
        "create table library (id integer,nom varchar,fichier varchar,largeur integer,hauteur integer)"));
    auto insert = db.Prepare(QStringLiteral("insert into library(id,nom,fichier,largeur,hauteur) values (?,?,?,?,?)"));
    for (const QString& line : lines) {
        const QStringList f = line.split('\t');
        if (!ok) break;
        // Five fields make a picture row: 7, cat, cat.png, 64, 48 is stored as 64 wide and 48
        // high. Two to four fields, as in a title row, store an empty file name and zero sizes; a
        // single field is skipped.
        if (f.size() >= 5)
            ok = insert->SQLExecute(f[0].toInt(), f[1], f[2], f[3].toInt(), f[4].toInt());
        else if (f.size() >= 2)
            ok = insert->SQLExecute(f[0].toInt(), f[1], QString(), 0, 0);
    }
    insert.reset();
    if (!ok) {
        db.Rollback();
        db.Close();
        // Left in place, the file would make installer take the library for installed.
        file.Delete();
        return false;
    }
    ok = db.Commit();
    db.Close();
    return ok;
}

int installer(const fw::FolderItem& dossier)
{
    int installed = 0;
    for (const QString& nom : noms()) {
        const fw::FolderItem cible = dossier.Child(nom);
        if (!cible.IsValid() || cible.Child(kBase).Exists()) continue;
        const QString source = kRacine + '/' + nom;
        QFile liste(source + '/' + kListe);
        if (!liste.open(QIODevice::ReadOnly)) continue;
        const QString tsv = QString::fromUtf8(liste.readAll());
        // lib.orvalune last: its presence says the library is complete.
        if (copierRessources(source, cible.path()) && ecrireLibOrvalune(cible, tsv)) ++installed;
    }
    return installed;
}

}  // namespace ShippedLibraries
