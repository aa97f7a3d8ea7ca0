// Printing and saving the chart the chart menu names: the printed page's layout (chart at its own size, three
// centred lines), both dialogs or neither, the picture of 1024 by 768 written under the name as chosen, white
// with no chart, and a write that fails told to the user.

#include "app/MenuFixture.h"

#include "app/App.h"
#include "charts/SortieGraphique.h"
#include "mainwindow/WinGen.h"
#include "texts/tradErreurs.h"
#include "texts/tradExporter.h"
#include "texts/tradWinAnalyse.h"

#include "framework/graphics/Picture.h"
#include "framework/io/SpecialFolder.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PopupMenu.h"

#include <QImage>
#include <QRegularExpression>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using fw::DialogAnswer;
using fw::DialogService;

constexpr QRgb kBlanc = qRgb(255, 255, 255), kGris = qRgb(150, 150, 150);

// The x span of the dark pixels in the rows from `haut` above a baseline to 3 below it; {-1, -1} when none.
std::pair<int, int> encre(const QImage& im, int ligne, int haut)
{
    int gauche = -1, droite = -1;
    for (int y = std::max(0, ligne - haut); y <= std::min(im.height() - 1, ligne + 3); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < 128) {
                if (gauche < 0 || x < gauche) gauche = x;
                droite = std::max(droite, x);
            }
    return {gauche, droite};
}

