// Pictures and slide backgrounds of an opened project, from a package made in the test.

#include "model/DictTestFixture.h"
#include "support/ProjectFixtures.h"

#include "startwindow/ouverture/Images.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Dialogs.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

class ImagesOuvertureTest : public dicttest::DictProjectTest {
protected:
    void SetUp() override
    {
        DictProjectTest::SetUp();
        std::filesystem::create_directories(scratch() / "IMAGES");
        app().CheminProjet = fw::FolderItem(scratch());
        exec(QStringLiteral("delete from diapositives"));
        fw::DialogService::reset();
    }

    // A PNG under the package's picture name, one colour.
    void image(int id, int w, int h, QRgb couleur, bool ligne = true)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(couleur);
        ASSERT_TRUE(img.save(QString::fromStdString((scratch() / "IMAGES" / (std::to_string(id) + ".pct")).string()),
                             "PNG"));
        if (ligne) exec(QStringLiteral("insert into images (id,largeur,hauteur) values (%1,%2,%3)").arg(id).arg(w).arg(h));
    }

    struct Diapo {
        int id = 1, image = 0, x = 0, y = 0, w = 0, h = 0, wo = 0, ho = 0, zoom = 50;
        bool visible = true;
        int contraste = 0;
        QString couleur = QStringLiteral("&h0000FF");
    };
    void diapo(const Diapo& d)
    {
        exec(QStringLiteral("insert into diapositives (id,couleurFond,image,imageX,imageY,imageW,imageH,imageWo,"
                            "imageHo,zoom,imageVisible,contraste) values (%1,'%2',%3,%4,%5,%6,%7,%8,%9,%10,%11,%12)")
                 .arg(d.id)
                 .arg(d.couleur)
                 .arg(d.image)
                 .arg(d.x)
                 .arg(d.y)
                 .arg(d.w)
                 .arg(d.h)
                 .arg(d.wo)
                 .arg(d.ho)
                 .arg(d.zoom)
                 .arg(d.visible ? 1 : 0)
                 .arg(d.contraste));
    }

    static QRgb px(const PictureRef& p, int x, int y) { return p->toQImage().pixel(x, y) & 0xFFFFFF; }
};

constexpr QRgb kRouge = 0xFF0000, kBleu = 0x0000FF;

TEST_F(ImagesOuvertureTest, PicturesAndThumbnailsLoadByIdWithoutUpperBound)
{
    image(3, 640, 480, 0xFF336699);
    image(1200, 30, 10, 0xFF00FF00);
    ASSERT_TRUE(projet::chargerImages());
    for (const auto& [id, w, h, c] : {std::tuple{3, 640, 480, QRgb(0x336699)}, std::tuple{1200, 30, 10, QRgb(0x00FF00)}}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(app().image[id]);
        EXPECT_EQ(app().image[id]->Width(), w);
        EXPECT_EQ(app().image[id]->Height(), h);
        const PictureRef& t = app().imageTumb[id];
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Width(), 20);
        EXPECT_EQ(t->Height(), 20);
        // Stretched: the whole tile is the picture, corners included.
        EXPECT_EQ(px(t, 0, 0), c);
        EXPECT_EQ(px(t, 19, 19), c);
    }
    EXPECT_TRUE(fw::DialogService::history().empty());
}

