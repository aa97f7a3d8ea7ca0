#pragma once
// The project lock's password is never kept or compared in the clear, and never as a hash cheap to guess:
// PBKDF2-HMAC-SHA256 with a random 16-byte salt, at a cost of about 100 ms a try (kIterations), stored as
// "pbkdf2-sha256$<iterations>$<salt>$<key>" (salt and key in hexadecimal).
//
// Older projects kept either the password itself or one salted SHA-256 round, "salt$hash". The opening
// rewrites both once (renforcer): the clear text is hashed anew; the old hash, whose password is unknown, is
// derived in turn with the same salt and kept as "pbkdf2-sha256-sha256$...", which a try reaches through the
// old round first, so both forms cost the same to guess.

#include <QString>

namespace PasswordHash {

inline constexpr int kIterations = 50'000;

// A new hash of the password, with a fresh salt; an empty password gives the empty text (no lock password).
QString hacher(const QString& motDePasse);
// Whether the password matches a stored hash. An empty, older or malformed stored text matches nothing.
bool correspond(const QString& stocke, const QString& motDePasse);
// Whether a stored text is in a form correspond reads.
bool estHache(const QString& stocke);
// The stored text to keep in place of `stocke`: itself when empty or already in a current form, else the
// rewritten form of an older one (the clear password or "salt$hash").
QString renforcer(const QString& stocke);

}  // namespace PasswordHash
