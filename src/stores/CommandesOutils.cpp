#include "stores/CommandesOutils.h"

#include "stores/AppState.h"
#include "stores/DataFolders.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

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

namespace {

// Whether one of the openers the toolkit hands an address (or a document) to is on this desktop: the toolkit
// tries xdg-open, then for an address the browser the environment names, then the desktop's own opener (KDE's,
// GNOME's), then a few browsers by name; nothing else (gio, say, is never one of them).
bool ouvreurPresent(bool adresse)
{
    const auto present = [](const QString& nom) { return !QStandardPaths::findExecutable(nom).isEmpty(); };
    if (present(QStringLiteral("xdg-open"))) return true;
    if (adresse) {
        QString variable = qEnvironmentVariable("DEFAULT_BROWSER");
        if (variable.isEmpty()) variable = qEnvironmentVariable("BROWSER");
        if (!variable.isEmpty() && present(variable)) return true;
    }
    QString bureau = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper();
    if (bureau.isEmpty() && !qEnvironmentVariableIsEmpty("KDE_FULL_SESSION")) bureau = QStringLiteral("KDE");
    if (bureau.isEmpty() && !qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID")) bureau = QStringLiteral("GNOME");
    if (bureau == QLatin1String("KDE") && (present(QStringLiteral("kde-open5")) || present(QStringLiteral("kfmclient"))))
        return true;
    if (bureau == QLatin1String("GNOME") && present(QStringLiteral("gnome-open"))) return true;
    for (const char* nom : {"google-chrome", "firefox", "mozilla", "opera"})
        if (present(QString::fromLatin1(nom))) return true;
    return false;
}

// The desktop's default application for that type, as xdg-mime names it: false when it names none; true when
// it cannot be asked (left to the opener).
bool applicationPour(const QString& type)
{
    const QString requete = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (requete.isEmpty()) return true;
    QProcess p;
    p.start(requete, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!p.waitForFinished(3000) || p.exitStatus() != QProcess::NormalExit) return true;
    return p.exitCode() != 0 || !p.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

std::function<bool(const QUrl&)>& ouvrirAdresse()
{
    static std::function<bool(const QUrl&)> f = [](const QUrl& u) {
        if (!bureauPermis("web browser")) return false;
        if (!ouvreurPresent(true) || !applicationPour(QStringLiteral("x-scheme-handler/") + u.scheme().toLower()))
            return false;
        QDesktopServices::openUrl(u);
        return true;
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
        return ouvreurPresent(false) && applicationPour(QMimeDatabase().mimeTypeForFile(chemin).name());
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
    // Without a browser nothing would open: said, with the address the user can open otherwise.
    if (const auto& f = ouvrirAdresse(); f && !f(u) && etatExiste())
        etat().messageAlert(erreurs::message(tradErreurs::TaucunNavigateur(), u.toString(), QString()),
                            QStringLiteral("(commandes.ouvrirAdresseWeb)"), 0);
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
