/*
 * Turns a lock password into a salted text that is slow to compute, and checks a typed password
 * against such a text. hacher and renforcer build the text through composer; lire is the one
 * parser that takes it apart, and both estHache and correspond rest on it. Key derivation goes
 * through deriver everywhere, so a check repeats the stored computation with the salt and count
 * kept in the text. No state is held between calls.
 */
#include "stores/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QtEndian>
#include <QRandomGenerator>
#include <QStringList>

#include <array>
#include <cctype>
#include <optional>

namespace PasswordHash {

namespace {

// Both words are part of the stored texts: with one changed, lire would refuse the texts already
// written.
const QString kDirect = QStringLiteral("pbkdf2-sha256");
const QString kSurAncien = QStringLiteral("pbkdf2-sha256-sha256");
// Keep this a multiple of 4, since nouveauSel fills the salt in 4-byte words.
constexpr int kSel = 16;
constexpr int kCle = 32;
// A package may say any count: one far above ours would hold the program for minutes at each try.
constexpr int kIterationsMax = 20 * kIterations;

bool hexadecimal(const QString& t, int octets)
{
    if (t.size() != 2 * octets) return false;
    // The test against 127 comes first because isxdigit is only defined for values that fit an
    // unsigned char.
    for (const QChar c : t)
        if (c.unicode() > 127 || !std::isxdigit(c.unicode())) return false;
    return true;
}

// The single round of older versions.
QByteArray ancienneEmpreinte(const QByteArray& sel, const QString& motDePasse)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(sel);
    h.addData(motDePasse.toUtf8());
    return h.result();
}

// PBKDF2 with HMAC-SHA256 (RFC 8018), kCle bytes. Here rather than the toolkit's, which lives in its network
// library: the start would load that library for it.
QByteArray deriver(const QByteArray& donnees, const QByteArray& sel, int iterations)
{
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, donnees);
    QByteArray cle;
    // Each block gives 32 bytes, so a 32-byte key takes one pass. Blocks are numbered from 1, as
    // the standard asks.
    for (quint32 bloc = 1; cle.size() < kCle; ++bloc) {
        char numero[4];
        qToBigEndian(bloc, numero);
        // reset drops the message but keeps the key, so the password is set once for all rounds.
        hmac.reset();
        hmac.addData(sel);
        hmac.addData(numero, 4);
        QByteArray u = hmac.result();
        QByteArray t = u;
        // Starts at 1 because the first round is done above: a count of 1 leaves t as that round's
        // result.
        for (int i = 1; i < iterations; ++i) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
        }
        cle += t;
    }
    return cle.left(kCle);
}

QString composer(const QString& forme, int iterations, const QByteArray& sel, const QByteArray& cle)
{
    return forme + '$' + QString::number(iterations) + '$' + QString::fromLatin1(sel.toHex()) + '$' +
           QString::fromLatin1(cle.toHex());
}

struct Forme {
    bool surAncien = false;
    int iterations = 0;
    QByteArray sel, cle;
};

std::optional<Forme> lire(const QString& stocke)
{
    const QStringList p = stocke.split('$');
    // The two-part "salt$hash" stops here, which is how renforcer tells it from a current form.
    if (p.size() != 4 || (p[0] != kDirect && p[0] != kSurAncien)) return std::nullopt;
    bool ok = false;
    const int n = p[1].toInt(&ok);
    // Writing the number back and comparing refuses other spellings of a count, such as "007" or
    // "+7".
    if (!ok || n < 1 || n > kIterationsMax || p[1] != QString::number(n)) return std::nullopt;
    // The exact key length checked here is what lets correspond index kCle bytes.
    if (!hexadecimal(p[2], kSel) || !hexadecimal(p[3], kCle)) return std::nullopt;
    return Forme{p[0] == kSurAncien, n, QByteArray::fromHex(p[2].toLatin1()), QByteArray::fromHex(p[3].toLatin1())};
}

// "salt$hash" of older versions: a salt and 32 bytes, in hexadecimal.
bool estAncienneEmpreinte(const QString& stocke)
{
    const int dollar = stocke.indexOf('$');
    // A 16-byte salt puts the dollar at 32, and 32 / 2 gives the bytes to check. A second dollar
    // is no hexadecimal digit, so it fails.
    return dollar > 0 && dollar % 2 == 0 && hexadecimal(stocke.left(dollar), dollar / 2) &&
           hexadecimal(stocke.mid(dollar + 1), 32);
}

QByteArray nouveauSel()
{
    std::array<quint32, kSel / 4> mots{};
    QRandomGenerator::system()->fillRange(mots.data(), mots.size());
    return QByteArray(reinterpret_cast<const char*>(mots.data()), kSel);
}

}  // namespace

QString hacher(const QString& motDePasse)
{
    if (motDePasse.isEmpty()) return {};
    const QByteArray sel = nouveauSel();
    return composer(kDirect, kIterations, sel, deriver(motDePasse.toUtf8(), sel, kIterations));
}

bool estHache(const QString& stocke) { return lire(stocke).has_value(); }

bool correspond(const QString& stocke, const QString& motDePasse)
{
    const auto f = lire(stocke);
    if (!f) return false;
    // For a rewritten old hash, the old round first rebuilds the bytes that renforcer derived
    // from.
    const QByteArray donnees = f->surAncien ? ancienneEmpreinte(f->sel, motDePasse) : motDePasse.toUtf8();
    const QByteArray calcule = deriver(donnees, f->sel, f->iterations);
    // Compared in constant time.
    unsigned char diff = 0;
    for (int i = 0; i < kCle; ++i) diff |= static_cast<unsigned char>(calcule[i] ^ f->cle[i]);
    return diff == 0;
}

QString renforcer(const QString& stocke)
{
    // Returning current forms untouched lets this run at each opening without hashing a hash.
    if (stocke.isEmpty() || estHache(stocke)) return stocke;
    if (estAncienneEmpreinte(stocke)) {
        const int dollar = stocke.indexOf('$');
        const QByteArray sel = QByteArray::fromHex(stocke.left(dollar).toLatin1());
        // Decoded to raw bytes, because ancienneEmpreinte also hands deriver raw bytes and not
        // hexadecimal text.
        const QByteArray ancienne = QByteArray::fromHex(stocke.mid(dollar + 1).toLatin1());
        return composer(kSurAncien, kIterations, sel, deriver(ancienne, sel, kIterations));
    }
    // Whatever matches neither form is taken as a clear password.
    return hacher(stocke);
}

}  // namespace PasswordHash