// Five slides of five pictures, read ahead and then loaded: all are decoded at the opening, with their
// thumbnails, when their stored sizes fit a quarter of the table's bound, else the first slide's picture alone
// (whatever their ids' order); the others are read from their files when first asked, and their thumbnails
// come after the opening.
TEST_F(ImagesOuvertureTest, TheOpeningHoldsTheFirstSlidesPicturesAndThoseThatFit)
{
    for (const bool grandes : {false, true}) {
        SCOPED_TRACE(grandes ? "rows of 4000 x 4000" : "rows of the files' size");
        exec(QStringLiteral("delete from diapositives"));
        exec(QStringLiteral("delete from images"));
        for (int k = 1; k <= 5; ++k) {
            image(10 - k, 50, 40, qRgb(40 * k, 0, 0), false);
            exec(QStringLiteral("insert into images (id,largeur,hauteur) values (%1,%2,%2)").arg(10 - k).arg(grandes ? 4000 : 50));
            diapo({.id = k, .image = 10 - k, .w = 50, .h = 40, .wo = 50, .ho = 40});
            exec(QStringLiteral("update diapositives set debut=%1 where id=%2").arg(k).arg(k));
        }
        projet::lireImagesAvance();
        ASSERT_TRUE(projet::chargerImages());
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(app().image.tenue(10 - k), k == 1 || !grandes);
            EXPECT_EQ(app().imageTumb.has(10 - k), k == 1 || !grandes) << "thumbnail made at the opening";
        }
        ASSERT_TRUE(orvtest::runUntil([] { return !projet::vignettesEnAttente(); }));
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            ASSERT_TRUE(app().imageTumb[10 - k]);
            EXPECT_EQ(px(app().imageTumb[10 - k], 10, 10), QRgb(qRgb(40 * k, 0, 0) & 0xFFFFFF));
            ASSERT_TRUE(app().image[10 - k]);
            EXPECT_EQ(px(app().image[10 - k], 5, 5), QRgb(qRgb(40 * k, 0, 0) & 0xFFFFFF));
        }
    }
}

// A long score's page past the first slides whose header is a picture's and whose body is damaged: the opening
// reads its header alone, and the thumbnails made after it tell of it as the opening tells of the files it finds
// unreadable, leaving its entries empty; the others get their thumbnails.
TEST_F(ImagesOuvertureTest, APageDamagedPastTheFirstSlidesIsToldOfOnceItsThumbnailFails)
{
    for (int k = 1; k <= 5; ++k) {
        image(k, 50, 40, qRgb(40 * k, 0, 0), false);
        exec(QStringLiteral("insert into images (id,largeur,hauteur) values (%1,4000,4000)").arg(k));
        diapo({.id = k, .image = k, .w = 50, .h = 40, .wo = 50, .ho = 40});
        exec(QStringLiteral("update diapositives set debut=%1 where id=%1").arg(k));
    }
    {
        // Its header (signature, size and the chunks before the pixels) kept, its compressed pixels overwritten.
        QFile f(QString::fromStdString((scratch() / "IMAGES" / "5.pct").string()));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray octets = f.readAll();
        const qsizetype pixels = octets.indexOf("IDAT");
        ASSERT_GT(pixels, 0);
        for (qsizetype i = pixels + 4; i < octets.size() - 12; ++i) octets[i] = char(0x5A);
        f.seek(0);
        f.write(octets);
    }
    ASSERT_TRUE(fw::Picture::DecodableSize(QString::fromStdString((scratch() / "IMAGES" / "5.pct").string())).isValid());
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    projet::lireImagesAvance();
    ASSERT_TRUE(projet::chargerImages()) << "nothing unreadable found at the opening itself";
    EXPECT_TRUE(fw::DialogService::history().empty());
    ASSERT_TRUE(orvtest::runUntil([] { return !projet::vignettesEnAttente(); }));
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_TRUE(fw::DialogService::history().front().text.contains(QLatin1String("IMAGES/5.pct")));
    EXPECT_FALSE(app().image.has(5));
    EXPECT_FALSE(app().imageTumb[5]);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(app().imageTumb[k]) << k;
}

