#pragma once
// What every fuzz target shares: a headless application in a private home (XDG folders included), a scratch
// folder for the files an input becomes, and writing an input to a file there.

#include "framework/core/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fw {
class Database;
}

namespace fuzz {

// Once per process: offscreen platform, fresh HOME and XDG folders under the system's temporary folder,
// the Qt application. Called from LLVMFuzzerInitialize.
void demarrer(int* argc, char*** argv);

// The application object, destroyed at exit before the tables it registered in.
void creerApp();

// The scratch folder of this process.
const std::filesystem::path& dossier();

// Writes `size` bytes to `file` (replacing it).
void ecrire(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
void ecrire(const std::filesystem::path& file, const QByteArray& bytes);
QByteArray lire(const std::filesystem::path& file);

inline QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// For the targets that edit a database: the columns of `table` in order, and a value of every kind for a
// column (a whole number, a real, nothing, or one of `textes`), chosen by `choix`.
QStringList colonnes(fw::Database& db, const QString& table);
fw::Variant valeur(std::uint8_t choix, int nombre, const QStringList& textes);

}  // namespace fuzz
