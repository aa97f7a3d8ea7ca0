#include "framework/graphics/PngReader.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <tmmintrin.h>
#define ORV_PNG_SSSE3 1
#endif

namespace fw::png {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
// The decoder's own bound on a side, as the toolkit's (libpng's default user limit): beyond, its reader decides.
constexpr std::uint32_t kCoteMax = 1000000;

std::uint32_t grand(const unsigned char* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

bool estType(const unsigned char* t, const char* nom) { return std::memcmp(t, nom, 4) == 0; }

// A chunk type is four ASCII letters: anything else is no chunk of the format (the toolkit's reader refuses it).
bool typeValide(const unsigned char* t)
{
    for (int i = 0; i < 4; ++i)
        if (!((t[i] >= 'A' && t[i] <= 'Z') || (t[i] >= 'a' && t[i] <= 'z'))) return false;
    return true;
}

// What the header says.
struct Entete {
    std::uint32_t largeur = 0, hauteur = 0;
    int profondeur = 0, couleur = 0;
    int canaux() const { return couleur == 0 || couleur == 3 ? 1 : couleur == 4 ? 2 : couleur == 2 ? 3 : 4; }
    // Bytes of a row without its filter byte, and between a byte and the same one of the pixel before.
    std::size_t octetsLigne() const { return (std::size_t(largeur) * canaux() * profondeur + 7) / 8; }
    int pas() const { return std::max(1, canaux() * profondeur / 8); }
};

bool enteteLue(const unsigned char* d, std::uint32_t longueur, Entete& e)
{
    if (longueur != 13) return false;
    e.largeur = grand(d);
    e.hauteur = grand(d + 4);
    e.profondeur = d[8];
    e.couleur = d[9];
    // Compression and filter method 0, no interlacing: what this road reads.
    if (d[10] != 0 || d[11] != 0 || d[12] != 0) return false;
    if (e.largeur == 0 || e.hauteur == 0 || e.largeur > kCoteMax || e.hauteur > kCoteMax) return false;
    switch (e.couleur) {
    case 0:
    case 3: return e.profondeur == 1 || e.profondeur == 2 || e.profondeur == 4 || e.profondeur == 8;
    case 2:
    case 4:
    case 6: return e.profondeur == 8;
    default: return false;
    }
}

// ---- Unfiltering: `ligne` (filtered) into `sortie`, the row above unfiltered in `dessus` (zeros for the first).

inline std::uint8_t paethScalaire(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

#if defined(__SSE2__)
// Paeth's predictor on whole pixels of 3 or 4 bytes at once, its three distances in 16 bits. The left pixel is
// the chain each pixel waits for, so the channels of one pixel go together rather than byte after byte. A pixel
// is read and written as a word of 4 bytes (`sortie` has room past its end; `ligne` is read so within its own).
template <int Pas>
void paethSimd(const std::uint8_t* ligne, std::uint8_t* sortie, const std::uint8_t* dessus, std::size_t n)
{
    const __m128i zero = _mm_setzero_si128(), octet = _mm_set1_epi16(0xff);
    const auto mot = [](const std::uint8_t* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return _mm_cvtsi32_si128(int(v));
    };
    const auto abs16 = [&](__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(zero, x)); };
    const auto choisir = [](__m128i masque, __m128i si, __m128i sinon) {
        return _mm_or_si128(_mm_and_si128(masque, si), _mm_andnot_si128(masque, sinon));
    };
    __m128i a = zero, c = zero;
    for (std::size_t x = 0; x + Pas <= n; x += Pas) {
        const __m128i b = _mm_unpacklo_epi8(mot(dessus + x), zero);
        __m128i d;
        if (x + 4 <= n) {
            d = _mm_unpacklo_epi8(mot(ligne + x), zero);
        } else {
            std::uint8_t dernier[4] = {};
            std::memcpy(dernier, ligne + x, Pas);
            d = _mm_unpacklo_epi8(mot(dernier), zero);
        }
        __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
        const __m128i pc = abs16(_mm_add_epi16(pa, pb));
        pa = abs16(pa);
        pb = abs16(pb);
        const __m128i plusPetite = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        const __m128i proche =
            choisir(_mm_cmpeq_epi16(plusPetite, pa), a, choisir(_mm_cmpeq_epi16(plusPetite, pb), b, c));
        a = _mm_and_si128(_mm_add_epi16(d, proche), octet);
        const std::uint32_t v = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(a, a)));
        std::memcpy(sortie + x, &v, 4);
        c = b;
    }
}
#endif

