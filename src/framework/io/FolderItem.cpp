/*
 * Does file system work on one stored path and turns each failure into an error code, so that
 * callers need no exceptions. Operations that change the disk, list a folder or open a stream end
 * in fail or ok, which set the error pair of the item they were called on, while plain queries
 * such as Exists or Length leave that pair alone. Count fills a cached listing that Item reads,
 * and a successful move drops it. The free functions at the end answer two separate questions:
 * what would stop a removal, and whether a relative path stays inside a folder.
 */
#include "framework/io/FolderItem.h"

#include "framework/io/BinaryStream.h"
#include "framework/io/CopyFile.h"
#include "framework/io/OpenFile.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fw {

namespace {

// Several errnos share one code, so the exact cause is found in lastErrno_. EINVAL gives
// InvalidName, which is also what an empty path reports through fail(EINVAL). EEXIST, ENOTDIR and
// a full disk have no case of their own and come out as OtherError.
int codeFor(int e)
{
    switch (e) {
    case 0: return FolderItem::NoError;
    case ENOENT: return FolderItem::FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FolderItem::AccessDenied;
    case ENOMEM: return FolderItem::NotEnoughMemory;
    case EBUSY:
    case ETXTBSY: return FolderItem::FileInUse;
    case EINVAL:
    case ENAMETOOLONG: return FolderItem::InvalidName;
    case detail::kNotAFile: return FolderItem::NotAFile;
    default: return FolderItem::OtherError;
    }
}

Date toDate(const QDateTime& t)
{
    // An invalid time, such as that of a missing file, becomes a default Date.
    if (!t.isValid())
        return Date();
    const QDateTime local = t.toLocalTime();
    const QDate d = local.date();
    const QTime tm = local.time();
    Date out(d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second());
    // The constructor is given whole seconds, so the milliseconds are added afterwards: 250 ms
    // adds 0.25 to the total.
    out.setTotalSeconds(out.TotalSeconds() + tm.msec() / 1000.0);
    return out;
}

}  // namespace

// Returns false so that a method can record its error and leave in one statement, return fail(e).
// The two fields are mutable because const methods record their outcome too.
bool FolderItem::fail(int e) const
{
    lastErrno_ = e;
    lastError_ = codeFor(e);
    return false;
}

// The counterpart of fail: it wipes the error of an earlier call, so the codes describe the latest
// operation that reports.
bool FolderItem::ok() const
{
    lastErrno_ = 0;
    lastError_ = NoError;
    return true;
}

FolderItem FolderItem::Child(const QString& name) const
{
    if (path_.empty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String("..") || name.contains(QChar(0))) {
        // The error is recorded on this folder. The item returned is a fresh one whose own code is
        // still NoError, so a caller tests IsValid on it or LastErrorCode here.
        fail(EINVAL);
        return FolderItem();
    }
    return FolderItem(path_ / name.toStdString());
}

FolderItem FolderItem::Parent() const
{
    // Normalized first so that "a/./b" and "a/c/../b" both give "a".
    fs::path p = path_.lexically_normal();
    if (p.has_filename() == false && p.has_parent_path())
        p = p.parent_path();  // "a/b/" names b
    // The root has no parent, and the result is an invalid item. A bare name such as "b" ends the
    // same way, through the empty parent_path below.
    if (p == p.root_path() || p.empty())
        return FolderItem();
    return FolderItem(p.parent_path());
}

int FolderItem::Count() const
{
    listing_.clear();
    // Set before the folder is read, so a failed read counts as an empty listing and Item does not
    // try again. A new Count does.
    listed_ = true;
    std::error_code ec;
    fs::directory_iterator it(path_, ec), end;
    if (ec) {
        fail(ec.value());
        return 0;
    }
    for (; it != end; it.increment(ec)) {
        if (ec)
            break;
        listing_.push_back(it->path());
    }
    // The directory iterator gives entries in no set order; sorting on the native bytes keeps an
    // index tied to the same entry and independent of the locale.
    std::sort(listing_.begin(), listing_.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().native() < b.filename().native(); });
    ok();
    return static_cast<int>(listing_.size());
}

FolderItem FolderItem::Item(int index) const
{
    if (!listed_)
        Count();
    // Indexes run from 1: with three entries, 0 and 4 are refused and 3 reads listing_[2].
    if (index < 1 || index > static_cast<int>(listing_.size())) {
        fail(ENOENT);
        return FolderItem();
    }
    return FolderItem(listing_[static_cast<std::size_t>(index - 1)]);
}

bool FolderItem::Exists() const
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still exists here,
    // while Directory and RegularFile follow it and both say false.
    return !path_.empty() && fs::exists(fs::symlink_status(path_, ec));
}

