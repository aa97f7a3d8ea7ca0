// The movies' own frames drawn offscreen at the frame sizes of the exports: the first page's baselines and
// centre for every size and for the lines left off, the end page's badge and address, and the remaining-time
// text.

#include "app/MenuFixture.h"

#include "export/WinExporter.h"

#include "framework/graphics/Picture.h"

#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace {

struct Encre {
    int haut, bas, gauche, droite;
    double centre() const { return (gauche + droite) / 2.0; }
};

// The runs of rows holding a dark pixel, each with the columns its ink spans.
std::vector<Encre> lignesEncrees(fw::Picture& pic)
{
    std::vector<Encre> runs;
    bool dedans = false;
    for (int y = 0; y < pic.Height(); ++y) {
        int g = -1, d = -1;
        for (int x = 0; x < pic.Width(); ++x)
            if (pic.RGBSurface().Pixel(x, y).Red() < 128) {
                if (g < 0) g = x;
                d = x;
            }
        if (g >= 0 && !dedans) runs.push_back({y, y, g, d});
        if (g >= 0) {
            Encre& r = runs.back();
            r.bas = y;
            r.gauche = std::min(r.gauche, g);
            r.droite = std::max(r.droite, d);
        }
        dedans = g >= 0;
    }
    return runs;
}

// The bounding box of the pixels that are not white, within rows [y0, y1).
std::optional<QRect> nonBlanc(fw::Picture& pic, int y0, int y1)
{
    QRect r;
    for (int y = std::max(0, y0); y < std::min(pic.Height(), y1); ++y)
        for (int x = 0; x < pic.Width(); ++x)
            if (pic.RGBSurface().Pixel(x, y) != fw::Color(255, 255, 255)) r |= QRect(x, y, 1, 1);
    return r.isNull() ? std::nullopt : std::optional<QRect>(r);
}

class PagesFilm : public orvtest::MenuProjetTest {
protected:
    WinExporter& ouvrir()
    {
        choisir("Mexporter");
        EXPECT_TRUE(WinExporter::isOpen());
        return WinExporter::instance();
    }
    // Caps only: the ink's lowest row is the one just above the baseline.
    static void remplir(WinExporter& e, bool quicktime, std::initializer_list<const char*> textes)
    {
        fw::EditField* champs[2][5] = {{&e.EditField9, &e.EditField10, &e.EditField6, &e.EditField7, &e.EditField8},
                                       {&e.EditField13, &e.EditField14, &e.EditField15, &e.EditField11,
                                        &e.EditField12}};
        int i = 0;
        for (const char* t : textes) {
            if (t) champs[quicktime ? 0 : 1][i]->setText(QString::fromUtf8(t));
            ++i;
        }
    }
    static void attendreBaselines(fw::Picture& pic, const std::vector<int>& bases, int x0)
    {
        const auto l = lignesEncrees(pic);
        ASSERT_EQ(l.size(), bases.size()) << pic.Width() << " x " << pic.Height();
        for (std::size_t i = 0; i < bases.size(); ++i) {
            EXPECT_NEAR(l[i].bas + 1, bases[i], 1) << pic.Width() << " x " << pic.Height() << " line " << i;
            EXPECT_NEAR(l[i].centre(), x0, 1.5) << pic.Width() << " x " << pic.Height() << " line " << i;
        }
    }
};

TEST_F(PagesFilm, FirstPageCentresItsBaselinesAtEveryFrameSize)
{
    WinExporter& e = ouvrir();
    remplir(e, true, {"SONATE", "MOI", "OPUS", "BACH", "LENT"});
    remplir(e, false, {"SONATE", "MOI", "OPUS", "BACH", "LENT"});
    const struct {
        int w, h, x0;
        std::vector<int> bases;
    } cas[] = {
        {320, 240, 160, {65, 83, 120, 138, 175}},
        {800, 600, 400, {159, 206, 300, 347, 441}},
        {800, 750, 400, {234, 281, 375, 422, 516}},
        {1024, 768, 512, {204, 264, 384, 444, 564}},
    };
    for (const auto& c : cas) {
        const auto pic = e.dessinPage1(c.w, c.h);
        ASSERT_EQ(pic->Width(), c.w);
        ASSERT_EQ(pic->Height(), c.h);
        EXPECT_EQ(pic->Depth(), 32);
        attendreBaselines(*pic, c.bases, c.x0);
        // The iPod page's twin: the same picture from the same texts.
        EXPECT_EQ(pic->image(), e.dessinPage1B(c.w, c.h)->image()) << c.w << " x " << c.h;
    }
    // Bold title, the text sizes with their fractions: the title is wider than the author line of as many
    // capitals at its own size.
    const auto l = lignesEncrees(*e.dessinPage1(320, 240));
    EXPECT_GT(l[0].bas - l[0].haut, l[4].bas - l[4].haut) << "18.82 points above 13.33";
}

