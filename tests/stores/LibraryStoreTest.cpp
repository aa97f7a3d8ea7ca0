#include "stores/StoresFixture.h"

#include "stores/LibraryStore.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"
#include "stores/ShippedLibraries.h"

#include "framework/graphics/Picture.h"

#include <QImage>

namespace {

using orvtest::StoresTest;

class LibraryStore : public StoresTest {
protected:
    std::filesystem::path file() const { return data() / "biblio"; }

    static void picture(const std::filesystem::path& path, int w, int h, QRgb colour)
    {
        std::filesystem::create_directories(path.parent_path());
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(QString::fromStdString(path.string()), "PNG"));
    }

    // A picture library folder: a title row, then (name, file, w, h) rows, with a thumbnail for each file
    // named in `thumbs` (file -> its size).
    static void library(const std::filesystem::path& folder, const QString& title,
                        const std::vector<std::tuple<QString, QString, int, int>>& pictures,
                        const std::map<QString, QSize>& thumbs)
    {
        std::filesystem::create_directories(folder);
        fw::Database db(folder / "lib.orvalune");
        ASSERT_TRUE(db.CreateDatabaseFile());
        db.SQLExecute("create table library (id integer,nom varchar,fichier varchar,w integer,h integer,extra varchar)");
        auto ins = db.Prepare("insert into library values (?,?,?,?,?,'x')");
        // Stored out of id order: the reading goes by id.
        int id = int(pictures.size()) + 1;
        for (auto it = pictures.rbegin(); it != pictures.rend(); ++it, --id) {
            const auto& [nom, fichier, w, h] = *it;
            ins->SQLExecute(id + 10, nom, fichier, w, h);
            picture(folder / fichier.toStdString(), w, h, qRgb(1, 2, 3));
        }
        ins->SQLExecute(1, title, QString(), 0, 0);
        ins.reset();
        db.Commit();
        for (const auto& [name, size] : thumbs)
            picture(folder / "VIGNETTES" / name.toStdString(), size.width(), size.height(), qRgb(200, 10, 10));
    }
};

TEST_F(LibraryStore, FirstStartCreatesTheLibraryCommittedAndItsPictureFolder)
{
    start();
    EXPECT_TRUE(std::filesystem::is_directory(data() / "img-biblio"));
    EXPECT_FALSE(app().dbLibrary->InTransaction());
    // Read by another connection while the program runs: the rows are committed.
    auto db = open(file());
    EXPECT_EQ(schema(*db, "pref"), "CREATE TABLE pref (id integer,valeur Integer)");
    EXPECT_EQ(schema(*db, "categorie"), "CREATE TABLE categorie (id integer,nom varchar)");
    EXPECT_EQ(schema(*db, "fichiers"), "CREATE TABLE fichiers (id integer,numero varchar)");
    const QString library = schema(*db, "library");
    EXPECT_TRUE(library.startsWith("CREATE TABLE library (id integer,nom varchar,affichNom integer,x integer,"));
    EXPECT_TRUE(library.endsWith("note varchar,categorie integer,numFichier varchar)"));
    EXPECT_EQ(rows(*db, "pragma table_info(library)").size(), 48u);
    EXPECT_EQ(rows(*db, "select id,valeur,typeof(valeur) from pref"),
              (std::vector<std::vector<QString>>{{"1", "1", "integer"}}));
    EXPECT_EQ(rows(*db, "select id,nom from categorie"),
              (std::vector<std::vector<QString>>{{"1", QString::fromUtf8("catégorie sans nom")}}));
    EXPECT_TRUE(rows(*db, "select * from fichiers").empty());
    EXPECT_TRUE(rows(*db, "select * from library").empty());
    EXPECT_EQ(app().libImageEtat, 0);
    quit();
    start();
    EXPECT_EQ(rows(*open(file()), "select count(*) from categorie")[0][0], "1");
}

