// Markers' linked files at the end of the opening: found where stored, or inside the package, and never
// outside it through a relative path.

#include "startwindow/ouverture/FinOuverture.h"

#include "model/ProjectSchema.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// The tests build a small package in a temporary folder and check what the end of the opening does
// with linked files. A stored path is turned into a file by projet::resoudreLien, and
// projet::chercherLiensManquants lists the markers whose link gives none. The Liens fixture
// supplies the files both rely on: one inside the package, one beside it, and a link inside that
// leads out. The last test reads the reduced waveform picture from the same package.
QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The outside file really exists, so a path refused for leaving the package cannot be mistaken for
// one that is merely missing.
class Liens : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        package = scratch() / "P.orvalune";
        fs::create_directories(package / "MEDIAS");
        std::ofstream(package / "MEDIAS" / "dedans.txt") << "x";
        std::ofstream(scratch() / "dehors.txt") << "x";
        // By its path the link lies inside the package; only following it shows that its target is
        // outside.
        fs::create_symlink(scratch() / "dehors.txt", package / "MEDIAS" / "lien.txt");
    }
    fs::path package;
};

TEST_F(Liens, PathResolvesAbsoluteOrInsideThePackageOnly)
{
    struct Cas {
        QString chemin;
        fs::path attendu;  // empty: missing or refused
    };
    // Relative paths are judged by where they end up: "MEDIAS/../../dehors.txt" starts inside,
    // climbs two levels from MEDIAS and reaches the existing file beside the package, so it is
    // refused. An empty path gives no file either.
    const Cas cas[] = {
        {q(scratch() / "dehors.txt"), scratch() / "dehors.txt"},      // a full path anywhere is the user's
        {QStringLiteral("MEDIAS/dedans.txt"), package / "MEDIAS" / "dedans.txt"},
        {QStringLiteral("./MEDIAS//dedans.txt"), package / "MEDIAS" / "dedans.txt"},
        {QStringLiteral("../dehors.txt"), {}},                         // leaves the package
        {QStringLiteral("MEDIAS/../../dehors.txt"), {}},
        {QStringLiteral("MEDIAS/lien.txt"), {}},                       // a link pointing outside
        {QStringLiteral("MEDIASdedans.txt"), {}},
        {q(scratch() / "absent.txt"), {}},
        {QString(), {}},
    };
    for (const Cas& c : cas) {
        const fw::FolderItem f = projet::resoudreLien(fw::FolderItem(package), c.chemin);
        // A refused or missing path must give an invalid item. Found paths are compared in
        // canonical form, so that "./", a doubled slash or a temporary folder itself reached
        // through a link makes no difference.
        if (c.attendu.empty())
            EXPECT_FALSE(f.IsValid()) << c.chemin.toStdString() << " -> " << f.path();
        else
            EXPECT_EQ(fs::weakly_canonical(f.path()), fs::weakly_canonical(c.attendu)) << c.chemin.toStdString();
    }
}

TEST_F(Liens, MissingFilesOfLinkedMarkersAreListedInOrder)
{
    fw::Database db(package / "base");
    ASSERT_TRUE(db.CreateDatabaseFile());
    ASSERT_TRUE(projet::creerTable(db, QStringLiteral("marqueurs")));
    const QString present = q(scratch() / "dehors.txt");
    // The type decides which column is the link: file for 4, son for 5, video for 6.
    const auto marqueur = [&](int id, int type, const QString& file, const QString& son, const QString& video) {
        auto ps = db.Prepare(QStringLiteral("insert into marqueurs (id,type,file,son,video) values (?,?,?,?,?)"));
        ASSERT_TRUE(ps->SQLExecute(id, type, file, son, video));
    };
    // The other columns of this row name an existing file, so the file column alone can put it in
    // the list.
    marqueur(1, 4, QStringLiteral("docs/absent.pdf"), present, present);   // file missing
    marqueur(2, 5, present, q(scratch() / "sons" / "absent.aif"), QString());  // sound missing
    marqueur(3, 6, QString(), QString(), QStringLiteral("MEDIAS/dedans.txt"));  // movie inside the package
    marqueur(4, 7, QStringLiteral("nowhere"), QString(), QString());       // another type: passed over
    marqueur(5, 3, QStringLiteral("nowhere"), QString(), QString());       // not selected
    marqueur(6, 6, QString(), QString(), QStringLiteral("../dehors.txt"));  // refused: leaves the package
    ASSERT_TRUE(db.Commit());

    // Each result is the last part of the stored path with the marker's id, in id order. Marker 6
    // is listed although its file exists, since a refused link counts as missing.
    const std::vector<projet::LienManquant> attendu = {
        {QStringLiteral("absent.pdf"), 1}, {QStringLiteral("absent.aif"), 2}, {QStringLiteral("dehors.txt"), 6}};
    EXPECT_EQ(projet::chercherLiensManquants(db, fw::FolderItem(package)), attendu);
}

TEST_F(Liens, ReducedWaveformPictureIsReadWhenPresent)
{
    // Null covers both a missing file, as here where SONS does not exist yet, and one that cannot
    // be decoded, as below; neither is an error for the caller.
    EXPECT_EQ(projet::lireFormeOndeReduite(fw::FolderItem(package)), nullptr);
    fs::create_directories(package / "SONS");
    std::ofstream(package / "SONS" / "projetSon.pct") << "not a picture";
    EXPECT_EQ(projet::lireFormeOndeReduite(fw::FolderItem(package)), nullptr);
    fw::Picture p(1773, 150);
    // Replaces the unreadable text under the same name. The content is PNG despite the extension,
    // and the width read back shows that this picture was loaded.
    ASSERT_TRUE(p.Save(q(package / "SONS" / "projetSon.pct"), QStringLiteral("PNG")));
    const auto lu = projet::lireFormeOndeReduite(fw::FolderItem(package));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->Width(), 1773);
}

}  // namespace
