#pragma once
// The user's iTunes-format library, read only: the file "iTunes Music Library.xml" in the folder "iTunes" of
// the Music folder. Playlists are listed without the built-in ones; a playlist's tracks are looked up by
// Track ID in the kept tree when asked, and only audio files are given.

#include "framework/io/FolderItem.h"
#include "framework/xml/Plist.h"

#include <QString>

#include <optional>
#include <vector>

struct ITunesTrack {
    QString name;
    QString location;      // the "Location" text as stored (a file URL, percent escapes included)
    bool present = false;  // the location is a local file that exists now
};

class ITunesLibrary {
public:
    enum class Result { Ok, NoFolder, NoFile, NotALibrary };

    // The folder the library lives under: the Music folder of the user unless set otherwise. Setting an empty
    // item goes back to the default.
    static fw::FolderItem musicFolder();
    static void setMusicFolder(const fw::FolderItem& folder);
    static QString fileName() { return QStringLiteral("iTunes Music Library.xml"); }

    // Reads the library under `music` ("iTunes/iTunes Music Library.xml"). On success the parsed tree and the
    // shown playlists replace the earlier ones; on failure everything loaded before is kept.
    Result load(const fw::FolderItem& music);
    Result loadData(const QByteArray& xml);
    bool loaded() const { return root_.has_value(); }

    // Shown playlists: names and item Track IDs, in library order.
    struct Playlist {
        QString name;
        std::vector<long long> trackIds;
    };
    const std::vector<Playlist>& playlists() const { return playlists_; }
    // The audio-file tracks of shown playlist p in its own order (a track listed twice comes twice); an item
    // whose Track ID is no track, or a track that is no audio file, is left out.
    std::vector<ITunesTrack> tracks(int p) const;

    // True when `name` is one of the built-in playlists never listed (whole name, case-blind).
    static bool isBuiltIn(const QString& name);
    // The local file a "Location" URL names: file URLs of this machine only (no host or "localhost"),
    // percent escapes decoded; nullopt for anything else.
    static std::optional<fw::FolderItem> localFile(const QString& location);

private:
    std::optional<fw::PlistValue> root_;
    std::vector<Playlist> playlists_;
};
