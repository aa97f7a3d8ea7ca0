// The iTunes library: the model read from a small library file written here, and the start window's page
// filled from it offscreen, down to the hand-over of a track to creation.

#include "support/TestEnv.h"

#include "app/App.h"
#include "startwindow/ITunesLibrary.h"
#include "startwindow/WinOpen.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinOpen.h"

#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QUrl>

#include <filesystem>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Gives the percent-encoded form in which the library text stores a location: a space becomes %20
// and the accented letter %C3%A9. The tests compare track locations and cell tags with this same
// result, so the encoded text has to match to the letter.
QString urlOf(const fs::path& p) { return QString::fromUtf8(QUrl::fromLocalFile(QString::fromStdString(p.string())).toEncoded()); }

// One entry of the Tracks dictionary, its number used both as the key and as the Track ID. Name
// and location are escaped, so that "Blue & Green" stays well-formed XML; the kind goes in as it
// is and must hold no markup characters.
QString track(int id, const QString& name, const QString& kind, const QString& location)
{
    // The first arg() fills both places of %1. The three texts then go in with a single call,
    // which does not look for placeholders inside what it inserts, so a %20 in a location is left
    // alone.
    return QStringLiteral("<key>%1</key><dict><key>Track ID</key><integer>%1</integer><key>Name</key><string>%2"
                          "</string><key>Kind</key><string>%3</string><key>Location</key><string>%4</string></dict>")
        .arg(id)
        .arg(name.toHtmlEscaped(), kind, location.toHtmlEscaped());
}

// The name is not escaped, so it must hold no & or <. With withItems false the Playlist Items key
// is left out altogether, which is not the same as an empty ids, written as an empty array.
QString playlist(const QString& name, const std::vector<int>& ids, bool withItems = true)
{
    QString s = QStringLiteral("<dict><key>Name</key><string>%1</string>").arg(name);
    if (withItems) {
        s += QStringLiteral("<key>Playlist Items</key><array>");
        // The numbers are not checked against the tracks, which lets a test list one that does not
        // exist.
        for (int id : ids) s += QStringLiteral("<dict><key>Track ID</key><integer>%1</integer></dict>").arg(id);
        s += QStringLiteral("</array>");
    }
    return s + QStringLiteral("</dict>");
}

