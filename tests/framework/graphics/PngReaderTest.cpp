// The framework's own PNG reader against the toolkit's: for every kind of PNG it reads (grey, colour, palette,
// with alpha, one to eight bits), rows under each of the five filters, the same pixels as the toolkit's reader
// gives once made a picture's format; what it leaves to the toolkit (16 bits, interlacing, a colour key, damage
// to its structure) read by the toolkit as before, through Picture::Open as through the reader; a picture whose
// pixels index past its palette refused on every road that opens it. Read row after row for a few of its rows,
// the same rows and checks; a stretched copy made so has the pixels of the whole picture stretched, without the
// whole in memory.

#include "framework/graphics/MappedImage.h"
#include "framework/graphics/Picture.h"
#include "framework/graphics/PngReader.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

// What the toolkit's reader gives of `png`, in the format a picture keeps its pixels in.
QImage parLaBoiteAOutils(const QByteArray& png, QSize dans = QSize())
{
    QBuffer b;
    b.setData(png);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b, "png");
    if (dans.isValid()) r.setScaledSize(r.size().scaled(dans, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage im = r.read();
    if (im.isNull()) return im;
    return im.convertToFormat(im.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

using fw::png::Result;

QImage parLeLecteur(const QByteArray& png, Result& r) { return fw::png::read(png, 0, fw::decodedImage, r); }

// Pixels of a colour no reader writes, to tell the rows left as they were given.
constexpr QRgb kSentinelle = 0xff123456u;
QImage sentinelles(QSize taille, QImage::Format format)
{
    QImage im(taille, format);
    im.fill(kSentinelle);
    return im;
}

// Read row after row, every third row laid out and the last one.
QImage parRangees(const QByteArray& png, int hauteur, Result& r)
{
    std::vector<bool> rangees(std::size_t(hauteur), false);
    for (int y = 0; y < hauteur; y += 3) rangees[std::size_t(y)] = true;
    rangees.back() = true;
    return fw::png::readRows(png, 0, sentinelles, rangees, r);
}

// Whether `image` holds the rows of `attendue` that parRangees lays out, and the sentinel elsewhere.
::testing::AssertionResult rangeesDe(const QImage& image, const QImage& attendue)
{
    if (image.size() != attendue.size() || image.format() != attendue.format())
        return ::testing::AssertionFailure() << "size or format";
    for (int y = 0; y < image.height(); ++y) {
        const bool posee = y % 3 == 0 || y == image.height() - 1;
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* juste = reinterpret_cast<const QRgb*>(attendue.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (ligne[x] != (posee ? juste[x] : kSentinelle))
                return ::testing::AssertionFailure() << "row " << y << (posee ? " laid out wrong" : " written");
    }
    return ::testing::AssertionSuccess();
}

// ---- PNG files written here, every field chosen: the toolkit's writer picks its own filters and kinds.

void ajouterGrand(QByteArray& o, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) o.append(char((v >> s) & 0xff));
}

void ajouterMorceau(QByteArray& o, const char* type, const QByteArray& corps, bool crcJuste = true)
{
    ajouterGrand(o, std::uint32_t(corps.size()));
    QByteArray tc = QByteArray(type, 4) + corps;
    o.append(tc);
    const std::uint32_t crc = libdeflate_crc32(0, tc.constData(), std::size_t(tc.size()));
    ajouterGrand(o, crcJuste ? crc : crc ^ 1u);
}

QByteArray zlib(const QByteArray& brut)
{
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    QByteArray o(qsizetype(libdeflate_zlib_compress_bound(c, std::size_t(brut.size()))), '\0');
    o.resize(qsizetype(libdeflate_zlib_compress(c, brut.constData(), std::size_t(brut.size()), o.data(), std::size_t(o.size()))));
    libdeflate_free_compressor(c);
    return o;
}

int paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

struct Ecrit {
    int couleur = 2, profondeur = 8, largeur = 37, hauteur = 23;
    bool entrelace = false;
    QByteArray palette, transparence;  // PLTE and tRNS bodies, when not empty
    int indexes = 0;                   // palette indexes drawn below it (0: the palette's entries)
    int morceaux = 1;                  // IDAT chunks the stream is cut into
    bool crcJuste = true;              // of the first IDAT
    bool coupe = false;                // the file cut before its end
    int lignesEnTrop = 0;              // rows the stream holds beyond the header's (fewer when below 0)
    int horsPaletteEnLigne = -1;       // a row whose first sample is the index past the palette (8 bits)
    QByteArray typeEnPlus;             // the type of an empty chunk put before the stream, when not empty
    bool texteCrcFaux = false;         // a tEXt chunk before the stream, its checksum wrong
    bool fenetre1Ko = false;           // the stream's header declares a window of 1 KB (the rows take less)
    QByteArray apresFlux;              // bytes after the stream's end, in its last IDAT
};

// Random samples under row y's filter (y modulo 5: none, sub, up, average, Paeth).
QByteArray ecrirePng(const Ecrit& e, unsigned graine = 7)
{
    const int canaux = e.couleur == 0 || e.couleur == 3 ? 1 : e.couleur == 4 ? 2 : e.couleur == 2 ? 3 : 4;
    const int bits = canaux * e.profondeur, pas = std::max(1, bits / 8);
    const int octets = (e.largeur * bits + 7) / 8;
    const int entrees = e.indexes > 0 ? e.indexes : int(e.palette.size() / 3);
    std::mt19937 hasard(graine);
    const int hauteur = e.hauteur + e.lignesEnTrop;
    std::vector<std::vector<int>> lignes(static_cast<std::size_t>(hauteur), std::vector<int>(std::size_t(octets)));
    for (auto& l : lignes) {
        if (e.couleur == 3 && e.profondeur < 8) {
            // Sample by sample, each index within the palette.
            std::fill(l.begin(), l.end(), 0);
            for (int x = 0; x < e.largeur; ++x) {
                const int v = int(hasard() % unsigned(entrees));
                l[std::size_t(x * e.profondeur / 8)] |= v << (8 - e.profondeur * (1 + x % (8 / e.profondeur)));
            }
        } else {
            for (int& v : l) v = int(hasard() % (e.couleur == 3 ? unsigned(entrees) : 256u));
            // Runs of equal pixels now and then, as a page's white.
            for (std::size_t x = std::size_t(pas); x < l.size(); ++x)
                if (hasard() % 3 == 0) l[x] = l[x - std::size_t(pas)];
        }
    }
    if (e.horsPaletteEnLigne >= 0) lignes[std::size_t(e.horsPaletteEnLigne)][0] = entrees;
    QByteArray brut;
    if (e.entrelace && e.couleur == 3) {
        // A palette picture's indexes in the seven passes, each row of each pass unfiltered.
        const auto index = [&](int x, int y) {
            if (e.profondeur == 8) return lignes[std::size_t(y)][std::size_t(x)];
            const int parOctet = 8 / e.profondeur;
            return (lignes[std::size_t(y)][std::size_t(x / parOctet)] >> (8 - e.profondeur * (1 + x % parOctet))) &
                   ((1 << e.profondeur) - 1);
        };
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : passes)
            for (int y = p[1]; y < hauteur && p[0] < e.largeur; y += p[3]) {
                brut.append('\0');
                std::vector<int> rangee(std::size_t((((e.largeur - p[0] + p[2] - 1) / p[2]) * e.profondeur + 7) / 8));
                int k = 0;
                for (int x = p[0]; x < e.largeur; x += p[2], ++k)
                    rangee[std::size_t(k * e.profondeur / 8)] |=
                        index(x, y) << (e.profondeur == 8 ? 0 : 8 - e.profondeur * (1 + k % (8 / e.profondeur)));
                for (int v : rangee) brut.append(char(v));
            }
    }
    for (int y = 0; y < hauteur && !(e.entrelace && e.couleur == 3); ++y) {
        const int f = y % 5;
        brut.append(char(f));
        const auto& l = lignes[std::size_t(y)];
        for (int x = 0; x < octets; ++x) {
            const int a = x >= pas ? l[std::size_t(x - pas)] : 0;
            const int b = y > 0 ? lignes[std::size_t(y - 1)][std::size_t(x)] : 0;
            const int c = y > 0 && x >= pas ? lignes[std::size_t(y - 1)][std::size_t(x - pas)] : 0;
            const int predit = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : paeth(a, b, c);
            brut.append(char((l[std::size_t(x)] - predit) & 0xff));
        }
    }
    QByteArray o("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    ajouterGrand(ihdr, std::uint32_t(e.largeur));
    ajouterGrand(ihdr, std::uint32_t(e.hauteur));
    ihdr.append(char(e.profondeur)).append(char(e.couleur)).append('\0').append('\0').append(char(e.entrelace));
    ajouterMorceau(o, "IHDR", ihdr);
    if (!e.palette.isEmpty()) ajouterMorceau(o, "PLTE", e.palette);
    if (!e.transparence.isEmpty()) ajouterMorceau(o, "tRNS", e.transparence);
    if (!e.typeEnPlus.isEmpty()) ajouterMorceau(o, e.typeEnPlus.constData(), {});
    if (e.texteCrcFaux) ajouterMorceau(o, "tEXt", QByteArray("Comment\0page", 12), false);
    QByteArray flux = zlib(brut);
    if (e.fenetre1Ko) {
        // CINFO 2, no preset dictionary, the header's check bits made right again.
        flux[0] = char(0x28);
        flux[1] = char(31 - (0x28 * 256) % 31);
    }
    flux += e.apresFlux;
    const qsizetype part = (flux.size() + e.morceaux - 1) / e.morceaux;
    for (int k = 0; k < e.morceaux; ++k) ajouterMorceau(o, "IDAT", flux.mid(k * part, part), k > 0 || e.crcJuste);
    ajouterMorceau(o, "IEND", {});
    return e.coupe ? o.left(o.size() - 20) : o;
}

QByteArray palette(int n)
{
    QByteArray p;
    for (int i = 0; i < n; ++i) p.append(char(i * 37)).append(char(255 - i * 11)).append(char(i * 5 + 3));
    return p;
}

QByteArray alphas(int n)
{
    QByteArray t;
    for (int i = 0; i < n; ++i) t.append(char(i % 3 == 0 ? 0 : i % 3 == 1 ? 128 : 255));
    return t;
}

class PngReader : public orvtest::TempHomeTest {
protected:
    QString fichier(const char* nom) const { return QString::fromStdString((scratch() / nom).string()); }
};

TEST_F(PngReader, EveryKindItReadsGivesTheToolkitsPixelsUnderEveryFilter)
{
    struct Cas {
        const char* nom;
        Ecrit e;
        QImage::Format format;
    };
    const auto avec = [](int couleur, int profondeur, QByteArray pal = {}, QByteArray trans = {}) {
        Ecrit e;
        e.couleur = couleur;
        e.profondeur = profondeur;
        e.palette = std::move(pal);
        e.transparence = std::move(trans);
        return e;
    };
    const Cas cas[] = {
        {"one-bit grey", avec(0, 1), QImage::Format_RGB32},
        {"two-bit grey", avec(0, 2), QImage::Format_RGB32},
        {"four-bit grey", avec(0, 4), QImage::Format_RGB32},
        {"grey", avec(0, 8), QImage::Format_RGB32},
        {"colour", avec(2, 8), QImage::Format_RGB32},
        {"one-bit palette", avec(3, 1, palette(2)), QImage::Format_RGB32},
        {"two-bit palette", avec(3, 2, palette(3)), QImage::Format_RGB32},
        {"four-bit palette", avec(3, 4, palette(16)), QImage::Format_RGB32},
        {"palette", avec(3, 8, palette(200)), QImage::Format_RGB32},
        {"palette with alpha", avec(3, 8, palette(200), alphas(150)), QImage::Format_ARGB32_Premultiplied},
        {"one-bit palette with alpha", avec(3, 1, palette(2), alphas(2)), QImage::Format_ARGB32_Premultiplied},
        {"grey with alpha", avec(4, 8), QImage::Format_ARGB32_Premultiplied},
        {"colour with alpha", avec(6, 8), QImage::Format_ARGB32_Premultiplied},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const int largeur : {1, 37, 64}) {
            SCOPED_TRACE(largeur);
            Ecrit e = c.e;
            e.largeur = largeur;
            e.morceaux = largeur == 37 ? 3 : 1;
            const QByteArray png = ecrirePng(e);
            const QImage attendue = parLaBoiteAOutils(png);
            ASSERT_FALSE(attendue.isNull());
            Result lu = Result::Left;
            const QImage image = parLeLecteur(png, lu);
            ASSERT_EQ(lu, Result::Read) << "left to the toolkit";
            EXPECT_EQ(image.format(), c.format);
            EXPECT_EQ(image, attendue);
            Result parLignes = Result::Left;
            const QImage rangees = parRangees(png, e.hauteur, parLignes);
            ASSERT_EQ(parLignes, Result::Read) << "left to the toolkit row after row";
            EXPECT_TRUE(rangeesDe(rangees, attendue));
        }
    }
}

// A score page as the imports store it (written by the toolkit's writer, its own choice of filters), grey and
// one-bit versions of it, and a colour page with alpha: the same pixels through Picture::Open on a worker
// (into a mapping of its own) and on the main thread, and through Picture::OpenWithin.
// A score page of the size the imports store (staves, note heads, a coloured corner) in the kinds a page is
// stored in: colour, grey, one bit, a palette, and colour with alpha.
struct Page {
    const char* nom;
    QImage image;
};
std::vector<Page> pages()
{
    QImage page(1447, 1118, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.4));
        for (int y = 80; y < 1050; y += 12) p.drawLine(90, y, 1357, y + (y % 5));
        for (int k = 0; k < 400; ++k) p.drawEllipse(QPointF(100 + (k * 97) % 1250, 90 + (k * 53) % 950), 6.5, 4.8);
        p.fillRect(0, 0, 40, 40, QColor(200, 60, 90));
    }
    QImage alpha = page.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < alpha.height(); y += 3)
        for (int x = 0; x < alpha.width(); x += 2) alpha.setPixel(x, y, qRgba(x % 256, y % 256, 40, (x + y) % 256));
    return {
        {"colour", page},
        {"grey", page.convertToFormat(QImage::Format_Grayscale8)},
        {"one-bit", page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)},
        {"palette", page.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)},
        {"alpha", alpha},
    };
}

