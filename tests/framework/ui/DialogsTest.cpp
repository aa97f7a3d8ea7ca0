#include "framework/graphics/Graphics.h"
#include "framework/threads/ThreadWork.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include "support/Souris.h"
#include "support/TestEnv.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QMenu>
#include <QPointer>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using fw::DialogAnswer;
using fw::DialogButton;
using fw::DialogKind;
using fw::DialogService;

namespace {

// Every test starts with an empty service; a failure the test did not expect fails the test.
class DialogsTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        DialogService::reset();
        DialogService::setTestMode(std::nullopt);
        DialogService::setFailureHook([this](const QString& m) {
            if (expectFailures_) caught_ << m;
            else ADD_FAILURE() << m.toStdString();
        });
    }
    void TearDown() override
    {
        EXPECT_EQ(DialogService::pendingAnswers(), 0u) << "a queued reply was never used";
        DialogService::setFailureHook({});
        DialogService::reset();
        TempHomeTest::TearDown();
    }
    void expectFailures() { expectFailures_ = true; }

    QStringList caught_;

private:
    bool expectFailures_ = false;
};

TEST_F(DialogsTest, OffscreenPlatformMeansTestMode)
{
    EXPECT_TRUE(DialogService::testMode());
    DialogService::setTestMode(false);
    EXPECT_FALSE(DialogService::testMode());
    DialogService::setTestMode(std::nullopt);
    EXPECT_TRUE(DialogService::testMode());
}

