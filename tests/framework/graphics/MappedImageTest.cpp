// Pictures decoded off the main thread into mappings of their own: the same pixels as the decoder's own buffer
// gives, the mapping gone with the last copy, and a failed read leaving none behind.

#include "framework/graphics/MappedImage.h"
#include "framework/graphics/Picture.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

namespace {

class MappedImages : public orvtest::TempHomeTest {
protected:
    QString ecrire(const QImage& im, const char* nom)
    {
        const QString f = QString::fromStdString((scratch() / nom).string());
        EXPECT_TRUE(im.save(f, "PNG")) << nom;
        return f;
    }
};

// Whether some mapping of the process holds `p` (read from /proc/self/maps).
bool dansUneProjection(const void* p)
{
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    std::FILE* f = std::fopen("/proc/self/maps", "r");
    if (!f) return false;
    bool trouve = false;
    unsigned long debut = 0, fin = 0;
    char ligne[512];
    while (!trouve && std::fgets(ligne, sizeof ligne, f))
        if (std::sscanf(ligne, "%lx-%lx", &debut, &fin) == 2 && a >= debut && a < fin) trouve = true;
    std::fclose(f);
    return trouve;
}

// `faire` run on a thread of its own, as a worker decodes.
template <class F>
auto horsDuFilPrincipal(F&& faire)
{
    decltype(faire()) r{};
    std::thread t([&] { r = faire(); });
    t.join();
    return r;
}

// How many mappings the process has.
int projections()
{
    std::FILE* f = std::fopen("/proc/self/maps", "r");
    if (!f) return -1;
    int n = 0;
    char ligne[512];
    while (std::fgets(ligne, sizeof ligne, f))
        if (std::strchr(ligne, '\n')) ++n;
    std::fclose(f);
    return n;
}

// A picture of `w` x `h` with a gradient and, with `alpha`, a half-transparent band: pixels a wrong stride,
// channel order or premultiplication would change.
QImage motif(int w, int h, bool alpha)
{
    QImage im(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* l = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < w; ++x)
            l[x] = qRgba(x % 256, y % 256, (x + y) % 256, alpha && y > h / 2 ? 96 + x % 100 : 255);
    }
    return im;
}

TEST_F(MappedImages, APictureOfAPagesSizeIsDecodedIntoAMappingWithTheDecodersPixels)
{
    struct Cas {
        const char* nom;
        QImage image;
        bool projetee;
    };
    QImage indexee = motif(1200, 900, false).convertToFormat(QImage::Format_Indexed8);
    const Cas cas[] = {
        {"page.png", motif(1447, 1118, false), true},
        {"transparente.png", motif(800, 600, true), true},
        {"petite.png", motif(200, 150, false), false},
        // Its colours' table made into the picture's pixels as it is read.
        {"indexee.png", indexee, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString f = ecrire(c.image, c.nom);
        const std::shared_ptr<fw::Picture> p = horsDuFilPrincipal([&] { return fw::Picture::Open(f); });
        ASSERT_TRUE(p);
        const QImage lue = p->toQImage();
        EXPECT_EQ(fw::isMapped(lue), c.projetee);
        // On the main thread, whose heap gives back what it frees, in the heap.
        const std::shared_ptr<fw::Picture> principal = fw::Picture::Open(f);
        ASSERT_TRUE(principal);
        EXPECT_FALSE(fw::isMapped(principal->toQImage()));
        EXPECT_EQ(principal->toQImage(), lue);
        // What the decoder gives in its own buffer, made a picture's format as the picture makes it.
        QImage attendue(f);
        attendue = attendue.convertToFormat(attendue.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                        : QImage::Format_RGB32);
        ASSERT_EQ(lue.format(), attendue.format());
        EXPECT_EQ(lue, attendue) << "pixels of the picture read";
        // Within a size it already fits, the same road.
        const std::shared_ptr<fw::Picture> dans =
            horsDuFilPrincipal([&] { return fw::Picture::OpenWithin(f, QSize(4000, 4000)); });
        ASSERT_TRUE(dans);
        EXPECT_EQ(fw::isMapped(dans->toQImage()), c.projetee);
        EXPECT_EQ(dans->toQImage(), attendue);
    }
}

TEST_F(MappedImages, TheMappingGoesWithTheLastCopyAndAWrittenCopyLeavesItAsItWas)
{
    const QString f = ecrire(motif(1447, 1118, false), "page.png");
    const void* pixels = nullptr;
    QImage copie;
    {
        const std::shared_ptr<fw::Picture> p = horsDuFilPrincipal([&] { return fw::Picture::Open(f); });
        ASSERT_TRUE(p && fw::isMapped(p->toQImage()));
        pixels = p->toQImage().constBits();
        copie = p->toQImage();
        QImage ecrite = p->toQImage();
        ecrite.setPixel(0, 0, qRgb(1, 2, 3));
        EXPECT_FALSE(fw::isMapped(ecrite)) << "a written copy has pixels of its own";
        EXPECT_NE(p->toQImage().pixel(0, 0), qRgb(1, 2, 3));
    }
    EXPECT_TRUE(dansUneProjection(pixels)) << "unmapped while a copy holds it";
    EXPECT_EQ(copie.constBits(), pixels);
    copie = QImage();
    EXPECT_FALSE(dansUneProjection(pixels)) << "the mapping kept after its last copy";
}

TEST_F(MappedImages, ADamagedFileReadsAsTheDecoderSaysAndLeavesNoMapping)
{
    const QString f = ecrire(motif(1447, 1118, false), "page.png");
    QFile entier(f);
    ASSERT_TRUE(entier.open(QIODevice::ReadOnly));
    const QByteArray octets = entier.readAll();
    entier.close();
    // Its header whole and a tenth of its pixels' data: the decoder knows its size and format, then fails.
    const QString coupe = QString::fromStdString((scratch() / "coupe.png").string());
    QFile c(coupe);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(octets.left(octets.size() / 10));
    c.close();
    // The plain read on a thread of its own first: the thread's stack and heap, which stay, are mapped then.
    const bool lisible = horsDuFilPrincipal([&] {
        QImageReader temoin(coupe);
        return !temoin.read().isNull();
    });
    const int avant = projections();
    {
        const QImage lue = horsDuFilPrincipal([&] {
            QImageReader reader(coupe);
            return fw::readMapped(reader, true);
        });
        EXPECT_EQ(!lue.isNull(), lisible) << "read as the decoder's own buffer is";
        if (!lue.isNull()) {
            EXPECT_EQ(lue.size(), QSize(1447, 1118));
        }
    }
    EXPECT_EQ(projections(), avant) << "mappings left by the read";
}

}  // namespace
