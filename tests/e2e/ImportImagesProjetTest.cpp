// Pictures brought into a project through the picture import window, end to end: the program starts, a project
// is made from a tone, Edition ▸ Image opens the window, and a PNG (as is on the current slide, then cut into a
// grid on new slides), a 3-page PDF on the existing slides and a folder (under each box combination) are
// imported through its buttons. What the user gets is read back by sqlite3 and ffprobe: the rows, the counter,
// the slides' starts, the stored pictures' sizes; one undo step per import; the slide shows the picture.
// Malformed input (no picture, bad counts, a PDF page that cannot be drawn) says so and changes nothing.

#include "support/DisquePlein.h"
#include "support/PdfFixtures.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "import/WinImage.h"
#include "mainwindow/WinGen.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include "framework/pdf/PdfDocument.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/Menu.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using fw::DialogAnswer;
using fw::DialogService;

class ImportImagesProjet : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        ProgrammeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet()));
        ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
        ASSERT_TRUE(orvtest::runUntil([] { return WinGen::instance().Opacity() >= 1.0; }, 10s));
    }
    fs::path paquet() const { return scratch() / "Images.orvalune"; }

    // The answer of the sqlite3 program on the project's base, rows joined by " ".
    QString sql(const QString& requete) const
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {orvtest::q(paquet() / "base"), requete});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed().replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    // What ffprobe reads of a stored picture: "width x height".
    QString ffprobe(int id) const
    {
        QProcess p;
        p.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0:s=x",
                                            orvtest::q(paquet() / "IMAGES" / (std::to_string(id) + ".pct"))});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static WinImage& ouvrir()
    {
        app().menuBar().Child(QStringLiteral("addimage"))->choose();
        EXPECT_TRUE(WinImage::isOpen());
        return WinImage::instance();
    }
    // Starts the page's import and waits for the run to close the window.
    static void importer(fw::PushButton& demarrer)
    {
        ASSERT_TRUE(demarrer.Enabled());
        orvtest::cliquerSur(demarrer.widget());
        ASSERT_TRUE(orvtest::runUntil([] { return !WinImage::isOpen(); }, 30s));
    }
    fs::path png(const fs::path& p, int w, int h, QRgb gauche, QRgb droite) const
    {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(gauche);
        for (int y = 0; y < h; ++y)
            for (int x = w / 2; x < w; ++x) i.setPixel(x, y, droite);
        EXPECT_TRUE(i.save(orvtest::q(p)));
        return p;
    }
    static bool listeMontre(const QString& nom)
    {
        auto* l = WinGen::instance().inspecteurObjets.c<fw::ListBox>("ListBox3");
        for (int r = 0; l && r < l->ListCount(); ++r)
            if (l->List(r) == QStringLiteral("     ") + nom) return true;
        return false;
    }
};

