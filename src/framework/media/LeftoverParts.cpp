#include "framework/media/LeftoverParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

void removeLeftoverParts(const QString& folder)
{
    if (folder.isEmpty()) return;
    static const QRegularExpression name(QStringLiteral("^\\..+-[A-Za-z0-9]{6}\\.part$"));
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& e : entries) {
        if (!name.match(e.fileName()).hasMatch() || e.ownerId() != ::getuid()) continue;
        const QByteArray path = QFile::encodeName(e.absoluteFilePath());
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.constData());
        ::close(fd);
    }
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