// MsgBox button sets and the codes each reply gives.
TEST_F(DialogsTest, MsgBoxReturnsOldCodes)
{
    struct Case {
        int buttons;
        DialogAnswer answer;
        int expected;
        QStringList shown;
    };
    const Case cases[] = {
        {0, DialogAnswer::pressButton(1), 1, {"OK"}},
        {0, DialogAnswer::cancel(), 1, {"OK"}},
        {1, DialogAnswer::pressButton(2), 2, {"OK", "Cancel"}},
        {1 + 48, DialogAnswer::cancel(), 2, {"OK", "Cancel"}},
        {2, DialogAnswer::pressCaption("retry"), 4, {"Abort", "Retry", "Ignore"}},
        {2, DialogAnswer::cancel(), 3, {"Abort", "Retry", "Ignore"}},
        {3 + 32 + 256, DialogAnswer::pressButton(7), 7, {"Yes", "No", "Cancel"}},
        {3, DialogAnswer::cancel(), 2, {"Yes", "No", "Cancel"}},
        {4, DialogAnswer::pressButton(6), 6, {"Yes", "No"}},
        {4, DialogAnswer::cancel(), 7, {"Yes", "No"}},
        {5, DialogAnswer::pressCaption("Retry"), 4, {"Retry", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        DialogService::answerNext(c.answer);
        EXPECT_EQ(fw::MsgBox("Question ?", c.buttons, "Titre"), c.expected);
        const fw::DialogRecord* r = DialogService::lastRecord();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, DialogKind::Message);
        EXPECT_EQ(r->text, "Question ?");
        EXPECT_EQ(r->title, "Titre");
        EXPECT_EQ(r->buttons, c.shown);
        EXPECT_TRUE(r->answered);
    }
    EXPECT_EQ(DialogService::history().size(), std::size(cases));
    EXPECT_EQ(DialogService::history()[3].icon, 1);  // 48: caution
    EXPECT_EQ(DialogService::history()[6].icon, 3);  // 32: question
}

TEST_F(DialogsTest, UnansweredDialogsFailAtOnceAndActCancelled)
{
    expectFailures();
    QElapsedTimer clock;
    clock.start();

    EXPECT_EQ(fw::MsgBox("Supprimer ?", 4), 7);
    fw::MessageDialog d;
    d.Message = "Enregistrer ?";
    d.CancelButton.Visible = true;
    EXPECT_EQ(d.ShowModal(), &d.CancelButton);
    EXPECT_FALSE(fw::GetOpenFolderItem("").has_value());
    EXPECT_FALSE(fw::GetSaveFolderItem("", "a.txt").has_value());
    EXPECT_FALSE(fw::SelectFolder().has_value());
    QColor c(Qt::red);
    EXPECT_FALSE(fw::SelectColor(c, "Couleur"));
    EXPECT_EQ(c, QColor(Qt::red));
    fw::PrinterSetup ps;
    EXPECT_FALSE(ps.PageSetupDialog());
    EXPECT_EQ(fw::OpenPrinterDialog(&ps), nullptr);

    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(DialogService::unansweredCount(), 8);
    ASSERT_EQ(caught_.size(), 8);
    EXPECT_TRUE(caught_[0].contains("Supprimer ?")) << caught_[0].toStdString();
    EXPECT_TRUE(caught_[1].contains("Enregistrer ?"));
    for (const fw::DialogRecord& r : DialogService::history()) EXPECT_FALSE(r.answered);
}

TEST_F(DialogsTest, MessageDialogAnswersByRoleCaptionAndCode)
{
    struct Case {
        DialogAnswer answer;
        int expected;  // 0 action, 1 cancel, 2 alternate
    };
    const Case cases[] = {
        {DialogAnswer::press(DialogButton::Action), 0},
        {DialogAnswer::press(DialogButton::Alternate), 2},
        {DialogAnswer::pressCaption("annuler"), 1},
        {DialogAnswer::pressButton(7), 2},
        {DialogAnswer::cancel(), 1},
    };
    for (const Case& c : cases) {
        fw::MessageDialog d;
        d.Icon = 1;
        d.Message = "Enregistrer les modifications ?";
        d.Explanation = "Elles seront perdues sinon.";
        d.ActionButton.Caption = "Enregistrer";
        d.CancelButton.Caption = "Annuler";
        d.CancelButton.Visible = true;
        d.AlternateActionButton.Caption = "Ne pas enregistrer";
        d.AlternateActionButton.Visible = true;
        fw::MessageDialogButton* all[] = {&d.ActionButton, &d.CancelButton, &d.AlternateActionButton};
        DialogService::answerNext(c.answer);
        EXPECT_EQ(d.ShowModal(), all[c.expected]);
        const fw::DialogRecord* r = DialogService::lastRecord();
        EXPECT_EQ(r->explanation, "Elles seront perdues sinon.");
        EXPECT_EQ(r->buttons, QStringList({"Enregistrer", "Ne pas enregistrer", "Annuler"}));
        EXPECT_EQ(r->result, all[c.expected]->Caption);
        EXPECT_EQ(r->icon, 1);
    }
}

// Replies that the real dialog could not have given are failures, not silent successes.
TEST_F(DialogsTest, RepliesThatDoNotFitAreFailures)
{
    expectFailures();
    DialogService::answerNext(DialogAnswer::pressButton(6));  // Yes on an OK box
    EXPECT_EQ(fw::MsgBox("Info"), 1);
    fw::MessageDialog d;  // cancel button hidden
    DialogService::answerNext(DialogAnswer::press(DialogButton::Cancel));
    EXPECT_EQ(d.ShowModal(), &d.CancelButton);
    DialogService::answerNext(DialogAnswer::chooseColor(Qt::blue));  // colour for a file
    EXPECT_FALSE(fw::GetOpenFolderItem("").has_value());
    DialogService::answerNext(DialogAnswer::choosePath("/tmp/x"));  // path for a colour
    QColor c(Qt::green);
    EXPECT_FALSE(fw::SelectColor(c, ""));
    EXPECT_EQ(c, QColor(Qt::green));
    EXPECT_EQ(caught_.size(), 4);
    EXPECT_EQ(DialogService::unansweredCount(), 0);
}

TEST_F(DialogsTest, ChoosersReturnQueuedPathsAndRecordWhatTheyAsked)
{
    const auto target = scratch() / "export.txt";
    fw::SaveAsDialog s;
    s.Title = "Exportation";
    s.PromptText = "Choisissez un emplacement";
    s.SuggestedFileName = "projet";
    s.InitialDirectory = home();
    DialogService::answerNext(DialogAnswer::choosePath(target));
    EXPECT_EQ(s.ShowModal(), fw::FolderItem(target));
    const fw::DialogRecord* r = DialogService::lastRecord();
    EXPECT_EQ(r->kind, DialogKind::SaveFile);
    EXPECT_EQ(r->title, "Exportation");
    EXPECT_EQ(r->text, "Choisissez un emplacement");
    EXPECT_EQ(r->suggestedName, "projet");
    EXPECT_EQ(r->initialDirectory, home());

    DialogService::answerNext(DialogAnswer::choosePath(home()));
    EXPECT_EQ(fw::SelectFolder(), fw::FolderItem(home()));
    EXPECT_EQ(DialogService::lastRecord()->kind, DialogKind::SelectFolder);

    DialogService::answerNext(DialogAnswer::cancel());
    EXPECT_FALSE(fw::GetSaveFolderItem("", "a").has_value());
    EXPECT_EQ(DialogService::lastRecord()->result, "cancel");
}

// The folder a chooser of the run opens on when its own is missing, and what it says to Qt's own chooser.
TEST_F(DialogsTest, ChoosersOpenOnAFolderThatExistsThenWhereTheUserLastChoseFrom)
{
    const std::filesystem::path documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    const std::filesystem::path musique = home() / "Musique";
    std::filesystem::create_directories(documents);
    std::filesystem::create_directories(musique);
    const std::filesystem::path absent = home() / "Bureau";
    ASSERT_FALSE(std::filesystem::exists(absent));

    // Nothing chosen yet: the preferred folder, or Documents when that is missing too.
    EXPECT_EQ(fw::chooserStartFolder(musique), musique);
    EXPECT_EQ(fw::chooserStartFolder(home() / "absent"), documents);
    EXPECT_EQ(fw::chooserStartFolder(), documents);

    // A folder that is not there is never handed on: Qt would type its name in as the file's name.
    const auto son = scratch() / "sons" / "Prelude.wav";
    std::filesystem::create_directories(son.parent_path());
    std::ofstream(son) << "x";
    fw::OpenDialog d;
    d.InitialDirectory = absent;
    DialogService::answerNext(DialogAnswer::choosePath(son));
    EXPECT_EQ(d.ShowModal(), fw::FolderItem(son));
    EXPECT_EQ(DialogService::lastRecord()->initialDirectory, documents);

    // The next chooser opens where that choice came from, whatever it prefers; a folder of its own still wins.
    EXPECT_EQ(fw::chooserStartFolder(musique), son.parent_path());
    fw::SaveAsDialog s;
    s.InitialDirectory = scratch();
    DialogService::answerNext(DialogAnswer::choosePath(musique / "copie"));
    ASSERT_TRUE(s.ShowModal().has_value());
    EXPECT_EQ(DialogService::lastRecord()->initialDirectory, scratch());
    EXPECT_EQ(fw::chooserStartFolder(), musique);
    // A choice that was cancelled moves nothing; a chosen folder is itself where the next one opens.
    DialogService::answerNext(DialogAnswer::cancel());
    EXPECT_FALSE(fw::GetOpenFolderItem("").has_value());
    EXPECT_EQ(fw::chooserStartFolder(), musique);
    DialogService::answerNext(DialogAnswer::choosePath(scratch()));
    EXPECT_TRUE(fw::SelectFolder().has_value());
    EXPECT_EQ(fw::chooserStartFolder(), scratch());

    DialogService::reset();
    EXPECT_EQ(fw::chooserStartFolder(musique), musique);
}

// A box opened with no window named stands over the program's window that has the keyboard then (a window
// manager gives the keyboard back to that window as the box goes): a document window, a modal one, the
// full-screen presentation, which stands alone; not over another that stands alone in front of the window that
// owns the program's windows (the start window going as the main window comes): over the owner then.
TEST_F(DialogsTest, ABoxStandsOverTheWindowThatHasTheKeyboardElseOverTheOwnerOfTheProgramsWindows)
{
    fw::Window principale, document, modale(fw::FrameMovableModal), presentation, partante;
    presentation.setStandsAlone(true);
    presentation.setFullScreen(true);
    partante.setStandsAlone(true);
    fw::Window::DefaultOwner = [&] { return &principale; };
    principale.Show();
    DialogService::setTestMode(false);
    const auto sous = [] {
        QWindow* dessous = nullptr;
        QTimer::singleShot(0, [&] {
            QWidget* boite = QApplication::activeModalWidget();
            if (!boite) return;
            dessous = boite->windowHandle()->transientParent();
            qobject_cast<QDialog*>(boite)->reject();
        });
        fw::MsgBox(QStringLiteral("Message"), 0, QString());
        return dessous;
    };
    struct Cas {
        const char* nom;
        fw::Window* active;
        fw::Window* dessous;
    };
    for (const Cas& c : {Cas{"document", &document, &document}, Cas{"presentation", &presentation, &presentation},
                         Cas{"going", &partante, &principale}, Cas{"modal", &modale, &modale}}) {
        SCOPED_TRACE(c.nom);
        c.active->Show();
        c.active->activate();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == c.active->widget(); }));
        EXPECT_EQ(sous(), c.dessous->widget()->windowHandle());
    }
    fw::Window::DefaultOwner = nullptr;
    for (fw::Window* w : {&modale, &partante, &presentation, &document, &principale}) w->Close();
}

