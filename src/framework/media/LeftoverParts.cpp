#include "framework/media/LeftoverParts.h"

#include <QFile>
#include <QStringList>

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// A writer's temporary name: "." + the file's name + "-" + six letters or digits + ".part" (OutputFile::open).
bool nomDePart(const char* nom)
{
    const std::size_t n = std::strlen(nom);
    constexpr std::size_t kFin = 5;     // ".part"
    constexpr std::size_t kLettres = 6;  // mkostemps's
    if (n < 1 + 1 + 1 + kLettres + kFin || nom[0] != '.' || std::strcmp(nom + n - kFin, ".part") != 0) return false;
    const char* lettres = nom + n - kFin - kLettres;
    if (lettres[-1] != '-') return false;
    for (std::size_t i = 0; i < kLettres; ++i) {
        const char c = lettres[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

// Listed with the system's own calls, not the toolkit's: its name filters match through a regular expression,
// whose first match on a thread sets up thread-local storage under the dynamic loader's lock, so that a writer
// beginning while the media libraries load would wait for the whole load.
void removeLeftoverParts(const QString& folder)
{
    if (folder.isEmpty()) return;
    const QByteArray chemin = QFile::encodeName(folder);
    const int dossier = ::open(chemin.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier < 0) return;
    DIR* d = ::fdopendir(dossier);
    if (!d) {
        ::close(dossier);
        return;
    }
    const uid_t moi = ::getuid();
    while (const dirent* e = ::readdir(d)) {
        if (!nomDePart(e->d_name)) continue;
        // Regular files of this user only: no link is followed.
        const int fd = ::openat(dossier, e->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == moi && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dossier, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(d);
}

namespace {

QString& record()
{
    static QString r;
    return r;
}

QStringList recordedFolders()
{
    QFile f(record());
    if (record().isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty()) out << QFile::decodeName(line);
    return out;
}

}  // namespace

void setLeftoverPartsRecord(const QString& recordFile) { record() = recordFile; }

void noteWritingFolder(const QString& folder)
{
    if (record().isEmpty() || folder.isEmpty() || folder.contains(QLatin1Char('\n'))) return;
    if (recordedFolders().contains(folder)) return;
    // One line appended whole: two runs noting at once each add theirs.
    QFile f(record());
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(QFile::encodeName(folder) + '\n');
}

void removeRecordedLeftoverParts()
{
    if (record().isEmpty()) return;
    for (const QString& folder : recordedFolders()) removeLeftoverParts(folder);
    QFile::remove(record());
}

}  // namespace fw