std::string lire(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class SortieGraphique : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        app().dureeMax = 100.0;
        app().graphique = true;
    }
    void TearDown() override
    {
        app().graphique = false;
        MenuProjetTest::TearDown();
    }
    static void choisirGraphique(int n) { WinGen::instance().inspecteurPages.PopupMenu9.setListIndex(n); }
    static QImage page(int W, int H, int n, const QString& nom)
    {
        fw::Picture p(W, H);
        graphiques::dessinerPageGraphique(p.Graphics(), W, H, n, nom);
        return p.toQImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(SortieGraphique, ThePageIsLaidOutFromItsSizeWithoutScaling)
{
    struct Cas {
        int W, H, x0, y0, milieu;
    };
    // 297.5 and -47.5 cut toward zero, as every chart turns reals into pixels.
    for (const Cas& c : {Cas{595, 842, 50, 113, 297}, Cas{559, 806, 32, 95, 279}, Cas{400, 500, -47, -58, 200}}) {
        const graphiques::PageGraphique p = graphiques::miseEnPageGraphique(c.W, c.H);
        EXPECT_EQ(p.x0, c.x0) << c.W;
        EXPECT_EQ(p.y0, c.y0) << c.H;
        EXPECT_EQ(p.milieu, c.milieu) << c.W;
        EXPECT_EQ(p.ligneProjet, c.y0 + 581);
        EXPECT_EQ(p.ligneTitre, c.y0 + 606);
        EXPECT_EQ(p.ligneCredit, c.y0 + 661);
    }
}

TEST_F(SortieGraphique, TheTitlesAreTheChartMenusItemsAndTheSuggestedNameStopsAtTheFirstDot)
{
    const fw::PopupMenu& menu = WinGen::instance().inspecteurPages.PopupMenu9;
    ASSERT_EQ(menu.ListCount(), 7);
    EXPECT_EQ(graphiques::titreGraphique(0), QString());
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(graphiques::titreGraphique(n), menu.List(n)) << n;
    EXPECT_EQ(graphiques::titreGraphique(4), QStringLiteral("Diagramme formel"));
    EXPECT_EQ(graphiques::titreGraphique(6), QStringLiteral("Vue synoptique"));

    for (const auto& [paquet, nom] : std::vector<std::pair<QString, QString>>{
             {"Menus.orvalune", "Menus"}, {"Concert", "Concert"}, {".cache", ""}, {"Op. 27.orvalune", "Op"}})
        EXPECT_EQ(graphiques::nomSuggere(paquet), nom) << paquet.toStdString();
}

TEST_F(SortieGraphique, APrintedPageHoldsTheChartAtItsSizeAndThreeCentredLines)
{
    const QImage im = page(595, 842, 4, QStringLiteral("Concert"));
    // The chart covers x 50 to 545 and y 113 to 484: its grey border lies on that box's edges.
    EXPECT_EQ(im.pixel(50, 113), kGris);
    EXPECT_EQ(im.pixel(544, 483), kGris);
    EXPECT_EQ(im.pixel(297, 113), kGris);
    EXPECT_EQ(im.pixel(49, 300), kBlanc);
    EXPECT_EQ(im.pixel(545, 300), kBlanc);
    EXPECT_EQ(im.pixel(300, 484), kBlanc);
    EXPECT_EQ(im.pixel(300, 300), kBlanc);
    // Each line centred on x = 297, on its baseline at 694, 719 and 774; nothing between the chart and line 1.
    for (int ligne : {694, 719, 774}) {
        const auto [g, d] = encre(im, ligne, 12);
        ASSERT_GE(g, 0) << ligne;
        EXPECT_NEAR((g + d) / 2.0, 297, 2.5) << ligne;
    }
    EXPECT_EQ(encre(im, 670, 180).first, -1);
    EXPECT_GT(encre(im, 694, 12).second - encre(im, 694, 12).first, 40) << "the name, 14 points bold";

    // No chart: no chart drawn, the title line empty, the name and the credit line kept.
    const QImage vide = page(595, 842, 0, QStringLiteral("Concert"));
    EXPECT_EQ(vide.pixel(50, 113), kBlanc);
    EXPECT_EQ(encre(vide, 719, 10).first, -1);
    EXPECT_GE(encre(vide, 694, 12).first, 0);
    EXPECT_GE(encre(vide, 774, 8).first, 0);

    // A page narrower than the chart: the chart starts left of it, cut off, unscaled.
    const QImage etroit = page(400, 700, 4, QStringLiteral("Concert"));
    EXPECT_EQ(etroit.pixel(0, 42), kGris) << "the top border at y0 = 42";
    EXPECT_EQ(etroit.pixel(399, 42 + 370), kGris) << "the bottom border, 371 high";
    EXPECT_EQ(etroit.pixel(200, 43), kBlanc);
}

TEST_F(SortieGraphique, PrintingShowsBothDialogsAndPrintsOnePageOfTheChosenChart)
{
    choisirGraphique(4);
    const fs::path pdf = scratch() / "graphique.pdf";

    // The page set-up cancelled: the print dialog never shows.
    DialogService::answerNext(DialogAnswer::cancel());
    DialogService::answerNext(DialogAnswer::printTo(pdf));
    graphiques::imprimerGraphique();
    EXPECT_EQ(DialogService::pendingAnswers(), 1u);
    ASSERT_EQ(DialogService::history().size(), 1u);
    EXPECT_EQ(DialogService::history()[0].kind, fw::DialogKind::PageSetup);
    EXPECT_FALSE(fs::exists(pdf));
    DialogService::reset();

    // The print dialog cancelled: nothing printed.
    DialogService::answerNext(DialogAnswer::accept());
    DialogService::answerNext(DialogAnswer::cancel());
    graphiques::imprimerGraphique();
    EXPECT_EQ(DialogService::history().size(), 2u);
    EXPECT_FALSE(fs::exists(pdf));

    // Both confirmed, through the Print command of the chart view: one page, holding the chart at 495 by 371.
    DialogService::answerNext(DialogAnswer::accept());
    DialogService::answerNext(DialogAnswer::printTo(pdf));
    choisir("Mimprimer");
    ASSERT_EQ(DialogService::history().size(), 4u);
    EXPECT_EQ(DialogService::history()[2].kind, fw::DialogKind::PageSetup);
    EXPECT_EQ(DialogService::history()[3].kind, fw::DialogKind::Print);
    const QString octets = QString::fromLatin1(lire(pdf));
    EXPECT_EQ(octets.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
    EXPECT_TRUE(octets.contains(QRegularExpression("/Width\\s+495\\b")) &&
                octets.contains(QRegularExpression("/Height\\s+371\\b")))
        << "the chart's picture at print size";
}

TEST_F(SortieGraphique, TheExportWritesTheChartAt1024By768UnderTheNameAsChosen)
{
    const fs::path bureau = fw::SpecialFolder::Desktop().path();
    fs::create_directories(bureau);
    choisirGraphique(6);
    const fs::path fichier = scratch() / "Graphique sans extension";
    DialogService::answerNext(DialogAnswer::choosePath(fichier));
    choisir("mExporterG");
    const fw::DialogRecord* d = DialogService::lastRecord();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->kind, fw::DialogKind::SaveFile);
    EXPECT_EQ(d->title, tradExporter::TE2());
    EXPECT_EQ(d->text, tradWinAnalyse::Tg55());
    EXPECT_EQ(d->suggestedName, QStringLiteral("Menus"));
    EXPECT_EQ(d->initialDirectory, bureau);

    ASSERT_TRUE(fs::is_regular_file(fichier));
    EXPECT_FALSE(fs::exists(scratch() / "Graphique sans extension.png"));
    EXPECT_EQ(lire(fichier).substr(1, 3), "PNG");
    const auto pic = fw::Picture::Open(QString::fromStdString(fichier.string()));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->Width(), 1024);
    EXPECT_EQ(pic->Height(), 768);
    const QImage im = pic->toQImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(im.pixel(0, 0), kGris);
    EXPECT_EQ(im.pixel(1023, 767), kGris);
    // The synoptic view of a project without annotations: its placeholder in the middle, white round it.
    EXPECT_EQ(im.pixel(5, 5), kBlanc);
    int marques = 0;
    for (int y = 280; y < 480; ++y)
        for (int x = 380; x < 680; ++x) marques += im.pixel(x, y) != kBlanc;
    EXPECT_GT(marques, 100);

    // No chart: a white picture of that size.
    choisirGraphique(0);
    const fs::path blanc = scratch() / "blanc.png";
    DialogService::answerNext(DialogAnswer::choosePath(blanc));
    graphiques::exporterGraphique();
    const auto vide = fw::Picture::Open(QString::fromStdString(blanc.string()));
    ASSERT_TRUE(vide);
    EXPECT_EQ(vide->Width(), 1024);
    EXPECT_EQ(vide->Height(), 768);
    const QImage v = vide->toQImage().convertToFormat(QImage::Format_RGB32);
    for (const QPoint p : {QPoint(0, 0), QPoint(1023, 767), QPoint(512, 384)}) EXPECT_EQ(v.pixel(p), kBlanc);
}

TEST_F(SortieGraphique, ACancelledSaveWritesNothingAndAFailedWriteIsTold)
{
    choisirGraphique(4);
    const auto avant = std::distance(fs::directory_iterator(scratch()), fs::directory_iterator());
    DialogService::answerNext(DialogAnswer::cancel());
    graphiques::exporterGraphique();
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch()), fs::directory_iterator()), avant);
    EXPECT_EQ(DialogService::history().size(), 1u) << "no message after a cancel";

    const fs::path ailleurs = scratch() / "dossier absent" / "graphique";
    DialogService::answerNext(DialogAnswer::choosePath(ailleurs));
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    graphiques::exporterGraphique();
    EXPECT_FALSE(fs::exists(ailleurs));
    const fw::DialogRecord* m = DialogService::lastRecord();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind, fw::DialogKind::Message);
    EXPECT_TRUE(m->text.contains(tradErreurs::TgraphiqueNonEnregistre())) << m->text.toStdString();
    EXPECT_TRUE(m->text.contains(QStringLiteral("dossier absent"))) << m->text.toStdString();
    EXPECT_TRUE(m->text.endsWith(tradErreurs::Tintrouvable())) << "the reason, not the headline again";
}

}  // namespace
