// The project's pictures against its rows: what a stopped run left in IMAGES goes at the opening and nothing a
// row names is touched; an undo lets go of the pictures its rows no longer name and a redo reads them back.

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

// An import of two pages taken back and done again: undo lets the pages go, redo reads them from their files, their
// thumbnails made after it.
TEST_F(ImagesProjetTest, UndoLetsTheTakenBackPicturesGoAndRedoReadsThemBack)
{
    ASSERT_TRUE(historique::addHistorique());
    executer("insert into images (id,nom,largeur,hauteur,fond) values (1,'gardee',40,30,'true')");
    ASSERT_NO_FATAL_FAILURE(page("1.pct", qRgb(0, 0, 255)));
    app().image.set(1, fw::Picture::Open(QString::fromStdString((images() / "1.pct").string())));
    ASSERT_TRUE(historique::addHistorique());
    for (int id : {2, 3}) {
        executer(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (%1,'p',40,30,'true')").arg(id));
        ASSERT_NO_FATAL_FAILURE(page(std::to_string(id) + ".pct", qRgb(id * 60, 0, 0)));
        app().image.set(id, fw::Picture::Open(QString::fromStdString((images() / (std::to_string(id) + ".pct")).string())));
        app().imageTumb.set(id, std::make_shared<fw::Picture>(20, 20, 32));
    }
    ASSERT_TRUE(historique::addHistorique());
    const fw::Picture* gardee = app().image[1].get();

    std::weak_ptr<fw::Picture> page2 = app().image[2];
    ASSERT_TRUE(historique::historiqueRetour());
    EXPECT_FALSE(app().image.has(2) || app().image.has(3) || app().imageTumb.has(2) || app().imageTumb.has(3));
    EXPECT_TRUE(page2.expired()) << "nothing else holds the page taken back";
    EXPECT_EQ(app().image[1].get(), gardee) << "a picture the rows still name is kept as it is";

    ASSERT_TRUE(historique::historiqueRetablir());
    ASSERT_TRUE(runUntil([] { return !projet::vignettesEnAttente(); }));
    for (int id : {2, 3}) {
        ASSERT_TRUE(app().image[id]) << id;
        EXPECT_EQ(app().image[id]->toQImage().pixel(5, 5), qRgb(id * 60, 0, 0)) << id;
        ASSERT_TRUE(app().imageTumb[id]) << id;
        EXPECT_EQ(app().imageTumb[id]->Width(), 20);
    }
    EXPECT_EQ(app().image[1].get(), gardee);
}

}  // namespace