TEST_F(DialogsTest, QtsChooserOpensOnTheFolderWithNoNameTypedIn)
{
    const std::filesystem::path documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    std::filesystem::create_directories(documents);
    DialogService::setTestMode(false);
    QString dossier, nom, filtres;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        dossier = dlg->directory().absolutePath();
        if (auto* champ = dlg->findChild<QLineEdit*>("fileNameEdit")) nom = champ->text();
        filtres = dlg->nameFilters().join("|");
        dlg->reject();
    });
    fw::FileType pict{"pict", "PICT", "????", ".pct", "", {}}, png{"png", "PNGf", "????", ".png", "", {}};
    fw::registerFileType(pict);
    fw::registerFileType(png);
    fw::OpenDialog d;
    d.InitialDirectory = home() / "Bureau";
    d.Filter = "pict;png;";
    EXPECT_FALSE(d.ShowModal().has_value());
    EXPECT_EQ(dossier.toStdString(), documents.string());
    EXPECT_EQ(nom, "");
    // Filtered by extension; the filter of all the types at once is named by them, in no language.
    EXPECT_EQ(filtres.toStdString(), "pict, png (*.pct *.png)|pict (*.pct)|png (*.png)");
}

class FileTypesTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        for (const fw::FileType& t : std::initializer_list<fw::FileType>{
                 {"aiff", "AIFF", "????", "", "", {}},
                 {"wav", "WAVE", "????", "", "", {}},
                 {"pict", "PICT", "????", ".pct", "", {}},
                 {"jpg", "JPEG", "????", ".jpg", "", {}},
                 {"png", "PNGf", "????", ".png", "", {}},
                 {"Orvalune", "fold", "MACS", "orvalune", "", {}},
                 {"MLA", "????", "????", ".xml .mlx", "", {}},
             })
            fw::registerFileType(t);
        std::filesystem::create_directories(scratch() / "a.orvalune");
        std::filesystem::create_directories(scratch() / "b.xml");
        for (const char* f : {"s.aif", "s.WAV", "p.pct", "p.JPG", "p.png", "m.xml", "m.mlx", "x.orvalune",
                              "n.txt"})
            std::ofstream(scratch() / f) << "x";
    }
};