bool FolderItem::Directory() const
{
    std::error_code ec;
    return !path_.empty() && fs::is_directory(path_, ec);
}

bool FolderItem::RegularFile() const
{
    std::error_code ec;
    return !path_.empty() && fs::is_regular_file(path_, ec);
}

bool FolderItem::Visible() const
{
    const std::string name = path_.lexically_normal().filename().string();
    // A path with no last name, such as "/", counts as visible.
    return name.empty() || name[0] != '.';
}

QString FolderItem::Name() const
{
    fs::path p = path_;
    // A trailing slash leaves the filename empty, so "a/b/" steps back to "a/b" and the name is
    // "b".
    if (!p.has_filename() && p.has_parent_path())
        p = p.parent_path();
    return QString::fromStdString(p.filename().string());
}

QString FolderItem::NativePath() const { return QString::fromStdString(path_.string()); }

QString FolderItem::AbsolutePath() const
{
    std::error_code ec;
    // Joins a relative path to the current directory without resolving links; on an error the path
    // is given as stored.
    const fs::path abs = fs::absolute(path_, ec);
    return QString::fromStdString((ec ? path_ : abs).string());
}

QString FolderItem::Extension() const
{
    // The dot is part of the result: "a.txt" gives ".txt", and a name like ".profile" gives an
    // empty string.
    return QString::fromStdString(path_.extension().string());
}

std::int64_t FolderItem::Length() const
{
    std::error_code ec;
    if (path_.empty() || !fs::is_regular_file(path_, ec))
        return 0;
    const auto n = fs::file_size(path_, ec);
    return ec ? 0 : static_cast<std::int64_t>(n);
}

Date FolderItem::CreationDate() const
{
    const QFileInfo info(NativePath());
    const QDateTime born = info.birthTime();
    return toDate(born.isValid() ? born : info.lastModified());
}

Date FolderItem::ModificationDate() const { return toDate(QFileInfo(NativePath()).lastModified()); }

// access judges by the real user id, where the removal checks further down use the effective one.
bool FolderItem::IsReadable() const { return !path_.empty() && ::access(path_.c_str(), R_OK) == 0; }

bool FolderItem::IsWriteable() const { return !path_.empty() && ::access(path_.c_str(), W_OK) == 0; }

bool FolderItem::CreateAsFolder() const
{
    if (path_.empty())
        return fail(EINVAL);
    std::error_code ec;
    // create_directory returns false without an error when the folder is already there, hence the
    // second test, which makes that case a success.
    if (fs::create_directory(path_, ec) || (!ec && fs::is_directory(path_, ec)))
        return ok();
    return fail(ec ? ec.value() : EEXIST);
}

fs::path FolderItem::destinationFor(const FolderItem& destination) const
{
    std::error_code ec;
    // With "docs" an existing folder, "a/x.txt" goes to "docs/x.txt"; a destination that is no
    // folder is taken as the full new path. A link to a folder counts as a folder.
    if (fs::is_directory(destination.path_, ec))
        return destination.path_ / Name().toStdString();
    return destination.path_;
}

bool FolderItem::CopyFileTo(const FolderItem& destination) const
{
    std::error_code ec;
    if (path_.empty() || destination.path_.empty())
        return fail(EINVAL);
    if (!fs::exists(path_, ec))
        return fail(ENOENT);
    const fs::path target = destinationFor(destination);
    // A bare target name has an empty parent, which stands for the current directory. The fields
    // are set by hand because codeFor would turn ENOENT into FileNotFound, which speaks of the
    // source.
    if (!fs::exists(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec)) {
        lastErrno_ = ENOENT;
        lastError_ = DestDoesNotExistError;
        return false;
    }
    // Without this, copying a file onto its own path would remove the source below before it was
    // read.
    if (fs::exists(target, ec) && fs::equivalent(path_, target, ec))
        return fail(EINVAL);
    if (fs::is_directory(path_, ec))
        return FolderItem(path_).CopyTree(target) ? ok() : fail(EEXIST);
    // The framework's own copy rather than the library's, which reports any write that falls short as an
    // input/output error: the system's error is kept (a full disk said as one, a short write at its end too).
    // What stands under the name is replaced (a link goes itself, nothing is written through it).
    if (fs::is_symlink(target, ec) || fs::is_regular_file(target, ec))
        fs::remove(target, ec);
    // The result is an errno, 0 for success. ENODEV is also kNotAFile, so changing it to EINVAL
    // makes the caller see InvalidName rather than NotAFile.
    if (const int e = copyNewFile(path_, target))
        return fail(e == ENODEV ? EINVAL : e);  // no regular file (a FIFO under the name) is refused
    // An error here is ignored: the content is already copied, and the copy counts as done
    // whatever its mode.
    fs::permissions(target, fs::status(path_, ec).permissions(), ec);
    return ok();
}

