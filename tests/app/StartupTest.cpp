/*
 * Runs the application object through start and quit against a data folder and a temporary folder
 * owned by the fixture, and looks at what each run makes, keeps and removes. Most tests call
 * start() and quit(), so several runs can follow one another on the same files within one test.
 * Others stop at App::create(), which gives the object before a store is opened. Alerts go through
 * fw::DialogService, where an answer is queued before the call that asks and the record is read
 * after it. The icon test at the end uses neither the fixture nor App and compares picture files
 * with their SVG.
 */
#include "stores/StoresFixture.h"

#include "stores/DataFolders.h"
#include "stores/PasswordHash.h"
#include "stores/PrefsStore.h"
#include "app/StartupHooks.h"

#include "framework/graphics/Picture.h"
#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdlib>
#include <thread>

namespace {

using orvtest::StoresTest;

// The dialog service is static and outlives a test: an answer still queued or a record still held
// would be counted by the next one. Hence the reset on both sides, after the base set-up and
// before the base tear-down.
class Startup : public StoresTest {
protected:
    void SetUp() override
    {
        StoresTest::SetUp();
        fw::DialogService::reset();
    }
    void TearDown() override
    {
        fw::DialogService::reset();
        StoresTest::TearDown();
    }
};

TEST_F(Startup, TheObjectStartsWithItsInitialValues)
{
    App& a = App::create();
    EXPECT_EQ(a.outil, -1);
    EXPECT_EQ(a.historiquePosition, -1);
    EXPECT_EQ(a.biblioImageCatNbr, -1);
    EXPECT_EQ(a.dernierCalqueSelect, 1);
    EXPECT_EQ(a.SonnaLimite, 15);
    EXPECT_TRUE(a.activation);
    EXPECT_FALSE(a.InitPref);
    EXPECT_TRUE(a.imageSonagramme.empty());
    EXPECT_TRUE(a.sonaFond.empty());
    EXPECT_EQ(a.preferences[99], "");
    EXPECT_EQ(a.image[2000000000], nullptr);  // any id reads as empty, without room being made for it
    // Counted after the read above, since a container that made room on access would hold one
    // entry by now.
    EXPECT_EQ(a.image.count(), 0);
    EXPECT_EQ(a.paletteCouleur[12], fw::Color(0, 0, 0));
    EXPECT_EQ(a.dbPref, nullptr);
    EXPECT_EQ(a.VerifyMyFrezz, nullptr);  // made by the start, not before
}

TEST_F(Startup, TheFirstStartMakesTheDataFolderAndTheThreeStores)
{
    std::filesystem::remove_all(dataHome());  // not even the XDG data folder yet
    App& a = start();
    EXPECT_EQ(a.dossierDonnees.path(), data());
    // Both routes to the data folder (the start's and the reset's) lead to the same place.
    EXPECT_EQ(DataFolders::dossierDonnees().path(), fw::SpecialFolder::ApplicationData().Child("Orvalune").path());
    for (const char* f : {"preferences", "fonctions", "biblio", "img-biblio", "Formes"})
        EXPECT_TRUE(std::filesystem::exists(data() / f)) << f;
    EXPECT_TRUE(a.dbPref->IsConnected());
    EXPECT_TRUE(a.dbFonctions->IsConnected());
    EXPECT_TRUE(a.dbLibrary->IsConnected());
    EXPECT_FALSE(a.dernierLancementInterrompu());
    EXPECT_EQ(fw::DialogService::history().size(), 0u);  // no message on any store step
}

TEST_F(Startup, OnlyTheMissingStoreIsMadeAgain)
{
    start();
    // The stores must be closed before the test opens biblio by itself and deletes preferences.
    quit();
    {
        auto lib = open(data() / "biblio");
        lib->SQLExecute("insert into categorie values (2,'mine')");
        lib->Commit();
    }
    std::filesystem::remove(data() / "preferences");
    start();
    EXPECT_TRUE(std::filesystem::exists(data() / "preferences"));
    // The row a new library starts with plus 'mine' makes 2. Had biblio been made again along with
    // preferences, the count would be back to 1.
    EXPECT_EQ(rows(*app().dbLibrary, "select count(*) from categorie")[0][0], "2");
}

TEST_F(Startup, LeftoverTemporaryFilesGoAtStartAndAtQuit)
{
    // Two names that start and quit remove, and one they must leave. It is called a second time
    // because the start has already taken the first pair.
    const auto makeLeftovers = [this] {
        writeAll(tmp() / "orvalune.txt", "page");
        writeAll(tmp() / "projetSon.aif", "FORM");
        writeAll(tmp() / "other.txt", "keep");
    };
    // An assertion, because the files below are written to tmp(): if the program used another
    // temporary folder, finding other.txt still there would prove nothing.
    ASSERT_EQ(DataFolders::dossierTemporaire().path(), tmp());
    // Owner may read, write and enter; group and others have no right at all. The mask drops the
    // set-id and sticky bits, which do not matter here.
    EXPECT_EQ(std::filesystem::status(tmp()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    makeLeftovers();
    start();
    EXPECT_FALSE(std::filesystem::exists(tmp() / "orvalune.txt"));
    EXPECT_FALSE(std::filesystem::exists(tmp() / "projetSon.aif"));
    makeLeftovers();
    quit();
    EXPECT_FALSE(std::filesystem::exists(tmp() / "orvalune.txt"));
    EXPECT_FALSE(std::filesystem::exists(tmp() / "projetSon.aif"));
    EXPECT_TRUE(std::filesystem::exists(tmp() / "other.txt"));

    // A link of that name goes, not what it points to.
    writeAll(scratch() / "precious.txt", "data");
    std::filesystem::create_symlink(scratch() / "precious.txt", tmp() / "orvalune.txt");
    start();
    // is_symlink looks at the link itself. exists() would follow it, and would also answer false
    // for a link left behind with its target deleted.
    EXPECT_FALSE(std::filesystem::is_symlink(tmp() / "orvalune.txt"));
    EXPECT_EQ(readAll(scratch() / "precious.txt"), "data");
    quit();

    // A folder of that name is not a leftover of ours.
    std::filesystem::create_directories(tmp() / "projetSon.aif" / "inside");
    start();
    quit();
    EXPECT_TRUE(std::filesystem::exists(tmp() / "projetSon.aif" / "inside"));
}

TEST_F(Startup, QuitClosesTheStoresCommittingWhatIsPending)
{
    App& a = start();
    a.dbLibrary->SQLExecute("insert into categorie values (2,'pending')");
    a.dbPref->SQLExecute("insert into fichiers values (1,'/x/Projet.orvalune','Projet')");
    // Makes sure the insert is still pending. If it had been committed at once, finding it after
    // the close would say nothing about the close.
    ASSERT_TRUE(a.dbLibrary->InTransaction());
    a.Event_Close();
    EXPECT_FALSE(a.dbPref->IsConnected());
    EXPECT_FALSE(a.dbFonctions->IsConnected());
    EXPECT_FALSE(a.dbLibrary->IsConnected());
    // Read through a new connection to the file, which sees committed rows and not what the closed
    // connection held in memory.
    EXPECT_EQ(rows(*open(data() / "biblio"), "select nom from categorie where id=2")[0][0], "pending");
    EXPECT_EQ(rows(*open(data() / "preferences"), "select nom from fichiers")[0][0], "Projet");
}

TEST_F(Startup, AResetAskedForIsCarriedOutAtQuit)
{
    App& a = start();
    // The store numbers preferences from 1 and the array from 0: writing number 1 is read back as
    // preferences[0].
    ASSERT_TRUE(PrefsStore::ecrire(a, 1, "&h123456"));
    quit();
    EXPECT_EQ(start().preferences[0], "&h123456");  // kept without a reset

    // The flag does nothing by itself while the program runs; the quit that follows acts on it,
    // and removes preferences while leaving the other two stores.
    app().InitPref = true;
    quit();
    EXPECT_FALSE(std::filesystem::exists(data() / "preferences"));
    EXPECT_TRUE(std::filesystem::exists(data() / "fonctions"));
    EXPECT_TRUE(std::filesystem::exists(data() / "biblio"));
    // The value a newly made store gives. It differs from the one written above, so the old file
    // cannot have been read.
    EXPECT_EQ(start().preferences[0], "&h4F80FF");
}

TEST_F(Startup, TheScreenMustBeAtLeast1024By768)
{
    // Both limits are inclusive and each is tested alone: 1023 fails on width, 767 on height. The
    // last size is a default QSize, which is -1 by -1, and is refused too.
    const std::pair<QSize, bool> cases[] = {{{1024, 768}, true}, {{1680, 1050}, true}, {{1023, 768}, false},
                                            {{1024, 767}, false}, {{800, 600}, false}, {{}, false}};
    for (const auto& [size, ok] : cases)
        EXPECT_EQ(StartupHooks::ecranSuffisant(size), ok) << size.width() << "x" << size.height();
    EXPECT_TRUE(App::create().verifierEcran());  // the test screen is 1680 by 1050
}

TEST_F(Startup, MessageAlertShowsOneCloseButtonWithTheIconOfItsKind)
{
    App& a = App::create();
    // Kind 0 gives the stop icon (2) and kind 1 the caution icon (1). The other kinds tried, a
    // negative one included, fall back to the default.
    const std::pair<int, int> kinds[] = {{0, 2}, {1, 1}, {2, 0}, {3, 0}, {-1, 0}};  // kind -> icon (0 default)
    for (const auto& [kind, icon] : kinds) {
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        a.messageAlert("Le manuel est introuvable", "(App.manuel)", kind);
        const fw::DialogRecord* r = fw::DialogService::lastRecord();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->icon, icon) << "kind " << kind;
        EXPECT_EQ(r->text, "Le manuel est introuvable");
        EXPECT_TRUE(r->explanation.isEmpty()) << "the place goes to the log, not into the box";
        EXPECT_EQ(r->buttons, QStringList{"Fermer"});
    }
    EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
}

// The stores are read on a thread at the start: an alert raised there comes up on the main thread, afterwards.
TEST_F(Startup, AnAlertOfAnotherThreadComesUpOnTheMainThread)
{
    App& a = App::create();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    // join() keeps the main thread from handling events until the worker ends. The alert therefore
    // has to be posted without waiting: a worker that waited for the box to be shown would hang
    // here.
    std::thread([&a] { a.messageAlert("La base est illisible", QString(), 0); }).join();
    EXPECT_EQ(fw::DialogService::lastRecord(), nullptr) << "not on the store's thread";
    QCoreApplication::sendPostedEvents();  // the main thread's next turn
    ASSERT_NE(fw::DialogService::lastRecord(), nullptr);
    EXPECT_EQ(fw::DialogService::lastRecord()->text, "La base est illisible");
    EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
}

TEST_F(Startup, DeactivationClearsTheActiveFlagAndTheExportNotice)
{
    App& a = App::create();
    a.ExportationTerminee(true);
    a.Event_Deactivate();
    EXPECT_FALSE(a.activation);
    EXPECT_FALSE(a.NotificationFlag);
    a.Event_Activate();
    EXPECT_TRUE(a.activation);
}

TEST_F(Startup, TheArrowMarksAreGreenAndOrangeSeenThroughAnArrow)
{
    App& a = start();
    ASSERT_NE(a.fleche[0], nullptr);
    ASSERT_NE(a.fleche[1], nullptr);
    EXPECT_EQ(a.fleche[2], nullptr);
    const std::pair<int, fw::Color> marks[] = {{0, fw::Color(0, 200, 0)}, {1, fw::Color(255, 150, 0)}};
    for (const auto& [k, colour] : marks) {
        fw::Picture& p = *a.fleche[std::size_t(k)];
        EXPECT_EQ(p.Width(), 24);
        EXPECT_EQ(p.Height(), 24);
        // Column 12, row 8 of the 24 by 24 picture falls in the arrow. The colour is read from the
        // picture and the shape from its mask, where 0 is opaque and 255 transparent.
        EXPECT_EQ(p.RGBSurface().Pixel(12, 8), colour);     // inside the arrow
        EXPECT_EQ(p.Mask().RGBSurface().Pixel(12, 8).Red(), 0);
        EXPECT_EQ(p.Mask().RGBSurface().Pixel(0, 0).Red(), 255);  // outside: transparent
        EXPECT_EQ(p.Mask().RGBSurface().Pixel(23, 0).Red(), 255);
    }
}

TEST_F(Startup, TheLockPasswordIsKeptOnlyAsASaltedHash)
{
    App& a = App::create();
    a.definirMDP("s3cret");
    EXPECT_FALSE(a.MDP.contains("s3cret"));
    // Four parts separated by dollar signs: the scheme, 50000, 32 hex digits (16 bytes) and 64 hex
    // digits (32 bytes, the length of a SHA-256 result). The dollars are escaped because a bare
    // one would mean the end of the text.
    EXPECT_TRUE(QRegularExpression("^pbkdf2-sha256\\$50000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$").match(a.MDP).hasMatch())
        << a.MDP.toStdString();
    EXPECT_TRUE(a.verifierMDP("s3cret"));
    // The comparison is exact: a capital, a missing letter or a trailing space is enough to fail.
    for (const char* wrong : {"S3cret", "s3cre", "", "s3cret "}) EXPECT_FALSE(a.verifierMDP(wrong)) << wrong;
    const QString first = a.MDP;
    a.definirMDP("s3cret");
    EXPECT_NE(a.MDP, first);  // a fresh salt each time
    EXPECT_TRUE(a.verifierMDP("s3cret"));
    EXPECT_TRUE(PasswordHash::estHache(a.MDP));
    // Texts that lack the four-part form, a password in clear among them, must neither be taken
    // for a hash nor let a check succeed.
    for (const char* stored : {"", "$", "zz$zz", "00$00", "s3cret", "sel$hash"}) {
        a.MDP = stored;
        EXPECT_FALSE(a.verifierMDP("")) << stored;
        EXPECT_FALSE(PasswordHash::estHache(a.MDP)) << stored;
    }
    a.definirMDP("");
    EXPECT_TRUE(a.MDP.isEmpty());
}

// The window icon is drawn from committed pictures of the SVG at the window system's sizes (so no window draws
// the SVG at start-up): they must be that SVG's drawing, not an older one.
TEST(ProgramIcon, PicturesAreTheSvgsDrawing)
{
    const std::filesystem::path bureau = orvtest::sourceDir() / "resources" / "desktop";
    QSvgRenderer svg(QString::fromStdString((bureau / "orvalune.svg").string()));
    ASSERT_TRUE(svg.isValid());
    for (int taille : {16, 32, 64, 128}) {
        SCOPED_TRACE(taille);
        const auto png = fw::Picture::Open(
            QString::fromStdString((bureau / "icons" / ("orvalune-" + std::to_string(taille) + ".png")).string()));
        ASSERT_NE(png, nullptr);
        const QImage committed = png->image().convertToFormat(QImage::Format_ARGB32);
        // Checked before the loops, which read pixels up to taille - 1 in both directions and
        // would leave a smaller picture.
        ASSERT_EQ(committed.size(), QSize(taille, taille));
        QImage drawn(taille, taille, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Without this, whatever the SVG leaves unpainted
        // would be compared as noise.
        drawn.fill(Qt::transparent);
        QPainter p(&drawn);
        svg.render(&p);
        // The painter must let go of the image before it is converted and replaced.
        p.end();
        // Back to plain ARGB32, as the committed picture, so that colours are compared without
        // their alpha multiplied in.
        drawn = drawn.convertToFormat(QImage::Format_ARGB32);
        int ecart = 0;
        for (int y = 0; y < taille; ++y)
            for (int x = 0; x < taille; ++x) {
                const QRgb a = committed.pixel(x, y), b = drawn.pixel(x, y);
                // Keeps the largest gap found on one channel of one pixel, not an average. A red
                // of 200 against 191 gives 9 and fails the whole size, even if the rest is
                // identical.
                ecart = std::max({ecart, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(ecart, 8) << "redraw resources/desktop/icons from the SVG";
    }
}

}  // namespace