TEST_F(LibraryStore, LoadsThePicturesOfItsPictureEntriesByIndex)
{
    start();
    {
        fw::Database& db = *app().dbLibrary;
        const char* entries[][3] = {{"2", "image", "4"}, {"1", "image", "4"}, {"3", "image", "4"},
                                    {"9", "texte", "4"}, {"5", "image", "../.."}};
        for (const auto& e : entries)
            db.SQLExecute(QStringLiteral("insert into library (id,type,image,numFichier) values (%1,'%2',%1,'%3')")
                              .arg(e[0], e[1], e[2]));
        db.Commit();
    }
    quit();
    picture(data() / "img-biblio" / "4-1.pct", 10, 10, qRgb(0, 0, 255));
    picture(data() / "img-biblio" / "4-3.pct", 12, 8, qRgb(0, 255, 0));
    picture(data() / "img-biblio" / "4-9.pct", 5, 5, qRgb(0, 0, 0));   // not a picture entry
    picture(home() / "-5.pct", 5, 5, qRgb(0, 0, 0));                    // outside the picture folder
    picture(data() / "img-biblio" / "..-5.pct", 5, 5, qRgb(0, 0, 0));

    // The start names the picture that does not open by its file, in its notice.
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    App& a = start();
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_EQ(fw::DialogService::lastRecord()->text,
              erreurs::message(tradErreurs::TimageBibliothequeIllisible(), QString::fromStdString((data() / "img-biblio" / "4-2.pct").string()),
                               tradErreurs::Tintrouvable()));
    // Entries in picture order: 4-1, 4-2 (file missing), 4-3, then ../..-5.
    EXPECT_EQ(a.imageLibId[1], "4-1");
    EXPECT_EQ(a.imageLibId[2], "");
    EXPECT_FALSE(a.imageLib.has(2));
    EXPECT_EQ(a.imageLibId[3], "4-3");
    // Named by their files, none decoded at the start: each is read when drawn.
    EXPECT_FALSE(a.imageLib.tenue(1));
    EXPECT_FALSE(a.imageLib.tenue(3));
    EXPECT_EQ(a.imageLib.taille(3), QSize(12, 8));
    ASSERT_NE(a.imageLib[3], nullptr);
    EXPECT_EQ(a.imageLib[3]->Width(), 12);
    EXPECT_FALSE(a.imageLib.has(4));
    EXPECT_EQ(a.libImageEtat, 3);
    EXPECT_EQ(::LibraryStore::imageParCle(a, "4-3"), a.imageLib[3]);
    // A thumbnail asks for the picture at its size, not the whole page.
    const PictureRef petite = ::LibraryStore::imageParCle(a, "4-1", QSize(5, 5));
    ASSERT_NE(petite, nullptr);
    EXPECT_EQ(QSize(petite->Width(), petite->Height()), QSize(5, 5));

    // A picture stored during the run takes the next index; there is no fixed bound.
    a.libImageEtat = 5000;
    EXPECT_EQ(::LibraryStore::ajouterImage(a, "7-1", data() / "img-biblio" / "4-9.pct"), 5001);
    EXPECT_EQ(a.libImageEtat, 5001);
    EXPECT_NE(::LibraryStore::imageParCle(a, "7-1"), nullptr);
}