bool FolderItem::MoveFileTo(const FolderItem& destination)
{
    std::error_code ec;
    if (path_.empty() || destination.path_.empty())
        return fail(EINVAL);
    if (!fs::exists(fs::symlink_status(path_, ec)))
        return fail(ENOENT);
    const fs::path target = destinationFor(destination);
    // Tried first, since within one file system a rename moves a file or a whole folder without
    // copying its data.
    fs::rename(path_, target, ec);
    if (ec == std::errc::cross_device_link) {
        // The source is deleted after the copy has succeeded, so a failed copy leaves it in place.
        // Both steps run on this item, whose error is then that of the step that failed.
        if (!CopyFileTo(FolderItem(target)))
            return false;
        if (fs::is_directory(path_, ec) ? !DeleteTree() : !Delete())
            return false;
        ec.clear();
    }
    if (ec)
        return fail(ec.value());
    // The item follows what it moved. The cached listing holds paths under the old place and must
    // be read again.
    path_ = target;
    listed_ = false;
    return ok();
}

bool FolderItem::Delete() const
{
    std::error_code ec;
    if (path_.empty())
        return fail(EINVAL);
    // remove returns false with no error when nothing was there, which is reported as ENOENT. A
    // folder that still has entries fails with the system's error.
    if (!fs::remove(path_, ec))
        return fail(ec ? ec.value() : ENOENT);
    return ok();
}

