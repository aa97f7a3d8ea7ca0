// The picture import window on its own: its design state, the option handlers, the page switch forgetting the
// source, the choosers (a picture, a folder, a PDF document, refusals), the previews' fit and placing, and the
// iPhoto page's library, album list and choice.

#include "support/PdfFixtures.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "import/WinImage.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "texts/tradWinImage.h"

#include "framework/graphics/Picture.h"
#include "framework/pdf/PdfDocument.h"
#include "framework/ui/Dialogs.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using fw::DialogAnswer;
using fw::DialogService;

// Drives one real import window over an open project, pressing its controls and reading back its
// fields, canvases, message boxes and the project's database. Each test starts with the window
// shown on page 0 and finds it through w(). Answers to dialogs are queued before the press that
// opens them, in the order the dialogs will come. Several tests paint a canvas before they read
// page numbers or button states, so the calls to vue() are steps of the test and not just a way to
// get pixels.
class WinImageFenetre : public orvtest::AppDemarreeTest {
protected:
    // The base comes first because the project is made in its scratch folder. If connecting the
    // project fails fatally, the macro returns before the window is shown and gtest skips the test
    // body but still runs TearDown.
    void SetUp() override
    {
        AppDemarreeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::connecterProjetEssai(scratch() / "Essai.orvalune"));
        WinImage::instance().Show();
    }
    void TearDown() override
    {
        // isOpen() is asked first because instance() makes a window when there is none, so closing
        // without the test would open one just to close it.
        if (WinImage::isOpen()) WinImage::instance().Close();
        EXPECT_TRUE(orvtest::runPosted());
        // Checked after the posted work has run, so a dialog raised by the closing of the window
        // counts too.
        EXPECT_EQ(DialogService::unansweredCount(), 0);
        // The pointer is tested because TearDown also runs after a SetUp that stopped before a
        // project was connected.
        if (app().dbProjet) app().dbProjet->Close();
        AppDemarreeTest::TearDown();
    }
    static WinImage& w() { return WinImage::instance(); }
    // Writes a PNG of one colour, or of two halves when droite is given. The default 0 can stand
    // for "no second colour" because qRgb sets the alpha bits: even black, qRgb(0, 0, 0), is not
    // 0.
    fs::path png(const char* nom, int largeur, int hauteur, QRgb gauche, QRgb droite = 0)
    {
        QImage i(largeur, hauteur, QImage::Format_RGB32);
        i.fill(gauche);
        // The right half starts at largeur / 2, so a width of 1024 gives gauche in columns 0 to
        // 511 and droite in 512 to 1023.
        if (droite)
            for (int y = 0; y < hauteur; ++y)
                for (int x = largeur / 2; x < largeur; ++x) i.setPixel(x, y, droite);
        const fs::path p = scratch() / nom;
        EXPECT_TRUE(i.save(QString::fromStdString(p.string()), "PNG"));
        return p;
    }
    // Writes the bytes as they are, whatever the extension says, which is how a "png" of plain
    // text is made. The QFile closes when the method returns, so the content is on disk before the
    // window opens the file.
    fs::path fichier(const char* nom, const QByteArray& contenu)
    {
        const fs::path p = scratch() / nom;
        QFile f(QString::fromStdString(p.string()));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return p;
    }
    // What a canvas paints, as a picture of its size.
    static QImage vue(fw::Canvas& c)
    {
        // The canvas is drawn into a picture of exactly its own size, so pixel coordinates in the
        // tests are canvas coordinates.
        fw::Picture pic(c.Width(), c.Height(), 32);
        c.DrawInto(pic.Graphics(), 0, 0);
        // Drawing has to be ended before the picture is read back on the next line.
        pic.Graphics().end();
        // In Format_RGB32 each pixel reads back with full alpha, as the qRgb values it is compared
        // with have.
        return pic.toQImage().convertToFormat(QImage::Format_RGB32);
    }
    // The margin of 12 absorbs small shifts from scaling and drawing, while red 250,0,0 and white
    // stay far apart.
    static bool proche(QRgb a, QRgb b) { return orvtest::procheRgb(a, b, 12); }
    // The rows of the column x of a picture that are near c: first and last.
    static std::pair<int, int> etendue(const QImage& img, int x, QRgb c)
    {
        // -1 in both means no row matched; the tests read .first == -1 as "this colour is not
        // drawn here".
        int premier = -1, dernier = -1;
        for (int y = 0; y < img.height(); ++y)
            if (proche(img.pixel(x, y), c)) {
                // The first match is kept and the last one overwritten, so only the two ends are
                // reported: matches in rows 3 and 9 alone would give (3, 9).
                if (premier < 0) premier = y;
                dernier = y;
            }
        return {premier, dernier};
    }
    // For choices that end without a message. It queues one answer only, so the refusals below
    // queue their two by hand.
    static void choisir(fw::PushButton& b, const fs::path& p)
    {
        // Queued before the push, since the dialog is opened and answered while Push() runs.
        DialogService::answerNext(DialogAnswer::choosePath(p));
        b.Push();
    }
    static void message(const QString& attendu)
    {
        // Guards the dereference below. A failed ASSERT leaves this helper only; the calling test
        // goes on.
        ASSERT_TRUE(DialogService::lastRecord());
        EXPECT_EQ(DialogService::lastRecord()->text, attendu);
    }
};

