/*
 * Reads and extends the user data of a QuickTime file by walking its boxes, each a size, a
 * four-byte type and contents. The top level is walked by headers only, so the media data are not
 * loaded; just the moov box is read whole. Adding items builds a new moov in memory and writes it
 * over the old one, reading walks down to the same items. Both walkers give nothing at all when a
 * size does not fit, so a damaged level is not used in part.
 */
#include "framework/media/MovieUserData.h"

#include <QFile>

#include <cstdint>
#include <optional>

namespace fw {

namespace {

// Three letters of five bits each, counted from a = 1: u, n and d are 21, 14 and 4, together
// 0x55C4.
constexpr std::uint16_t kUnd = (21 << 10) | (14 << 5) | 4;  // "und", packed ISO 639-2

// Offsets count from the start of whatever was walked: the file for boitesFichier, the buffer for
// boites.
struct Boite {
    qint64 debut = 0;   // of the header
    qint64 entete = 8;  // header bytes
    qint64 taille = 0;  // header included
    QByteArray type;
};

std::uint32_t lire32(const char* p)
{
    // Plain char may be signed: a byte of 0x80 or more would spread its sign over the higher bits.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (std::uint32_t(u[0]) << 24) | (std::uint32_t(u[1]) << 16) | (std::uint32_t(u[2]) << 8) | u[3];
}

void ecrire32(QByteArray& b, std::uint32_t v)
{
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// The boxes of data[from, to).
std::optional<QList<Boite>> boites(const QByteArray& data, qint64 from, qint64 to)
{
    QList<Boite> l;
    qint64 p = from;
    while (p + 8 <= to) {
        Boite b;
        b.debut = p;
        b.taille = lire32(data.constData() + p);
        b.type = data.mid(p + 4, 4);
        // Size 1 means that the real size follows the type as 64 bits, making the header 16 bytes
        // long.
        if (b.taille == 1) {
            if (p + 16 > to) return std::nullopt;
            b.taille = (qint64(lire32(data.constData() + p + 8)) << 32) | lire32(data.constData() + p + 12);
            b.entete = 16;
        } else if (b.taille == 0) {
            // Size 0 means that the box runs to the end of its range.
            b.taille = to - p;
        }
        // A size below the header's would stall the walk or move it back; one past the range would
        // reach into foreign bytes.
        if (b.taille < b.entete || p + b.taille > to) return std::nullopt;
        l.append(b);
        p += b.taille;
    }
    // The boxes must fill the range exactly: one of 96 bytes in a range of 100 leaves 4 over and
    // the result is empty.
    return p == to ? std::optional(l) : std::nullopt;
}

// The top-level boxes of the file, read by their headers alone.
std::optional<QList<Boite>> boitesFichier(QFile& f)
{
    QList<Boite> l;
    const qint64 fin = f.size();
    qint64 p = 0;
    while (p + 8 <= fin) {
        f.seek(p);
        // Sixteen bytes cover both header forms. A short last box yields fewer, hence the separate
        // checks for 8 and 16.
        const QByteArray h = f.read(16);
        if (h.size() < 8) return std::nullopt;
        Boite b;
        b.debut = p;
        b.taille = lire32(h.constData());
        b.type = h.mid(4, 4);
        if (b.taille == 1) {
            if (h.size() < 16) return std::nullopt;
            b.taille = (qint64(lire32(h.constData() + 8)) << 32) | lire32(h.constData() + 12);
            b.entete = 16;
        } else if (b.taille == 0) {
            b.taille = fin - p;
        }
        if (b.taille < b.entete || p + b.taille > fin) return std::nullopt;
        l.append(b);
        p += b.taille;
    }
    return p == fin ? std::optional(l) : std::nullopt;
}

MediaResult illisible(const QString& path)
{
    return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Cannot add the user data to %1").arg(path));
}

}  // namespace

MediaResult addQuickTimeUserData(const QString& path, const QList<QPair<QByteArray, QString>>& items)
{
    // Built and checked before the file is opened, so a bad type leaves the file untouched.
    QByteArray ajout;
    for (const auto& [type, texte] : items) {
        if (type.size() != 4)
            return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("A user data type has four bytes"));
        // The length field has 16 bits, so longer text is cut.
        const QByteArray t = texte.toUtf8().left(0xFFFF);
        // The 12 bytes are size, type, length and language: the text "Hi" makes an item of 14.
        ecrire32(ajout, std::uint32_t(12 + t.size()));
        ajout.append(type);
        ajout.append(char(t.size() >> 8)).append(char(t.size()));
        ajout.append(char(kUnd >> 8)).append(char(kUnd & 0xFF));
        ajout.append(t);
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return illisible(path);
    const auto top = boitesFichier(f);
    if (!top || top->isEmpty() || top->last().type != "moov") return illisible(path);
    const Boite moov = top->last();
    f.seek(moov.debut);
    const QByteArray m = f.read(moov.taille);
    if (m.size() != moov.taille) return illisible(path);
    const auto enfants = boites(m, moov.entete, moov.taille);
    if (!enfants) return illisible(path);

    // The moov again, its udta holding the items after its own.
    QByteArray corps;
    bool udta = false;
    for (const Boite& b : *enfants) {
        // Only the first udta receives the items; a further one is copied unchanged, as are all
        // other boxes.
        if (b.type == "udta" && !udta) {
            udta = true;
            QByteArray u = m.mid(b.debut + b.entete, b.taille - b.entete);
            u.append(ajout);
            ecrire32(corps, std::uint32_t(8 + u.size()));
            corps.append("udta").append(u);
        } else {
            corps.append(m.mid(b.debut, b.taille));
        }
    }
    if (!udta) {
        ecrire32(corps, std::uint32_t(8 + ajout.size()));
        corps.append("udta").append(ajout);
    }
    QByteArray nouveau;
    ecrire32(nouveau, std::uint32_t(8 + corps.size()));
    nouveau.append("moov").append(corps);
    // The moov is last: the media data before it keep their offsets.
    if (!f.seek(moov.debut) || f.write(nouveau) != nouveau.size() || !f.resize(moov.debut + nouveau.size()) ||
        !f.flush())
        return MediaResult::failure(MediaError::WriteFailed, QStringLiteral("Cannot write %1").arg(path));
    return MediaResult::success();
}

QList<QPair<QByteArray, QString>> quickTimeUserData(const QString& path)
{
    QList<QPair<QByteArray, QString>> l;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return l;
    const auto top = boitesFichier(f);
    if (!top) return l;
    for (const Boite& moov : *top) {
        if (moov.type != "moov") continue;
        f.seek(moov.debut);
        const QByteArray m = f.read(moov.taille);
        // Walked from the moov's start, header skipped, so every offset from here on indexes m
        // directly.
        const auto enfants = boites(m, moov.entete, m.size());
        if (!enfants) return l;
        for (const Boite& u : *enfants) {
            if (u.type != "udta") continue;
            const auto items = boites(m, u.debut + u.entete, u.debut + u.taille);
            if (!items) continue;
            for (const Boite& i : *items) {
                // An item under 12 bytes has no room for length and language. Types not starting
                // with 0xA9 are passed over, even ones addQuickTimeUserData wrote.
                if (i.taille < 12 || static_cast<unsigned char>(i.type.at(0)) != 0xA9) continue;
                const char* p = m.constData() + i.debut + i.entete;
                const int n = (static_cast<unsigned char>(p[0]) << 8) | static_cast<unsigned char>(p[1]);
                // The stated length is held to what the box contains: a 14-byte item claiming 50
                // bytes gives 2.
                l.append({i.type, QString::fromUtf8(p + 4, std::min<qint64>(n, i.taille - 12))});
            }
        }
    }
    return l;
}

}  // namespace fw