TEST_F(ImportImagesProjet, APictureAsIsThenCutIntoAGridThenPdfPagesOntoTheSlides)
{
    App& a = app();
    WinGen& g = WinGen::instance();
    const fs::path vue = png(scratch() / "vue.png", 3000, 1000, qRgb(220, 20, 20), qRgb(20, 20, 220));
    const int h0 = a.historiquePosition;

    // As is, on the current slide.
    WinImage& w = ouvrir();
    DialogService::answerNext(DialogAnswer::choosePath(vue));
    orvtest::cliquerSur(w.PushButton1.widget());
    ASSERT_NO_FATAL_FAILURE(importer(w.PushButton3));
    EXPECT_EQ(sql("select id||'|'||nom||'|'||largeur||'|'||hauteur||'|'||fond from images"), "1|vue.png|1448|482|1");
    EXPECT_EQ(ffprobe(1), "1448x482");
    EXPECT_EQ(sql("select image||' '||imageVisible||' '||imageX||' '||imageY||' '||imageW||'x'||imageH||' '||imageWo||"
                  "'x'||imageHo from diapositives where id=1"),
              "1 1 0 0 1448x482 1448x482");
    EXPECT_EQ(sql("select valeur from info where id=9"), "1");
    EXPECT_EQ(a.historiquePosition, h0 + 1);
    EXPECT_TRUE(listeMontre(QStringLiteral("vue.png")));
    // The plan shows it: the red half at the slide's corner.
    g.redessincPlan = true;
    EXPECT_GT(orvtest::pixelsProches(g.cPlan, qRgb(220, 20, 20), 0, 0, 200, 100), 1000);

    // Cut into 3 by 2, each piece on a new slide after the latest one (the sound lasts 2 s).
    WinImage& w2 = ouvrir();
    DialogService::answerNext(DialogAnswer::choosePath(vue));
    orvtest::cliquerSur(w2.PushButton1.widget());
    w2.RadioButton2.setValue(true);
    w2.EditField1.setText(QStringLiteral("3"));
    w2.EditField2.setText(QStringLiteral("2"));
    w2.CheckBox2.setValue(false);
    ASSERT_NO_FATAL_FAILURE(importer(w2.PushButton3));
    EXPECT_EQ(sql("select nom||':'||largeur||'x'||hauteur from images where id>1 order by id"),
              "vue.png 0-0:1000x500 vue.png 0-1:1000x500 vue.png 0-2:1000x500 vue.png 1-0:1000x500 "
              "vue.png 1-1:1000x500 vue.png 1-2:1000x500");
    EXPECT_EQ(ffprobe(7), "1000x500");
    EXPECT_EQ(sql("select image||'@'||round(debut,4) from diapositives order by debut"),
              "1@0.0 2@0.2857 3@0.5714 4@0.8571 5@1.1429 6@1.4286 7@1.7143");
    EXPECT_EQ(sql("select valeur from info where id=9"), "8") << "one past the last piece";
    EXPECT_EQ(a.historiquePosition, h0 + 2) << "one undo step for the six slides";

    // Three PDF pages onto the first three slides by start.
    const fs::path pdf = scratch() / "trois.pdf";
    ASSERT_TRUE(orvtest::ecrirePdf(pdf, {{595.276, 841.89}, {842, 595}, {300, 200}}));
    WinImage& w3 = ouvrir();
    w3.tbImage1.Item(3)->push();
    DialogService::answerNext(DialogAnswer::choosePath(pdf));
    orvtest::cliquerSur(w3.PushButton8.widget());
    ASSERT_NO_FATAL_FAILURE(importer(w3.PushButton12));
    EXPECT_EQ(sql("select id||':'||nom||':'||largeur||'x'||hauteur from images where id>8 order by id"),
              "9:trois.pdf 1:1023x1448 10:trois.pdf 2:1448x1023 11:trois.pdf 3:1200x800");
    EXPECT_EQ(ffprobe(9), "1023x1448");
    EXPECT_EQ(ffprobe(11), "1200x800");
    EXPECT_EQ(sql("select image from diapositives order by debut"), "9 10 11 4 5 6 7");
    EXPECT_EQ(sql("select count(*) from diapositives"), "7") << "no slide made";
    EXPECT_EQ(sql("select valeur from info where id=9"), "12");
    EXPECT_EQ(a.historiquePosition, h0 + 3);

    // One undo takes the whole PDF import back.
    a.menuBar().Child(QStringLiteral("Mannuler"))->choose();
    EXPECT_EQ(sql("select image from diapositives order by debut"), "1 2 3 4 5 6 7");
}

