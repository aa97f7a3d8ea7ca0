// The Flash and OpenMusic exports as a user runs them: a project made from a 2-second tone through the start
// window, analysed, then the export window's Flash page (a cancelled dialog first, then an export that ends)
// and its OpenMusic page. What they write is read back by other programs: ffprobe for the MP3, xmllint for the
// index, the pictures by their pixels.

#include "export/FlashFixture.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "export/WinExporter.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"

#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ExportFlashProjet : public orvtest::ProgrammeTest {};

QString sortie(const QString& programme, const QStringList& arguments, int* code = nullptr)
{
    QProcess p;
    p.start(programme, arguments);
    // A program that is not there is a failure of the check, never an empty answer taken for a good one.
    if (!p.waitForStarted(30000)) {
        ADD_FAILURE() << programme.toStdString() << " does not start: " << p.errorString().toStdString();
        if (code) *code = -1;
        return {};
    }
    p.waitForFinished(30000);
    if (code) *code = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

TEST_F(ExportFlashProjet, BothExportsOfAnAnalysedProjectReadBackByOtherPrograms)
{
    const fs::path paquet = scratch() / "Sonate.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    ASSERT_NO_FATAL_FAILURE(orvtest::ajouterAnalyse(*app().dbProjet, -1));
    ASSERT_TRUE(gen::checkBox38());
    const int eyeAnno = app().eyeAnno;
    const fs::path bureau = fw::SpecialFolder::Desktop().path();
    fs::create_directories(bureau);

    // A cancelled dialog: nothing written, the display as it was.
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    WinExporter& w = WinExporter::instance();
    w.tbExporter1.item(QStringLiteral("ToolItem5"))->push();
    ASSERT_EQ(w.PagePanel2.Value(), 4);
    fw::DialogService::answerNext(fw::DialogAnswer::cancel());
    w.PushButton20.Push();
    EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, "Sonate");
    EXPECT_TRUE(WinExporter::isOpen());
    EXPECT_TRUE(gen::checkBox38());
    EXPECT_EQ(app().preferences[4], app().preferencePE[0]);

    // Then an export that ends, into a folder whose name has blanks.
    const fs::path dossier = bureau / "Sonate (Flash)";
    w.PopupMenu10.setListIndex(1);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier));
    w.PushButton20.Push();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 120s));
    EXPECT_TRUE(gen::checkBox38());
    EXPECT_EQ(orvtest::info(*app().dbProjet, 47), "true");
    EXPECT_EQ(app().eyeAnno, eyeAnno);

    const fs::path data = dossier / "data";
    for (const char* d : {"annotations", "diapositives", "marqueurs", "sonagramme", "fonctionsA", "fonctionsS"})
        EXPECT_TRUE(fs::is_directory(data / d)) << d;
    int code = 0;
    const QString mp3 = orvtest::q(data / "audio.mp3");
    const QString sonde = sortie(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                                            QStringLiteral("format=duration:stream=codec_name,bit_rate"),
                                                            QStringLiteral("-of"), QStringLiteral("compact"), mp3},
                                 &code);
    EXPECT_EQ(code, 0) << sonde.toStdString();
    EXPECT_TRUE(sonde.contains(QStringLiteral("codec_name=mp3|bit_rate=192000"))) << sonde.toStdString();
    const double duree = sonde.section(QStringLiteral("duration="), 1).toDouble();
    EXPECT_NEAR(duree, 2.0, 0.1) << sonde.toStdString();

    const QString index = orvtest::q(data / "orvalune.xml");
    EXPECT_EQ(sortie(QStringLiteral("xmllint"), {QStringLiteral("--noout"), index}, &code), QString());
    EXPECT_EQ(code, 0);
    QFile f(index);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texte.contains(QStringLiteral("<audio actif=\"true\" fichier=\"data/audio.mp3\" taille=\"%1\"></audio>")
                                   .arg(fs::file_size(data / "audio.mp3"))));
    EXPECT_TRUE(texte.contains(QStringLiteral("<page nombre=\"2\">")));

    // The slides alone, at the frame of the presentation: slide 1 is blue.
    const QImage diapo(orvtest::q(data / "diapositives" / "1.jpg"));
    ASSERT_EQ(diapo.size(), QSize(984, 738));
    EXPECT_TRUE(orvtest::procheRgb(diapo.pixel(122, 211), qRgb(0, 0, 255), 24));
    EXPECT_TRUE(fs::exists(data / "diapositives" / "2.jpg"));

    // The red box of slide 1 where it stands, opaque, on a transparent frame.
    const QImage anno(orvtest::q(data / "annotations" / "10.png"));
    ASSERT_EQ(anno.size(), QSize(984, 738));
    EXPECT_EQ(qAlpha(anno.pixel(122, 211)), 255);
    EXPECT_EQ(qRed(anno.pixel(122, 211)), 255);
    EXPECT_EQ(qAlpha(anno.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(anno.pixel(200, 211)), 0);
    // Without a computed sonogram its boxes are not offered.
    EXPECT_FALSE(fs::exists(data / "annotations" / "20.png"));

    // The marker's triangle: opaque red at its left edge, transparent above its point.
    const QImage marque(orvtest::q(data / "marqueurs" / "4.png"));
    ASSERT_EQ(marque.size(), QSize(12, 22));
    EXPECT_EQ(qAlpha(marque.pixel(1, 11)), 255);
    EXPECT_EQ(qRed(marque.pixel(1, 11)), 255);
    EXPECT_EQ(qAlpha(marque.pixel(11, 1)), 0);
    // Every function on the slides; the sonogram's follow its box, not offered without a computed sonogram.
    for (const char* n : {"1.png", "2.png", "3.png"}) {
        EXPECT_TRUE(fs::exists(data / "fonctionsA" / n)) << n;
        EXPECT_FALSE(fs::exists(data / "fonctionsS" / n)) << n;
    }

    // The OpenMusic list from its own page.
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    WinExporter& v = WinExporter::instance();
    v.tbExporter1.item(QStringLiteral("ToolItem7"))->push();
    ASSERT_EQ(v.PagePanel2.Value(), 6);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Sonate.txt"));
    v.PushButton24.Push();
    EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, "Sonate.txt");
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 20s));
    QFile l(orvtest::q(bureau / "Sonate.txt"));
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    const QByteArray liste = l.readAll();
    EXPECT_TRUE(liste.startsWith("\xEF\xBB\xBF(\n(diapositive \n(1 0 Intro \"\") \n")) << liste.left(80).toStdString();
    EXPECT_TRUE(liste.contains("(2 30.5 \"Mouvement (B)\" \"fond bleu.jpg\") \n"));
    EXPECT_TRUE(liste.endsWith("\t) \n) \n"));
}

}  // namespace
