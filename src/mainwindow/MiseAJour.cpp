#include "mainwindow/MiseAJour.h"

#include "stores/AppState.h"
#include "stores/CommandesOutils.h"
#include "stores/DataFolders.h"
#include "stores/Version.h"

#include "framework/core/Text.h"

#include <QDir>
#include <QSettings>
#include <QUrl>

#include <algorithm>

MiseAJour::MiseAJour()
{
    HTML.Timeout = 15000;
    HTML.MaxBodySize = 64 * 1024;
    HTML.PageReceived = [this](const QString& url, int st, const QByteArray& c) { HTML_DownloadComplete(url, st, c); };
    // No answer: nothing is shown and nothing is retried.
    HTML.Error = [](int) {};
}

bool MiseAJour::adresseAdmise(const QString& adresse)
{
    const QUrl u(adresse, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty() || (!u.path().isEmpty() && u.path() != QLatin1String("/"))) return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    const QString hote = u.host().toLower();
    return scheme == QLatin1String("http") &&
           (hote == QLatin1String("localhost") || hote == QLatin1String("127.0.0.1") || hote == QLatin1String("::1"));
}

QString MiseAJour::serveur()
{
    QSettings reglages(DataFolders::fichierAdresses(), QSettings::IniFormat);
    QString s = reglages.value(QStringLiteral("adresses/miseAJour")).toString().trimmed();
    while (s.endsWith(QLatin1Char('/'))) s.chop(1);
    return !s.isEmpty() && adresseAdmise(s) ? s : kServeurParDefaut;
}

QString MiseAJour::adresseTelechargement()
{
    QSettings reglages(DataFolders::fichierAdresses(), QSettings::IniFormat);
    const QUrl u(reglages.value(QStringLiteral("adresses/telechargement")).toString().trimmed(), QUrl::StrictMode);
    if (commandes::adresseWeb(u)) return u.toString();
    return serveur() + kCheminTelechargement;
}

bool MiseAJour::lancer()
{
    const AppState& a = etat();
    if (!fw::textEquals(a.preferences[12], QStringLiteral("true"))) return false;
    HTML.Get(serveur() + kCheminVersion);
    return true;
}

std::optional<std::vector<int>> MiseAJour::lireVersion(const QString& texte)
{
    qsizetype i = 0;
    while (i < texte.size() && (texte[i] == QLatin1Char(' ') || texte[i] == QLatin1Char('\t'))) ++i;
    std::vector<int> nombres;
    for (;;) {
        const qsizetype debut = i;
        qint64 n = 0;
        while (i < texte.size() && texte[i].isDigit() && texte[i].unicode() < 128) {
            n = std::min<qint64>(n * 10 + (texte[i].unicode() - '0'), 1'000'000'000);
            ++i;
        }
        if (i == debut) break;
        nombres.push_back(static_cast<int>(n));
        // A dot continues the version only when a digit follows it ("2.1." ends at 2.1).
        if (i + 1 < texte.size() && texte[i] == QLatin1Char('.') && texte[i + 1].isDigit()) ++i;
        else break;
    }
    if (nombres.empty()) return std::nullopt;
    return nombres;
}

int MiseAJour::comparerVersions(const std::vector<int>& a, const std::vector<int>& b)
{
    const size_t n = std::max(a.size(), b.size());
    for (size_t k = 0; k < n; ++k) {
        const int x = k < a.size() ? a[k] : 0;
        const int y = k < b.size() ? b[k] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::vector<int> MiseAJour::versionCourante() { return {Version::kMajeure, Version::kMineure, Version::kCorrectif}; }

void MiseAJour::HTML_DownloadComplete(const QString&, int httpStatus, const QByteArray& contenu)
{
    // An error page is no version file, whatever it holds.
    if (httpStatus != 200) return;
    const QString texte = QString::fromUtf8(contenu);
    const QString premiere = texte.left(texte.indexOf(QLatin1Char('\n'))).remove(QLatin1Char('\r'));
    const auto version = lireVersion(premiere);
    if (!version) return;
    if (comparerVersions(versionCourante(), *version) < 0 && nouvelleVersion) nouvelleVersion(adresseNotes());
}
