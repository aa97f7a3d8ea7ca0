// Files and folders: listing order, copy/move/delete of files and trees, dates, special folders, and the guard
// that keeps paths from project data inside their folder.

#include "framework/io/FolderItem.h"
#include "framework/io/SpecialFolder.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"
#include "support/DisquePlein.h"
#include "support/TestEnv.h"

#include <QStringList>

#include <cerrno>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The tests share one pattern: lay out files under scratch() with plain streams, drive them
// through fw::FolderItem, then look at the disk again with std::filesystem or the helpers below.
// The helpers go round FolderItem on purpose, so that a fault in it cannot hide in both the action
// and the check.
class FolderItemTest : public orvtest::TempHomeTest {
protected:
    // The parent folder has to exist, as an ofstream creates none. A file already there is emptied
    // first, and the temporary stream closes at the end of the statement, so the bytes can be read
    // by the very next call.
    static void writeFile(const fs::path& p, const std::string& content)
    {
        std::ofstream(p, std::ios::binary) << content;
    }
    static std::string readFile(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        // A file that cannot be opened reads as an empty string, so a comparison with any
        // non-empty text also proves that the file is there.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(FolderItemTest, ItemsAreOneBasedInByteOrderOfNames)
{
    fw::FolderItem dir(scratch());
    for (const char* name : {"b", "B", "a10", "a2", ".hidden", "é"})
        writeFile(scratch() / name, "x");
    // The folder is the seventh entry beside the six files: the count takes in folders and hidden
    // names alike.
    ASSERT_TRUE(dir.Child("sub").CreateAsFolder());
    ASSERT_EQ(dir.Count(), 7);
    QStringList names;
    for (int i = 1; i <= dir.Count(); ++i)
        names << dir.Item(i).Name();
    // Bytes decide, not a locale or the value of digits: '.' (0x2E) comes before 'B' (0x42) and
    // 'a' (0x61), "a10" before "a2" because '1' is less than '2', and "é" is last as its UTF-8
    // form starts with 0xC3.
    EXPECT_EQ(names, QStringList({".hidden", "B", "a10", "a2", "b", "sub", "é"}));
    // With seven entries the valid indexes are 1 to 7; one step outside either end gives an
    // invalid item, not the nearest one.
    EXPECT_FALSE(dir.Item(0).IsValid());
    EXPECT_FALSE(dir.Item(8).IsValid());
    // Item 1 is ".hidden", whose leading dot makes it invisible, and item 6 below is "sub".
    EXPECT_FALSE(dir.Item(1).Visible());
    EXPECT_TRUE(dir.Item(2).Visible());
    EXPECT_TRUE(dir.Item(6).Directory());
    EXPECT_EQ(dir.Item(6).Parent(), dir);
    // A folder that is not there counts as empty, so a loop from 1 to Count() simply does not run.
    EXPECT_EQ(fw::FolderItem(scratch() / "missing").Count(), 0);
}

TEST_F(FolderItemTest, ChildStaysOneLevelDown)
{
    fw::FolderItem dir(scratch());
    EXPECT_EQ(dir.Child("base").path(), scratch() / "base");
    // Each of these would lead somewhere other than one level down: up, to the folder itself, two
    // levels down, or, for "/etc", out altogether, since joining an absolute path with
    // std::filesystem drops the base.
    for (const char* bad : {"..", ".", "a/b", "/etc", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dir.Child(bad).IsValid());
        // The reason is read from the folder that was asked, not from the invalid item it
        // returned.
        EXPECT_EQ(dir.LastErrorCode(), fw::FolderItem::InvalidName);
    }
}

TEST_F(FolderItemTest, PropertiesOfAFile)
{
    const fs::path p = scratch() / "son.aif";
    writeFile(p, "12345");
    fw::FolderItem f(p);
    EXPECT_TRUE(f.Exists());
    EXPECT_FALSE(f.Directory());
    EXPECT_EQ(f.Name(), "son.aif");
    EXPECT_EQ(f.Extension(), ".aif");
    EXPECT_EQ(f.Length(), 5);
    EXPECT_EQ(f.NativePath(), QString::fromStdString(p.string()));
    EXPECT_TRUE(f.IsReadable());
    EXPECT_TRUE(f.IsWriteable());
    const double now = fw::Date::Now().TotalSeconds();
    // The file system stamps the file and the test reads the clock separately, so the dates are
    // only required to lie within two minutes of each other.
    EXPECT_NEAR(f.ModificationDate().TotalSeconds(), now, 120.0);
    EXPECT_NEAR(f.CreationDate().TotalSeconds(), now, 120.0);
    fs::permissions(p, fs::perms::owner_read);
    // Root may write whatever the permission bits say, so the second operand makes the check pass
    // for user 0 and keeps it strict for the others.
    EXPECT_FALSE(f.IsWriteable() && ::geteuid() != 0);
    fw::FolderItem missing(scratch() / "nope");
    EXPECT_FALSE(missing.Exists());
    // Properties of a missing file have quiet values, 0 and false, so a caller who needs to tell
    // it from an empty file has to ask Exists().
    EXPECT_EQ(missing.Length(), 0);
    EXPECT_FALSE(missing.IsReadable());
}

TEST_F(FolderItemTest, CreateAsFolderMakesOnlyTheLastLevel)
{
    fw::FolderItem deep(scratch() / "a" / "b");
    // "a" is missing, so "a/b" is refused instead of having its parent made on the way. The same
    // item succeeds further down once "a" is there: a failure is not remembered against it.
    EXPECT_FALSE(deep.CreateAsFolder());
    EXPECT_EQ(deep.LastErrorCode(), fw::FolderItem::FileNotFound);
    fw::FolderItem a(scratch() / "a");
    EXPECT_TRUE(a.CreateAsFolder());
    EXPECT_TRUE(a.CreateAsFolder());  // already there
    EXPECT_TRUE(deep.CreateAsFolder());
    EXPECT_TRUE(deep.Directory());
}

// A copy that the disk's end cuts short says the disk is full, as any other write that meets it does (not that
// the disk failed).
TEST_F(FolderItemTest, ACopyCutShortByAFullDiskSaysSo)
{
    const fs::path src = scratch() / "projetSon.aif";
    writeFile(src, std::string(300000, 'a'));
    fw::FolderItem f(src);
    {
        // The limit holds for this block only and is set after the source is written, since the
        // source's 300000 bytes would not fit under 100000 either.
        orvtest::DisquePlein plein(100000);
        ASSERT_TRUE(plein.ok());
        EXPECT_FALSE(f.CopyFileTo(fw::FolderItem(scratch() / "copie.aif")));
    }
    // A disk that is really full gives ENOSPC, while the file size limit used here gives EFBIG;
    // either tells the user about room, which a general input/output error would not.
    EXPECT_TRUE(f.LastSystemError() == ENOSPC || f.LastSystemError() == EFBIG) << f.LastSystemError();
}

TEST_F(FolderItemTest, CopyMoveAndDeleteFiles)
{
    const fs::path src = scratch() / "base";
    writeFile(src, "données");
    fw::FolderItem f(src);
    fw::FolderItem dest(scratch() / "TEMP");
    ASSERT_TRUE(dest.CreateAsFolder());

    ASSERT_TRUE(f.CopyFileTo(dest));  // into a folder: same name
    EXPECT_EQ(readFile(scratch() / "TEMP" / "base"), "données");
    ASSERT_TRUE(f.CopyFileTo(dest.Child("1")));  // onto a path: that name
    writeFile(src, "v2");
    ASSERT_TRUE(f.CopyFileTo(dest.Child("1")));  // replaces
    EXPECT_EQ(readFile(scratch() / "TEMP" / "1"), "v2");
    // A copy replaces its destination, so a file given as its own destination has to be refused
    // before anything is written.
    EXPECT_FALSE(f.CopyFileTo(f));
    EXPECT_FALSE(f.CopyFileTo(fw::FolderItem(scratch() / "no" / "where")));
    // The missing folder is on the destination's side and has its own code; a missing source, as
    // with the ghost below, gives FileNotFound. Both are read from the item being copied.
    EXPECT_EQ(f.LastErrorCode(), fw::FolderItem::DestDoesNotExistError);
    fw::FolderItem ghost(scratch() / "ghost");
    EXPECT_FALSE(ghost.CopyFileTo(dest));
    EXPECT_EQ(ghost.LastErrorCode(), fw::FolderItem::FileNotFound);

    fw::FolderItem moving(scratch() / "TEMP" / "1");
    ASSERT_TRUE(moving.MoveFileTo(fw::FolderItem(scratch())));
    // After a move the item itself follows the file: its path is now the new one, and later calls
    // on it act there.
    EXPECT_EQ(moving.path(), scratch() / "1");
    EXPECT_FALSE(fs::exists(scratch() / "TEMP" / "1"));
    EXPECT_EQ(readFile(scratch() / "1"), "v2");

    // "base" is still in TEMP, "1" having been moved out. Delete() takes a folder only once it is
    // empty, which the next two lines show; whole trees need DeleteTree().
    EXPECT_FALSE(dest.Delete());  // not empty
    EXPECT_TRUE(fw::FolderItem(scratch() / "TEMP" / "base").Delete());
    EXPECT_TRUE(dest.Delete());
    EXPECT_FALSE(dest.Exists());
    EXPECT_FALSE(dest.Delete());
    EXPECT_EQ(dest.LastErrorCode(), fw::FolderItem::FileNotFound);
}

TEST_F(FolderItemTest, PackagesCopyAndDeleteAsTrees)
{
    const fs::path pkg = scratch() / "projet.orv";
    fs::create_directories(pkg / "IMAGES");
    fs::create_directories(pkg / "SONS" / "1");
    writeFile(pkg / "base", "db");
    writeFile(pkg / "IMAGES" / "1.pct", "img");
    writeFile(pkg / "SONS" / "1" / "p.png", "png");
    const fs::path outside = scratch() / "outside";
    writeFile(outside, "keep me");
    // The link leads out of the package, to tell copying or deleting the link from doing so to the
    // file it points at.
    fs::create_symlink(outside, pkg / "link");

    fw::FolderItem p(pkg);
    fw::FolderItem copy(scratch() / "copie.orv");
    ASSERT_TRUE(p.CopyTree(copy));
    EXPECT_EQ(readFile(copy.path() / "IMAGES" / "1.pct"), "img");
    EXPECT_EQ(readFile(copy.path() / "SONS" / "1" / "p.png"), "png");
    // The link arrives as a link, so the copy holds no second version of the outside file.
    EXPECT_TRUE(fs::is_symlink(copy.path() / "link"));
    EXPECT_FALSE(p.CopyTree(copy));  // exists already
    // A destination within the source would have the copy meet its own output while walking the
    // tree.
    EXPECT_FALSE(p.CopyTree(fw::FolderItem(pkg / "IMAGES" / "inside")));  // into itself

    ASSERT_TRUE(copy.DeleteTree());
    EXPECT_FALSE(copy.Exists());
    EXPECT_EQ(readFile(outside), "keep me");  // the link was removed, not followed

    // A folder given to CopyFileTo goes whole; MoveFileTo moves it whole.
    fw::FolderItem dest(scratch() / "dest");
    ASSERT_TRUE(dest.CreateAsFolder());
    ASSERT_TRUE(p.CopyFileTo(dest));
    EXPECT_EQ(readFile(dest.path() / "projet.orv" / "base"), "db");
    fw::FolderItem moved(dest.path() / "projet.orv");
    // "renamed.orv" does not exist, so it is taken as the new name, whereas the existing "dest"
    // above received the package inside it under its old name.
    ASSERT_TRUE(moved.MoveFileTo(fw::FolderItem(scratch() / "renamed.orv")));
    EXPECT_EQ(readFile(scratch() / "renamed.orv" / "SONS" / "1" / "p.png"), "png");
}

TEST_F(FolderItemTest, TextFilesThroughTheItem)
{
    fw::FolderItem f(scratch() / "export.txt");
    {
        auto out = f.CreateTextFile();
        ASSERT_TRUE(out);
        out->Write(QString(QChar(0xFEFF)));
        out->WriteLine("un");
        // The delimiter is looked up at each WriteLine, so the change touches later lines only:
        // "un" keeps \n and "deux" gets \r\n.
        out->Delimiter = "\r\n";
        out->WriteLine("deux");
        EXPECT_TRUE(out->Close());
    }
    EXPECT_EQ(readFile(f.path()), "\xEF\xBB\xBFun\ndeux\r\n");
    {
        // This stream is never closed by hand; leaving the block has to write "trois" out before
        // the file is opened for reading.
        auto more = f.AppendToTextFile();
        ASSERT_TRUE(more);
        more->WriteLine("trois");
    }
    auto in = f.OpenAsTextFile();
    ASSERT_TRUE(in);
    // The byte-order mark written at the start is not part of the first line, and the mixed
    // endings of the three lines are all accepted.
    EXPECT_EQ(in->ReadLine(), "un");
    EXPECT_EQ(in->ReadLine(), "deux");
    EXPECT_EQ(in->ReadLine(), "trois");
    EXPECT_TRUE(in->EOF_());

    EXPECT_FALSE(fw::FolderItem(scratch() / "none" / "x.txt").CreateTextFile());
    fw::FolderItem missing(scratch() / "none.txt");
    EXPECT_FALSE(missing.OpenAsTextFile());
    EXPECT_EQ(missing.LastErrorCode(), fw::FolderItem::FileNotFound);
    EXPECT_FALSE(fw::FolderItem(scratch()).OpenAsTextFile());  // a folder
}

TEST_F(FolderItemTest, SpecialFoldersFollowTheXdgSettings)
{
    EXPECT_EQ(fw::SpecialFolder::ApplicationData().path(), dataHome());
    EXPECT_EQ(fw::SpecialFolder::Preferences().path(), configHome());
    // With no user-dirs file yet, the named folders fall back to their English names under the
    // home folder.
    EXPECT_EQ(fw::SpecialFolder::Documents().path(), home() / "Documents");
    EXPECT_EQ(fw::SpecialFolder::Desktop().path(), home() / "Desktop");
    EXPECT_EQ(fw::SpecialFolder::Music().path(), home() / "Music");
    EXPECT_EQ(fw::SpecialFolder::Home().path(), home());
    EXPECT_TRUE(fw::SpecialFolder::Temporary().Directory());

    // The user-dirs file moves the named folders.
    fs::create_directories(home() / "Bureau");
    std::ofstream(configHome() / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
    // The same call now gives another answer, so the settings file has to be looked at again and
    // the first result not kept for the life of the program.
    EXPECT_EQ(fw::SpecialFolder::Desktop().path(), home() / "Bureau");
}

TEST_F(FolderItemTest, ResolveInsideRefusesWhatLeavesTheFolder)
{
    const fs::path pkg = scratch() / "pkg";
    fs::create_directories(pkg / "a" / "b");
    fs::create_directories(scratch() / "elsewhere");
    fs::create_symlink(scratch() / "elsewhere", pkg / "out");
    fs::create_symlink(pkg / "a", pkg / "in");

    // "a/../b" would end up inside and is refused all the same, as are the other paths with a ".."
    // step. "out" is refused even with nothing after it, and "." and "" because they name the
    // folder itself, not something in it.
    for (const char* bad : {"../x", "/etc/passwd", "a/../../x", "a/../b", "out/file", "out", "..", ".", "", "a/b/../.."}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(fw::resolveInside(pkg, bad).empty());
    }
    EXPECT_EQ(fw::resolveInside(pkg, "a/./b"), pkg / "a" / "b");
    EXPECT_EQ(fw::resolveInside(pkg, "IMAGES/12.pct"), pkg / "IMAGES" / "12.pct");  // need not exist
    EXPECT_EQ(fw::resolveInside(pkg, "a//b/"), pkg / "a" / "b");
    // The path comes back with the link's name in it, not as "a/b": the link's target is used to
    // decide, not to rewrite the answer.
    EXPECT_EQ(fw::resolveInside(pkg, "in/b"), pkg / "in" / "b");  // a link that stays inside
}

// A package's folder that is a link out of it (IMAGES to the user's own pictures) is refused from the package,
// whatever is asked inside it; taken from the folder itself, the link would be followed.
TEST_F(FolderItemTest, ItemInsideRefusesAPackageFolderLinkedOut)
{
    const fs::path pkg = scratch() / "pkg";
    const fs::path mesImages = scratch() / "Mes images";
    fs::create_directories(pkg / "SONS");
    fs::create_directories(mesImages);
    writeFile(mesImages / "12.pct", "a moi");
    fs::create_symlink(mesImages, pkg / "IMAGES");

    const fw::FolderItem paquet(pkg);
    // Four ways to the linked folder: an existing file, the folder itself, a file not yet made,
    // and a detour through "..". The missing file matters because a write would otherwise create
    // it among the user's pictures.
    EXPECT_FALSE(fw::itemInside(paquet, "IMAGES/12.pct").IsValid());
    EXPECT_FALSE(fw::itemInside(paquet, "IMAGES").IsValid());
    EXPECT_FALSE(fw::itemInside(paquet, "IMAGES/neuf.pct").IsValid());
    EXPECT_FALSE(fw::itemInside(paquet, "SONS/../IMAGES/12.pct").IsValid());
    // SONS is a real folder and the file in it does not exist, so a path about to be created is
    // accepted.
    EXPECT_EQ(fw::itemInside(paquet, "SONS/projetSon.wf").path(), pkg / "SONS" / "projetSon.wf");
    EXPECT_FALSE(fw::itemInside(fw::FolderItem(), "SONS/projetSon.wf").IsValid());
    // What the folder's own resolution would let through.
    EXPECT_FALSE(fw::resolveInside(pkg / "IMAGES", "12.pct").empty());
}