TEST_F(PngReader, PagesOpenedAsPicturesHoldTheToolkitsPixelsWholeAndWithinASize)
{
    for (const Page& c : pages()) {
        SCOPED_TRACE(c.nom);
        const QString f = fichier("page.pct");
        ASSERT_TRUE(c.image.save(f, "PNG"));
        QFile lu(f);
        ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
        const QByteArray png = lu.readAll();
        Result propre = Result::Left;
        (void)parLeLecteur(png, propre);
        EXPECT_EQ(propre, Result::Read) << "left to the toolkit";
        const QImage attendue = parLaBoiteAOutils(png);
        std::shared_ptr<fw::Picture> ailleurs;
        std::thread([&] { ailleurs = fw::Picture::Open(f); }).join();
        const std::shared_ptr<fw::Picture> ici = fw::Picture::Open(f);
        ASSERT_TRUE(ailleurs && ici);
        EXPECT_TRUE(fw::isMapped(ailleurs->image())) << "decoded off the main thread into a mapping";
        EXPECT_EQ(ailleurs->image(), attendue);
        EXPECT_EQ(ici->image(), attendue);
        // Within a size it fits, the same; brought within a smaller one, as the toolkit scales a read.
        const std::shared_ptr<fw::Picture> entiere = fw::Picture::OpenWithin(f, QSize(2000, 2000));
        const std::shared_ptr<fw::Picture> dans = fw::Picture::OpenWithin(f, QSize(500, 500));
        ASSERT_TRUE(entiere && dans);
        EXPECT_EQ(entiere->image(), attendue);
        EXPECT_EQ(dans->image(), parLaBoiteAOutils(png, QSize(500, 500)));
        // Read as the imports read it, as its pixels lie: the toolkit's colours, straight where there is alpha.
        QImageReader r(f, "png");
        EXPECT_EQ(fw::Picture::ReadUnturned(f).convertToFormat(QImage::Format_ARGB32),
                  r.read().convertToFormat(QImage::Format_ARGB32));
    }
}

