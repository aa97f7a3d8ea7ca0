// The ML Annotation document read into its import plan: paths, value syntaxes, the values each item gives
// the writers, the slides' start times, the linked files' order, and the documents the import refuses.

#include "support/MLAFixture.h"

#include "import/MLADocument.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using mla::Genre;

// A refused text records a failure with the import's own reason, and an empty plan comes back
// instead of a dereferenced empty optional. Callers must therefore check list sizes with ASSERT
// before they index.
mla::Plan plan(const std::string& texte)
{
    mla::Lecture l = mla::lire(QByteArray::fromStdString(texte));
    EXPECT_TRUE(l.plan) << l.erreur.toStdString();
    return l.plan.value_or(mla::Plan{});
}

// A document of the given media children and body children (after the four leading ones).
std::string document(const std::string& media, const std::string& corps)
{
    // The fragments are joined in unescaped, so a caller passes well-formed XML. Its body children
    // start at the fifth place, behind a to d.
    return "<mla><head/><media path=\"s.wav\">" + media + "</media><body><a/><b/><c/><d/>" + corps +
           "</body></mla>";
}

TEST(MLAChemins, SplitAtBothSeparatorsRefusingDrivesEmptyAndParentParts)
{
    struct Cas {
        const char* chemin;
        const char* propre;  // "" when refused
        const char* nom;
    };
    // A lone dot part is dropped, so ".\p.png" becomes "p.png". An empty part refuses the path
    // wherever it stands: the doubled separator leaves one in the middle, the leading one at the
    // front, the trailing one at the end. In that last case the file name is empty too.
    for (const Cas& c : {Cas{"images\\page1.jpg", "images/page1.jpg", "page1.jpg"},
                         Cas{"images/sous\\p.png", "images/sous/p.png", "p.png"},
                         Cas{".\\p.png", "p.png", "p.png"},
                         Cas{"p.png", "p.png", "p.png"},
                         Cas{"C:\\data\\p1.jpg", "", "p1.jpg"},
                         Cas{"images\\\\p.jpg", "", "p.jpg"},
                         Cas{"\\images\\p.jpg", "", "p.jpg"},
                         Cas{"..\\p.jpg", "", "p.jpg"},
                         Cas{"images\\..\\..\\p.jpg", "", "p.jpg"},
                         Cas{"images\\", "", ""},
                         Cas{"", "", ""}}) {
        // Both functions get the same raw text: a refused path still yields its file name, as
        // "..\p.jpg" gives "p.jpg".
        EXPECT_EQ(mla::nettoyagePath(QString::fromUtf8(c.chemin)), QString::fromUtf8(c.propre)) << c.chemin;
        EXPECT_EQ(mla::nomFichier(QString::fromUtf8(c.chemin)), QString::fromUtf8(c.nom)) << c.chemin;
    }
}

TEST(MLAValeurs, DecimalTransparencyAndColourTexts)
{
    // Comma and point both mark decimals, and reading stops at a second separator: "1,234,5" gives
    // 1.234. A text with no number gives 0 rather than an error.
    for (const auto& [texte, attendu] : {std::pair{"12,75", 12.75}, {"1,5", 1.5}, {"1.5", 1.5}, {"1,234,5", 1.234},
                                         {"3", 3.0}, {"", 0.0}, {"x", 0.0}})
        EXPECT_DOUBLE_EQ(mla::texteDecimal(QString::fromUtf8(texte)), attendu) << texte;
    // Only the prefix, in either case, makes the text hexadecimal: "0x80" is 8 * 16 = 128, while a
    // bare "12" stays 12.
    for (const auto& [texte, attendu] :
         {std::pair{"0x80", 128.0}, {"0xFF", 255.0}, {"0xff", 255.0}, {"0X40", 64.0}, {"12", 12.0}, {"", 0.0}})
        EXPECT_DOUBLE_EQ(mla::texteTransparence(QString::fromUtf8(texte)), attendu) << texte;
    // The last six digits are kept, so "0x12AB34CD" loses its prefix and the leading 12. Shorter
    // texts are not padded, and an empty one leaves just "&h", the fill expected below for the
    // line and the free drawing.
    EXPECT_EQ(mla::texteCouleur("0x12AB34CD"), "&hAB34CD");
    EXPECT_EQ(mla::texteCouleur("AB34CD"), "&hAB34CD");
    EXPECT_EQ(mla::texteCouleur("ABC"), "&hABC");
    EXPECT_EQ(mla::texteCouleur(""), "&h");
    // The sign does not matter. 197121 is 3 * 65536 + 2 * 256 + 1, bytes 03 02 01 from the
    // highest, and the text gives them in reverse order: 010203.
    EXPECT_EQ(mla::MLAConvertCouleurRV(197121), mla::MLAConvertCouleurRV(-197121));
    EXPECT_EQ(mla::MLAConvertCouleurRV(197121), "&h010203");
    // 16777216 is 2 to the 24th, one bit above the three colour bytes, so adding it must change
    // nothing.
    EXPECT_EQ(mla::MLAConvertCouleurRV(197121 + 16777216), "&h010203");
}

