// The project's pictures against its rows: what a stopped run left in IMAGES goes at the opening and nothing a
// row names is touched.

#include "HistoriqueFixture.h"

#include "model/ImagesProjet.h"

#include "framework/graphics/Picture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace {

namespace fs = std::filesystem;
using namespace orvtest;

class ImagesProjetTest : public ProjetOuvertTest {
protected:
    fs::path images() const { return paquet / "IMAGES"; }
    void page(const std::string& nom, QRgb couleur = qRgb(20, 120, 200)) const
    {
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(couleur);
        ASSERT_TRUE(i.save(QString::fromStdString((images() / nom).string()), "PNG"));
    }
    std::set<std::string> restants() const
    {
        std::set<std::string> r;
        for (const auto& e : fs::directory_iterator(images())) r.insert(e.path().filename().string());
        return r;
    }
};

// Each file of IMAGES with why it stays or goes; the picture counter (info row 9) at 10.
TEST_F(ImagesProjetTest, WhatAStoppedRunLeftGoesAndWhatARowNamesStays)
{
    executer("update info set valeur='10' where id=9");
    executer("insert into images (id,nom,largeur,hauteur,fond) values (4,'p',40,30,'true')");
    executer("insert into images (id,nom,largeur,hauteur,fond) values (12,'p',40,30,'true')");
    executer("insert into d1 (id,nom,type,image) values (1,'a','image',13)");
    executer("insert into library (id,nom,type,image) values (1,'b','image',14)");
    executer("insert into supprImage (nom) values ('15.pct')");
    struct Cas {
        const char* nom;
        bool reste;
        const char* pourquoi;
    };
    const Cas cas[] = {
        {"4.pct", true, "an images row names it"},
        {"7.pct", true, "unnamed, but its number was handed out by a kept change"},
        {"10.pct", true, "the counter's own number"},
        {"12.pct", true, "an images row above the counter names it"},
        {"13.pct", true, "an annotation names it"},
        {"14.pct", true, "the library names it"},
        {"15.pct", true, "the close is to delete it"},
        {"16.pct", false, "written by a stopped import"},
        {"1234.pct", false, "written by a stopped import"},
        {"017.pct", true, "no name an import gives"},
        {"18.png", true, "no name an import gives"},
        {"19.pct.part", true, "no name an import gives"},
    };
    for (const Cas& c : cas) ASSERT_NO_FATAL_FAILURE(page(c.nom));
    fs::create_directory(images() / "20.pct");  // a folder
    page("dehors.png");
    fs::create_symlink(images() / "dehors.png", images() / "21.pct");  // a link

    EXPECT_EQ(projet::supprimerImagesLaissees(*app().dbProjet, app().CheminProjet), 2);
    const std::set<std::string> r = restants();
    for (const Cas& c : cas) EXPECT_EQ(r.count(c.nom) == 1, c.reste) << c.nom << ": " << c.pourquoi;
    EXPECT_TRUE(r.count("20.pct") && r.count("21.pct") && r.count("dehors.png"));
    EXPECT_EQ(QImage(QString::fromStdString((images() / "4.pct").string())).pixel(5, 5), qRgb(20, 120, 200));

    // Nothing goes when the counter cannot be told, nor through an IMAGES folder that leaves the package.
    page("30.pct");
    executer("update info set valeur='' where id=9");
    EXPECT_EQ(projet::supprimerImagesLaissees(*app().dbProjet, app().CheminProjet), 0);
    executer("update info set valeur='10' where id=9");
    const fs::path ailleurs = scratch() / "ailleurs";
    fs::rename(images(), ailleurs);
    fs::create_directory_symlink(ailleurs, images());
    EXPECT_EQ(projet::supprimerImagesLaissees(*app().dbProjet, app().CheminProjet), 0);
    EXPECT_TRUE(fs::exists(ailleurs / "30.pct"));
}

}  // namespace
