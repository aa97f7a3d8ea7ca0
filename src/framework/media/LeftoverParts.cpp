#include "framework/media/LeftoverParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

}  // namespace fw