TEST_F(ImportImagesProjet, WhatCannotBeImportedSaysWhyAndChangesNothing)
{
    const QString avant = sql("select count(*) from images") + sql("select valeur from info where id=9") +
                          sql("select group_concat(image) from diapositives");
    const fs::path vue = png(scratch() / "vue.png", 300, 100, qRgb(220, 20, 20), qRgb(20, 20, 220));

    // Counts that cannot cut the picture.
    WinImage& w = ouvrir();
    DialogService::answerNext(DialogAnswer::choosePath(vue));
    orvtest::cliquerSur(w.PushButton1.widget());
    w.RadioButton2.setValue(true);
    w.EditField1.setText(QStringLiteral("0"));
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    ASSERT_NO_FATAL_FAILURE(importer(w.PushButton3));
    ASSERT_TRUE(DialogService::lastRecord());
    EXPECT_TRUE(DialogService::lastRecord()->text.contains(tradErreurs::TgrilleInvalide().arg(300).arg(100)))
        << DialogService::lastRecord()->text.toStdString();
    EXPECT_TRUE(DialogService::lastRecord()->text.startsWith(tradErreurs::TimportImpossible()));

    // The chosen picture gone before the start.
    WinImage& w2 = ouvrir();
    DialogService::answerNext(DialogAnswer::choosePath(vue));
    orvtest::cliquerSur(w2.PushButton1.widget());
    fs::remove(vue);
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    ASSERT_NO_FATAL_FAILURE(importer(w2.PushButton3));
    EXPECT_TRUE(DialogService::lastRecord()->text.contains(tradErreurs::Tintrouvable()));

    // A PDF whose second page is too small to draw: nothing of its first page stays.
    const fs::path pdf = scratch() / "mince.pdf";
    {
        QFile f(orvtest::q(pdf));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                "2 0 obj<</Type/Pages/Kids[3 0 R 4 0 R 5 0 R]/Count 3>>endobj\n"
                "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]>>endobj\n"
                "4 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 0.1 300]>>endobj\n"
                "5 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]>>endobj\n"
                "trailer<</Root 1 0 R>>\n%%EOF\n");
    }
    WinImage& w3 = ouvrir();
    w3.tbImage1.Item(3)->push();
    DialogService::answerNext(DialogAnswer::choosePath(pdf));
    orvtest::cliquerSur(w3.PushButton8.widget());
    ASSERT_TRUE(w3.pdf);
    ASSERT_EQ(w3.pdf->PageCount(), 3);
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    ASSERT_NO_FATAL_FAILURE(importer(w3.PushButton12));
    EXPECT_TRUE(DialogService::lastRecord()->text.contains(tradErreurs::TpageIllisible().arg(2)));
    EXPECT_EQ(sql("select count(*) from images") + sql("select valeur from info where id=9") +
                  sql("select group_concat(image) from diapositives"),
              avant);
    EXPECT_TRUE(fs::is_empty(paquet() / "IMAGES"));
}

