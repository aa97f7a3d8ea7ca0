// The iPhoto library reader: what a well-formed album data file lists, and every malformed one refused whole.

#include "import/BibliothequeIPhoto.h"

#include <gtest/gtest.h>

namespace {

// The body goes in as given, so a case can put an array at the top level or leave out a required
// key.
QByteArray plist(const QByteArray& corps)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" + corps + "</plist>";
}

// What reste holds lands in the album's own dictionary, after the name; left empty, the album has
// no KeyList at all.
QByteArray album(const char* nom, const QByteArray& reste = {})
{
    return QByteArray("<dict><key>AlbumName</key><string>") + nom + "</string>" + reste + "</dict>";
}

// Each entry lacks something different: 5 has a caption and a path, 9 no path, 12 no caption. The
// dictionary's keys are the numbers that albums give as strings in their KeyList.
const QByteArray kPhotos =
    "<key>Master Image List</key><dict>"
    "<key>5</key><dict><key>Caption</key><string>Plage</string><key>ImagePath</key><string>/p/plage.jpg</string></dict>"
    "<key>9</key><dict><key>Caption</key><string>Port</string></dict>"
    "<key>12</key><dict><key>ImagePath</key><string>/p/sans-titre.png</string></dict>"
    "</dict>";

TEST(BibliothequeIPhoto, ListsAlbumsByPositionWithTheirKeysAndFindsPictures)
{
    // Four albums in a fixed order, since the checks below go by index: three known keys, no
    // KeyList, an empty KeyList, and a key that no picture has.
    const QByteArray xml = plist(
        "<dict><key>List of Albums</key><array>" +
        album("Vacances", "<key>KeyList</key><array><string>5</string><string>9</string><string>12</string></array>") +
        album("Sans liste") + album("Vide", "<key>KeyList</key><array/>") +
        album("Inconnue", "<key>KeyList</key><array><string>77</string></array>") + "</array>" + kPhotos + "</dict>");
    const auto b = BibliothequeIPhoto::depuis(xml);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->albums().size(), 4u);
    EXPECT_EQ(b->albums()[0].nom, "Vacances");
    EXPECT_EQ(b->albums()[0].cles, (std::vector<long long>{5, 9, 12}));
    // Both this album and the next have empty cles; aCles alone tells a missing KeyList from an
    // empty one.
    EXPECT_FALSE(b->albums()[1].aCles);
    EXPECT_TRUE(b->albums()[1].cles.empty());
    EXPECT_TRUE(b->albums()[2].aCles);
    EXPECT_TRUE(b->albums()[2].cles.empty());
    // Key 77 stays in the album although the picture list lacks it: reading doesn't check keys
    // against pictures, and the gap shows only when photo(77) is asked for.
    EXPECT_EQ(b->albums()[3].cles, (std::vector<long long>{77}));

    EXPECT_EQ(b->photo(5).titre, "Plage");
    EXPECT_EQ(b->photo(5).chemin, "/p/plage.jpg");
    // Found means that the entry exists, not that it has a path: 9 is found with an empty chemin,
    // so a caller must test both.
    EXPECT_TRUE(b->photo(9).trouvee);
    EXPECT_TRUE(b->photo(9).chemin.isEmpty());
    EXPECT_TRUE(b->photo(12).titre.isEmpty());
    EXPECT_FALSE(b->photo(77).trouvee);

    // Without a picture list every picture is missing; no album means no row.
    const auto sans = BibliothequeIPhoto::depuis(plist("<dict><key>List of Albums</key><array>" + album("A") + "</array></dict>"));
    ASSERT_TRUE(sans);
    EXPECT_FALSE(sans->photo(5).trouvee);
    const auto vide = BibliothequeIPhoto::depuis(plist("<dict><key>List of Albums</key><array/></dict>"));
    // An empty album array is a valid library, whereas a dictionary without the album key is
    // refused as malformed in the next test.
    ASSERT_TRUE(vide);
    EXPECT_TRUE(vide->albums().empty());
}

TEST(BibliothequeIPhoto, WhatIsNoPlistOrAMalformedLibraryGivesNothing)
{
    struct Cas {
        const char* quoi;
        QByteArray xml;
        // Tells the two refusals apart: false when the bytes are no readable plist, true when the
        // plist reads but its structure is not a library's.
        bool malformee;
    };
    // A valid album list, so that the cases using it can fail only through their picture list.
    const QByteArray albums = "<key>List of Albums</key><array>" + album("A") + "</array>";
    // The cut at 60 bytes keeps the 38 of the XML declaration, the 21 of the plist tag and the
    // first "<" of the dictionary, so the XML never closes and counts as unreadable, not
    // malformed. Among the keys, the integer 5 and the string "cinq" both fail: a key must be a
    // string, and that string must hold a number.
    const Cas cas[] = {
        {"empty", QByteArray(), false},
        {"text", "pas une liste", false},
        {"other XML", "<?xml version=\"1.0\"?><html/>", false},
        {"cut short", plist("<dict><key>List of Albums</key><array>").left(60), false},
        {"top level array", plist("<array/>"), true},
        {"no album list", plist("<dict/>"), true},
        {"album list a dictionary", plist("<dict><key>List of Albums</key><dict/></dict>"), true},
        {"album a string", plist("<dict><key>List of Albums</key><array><string>A</string></array></dict>"), true},
        {"album without name", plist("<dict><key>List of Albums</key><array><dict/></array></dict>"), true},
        {"name a number", plist("<dict><key>List of Albums</key><array><dict><key>AlbumName</key><integer>3</integer>"
                                "</dict></array></dict>"),
         true},
        {"key list a string", plist("<dict><key>List of Albums</key><array>" +
                                    album("A", "<key>KeyList</key><string>5</string>") + "</array></dict>"),
         true},
        {"key an integer", plist("<dict><key>List of Albums</key><array>" +
                                 album("A", "<key>KeyList</key><array><integer>5</integer></array>") + "</array></dict>"),
         true},
        {"key no number", plist("<dict><key>List of Albums</key><array>" +
                                album("A", "<key>KeyList</key><array><string>cinq</string></array>") + "</array></dict>"),
         true},
        {"pictures an array", plist("<dict>" + albums + "<key>Master Image List</key><array/></dict>"), true},
        {"picture a string", plist("<dict>" + albums + "<key>Master Image List</key><dict><key>5</key><string>x"
                                                       "</string></dict></dict>"),
         true},
        {"path a number", plist("<dict>" + albums + "<key>Master Image List</key><dict><key>5</key><dict><key>"
                                                    "ImagePath</key><real>1</real></dict></dict></dict>"),
         true},
    };
    for (const Cas& c : cas) {
        // Starts at the opposite of the expected value, so depuis must write the flag in both
        // directions; one it left untouched would fail the case.
        bool malformee = !c.malformee;
        EXPECT_FALSE(BibliothequeIPhoto::depuis(c.xml, &malformee)) << c.quoi;
        EXPECT_EQ(malformee, c.malformee) << c.quoi;
    }
}

}  // namespace
