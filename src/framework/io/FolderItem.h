#pragma once
// A file or folder by path, over std::filesystem, with the old framework's names. It converts to and from
// std::filesystem::path. Nothing here throws: failures return false (or an empty item / null stream) and set
// LastErrorCode. Nothing here builds shell commands.

#include "framework/core/Date.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace fw {

class BinaryStream;
class TextInputStream;
class TextOutputStream;

class FolderItem {
public:
    // LastErrorCode values.
    enum ErrorCode {
        NoError = 0,
        DestDoesNotExistError = 100,
        FileNotFound = 101,
        AccessDenied = 102,
        NotEnoughMemory = 103,
        FileInUse = 104,
        InvalidName = 105,
        OtherError = 106,  // anything else (disk full, not empty...); the errno is in LastSystemError
        NotAFile = 107,    // a FIFO, a device or a socket where a file was expected
    };

    FolderItem() = default;
    FolderItem(std::filesystem::path path) : path_(std::move(path)) {}
    FolderItem(const QString& path) : path_(path.toStdString()) {}
    FolderItem(const char* path) : path_(path) {}
    operator const std::filesystem::path&() const { return path_; }
    const std::filesystem::path& path() const { return path_; }

    // An item with no path (what Child gives for a refused name).
    bool IsValid() const { return !path_.empty(); }

    // The item named `name` inside this folder. A name holding "/" or being "." or ".." gives an invalid item:
    // a child is one level down, never elsewhere.
    FolderItem Child(const QString& name) const;
    FolderItem Parent() const;
    // Entries of the folder, counted from 1, sorted by name in byte order (so a folder always lists the same way).
    // Count reads the folder afresh; Item uses the listing of the last Count (reading it when there is none).
    int Count() const;
    FolderItem Item(int index) const;

    bool Exists() const;
    bool Directory() const;
    // A regular file (through links): what every reader of project data opens, never a FIFO or a device.
    bool RegularFile() const;
    // Not a dot-file.
    bool Visible() const;
    QString Name() const;
    QString NativePath() const;
    QString AbsolutePath() const;
    QString Extension() const;
    // Size in bytes of a file (0 for a folder or a missing item).
    std::int64_t Length() const;
    Date CreationDate() const;  // falls back to the modification date where the file system keeps none
    Date ModificationDate() const;
    bool IsReadable() const;
    bool IsWriteable() const;

    // Makes this folder; its parent must exist (one level only, as the old framework). True when it exists after.
    bool CreateAsFolder() const;
    // Into a folder it keeps its name; onto a file path it takes that name (an existing file is replaced).
    // A folder is copied with everything in it.
    bool CopyFileTo(const FolderItem& destination) const;
    // Same destinations as CopyFileTo; across file systems it copies then deletes.
    bool MoveFileTo(const FolderItem& destination);
    // A file, a link, or an empty folder.
    bool Delete() const;
    // A whole folder (a package) copied to `destination`, which must not exist yet; links are copied as links.
    bool CopyTree(const FolderItem& destination) const;
    // The folder and everything in it; links are removed, never followed.
    bool DeleteTree() const;

    std::unique_ptr<TextOutputStream> CreateTextFile() const;
    std::unique_ptr<TextOutputStream> AppendToTextFile() const;
    std::unique_ptr<TextInputStream> OpenAsTextFile() const;
    std::unique_ptr<BinaryStream> CreateBinaryFile() const;
    std::unique_ptr<BinaryStream> OpenAsBinaryFile(bool writeable = false) const;

    int LastErrorCode() const { return lastError_; }
    int LastSystemError() const { return lastErrno_; }

    friend bool operator==(const FolderItem& a, const FolderItem& b) { return a.path_ == b.path_; }

private:
    bool fail(int errnoValue) const;
    bool ok() const;
    std::filesystem::path destinationFor(const FolderItem& destination) const;

    std::filesystem::path path_;
    mutable std::vector<std::filesystem::path> listing_;
    mutable bool listed_ = false;
    mutable int lastError_ = NoError;
    mutable int lastErrno_ = 0;
};

// Resolves `relative` inside `folder` and refuses (returns an empty path) anything that would leave it: an
// absolute path, a ".." segment, or a link that points outside. "." segments and repeated "/" are accepted.
// Every reader of a path taken from project data goes through it.
std::filesystem::path resolveInside(const std::filesystem::path& folder, const QString& relative);

// The item `relative` ("IMAGES/12.pct") of the package `root`, through resolveInside from the package itself,
// so that a folder of the package that is a link out of it (IMAGES to the user's pictures) is refused like
// any other way out. Invalid when refused. Every reader, writer and deleter of a package's files takes its
// item here.
FolderItem itemInside(const FolderItem& root, const QString& relative);

// Whether this account may take the item away whole, with everything in it, before anything is removed (a
// removal stopped half-way leaves half of it): the first folder (the item's own, or one inside it, or the one
// that holds it) whose entries it may not remove or list, or the first entry of a folder with the sticky bit that
// is neither its own nor in a folder of its own (the item itself, in such a folder); invalid when nothing stands
// in the way. Links are not followed.
FolderItem firstUnremovable(const FolderItem& item);
// Whether what keeps this account from removing `item` is the sticky bit of the folder that holds it: the
// folder may be written, but only the owners of its entries (or its own owner) may take them away.
bool stickyBlocks(const FolderItem& item);
// The name of the account that owns the item (its number when the system knows no name); empty when the item
// cannot be read.
QString ownerName(const FolderItem& item);

}  // namespace fw