TEST(MLADocument, TheFixtureAsThePlanOfItsWriters)
{
    const mla::Plan p = plan(orvtest::documentMLA());
    // The recording, page 1, its picture item, page 2.
    ASSERT_EQ(p.liens.size(), 4u);
    EXPECT_EQ(p.liens[0].genre, "media");
    // The plan keeps the path as the document writes it, backslash included.
    EXPECT_EQ(p.liens[1].chemin, "images\\page1.png");
    EXPECT_EQ(p.liens[2].genre, "image");
    EXPECT_EQ(p.liens[3].genre, "page");
    // Markers 1 and 2: the media's first and last children are never cursors.
    ASSERT_EQ(p.marqueurs.size(), 2u);
    EXPECT_EQ(p.marqueurs[1].id, 2);
    EXPECT_DOUBLE_EQ(p.marqueurs[1].temps, 1.5);
    ASSERT_EQ(p.calques.size(), 2u);
    EXPECT_EQ(p.calques[1].nom, "Formes");
    ASSERT_EQ(p.pages.size(), 2u);
    EXPECT_DOUBLE_EQ(p.pages[0].debut, 0.0);
    EXPECT_DOUBLE_EQ(p.pages[1].debut, 1.5);  // its least marker, id 2
    // The value agrees with the page's zero-based place in liens, where entry 3 is this page's
    // link. The picture item further down has 2 in the same way.
    EXPECT_EQ(p.pages[1].ligneFichier, 3);
    // 4 media children three times, the body's 4 + 2 overlays + pages of 5 and 4 children, each plus one.
    EXPECT_EQ(p.progression, 12 + 4 + 2 + 6 + 5);

    struct Attendu {
        Genre genre;
        int x, y, w, h;
        double debut, fin;
        int epaisseur, fond, plume, placement, calque;
        const char* couleurFond;
    };
    // The rows stand in document order across both pages, since they are matched by position. In
    // the last one w and h are not a size but the furthest x and y of the points: 500 and 300 for
    // a drawing that starts at 300, 250.
    const Attendu attendus[] = {
        {Genre::Rectangle, 204, 38, 153, 76, 0.0, -1.0, 3, 100, 100, 1, 3, "&hFF0000"},
        {Genre::Cercle, 512, 307, 76, 61, 0.5, 1.0, 0, 49, 0, 0, 3, "&h00FF00"},
        {Genre::Image, 665, 76, 99, 49, 0.0, -1.0, 8, 25, 100, 0, 3, "&h445566"},
        {Genre::DemiCercle, 327, 399, 199, 99, 0.0, -1.0, 3, 100, 49, 0, 7, "&h00AA00"},
        {Genre::Ligne, 227, 199, 199, 99, 0.5, 1.0, 4, 100, 100, 0, 7, "&h"},
        {Genre::FormeLibre, 300, 250, 500, 300, 0.0, -1.0, 3, 100, 100, 0, 7, "&h"},
    };
    // The pointers lead into p, which is const and outlives them, so no reallocation can
    // invalidate them.
    std::vector<const mla::Element*> dessines;
    for (const mla::Page& page : p.pages)
        for (const mla::Element& e : page.elements)
            if (e.genre != Genre::Marqueur && e.genre != Genre::Systeme) dessines.push_back(&e);
    // This stops the test before the loop could index past the end of attendus.
    ASSERT_EQ(dessines.size(), std::size(attendus));
    for (std::size_t i = 0; i < dessines.size(); ++i) {
        const mla::Element& e = *dessines[i];
        const Attendu& a = attendus[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.genre, a.genre);
        EXPECT_EQ(std::tuple(e.x, e.y, e.w, e.h), std::tuple(a.x, a.y, a.w, a.h));
        EXPECT_DOUBLE_EQ(e.debut, a.debut);
        EXPECT_DOUBLE_EQ(e.fin, a.fin);
        EXPECT_EQ(std::tuple(e.epaisseur, e.transparenceFond, e.transparencePlume, e.placement, e.calque),
                  std::tuple(a.epaisseur, a.fond, a.plume, a.placement, a.calque));
        EXPECT_EQ(e.couleurFond, QString::fromUtf8(a.couleurFond));
    }
    EXPECT_EQ(dessines[1]->texte, QStringLiteral("Thème"));
    EXPECT_EQ(dessines[1]->taille, 14);
    EXPECT_EQ(dessines[2]->ligneFichier, 2);
    EXPECT_EQ(dessines[3]->direction, -1);
    EXPECT_EQ(dessines[5]->pointsDiapo.size(), 2u);
    // The source text stays untouched, decimal commas included, beside the converted pointsDiapo.
    // The second point, 651;390,6, corresponds to about 500, 300 on the slide, a factor of about
    // 0.768.
    EXPECT_EQ(dessines[5]->points, "390,6;325,5 651;390,6");
}