TEST_F(FileTypesTest, FiltersAdmitTheirTypesByExtension)
{
    struct Case {
        const char* filter;
        const char* name;
        bool admitted;
    };
    const Case cases[] = {
        {"pict;jpg;gif;png;bmp;", "p.pct", true},
        {"pict;jpg;gif;png;bmp;", "p.JPG", true},
        {"pict;jpg;gif;png;bmp;", "p.png", true},
        {"pict;jpg;gif;png;bmp;", "n.txt", false},
        {"Orvalune;", "a.orvalune", true},
        {"Orvalune;", "x.orvalune", false},  // a plain file is no package
        {"orvalune;", "a.orvalune", true},
        {"MLA;", "m.xml", true},
        {"MLA;", "m.mlx", true},
        {"MLA;", "b.xml", false},  // a folder is no ML Annotation file
        {"MLA;", "p.png", false},
        {"aiff;wav;", "s.aif", true},  // sound types have no extension: known from their type code
        {"aiff;wav;", "s.WAV", true},
        {"", "n.txt", true},
        {"unknown;", "n.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::filterAccepts(c.filter, scratch() / c.name), c.admitted) << c.filter << " " << c.name;
}

TEST_F(FileTypesTest, SetsListTheirTypesInOrder)
{
    fw::FileTypeSet images;
    images.Append({"pict", "PICT", "????", ".pct", "", {}});
    images.Append({"jpg", "JPEG", "????", ".jpg", "", {}});
    images.Append({"JPG", "JPEG", "????", ".jpeg", "", {}});  // same name: replaces
    EXPECT_EQ(images.All(), "pict;JPG;");
    EXPECT_EQ(images.Count(), 2u);
    EXPECT_EQ(images.find("jpg")->Extensions, ".jpeg");
    EXPECT_EQ(images.find("none"), nullptr);
    EXPECT_EQ(fw::FileType({"MLA", "????", "????", ".xml .mlx", "", {}}).extensionList(), QStringList({"xml", "mlx"}));
}

TEST_F(FileTypesTest, OpenDialogRefusesAPathItsFilterWouldHide)
{
    fw::OpenDialog d;
    d.Filter = "Orvalune;";
    d.Title = "Ouvrir un projet";
    DialogService::answerNext(DialogAnswer::choosePath(scratch() / "a.orvalune"));
    EXPECT_EQ(d.ShowModal(), fw::FolderItem(scratch() / "a.orvalune"));
    EXPECT_EQ(DialogService::lastRecord()->filter, "Orvalune;");

    expectFailures();
    DialogService::answerNext(DialogAnswer::choosePath(scratch() / "n.txt"));
    EXPECT_FALSE(d.ShowModal().has_value());
    EXPECT_EQ(caught_.size(), 1);
}

TEST_F(DialogsTest, SelectColorStoresTheChoiceOnlyWhenConfirmed)
{
    QColor c(10, 20, 30);
    DialogService::answerNext(DialogAnswer::chooseColor(QColor(200, 100, 50)));
    EXPECT_TRUE(fw::SelectColor(c, "Couleur de fond"));
    EXPECT_EQ(c, QColor(200, 100, 50));
    EXPECT_EQ(DialogService::lastRecord()->text, "Couleur de fond");
    DialogService::answerNext(DialogAnswer::cancel());
    EXPECT_FALSE(fw::SelectColor(c, ""));
    EXPECT_EQ(c, QColor(200, 100, 50));
}

}  // namespace

namespace {

TEST_F(DialogsTest, PageSetupKeepsItsSettingsAsText)
{
    fw::PrinterSetup ps;
    EXPECT_EQ(ps.PageWidth(), 595);  // A4 in points
    EXPECT_EQ(ps.PageHeight(), 842);
    EXPECT_EQ(ps.Width(), 595 - 36);
    EXPECT_EQ(ps.PageLeft(), -18);
    ps.setLandscape(true);
    EXPECT_EQ(ps.PageWidth(), 842);
    const QString saved = ps.SetupString();

    fw::PrinterSetup other;
    other.setSetupString(saved);
    EXPECT_TRUE(other.Landscape());
    EXPECT_EQ(other.Width(), ps.Width());
    other.setSetupString("size=9999;landscape=7;margins=1,2;junk");  // nothing usable: unchanged
    EXPECT_EQ(other.SetupString(), saved);

    DialogService::answerNext(DialogAnswer::accept());
    EXPECT_TRUE(other.PageSetupDialog());
    DialogService::answerNext(DialogAnswer::cancel());
    EXPECT_FALSE(other.PageSetupDialog());
}

TEST_F(DialogsTest, AnsweredPrintDialogPrintsPagesToAPdf)
{
    const auto pdf = scratch() / "pages.pdf";
    std::filesystem::create_directories(scratch());
    fw::PrinterSetup ps;
    DialogService::answerNext(DialogAnswer::printTo(pdf));
    std::unique_ptr<fw::PrintJob> job = fw::OpenPrinterDialog(&ps);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->graphics().Width(), ps.Width());  // points
    EXPECT_EQ(job->graphics().Height(), ps.Height());
    job->graphics().ForeColor = fw::Color(255, 0, 0);
    job->graphics().FillRect(10, 10, 100, 50);
    job->NextPage();
    job->graphics().DrawString("page 2", 20, 40);
    EXPECT_EQ(job->PageCount(), 2);
    job.reset();
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");

    DialogService::answerNext(DialogAnswer::cancel());
    EXPECT_EQ(fw::OpenPrinterDialog(&ps), nullptr);
    EXPECT_EQ(DialogService::lastRecord()->kind, DialogKind::Print);
}

}  // namespace

namespace {

// Outside test mode the real box shows; here a timer reads it and presses a button, as a user would.
TEST_F(DialogsTest, RealMessageBoxShowsPlainTextAndReturnsThePressedButton)
{
    DialogService::setTestMode(false);
    QString shown;
    Qt::TextFormat format = Qt::RichText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        format = box->textFormat();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "No") b->click();
    });
    EXPECT_EQ(fw::MsgBox("Nom <b>x</b>\rinvalide", 4), 7);
    DialogService::setTestMode(std::nullopt);
    EXPECT_EQ(shown, "Nom <b>x</b>\ninvalide");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(DialogService::lastRecord()->result, "No");
    EXPECT_FALSE(DialogService::lastRecord()->answered);
    EXPECT_EQ(DialogService::unansweredCount(), 0);
}

}  // namespace

