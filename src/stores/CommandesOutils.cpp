#include "stores/CommandesOutils.h"

#include "stores/DataFolders.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QSettings>

// Defined by the test programs only: a test that reaches the desktop's own openers without assigning its own
// would depend on what the machine has installed (and start it), so there it is a failure of that test, and
// nothing is handed over unless the test asked for the real desktop.
extern "C" __attribute__((weak)) bool orvDesktopReached(const char* what);

namespace commandes {

namespace {
// Whether the desktop itself may be asked: always in the program.
bool bureauPermis(const char* what) { return !orvDesktopReached || orvDesktopReached(what); }

QStringList& dossiersTest()
{
    static QStringList l;
    return l;
}
}  // namespace

std::function<void(const QUrl&)>& ouvrirAdresse()
{
    static std::function<void(const QUrl&)> f = [](const QUrl& u) {
        if (bureauPermis("web browser")) QDesktopServices::openUrl(u);
    };
    return f;
}

std::function<void(const QString&)>& ouvrirDocument()
{
    static std::function<void(const QString&)> f = [](const QString& chemin) {
        if (bureauPermis("document opener")) QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
    };
    return f;
}

std::function<bool(const QString&)>& programmePourDocument()
{
    static std::function<bool(const QString&)> f = [](const QString& chemin) {
        if (!bureauPermis("programs for a document")) return false;
        // The openers the toolkit hands a document to on this desktop.
        bool ouvreur = false;
        for (const char* nom : {"xdg-open", "gio", "kde-open5", "kde-open", "gnome-open", "exo-open"})
            ouvreur = ouvreur || !QStandardPaths::findExecutable(QString::fromLatin1(nom)).isEmpty();
        if (!ouvreur) return false;
        const QString requete = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (requete.isEmpty()) return true;
        const QString type = QMimeDatabase().mimeTypeForFile(chemin).name();
        QProcess p;
        p.start(requete, {QStringLiteral("query"), QStringLiteral("default"), type});
        // What cannot be asked is left to the opener.
        if (!p.waitForFinished(3000) || p.exitStatus() != QProcess::NormalExit) return true;
        return p.exitCode() != 0 || !p.readAllStandardOutput().trimmed().isEmpty();
    };
    return f;
}

bool adresseWeb(const QUrl& u)
{
    const QString s = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (s == QLatin1String("https") || s == QLatin1String("http"));
}

bool ouvrirAdresseWeb(const QUrl& u)
{
    if (!adresseWeb(u)) return false;
    if (const auto& f = ouvrirAdresse()) f(u);
    return true;
}

bool ouvrirAdresseWeb(const QString& adresse) { return ouvrirAdresseWeb(QUrl(adresse.trimmed(), QUrl::StrictMode)); }

QUrl adresse(Page role)
{
    static const char* const cles[] = {"site", "pageProgramme", "ressources", "didacticiel"};
    static const char* const defauts[] = {"https://www.orvalune.org/", "https://www.orvalune.org/orvalune/",
                                          "https://www.orvalune.org/ressources/",
                                          "https://www.orvalune.org/didacticiels/"};
    const int i = int(role);
    QSettings reglages(DataFolders::fichierAdresses(), QSettings::IniFormat);
    const QString texte =
        reglages.value(QStringLiteral("adresses/") + QString::fromLatin1(cles[i]), QString::fromLatin1(defauts[i]))
            .toString();
    const QUrl url(texte);
    // Only web addresses: a setting never makes the program open a local file or run anything.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return QUrl(QString::fromLatin1(defauts[i]));
    return url;
}

QStringList dossiersDocumentation()
{
    if (!dossiersTest().isEmpty()) return dossiersTest();
    const QString prog = QCoreApplication::applicationDirPath();
    return {prog, QDir::cleanPath(prog + QStringLiteral("/../share/orvalune"))};
}

void setDossiersDocumentation(const QStringList& dossiers) { dossiersTest() = dossiers; }

QString trouverDocument(const QString& nom)
{
    const QString voulu = nom.normalized(QString::NormalizationForm_C);
    for (const QString& d : dossiersDocumentation()) {
        const QDir dir(d);
        for (const QString& f : dir.entryList(QDir::Files))
            if (f.normalized(QString::NormalizationForm_C) == voulu) return dir.filePath(f);
    }
    return QString();
}

}  // namespace commandes