TEST_F(LibraryStore, ReadsTheShippedLibrariesOfTheDataFolder)
{
    library(data() / "A-lib", "Signes",
            {{"Un", "un.png", 60, 30}, {"Deux", "deux.png", 21, 11}, {"Trois", "trois.png", 80, 80}},
            {{"un.png", QSize(21, 11)}, {"deux.png", QSize(60, 20)}});  // "trois.png" has no thumbnail
    library(data() / "B-titre", "Vide", {}, {});
    std::filesystem::create_directories(data() / "C-rien");
    writeAll(data() / "D-casse" / "lib.orvalune", "garbage, not a database");
    library(data() / "E-fuite", "Fuite", {{"Dehors", "../A-lib/un.png", 5, 5}, {"Dedans", "ok.png", 7, 7}}, {});

    App& a = start();
    // Name order: A-lib, B-titre, C-rien (no library), D-casse (unreadable), E-fuite, Formes (shipped),
    // img-biblio (no library).
    EXPECT_EQ(a.biblioImageCatNbr, 3);
    EXPECT_EQ(a.biblioImagesCategories[0], "Signes");
    EXPECT_EQ(a.biblioImagesCategories[1], "Vide");
    EXPECT_EQ(a.biblioImagesCategories[2], "Fuite");
    EXPECT_EQ(a.biblioImagesCategories[3], "Formes");
    EXPECT_TRUE(a.biblioImagePresente);

    EXPECT_EQ(a.biblioImagesNbr[0], 2);
    EXPECT_EQ(a.biblioImagesNom(0, 0), "Un");
    EXPECT_EQ(a.biblioImagesNom(1, 0), "Deux");
    EXPECT_EQ(a.biblioImagesNom(2, 0), "Trois");
    EXPECT_EQ(a.biblioImagesPict(1, 0).toStdString(), (data() / "A-lib" / "deux.png").string());
    EXPECT_EQ(a.biblioImagesPictW(0, 0), 60);
    EXPECT_EQ(a.biblioImagesPictH(0, 0), 30);
    EXPECT_FALSE(a.biblioImagesNbr.has(1));  // title only: no picture
    // A file name that leaves the library's folder is refused.
    EXPECT_EQ(a.biblioImagesNbr[2], 0);
    EXPECT_EQ(a.biblioImagesNom(0, 2), "Dedans");

    // Thumbnail of 21 by 11: top left corner at (14, 19) on the white tile, corners transparent.
    const auto& thumb = a.biblioImagesThumb(0, 0);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Width(), 49);
    EXPECT_EQ(thumb->Height(), 49);
    fw::Picture& pic = *thumb;
    EXPECT_EQ(pic.RGBSurface().Pixel(14, 19), fw::Color(200, 10, 10));
    EXPECT_EQ(pic.RGBSurface().Pixel(34, 29), fw::Color(200, 10, 10));
    EXPECT_EQ(pic.RGBSurface().Pixel(13, 19), fw::Color(255, 255, 255));
    EXPECT_EQ(pic.RGBSurface().Pixel(14, 18), fw::Color(255, 255, 255));
    EXPECT_EQ(pic.RGBSurface().Pixel(35, 30), fw::Color(255, 255, 255));
    ASSERT_TRUE(pic.HasMask());
    EXPECT_EQ(pic.Mask().RGBSurface().Pixel(0, 0), fw::Color(255, 255, 255));
    EXPECT_EQ(pic.Mask().RGBSurface().Pixel(48, 48), fw::Color(255, 255, 255));
    EXPECT_EQ(pic.Mask().RGBSurface().Pixel(24, 24), fw::Color(0, 0, 0));
    EXPECT_EQ(pic.Mask().RGBSurface().Pixel(24, 0), fw::Color(0, 0, 0));
    // A missing thumbnail gives the empty tile.
    EXPECT_EQ(a.biblioImagesThumb(2, 0)->RGBSurface().Pixel(24, 24), fw::Color(255, 255, 255));
}

TEST_F(LibraryStore, AThumbnailWiderThanTheTileIsCentredByTruncation)
{
    // 60 wide: offset (49 - 60) / 2 = -5.5, truncated toward zero to -5, so column 5 lands on column 0.
    QImage img(60, 60, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 60; ++y) img.setPixel(5, y, qRgb(0, 0, 255));
    const auto path = scratch() / "large.png";
    ASSERT_TRUE(img.save(QString::fromStdString(path.string())));
    auto tile = ::LibraryStore::vignette(fw::FolderItem(path));
    EXPECT_EQ(tile->RGBSurface().Pixel(0, 24), fw::Color(0, 0, 255));
    EXPECT_EQ(tile->RGBSurface().Pixel(1, 24), fw::Color(255, 0, 0));
}

TEST_F(LibraryStore, TheShippedLibraryIsInstalledAndLoadedOnTheFirstStart)
{
    App& a = start();
    ASSERT_EQ(a.biblioImageCatNbr, 0);
    EXPECT_EQ(a.biblioImagesCategories[0], "Formes");
    EXPECT_EQ(a.biblioImagesNbr[0], 5);
    for (int e = 0; e <= 5; ++e) {
        SCOPED_TRACE(e);
        EXPECT_FALSE(a.biblioImagesNom(e, 0).isEmpty());
        const auto picture = fw::Picture::Open(a.biblioImagesPict(e, 0));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), a.biblioImagesPictW(e, 0));
        EXPECT_EQ(picture->Height(), a.biblioImagesPictH(e, 0));
        ASSERT_NE(a.biblioImagesThumb(e, 0), nullptr);
    }
    quit();

    // An install cut short (no lib.orvalune yet) is done again; a complete one is left alone.
    std::filesystem::remove(data() / "Formes" / "lib.orvalune");
    std::filesystem::remove(data() / "Formes" / "cercle.png");
    EXPECT_EQ(ShippedLibraries::installer(fw::FolderItem(data())), 1);
    EXPECT_TRUE(std::filesystem::exists(data() / "Formes" / "cercle.png"));
    std::filesystem::remove(data() / "Formes" / "cercle.png");
    EXPECT_EQ(ShippedLibraries::installer(fw::FolderItem(data())), 0);
    EXPECT_FALSE(std::filesystem::exists(data() / "Formes" / "cercle.png"));
}

}  // namespace