TEST_F(ImportImagesProjet, AFolderUnderEachBoxCombination)
{
    // Two pictures, a text, a sub-folder with a picture, and a link to a picture beside the folder.
    const fs::path d = scratch() / "photos";
    fs::create_directories(d / "d-sous-dossier");
    png(d / "a-rouge.png", 2000, 1000, qRgb(220, 20, 20), qRgb(220, 20, 20));
    {
        QImage j(640, 480, QImage::Format_RGB32);
        j.fill(qRgb(20, 160, 20));
        ASSERT_TRUE(j.save(orvtest::q(d / "b-vert.jpg"), "JPEG"));
        QFile t(orvtest::q(d / "c-notes.txt"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("du texte");
    }
    png(d / "d-sous-dossier" / "cachee.png", 50, 50, qRgb(0, 0, 0), qRgb(0, 0, 0));
    png(scratch() / "ailleurs.png", 64, 48, qRgb(20, 20, 220), qRgb(20, 20, 220));
    fs::create_symlink(scratch() / "ailleurs.png", d / "e-lien.png");

    struct Cas {
        bool placer, existantes;
        QString images, diapos, compteur;
    };
    // Each case on the project as the one before left it; the sound lasts 2 s.
    const Cas cas[] = {
        {false, true, "1:a-rouge.png:1448x724 2:b-vert.jpg:640x480 3:e-lien.png:64x48", "0@0.0", "4"},
        {true, false, "5:a-rouge.png:1448x724 6:b-vert.jpg:640x480 7:e-lien.png:64x48", "0@0.0 5@0.5 6@1.0 7@1.5", "8"},
        {true, true, "9:a-rouge.png:1448x724 10:b-vert.jpg:640x480 11:e-lien.png:64x48", "9@0.0 10@0.5 11@1.0 7@1.5",
         "12"},
    };
    int h = app().historiquePosition;
    for (const Cas& c : cas) {
        WinImage& w = ouvrir();
        w.tbImage1.Item(1)->push();
        DialogService::answerNext(DialogAnswer::choosePath(d));
        orvtest::cliquerSur(w.PushButton2.widget());
        w.CheckBox3.setValue(c.placer);
        w.CheckBox4.setValue(c.existantes);
        ASSERT_NO_FATAL_FAILURE(importer(w.PushButton10));
        const QString premier = c.images.section(QLatin1Char(':'), 0, 0);
        EXPECT_EQ(sql("select id||':'||nom||':'||largeur||'x'||hauteur from images where id>=" + premier + " order by id"),
                  c.images);
        EXPECT_EQ(sql("select image||'@'||round(debut,4) from diapositives order by debut"), c.diapos);
        EXPECT_EQ(sql("select valeur from info where id=9"), c.compteur);
        EXPECT_EQ(app().historiquePosition, ++h);
    }
    EXPECT_EQ(ffprobe(9), "1448x724");
    EXPECT_EQ(ffprobe(10), "640x480");
}

// A grid of many pieces is asked about with its count; refused, nothing runs and the window stays.
TEST_F(ImportImagesProjet, ALongGridIsAskedAboutWithItsCount)
{
    const fs::path vue = png(scratch() / "vue.png", 1000, 1000, qRgb(220, 20, 20), qRgb(20, 20, 220));
    const QString avant = sql("select count(*) from images") + sql("select valeur from info where id=9");
    WinImage& w = ouvrir();
    DialogService::answerNext(DialogAnswer::choosePath(vue));
    orvtest::cliquerSur(w.PushButton1.widget());
    w.RadioButton2.setValue(true);
    w.EditField1.setText(QStringLiteral("999"));
    w.EditField2.setText(QStringLiteral("999"));
    DialogService::answerNext(DialogAnswer::pressButton(7));
    orvtest::cliquerSur(w.PushButton3.widget());
    ASSERT_TRUE(orvtest::runUntil([] { return DialogService::pendingAnswers() == 0 && WinImage::instance().timportIMG.State() == fw::Thread::NotRunning; }, 10s));
    ASSERT_TRUE(DialogService::lastRecord());
    EXPECT_EQ(DialogService::lastRecord()->text, tradErreurs::TgrilleLongue().arg(998001));
    EXPECT_TRUE(WinImage::isOpen()) << "the window stays for other counts";
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_EQ(sql("select count(*) from images") + sql("select valeur from info where id=9"), avant);

    // Agreed: the run goes (20 by 20 of a 40-pixel picture), no slide asked for.
    const fs::path petite = png(scratch() / "petite.png", 40, 40, qRgb(220, 20, 20), qRgb(20, 20, 220));
    DialogService::answerNext(DialogAnswer::choosePath(petite));
    orvtest::cliquerSur(w.PushButton1.widget());
    w.EditField1.setText(QStringLiteral("20"));
    w.EditField2.setText(QStringLiteral("20"));
    w.CheckBox1.setValue(false);
    DialogService::answerNext(DialogAnswer::pressButton(6));
    ASSERT_NO_FATAL_FAILURE(importer(w.PushButton3));
    EXPECT_EQ(DialogService::lastRecord()->text, tradErreurs::TgrilleLongue().arg(400));
    EXPECT_EQ(sql("select count(*)||' '||min(largeur)||'x'||min(hauteur) from images"), "400 2x2");
}

// A PDF whose pages do not draw (their contents damaged) is refused naming the document and the page; a range
// that runs backwards is said before anything is written.
TEST_F(ImportImagesProjet, ADamagedPdfAndABackwardRangeSayWhyAndWriteNothing)
{
    const QString avant = sql("select count(*) from images") + sql("select valeur from info where id=9") +
                          sql("select group_concat(image) from diapositives");
    const fs::path pdf = scratch() / "abime.pdf";
    ASSERT_TRUE(orvtest::ecrirePdf(pdf, {{300, 200}, {300, 200}, {300, 200}, {300, 200}}));
    const fs::path sain = scratch() / "sain.pdf";
    fs::copy_file(pdf, sain);
    // Every page after the first damaged.
    ASSERT_GE(orvtest::abimerFlux(pdf), 4);
    ASSERT_TRUE(fw::PdfDocument::Open(orvtest::q(pdf)));

    WinImage& w = ouvrir();
    w.tbImage1.Item(3)->push();
    DialogService::answerNext(DialogAnswer::choosePath(pdf));
    orvtest::cliquerSur(w.PushButton8.widget());
    ASSERT_TRUE(w.pdf);
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    ASSERT_NO_FATAL_FAILURE(importer(w.PushButton12));
    const QString texte = DialogService::lastRecord()->text;
    EXPECT_TRUE(texte.contains(tradErreurs::TpageNonDessinee().arg(2))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(orvtest::q(pdf))) << "the document is named";
    EXPECT_EQ(sql("select count(*) from images") + sql("select valeur from info where id=9") +
                  sql("select group_concat(image) from diapositives"),
              avant);

    // From page 4 to page 2 of a sound document: said, the window stays, nothing is written.
    WinImage& w2 = ouvrir();
    w2.tbImage1.Item(3)->push();
    DialogService::answerNext(DialogAnswer::choosePath(sain));
    orvtest::cliquerSur(w2.PushButton8.widget());
    w2.RadioButton4.setValue(true);
    w2.PopupMenu2.setListIndex(1);
    w2.PopupMenu1.setListIndex(3);
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    orvtest::cliquerSur(w2.PushButton12.widget());
    ASSERT_TRUE(orvtest::runUntil([] { return DialogService::pendingAnswers() == 0 && WinImage::instance().tImportPDF.State() == fw::Thread::NotRunning; }, 10s));
    ASSERT_TRUE(DialogService::lastRecord());
    EXPECT_EQ(DialogService::lastRecord()->text,
              erreurs::message(tradErreurs::TimportImpossible(), fw::FolderItem(sain), tradErreurs::TplageVide().arg(4).arg(2)));
    EXPECT_TRUE(WinImage::isOpen());
    EXPECT_EQ(w2.PagePanel1.Value(), 3);
    EXPECT_EQ(sql("select count(*) from images") + sql("select valeur from info where id=9") +
                  sql("select group_concat(image) from diapositives"),
              avant);

    // A disk that fills (a file size limit stands in for it): the file that could not be written is named with
    // that reason, not the document it came from.
    w2.RadioButton3.setValue(true);
    bool fini = false;
    {
        orvtest::DisquePlein plein(2000);
        ASSERT_TRUE(plein.ok());
        DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
        orvtest::cliquerSur(w2.PushButton12.widget());
        fini = orvtest::runUntil([] { return !WinImage::isOpen(); }, 30s);
    }
    ASSERT_TRUE(fini);
    const QString plein = DialogService::lastRecord()->text;
    EXPECT_TRUE(plein.endsWith(tradErreurs::TdisquePlein())) << plein.toStdString();
    EXPECT_FALSE(plein.contains(orvtest::q(sain))) << plein.toStdString();
    EXPECT_TRUE(plein.contains(orvtest::q(paquet()))) << "a file of the project";
    EXPECT_EQ(sql("select count(*) from images") + sql("select valeur from info where id=9") +
                  sql("select group_concat(image) from diapositives"),
              avant);
}

// A score with 300 bytes changed in its middle: page 5 draws with the reader's complaints, having lost part of
// its notes and clefs. The user is asked, with the document and the page named, and gets what the answer says:
// nothing, the other pages without it, or every page with page 5 as it was drawn.
TEST_F(ImportImagesProjet, APdfDamagedInItsMiddleNamesThePageAndImportsItAsTheUserChooses)
{
    const fs::path pdf = scratch() / "partition.pdf";
    ASSERT_TRUE(orvtest::ecrirePartition(pdf, 9));
    ASSERT_TRUE(orvtest::abimerMilieu(pdf));
    // What a page of the score holds in ink when whole, and what the damaged page kept (at the stored size).
    const auto encre = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
        return n;
    };

    struct Cas {
        QString bouton;
        std::vector<int> pages;  // imported, in id order
        // The box shown for real, over the import window, and answered with Return (its default button).
        bool reelle = false;
    };
    const Cas cas[] = {
        {tradGeneral::Tannuler(), {}},
        {tradErreurs::TsansLaPage(), {1, 2, 3, 4, 6, 7, 8, 9}},
        {tradErreurs::TpageTelleQuelle(), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {tradErreurs::TsansLaPage(), {1, 2, 3, 4, 6, 7, 8, 9}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton.toStdString() + (c.reelle ? " (shown)" : ""));
        const int premier = sql("select valeur from info where id=9").toInt() + 1;
        const int diapos = sql("select count(*) from diapositives").toInt(), h = app().historiquePosition;
        WinImage& w = ouvrir();
        w.tbImage1.Item(3)->push();
        DialogService::answerNext(DialogAnswer::choosePath(pdf));
        orvtest::cliquerSur(w.PushButton8.widget());
        w.CheckBox7.setValue(true);
        w.CheckBox8.setValue(false);
        auto vue = std::make_shared<bool>(false);
        auto auDessusDe = std::make_shared<bool>(false);
        // Test mode comes back whatever the run does.
        struct ModeDeTest {
            ~ModeDeTest() { DialogService::setTestMode(std::nullopt); }
        };
        std::optional<ModeDeTest> garde;
        if (c.reelle) {
            garde.emplace();
            DialogService::setTestMode(false);
            const QString attendu = tradErreurs::TpageAbimee().arg(5);
            orvtest::quand(
                [attendu] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    return box && box->isVisible() && box->text().startsWith(attendu);
                },
                [vue, auDessusDe, &w] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    *vue = true;
                    const QWindow* dessus = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
                    *auDessusDe = dessus && dessus == w.widget()->window()->windowHandle();
                    orvtest::touche(box, Qt::Key_Return);
                },
                30s);
        } else {
            DialogService::answerNext(DialogAnswer::pressCaption(c.bouton));
        }
        ASSERT_NO_FATAL_FAILURE(importer(w.PushButton12));
        garde.reset();
        if (c.reelle) {
            EXPECT_TRUE(*vue) << "the question was shown";
            EXPECT_TRUE(*auDessusDe) << "over the import window";
        }

        // The question is the last word: the document and the page named, three ways out.
        const fw::DialogRecord* q = DialogService::lastRecord();
        ASSERT_TRUE(q);
        EXPECT_EQ(q->text, erreurs::message(tradErreurs::TpageAbimee().arg(5), fw::FolderItem(pdf), QString()));
        EXPECT_EQ(q->explanation, tradErreurs::TimporterPageAbimee());
        EXPECT_EQ(q->buttons, QStringList({tradErreurs::TsansLaPage(), tradErreurs::TpageTelleQuelle(),
                                           tradGeneral::Tannuler()}));

        QStringList noms;
        for (int p : c.pages) noms << QStringLiteral("partition.pdf %1").arg(p);
        EXPECT_EQ(sql(QStringLiteral("select nom from images where id>=%1 order by id").arg(premier)), noms.join(' '));
        EXPECT_EQ(sql("select count(*) from diapositives").toInt(), diapos + int(c.pages.size()));
        EXPECT_EQ(app().historiquePosition, h + (c.pages.empty() ? 0 : 1));
        // Every picture row has its file, and only they: the page left out leaves none behind.
        int fichiers = 0;
        for (const auto& e : fs::directory_iterator(paquet() / "IMAGES")) fichiers += e.is_regular_file();
        EXPECT_EQ(QString::number(fichiers), sql("select count(*) from images"));
        if (c.pages.size() == 9) {
            // Page 5 as it was drawn: its first staves, not the rest.
            const QImage page4(orvtest::q(paquet() / "IMAGES" / (std::to_string(premier + 3) + ".pct")));
            const QImage page5(orvtest::q(paquet() / "IMAGES" / (std::to_string(premier + 4) + ".pct")));
            ASSERT_EQ(page5.size(), QSize(1023, 1448));
            EXPECT_GT(encre(page5), 0);
            EXPECT_LT(encre(page5), encre(page4) * 9 / 10);
        } else if (c.pages.size() == 8) {
            EXPECT_EQ(sql(QStringLiteral("select count(*) from images where id=%1").arg(premier + 4)), "0");
        }
    }
}