// False for a filter type the format does not have.
bool defiltrer(int type, const std::uint8_t* ligne, std::uint8_t* sortie, const std::uint8_t* dessus, std::size_t n,
               int pas)
{
    const std::size_t p = std::size_t(pas);
    switch (type) {
    case 0: std::memcpy(sortie, ligne, n); return true;
    case 1:
        std::memcpy(sortie, ligne, std::min(p, n));
        for (std::size_t x = p; x < n; ++x) sortie[x] = std::uint8_t(ligne[x] + sortie[x - p]);
        return true;
    case 2: {
        std::size_t x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= n; x += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sortie + x),
                             _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ligne + x)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(dessus + x))));
#endif
        for (; x < n; ++x) sortie[x] = std::uint8_t(ligne[x] + dessus[x]);
        return true;
    }
    case 3:
        for (std::size_t x = 0; x < std::min(p, n); ++x) sortie[x] = std::uint8_t(ligne[x] + (dessus[x] >> 1));
        for (std::size_t x = p; x < n; ++x) sortie[x] = std::uint8_t(ligne[x] + ((sortie[x - p] + dessus[x]) >> 1));
        return true;
    case 4:
#if defined(__SSE2__)
        if (pas == 3) return paethSimd<3>(ligne, sortie, dessus, n), true;
        if (pas == 4) return paethSimd<4>(ligne, sortie, dessus, n), true;
#endif
        for (std::size_t x = 0; x < std::min(p, n); ++x) sortie[x] = std::uint8_t(ligne[x] + dessus[x]);
        for (std::size_t x = p; x < n; ++x)
            sortie[x] = std::uint8_t(ligne[x] + paethScalaire(sortie[x - p], dessus[x], dessus[x - p]));
        return true;
    default: return false;
    }
}

// ---- Rows laid out into 32-bit pixels.

// A row of samples of `Profondeur` bits below 8 (most significant first), each through `table`; false when one
// is at or past `entrees` (a palette index the palette does not have).
template <int Profondeur>
bool deplier(const std::uint8_t* s, QRgb* d, std::uint32_t largeur, const QRgb* table, int entrees)
{
    constexpr int parOctet = 8 / Profondeur, masque = (1 << Profondeur) - 1;
    int plusGrand = 0;
    for (std::uint32_t x = 0; x < largeur; ++s) {
        const int octet = *s;
        for (int k = 0; k < parOctet && x < largeur; ++k, ++x) {
            const int v = (octet >> (8 - Profondeur * (k + 1))) & masque;
            plusGrand = std::max(plusGrand, v);
            d[x] = table[v];
        }
    }
    return plusGrand < entrees;
}

#ifdef ORV_PNG_SSSE3
// Colour rows into words four pixels at a time, by the byte shuffle every x86-64 processor of the last fifteen
// years has (asked of the processor once).
__attribute__((target("ssse3"))) std::uint32_t rgbParQuatre(const std::uint8_t* s, QRgb* d, std::uint32_t w)
{
    const __m128i ordre = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    std::uint32_t x = 0;
    // 16 bytes read for 12: within the row's room past its end.
    for (; x + 4 <= w; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * std::size_t(x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_shuffle_epi8(v, ordre), opaque));
    }
    return x;
}

bool avecSsse3()
{
    static const bool oui = __builtin_cpu_supports("ssse3");
    return oui;
}
#endif

