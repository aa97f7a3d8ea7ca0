// Printing and saving the chart of a project made through the start window's pages: the View menu's chart
// command shows the chart view, the formal diagram is chosen on the chart page and shown on the canvas; the
// keyboard's export command (taken only while the chart view shows) writes it at 1024 by 768 under the name
// typed in the save dialog, and the Print command prints it on one page after the page set-up.

#include "ParcoursFixture.h"

#include "framework/graphics/Picture.h"
#include "framework/io/SpecialFolder.h"

#include <QImage>
#include <QKeySequence>
#include <QRegularExpression>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

constexpr QRgb kBlanc = qRgb(255, 255, 255), kGris = qRgb(150, 150, 150);

// Whether a chart picture is the frame alone: grey one-pixel outline on its edges, white within.
bool cadreSeul(const QImage& im)
{
    const int W = im.width(), H = im.height();
    const auto proche = [](QRgb a, QRgb b) { return procheRgb(a, b, 8); };
    return W > 4 && H > 4 && proche(im.pixel(0, 0), kGris) && proche(im.pixel(W - 1, H - 1), kGris) &&
           proche(im.pixel(W / 2, 0), kGris) && proche(im.pixel(0, H / 2), kGris) &&
           proche(im.pixel(W / 2, H / 2), kBlanc) && proche(im.pixel(2, 2), kBlanc);
}

using SortieGraphiqueProjet = Parcours;

TEST_F(SortieGraphiqueProjet, TheChartShownIsSavedAsAPictureAndPrintedOnOnePage)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Sonate.op2.orvalune", ton("ton.wav", 6.0)));
    WinGen& g = WinGen::instance();
    fs::create_directories(fw::SpecialFolder::Desktop().path());
    const QKeySequence exporter(QStringLiteral("Ctrl+G"));

    // The plan shown: the export command is not taken.
    const std::size_t dialogues = fw::DialogService::history().size();
    app().menuBar().triggerShortcut(exporter);
    EXPECT_FALSE(menu("mExporterG")->Enabled());
    EXPECT_EQ(fw::DialogService::history().size(), dialogues);

    menu("mGraphic")->choose();
    ASSERT_TRUE(app().graphique);
    g.inspecteurPages.PopupMenu9.setListIndex(4);
    ASSERT_TRUE(runUntil([&] { return cadreSeul(vueDe(g.cGraphique).convertToFormat(QImage::Format_RGB32)); }, 5s))
        << "the formal diagram's frame on the canvas";

    const fs::path fichier = scratch() / "diagramme";
    // What a movie export killed in that folder left: it goes with this export.
    const fs::path reste = scratch() / ".Sonate.m4v-Ab12Cd.part";
    std::ofstream(reste) << "moitié d'un film";
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichier));
    ASSERT_TRUE(app().menuBar().triggerShortcut(exporter));
    EXPECT_FALSE(fs::exists(reste));
    const fw::DialogRecord* d = fw::DialogService::lastRecord();
    ASSERT_TRUE(d && d->kind == fw::DialogKind::SaveFile);
    EXPECT_EQ(d->suggestedName, QStringLiteral("Sonate"));
    EXPECT_EQ(d->title, QStringLiteral("Exportation"));
    EXPECT_EQ(d->text, QStringLiteral("Choisissez un emplacement pour sauvegarder l'image"));
    const auto pic = fw::Picture::Open(QString::fromStdString(fichier.string()));
    ASSERT_TRUE(pic) << "written under the name as typed";
    EXPECT_EQ(pic->Width(), 1024);
    EXPECT_EQ(pic->Height(), 768);
    EXPECT_TRUE(cadreSeul(pic->toQImage().convertToFormat(QImage::Format_RGB32)));

    const fs::path pdf = scratch() / "diagramme.pdf";
    fw::DialogService::answerNext(fw::DialogAnswer::accept());
    fw::DialogService::answerNext(fw::DialogAnswer::printTo(pdf));
    menu("Mimprimer")->choose();
    std::ifstream f(pdf, std::ios::binary);
    const QString octets = QString::fromLatin1(std::string(std::istreambuf_iterator<char>(f), {}));
    EXPECT_EQ(octets.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
    EXPECT_TRUE(octets.contains(QRegularExpression("/Width\\s+495\\b"))) << "the chart at its print size";
    EXPECT_TRUE(cadreSeul(vueDe(g.cGraphique).convertToFormat(QImage::Format_RGB32))) << "the canvas unchanged";
}

}  // namespace