// A page's stretched copy (a thumbnail and other small sizes, one larger than a short picture) read row after row:
// the pixels of the whole page opened and stretched, every kind of page; the same through the toolkit's reader
// for a file the framework's leaves to it (16 bits) and one of another format; nothing for a file that is no
// picture.
TEST_F(PngReader, AStretchedCopyReadRowByRowHasThePixelsOfTheWholePictureStretched)
{
    const QSize tailles[] = {{20, 20}, {128, 96}, {7, 301}, {1, 1}};
    Ecrit seize;
    seize.profondeur = 16;
    std::vector<Page> cas = pages();
    cas.push_back({"short", parLaBoiteAOutils(ecrirePng(Ecrit{}))});
    cas.push_back({"one row", parLaBoiteAOutils(ecrirePng(Ecrit{2, 8, 50, 1}))});
    const QString f = fichier("page.pct");
    for (const Page& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(c.image.save(f, "PNG"));
        const std::shared_ptr<fw::Picture> entiere = fw::Picture::Open(f);
        ASSERT_TRUE(entiere);
        for (const QSize t : tailles) {
            SCOPED_TRACE(QStringLiteral("%1 x %2").arg(t.width()).arg(t.height()).toStdString());
            const std::shared_ptr<fw::Picture> copie = fw::Picture::OpenStretched(f, t);
            ASSERT_TRUE(copie);
            EXPECT_EQ(copie->image(), fw::Picture::Stretched(*entiere, t)->image());
        }
    }
    struct Autre {
        const char* nom;
        QByteArray octets;
    };
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(pages().front().image.save(&b, "JPEG"));
    }
    for (const Autre& a : {Autre{"16 bits", ecrirePng(seize)}, Autre{"JPEG", jpeg}}) {
        SCOPED_TRACE(a.nom);
        QFile o(f);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write(a.octets);
        o.close();
        const std::shared_ptr<fw::Picture> entiere = fw::Picture::Open(f);
        const std::shared_ptr<fw::Picture> copie = fw::Picture::OpenStretched(f, QSize(20, 20));
        ASSERT_TRUE(entiere && copie);
        EXPECT_EQ(copie->image(), fw::Picture::Stretched(*entiere, QSize(20, 20))->image());
    }
    QFile o(f);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
    o.write("no picture");
    o.close();
    EXPECT_FALSE(fw::Picture::OpenStretched(f, QSize(20, 20)));
}

