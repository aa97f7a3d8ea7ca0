#pragma once
// Failed writes of the databases, each told once, in the interface language, with the file and the reason; the
// code and SQLite's text go to the log. Every failure for want of storage (disk full, read-only, disk error) of
// any connection is noted when it happens (the framework's hook, assigned with the application object) and told
// when the event loop next turns. An edit that checks its write tells it at once with signalerEchecEcriture,
// under its own headline, and the note is then spent: one message for one failure.

#include "framework/db/StorageFailure.h"

#include <QString>

#include <filesystem>

namespace fw {
class Database;
}

namespace erreurs {

// Why a database call failed, from its error code: the disk full, the base read-only, a disk error, else that
// the file cannot be written.
QString raisonEcritureBase(int code);

// The hook noting the failures on (the application object's life) or off.
void surveillerEcritures(bool actif);

// What a failed call left, taken before a rollback clears it: the file, SQLite's code (and its extended code),
// what it means, and SQLite's text.
struct EchecBase {
    std::filesystem::path fichier;
    int code = 0;
    int codeEtendu = 0;
    fw::DbFailure echec = fw::DbFailure::None;
    QString texte;
    // The reason, when the program found it before any call failed (an id past what it gives).
    QString raison = {};
};
EchecBase echecDe(const fw::Database& db);
// The same, with the reason the program found (`raison`; none when empty).
EchecBase echecDe(const fw::Database& db, const QString& raison);
// Why the call failed, as raisonEcritureBase, and besides: the base at its page limit, or the rule of the base
// that refused the write (a trigger, a constraint, an index, a foreign key), named as SQLite names it.
QString raisonEcritureBase(const EchecBase& echec);

// The failure told (headline `titre`, by default that the change was not stored and is undone): the file and
// the reason, the code and SQLite's text to the log under `lieu`. The failure for want of storage noted behind
// it, when there is one, gives the reason.
void signalerEchecEcriture(const EchecBase& echec, const QString& lieu, const QString& titre = QString());
void signalerEchecEcriture(fw::Database& db, const QString& lieu, const QString& titre = QString());
// A write the base refused or dropped, or one the program found it cannot make (`raison`: no id left to give):
// what the connection holds pending rolled back, and the failure told once under `lieu`. The model is the caller's
// to leave as it was.
void ecritureRefusee(fw::Database& db, const QString& lieu, const QString& raison = {});
// The same with the failure taken before the program sought its own reason (whose reads clear the base's error).
void ecritureRefusee(fw::Database& db, const EchecBase& echec, const QString& lieu);

// The failure noted is part of one told otherwise (an opening that stops and says why): not told again.
void oublierEchecNote();

}  // namespace erreurs