bool etaler(const Entete& e, const std::uint8_t* s, QRgb* d, const QRgb* table, int entrees)
{
    const std::uint32_t w = e.largeur;
    switch (e.profondeur) {
    case 1: return deplier<1>(s, d, w, table, entrees);
    case 2: return deplier<2>(s, d, w, table, entrees);
    case 4: return deplier<4>(s, d, w, table, entrees);
    default: break;
    }
    switch (e.couleur) {
    case 0:
        for (std::uint32_t x = 0; x < w; ++x) d[x] = 0xff000000u | (std::uint32_t(s[x]) * 0x010101u);
        return true;
    case 2: {
        std::uint32_t x = 0;
#ifdef ORV_PNG_SSSE3
        if (avecSsse3()) {
            x = rgbParQuatre(s, d, w);
            s += 3 * std::size_t(x);
        }
#endif
        // A pixel's three bytes read as a word (the row has room past its end), turned end for end.
        for (; x < w; ++x, s += 3) {
            std::uint32_t v;
            std::memcpy(&v, s, 4);
            d[x] = 0xff000000u | (__builtin_bswap32(v) >> 8);
        }
        return true;
    }
    case 3: {
        std::uint8_t plusGrand = 0;
        for (std::uint32_t x = 0; x < w; ++x) {
            plusGrand = std::max(plusGrand, s[x]);
            d[x] = table[s[x]];
        }
        return plusGrand < entrees;
    }
    case 4:
        for (std::uint32_t x = 0; x < w; ++x, s += 2) d[x] = qPremultiply(qRgba(s[0], s[0], s[0], s[1]));
        return true;
    case 6:
        for (std::uint32_t x = 0; x < w; ++x, s += 4) d[x] = qPremultiply(qRgba(s[0], s[1], s[2], s[3]));
        return true;
    default: return false;
    }
}

libdeflate_decompressor* decompresseur()
{
    // One a thread: it holds no state between streams.
    thread_local std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> d(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    return d.get();
}

}  // namespace

bool isPng(const QByteArray& head) { return head.startsWith(QByteArray::fromRawData(kSignature, 8)); }

QSize declaredSize(const QByteArray& head)
{
    const auto* d = reinterpret_cast<const unsigned char*>(head.constData());
    if (!isPng(head) || head.size() < 24 || !estType(d + 12, "IHDR")) return {};
    const std::uint32_t w = grand(d + 16), h = grand(d + 20);
    return w > 0 && h > 0 && w <= kCoteMax && h <= kCoteMax ? QSize(int(w), int(h)) : QSize();
}

