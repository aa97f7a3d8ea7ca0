// The four file-type sets: their members as registered, and what their filters admit.
#include "app/App.h"
#include "stores/TypesFichiers.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Each test gets a fresh home and the sets registered anew by SetUp. The helpers create what a
// filter is tried on under scratch() and return its path.
class TypesFichiersTest : public orvtest::TempHomeTest {
protected:
    // The base goes first, since the home must exist before anything else runs. The tests read
    // static members and the registry, which construire() fills.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        TypesFichiers::construire();
    }
    // The content is irrelevant, as the image and XML cases all hold the same single byte. The
    // unnamed stream closes at the end of its statement, so the file is complete on disk before
    // its path is returned.
    std::filesystem::path fichier(const char* nom)
    {
        const auto p = scratch() / nom;
        std::ofstream(p) << "x";
        return p;
    }
    // A folder holding a package's entries (Contents/PkgInfo, base), each where asked.
    std::filesystem::path paquet(const char* nom, bool pkgInfo, bool base)
    {
        // Contents is made even when pkgInfo is false, so "SansInfo" differs from a full package
        // only by the PkgInfo file itself.
        const std::filesystem::path p = dossier(nom);
        std::filesystem::create_directories(p / "Contents");
        if (pkgInfo) std::ofstream(p / "Contents" / "PkgInfo") << "????????";
        if (base) std::ofstream(p / "base") << "x";
        return p;
    }
    std::filesystem::path dossier(const char* nom)
    {
        const auto p = scratch() / nom;
        std::filesystem::create_directories(p);
        return p;
    }
};

TEST_F(TypesFichiersTest, EveryTypeIsRegisteredWithItsFourFields)
{
    const struct {
        const fw::FileType* propriete;
        const char *nom, *type, *createur, *extensions;
    } types[] = {
        {&sons::paiff, "aiff", "AIFF", "????", ""},         {&sons::pMp3, "mp3", "MPG3", "????", ""},
        {&sons::pAu, "au", "ULAW", "????", ""},             {&sons::pWav, "wav", "WAVE", "????", ""},
        {&images::ppict, "pict", "PICT", "????", ".pct"},   {&images::pJpg, "jpg", "JPEG", "????", ".jpg"},
        {&images::pGif, "gif", "GIFf", "????", ".gif"},     {&images::pPng, "png", "PNGf", "????", ".png"},
        {&images::pBmp, "bmp", "BMP", "????", ".bmp"},      {&Orvalune::pOrvalune, "Orvalune", "fold", "MACS", "orvalune"},
        {&MLAFile::pMLA, "MLA", "????", "????", ".xml .mlx"},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.nom);
        EXPECT_EQ(t.propriete->Name, t.nom);
        EXPECT_EQ(t.propriete->MacType, t.type);
        EXPECT_EQ(t.propriete->MacCreator, t.createur);
        EXPECT_EQ(t.propriete->Extensions, t.extensions);
        // The member and the registry's entry are checked separately, the entry being looked up by
        // name. The ASSERT ends the test on a missing type, before the pointer is followed.
        const fw::FileType* enregistre = fw::registeredFileTypes().find(t.nom);
        ASSERT_NE(enregistre, nullptr);
        EXPECT_EQ(enregistre->MacType, t.type);
    }
    EXPECT_EQ(images::All(), "pict;jpg;gif;png;bmp;");
    EXPECT_EQ(Orvalune::All(), "Orvalune;");
    EXPECT_EQ(MLAFile::All(), "MLA;");
    // Five names give five types: the semicolon that ends the list adds no empty sixth.
    EXPECT_EQ(fw::resolveFilter(images::All()).size(), 5u);
}

TEST_F(TypesFichiersTest, FiltersAdmitTheirKindsOfFileOnly)
{
    // The files and folders are created while this table is initialised, so all exist before the
    // first check. "b.JPG" shows that case is ignored, and "faux.orvalune" that the extension is
    // not enough when the path is a plain file.
    const struct {
        QString filtre;
        std::filesystem::path chemin;
        bool admis;
    } cas[] = {
        {images::All(), fichier("a.pct"), true},      {images::All(), fichier("b.JPG"), true},
        {images::All(), fichier("c.gif"), true},      {images::All(), fichier("d.png"), true},
        {images::All(), fichier("e.bmp"), true},      {images::All(), fichier("f.tiff"), false},
        {images::All(), fichier("g.xml"), false},     {Orvalune::All(), dossier("Projet.orvalune"), true},
        {Orvalune::All(), fichier("faux.orvalune"), false}, {Orvalune::All(), dossier("Autre"), false},
        {Orvalune::All(), paquet("Messe", true, true), true},  // known by what it holds, whatever its name
        {Orvalune::All(), paquet("SansBase", true, false), false}, {Orvalune::All(), paquet("SansInfo", false, true), false},
        {MLAFile::All(), fichier("h.xml"), true},     {MLAFile::All(), fichier("i.mlx"), true},
        {MLAFile::All(), fichier("j.txt"), false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(fw::filterAccepts(c.filtre, c.chemin), c.admis) << c.chemin << " " << c.filtre.toStdString();
}

// SetUp has already registered the types, so this checks that they can still be found once the
// application object has been created as well.
TEST_F(TypesFichiersTest, TheApplicationObjectFindsTheTypesRegistered)
{
    App::create();
    EXPECT_NE(fw::registeredFileTypes().find("MLA"), nullptr);
    // The fixture has no TearDown of its own, so the object is destroyed here. The check above is
    // an EXPECT, so a failure still reaches this line.
    App::destroy();
}

}  // namespace