namespace {

// While the end of the program waits for work on its threads, a box that work asks for is not shown and acts
// as its cancel; one already on screen is closed as its cancel closes it, and the call that showed it returns.
TEST_F(DialogsTest, WhileTheProgramWaitsForItsWorkBoxesActCancelledAndThoseShownClose)
{
    DialogService::setTestMode(false);
    struct Fin {
        ~Fin()
        {
            fw::ThreadWork::clearStop();
            DialogService::setTestMode(std::nullopt);
        }
    } fin;
    std::optional<fw::ThreadWork> travail(std::in_place);

    // Shown for real before the stop: the stop's closing answers it with its Cancel.
    bool vue = false;
    QTimer::singleShot(0, [&] {
        vue = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        ASSERT_TRUE(fw::ThreadWork::stopAll());
        DialogService::closeShownDialogs();
    });
    EXPECT_EQ(fw::MsgBox("Importer les pages ?", 3), 2);
    EXPECT_TRUE(vue);

    // Asked while stopping: nothing shows (no timer would answer it), Cancel or the message's only button.
    EXPECT_EQ(fw::MsgBox("Importer les pages ?", 3), 2);
    EXPECT_EQ(fw::MsgBox("Importation arrêtée", 0), 1);
    fw::MessageDialog d;
    d.CancelButton.Visible = true;
    EXPECT_EQ(d.ShowModal(), &d.CancelButton);
    EXPECT_EQ(DialogService::unansweredCount(), 0);

    // Once the work has ended, boxes show again.
    travail.reset();
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "OK") b->click();
    });
    EXPECT_EQ(fw::MsgBox("Fin", 1), 1);
}

}  // namespace

namespace {

// One of the toolkit's dialogs shown for real; true when the call gave its Cancel answer.
struct Montre {
    const char* nom;
    std::function<bool(fw::Window& autre)> annule;
};

std::vector<Montre> dialoguesDuToolkit()
{
    return {
        {"MsgBox", [](fw::Window&) { return fw::MsgBox(QStringLiteral("Enregistrer ?"), 3) == 2; }},
        {"MessageDialog",
         [](fw::Window&) {
             fw::MessageDialog d;
             d.CancelButton.Visible = true;
             return d.ShowModal() == &d.CancelButton;
         }},
        {"MessageDialogSheet",
         [](fw::Window& autre) {
             fw::MessageDialog d;
             d.CancelButton.Visible = true;
             return d.ShowModalWithin(autre) == &d.CancelButton;
         }},
        {"OpenDialog", [](fw::Window&) { return !fw::OpenDialog().ShowModal(); }},
        {"OpenDialogSheet", [](fw::Window& autre) { return !fw::OpenDialog().ShowModalWithin(autre); }},
        {"SaveAsDialog", [](fw::Window&) { return !fw::SaveAsDialog().ShowModal(); }},
        {"SelectFolderDialog", [](fw::Window&) { return !fw::SelectFolderDialog().ShowModal(); }},
        {"SelectColor",
         [](fw::Window&) {
             QColor c(Qt::red);
             return !fw::SelectColor(c, QStringLiteral("Couleur")) && c == QColor(Qt::red);
         }},
        {"PageSetup",
         [](fw::Window&) {
             fw::PrinterSetup ps;
             return !ps.PageSetupDialog();
         }},
        {"Print", [](fw::Window&) { return fw::OpenPrinterDialog() == nullptr; }},
    };
}

// The toolkit's dialog up, or null.
QDialog* dialogueMontre()
{
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return d && d->isVisible() ? d : nullptr;
}

// The program's window with its bar: the quit and the project's close over every window, the copy only its own.
class DialoguesEtCommandes : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        fw::MenuItem& fichier = bar_.Append(QStringLiteral("Fichier"), QStringLiteral("FileMenu"));
        for (const char* nom : {"FileQuit", "Mnouveau", "Mcopier"}) {
            fw::MenuItem& m = fichier.Append(QString::fromLatin1(nom), QString::fromLatin1(nom));
            m.setKeyboardShortcut(nom[0] == 'F' ? "Cmd+Q" : nom[1] == 'n' ? "Cmd+N" : "Cmd+C");
            m.setOverEveryWindow(nom[1] != 'c');
            m.setKeyRepeat(fw::KeyRepeat::Once);
            m.Action = [this, nom] {
                choisi_ = QString::fromLatin1(nom);
                apresRetour_ = retour_;
                return true;
            };
        }
        nouvellePrincipale();
        fw::Window::DefaultOwner = [this] { return principale_.get(); };
        autre_.Show();
        DialogService::setTestMode(false);
    }
    void TearDown() override
    {
        DialogService::setTestMode(std::nullopt);
        fw::Window::DefaultOwner = nullptr;
        autre_.Close();
        principale_->Close();
        DialogsTest::TearDown();
    }
    void nouvellePrincipale()
    {
        principale_ = std::make_unique<fw::Window>();
        principale_->setMenuBar(&bar_);
        principale_->Show();
    }

    fw::MenuBar bar_;
    std::unique_ptr<fw::Window> principale_;
    fw::Window autre_;
    QString choisi_;
    bool retour_ = false, apresRetour_ = false;
};

