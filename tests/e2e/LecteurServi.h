// A reader on the accessibility bus over this program (lecteur.py --serve), run as a process of its own and asked
// without waiting for its answer: its lines as they come, so that a user's key or a command can come while its
// press is on its way.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace orvtest {

struct LecteurServi {
    QProcess p;
    QStringList lignes;
    LecteurServi()
    {
        QObject::connect(&p, &QProcess::readyReadStandardOutput, [this] {
            while (p.canReadLine()) lignes << QString::fromUtf8(p.readLine()).trimmed();
        });
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ORV_LECTEUR),
                                                     QString::number(QCoreApplication::applicationPid()),
                                                     QStringLiteral("--serve")});
    }
    ~LecteurServi()
    {
        p.closeWriteChannel();
        if (!p.waitForFinished(10000)) p.kill();
        // What it said, for a row that fails.
        std::fprintf(stderr, "reader: %s %s\n", qPrintable(lignes.join(QLatin1Char(' '))), p.readAllStandardError().constData());
    }
    LecteurServi(const LecteurServi&) = delete;
    LecteurServi& operator=(const LecteurServi&) = delete;

    // One request: its fields, tab-separated, on a line.
    void demander(const QStringList& champs) { p.write((champs.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8()); }
    // How many of its lines begin with `debut`.
    int dits(const QString& debut) const
    {
        int n = 0;
        for (const QString& l : lignes)
            if (l.startsWith(debut)) ++n;
        return n;
    }
    bool presse() const { return dits(QStringLiteral("pressed")) > 0; }
    QString fautes() const { return lignes.filter(QStringLiteral("fault")).join(QLatin1Char(' ')); }
};

}  // namespace orvtest
