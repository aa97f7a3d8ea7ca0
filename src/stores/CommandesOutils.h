#pragma once
// What the menu commands and the windows share: the ways out to the desktop (web pages, documents) that tests
// replace, the web addresses of the deployment and the documentation files. Whether a project is open in the
// main window (commandes::projetOuvert) is the main window's (mainwindow/EtatGen.h).

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace commandes {

// Opens a web page with the desktop's browser: false, handing nothing over, when the desktop has none (its
// opener would only fail into the log). Asked of the desktop's own tools: its default handler of web
// addresses when it names them, else whether its opener is there at all. Tests assign their own.
std::function<bool(const QUrl&)>& ouvrirAdresse();
// Opens a document with the desktop's application. Tests assign their own.
std::function<void(const QString& chemin)>& ouvrirDocument();
// Whether the desktop has a program that opens that document (false: handing it over would do nothing but
// fail into the log). Asked of the desktop's own tools: its default application for the file's type when it
// names them, else whether its opener is there at all. Tests assign their own.
std::function<bool(const QString& chemin)>& programmePourDocument();
// Whether the program may hand `u` to the browser: an http or https address with a host.
bool adresseWeb(const QUrl& u);
// ouvrirAdresse for a web address; anything else is not opened (false). A desktop with no browser is told to
// the user, with the address.
bool ouvrirAdresseWeb(const QUrl& u);
// The same for a text from a project, a setting or a translation (trimmed, read strictly).
bool ouvrirAdresseWeb(const QString& adresse);

// The four web pages, by role. Settings of the deployment: [adresses] of Orvalune/adresses.ini in the
// configuration folder, else the built-in defaults.
enum class Page { Site, PageProgramme, Ressources, Didacticiel };
QUrl adresse(Page role);

// The folders searched for the manual and the release notes: beside the program, then its share folder.
QStringList dossiersDocumentation();
// Tests point the search elsewhere (empty list: the usual folders again).
void setDossiersDocumentation(const QStringList& dossiers);
// The file of that name in the documentation folders, names compared in Unicode normal form C; empty when none.
QString trouverDocument(const QString& nom);

}  // namespace commandes