// A pop-up of the dialog `d`, opened as the dialog's own controls open theirs: a menu (popped up, or run in a
// loop of its own as a chooser's context menu runs), a combo's list, a list of no parent (as a chooser's
// completion list); nothing for "".
void ouvrirPopup(const std::string& popup, QDialog* d)
{
    if (popup == "menu" || popup == "menuBoucle") {
        auto* m = new QMenu(d);
        m->addAction(QStringLiteral("Nouveau dossier"));
        if (popup == "menu") m->popup(d->mapToGlobal(QPoint(20, 20)));
        else QTimer::singleShot(0, m, [m, d] { m->exec(d->mapToGlobal(QPoint(20, 20))); });
    }
    if (popup == "liste") {
        auto* c = new QComboBox(d);
        c->addItems({QStringLiteral("A4"), QStringLiteral("Lettre US")});
        c->showPopup();
    }
    if (popup == "completion") {
        auto* champ = new QLineEdit(d);
        auto* c = new QCompleter(QStringList{QStringLiteral("/tmp"), QStringLiteral("/tmp/a")}, champ);
        c->setWidget(champ);
        c->complete();
    }
}

// Ctrl+Q or Ctrl+N typed into each of the toolkit's dialogs as the window system hands it keys, the dialog alone
// or with one of its pop-ups open: the dialog and its pop-up go as its Cancel makes it go, the call that showed
// it returns that answer, a dialog its caller asks for then answers Cancel without showing, and the command runs
// after, once back in the event loop.
TEST_F(DialoguesEtCommandes, TheQuitAndTheProjectsCloseTypedIntoEveryDialogCancelItThenRun)
{
    for (const Montre& m : dialoguesDuToolkit())
        for (const std::string popup : {"", "menu", "menuBoucle", "liste", "completion"})
            for (const auto& [touche, commande] :
                 {std::pair{Qt::Key_Q, "FileQuit"}, std::pair{Qt::Key_N, "Mnouveau"}}) {
                SCOPED_TRACE(std::string(m.nom) + " " + popup + " " + commande);
                choisi_.clear();
                retour_ = apresRetour_ = false;
                bool tapee = false;
                const auto taper = [&, touche = touche] {
                    tapee = true;
                    QDialog* d = dialogueMontre();
                    // As the window system hands them: to the window with the keyboard, the dialog's.
                    QWidget* cible = QApplication::focusWidget() && QApplication::focusWidget()->window() == d
                                         ? QApplication::focusWidget()
                                         : d;
                    orvtest::frapper(cible, touche, QString(), Qt::ControlModifier);
                    // Left up, the test fails instead of waiting on the dialog for ever.
                    QTimer::singleShot(5000, [d = QPointer<QDialog>(d)] {
                        if (!d || !d->isVisible()) return;
                        ADD_FAILURE() << "the dialog stayed up";
                        if (QWidget* p = QApplication::activePopupWidget()) p->close();
                        d->reject();
                    });
                };
                orvtest::quand([] { return dialogueMontre() != nullptr; },
                               [&] {
                                   if (popup.empty()) {
                                       taper();
                                       return;
                                   }
                                   ouvrirPopup(popup, dialogueMontre());
                                   orvtest::quand([] { return QApplication::activePopupWidget() != nullptr; }, taper);
                               });
                EXPECT_TRUE(m.annule(autre_));
                retour_ = true;
                EXPECT_TRUE(tapee) << "the dialog or its pop-up never showed";
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the pop-up stayed";
                EXPECT_TRUE(choisi_.isEmpty()) << "the command ran before the dialog's caller had its answer";
                EXPECT_FALSE(fw::toolkitDialogUp());
                // Its caller goes on to another question: unseen, cancelled (no timer would answer it).
                EXPECT_EQ(fw::MsgBox(QStringLiteral("Et ensuite ?"), 1), 2);
                EXPECT_TRUE(orvtest::runUntil([&] { return !choisi_.isEmpty(); }));
                EXPECT_EQ(choisi_, QString::fromLatin1(commande));
                EXPECT_TRUE(apresRetour_);
                EXPECT_FALSE(fw::dialogsClosedForCommand());
                // Once it ran, dialogs show again (the command's own questions among them).
                orvtest::quand([] { return dialogueMontre() != nullptr; }, [] { dialogueMontre()->reject(); });
                EXPECT_EQ(fw::MsgBox(QStringLiteral("Enregistrer ?"), 3), 2);
                EXPECT_EQ(DialogService::lastRecord()->text, QStringLiteral("Enregistrer ?"));
            }
}