// The pictures read ahead serve the load where their file is the one read then; a file written since (an upgrade
// converting it) is read again, one gone since is missing, a row added since is read then.
TEST_F(ImagesOuvertureTest, PicturesReadAheadServeOnlyWhileTheirFileIsTheOneRead)
{
    image(1, 64, 48, 0xFF336699);
    image(2, 64, 48, 0xFF336699);
    image(3, 64, 48, 0xFF336699);
    projet::lireImagesAvance();
    // Written again, at another size.
    image(2, 80, 60, 0xFF00FF00, false);
    std::filesystem::remove(scratch() / "IMAGES" / "3.pct");
    image(4, 30, 10, 0xFFFF0000);
    std::vector<int> manquantes;
    ASSERT_TRUE(projet::chargerImagesProjet(&manquantes));
    ASSERT_TRUE(app().image[1] && app().image[2] && app().image[4]);
    EXPECT_EQ(px(app().image[1], 5, 5), QRgb(0x336699));
    EXPECT_EQ(app().image[2]->Width(), 80);
    EXPECT_EQ(px(app().image[2], 5, 5), QRgb(0x00FF00));
    EXPECT_EQ(px(app().imageTumb[2], 10, 10), QRgb(0x00FF00));
    EXPECT_EQ(px(app().image[4], 5, 5), QRgb(0xFF0000));
    EXPECT_FALSE(app().image[3]);
    EXPECT_EQ(manquantes, std::vector<int>{3});

    // A reading ahead of another package is not taken.
    projet::lireImagesAvance();
    image(1, 64, 48, 0xFF0000FF, false);
    app().CheminProjet = fw::FolderItem(scratch() / "IMAGES");
    std::filesystem::create_directories(scratch() / "IMAGES" / "IMAGES");
    ASSERT_TRUE(projet::chargerImagesProjet(&manquantes));
    EXPECT_FALSE(app().image[1]) << "the other package has no such file";
}

// A picture over the decoder's size limit is the project's as it was: said too large to show, under a headline
// of its own, and "modified outside" only over the files that were.
TEST_F(ImagesOuvertureTest, APictureTooLargeIsSaidSoAndNotModifiedOutside)
{
    orvtest::writePngHeader(scratch() / "IMAGES" / "9.pct", 30000, 30000);
    exec(QStringLiteral("insert into images (id,largeur,hauteur) values (9,30000,30000)"));
    image(8, 4, 4, 0xFFFF0000);
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_FALSE(projet::chargerImages());
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    QString texte = fw::DialogService::history().front().text;
    EXPECT_EQ(texte, tradErreurs::TimagesNonMontrees() + " :\nIMAGES/9.pct : " +
                         tradErreurs::TimageTropGrande().arg(30000).arg(30000));
    EXPECT_TRUE(texte.contains(QString::fromUtf8("30000 × 30000 pixels"))) << texte.toStdString();
    EXPECT_FALSE(app().image[9]);
    EXPECT_TRUE(app().image[8]);

    // With a picture gone as well: each under its headline.
    exec(QStringLiteral("insert into images (id,largeur,hauteur) values (5,10,10)"));
    fw::DialogService::reset();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_FALSE(projet::chargerImages());
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    texte = fw::DialogService::history().front().text;
    EXPECT_EQ(texte, tradErreurs::TmodifieDehors() + " :\nIMAGES/5.pct : " + tradErreurs::Tintrouvable() + "\n\n" +
                         tradErreurs::TimagesNonMontrees() + " :\nIMAGES/9.pct : " +
                         tradErreurs::TimageTropGrande().arg(30000).arg(30000));
}