// A picture of 64 MB decoded, read row after row for a thumbnail's rows into memory that takes none where no row
// is written: the resident size rises by a few rows' worth while it is held, not by the picture.
TEST_F(PngReader, AFewRowsReadIntoSparsePixelsTakeTheirRowsNotThePicture)
{
    constexpr int kCote = 4096;
    QByteArray png;
    {
        // Grey rows of white with a dark run (under the Up filter after the first).
        QByteArray brut;
        brut.reserve(qsizetype(kCote + 1) * kCote);
        for (int y = 0; y < kCote; ++y) {
            QByteArray ligne(kCote, char(255));
            ligne[y] = 0;
            brut.append(char(0)).append(ligne);
        }
        png = QByteArray("\x89PNG\r\n\x1a\n", 8);
        QByteArray ihdr;
        ajouterGrand(ihdr, kCote);
        ajouterGrand(ihdr, kCote);
        ihdr.append(char(8)).append(char(0)).append('\0').append('\0').append('\0');
        ajouterMorceau(png, "IHDR", ihdr);
        ajouterMorceau(png, "IDAT", zlib(brut));
        ajouterMorceau(png, "IEND", {});
    }
    std::vector<bool> rangees(kCote, false);
    for (int j = 0; j < 20; ++j)
        for (int y = 0; y < 4; ++y) rangees[std::size_t(j * kCote / 20 + y)] = true;
    const double avant = orvtest::resident();
    Result lu = Result::Left;
    const QImage image = fw::png::readRows(png, 0, fw::sparseImage, rangees, lu);
    const double apres = orvtest::resident();
    ASSERT_EQ(lu, Result::Read);
    ASSERT_EQ(image.size(), QSize(kCote, kCote));
    const std::size_t y = 5 * kCote / 20 + 1;
    EXPECT_EQ(image.pixel(int(y), int(y)), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, int(y)), qRgb(255, 255, 255));
    EXPECT_LT(apres - avant, 8.0) << "MB resident for 80 rows of a picture of "
                                  << double(image.sizeInBytes()) / (1024.0 * 1024.0) << " MB";
}