namespace {

// What the chunks of a file this road reads say: its header, its palette as pixels, and the pieces of its
// compressed stream in order (the IDAT chunks' bodies, in place).
struct Fichier {
    Entete e;
    std::array<QRgb, 256> table{};
    int entrees = 0;
    bool alpha = false;
    std::vector<std::pair<const unsigned char*, std::size_t>> morceaux;
    std::size_t fluxOctets = 0;
    int dpmX = 0, dpmY = 0;
};

// The file's chunks read up to its end; false when the file is left to the toolkit (see the header) or larger
// than `limitBytes` at four bytes a pixel.
bool parcourir(const QByteArray& data, std::int64_t limitBytes, Fichier& f)
{
    if (!isPng(data)) return false;
    const auto* debut = reinterpret_cast<const unsigned char*>(data.constData());
    const std::size_t taille = std::size_t(data.size());
    Entete& e = f.e;
    bool entete = false, fin = false, palette = false;
    bool alphaTable = false;
    bool donnees = false, apresDonnees = false;
    for (std::size_t p = 8; !fin;) {
        if (p + 12 > taille) return false;
        const std::uint32_t longueur = grand(debut + p);
        if (longueur > 0x7fffffffu || longueur > taille - p - 12) return false;
        const unsigned char* type = debut + p + 4;
        const unsigned char* corps = type + 4;
        if (!typeValide(type)) return false;
        if (libdeflate_crc32(0, type, longueur + 4) != grand(corps + longueur)) return false;
        p += 12 + std::size_t(longueur);
        const bool critique = (type[0] & 0x20) == 0;
        if (!entete) {
            if (!estType(type, "IHDR") || !enteteLue(corps, longueur, e)) return false;
            entete = true;
            continue;
        }
        if (estType(type, "IDAT")) {
            if (apresDonnees || (e.couleur == 3 && !palette)) return false;
            if (longueur > 0) f.morceaux.emplace_back(corps, std::size_t(longueur));
            f.fluxOctets += longueur;
            donnees = true;
            continue;
        }
        if (donnees) apresDonnees = true;
        if (estType(type, "IEND")) {
            fin = true;
        } else if (estType(type, "PLTE")) {
            // A palette suggested for a colour picture is left; one for a grey picture, or a second, is damage.
            if (palette || donnees || e.couleur == 0 || e.couleur == 4 || longueur % 3 != 0 || longueur > 768)
                return false;
            palette = true;
            if (e.couleur != 3) continue;
            f.entrees = int(longueur / 3);
            if (f.entrees < 1 || f.entrees > (1 << e.profondeur)) return false;
            for (int i = 0; i < f.entrees; ++i)
                f.table[std::size_t(i)] = qRgb(corps[3 * i], corps[3 * i + 1], corps[3 * i + 2]);
        } else if (estType(type, "tRNS")) {
            // A palette's alphas; a colour key (grey or colour pictures) goes to the toolkit.
            if (e.couleur != 3 || !palette || donnees || alphaTable || int(longueur) > f.entrees) return false;
            for (std::uint32_t i = 0; i < longueur; ++i) {
                const QRgb c = f.table[i];
                f.table[i] = qRgba(qRed(c), qGreen(c), qBlue(c), corps[i]);
                alphaTable = alphaTable || corps[i] != 255;
            }
        } else if (estType(type, "pHYs")) {
            // As the toolkit: its resolution when given in dots a metre.
            if (longueur == 9 && corps[8] == 1 && grand(corps) <= 0x7fffffffu && grand(corps + 4) <= 0x7fffffffu) {
                f.dpmX = int(grand(corps));
                f.dpmY = int(grand(corps + 4));
            }
        } else if (critique) {
            return false;
        }
    }
    if (!donnees || f.morceaux.empty()) return false;
    // A window below 32 KB declared in the stream's header: the toolkit's inflater holds the stream to it.
    const unsigned char premier = f.morceaux.front().first[0];
    if (f.fluxOctets < 2 || (premier & 0x0f) != 8 || (premier >> 4) != 7) return false;

    const std::size_t pixels = std::size_t(e.largeur) * e.hauteur;
    if (limitBytes > 0 && std::int64_t(pixels) * 4 > limitBytes) return false;
    f.alpha = e.couleur == 4 || e.couleur == 6 || (e.couleur == 3 && alphaTable);
    if (e.couleur == 0 && e.profondeur < 8) {
        const int n = 1 << e.profondeur;
        for (int v = 0; v < n; ++v)
            f.table[std::size_t(v)] = qRgb(v * 255 / (n - 1), v * 255 / (n - 1), v * 255 / (n - 1));
        f.entrees = n;
    }
    if (f.alpha && e.couleur == 3)
        for (QRgb& c : f.table) c = qPremultiply(c);
    return true;
}

QImage allouer(const Fichier& f, Allocate allocate)
{
    QImage im = allocate(QSize(int(f.e.largeur), int(f.e.hauteur)),
                         f.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (im.isNull() || im.width() != int(f.e.largeur) || im.height() != int(f.e.hauteur)) return {};
    return im;
}

void resolution(const Fichier& f, QImage& im)
{
    if (f.dpmX > 0 && f.dpmY > 0) {
        im.setDotsPerMeterX(f.dpmX);
        im.setDotsPerMeterY(f.dpmY);
    }
}

// Two rows unfiltered, the one above and this one, with room past the end for a pixel's whole word and for four
// colour pixels read as 16 bytes.
class DeuxLignes {
public:
    explicit DeuxLignes(std::size_t octetsLigne)
        : octets_(octetsLigne), deux_(2 * (octetsLigne + kMarge), 0), dessus_(deux_.data()),
          ici_(dessus_ + octetsLigne + kMarge)
    {
    }
    // The filtered row `r` (its filter byte first) unfiltered, laid out into `sortie` when not null: Read, Left
    // for a filter the format has not, Damaged for an index past the palette.
    Result suivante(const Fichier& f, const std::uint8_t* r, QRgb* sortie)
    {
        if (!defiltrer(r[0], r + 1, ici_, dessus_, octets_, f.e.pas())) return Result::Left;
        if (sortie && !etaler(f.e, ici_, sortie, f.table.data(), f.entrees)) return Result::Damaged;
        std::swap(dessus_, ici_);
        return Result::Read;
    }

private:
    static constexpr std::size_t kMarge = 8;
    std::size_t octets_;
    std::vector<std::uint8_t> deux_;
    std::uint8_t* dessus_;
    std::uint8_t* ici_;
};

QImage lire(const QByteArray& data, std::int64_t limitBytes, Allocate allocate, Result& result)
{
    result = Result::Left;
    Fichier f;
    if (!allocate || !parcourir(data, limitBytes, f)) return {};
    // The compressed stream: the one IDAT chunk read in place, several joined.
    const unsigned char* flux = f.morceaux.front().first;
    std::size_t fluxOctets = f.fluxOctets;
    QByteArray joints;
    if (f.morceaux.size() > 1) {
        joints.reserve(qsizetype(fluxOctets));
        for (const auto& [corps, longueur] : f.morceaux) joints.append(reinterpret_cast<const char*>(corps), qsizetype(longueur));
        flux = reinterpret_cast<const unsigned char*>(joints.constData());
    }
    QImage im = allouer(f, allocate);
    if (im.isNull()) return {};
    const Entete& e = f.e;
    const std::size_t octetsLigne = e.octetsLigne(), brute = octetsLigne + 1;
    const std::size_t ligneImage = std::size_t(im.bytesPerLine());
    const std::size_t inflees = brute * e.hauteur;
    // The inflated rows go behind the pixels when they fit there: each pixel row written ends before the next
    // inflated row begins (a row of pixels takes no fewer bytes than an inflated one), so nothing more is
    // needed. Where they do not (a colour with alpha, four bytes a pixel as the pixels), they go into memory
    // taken as the pixels are (a page's worth kept by no heap once freed).
    QImage brouillon;
    std::uint8_t* rangees = nullptr;
    if (ligneImage >= brute) {
        rangees = im.bits() + (std::size_t(im.sizeInBytes()) - inflees);
    } else {
        brouillon = allocate(QSize(int(brute), int(e.hauteur)), QImage::Format_Grayscale8);
        if (brouillon.isNull() || std::size_t(brouillon.sizeInBytes()) < inflees) return {};
        rangees = brouillon.bits();
    }
    std::size_t lus = 0, ecrits = 0;
    if (libdeflate_zlib_decompress_ex(decompresseur(), flux, fluxOctets, rangees, inflees, &lus, &ecrits) !=
            LIBDEFLATE_SUCCESS ||
        ecrits != inflees || lus != fluxOctets)
        return {};

    DeuxLignes lignes(octetsLigne);
    for (std::uint32_t y = 0; y < e.hauteur; ++y)
        if (const Result r = lignes.suivante(f, rangees + std::size_t(y) * brute, reinterpret_cast<QRgb*>(im.scanLine(int(y))));
            r != Result::Read) {
            result = r;
            return {};
        }
    resolution(f, im);
    result = Result::Read;
    return im;
}

// The compressed stream inflated piece after piece into the rows asked, through the IDAT chunks in order.
class Flux {
public:
    explicit Flux(const Fichier& f) : f_(f) { ouvert_ = inflateInit(&z_) == Z_OK; }
    ~Flux()
    {
        if (ouvert_) inflateEnd(&z_);
    }
    Flux(const Flux&) = delete;
    Flux& operator=(const Flux&) = delete;

    // `n` bytes of the stream into `sortie`; false when the stream ends before them or is damaged.
    bool lire(std::uint8_t* sortie, std::size_t n)
    {
        if (!ouvert_ || fini_) return false;
        z_.next_out = sortie;
        z_.avail_out = uInt(n);
        while (z_.avail_out > 0) {
            if (z_.avail_in == 0 && !alimenter()) return false;
            const int r = inflate(&z_, Z_NO_FLUSH);
            if (r == Z_STREAM_END) {
                fini_ = true;
                return z_.avail_out == 0;
            }
            if (r != Z_OK) return false;
        }
        return true;
    }
    // Whether the stream ends here, its checksum right, with nothing after it.
    bool finiIci()
    {
        if (!ouvert_) return false;
        std::uint8_t deTrop = 0;
        while (!fini_) {
            z_.next_out = &deTrop;
            z_.avail_out = 1;
            if (z_.avail_in == 0 && !alimenter()) return false;
            const int r = inflate(&z_, Z_NO_FLUSH);
            if (z_.avail_out == 0) return false;  // more than the rows
            if (r == Z_STREAM_END) fini_ = true;
            else if (r != Z_OK) return false;
        }
        return z_.avail_in == 0 && suivant_ == f_.morceaux.size();
    }

private:
    bool alimenter()
    {
        if (suivant_ == f_.morceaux.size()) return false;
        const auto& [corps, longueur] = f_.morceaux[suivant_++];
        z_.next_in = const_cast<unsigned char*>(corps);
        z_.avail_in = uInt(longueur);
        return true;
    }

    const Fichier& f_;
    z_stream z_{};
    bool ouvert_ = false, fini_ = false;
    std::size_t suivant_ = 0;
};

// Whether a row of `largeur` samples of `profondeur` bits holds one at or past `entrees`.
bool horsPalette(const std::uint8_t* s, std::uint32_t largeur, int profondeur, int entrees)
{
    if (profondeur == 8) return std::any_of(s, s + largeur, [&](std::uint8_t v) { return v >= entrees; });
    const int parOctet = 8 / profondeur, masque = (1 << profondeur) - 1;
    for (std::uint32_t x = 0; x < largeur; ++x)
        if (((s[x / parOctet] >> (8 - profondeur * (int(x % parOctet) + 1))) & masque) >= entrees) return true;
    return false;
}

QImage lireRangees(const QByteArray& data, std::int64_t limitBytes, Allocate allocate, const std::vector<bool>& rows,
                   Result& result)
{
    result = Result::Left;
    Fichier f;
    if (!allocate || !parcourir(data, limitBytes, f)) return {};
    QImage im = allouer(f, allocate);
    if (im.isNull()) return {};
    const Entete& e = f.e;
    const std::size_t octetsLigne = e.octetsLigne();
    // Inflated some rows at a time: one call of the inflater a row would cost more than the inflating.
    constexpr std::size_t kParPaquet = 16;
    std::vector<std::uint8_t> paquet((octetsLigne + 1) * kParPaquet);
    Flux flux(f);
    DeuxLignes lignes(octetsLigne);
    // A palette's indexes are checked in every row, as `read` lays out every row: the rows not asked go here.
    std::vector<QRgb> ailleurs(e.couleur == 3 ? e.largeur : 0);
    // Damaged once the stream is known whole: a stream that does not hold is the toolkit's, as `read` leaves it.
    bool horsPalette = false;
    for (std::uint32_t y = 0; y < e.hauteur; y += kParPaquet) {
        const std::uint32_t n = std::min<std::uint32_t>(kParPaquet, e.hauteur - y);
        if (!flux.lire(paquet.data(), (octetsLigne + 1) * n)) return {};
        // Past the first index past the palette, the stream alone is read on (as `read` inflates it whole first).
        if (horsPalette) continue;
        for (std::uint32_t k = 0; k < n && !horsPalette; ++k) {
            const std::uint32_t ligne = y + k;
            QRgb* sortie = ligne < rows.size() && rows[ligne] ? reinterpret_cast<QRgb*>(im.scanLine(int(ligne)))
                           : ailleurs.empty()                  ? nullptr
                                                               : ailleurs.data();
            const Result r = lignes.suivante(f, paquet.data() + std::size_t(k) * (octetsLigne + 1), sortie);
            if (r == Result::Left) return {};
            horsPalette = horsPalette || r == Result::Damaged;
        }
    }
    if (!flux.finiIci()) return {};
    if (horsPalette) {
        result = Result::Damaged;
        return {};
    }
    resolution(f, im);
    result = Result::Read;
    return im;
}

}  // namespace

bool pastPalette(const QByteArray& data, std::int64_t limitBytes)
{
    const auto* d = reinterpret_cast<const unsigned char*>(data.constData());
    const std::size_t taille = std::size_t(data.size());
    if (!isPng(data) || taille < 33 || grand(d + 8) != 13 || !estType(d + 12, "IHDR")) return false;
    Fichier f;
    Entete& e = f.e;
    e.largeur = grand(d + 16);
    e.hauteur = grand(d + 20);
    e.profondeur = d[24];
    e.couleur = d[25];
    const bool entrelace = d[28] == 1;
    if (e.couleur != 3 || (e.profondeur != 1 && e.profondeur != 2 && e.profondeur != 4 && e.profondeur != 8) ||
        e.largeur == 0 || e.hauteur == 0 || e.largeur > kCoteMax || e.hauteur > kCoteMax)
        return false;
    if (limitBytes > 0 && std::int64_t(e.largeur) * e.hauteur * 4 > limitBytes) return false;
    // The palette and the stream's pieces, whatever the checksums say, up to the end or where the file is cut.
    int entrees = -1;
    for (std::size_t p = 8; p + 12 <= taille;) {
        const std::uint32_t longueur = grand(d + p);
        if (longueur > taille - p - 12) break;
        const unsigned char* type = d + p + 4;
        if (estType(type, "PLTE") && entrees < 0) entrees = int(std::min<std::uint32_t>(longueur / 3, 256));
        if (estType(type, "IDAT") && longueur > 0) f.morceaux.emplace_back(type + 4, std::size_t(longueur));
        if (estType(type, "IEND")) break;
        p += 12 + std::size_t(longueur);
    }
    if (entrees < 0 || entrees >= (1 << e.profondeur) || f.morceaux.empty()) return false;
    // Row after row of each pass (the seven of an interlaced picture, each filtered on its own), as far as the
    // stream holds; what follows its end is not read.
    struct Passe {
        std::uint32_t x0, y0, dx, dy;
    };
    static constexpr Passe kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static constexpr Passe kEntiere[] = {{0, 0, 1, 1}};
    Flux flux(f);
    for (const Passe& passe : entrelace ? std::span<const Passe>(kAdam7) : std::span<const Passe>(kEntiere)) {
        if (e.largeur <= passe.x0 || e.hauteur <= passe.y0) continue;
        const std::uint32_t largeur = (e.largeur - passe.x0 + passe.dx - 1) / passe.dx;
        const std::uint32_t hauteur = (e.hauteur - passe.y0 + passe.dy - 1) / passe.dy;
        const std::size_t octets = (std::size_t(largeur) * std::size_t(e.profondeur) + 7) / 8;
        std::vector<std::uint8_t> brute(octets + 1), dessus(octets, 0), ici(octets);
        for (std::uint32_t y = 0; y < hauteur; ++y) {
            if (!flux.lire(brute.data(), brute.size()) ||
                !defiltrer(brute[0], brute.data() + 1, ici.data(), dessus.data(), octets, 1))
                return false;
            if (horsPalette(ici.data(), largeur, e.profondeur, entrees)) return true;
            std::swap(dessus, ici);
        }
    }
    return false;
}

bool pastPalette(QIODevice& device, std::int64_t limitBytes)
{
    // The colour type stands at byte 25 of the header chunk, right behind the signature.
    const QByteArray tete = device.peek(26);
    if (!isPng(tete) || tete.size() < 26 || static_cast<unsigned char>(tete[25]) != 3) return false;
    const qint64 ici = device.pos();
    const bool endommagee = pastPalette(device.readAll(), limitBytes);
    device.seek(ici);
    return endommagee;
}

QImage read(const QByteArray& data, std::int64_t limitBytes, Allocate allocate, Result& result)
{
    QImage im = lire(data, limitBytes, allocate, result);
    if (result == Result::Left && pastPalette(data, limitBytes)) result = Result::Damaged;
    return im;
}

QImage readRows(const QByteArray& data, std::int64_t limitBytes, Allocate allocate, const std::vector<bool>& rows,
                Result& result)
{
    QImage im = lireRangees(data, limitBytes, allocate, rows, result);
    if (result == Result::Left && pastPalette(data, limitBytes)) result = Result::Damaged;
    return im;
}

}  // namespace fw::png
