/*
 * Reads an iTunes library property list and offers its playlists, less those with a built-in name,
 * and the audio tracks of a chosen one. load finds the file under the folder it is given and hands
 * its bytes to loadData, which replaces root_ and playlists_ only once the data has proved to be a
 * library. tracks then resolves the stored ids against root_, so it returns nothing before a first
 * successful load.
 */
#include "startwindow/ITunesLibrary.h"

#include "framework/core/Text.h"
#include "framework/io/BinaryStream.h"
#include "framework/io/SpecialFolder.h"

#include <QUrl>

namespace {

using Kind = fw::PlistValue::Kind;

// One value for the whole run, shared by every ITunesLibrary; its path is empty until a folder is
// set.
fw::FolderItem& reglageMusique()
{
    static fw::FolderItem dossier;
    return dossier;
}

}  // namespace

fw::FolderItem ITunesLibrary::musicFolder()
{
    const fw::FolderItem& d = reglageMusique();
    // An empty path means no choice, so setting an empty item brings the system's music folder
    // back.
    return d.NativePath().isEmpty() ? fw::SpecialFolder::Music() : d;
}

void ITunesLibrary::setMusicFolder(const fw::FolderItem& folder) { reglageMusique() = folder; }

// The names are the French ones, and only the name is compared: a user's own playlist called
// "Films" is left out too.
bool ITunesLibrary::isBuiltIn(const QString& name)
{
    static const QStringList noms = {
        QStringLiteral("Musique"),
        QStringLiteral("Achats"),
        QStringLiteral("Livres audio"),
        QStringLiteral("Biblioth\u00e8que"),
        QStringLiteral("Clips vid\u00e9o musicaux"),
        QStringLiteral("\u00c9missions de t\u00e9l\u00e9vision"),
        QStringLiteral("Films"),
        QStringLiteral("Mix de soir\u00e9e"),
        QStringLiteral("Podcasts"),
        QStringLiteral("Radios"),
    };
    for (const QString& n : noms)
        if (fw::textEquals(name, n)) return true;
    return false;
}

std::optional<fw::FolderItem> ITunesLibrary::localFile(const QString& location)
{
    const QUrl url = QUrl::fromEncoded(location.toUtf8(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) return std::nullopt;
    const QString host = url.host();
    // Any other host would name a file on another machine, and dropping the host would turn it
    // into an unrelated local path.
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) return std::nullopt;
    // An unescaped ? or # ends the path early: "a#b.mp3" would become "a". In a file name they
    // come as %3F and %23.
    if (url.hasQuery() || url.hasFragment()) return std::nullopt;
    const QString path = url.path(QUrl::FullyDecoded);
    // Tested after decoding, so that an escaped slash or null character is caught as well:
    // "/a%20b.mp3" passes as "/a b.mp3", "/%2Fa" is refused as "//a".
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//")) || path.contains(QChar(0)))
        return std::nullopt;
    return fw::FolderItem(path);
}

ITunesLibrary::Result ITunesLibrary::load(const fw::FolderItem& music)
{
    const fw::FolderItem dossier = music.Child(QStringLiteral("iTunes"));
    if (!dossier.Exists() || !dossier.Directory()) return Result::NoFolder;
    const fw::FolderItem fichier = dossier.Child(fileName());
    if (!fichier.Exists() || fichier.Directory()) return Result::NoFile;
    // Opened as a regular file only: a FIFO or a device under that name is refused, never waited on.
    const std::unique_ptr<fw::BinaryStream> flux = fw::BinaryStream::Open(fichier.path());
    if (!flux) return Result::NotALibrary;
    const QByteArray octets = flux->Read(flux->Length());
    // A short read is refused rather than parsed as a truncated library.
    if (octets.size() != flux->Length()) return Result::NotALibrary;
    return loadData(octets);
}

ITunesLibrary::Result ITunesLibrary::loadData(const QByteArray& xml)
{
    std::optional<fw::PlistValue> lib = fw::PlistValue::parse(xml);
    // A library is a dictionary with its playlists; without them there is nothing to show.
    if (!lib || !lib->isDict() || !lib->value(QStringLiteral("Playlists"), Kind::Array)) return Result::NotALibrary;

    std::vector<Playlist> shown;
    for (const fw::PlistValue& pl : lib->value(QStringLiteral("Playlists"))->items()) {
        const fw::PlistValue* nom = pl.value(QStringLiteral("Name"), Kind::String);
        // A playlist without a name is skipped; one without items stays, with no track ids.
        if (!nom || isBuiltIn(nom->text())) continue;
        Playlist p;
        p.name = nom->text();
        if (const fw::PlistValue* items = pl.value(QStringLiteral("Playlist Items"), Kind::Array))
            for (const fw::PlistValue& it : items->items())
                if (const fw::PlistValue* id = it.value(QStringLiteral("Track ID"), Kind::Integer))
                    p.trackIds.push_back(id->integer());
        shown.push_back(std::move(p));
    }
    // Replaced together and last: a failed load keeps the previous library, and the ids in
    // playlists_ belong to the root_ they are looked up in.
    root_ = std::move(lib);
    playlists_ = std::move(shown);
    return Result::Ok;
}

// p counts in playlists_, where built-in names are already left out, not in the file's own list.
// Tracks keep the playlist's order, and one listed twice comes out twice.
std::vector<ITunesTrack> ITunesLibrary::tracks(int p) const
{
    std::vector<ITunesTrack> v;
    if (!root_ || p < 0 || p >= int(playlists_.size())) return v;
    const fw::PlistValue* morceaux = root_->value(QStringLiteral("Tracks"), Kind::Dict);
    if (!morceaux) return v;
    for (long long id : playlists_[std::size_t(p)].trackIds) {
        // The dictionary's keys are the ids as decimal text, 1234 under "1234"; an id without an
        // entry is passed over, so the result can be shorter than trackIds.
        const fw::PlistValue* t = morceaux->value(QString::number(id), Kind::Dict);
        if (!t) continue;
        const fw::PlistValue* sorte = t->value(QStringLiteral("Kind"), Kind::String);
        // The kind is a description in words: "Fichier audio MPEG" passes, a video or a track
        // without a kind does not.
        if (!sorte || fw::InStr(sorte->text(), QStringLiteral("Fichier audio")) == 0) continue;
        const fw::PlistValue* nom = t->value(QStringLiteral("Name"), Kind::String);
        const fw::PlistValue* lieu = t->value(QStringLiteral("Location"), Kind::String);
        if (!lieu) continue;  // nothing to hand over
        const std::optional<fw::FolderItem> f = localFile(lieu->text());
        // A track whose location is not a local file, or whose file is gone, is still listed, with
        // false as its last value; a missing name becomes an empty one.
        v.push_back({nom ? nom->text() : QString(), lieu->text(), f && f->Exists() && !f->Directory()});
    }
    return v;
}
