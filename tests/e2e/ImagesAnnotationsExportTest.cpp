// A picture annotation of a big picture exported: the export draws it from the picture decoded at the step of
// the export's own size, as sharp as the same export drawn from the whole picture, and what the export decoded
// is that size, not the whole picture.

#include "ParcoursFixture.h"

#include "export/WinExporter.h"
#include "model/dict.h"
#include "stores/ImagesGardees.h"


#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace orvtest;

class ImagesAnnotationsExport : public Parcours {
protected:
    void TearDown() override
    {
        imagesGardees::activer(true);
        Parcours::TearDown();
    }
};

constexpr int kLargeur = 2400, kHauteur = 1600;
const QRgb kBande = qRgb(200, 30, 40), kFond = qRgb(20, 160, 220);

// The picture: upright bands 80 pixels wide (10 pixels of a 300 x 200 box), in two colours.
QImage bandes()
{
    QImage i(kLargeur, kHauteur, QImage::Format_RGB32);
    for (int y = 0; y < kHauteur; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(i.scanLine(y));
        for (int x = 0; x < kLargeur; ++x) ligne[x] = (x / 80) % 2 ? kBande : kFond;
    }
    return i;
}

// The slides as a PNG of 1024 x 768 each, through the export window, into `dossier`; the first one read back.
QImage exporter(const fs::path& dossier)
{
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    EXPECT_TRUE(WinExporter::isOpen());
    if (!WinExporter::isOpen()) return QImage();
    WinExporter& w = WinExporter::instance();
    w.tbExporter1.item(QStringLiteral("ToolItem1"))->push();
    w.PopupMenu4.setListIndex(2);
    w.PopupMenu5.setListIndex(1);
    fs::create_directories(dossier.parent_path());
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier));
    w.PushButton9.Push();
    EXPECT_TRUE(runUntil([] { return !WinExporter::isOpen(); }, 30s));
    const QStringList fichiers = QDir(QString::fromStdString(dossier.string())).entryList({QStringLiteral("*.png")});
    EXPECT_EQ(fichiers.size(), 1) << fichiers.join(' ').toStdString();
    if (fichiers.isEmpty()) return QImage();
    return QImage(QString::fromStdString((dossier / fichiers[0].toStdString()).string()))
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(ImagesAnnotationsExport, AnExportDrawsABigPictureAtItsOwnSizeAsSharpAsTheWholePicture)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Bandes.orvalune", ton("ton.wav", 2.0)));
    ASSERT_NO_FATAL_FAILURE(importerPdfDeCouleurs(scratch() / "page.pdf", 1));
    ASSERT_TRUE(bandes().save(QString::fromStdString((scratch() / "Bandes.orvalune" / "IMAGES" / "2.pct").string()),
                              "PNG"));
    fw::Database& db = base();
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("update info set valeur='2' where id=9")));
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values "
                                             "(2,'b',%1,%2,'false')")
                                  .arg(kLargeur)
                                  .arg(kHauteur)));
    // The whole picture in a box of 300 x 200: an eighth of its size on a slide of 1024 x 768.
    ASSERT_TRUE(db.SQLExecute(
        QStringLiteral("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,transparence,rotation,"
                       "visible,calque,niveau,image,imageW,imageH,texte) values (1001,'b',300,250,300,200,0.0,100.0,"
                       "'image','&hFFFFFF','&h000000',100,0,1,1,2,2,%1,%2,'')")
            .arg(kLargeur)
            .arg(kHauteur)))
        << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Bandes")));
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    ASSERT_TRUE(runUntil([] { return !dict::aShape.attendQuelquUn(); }, 60s));

    const QImage petite = exporter(scratch() / "sorties" / "petite");
    ASSERT_FALSE(petite.isNull());
    EXPECT_FALSE(app().image.tenue(2)) << "the export decoded the picture at its own size";
    // The same export with the whole picture held (the table then serves it whole), drawn with nothing kept.
    const PictureRef entiere = app().image[2];
    ASSERT_TRUE(entiere && entiere->Width() == kLargeur);
    imagesGardees::activer(false);
    const QImage grande = exporter(scratch() / "sorties" / "grande");
    imagesGardees::activer(true);
    ASSERT_EQ(petite.size(), QSize(1024, 768));
    ASSERT_EQ(grande.size(), petite.size());

    // The bands show, and every pixel is the whole picture's within the rounding of a smooth downscale (the
    // bands' edges blend a little differently); drawn from a smaller step, the edges would be smeared.
    int bande = 0, ecarts = 0;
    for (int y = 0; y < petite.height(); ++y)
        for (int x = 0; x < petite.width(); ++x) {
            const QRgb a = petite.pixel(x, y), b = grande.pixel(x, y);
            bande += procheRgb(a, kBande, 6);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            ecarts += d > 40;
        }
    EXPECT_GT(bande, 20000) << "pixels of the bands' colour";
    EXPECT_LT(ecarts, 300 * 200 / 50) << "pixels off the export drawn from the whole picture";
}

}  // namespace
