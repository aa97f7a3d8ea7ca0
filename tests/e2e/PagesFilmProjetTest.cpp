// The title and end pages in a movie the user exports: the QuickTime page at 320 x 240 with its first-page
// option ticked and two lines typed, the Export button, and the movie's frames taken out by ffmpeg: the first is
// the title page with its lines on their baselines, the last the end page with the badge in its rectangle and
// the address underlined below it.

#include "framework/ui/ControlTestKit.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "export/WinExporter.h"

#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProcess>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class PagesFilmProjet : public orvtest::ProgrammeTest {};

// Rows holding a pixel darker than `seuil`, as top-bottom runs, with the columns of their ink.
struct Encre {
    int haut, bas, gauche, droite;
};
std::vector<Encre> encre(const QImage& im, int seuil, int y0 = 0, int y1 = -1)
{
    std::vector<Encre> runs;
    bool dedans = false;
    for (int y = y0; y < (y1 < 0 ? im.height() : y1); ++y) {
        int g = -1, d = -1;
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < seuil) {
                if (g < 0) g = x;
                d = x;
            }
        if (g >= 0 && !dedans) runs.push_back({y, y, g, d});
        if (g >= 0) runs.back() = {runs.back().haut, y, std::min(runs.back().gauche, g), std::max(runs.back().droite, d)};
        dedans = g >= 0;
    }
    return runs;
}

TEST_F(PagesFilmProjet, TheMovieOpensOnItsTitlePageAndEndsOnTheEndPage)
{
    const fs::path paquet = scratch() / "Sonate.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    const fs::path bureau = fw::SpecialFolder::Desktop().path();
    fs::create_directories(bureau);

    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    ASSERT_TRUE(WinExporter::isOpen());
    WinExporter& w = WinExporter::instance();
    w.tbExporter1.item(QStringLiteral("ToolItem2"))->push();
    w.PopupMenu6.setListIndex(0);
    uitest::clickIndicator(w.CheckBox8.box());
    ASSERT_TRUE(w.CheckBox8.Value());
    ASSERT_TRUE(w.EditField9.Enabled());
    for (auto [champ, texte] : {std::pair{&w.EditField9, "SONATE"}, std::pair{&w.EditField10, "MOI"}}) {
        QLineEdit* e = champ->lineEdit();
        e->setFocus();
        e->selectAll();
        uitest::type(e, QString::fromLatin1(texte));
        ASSERT_EQ(champ->Text(), texte);
    }
    const fs::path film = bureau / "Sonate.m4v";
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
    w.PushButton11.Push();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 60s));
    ASSERT_TRUE(fs::exists(film));

    const fs::path images = scratch() / "images";
    fs::create_directories(images);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", orvtest::q(film), "-vsync", "0",
                                            orvtest::q(images / "%03d.png")});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    const QStringList noms = QDir(orvtest::q(images)).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    // The title page, 40 frames of the plan from 0.05 s to 2 s, the end page.
    ASSERT_EQ(noms.size(), 42);

    // The title page: white, the title's baseline at (240 - 18) / 2 and the author's 18 lower, both on x 160.
    const QImage titre(orvtest::q(images) + u'/' + noms.first());
    ASSERT_EQ(titre.size(), QSize(320, 240));
    EXPECT_GT(qGray(titre.pixel(5, 5)), 240);
    const auto lignes = encre(titre, 100);
    ASSERT_EQ(lignes.size(), 2u);
    const int bases[] = {111, 129};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(lignes[std::size_t(i)].bas + 1, bases[i], 2) << i;
        EXPECT_NEAR((lignes[std::size_t(i)].gauche + lignes[std::size_t(i)].droite) / 2.0, 160, 2) << i;
    }

    // The end page: the badge fills 61, 88, 197 x 64, its frame darker than the white around it; the address
    // stands on y 192, centred on x 160, with its underline.
    const QImage fin(orvtest::q(images) + u'/' + noms.last());
    ASSERT_EQ(fin.size(), QSize(320, 240));
    QRect badge;
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 320; ++x)
            if (qGray(fin.pixel(x, y)) < 200) badge |= QRect(x, y, 1, 1);
    EXPECT_NEAR(badge.left(), 61, 2);
    EXPECT_NEAR(badge.top(), 88, 2);
    EXPECT_NEAR(badge.right(), 61 + 197 - 1, 2);
    EXPECT_NEAR(badge.bottom(), 88 + 64 - 1, 2);
    EXPECT_GT(qGray(fin.pixel(160, 70)), 240) << "white above the badge";
    const auto adresse = encre(fin, 100, 170);
    ASSERT_FALSE(adresse.empty());
    EXPECT_NEAR((adresse.back().gauche + adresse.back().droite) / 2.0, 160, 2);
    EXPECT_GE(adresse.back().bas, 192) << "underlined below its baseline";
    EXPECT_LE(adresse.back().bas, 196);
}

}  // namespace