// What the toolkit's chooser does inside its own loop, and the question it asks there, as Ctrl+Q or Ctrl+N finds
// it: « Supprimer » on a file (its question « Êtes-vous sûr... ? », a message box of « Oui » and « Non »), the name
// typed into its list after « Renommer » or « Nouveau dossier », a question of the kind the toolkit asks in its
// dialogs (the print dialog's « ... existe. Voulez-vous l'écraser ? ») and a note of one button. The question
// goes as its close box makes it go (its « Non », its only button), a name typed is given up as Escape gives it
// up, the chooser as its Cancel: nothing deleted or renamed, the question's caller has « Non », the command runs
// after.
TEST_F(DialoguesEtCommandes, TheQuestionsAChooserAsksInItsLoopAndTheNamesTypedThereGoAsTheirCancel)
{
    namespace fs = std::filesystem;
    // The file's row in the chooser's list, once listed.
    const auto ligne = [](QAbstractItemView* liste) {
        const QModelIndex racine = liste->rootIndex();
        for (int r = 0; r < liste->model()->rowCount(racine); ++r)
            if (const QModelIndex i = liste->model()->index(r, 0, racine); i.data().toString() == QLatin1String("garde.txt"))
                return i;
        return QModelIndex();
    };
    // The question up with the keyboard, as the user finds it before typing (a key that reaches the chooser under
    // it meanwhile is the toolkit's to drop: the chooser is blocked).
    const auto questionAuClavier = [] {
        auto* q = qobject_cast<QMessageBox*>(dialogueMontre());
        return q && QApplication::focusWidget() && QApplication::focusWidget()->window() == q;
    };
    const fs::path dossier = scratch() / "choix";
    for (const std::string action : {"supprimer", "renommer", "nouveauDossier", "question", "note"})
        for (const auto& [touche, commande] : {std::pair{Qt::Key_Q, "FileQuit"}, std::pair{Qt::Key_N, "Mnouveau"}}) {
            SCOPED_TRACE(action + " " + commande);
            fs::remove_all(dossier);
            fs::create_directories(dossier);
            std::ofstream(dossier / "garde.txt") << "a garder";
            choisi_.clear();
            bool tapee = false;
            std::optional<QMessageBox::StandardButton> reponse;
            const auto taper = [&, touche = touche] {
                tapee = true;
                QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : dialogueMontre();
                orvtest::frapper(cible, touche, QString(), Qt::ControlModifier);
            };
            orvtest::quand(
                [ligne] {
                    auto* f = qobject_cast<QFileDialog*>(dialogueMontre());
                    auto* liste = f ? f->findChild<QAbstractItemView*>(QStringLiteral("listView")) : nullptr;
                    return liste && ligne(liste).isValid();
                },
                [&, ligne] {
                    auto* f = qobject_cast<QFileDialog*>(dialogueMontre());
                    auto* liste = f->findChild<QAbstractItemView*>(QStringLiteral("listView"));
                    if (action == "question" || action == "note") {
                        // Asked inside the chooser's loop, as the toolkit asks inside its dialogs.
                        QTimer::singleShot(0, f, [&, f] {
                            reponse = action == "question"
                                          ? QMessageBox::question(f, QStringLiteral("Imprimer"),
                                                                  QStringLiteral("« a.pdf » existe. Voulez-vous l'écraser ?"),
                                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                                          : QMessageBox::warning(f, QStringLiteral("Imprimer"), QStringLiteral("Illisible"));
                        });
                        orvtest::quand(questionAuClavier, taper);
                        return;
                    }
                    // Its row picked, as a click picks it.
                    liste->setCurrentIndex(ligne(liste));
                    const char* nom = action == "supprimer"  ? "qt_delete_action"
                                      : action == "renommer" ? "qt_rename_action"
                                                             : "qt_new_folder_action";
                    auto* a = f->findChild<QAction*>(QString::fromLatin1(nom));
                    ASSERT_NE(a, nullptr);
                    // As its context menu offers it over a file the user may write.
                    a->setEnabled(true);
                    if (action == "supprimer") {
                        QTimer::singleShot(0, a, [a] { a->trigger(); });
                        orvtest::quand(questionAuClavier, taper);
                        return;
                    }
                    a->trigger();
                    // The name's editor open in its list (the detailed one, as the chooser shows first), a name typed
                    // into it.
                    const auto editeur = [f]() -> QWidget* {
                        for (QAbstractItemView* v : f->findChildren<QAbstractItemView*>())
                            if (QWidget* e = v->isVisible() ? v->indexWidget(v->currentIndex()) : nullptr) return e;
                        return nullptr;
                    };
                    orvtest::quand([editeur] { return editeur() != nullptr; },
                                   [&, editeur] {
                                       editeur()->setFocus();
                                       orvtest::taper(editeur(), QStringLiteral("autre"));
                                       taper();
                                   });
                });
            // Left up, the test fails instead of waiting on the chooser for ever.
            const QObject garde;
            QTimer::singleShot(15000, &garde, [] {
                for (int n = 0; n < 4; ++n)
                    if (QDialog* d = dialogueMontre()) {
                        ADD_FAILURE() << "a dialog stayed up: " << d->metaObject()->className();
                        d->reject();
                    }
            });
            fw::OpenDialog o;
            o.InitialDirectory = dossier;
            EXPECT_FALSE(o.ShowModal());
            EXPECT_TRUE(tapee) << "the chooser's question or name never came";
            EXPECT_FALSE(fw::toolkitDialogUp());
            EXPECT_TRUE(fs::exists(dossier / "garde.txt"));
            EXPECT_FALSE(fs::exists(dossier / "autre"));
            if (action == "question") {
                EXPECT_EQ(reponse, QMessageBox::No);
            }
            if (action == "note") {
                EXPECT_EQ(reponse, QMessageBox::Ok);
            }
            EXPECT_TRUE(orvtest::runUntil([&] { return !choisi_.isEmpty(); }));
            EXPECT_EQ(choisi_, QString::fromLatin1(commande));
        }
}

// The box a command closed tells its caller so while the command has yet to run (a notice closed so was not
// read); one the user answers does not.
TEST_F(DialoguesEtCommandes, ABoxClosedForACommandSaysSoToItsCaller)
{
    bool fermeePourCommande = true;
    orvtest::quand([] { return dialogueMontre() != nullptr; }, [] { dialogueMontre()->reject(); });
    fw::MsgBox(QStringLiteral("L'importation a été arrêtée."));
    fermeePourCommande = fw::dialogsClosedForCommand();
    EXPECT_FALSE(fermeePourCommande);
    orvtest::quand([] { return dialogueMontre() != nullptr; },
                   [] { orvtest::frapper(dialogueMontre(), Qt::Key_Q, QString(), Qt::ControlModifier); });
    fw::MsgBox(QStringLiteral("L'importation a été arrêtée."));
    fermeePourCommande = fw::dialogsClosedForCommand();
    EXPECT_TRUE(fermeePourCommande);
    EXPECT_TRUE(choisi_.isEmpty());
    EXPECT_TRUE(orvtest::runUntil([&] { return !choisi_.isEmpty(); }));
    EXPECT_FALSE(fw::dialogsClosedForCommand());
}

// A key whose press came to the program's window, where its command opened one of the toolkit's dialogs, held
// down there: none of its repeats reaches the dialog, which stays up, its press included the window system's
// repeats, their release halves too. A press in the dialog itself is the dialog's, its repeats too (a letter
// held in a name field types at each); and the same key pressed afresh there, its release never heard after the
// first press, answers it.
TEST_F(DialoguesEtCommandes, AHeldKeysRepeatsNeverAnswerTheDialogItsPressOpened)
{
    for (const Montre& m : dialoguesDuToolkit())
        for (const int touche : {int(Qt::Key_Return), int(Qt::Key_Space), int(Qt::Key_Escape)}) {
            SCOPED_TRACE(std::string(m.nom) + " " + QKeySequence(touche).toString().toStdString());
            bool resteMontre = false, tapee = false, repondu = false;
            QPointer<QDialog> vu;
            orvtest::quand([] { return dialogueMontre() != nullptr; },
                           [&, touche] {
                               QDialog* d = dialogueMontre();
                               vu = d;
                               QWidget* f = QApplication::focusWidget();
                               QWidget* cible = f && f->window() == d ? f : d;
                               const QString texte = touche == Qt::Key_Space ? QStringLiteral(" ") : QString();
                               for (int i = 0; i < 20; ++i) {
                                   orvtest::cle(cible, QEvent::KeyRelease, touche, Qt::NoModifier, texte, true);
                                   orvtest::cle(cible, QEvent::KeyPress, touche, Qt::NoModifier, texte, true);
                               }
                               resteMontre = vu && vu->isVisible() && dialogueMontre() == vu;
                               tapee = true;
                               // Its release went elsewhere; Escape pressed afresh in the dialog answers it.
                               orvtest::frapper(cible, Qt::Key_Escape);
                               repondu = !vu || !vu->isVisible();
                               if (vu && vu->isVisible()) vu->reject();
                           });
            // The press, in the program's window: its command opens the dialog.
            bool annule = false;
            autre_.KeyDown = [&](const QString&) {
                annule = m.annule(autre_);
                return true;
            };
            orvtest::cle(autre_.widget(), QEvent::KeyPress, touche, Qt::NoModifier,
                         touche == Qt::Key_Space ? QStringLiteral(" ") : QString());
            autre_.KeyDown = nullptr;
            EXPECT_TRUE(tapee) << "the dialog never showed";
            EXPECT_TRUE(resteMontre) << "a repeat answered the dialog";
            EXPECT_TRUE(repondu) << "a fresh Escape left it up";
            EXPECT_TRUE(annule);
        }
    // Held in the dialog's own field, a letter types at each repeat.
    orvtest::quand([] { return dialogueMontre() != nullptr; },
                   [] {
                       auto* champ = dialogueMontre()->findChild<QLineEdit*>();
                       ASSERT_NE(champ, nullptr);
                       champ->setFocus();
                       champ->clear();
                       orvtest::tenir(champ, Qt::Key_A, 4, QStringLiteral("a"));
                       EXPECT_EQ(champ->text(), QStringLiteral("aaaaa"));
                       dialogueMontre()->reject();
                   });
    EXPECT_FALSE(fw::SaveAsDialog().ShowModal());
}

// A key of the program's that is its own window's only (the copy), or the quit's while it is disabled, is the
// dialog's: it stays up, and nothing runs.
TEST_F(DialoguesEtCommandes, AKeyNotOverEveryWindowOrOfADisabledItemLeavesTheDialogUp)
{
    for (const Montre& m : dialoguesDuToolkit()) {
        SCOPED_TRACE(m.nom);
        choisi_.clear();
        bool reste = false;
        orvtest::quand([] { return dialogueMontre() != nullptr; },
                       [&] {
                           QDialog* d = dialogueMontre();
                           bar_.Child(QStringLiteral("FileQuit"))->setEnabled(false);
                           orvtest::frapper(d, Qt::Key_C, QString(), Qt::ControlModifier);
                           orvtest::frapper(d, Qt::Key_Q, QString(), Qt::ControlModifier);
                           reste = d->isVisible() && dialogueMontre() == d;
                           bar_.Child(QStringLiteral("FileQuit"))->setEnabled(true);
                           d->reject();
                       });
        EXPECT_TRUE(m.annule(autre_));
        EXPECT_TRUE(reste);
        EXPECT_TRUE(orvtest::runPosted());
        EXPECT_TRUE(choisi_.isEmpty()) << choisi_.toStdString();
    }
}

}  // namespace