TEST_F(WinImageFenetre, OpensOnItsFirstPageInItsDesignStateAndTheOptionsFollowTheirButtons)
{
    EXPECT_EQ(w().Title(), "Importer");
    EXPECT_EQ(w().Width(), 850);
    EXPECT_EQ(w().Height(), 593);
    EXPECT_EQ(w().PagePanel1.Value(), 0);
    EXPECT_TRUE(w().RadioButton1.Value());
    EXPECT_EQ(w().EditField1.Text(), "2");
    EXPECT_EQ(w().EditField2.Text(), "1");
    // RadioButton1 is on, so the fields that belong to RadioButton2 are off, and PushButton3 waits
    // for a source. The casts give the braced list a single element type; the name tells which
    // control failed.
    for (fw::Control* c : {(fw::Control*)&w().EditField1, (fw::Control*)&w().EditField2,
                           (fw::Control*)&w().StaticText1, (fw::Control*)&w().PushButton3})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_TRUE(w().CheckBox1.Value());
    EXPECT_TRUE(w().CheckBox2.Value());
    EXPECT_FALSE(w().GroupBox5.Enabled());
    EXPECT_TRUE(w().PushButton8.Enabled()) << "the PDF chooser works while its group waits for a document";

    w().RadioButton2.setValue(true);
    EXPECT_TRUE(w().EditField1.Enabled());
    EXPECT_TRUE(w().StaticText2.Enabled());
    w().RadioButton1.setValue(true);
    EXPECT_FALSE(w().EditField1.Enabled());
    // Going back disables the field but leaves its text, so the count is there again when
    // RadioButton2 is chosen next.
    EXPECT_EQ(w().EditField1.Text(), "2");
    w().RadioButton6.setValue(true);
    EXPECT_TRUE(w().EditField4.Enabled());
    w().RadioButton4.setValue(true);
    EXPECT_TRUE(w().PopupMenu1.Enabled());
    EXPECT_TRUE(w().StaticText6.Enabled());
    w().RadioButton3.setValue(true);
    EXPECT_FALSE(w().PopupMenu2.Enabled());

    // The page switch: each item its page, and every switch forgets the chosen source.
    choisir(w().PushButton1, png("a.png", 40, 30, qRgb(250, 0, 0)));
    EXPECT_TRUE(w().PushButton3.Enabled());
    // Leaving for page 1 and coming back shows that the source is dropped by the switch itself:
    // page 0 returns with its option texts, but without f and with its start button off.
    w().tbImage1.Item(1)->push();
    EXPECT_EQ(w().PagePanel1.Value(), 1);
    w().tbImage1.Item(0)->push();
    EXPECT_EQ(w().PagePanel1.Value(), 0);
    EXPECT_FALSE(w().f.IsValid());
    EXPECT_FALSE(w().PushButton3.Enabled());
    EXPECT_EQ(w().EditField1.Text(), "2");
    w().tbImage1.Item(3)->push();
    EXPECT_EQ(w().PagePanel1.Value(), 3);

    // Cancel closes the window; the next opening is a new one.
    w().PushButton11.Push();
    // The window may go only once the event loop has run, hence the wait.
    EXPECT_TRUE(orvtest::runUntil([] { return !WinImage::isOpen(); }));
    // The closed window stood on page 3, so a 0 here can only come from a new one. TearDown closes
    // it.
    EXPECT_EQ(WinImage::instance().PagePanel1.Value(), 0);
}