// A folder with nothing in it that is a picture is said, naming it; nothing is written and the window stays
// for another folder.
TEST_F(ImportImagesProjet, AFolderWithNoPictureSaysSoAndTheWindowStays)
{
    const fs::path vide = scratch() / "vide", textes = scratch() / "textes";
    fs::create_directories(vide);
    fs::create_directories(textes / "sous-dossier");
    {
        QFile t(orvtest::q(textes / "notes.txt"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("du texte");
    }
    png(textes / "sous-dossier" / "cachee.png", 50, 50, qRgb(0, 0, 0), qRgb(0, 0, 0));
    const QString avant = sql("select count(*) from images") + sql("select valeur from info where id=9") +
                          sql("select group_concat(image) from diapositives");
    const int h = app().historiquePosition;

    WinImage& w = ouvrir();
    w.tbImage1.Item(1)->push();
    for (const fs::path& d : {vide, textes}) {
        SCOPED_TRACE(d.string());
        DialogService::answerNext(DialogAnswer::choosePath(d));
        orvtest::cliquerSur(w.PushButton2.widget());
        DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
        ASSERT_TRUE(w.PushButton10.Enabled());
        orvtest::cliquerSur(w.PushButton10.widget());
        ASSERT_TRUE(orvtest::runUntil([&] {
            return DialogService::pendingAnswers() == 0 && w.timportIMGS.State() == fw::Thread::NotRunning;
        }, 10s));
        ASSERT_TRUE(DialogService::lastRecord());
        EXPECT_EQ(DialogService::lastRecord()->text,
                  erreurs::message(tradErreurs::TimportImpossible(), fw::FolderItem(d), tradErreurs::TdossierSansImage()));
        ASSERT_TRUE(WinImage::isOpen());
        EXPECT_EQ(w.PagePanel1.Value(), 1);
        EXPECT_TRUE(w.tbImage1.widget()->isVisible());
    }
    EXPECT_EQ(sql("select count(*) from images") + sql("select valeur from info where id=9") +
                  sql("select group_concat(image) from diapositives"),
              avant);
    EXPECT_EQ(app().historiquePosition, h);

    // A folder whose only picture does not read (a text named d.png): nothing comes in, which is said with
    // the file and why, and the window stays for another folder.
    const fs::path faux = scratch() / "faux";
    fs::create_directories(faux);
    {
        QFile t(orvtest::q(faux / "d.png"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("du texte");
    }
    DialogService::answerNext(DialogAnswer::choosePath(faux));
    orvtest::cliquerSur(w.PushButton2.widget());
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    orvtest::cliquerSur(w.PushButton10.widget());
    ASSERT_TRUE(orvtest::runUntil(
        [&] {
            return DialogService::lastRecord() &&
                   DialogService::lastRecord()->text.contains(tradErreurs::TaucuneImageLue()) &&
                   w.timportIMGS.State() == fw::Thread::NotRunning;
        },
        10s));
    EXPECT_EQ(DialogService::lastRecord()->text,
              erreurs::message(tradErreurs::TimportImpossible(), fw::FolderItem(faux), tradErreurs::TaucuneImageLue()) +
                  erreurs::message(QString(), fw::FolderItem(faux / "d.png"), tradErreurs::TpasUneImage()));
    ASSERT_TRUE(WinImage::isOpen());
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.PagePanel1.Value(), 1);
    EXPECT_TRUE(w.tbImage1.widget()->isVisible());
    EXPECT_TRUE(w.PushButton10.Enabled());
    EXPECT_EQ(sql("select count(*) from images"), avant.left(1));
    EXPECT_EQ(app().historiquePosition, h);

    // Another folder from the same window imports.
    fs::create_directories(scratch() / "photos");
    png(scratch() / "photos" / "rouge.png", 64, 48, qRgb(220, 20, 20), qRgb(220, 20, 20));
    DialogService::answerNext(DialogAnswer::choosePath(scratch() / "photos"));
    orvtest::cliquerSur(w.PushButton2.widget());
    w.CheckBox3.setValue(false);
    ASSERT_NO_FATAL_FAILURE(importer(w.PushButton10));
    EXPECT_EQ(sql("select nom from images"), "rouge.png");
}

// A folder's pictures that do not decode or are too large are named after the import, and the new slides
// share the time among the pictures imported alone.
TEST_F(ImportImagesProjet, AFolderNamesWhatItLeftOutAndSharesTheTimeAmongWhatItImported)
{
    const fs::path d = scratch() / "photos";
    fs::create_directories(d);
    png(d / "a-rouge.png", 64, 48, qRgb(220, 20, 20), qRgb(220, 20, 20));
    orvtest::writePngHeader(d / "b-enorme.png", 60000, 50000);
    {
        QFile t(orvtest::q(d / "c-abimee.jpg"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("\xFF\xD8\xFF\xE0 pas la suite d'un JPEG");
        QFile n(orvtest::q(d / "d-notes.txt"));
        ASSERT_TRUE(n.open(QIODevice::WriteOnly));
        n.write("du texte");
    }
    png(d / "e-bleu.png", 64, 48, qRgb(20, 20, 220), qRgb(20, 20, 220));
    // Its pixels past its palette, which the toolkit's reader would fill in: damaged, named as the others, however
    // else it is written (the program's reader leaving it to the toolkit's).
    ASSERT_NO_FATAL_FAILURE(orvtest::writePngPastItsPalette(d / "f-hors-palette.png", 64, 48));
    const std::pair<const char*, orvtest::PngEnPlus> variantes[] = {
        {"g-fenetre.png", orvtest::PngEnPlus::Fenetre1Ko},
        {"h-texte.png", orvtest::PngEnPlus::TexteCrcFaux},
        {"i-apres-flux.png", orvtest::PngEnPlus::OctetsApresFlux},
    };
    for (const auto& [nom, enPlus] : variantes)
        ASSERT_NO_FATAL_FAILURE(orvtest::writePngPastItsPalette(d / nom, 24, 16, enPlus));

    WinImage& w = ouvrir();
    w.tbImage1.Item(1)->push();
    DialogService::answerNext(DialogAnswer::choosePath(d));
    orvtest::cliquerSur(w.PushButton2.widget());
    w.CheckBox3.setValue(true);
    w.CheckBox4.setValue(false);
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    ASSERT_NO_FATAL_FAILURE(importer(w.PushButton10));
    EXPECT_EQ(sql("select nom from images order by id"), "a-rouge.png e-bleu.png");
    // Two pictures share the 2 s after the slide at 0: one at a third, one at two thirds.
    EXPECT_EQ(sql("select image||'@'||round(debut,4) from diapositives order by debut"), "0@0.0 1@0.6667 2@1.3333");
    const QString texte = DialogService::lastRecord()->text;
    EXPECT_TRUE(texte.startsWith(tradErreurs::TfichiersIgnores())) << texte.toStdString();
    EXPECT_TRUE(texte.contains(erreurs::message(QString(), fw::FolderItem(d / "b-enorme.png"),
                                                tradErreurs::TimageTropGrande().arg(60000).arg(50000))))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(erreurs::message(QString(), fw::FolderItem(d / "c-abimee.jpg"), tradErreurs::TpasUneImage())));
    for (const char* nom : {"f-hors-palette.png", "g-fenetre.png", "h-texte.png", "i-apres-flux.png"})
        EXPECT_TRUE(texte.contains(erreurs::message(QString(), fw::FolderItem(d / nom), tradErreurs::TpasUneImage())))
            << nom << "\n" << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("d-notes.txt"))) << "what is no picture is passed over quietly";
}

}  // namespace