bool FolderItem::CopyTree(const FolderItem& destination) const
{
    std::error_code ec;
    if (path_.empty() || destination.path_.empty())
        return fail(EINVAL);
    if (!fs::is_directory(path_, ec))
        return fail(ENOTDIR);
    // A dangling link at the destination also counts as existing.
    if (fs::exists(fs::symlink_status(destination.path_, ec)))
        return fail(EEXIST);
    // Refuse to copy a folder into itself: it would never end.
    const fs::path from = fs::weakly_canonical(path_, ec);
    const fs::path to = fs::weakly_canonical(destination.path_, ec);
    // Compared part by part, not by characters: from "/a/pkg", the target "/a/pkg/sub" uses up
    // every part of the source and is refused, while "/a/pkg2" differs at its last part and
    // passes.
    auto [a, b] = std::mismatch(from.begin(), from.end(), to.begin(), to.end());
    if (a == from.end())
        return fail(EINVAL);
    (void)b;
    fs::copy(path_, destination.path_, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    return ec ? fail(ec.value()) : ok();
}

bool FolderItem::DeleteTree() const
{
    std::error_code ec;
    if (path_.empty())
        return fail(EINVAL);
    // remove_all treats a missing path as nothing to do, so absence has to be found beforehand to
    // be reported.
    if (!fs::exists(fs::symlink_status(path_, ec)))
        return fail(ENOENT);
    fs::remove_all(path_, ec);
    return ec ? fail(ec.value()) : ok();
}

namespace {

// Whether this account may remove the entry `entree` of the folder `dossier` (its own rights, as the system
// checks them: the effective ones).
// Whether the sticky bit of `dossier`, which this account may write, keeps it from removing `entree`.
bool colle(const fs::path& entree, const struct stat& d)
{
    // Root and the folder's owner are exempt from the bit. For anyone else the entry's owner
    // decides: in a sticky folder of root's, user 1000 may remove an entry of 1000 but not one of
    // 1001. An entry that cannot be examined counts as held.
    if (!(d.st_mode & S_ISVTX) || ::geteuid() == 0 || d.st_uid == ::geteuid()) return false;
    struct stat e{};
    return !(::lstat(entree.c_str(), &e) == 0 && e.st_uid == ::geteuid());
}

bool retirable(const fs::path& entree, const fs::path& dossier, const struct stat& d)
{
    // Removing an entry changes the folder that holds it, so write and search rights are asked of
    // the folder and not of the entry.
    if (::faccessat(AT_FDCWD, dossier.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
    return !colle(entree, d);
}

}  // namespace

// Checks the holding folder first, then walks down with a stack of folders still to see, stopping
// at the first obstacle. It changes nothing on disk. An item that cannot be examined is returned
// itself.
FolderItem firstUnremovable(const FolderItem& item)
{
    const fs::path& p = item.path();
    struct stat st{};
    if (p.empty() || ::lstat(p.c_str(), &st) != 0) return item;
    const fs::path parent = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    struct stat sp{};
    if (::lstat(parent.c_str(), &sp) != 0) return FolderItem(parent);
    // The sticky bit stands in the way of the item itself, its owner's; otherwise the folder's rights do.
    if (!retirable(p, parent, sp)) return colle(p, sp) ? item : FolderItem(parent);
    // Folder by folder: each must be listed and emptied.
    std::vector<fs::path> aVoir;
    if (S_ISDIR(st.st_mode)) aVoir.push_back(p);
    while (!aVoir.empty()) {
        const fs::path d = aVoir.back();
        aVoir.pop_back();
        struct stat sd{};
        // The folder must be readable and searchable to be walked. Its write right is tested per
        // entry below, so an empty folder without it passes: taking that away needs rights on its
        // parent.
        if (::lstat(d.c_str(), &sd) != 0 || ::faccessat(AT_FDCWD, d.c_str(), R_OK | X_OK, AT_EACCESS) != 0)
            return FolderItem(d);
        std::error_code ec;
        for (fs::directory_iterator it(d, ec), fin; !ec && it != fin; it.increment(ec)) {
            if (!retirable(it->path(), d, sd)) return (sd.st_mode & S_ISVTX) ? FolderItem(it->path()) : FolderItem(d);
            // is_directory follows links, so links are excluded here; otherwise the walk would
            // judge folders outside the tree that a removal does not enter.
            if (it->is_directory(ec) && !it->is_symlink(ec)) aVoir.push_back(it->path());
        }
        if (ec) return FolderItem(d);
    }
    return {};
}

// The write and search test comes before colle, so a folder that simply denies writing gives false
// and is not blamed on the sticky bit.
bool stickyBlocks(const FolderItem& item)
{
    const fs::path& p = item.path();
    if (p.empty()) return false;
    const fs::path parent = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    struct stat sp{};
    return ::lstat(parent.c_str(), &sp) == 0 &&
           ::faccessat(AT_FDCWD, parent.c_str(), W_OK | X_OK, AT_EACCESS) == 0 && colle(p, sp);
}

QString ownerName(const FolderItem& item)
{
    struct stat st{};
    if (item.path().empty() || ::lstat(item.path().c_str(), &st) != 0) return {};
    // getpwuid's record may be overwritten by a later call, so the name is copied out at once. An
    // owner 1042 without an account name gives "1042".
    if (const passwd* pw = ::getpwuid(st.st_uid); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(st.st_uid);
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile() const
{
    int e = 0;
    auto s = TextOutputStream::Create(path_, &e);
    // A null stream means failure, with its errno in e. The other stream methods follow the same
    // pattern, so a caller tests the pointer and then reads the error from this item.
    s ? ok() : fail(e);
    return s;
}

std::unique_ptr<TextOutputStream> FolderItem::AppendToTextFile() const
{
    int e = 0;
    auto s = TextOutputStream::Append(path_, &e);
    s ? ok() : fail(e);
    return s;
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile() const
{
    int e = 0;
    auto s = TextInputStream::Open(path_, &e);
    s ? ok() : fail(e);
    return s;
}

std::unique_ptr<BinaryStream> FolderItem::CreateBinaryFile() const
{
    int e = 0;
    auto s = BinaryStream::Create(path_, &e);
    s ? ok() : fail(e);
    return s;
}

std::unique_ptr<BinaryStream> FolderItem::OpenAsBinaryFile(bool writeable) const
{
    int e = 0;
    auto s = BinaryStream::Open(path_, writeable, &e);
    s ? ok() : fail(e);
    return s;
}

// Works in two passes: the text is checked part by part, then the real location is compared with
// the folder's. The last parts need not exist yet, so a file about to be created can be resolved
// too.
fs::path resolveInside(const fs::path& folder, const QString& relative)
{
    if (folder.empty() || relative.isEmpty() || relative.startsWith(QLatin1Char('/')) ||
        relative.contains(QChar(0)))
        return {};
    fs::path rel;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        // Refused even where it would stay inside, as in "a/../b".
        if (part == QLatin1String(".."))
            return {};
        rel /= part.toStdString();
    }
    // "." or "./." leaves no part at all and would name the folder itself.
    if (rel.empty())
        return {};
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec)
        return {};
    const fs::path candidate = folder / rel;
    // Links are followed where they exist: the real place must still be inside the folder.
    const fs::path real = fs::weakly_canonical(fs::absolute(candidate, ec), ec);
    if (ec)
        return {};
    // With base "/p/pkg", "/p/pkg/IMAGES/12.pct" uses up the whole base and passes, while
    // "/p/pkg2/x" stops at "pkg2" and is refused. The second test below also refuses a link that
    // leads back to the folder itself.
    auto [a, b] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    (void)b;
    if (a != base.end() || real == base)
        return {};
    // The path is returned as built from the caller's folder, with its links unresolved.
    return candidate;
}

FolderItem itemInside(const FolderItem& root, const QString& relative)
{
    const fs::path p = resolveInside(root.path(), relative);
    // A refusal sets no error code on either item, so callers test IsValid.
    return p.empty() ? FolderItem() : FolderItem(p);
}

}  // namespace fw
