#pragma once
// The texts of the run. Every text of the interface is found by its key, "module.name" (exact: letter case
// and accents count), through its accessor (tradGeneral::Tannuler()) or texts::lookup. It comes in the run's
// language when a translation file gives it, and as its French default otherwise.
//
// The language is chosen once, at start, before the first text is read (startLanguage()). From the first
// lookup on it is fixed for the run, because handlers recognise a choice by comparing a caption with a fresh
// lookup of its key. Translation files are described in TranslationFile.h.

#include "texts/Catalog.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace texts {

// The text of `key` in the run's language; an empty string when no table has the key.
QString lookup(const QString& key);
bool contains(const QString& key);

// "fr" for the built-in French, or the name of the translation file in use ("en", "pt_BR").
QString currentLanguage();

// A language code usable as a file name: "en", "pt_BR", "pt-BR", "sr_Latn_RS"; nothing with a path in it.
bool isLanguageCode(const QString& language);

// Folders searched for "<language>.txt", first match wins: the user's data folder
// ($XDG_DATA_HOME/Orvalune/texts), then the program's share folder (<program>/../share/orvalune/texts),
// then orvalune/texts in each system data folder.
QStringList translationFolders();

// The catalog of a language: "<language>.txt" (or the file of its base language, "pt" for "pt_BR") from the
// first folder that holds a readable one, laid over the French defaults; problems in the file are logged.
// French needs no file. nullopt for an invalid code or another language without a file.
std::optional<Catalog> loadLanguage(const QString& language, const QStringList& folders = translationFolders());

// loadLanguage and make it the run's language. Returns false, and changes nothing, when there is no such
// catalog or once a text has been read.
bool selectLanguage(const QString& language, const QStringList& folders = translationFolders());

// ORVALUNE_LANG when set, else the system's locale name ("en_US").
QString systemLanguage();

// selectLanguage(systemLanguage()); the program calls it at start, before anything shows a text.
bool startLanguage();

// The catalog in use.
const Catalog& current();

// For tests: puts `catalog` in use for the life of this object, whatever was read before, then puts the
// previous one back.
class ScopedCatalog {
public:
    explicit ScopedCatalog(Catalog catalog);
    ~ScopedCatalog();
    ScopedCatalog(const ScopedCatalog&) = delete;
    ScopedCatalog& operator=(const ScopedCatalog&) = delete;

private:
    const Catalog* previous_;
};

}  // namespace texts