TEST_F(PagesFilm, LinesLeftOffKeepOrCloseTheirPlaces)
{
    WinExporter& e = ouvrir();
    const struct {
        std::initializer_list<const char*> textes;
        std::vector<int> bases;
        const char* cas;
    } cas[] = {
        {{nullptr, nullptr, nullptr, nullptr, nullptr}, {}, "the captions only: plain white"},
        {{"SONATE"}, {120}, "the title alone"},
        {{"Titre", "MOI", "OPUS", "BACH", "LENT"}, {83, 120, 138, 175}, "the title's place stays empty"},
        {{"SONATE", "MOI", "Œuvre", "Compositeur", "LENT"}, {92, 110, 147}, "the middle closes up"},
        {{"TITRE", "MOI", "œuvre", "COMPOSITEUR", "NOTES"}, {129}, "captions in other letter case"},
        {{"SONATE", "", "OPUS", "Compositeur", "Notes"}, {92, 147}, "an empty field still steps"},
    };
    for (const auto& c : cas) {
        remplir(e, true, {"Titre", "Auteur", "Œuvre", "Compositeur", "Notes"});
        remplir(e, true, c.textes);
        SCOPED_TRACE(c.cas);
        attendreBaselines(*e.dessinPage1(320, 240), c.bases, 160);
    }
}

TEST_F(PagesFilm, EndPageHoldsTheBadgeInTheMiddleAndTheAddressUnderlinedBelow)
{
    const auto badge = WinExporter::badgeFin();
    ASSERT_TRUE(badge) << "realiseAvecOrvalune.png is one of the program's resources";
    EXPECT_EQ(badge->Width(), 394);
    EXPECT_EQ(badge->Height(), 129);
    EXPECT_EQ(WinExporter::badgeFin(), badge) << "read once for the run";

    const struct {
        int w, h;
        QRect badge;
        int x, y;
    } cas[] = {
        {320, 240, {61, 88, 197, 64}, 160, 192},
        {800, 600, {301, 268, 197, 64}, 400, 480},
        {800, 750, {301, 343, 197, 64}, 400, 600},
        {1024, 768, {413, 352, 197, 64}, 512, 614},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const auto page = WinExporter::dessinPageFin(c.w, c.h);
        ASSERT_EQ(page->Width(), c.w);
        ASSERT_EQ(page->Height(), c.h);
        // Every pixel of the badge is coloured: its box is the rectangle it was drawn into.
        EXPECT_EQ(nonBlanc(*page, 0, c.y - 20), c.badge);
        // The address: dark ink centred on x, standing on y with its underline just below.
        const auto l = lignesEncrees(*page);
        ASSERT_FALSE(l.empty());
        const Encre& texte = l.back();
        EXPECT_NEAR(texte.centre(), c.x, 1.5);
        EXPECT_LT(texte.haut, c.y - 5);
        EXPECT_GE(texte.bas, c.y) << "underlined";
        EXPECT_LE(texte.bas, c.y + 3);
        EXPECT_EQ(nonBlanc(*page, c.y + 4, c.h), std::nullopt) << "nothing else below";
        EXPECT_EQ(WinExporter::dessinPageFin(c.w, c.h)->image(), page->image()) << "the same page again";
    }
}

TEST_F(PagesFilm, EndPageWritesTheAddressOfTheDeployment)
{
    const auto largeurTexte = [] {
        const auto page = WinExporter::dessinPageFin(800, 600);
        const Encre e = lignesEncrees(*page).back();
        return e.droite - e.gauche;
    };
    const int parDefaut = largeurTexte();
    {
        QSettings s(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        "/Orvalune/adresses.ini",
                    QSettings::IniFormat);
        s.setValue("adresses/pageProgramme", "https://e.fr/");
    }
    EXPECT_LT(largeurTexte(), parDefaut / 2);
}

TEST(RemainingTime, MinutesAndSecondsWithoutHours)
{
    const struct {
        int secondes;
        const char* texte;
    } cas[] = {{0, "00'00"},   {1, "00'01"},    {9, "00'09"},    {10, "00'10"},   {59, "00'59"},
               {60, "01'00"},  {61, "01'01"},   {125, "02'05"},  {127, "02'07"},  {599, "09'59"},
               {600, "10'00"}, {3599, "59'59"}, {3600, "60'00"}, {6000, "100'00"}, {-5, "00'00"}};
    for (const auto& c : cas) EXPECT_EQ(WinExporter::timeIntegerString(c.secondes), c.texte) << c.secondes;
}

}  // namespace
