#pragma once
// The update check: after the main window has faded in, and when preferences row 13 says "true", asks the
// program's web server for the latest version and, when it is newer than this one, hands the release-notes
// address to the window, which shows the new-version window with it.
//
// The server is a setting, not a built-in address: key "miseAJour" of group [adresses] in
// $XDG_CONFIG_HOME/Orvalune/adresses.ini, beside the program's other web addresses (an address such as
// https://updates.example.net), default kServeurParDefaut.
// Only https is used, except for a server on this machine (localhost, 127.0.0.1, ::1), which may be plain http.
// The version file is the first line of <server>/ORVALUNE/orvalune.html, a dotted version ("2.10.0"); only an
// answer with status 200 is read, and anything that is not a version shows nothing.
//
// The window wires it (one call point): a member MiseAJour miseAJour_; with
//     miseAJour_.nouvelleVersion = [](const QString& notes) { /* WinMAJ, HTMLViewer1 loads notes */ };
// and calls miseAJour_.lancer() at the fade-in's step that starts the check.

#include "framework/net/HTTPSocket.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class MiseAJour {
public:
    static inline const QString kServeurParDefaut = QStringLiteral("https://orvalune.example.org");
    static inline const QString kCheminVersion = QStringLiteral("/ORVALUNE/orvalune.html");
    static inline const QString kCheminNotes = QStringLiteral("/ORVALUNE/orvaluneNote.html");
    // The Linux package on the update server, unless key "telechargement" of [adresses] names another web
    // address (http or https; anything else gives this one).
    static inline const QString kCheminTelechargement = QStringLiteral("/ORVALUNE/orvalune.deb");

    MiseAJour();

    // Starts the check when the preference is on; returns whether a request went out.
    bool lancer();
    // The server's answer (the socket's page event): shows the notice when the server's version is newer.
    void HTML_DownloadComplete(const QString& url, int httpStatus, const QByteArray& contenu);

    // Raised with the release-notes address when a newer version exists.
    std::function<void(const QString& notes)> nouvelleVersion;

    // The server address in use (the setting, or the default; an unusable setting gives the default).
    static QString serveur();
    static QString adresseNotes() { return serveur() + kCheminNotes; }
    static QString adresseTelechargement();

    // The numbers of a version text: "2.10.0" -> {2, 10, 0}; leading blanks skipped, text after the number
    // ignored ("2.1.4 beta"); nothing when the text does not begin with a number.
    static std::optional<std::vector<int>> lireVersion(const QString& texte);
    // Number by number, missing numbers read as 0 ("2.1" == "2.1.0"): <0, 0, >0.
    static int comparerVersions(const std::vector<int>& a, const std::vector<int>& b);
    // This program's version.
    static std::vector<int> versionCourante();

    fw::HTTPSocket HTML;

private:
    static bool adresseAdmise(const QString& adresse);
};