TEST_F(WinImageFenetre, ThePicturePreviewFitsThePictureOrItsTopLeftPiece)
{
    choisir(w().PushButton1, png("a.png", 1024, 768, qRgb(250, 0, 0), qRgb(0, 0, 250)));
    ASSERT_TRUE(w().PushButton3.Enabled());
    EXPECT_EQ(w().type, 1);
    // 1024 by 768 in 433 by 528: s = 2.3649, drawn 433 by 324 from row 101.
    QImage img = vue(w().Canvas1);
    // 324 rows from row 101 end at 101 + 324 - 1 = 424. The halves meet near column 216, so column
    // 100 samples the red and column 300 the blue.
    EXPECT_EQ(etendue(img, 100, qRgb(250, 0, 0)), std::make_pair(101, 424));
    EXPECT_EQ(etendue(img, 300, qRgb(0, 0, 250)), std::make_pair(101, 424));
    EXPECT_TRUE(proche(img.pixel(0, 0), qRgb(175, 175, 175))) << "the outline";
    // Row 50 lies above the picture's first row, 101, and stays white.
    EXPECT_TRUE(proche(img.pixel(200, 50), qRgb(255, 255, 255)));

    // 2 across, 1 down: the left half alone, fitted.
    w().RadioButton2.setValue(true);
    img = vue(w().Canvas1);
    // Column 300 was blue with the whole picture. The left piece, 512 by 768, is limited by its
    // height (768 / 528 = 1.4545) and becomes about 352 wide, so red now reaches this column and
    // no blue is left.
    EXPECT_TRUE(proche(img.pixel(300, 264), qRgb(250, 0, 0)));
    EXPECT_EQ(etendue(img, 300, qRgb(0, 0, 250)).first, -1);
    // A count that cannot cut draws nothing, and fails nothing.
    w().EditField1.setText(QString());
    img = vue(w().Canvas1);
    EXPECT_EQ(etendue(img, 200, qRgb(250, 0, 0)).first, -1);

    // A 200 by 100 picture is enlarged: 433 by 216 from row 155.
    w().RadioButton1.setValue(true);
    choisir(w().PushButton1, png("petite.png", 200, 100, qRgb(0, 160, 0)));
    // 433 / 200 = 2.165 makes the height 216, and 155 + 216 - 1 = 370 is the last row.
    EXPECT_EQ(etendue(vue(w().Canvas1), 200, qRgb(0, 160, 0)), std::make_pair(155, 370));

    // A file that is no picture: the message, and no start.
    const fs::path notes = fichier("notes.png", "du texte");
    // Two dialogs follow one push: the chooser takes the path, then the message box takes the
    // button. Swapped answers would go to the wrong dialog.
    DialogService::answerNext(DialogAnswer::choosePath(notes));
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    w().PushButton1.Push();
    message(erreurs::message(tradWinImage::Ti26(), fw::FolderItem(notes), tradErreurs::TpasUneImage()));
    EXPECT_FALSE(w().PushButton3.Enabled());
    // Nor is a picture whose pixels index past its palette (damaged, though the toolkit's reader fills it in).
    const fs::path horsPalette = scratch() / "hors-palette.png";
    ASSERT_NO_FATAL_FAILURE(orvtest::writePngPastItsPalette(horsPalette, 40, 30));
    DialogService::answerNext(DialogAnswer::choosePath(horsPalette));
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    w().PushButton1.Push();
    message(erreurs::message(tradWinImage::Ti26(), fw::FolderItem(horsPalette), tradErreurs::TpasUneImage()));
    EXPECT_FALSE(w().PushButton3.Enabled());
    // A picture too large to show is called so, as the opening of a project calls it, not "no picture".
    const fs::path enorme = scratch() / "enorme.png";
    // Made from a size alone: at 32 bits the pixels would take 60000 x 50000 x 4 = 12,000,000,000
    // bytes. The message must still give both dimensions, width first.
    orvtest::writePngHeader(enorme, 60000, 50000);
    DialogService::answerNext(DialogAnswer::choosePath(enorme));
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    w().PushButton1.Push();
    message(erreurs::message(tradErreurs::TimageNonImportable(), fw::FolderItem(enorme),
                             tradErreurs::TimageTropGrande().arg(60000).arg(50000)));
    EXPECT_FALSE(w().PushButton3.Enabled());
    // A cancelled dialog after an accepted picture: no start, no picture.
    choisir(w().PushButton1, png("b.png", 20, 20, qRgb(0, 160, 0)));
    DialogService::answerNext(DialogAnswer::cancel());
    w().PushButton1.Push();
    EXPECT_FALSE(w().PushButton3.Enabled());
    EXPECT_EQ(etendue(vue(w().Canvas1), 200, qRgb(0, 160, 0)).first, -1);
}