class ITunes : public orvtest::TempHomeTest {
protected:
    // The dialog service is reset before the application is created, so the history and counts a
    // test reads are its own.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fw::DialogService::reset();
        App::create();
        // Has to be the folder that ITunesLibrary::musicFolder() names, as writeLibrary() puts the
        // file under it and the model loads from there.
        music_ = fs::path(fw::SpecialFolder::Music().NativePath().toStdString());
        fs::create_directories(music_ / "Songs");
        // Two real sound files, one with a space and an accent in its name.
        song1_ = music_ / "Songs" / "Blue Caf\xC3\xA9.wav";
        song2_ = music_ / "Songs" / "two.wav";
        // The files must exist on disk: a track's present mark and the state of the page's two
        // buttons depend on it, and the read case compares the file's size.
        orvtest::writeWavTone(song1_);
        orvtest::writeWavTone(song2_);
    }
    // Undoes SetUp() in reverse. The window closes first and the posted work runs while the
    // application still exists. isOpen() is asked first because instance() would build a window
    // for the tests that never opened one.
    void TearDown() override
    {
        if (WinOpen::isOpen()) WinOpen::instance().Close();
        EXPECT_TRUE(orvtest::runPosted());
        App::destroy();
        fw::DialogService::reset();
        TempHomeTest::TearDown();
    }

    // The library: built-in playlists among ours, an item pointing nowhere, a video, a missing file.
    QString libraryText() const
    {
        const QString audio = QStringLiteral("Fichier audio MPEG");
        // Track 13 points at a real sound file, so only its kind can keep it out. Track 14 has an
        // audio kind but a web address: it is listed, yet not present.
        QString tracks = track(10, QStringLiteral("Blue & Green"), QStringLiteral("Fichier audio AAC"), urlOf(song1_)) +
                         track(11, QStringLiteral("Two"), audio, urlOf(song2_)) +
                         track(12, QStringLiteral("Gone"), audio, urlOf(music_ / "Songs" / "gone.mp3")) +
                         track(13, QStringLiteral("A film"), QStringLiteral("Fichier vid\u00e9o"), urlOf(song2_)) +
                         track(14, QStringLiteral("Remote"), audio, QStringLiteral("http://example.org/a.mp3"));
        // Eight playlists, of which the first, third and fifth bear built-in names and are
        // dropped. Evening thus becomes index 0 and "Musique douce" index 1, though its first word
        // is a built-in name. Evening's items 11, 10, 99, 13, 11 come down to three tracks.
        QString lists = playlist(QStringLiteral("Biblioth\u00e8que"), {10, 11}) +
                        playlist(QStringLiteral("Evening"), {11, 10, 99, 13, 11}) +
                        playlist(QStringLiteral("MUSIQUE"), {10}) + playlist(QStringLiteral("Musique douce"), {12, 14}) +
                        playlist(QStringLiteral("\u00c9missions de t\u00e9l\u00e9vision"), {10}) +
                        playlist(QStringLiteral("Empty"), {}) + playlist(QStringLiteral("No items"), {}, false) +
                        playlist(QStringLiteral("Videos only"), {13});
        // Both texts go in with one arg() call, since the tracks already carry percent sequences
        // from their URLs.
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                              "<key>Major Version</key><integer>1</integer>"
                              "<key>Tracks</key><dict>%1</dict><key>Playlists</key><array>%2</array></dict></plist>")
            .arg(tracks, lists);
    }
    // Takes raw bytes so that a test can also write something that is no library. The file is
    // closed when f goes out of scope, hence complete before anything loads it. A failed open ends
    // this helper only, not the test that called it.
    void writeLibrary(const QByteArray& bytes) const
    {
        fs::create_directories(music_ / "iTunes");
        QFile f(QString::fromStdString((music_ / "iTunes" / "iTunes Music Library.xml").string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    fs::path music_, song1_, song2_;
};

// Keeps order and doubles, so one comparison checks the content, the order and the count together.
QStringList names(const std::vector<ITunesLibrary::Playlist>& v)
{
    QStringList l;
    for (const auto& p : v) l << p.name;
    return l;
}

// The same for tracks; Evening's repeated "Two" has to stay visible here.
QStringList names(const std::vector<ITunesTrack>& v)
{
    QStringList l;
    for (const auto& t : v) l << t.name;
    return l;
}

// The five playlists left of the eight, in file order. A position here is also the index given to
// tracks() and, while every folder is closed, the row on the page.
const QStringList kShown = {"Evening", "Musique douce", "Empty", "No items", "Videos only"};

TEST_F(ITunes, ModelListsOurPlaylistsAndTheirAudioTracks)
{
    writeLibrary(libraryText().toUtf8());
    ITunesLibrary lib;
    ASSERT_EQ(lib.load(ITunesLibrary::musicFolder()), ITunesLibrary::Result::Ok);
    EXPECT_EQ(names(lib.playlists()), kShown);
    // Playlist order, doubles kept; no track 99, no video.
    EXPECT_EQ(names(lib.tracks(0)), QStringList({"Two", "Blue & Green", "Two"}));
    // The location stays the encoded URL from the file; turning it into a path is the work of
    // localFile().
    EXPECT_EQ(lib.tracks(0)[1].location, urlOf(song1_));
    EXPECT_TRUE(lib.tracks(0)[1].present);
    // Marked missing: a file gone, a location that is no local file.
    EXPECT_EQ(names(lib.tracks(1)), QStringList({"Gone", "Remote"}));
    EXPECT_FALSE(lib.tracks(1)[0].present);
    EXPECT_FALSE(lib.tracks(1)[1].present);
    // Indexes 2 to 4 are playlists without a single audio track; 5 is one past the last and -1
    // lies below the first. An index out of range gives an empty list, not a failure.
    for (int p : {2, 3, 4, 5, -1}) EXPECT_TRUE(lib.tracks(p).empty()) << p;

    // A failed read keeps what was loaded.
    EXPECT_EQ(lib.loadData("<plist><array/></plist>"), ITunesLibrary::Result::NotALibrary);
    EXPECT_EQ(names(lib.playlists()), kShown);
}

// The whole name must match, in any case and with accented capitals too: "Radios" is built in but
// "Radio" is not, and an empty name is not either.
TEST_F(ITunes, BuiltInNamesAreWholeAndCaseBlind)
{
    struct Case {
        QString name;
        bool builtIn;
    } cases[] = {{"Musique", true},         {"mUSIQUE", true},          {"Musique douce", false},
                 {"Radios", true},          {"Radio", false},           {QStringLiteral("BIBLIOTH\u00c8QUE"), true},
                 {"Mix de soir\u00e9e", true}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(ITunesLibrary::isBuiltIn(c.name), c.builtIn) << c.name.toStdString();
}

// Accepted are file URLs, the scheme in any case, whose host is empty or localhost. Another host,
// another scheme, a query or a bare path is refused. Decoding comes after the URL is split, so %23
// ends up as a # in the name and does not start a fragment.
TEST_F(ITunes, LocationsAreLocalFileUrlsDecoded)
{
    struct Case {
        const char* url;
        const char* path;  // nullptr: refused
    } cases[] = {
        {"file://localhost/Users/me/Music/Blue%20Caf%C3%A9.mp3", "/Users/me/Music/Blue Caf\xC3\xA9.mp3"},
        {"file:///home/me/a%23b.wav", "/home/me/a#b.wav"},
        {"FILE:///x.wav", "/x.wav"},
        {"file://server/share/a.mp3", nullptr},
        {"http://example.org/a.mp3", nullptr},
        {"smb://server/a.mp3", nullptr},
        {"/home/me/a.wav", nullptr},
        {"file:///a.wav?x=1", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto f = ITunesLibrary::localFile(QString::fromUtf8(c.url));
        if (!c.path) {
            EXPECT_FALSE(f) << c.url;
        } else {
            // Must stop the test on failure, because the next line reads through f.
            ASSERT_TRUE(f) << c.url;
            EXPECT_EQ(f->NativePath(), QString::fromUtf8(c.path)) << c.url;
        }
    }
}

TEST_F(ITunes, PageListsPlaylistsAndExpandsTracks)
{
    writeLibrary(libraryText().toUtf8());
    WinOpen& w = WinOpen::instance();
    // Page 3 is the sound choice, which holds the button that opens the iTunes page, number 4.
    w.PagePanel1.setValue(3);
    fw::ListBox& list = w.itunes.List1();
    EXPECT_EQ(w.itunes.StaticText21.Text(), tradWinOpen::TitunesImport());
    EXPECT_EQ(w.itunes.BevelButton8.Caption(), tradGeneral::Timporter());
    EXPECT_EQ(w.itunes.BevelButton9.Caption(), tradWinOpen::Tlire());
    EXPECT_EQ(w.itunes.BevelButton9.Left(), 451);
    EXPECT_EQ(list.Top(), 142);
    EXPECT_FALSE(w.itunes.BevelButton8.Enabled());

    // Twice: each playlist once.
    w.BevelButton7.Push();
    w.BevelButton7.Push();
    EXPECT_EQ(w.PagePanel1.Value(), 4);
    // Five rows; a second filling that did not clear the first would give ten. The assertion also
    // keeps the loop within kShown.
    ASSERT_EQ(list.ListCount(), kShown.size());
    for (int r = 0; r < list.ListCount(); ++r) {
        EXPECT_EQ(list.List(r), kShown[r]);
        EXPECT_TRUE(list.RowIsFolder(r));
        EXPECT_FALSE(list.Expanded(r));
    }

    // First playlist open, then the second: the second's own tracks under it.
    list.setExpanded(0, true);
    // Five folders and Evening's three tracks make 8 rows. The tracks take rows 1 to 3 and push
    // "Musique douce" from row 1 to row 4.
    ASSERT_EQ(list.ListCount(), 8);
    EXPECT_EQ(list.List(2), "Blue & Green");
    // The row's tag carries the URL, since the name shown does not tell which file is meant.
    EXPECT_EQ(list.CellTag(2, 0).StringValue(), urlOf(song1_));
    EXPECT_EQ(list.List(4), "Musique douce");
    list.setExpanded(4, true);
    // Two more tracks, at rows 5 and 6, so the last three playlists now stand at rows 7, 8 and 9.
    // They add no rows when opened, so these numbers hold throughout the loop below.
    ASSERT_EQ(list.ListCount(), 10);
    EXPECT_EQ(list.List(5), "Gone");
    EXPECT_EQ(list.List(6), "Remote");
    // Empty, no items, videos only: nothing under them.
    for (int r : {7, 8, 9}) {
        list.setExpanded(r, true);
        EXPECT_EQ(list.ListCount(), 10) << r;
    }

    // Selection: folder, existing file, missing file, a URL that is no local file.
    struct Sel {
        int row;
        bool enabled;
    } sels[] = {{0, false}, {2, true}, {5, false}, {3, true}, {6, false}, {-1, false}};
    // Rows that enable the buttons alternate with rows that must disable them, so a state left
    // over from the previous row would show. Row -1 clears the selection.
    for (const Sel& s : sels) {
        list.setListIndex(s.row);
        EXPECT_EQ(w.itunes.BevelButton8.Enabled(), s.enabled) << s.row;
        EXPECT_EQ(w.itunes.BevelButton9.Enabled(), s.enabled) << s.row;
    }

    w.itunes.BevelButton10.Push();
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
}

// Runs with the same library and window set-up as the other tests. The parameter is true for the
// import button and false for the one that reads the file in place.
class HandOver : public ITunes, public ::testing::WithParamInterface<bool> {};

TEST_P(HandOver, ChosenTrackBecomesTheSoundOfTheNewProject)
{
    const bool importer = GetParam();
    writeLibrary(libraryText().toUtf8());
    WinOpen& w = WinOpen::instance();
    w.PagePanel1.setValue(3);
    // Marks that tell a field left alone from one written: the import keeps them, reading in place
    // replaces both.
    w.fsonName = QStringLiteral("earlier");
    w.fsonTaille = QStringLiteral("1");
    // Set to the opposite of what is expected, so the later check passes only if the press sets
    // it.
    w.importSon = !importer;
    w.BevelButton7.Push();
    fw::ListBox& list = w.itunes.List1();
    list.setExpanded(0, true);
    list.setListIndex(2);  // Blue & Green
    ASSERT_TRUE(w.itunes.BevelButton8.Enabled());

    (importer ? w.itunes.BevelButton8 : w.itunes.BevelButton9).Push();
    fw::Thread* conv = w.thread(QStringLiteral("convertSon"));
    ASSERT_NE(conv, nullptr);
    // Stopped at once, so that the checks see what the press itself did and not the outcome of the
    // conversion.
    conv->Kill();
    EXPECT_EQ(fs::path(w.fson.NativePath().toStdString()), song1_);
    EXPECT_EQ(w.importSon, importer);
    // The Quit button is off from the press on, and page 1 shows the creation's progress.
    EXPECT_FALSE(w.PlasticButtonClass1.Enabled());
    EXPECT_EQ(w.PagePanel1.Value(), 1);
    EXPECT_EQ(w.pageRetour, 4);  // a failed conversion comes back here
    if (importer) {
        EXPECT_EQ(w.fsonName, "earlier");
        EXPECT_EQ(w.fsonTaille, "1");
    } else {
        EXPECT_EQ(w.fsonName, QStringLiteral("Blue Caf\u00e9.wav"));
        // The size is kept as text, in plain bytes.
        EXPECT_EQ(w.fsonTaille, QString::number(qint64(fs::file_size(song1_))));
    }
}

INSTANTIATE_TEST_SUITE_P(ImportOrRead, HandOver, ::testing::Bool());

// The file disappears after its row was chosen, when the button had already been enabled, so the
// press has to look at the disk again. importSon starts false because this button would set it to
// true.
TEST_F(ITunes, FileGoneBeforeThePressDoesNothing)
{
    writeLibrary(libraryText().toUtf8());
    WinOpen& w = WinOpen::instance();
    w.BevelButton7.Push();
    w.itunes.List1().setExpanded(0, true);
    w.itunes.List1().setListIndex(2);
    fs::remove(song1_);
    w.importSon = false;
    w.itunes.BevelButton8.Push();
    EXPECT_FALSE(w.importSon);
    EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
    EXPECT_EQ(w.thread(QStringLiteral("convertSon"))->State(), fw::Thread::NotRunning);
}

// No folder, no file, no library: the alert (for the first two) then the message box, and page 3 stays.
TEST_F(ITunes, MissingLibraryIsSaidAndThePageStays)
{
    struct Case {
        const char* setup;  // "none", "folder", "garbage", "fifo"
        const char* place;  // nullptr: no alert
    } cases[] = {{"none", "(WinOpen.LoadMusicDictionary:2)"},
                 {"folder", "(WinOpen.LoadMusicDictionary:1)"},
                 {"garbage", nullptr},
                 // A FIFO under the library's name is refused at once, never waited on.
                 {"fifo", nullptr}};
    // One window serves all the cases, so each pass puts back the folder, the dialogs, the page
    // and the list itself.
    WinOpen& w = WinOpen::instance();
    for (const Case& c : cases) {
        const std::string setup = c.setup;
        fs::remove_all(music_ / "iTunes");
        if (setup == "folder") fs::create_directories(music_ / "iTunes");
        if (setup == "garbage") writeLibrary("<html>no list</html>");
        if (setup == "fifo") {
            fs::create_directories(music_ / "iTunes");
            // Nothing opens the other end of the pipe, so an ordinary blocking open for reading
            // would hang the test here.
            ASSERT_EQ(::mkfifo((music_ / "iTunes" / "iTunes Music Library.xml").c_str(), 0644), 0);
        }
        fw::DialogService::reset();
        w.PagePanel1.setValue(3);
        // A row from an earlier visit. The count of 0 checked below shows that the list is emptied
        // even when the load fails.
        w.itunes.List1().AddFolder("stale");
        // Answers are queued in the order the dialogs appear: the alert first, if there is one,
        // then the message box.
        if (c.place) fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        w.BevelButton7.Push();

        const auto& h = fw::DialogService::history();
        ASSERT_EQ(h.size(), c.place ? 2u : 1u) << c.setup;
        if (c.place) {
            EXPECT_EQ(h[0].text, QStringLiteral("La biblioth\u00e8que iTunes est introuvable."));
            EXPECT_TRUE(h[0].explanation.isEmpty()) << "the place goes to the log";
        }
        // The message box comes last whether or not an alert went before it, hence back().
        EXPECT_EQ(h.back().text, QStringLiteral("Le fichier « iTunes Music Library.xml » n'a pu être chargé."));
        EXPECT_TRUE(h.back().title.isEmpty());
        EXPECT_EQ(h.back().buttons.size(), 1);
        EXPECT_EQ(w.PagePanel1.Value(), 3) << c.setup;
        EXPECT_EQ(w.itunes.List1().ListCount(), 0) << c.setup;
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0) << c.setup;
    }
}

}  // namespace