// What the reader leaves to the toolkit: Picture::Open gives what the toolkit's reader gives of it (a picture
// or nothing), as before the reader existed. What it refuses (pixels that index past the palette, which the
// toolkit's reader fills in) no road opens: Picture::Open, the import's read, a copy within a size, a stretched
// copy.
TEST_F(PngReader, WhatItDoesNotReadIsTheToolkitsToReadAndWhatIsDamagedIsRefused)
{
    Ecrit seize;
    seize.profondeur = 16;
    Ecrit entrelace;
    entrelace.entrelace = true;
    Ecrit cle;  // a colour made transparent by its key
    cle.transparence = QByteArray("\0\x10\0\x20\0\x30", 6);
    Ecrit crc;
    crc.crcJuste = false;
    Ecrit coupe;
    coupe.coupe = true;
    Ecrit horsPalette;  // an index past the palette's end
    horsPalette.couleur = 3;
    horsPalette.palette = palette(100);
    horsPalette.indexes = 200;
    // One index past the palette, in a row a read of a few rows does not lay out: found all the same.
    Ecrit horsPaletteUneFois;
    horsPaletteUneFois.couleur = 3;
    horsPaletteUneFois.palette = palette(100);
    horsPaletteUneFois.horsPaletteEnLigne = 1;
    // Two bits a pixel, four entries possible, three in the palette.
    Ecrit horsPaletteDeuxBits;
    horsPaletteDeuxBits.couleur = 3;
    horsPaletteDeuxBits.profondeur = 2;
    horsPaletteDeuxBits.palette = palette(3);
    horsPaletteDeuxBits.indexes = 4;
    // An ancillary chunk (its first letter small) whose type holds bytes that are no letters.
    Ecrit typeHorsFormat;
    typeHorsFormat.typeEnPlus = QByteArray("t\xff\x07N", 4);
    // The same damage in files the framework's reader leaves to the toolkit's, which reads them.
    Ecrit horsPaletteEntrelace = horsPaletteUneFois;
    horsPaletteEntrelace.entrelace = true;
    Ecrit horsPaletteTexte = horsPaletteUneFois;
    horsPaletteTexte.texteCrcFaux = true;
    Ecrit horsPaletteFenetre = horsPaletteUneFois;
    horsPaletteFenetre.fenetre1Ko = true;
    Ecrit horsPaletteApresFlux = horsPaletteUneFois;
    horsPaletteApresFlux.apresFlux = QByteArray("\0\0\0\0", 4);
    Ecrit horsPaletteDeuxBitsEntrelace = horsPaletteDeuxBits;
    horsPaletteDeuxBitsEntrelace.entrelace = true;
    Ecrit paletteEntrelacee;  // whole, its indexes within the palette
    paletteEntrelacee.couleur = 3;
    paletteEntrelacee.profondeur = 4;
    paletteEntrelacee.palette = palette(11);
    paletteEntrelacee.entrelace = true;
    paletteEntrelacee.texteCrcFaux = true;
    Ecrit court;
    court.lignesEnTrop = -1;
    Ecrit long_;
    long_.lignesEnTrop = 1;
    struct Cas {
        const char* nom;
        QByteArray png;
        Result attendu;
    };
    const Cas cas[] = {
        {"16 bits a sample", ecrirePng(seize), Result::Left},
        {"interlaced", ecrirePng(entrelace), Result::Left},
        {"palette, interlaced, a text's checksum wrong", ecrirePng(paletteEntrelacee), Result::Left},
        {"colour key", ecrirePng(cle), Result::Left},
        {"checksum", ecrirePng(crc), Result::Left},
        {"cut short", ecrirePng(coupe), Result::Left},
        {"chunk type outside the format", ecrirePng(typeHorsFormat), Result::Left},
        {"stream a row short", ecrirePng(court), Result::Left},
        {"stream a row long", ecrirePng(long_), Result::Left},
        {"no PNG", QByteArray("\x89PNG\r\n\x1a\nnothing", 15), Result::Left},
        {"index past the palette", ecrirePng(horsPalette), Result::Damaged},
        {"one index past the palette", ecrirePng(horsPaletteUneFois), Result::Damaged},
        {"two-bit index past the palette", ecrirePng(horsPaletteDeuxBits), Result::Damaged},
        {"index past the palette, interlaced", ecrirePng(horsPaletteEntrelace), Result::Damaged},
        {"two-bit index past the palette, interlaced", ecrirePng(horsPaletteDeuxBitsEntrelace), Result::Damaged},
        {"index past the palette, a text's checksum wrong", ecrirePng(horsPaletteTexte), Result::Damaged},
        {"index past the palette, a window of 1 KB", ecrirePng(horsPaletteFenetre), Result::Damaged},
        {"index past the palette, bytes after the stream", ecrirePng(horsPaletteApresFlux), Result::Damaged},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Result lu = Result::Read;
        EXPECT_TRUE(parLeLecteur(c.png, lu).isNull());
        EXPECT_EQ(lu, c.attendu);
        Result parLignes = Result::Read;
        EXPECT_TRUE(parRangees(c.png, 23, parLignes).isNull());
        EXPECT_EQ(parLignes, c.attendu) << "read row after row";
        const QString f = fichier("page.pct");
        QFile o(f);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write(c.png);
        o.close();
        const QImage attendue = parLaBoiteAOutils(c.png);
        fw::Picture::OpenFailure pourquoi = fw::Picture::OpenFailure::None;
        const std::shared_ptr<fw::Picture> p = fw::Picture::Open(f, pourquoi);
        if (c.attendu == Result::Damaged) {
            EXPECT_FALSE(attendue.isNull()) << "the toolkit's reader fills it in";
            EXPECT_FALSE(p);
            EXPECT_EQ(pourquoi, fw::Picture::OpenFailure::NotAPicture);
            EXPECT_TRUE(fw::Picture::ReadUnturned(f).isNull());
            EXPECT_FALSE(fw::Picture::OpenWithin(f, QSize(100, 100)));
            EXPECT_FALSE(fw::Picture::OpenWithin(f, QSize(10, 10))) << "brought within by the toolkit's reader";
            EXPECT_FALSE(fw::Picture::OpenStretched(f, QSize(20, 20)));
            // A name the toolkit reads at its density.
            const QString dense = fichier("page@2x.png");
            QFile::remove(dense);
            ASSERT_TRUE(QFile::copy(f, dense));
            EXPECT_FALSE(fw::Picture::Open(dense));
            EXPECT_TRUE(fw::Picture::ReadUnturned(dense).isNull());
            continue;
        }
        EXPECT_EQ(bool(p), !attendue.isNull());
        if (p) {
            EXPECT_EQ(p->image(), attendue);
        }
        EXPECT_EQ(fw::Picture::ReadUnturned(f).isNull(), attendue.isNull());
    }
}

}  // namespace