TEST(MLADocument, SlideStartsFollowTheLeastMarkerOfEachPage)
{
    const std::string media = "<m/><marker id=\"3\" tc=\"12,5\"/><marker id=\"7\" tc=\"20\"/>"
                              "<marker id=\"9\" tc=\"30\"/><marker id=\"5\" tc=\"40\"/><end/>";
    // The type is in capitals here and in small letters elsewhere, so these items also check that
    // case is ignored.
    auto marqueur = [](int id) { return "<item type=\"MARQUEUR\" id=\"" + std::to_string(id) + "\" bounding_box=\"0;0;1;1\"/>"; };
    const mla::Plan p = plan(document(
        media, "<Page id=\"0\">" + marqueur(7) + "</Page>"         // first page: 0 whatever its markers
                   "<page id=\"1\">" + marqueur(7) + marqueur(3) + marqueur(5) + "</page>"  // least: 3
                   "<page id=\"2\"/>"                                                     // no child: as before
                   "<page id=\"3\">" + marqueur(3) + marqueur(9) + "</page>"              // least: 3
                   "<page id=\"4\"><item type=\"rectangle\" bounding_box=\"0;0;1;1\"/></page>"  // last shown: 9
                   "<pages id=\"5\"/>"));
    // Six elements give five pages: "Page" counts despite its capital, "pages" does not.
    ASSERT_EQ(p.pages.size(), 5u);
    // The empty third page repeats its predecessor's start, 12.5, and not the 40 of marker 5, the
    // last one on that page. The fifth page has an item but no marker, so it takes 30 from marker
    // 9, although the page before it starts at 12.5.
    const double attendus[] = {0.0, 12.5, 12.5, 12.5, 30.0};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(p.pages[i].debut, attendus[i]) << i;
    EXPECT_EQ(p.marqueurs.size(), 4u);
}

TEST(MLADocument, RefusedDocumentsSayWhy)
{
    struct Cas {
        const char* quoi;
        std::string texte;
        const char* extrait;  // part of the message
    };
    // The tag is left open on purpose: each case that uses it adds its items and the closing tag.
    const std::string page = "<page id=\"0\" path=\"p.png\">";
    // Ids are compared as numbers, so "4" and "4,0" are the same marker. "1e999" exceeds the range
    // of a double and must not pass as a time. The short marker box is refused because marker 1
    // exists in its media; without that cursor the box would not be read.
    const Cas cas[] = {
        {"not XML", "PNG\x89 pas du xml <", "XML"},
        {"no body", "<mla><head/><media path=\"s.wav\"/></mla>", "média ou son corps"},
        {"a MusicXML score",
         "<score-partwise version=\"3.1\"><work><work-title>Fugue</work-title></work><identification/>"
         "<part-list><score-part id=\"P1\"/></part-list><part id=\"P1\"><measure number=\"1\"/></part>"
         "</score-partwise>",
         "pas un projet ML Annotation"},
        {"short box", document("", page + "<item type=\"rectangle\" bounding_box=\"1;2;3\"/></page>"), "boîte"},
        {"short marker box",
         document("<m/><marker id=\"1\"/><e/>", page + "<item type=\"marqueur\" id=\"1\" bounding_box=\"1\"/></page>"),
         "boîte"},
        {"point without y", document("", page + "<item type=\"forme-libre\" points=\"1;2 3\"/></page>"), "points"},
        {"no points", document("", page + "<item type=\"forme-libre\" points=\" \"/></page>"), "points"},
        {"picture larger than a slide",
         document("", page + "<item type=\"image\" bounding_box=\"0;0;2000;10\"/></page>"), "plus grande"},
        {"drawing larger than a slide",
         document("", page + "<item type=\"forme-libre\" points=\"0;0 0;1200\"/></page>"), "plus grande"},
        {"infinite time", document("", page + "<item type=\"cercle\" bounding_box=\"0;0;1;1\" time_in=\"1e999\"/></page>"),
         "nombre fini"},
        {"marker id twice", document("<m/><marker id=\"4\"/><marker id=\"4,0\"/><e/>", ""), "marqueurs"},
        {"overlay id twice", document("", "<overlay id=\"2\"/><overlay id=\"2\" name=\"x\"/>"), "calques"},
    };
    for (const Cas& c : cas) {
        const mla::Lecture l = mla::lire(QByteArray::fromStdString(c.texte));
        EXPECT_FALSE(l.plan) << c.quoi;
        // Only a fragment of the message is compared, which leaves its wording free. An accepted
        // document fails here as well, its error text lacking the fragment.
        EXPECT_TRUE(l.erreur.contains(QString::fromUtf8(c.extrait))) << c.quoi << ": " << l.erreur.toStdString();
    }
    // What is not read is not refused: an unknown kind's box, a marker item naming no cursor.
    EXPECT_TRUE(mla::lire(QByteArray::fromStdString(
                              document("", page + "<item type=\"texte\" bounding_box=\"1\"/>"
                                                  "<item type=\"marqueur\" id=\"8\"/></page>")))
                    .plan);
}

}  // namespace
