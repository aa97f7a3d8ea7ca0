/*
 * Makes and checks the salted text stored for a password. hacher draws a fresh salt and writes it
 * in front of the hash; correspond cuts that text at the '$', hashes the offered password with the
 * same salt through digest and compares the bytes. estHache vouches for the layout before the cut.
 */
#include "app/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>
#include <cctype>

namespace PasswordHash {

namespace {

QByteArray digest(const QByteArray& salt, const QString& motDePasse)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(motDePasse.toUtf8());
    return h.result();
}

}  // namespace

QString hacher(const QString& motDePasse)
{
    if (motDePasse.isEmpty()) return {};
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), int(sizeof(words)));
    return QString::fromLatin1(salt.toHex() + '$' + digest(salt, motDePasse).toHex());
}

bool estHache(const QString& stocke)
{
    const int dollar = stocke.indexOf('$');
    // hacher's text has 32 salt digits, so '$' at 32 and 64 digits after it. Another even,
    // non-zero salt length also passes.
    if (dollar <= 0 || dollar % 2 != 0 || stocke.size() - dollar - 1 != 64) return false;
    // The bound of 127 comes first because isxdigit is undefined for values beyond unsigned char.
    for (int i = 0; i < stocke.size(); ++i)
        if (i != dollar && (stocke[i].unicode() > 127 || !std::isxdigit(stocke[i].unicode()))) return false;
    return true;
}

bool correspond(const QString& stocke, const QString& motDePasse)
{
    if (!estHache(stocke)) return false;
    const int dollar = stocke.indexOf('$');
    const QByteArray salt = QByteArray::fromHex(stocke.left(dollar).toLatin1());
    const QByteArray attendu = QByteArray::fromHex(stocke.mid(dollar + 1).toLatin1());
    const QByteArray calcule = digest(salt, motDePasse);
    // Compared in constant time.
    unsigned char diff = 0;
    // estHache has ensured 64 hash digits, so both arrays hold 32 bytes.
    for (int i = 0; i < calcule.size(); ++i) diff |= static_cast<unsigned char>(calcule[i] ^ attendu[i]);
    return diff == 0;
}

}  // namespace PasswordHash
