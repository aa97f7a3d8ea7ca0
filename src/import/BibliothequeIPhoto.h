#pragma once
// The iPhoto library, read only: its album data file, an XML property list. Where it is: the path set as
// `albumdata` in group [iphoto] of $XDG_CONFIG_HOME/Orvalune/iphoto.ini, else "iPhoto Library/AlbumData.xml"
// in the user's Pictures folder.
//
// The file is checked whole when read: a top level that is no dictionary, a "List of Albums" that is missing
// or no array, an album that is no dictionary or has no string "AlbumName", a "KeyList" that is no array of
// decimal texts, a "Master Image List" that is no dictionary of dictionaries, or a "Caption" or "ImagePath"
// that is no string make it a malformed library, refused whole. An album without "KeyList" lists no picture.

#include "framework/io/FolderItem.h"
#include "framework/xml/Plist.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class BibliothequeIPhoto {
public:
    enum class Lecture { Ok, SansDossier, SansFichier, PasUneListe, Malformee };

    struct Album {
        QString nom;
        bool aCles = false;          // the album has a "KeyList"
        std::vector<long long> cles;  // its picture keys, in its order
    };
    struct Photo {
        bool trouvee = false;  // the key is in "Master Image List"
        QString titre;         // "Caption"
        QString chemin;        // "ImagePath"; empty without one
    };

    // The album data file the preferences name (see above).
    static fw::FolderItem fichierAlbums();

    // Reads a file; the result says why nothing was read.
    static Lecture lire(const fw::FolderItem& fichier, std::optional<BibliothequeIPhoto>& lue);
    // Reads the bytes of an album data file; nullopt for no property list or a malformed library (`malformee`
    // tells which).
    static std::optional<BibliothequeIPhoto> depuis(const QByteArray& xml, bool* malformee = nullptr);

    const std::vector<Album>& albums() const { return albums_; }
    // The picture of that key.
    Photo photo(long long cle) const;

private:
    std::optional<fw::PlistValue> racine_;
    std::vector<Album> albums_;
};