// An earlier version's package: its pictures are PICT (tests/fixtures/pict, written by ImageMagick from a score
// page: a colour table, direct bits, a JPEG inside). They open at their stored sizes; a PICT cut short and one whose
// frame is huge are named as other bad pictures are, by the name the project's picture list shows.
TEST_F(ImagesOuvertureTest, PictPicturesOpenAndDamagedOnesAreNamedAsOthersAre)
{
    const auto pict = [](const char* nom) {
        QFile f(QString::fromStdString((orvtest::fixturesDir() / "pict" / nom).string()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto ecrire = [&](int id, const QByteArray& octets, int w, int h) {
        QFile f(QString::fromStdString((scratch() / "IMAGES" / (std::to_string(id) + ".pct")).string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
        exec(QStringLiteral("insert into images (id,nom,largeur,hauteur) values (%1,'page %1.pict',%2,%3)")
                 .arg(id)
                 .arg(w)
                 .arg(h));
    };
    const auto message = [] {
        fw::DialogService::reset();
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        EXPECT_FALSE(projet::chargerImages());
        return fw::DialogService::history().size() == 1u ? fw::DialogService::history().front().text : QString();
    };
    ecrire(1, pict("page-palette.pct"), 320, 240);
    ecrire(2, pict("page-direct.pct"), 320, 240);
    ecrire(3, pict("page-jpeg.pct"), 320, 240);
    ecrire(6, pict("page-direct.pct").left(5000), 320, 240);
    EXPECT_EQ(message(), tradErreurs::TmodifieDehors() + " :\npage 6.pict : " + tradErreurs::TpasUneImage());
    // The page's title bars, red and blue, on white.
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(app().image[id]);
        EXPECT_EQ(app().image[id]->Width(), 320);
        EXPECT_EQ(app().image[id]->Height(), 240);
        for (const auto& [x, y, c] : {std::tuple{60, 15, qRgb(192, 30, 30)}, std::tuple{250, 15, qRgb(30, 60, 200)},
                                     std::tuple{5, 100, qRgb(255, 255, 255)}})
            EXPECT_TRUE(orvtest::procheRgb(px(app().image[id], x, y), c, id == 3 ? 24 : 0)) << x << "," << y;
    }
    EXPECT_FALSE(app().image[6]);

    exec(QStringLiteral("delete from images where id=6"));
    QByteArray immense = pict("page-palette.pct");
    for (const int at : {512 + 6, 512 + 8}) {
        immense[at] = char(30000 >> 8);
        immense[at + 1] = char(30000 & 0xFF);
    }
    ecrire(9, immense, 30000, 30000);
    EXPECT_EQ(message(), tradErreurs::TimagesNonMontrees() + " :\npage 9.pict : " +
                             tradErreurs::TimageTropGrande().arg(30000).arg(30000));
    EXPECT_FALSE(app().image[9]);
}

// A package's PNG page whose pixels index past its palette is named as damaged pages are, however else it is
// written (the program's reader leaving it to the toolkit's, which would fill it in); the same page undamaged opens.
TEST_F(ImagesOuvertureTest, PngPagesPastTheirPaletteAreNamedHoweverTheyAreWritten)
{
    const std::pair<int, orvtest::PngEnPlus> pages[] = {
        {1, orvtest::PngEnPlus::Rien},
        {2, orvtest::PngEnPlus::Fenetre1Ko},
        {3, orvtest::PngEnPlus::TexteCrcFaux},
        {4, orvtest::PngEnPlus::OctetsApresFlux},
    };
    for (const auto& [id, enPlus] : pages) {
        ASSERT_NO_FATAL_FAILURE(orvtest::writePngPastItsPalette(scratch() / "IMAGES" / (std::to_string(id) + ".pct"), 24,
                                                                16, enPlus));
        exec(QStringLiteral("insert into images (id,nom,largeur,hauteur) values (%1,'page %1.png',24,16)").arg(id));
    }
    ASSERT_NO_FATAL_FAILURE(orvtest::writePngPastItsPalette(scratch() / "IMAGES" / "5.pct", 24, 16,
                                                            orvtest::PngEnPlus::TexteCrcFaux, false));
    exec(QStringLiteral("insert into images (id,nom,largeur,hauteur) values (5,'page 5.png',24,16)"));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_FALSE(projet::chargerImages());
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    const QString texte = fw::DialogService::history().front().text;
    for (const auto& [id, enPlus] : pages) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(texte.contains(QStringLiteral("page %1.png : ").arg(id) + tradErreurs::TpasUneImage()))
            << texte.toStdString();
        EXPECT_FALSE(app().image[id]);
    }
    EXPECT_FALSE(texte.contains(QStringLiteral("page 5.png")));
    ASSERT_TRUE(app().image[5]);
    EXPECT_EQ(px(app().image[5], 0, 0), 0x000000u) << "its diagonal, the palette's first entry";
    EXPECT_EQ(px(app().image[5], 1, 0), 0xffffffu);
}

TEST_F(ImagesOuvertureTest, MissingOrUnreadablePicturesAreReportedOnceAndLeaveNoStaleEntry)
{
    exec(QStringLiteral("insert into images (id,largeur,hauteur) values (5,10,10)"));
    exec(QStringLiteral("insert into images (id,largeur,hauteur) values (2000,10,10)"));
    {
        QFile f(QString::fromStdString((scratch() / "IMAGES" / "7.pct").string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PICT? not a picture Qt reads");
    }
    exec(QStringLiteral("insert into images (id,largeur,hauteur) values (7,10,10)"));
    image(8, 4, 4, 0xFFFF0000);
    // Left over from a project opened before.
    app().image.set(5, std::make_shared<fw::Picture>(4, 4));
    app().imageTumb.set(5, std::make_shared<fw::Picture>(20, 20));
    // A slide naming a missing picture gets its colour alone, no crash.
    diapo({.id = 1, .image = 5, .w = 100, .h = 100, .wo = 10, .ho = 10});

    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_FALSE(projet::chargerImages());

    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    const QString texte = fw::DialogService::history().front().text;
    for (const char* nom : {"IMAGES/5.pct", "IMAGES/2000.pct", "IMAGES/7.pct"})
        EXPECT_TRUE(texte.contains(QLatin1String(nom))) << nom;
    EXPECT_FALSE(texte.contains(QLatin1String("IMAGES/8.pct")));
    for (int id : {5, 7, 2000}) {
        EXPECT_FALSE(app().image[id]) << id;
        EXPECT_FALSE(app().imageTumb[id]) << id;
    }
    EXPECT_TRUE(app().image[8]);
    ASSERT_TRUE(app().imageFond[1]);
    EXPECT_EQ(px(app().imageFond[1], 50, 50), kBleu);
}

TEST_F(ImagesOuvertureTest, BackgroundsPlaceThePictureAtTheSlideScale)
{
    image(3, 100, 100, 0xFFFF0000);
    struct Cas {
        const char* nom;
        int planW, planH, zoom, x, y, w, h;
        int gauche, haut, droite, bas;  // expected drawn pixels, inclusive
    };
    const Cas cas[] = {
        {"1:1 at 1024x768", 1024, 768, 50, 100, 50, 200, 100, 100, 50, 299, 149},
        // r = 0.78125, z = 2: s = 1.5625, each edge truncated.
        {"zoom 60 at 800x600", 800, 600, 60, 100, 50, 200, 100, 156, 78, 156 + 312 - 1, 78 + 156 - 1},
        // Beyond 1040 by 790 the picture is cut at the edge.
        {"cut at the edge", 1024, 768, 50, 1000, 700, 200, 200, 1000, 700, 1039, 789},
        // -3 x 0.78125 = -2.34: the corner is floored to -3, the width truncated to 156, so 152 is the last.
        {"a corner left of the slide is floored", 800, 600, 50, -3, 0, 200, 100, 0, 0, 152, 77},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        exec(QStringLiteral("delete from diapositives"));
        diapo({.id = 12, .image = 3, .x = c.x, .y = c.y, .w = c.w, .h = c.h, .wo = 100, .ho = 100, .zoom = c.zoom});
        ASSERT_TRUE(projet::chargerImagesProjet());
        const PictureRef f = projet::composerFond(12, c.planW, c.planH);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Width(), 1040);
        EXPECT_EQ(f->Height(), 790);
        EXPECT_EQ(px(f, c.gauche, c.haut), kRouge);
        EXPECT_EQ(px(f, c.droite, c.bas), kRouge);
        if (c.gauche > 0) {
            EXPECT_EQ(px(f, c.gauche - 1, c.haut), kBleu);
        }
        if (c.haut > 0) {
            EXPECT_EQ(px(f, c.gauche, c.haut - 1), kBleu);
        }
        if (c.droite < 1039) {
            EXPECT_EQ(px(f, c.droite + 1, c.bas), kBleu);
        }
        if (c.bas < 789) {
            EXPECT_EQ(px(f, c.droite, c.bas + 1), kBleu);
        }
    }
    // The slide's background is keyed by the slide id; the picture stays as loaded.
    ASSERT_TRUE(projet::composerFonds());
    EXPECT_TRUE(app().imageFond[12]);
    EXPECT_FALSE(app().imageFond[3]);
    EXPECT_FALSE(app().imageFond.has(3)) << "an id without a slide takes no room";
    EXPECT_EQ(app().image[3]->Width(), 100);
}

// Around an opaque picture the colour is filled alone; the pixels are those of the whole slide filled, then the
// picture drawn: scaled, cut at an edge, with a region wider than the picture, with transparent pixels.
TEST_F(ImagesOuvertureTest, TheBackgroundIsTheColourWithThePictureDrawnOverIt)
{
    image(3, 120, 90, 0xFFFF0000);
    struct Cas {
        const char* nom;
        int planW, planH, x, y, w, h, wo, ho;
        bool transparent;
    };
    const Cas cas[] = {
        {"scaled at 800x600", 800, 600, 37, 21, 301, 177, 120, 90, false},
        {"cut at the edges", 1024, 768, -15, 700, 1200, 300, 120, 90, false},
        {"a region wider than the picture", 1024, 768, 10, 10, 400, 300, 240, 90, false},
        {"white transparent", 1024, 768, 10, 10, 400, 300, 120, 90, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        exec(QStringLiteral("delete from diapositives"));
        diapo({.id = 12, .image = 3, .x = c.x, .y = c.y, .w = c.w, .h = c.h, .wo = c.wo, .ho = c.ho});
        ASSERT_TRUE(projet::chargerImagesProjet());
        // A picture of every colour, white at its top left.
        auto pic = std::make_shared<fw::Picture>(120, 90);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                if (x > 10 || y > 10) pic->RGBSurface().Pixel(x, y, fw::Color(x * 2, y * 2, (x * y) % 256));
        pic->Transparent(c.transparent ? 1 : 0);
        app().image.set(3, pic);

        const PictureRef f = projet::composerFond(12, c.planW, c.planH);
        ASSERT_TRUE(f);
        fw::Picture attendu(1040, 790);
        const double s = std::min(c.planW / 1024.0, c.planH / 768.0);
        attendu.Graphics().ForeColor = fw::Color(0, 0, 255);
        attendu.Graphics().FillRect(0, 0, 1040, 790);
        // Another picture of the same pixels: each is drawn once, straight.
        attendu.Graphics().DrawPicture(*pic->Clone(), int(std::floor(c.x * s)), int(std::floor(c.y * s)), fw::toInt(c.w * s),
                                       fw::toInt(c.h * s), 0, 0, c.wo, c.ho);
        const QImage a = f->toQImage().convertToFormat(QImage::Format_RGB32);
        const QImage b = attendu.toQImage().convertToFormat(QImage::Format_RGB32);
        int differents = 0;
        for (int y = 0; y < 790; ++y)
            for (int x = 0; x < 1040; ++x) differents += a.pixel(x, y) != b.pixel(x, y);
        EXPECT_EQ(differents, 0);
        EXPECT_EQ(px(f, 1039, 0), kBleu);
    }
}

TEST_F(ImagesOuvertureTest, SlideWithoutVisiblePictureShowsItsColourAlone)
{
    image(3, 100, 100, 0xFFFF0000);
    diapo({.id = 1, .image = 0, .w = 500, .h = 500, .wo = 100, .ho = 100});
    diapo({.id = 2, .image = 3, .w = 500, .h = 500, .wo = 100, .ho = 100, .visible = false,
           .couleur = QStringLiteral("&h00ff00")});
    ASSERT_TRUE(projet::chargerImagesProjet());
    ASSERT_TRUE(projet::composerFonds());
    EXPECT_EQ(px(app().imageFond[1], 10, 10), kBleu);
    EXPECT_EQ(px(app().imageFond[2], 10, 10), QRgb(0x00FF00));
}

TEST_F(ImagesOuvertureTest, OnlyTheBackgroundsReadLastAreKept)
{
    // Each slide its own colour, so that a background served for the wrong slide shows.
    const auto couleur = [](int id) { return QRgb((id * 40503u) & 0xFFFFFF); };
    exec(QStringLiteral("begin"));
    for (int id = 1; id <= 60; ++id)
        diapo({.id = id, .couleur = QStringLiteral("&h%1").arg(couleur(id), 6, 16, QLatin1Char('0'))});
    exec(QStringLiteral("commit"));
    app().imageFond.set(99, std::make_shared<fw::Picture>(4, 4));  // of a project opened before
    ASSERT_TRUE(projet::chargerImages());
    EXPECT_EQ(app().imageFond.count(), 0) << "the opening makes none";

    for (int id = 1; id <= 60; ++id) {
        ASSERT_EQ(px(app().imageFond[id], 500, 400), couleur(id)) << id;
        ASSERT_LE(app().imageFond.count(), FondsDiapos::kGardes);
    }
    // The slide shown is read again at every paint: the same picture, not a new one.
    const PictureRef montre = app().imageFond[60];
    EXPECT_EQ(app().imageFond[60], montre);
    // A slide read long ago is made again, the same.
    EXPECT_FALSE(app().imageFond.has(1));
    EXPECT_EQ(px(app().imageFond[1], 0, 0), couleur(1));
    // A changed row shows at the next read, also when nothing let its background go (an undo, a redo); the
    // same row again serves the same picture.
    exec(QStringLiteral("update diapositives set couleurFond='&h00ff00' where id=60"));
    const PictureRef change = app().imageFond[60];
    EXPECT_EQ(px(change, 0, 0), QRgb(0x00FF00));
    EXPECT_EQ(app().imageFond[60], change);
    exec(QStringLiteral("update diapositives set imageX=5 where id=60"));
    EXPECT_NE(app().imageFond[60], change) << "made again for the new place";

    ASSERT_TRUE(projet::composerFonds());
    EXPECT_EQ(app().imageFond.count(), 0) << "another opening starts afresh";
}

TEST_F(ImagesOuvertureTest, ContrastIsAPerChannelTable)
{
    fw::Picture src(2, 1);
    src.RGBSurface().Pixel(0, 0, fw::Color(100, 100, 100));
    src.RGBSurface().Pixel(1, 0, fw::Color(200, 10, 128));
    struct Cas {
        double xr, xg, xb;
        QRgb p0, p1;
    };
    const Cas cas[] = {
        {1.0, 1.0, 1.0, qRgb(100, 100, 100), qRgb(200, 10, 128)},
        // 128 + (v - 128) * x, truncated, kept within 0..255.
        {2.0, 0.5, 0.0, qRgb(72, 114, 128), qRgb(255, 69, 128)},
        {1.5, 1.5, 1.5, qRgb(86, 86, 86), qRgb(236, 0, 128)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.xr);
        const auto p = projet::changerContraste(src, c.xr, c.xg, c.xb);
        EXPECT_EQ(px(p, 0, 0), c.p0 & 0xFFFFFF);
        EXPECT_EQ(px(p, 1, 0), c.p1 & 0xFFFFFF);
    }
    EXPECT_EQ(px(std::shared_ptr<fw::Picture>(src.Clone()), 0, 0), QRgb(qRgb(100, 100, 100) & 0xFFFFFF));

    // The stored contrast: 0 (every new slide, or no value) draws the picture as it is, 50 and 100 raise it.
    image(4, 10, 10, qRgb(100, 150, 200));
    struct Fond {
        int contraste;
        QRgb attendu;
    };
    for (const Fond& f : {Fond{0, qRgb(100, 150, 200)}, Fond{50, qRgb(86, 161, 236)}, Fond{100, qRgb(72, 172, 255)},
                          Fond{250, qRgb(72, 172, 255)}}) {
        SCOPED_TRACE(f.contraste);
        exec(QStringLiteral("delete from diapositives"));
        diapo({.id = 1, .image = 4, .w = 100, .h = 100, .wo = 10, .ho = 10, .contraste = f.contraste});
        ASSERT_TRUE(projet::chargerImagesProjet());
        ASSERT_TRUE(projet::composerFonds());
        EXPECT_EQ(px(app().imageFond[1], 50, 50), QRgb(f.attendu & 0xFFFFFF));
    }
    exec(QStringLiteral("update diapositives set contraste=null"));
    ASSERT_TRUE(projet::composerFonds());
    EXPECT_EQ(px(app().imageFond[1], 50, 50), QRgb(qRgb(100, 150, 200) & 0xFFFFFF));
}

}  // namespace