TEST_F(WinImageFenetre, TheFolderPreviewSkipsWhatIsNoPictureAndSteps)
{
    const fs::path d = scratch() / "dossier";
    // The prefixes a to d fix the order by name: 1 the sub-folder, 2 the text, 3 the red picture,
    // 4 the blue one. The values of num below count on it.
    fs::create_directories(d / "a-sous-dossier");
    {
        QFile f(QString::fromStdString((d / "b-notes.txt").string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("texte");
    }
    QImage i(30, 20, QImage::Format_RGB32);
    i.fill(qRgb(250, 0, 0));
    ASSERT_TRUE(i.save(QString::fromStdString((d / "c-rouge.png").string())));
    i.fill(qRgb(0, 0, 250));
    ASSERT_TRUE(i.save(QString::fromStdString((d / "d-bleu.png").string())));

    w().tbImage1.Item(1)->push();
    DialogService::answerNext(DialogAnswer::choosePath(d));
    w().PushButton2.Push();
    EXPECT_EQ(w().StaticText4.Text(), "dossier");
    EXPECT_TRUE(w().PushButton10.Enabled());
    EXPECT_TRUE(proche(vue(w().Canvas3).pixel(216, 244), qRgb(250, 0, 0)));
    EXPECT_EQ(w().num, 3) << "the sub-folder and the text are passed over";
    // Entries 1 and 2 lie before the red picture, so the back arrow is on although neither can be
    // shown.
    EXPECT_TRUE(w().BevelButton3.Enabled());
    w().BevelButton4.Push();
    EXPECT_TRUE(proche(vue(w().Canvas3).pixel(216, 244), qRgb(0, 0, 250)));
    // The blue picture is entry 4 of 4, so there is nothing to step forward to.
    EXPECT_FALSE(w().BevelButton4.Enabled());
    // Two steps back without a paint between them go from 4 over 3 to 2, the text file; the next
    // paint moves on to 3 and shows red again.
    w().BevelButton3.Push();
    w().BevelButton3.Push();
    EXPECT_TRUE(proche(vue(w().Canvas3).pixel(216, 244), qRgb(250, 0, 0))) << "back on a non-picture: forward again";

    // A cancelled second choice leaves no folder and no start.
    DialogService::answerNext(DialogAnswer::cancel());
    w().PushButton2.Push();
    EXPECT_FALSE(w().f.IsValid());
    EXPECT_FALSE(w().PushButton10.Enabled());
    // An empty folder: the white canvas, no arrow.
    fs::create_directories(scratch() / "vide");
    DialogService::answerNext(DialogAnswer::choosePath(scratch() / "vide"));
    w().PushButton2.Push();
    // The picture is not needed, only the painting: the arrows are read after it.
    vue(w().Canvas3);
    EXPECT_FALSE(w().BevelButton3.Enabled());
    EXPECT_FALSE(w().BevelButton4.Enabled());
}

TEST_F(WinImageFenetre, ThePdfChooserFillsTheRangeAndThePreviewStepsRoundThePages)
{
    w().tbImage1.Item(3)->push();
    const fs::path p = scratch() / "trois.pdf";
    // Three page shapes, each with its own colour, so a sampled pixel tells both which page is
    // drawn and where it lies.
    ASSERT_TRUE(orvtest::ecrirePdf(p, {{595.276, 841.89}, {842, 595}, {300, 200}}));
    choisir(w().PushButton8, p);
    ASSERT_TRUE(w().pdf);
    EXPECT_TRUE(w().GroupBox5.Enabled());
    EXPECT_TRUE(w().PushButton12.Enabled());
    ASSERT_EQ(w().PopupMenu1.ListCount(), 3);
    // Rows count from 0 and pages from 1, so row 2 reads "3".
    EXPECT_EQ(w().PopupMenu2.List(2), "3");
    EXPECT_EQ(w().PopupMenu1.ListIndex(), 0);
    EXPECT_EQ(w().PopupMenu2.ListIndex(), 0);
    EXPECT_TRUE(w().BevelButton6.Enabled());
    EXPECT_FALSE(w().BevelButton5.Enabled());

    // A4 portrait in 433 by 488: 344 wide, the whole height, from the left edge.
    QImage img = vue(w().Canvas4);
    EXPECT_TRUE(proche(img.pixel(172, 244), orvtest::couleurPage(1).rgb()));
    EXPECT_TRUE(proche(img.pixel(400, 244), qRgb(255, 255, 255)));
    // "→" three times: pages 2, 3, then 1 again.
    w().BevelButton6.Push();
    img = vue(w().Canvas4);
    EXPECT_EQ(w().num, 2);
    // 842 by 595 scaled to a width of 433 is about 306 high. Standing on the bottom edge it fills
    // rows from about 182 to 487, so 488 - 153 is its middle and row 100 is above it.
    EXPECT_TRUE(proche(img.pixel(216, 488 - 153), orvtest::couleurPage(2).rgb())) << "landscape along the bottom";
    EXPECT_TRUE(proche(img.pixel(216, 100), qRgb(255, 255, 255)));
    EXPECT_TRUE(w().BevelButton5.Enabled());
    w().BevelButton6.Push();
    // Each step is painted before the next push, as a user would see it; the returned picture is
    // dropped.
    vue(w().Canvas4);
    w().BevelButton6.Push();
    vue(w().Canvas4);
    EXPECT_EQ(w().num, 1);

    // The last page before the first: the first follows it back.
    w().PopupMenu1.setListIndex(2);
    w().PopupMenu2.setListIndex(1);
    EXPECT_EQ(w().PopupMenu1.ListIndex(), 1);

    // No PDF: the message; the document already open stays.
    const fs::path faux = fichier("faux.pdf", "%PDF-1.4 coupé");
    DialogService::answerNext(DialogAnswer::choosePath(faux));
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    w().PushButton8.Push();
    message(erreurs::message(tradWinImage::Ti25(), fw::FolderItem(faux), QString()));
    // The start is refused although the three pages of the earlier document are still listed.
    EXPECT_FALSE(w().PushButton12.Enabled());
    EXPECT_EQ(w().PopupMenu1.ListCount(), 3);

    // A PDF that asks for a password is named as such, not as no PDF.
    const fs::path protege = scratch() / "protege.pdf";
    ASSERT_TRUE(orvtest::ecrirePdfProtege(protege, "secret"));
    DialogService::answerNext(DialogAnswer::choosePath(protege));
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    w().PushButton8.Push();
    message(erreurs::message(tradWinImage::TpdfProtege(), fw::FolderItem(protege), QString()));
    EXPECT_FALSE(w().PushButton12.Enabled());
}

TEST_F(WinImageFenetre, TheIPhotoPageReadsTheLibraryListsItsAlbumsAndChoosesAPicture)
{
    // No library folder: the reader's message, then the window's, and the first page.
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    DialogService::answerNext(DialogAnswer::pressButton(1));
    w().tbImage1.Item(2)->push();
    // Without two records, size() - 2 below would wrap round, the size being unsigned, and index
    // far outside the history.
    ASSERT_GE(DialogService::history().size(), 2u);
    const fw::FolderItem albums = BibliothequeIPhoto::fichierAlbums();
    EXPECT_EQ(DialogService::history()[DialogService::history().size() - 2].text,
              erreurs::message(tradErreurs::TbibliothequeIntrouvable(), albums, QString()))
        << "the library's file is named";
    EXPECT_EQ(DialogService::history().back().text, QStringLiteral("Le fichier « AlbumData.xml » n'a pu être chargé."));
    EXPECT_EQ(w().PagePanel1.Value(), 0);

    const fs::path plage = png("plage.png", 60, 40, qRgb(0, 150, 200));
    const fs::path biblio = home() / "Pictures" / "iPhoto Library";
    fs::create_directories(biblio);
    // Three albums for three cases: Vacances has key 5, with a real file, and key 8, missing from
    // the image list; Sans liste has no KeyList at all; Port has key 9, whose file does not exist.
    const QByteArray xml =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>List of Albums</key><array>"
        "<dict><key>AlbumName</key><string>Vacances</string><key>KeyList</key><array><string>5</string>"
        "<string>8</string></array></dict>"
        "<dict><key>AlbumName</key><string>Sans liste</string></dict>"
        "<dict><key>AlbumName</key><string>Port</string><key>KeyList</key><array><string>9</string></array></dict>"
        "</array><key>Master Image List</key><dict>"
        "<key>5</key><dict><key>Caption</key><string>Plage</string><key>ImagePath</key><string>" +
        QByteArray::fromStdString(plage.string()) +
        "</string></dict>"
        "<key>9</key><dict><key>Caption</key><string>Quai</string><key>ImagePath</key><string>/absente.jpg</string>"
        "</dict></dict></dict></plist>";
    {
        QFile f(QString::fromStdString((biblio / "AlbumData.xml").string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    // The second push rereads the library while its page is already shown; rows added without
    // clearing the list would make 6.
    for (int fois = 0; fois < 2; ++fois) {
        w().tbImage1.Item(2)->push();
        ASSERT_EQ(w().PagePanel1.Value(), 2);
        ASSERT_EQ(w().List1.ListCount(), 3) << "listed again, not doubled";
    }
    // The number counts the album's keys, including key 8, which leads to no picture.
    EXPECT_EQ(w().List1.List(0), "Vacances (2)");
    EXPECT_EQ(w().List1.List(1), "Sans liste");
    // The value is the number of keys less one: two keys give 1, no key list gives -1.
    EXPECT_EQ(w().morceauxNbr[0], 1);
    EXPECT_EQ(w().morceauxNbr[1], -1);

    // The rows are now Vacances 0, Plage 1, an empty one 2, Sans liste 3 and Port 4. From here on
    // a row number is no longer an album number.
    w().List1.setExpanded(0, true);
    ASSERT_EQ(w().List1.ListCount(), 5);
    EXPECT_EQ(w().List1.List(1), "Plage");
    EXPECT_EQ(w().List1.List(2), "") << "a key the picture list lacks";
    // Port sits on row 4 now: opening it lists Port's picture, not the third row's album.
    w().List1.setExpanded(4, true);
    ASSERT_EQ(w().List1.ListCount(), 6);
    EXPECT_EQ(w().List1.List(5), "Quai");
    w().List1.setExpanded(3, true);
    EXPECT_EQ(w().List1.ListCount(), 6) << "an album without key list lists nothing";

    w().List1.setListIndex(1);
    EXPECT_EQ(w().f.NativePath(), QString::fromStdString(plage.string()));
    // Painted first because the start button is checked after the paint.
    vue(w().Canvas2);
    EXPECT_TRUE(w().PushButton6.Enabled());
    EXPECT_TRUE(proche(vue(w().Canvas2).pixel(217, 263), qRgb(0, 150, 200)));
    w().List1.setListIndex(0);
    EXPECT_EQ(w().f.NativePath(), QString::fromStdString(plage.string())) << "an album row keeps the choice";
    // Row 5 is Quai, whose path /absente.jpg is in the library but not on disk: a listed picture
    // is not yet one that can be imported.
    w().List1.setListIndex(5);
    EXPECT_FALSE(w().PushButton6.Enabled()) << "the picture's file is gone";

    // The chosen picture imported whole, on no slide.
    w().List1.setListIndex(1);
    vue(w().Canvas2);
    ASSERT_TRUE(w().PushButton6.Enabled());
    w().CheckBox5.setValue(false);
    w().PushButton6.Push();
    // The window closes by itself when the import is done, so its closing is the sign that the
    // database can be read.
    ASSERT_TRUE(orvtest::runUntil([] { return !WinImage::isOpen(); }, std::chrono::seconds(20)));
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select nom||'|'||largeur||'|'||hauteur from images where id=1")),
              "plage.png|60|40");
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select valeur from info where id=9")), "1");

    // A library of the wrong types: said so, then the window's box.
    {
        // A well-formed property list, but with a string where the array of albums belongs, so it
        // is the type check that must refuse it.
        QFile f(QString::fromStdString((biblio / "AlbumData.xml").string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>List of Albums</key><string>x</string>"
                "</dict></plist>");
    }
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    DialogService::answerNext(DialogAnswer::pressButton(1));
    // The import closed the earlier window, so w() makes a new one here, on page 0.
    w().tbImage1.Item(2)->push();
    EXPECT_EQ(DialogService::history()[DialogService::history().size() - 2].text,
              erreurs::message(tradErreurs::TbibliothequeMalformee(), BibliothequeIPhoto::fichierAlbums(), QString()));
    EXPECT_EQ(w().PagePanel1.Value(), 0);
}

TEST_F(WinImageFenetre, AStoppedRunKeepsWhatItStoredAndSaysSo)
{
    const fs::path d = scratch() / "beaucoup";
    fs::create_directories(d);
    // Enough pictures that the run is still under way when the test looks, however the machine's load spreads it.
    constexpr int kImages = 120;
    QImage i(240, 160, QImage::Format_RGB32);
    for (int n = 0; n < kImages; ++n) {
        // n * 2 reaches 238 at most and 240 - n * 2 goes down to 2, so each channel stays within 0
        // to 255.
        i.fill(qRgb(n * 2, 100, 240 - n * 2));
        // Padding to three digits, p000 to p119, makes the order by name the order by number.
        ASSERT_TRUE(i.save(QString::fromStdString((d / QStringLiteral("p%1.png").arg(n, 3, 10, QLatin1Char('0')).toStdString()).string())));
    }
    w().tbImage1.Item(1)->push();
    DialogService::answerNext(DialogAnswer::choosePath(d));
    w().PushButton2.Push();
    w().CheckBox3.setValue(false);
    w().PushButton10.Push();
    // isOpen() stands first so that a run that ended early does not get a new window from
    // instance(). Waiting for 2 also backs the check below that at least two pictures were kept.
    ASSERT_TRUE(orvtest::runUntil([] { return WinImage::isOpen() && WinImage::instance().ProgressBar1.Value() >= 2; },
                                  std::chrono::seconds(60)));
    // Page 4 shows the progress; no toolbar item pushed in these tests leads to it. The window
    // shrinks to 450 by 100 with it.
    EXPECT_EQ(w().PagePanel1.Value(), 4);
    EXPECT_EQ(w().Width(), 450);
    EXPECT_EQ(w().Height(), 100);
    EXPECT_EQ(w().ProgressBar1.Maximum(), kImages);
    EXPECT_TRUE(w().StaticText5.Text().startsWith(tradWinImage::Ti11()));
    EXPECT_TRUE(w().StaticText5.Text().endsWith(QStringLiteral("/%1").arg(kImages)));
    // The window stays while the run works.
    EXPECT_FALSE(w().Close());
    EXPECT_TRUE(WinImage::isOpen());
    // This answers the message that reports the stop, so it must be queued before the button is
    // pushed.
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    w().PushButton13.Push();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinImage::isOpen(); }, std::chrono::seconds(20)));
    // Counted once the window is gone, when the run adds no more. The exact number depends on
    // timing, so the checks below only bound it and then compare the message and the tables with
    // it.
    const int gardees = orvtest::valeurProjet(QStringLiteral("select count(*) from images")).toInt();
    EXPECT_GE(gardees, 2);
    EXPECT_LT(gardees, kImages);
    EXPECT_EQ(DialogService::lastRecord()->text, tradErreurs::TimportArrete().arg(gardees));
    // With 7 pictures kept, row 9 must hold 8 and no picture may have an id above 7, so nothing of
    // the unfinished part stays behind.
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select valeur from info where id=9")).toInt(), gardees + 1);
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select count(*) from images where id>%1").arg(gardees)), "0");
}

}  // namespace
