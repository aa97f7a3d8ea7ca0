#pragma once
// The project lock's password is never kept or compared in the clear: only a salted SHA-256 hash,
// "salt$hash" (both in hexadecimal, the salt 16 random bytes from the system's generator).

#include <QString>

namespace PasswordHash {

// A new salted hash of the password; an empty password gives the empty text (no lock password).
QString hacher(const QString& motDePasse);
// Whether the password matches a stored "salt$hash". An empty or malformed stored text matches nothing.
bool correspond(const QString& stocke, const QString& motDePasse);
// Whether a stored text has the "salt$hash" form (older projects kept the password itself).
bool estHache(const QString& stocke);

}  // namespace PasswordHash
