#include "import/BibliothequeIPhoto.h"

#include "framework/io/BinaryStream.h"
#include "framework/io/SpecialFolder.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

using fw::PlistValue;

// A key of "KeyList": decimal digits (a sign allowed), nothing else.
std::optional<long long> cle(const PlistValue& v)
{
    if (!v.isString()) return std::nullopt;
    bool ok = false;
    const long long n = v.text().trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<long long>(n) : std::nullopt;
}

bool photosValides(const PlistValue& liste)
{
    if (!liste.isDict()) return false;
    for (const auto& [k, photo] : liste.entries()) {
        if (!photo.isDict()) return false;
        for (const char* champ : {"Caption", "ImagePath"})
            if (const PlistValue* v = photo.value(QLatin1String(champ)); v && !v->isString()) return false;
    }
    return true;
}

}  // namespace

fw::FolderItem BibliothequeIPhoto::fichierAlbums()
{
    const QString ini = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Orvalune/iphoto.ini");
    const QSettings reglages(ini, QSettings::IniFormat);
    const QString chemin = reglages.value(QStringLiteral("iphoto/albumdata")).toString().trimmed();
    if (!chemin.isEmpty()) return fw::FolderItem(chemin);
    return fw::SpecialFolder::Pictures().Child(QStringLiteral("iPhoto Library")).Child(QStringLiteral("AlbumData.xml"));
}

BibliothequeIPhoto::Lecture BibliothequeIPhoto::lire(const fw::FolderItem& fichier, std::optional<BibliothequeIPhoto>& lue)
{
    lue.reset();
    if (!fichier.IsValid() || !fichier.Parent().Directory()) return Lecture::SansDossier;
    if (!fichier.Exists()) return Lecture::SansFichier;
    auto flux = fichier.OpenAsBinaryFile(false);
    if (!flux) return Lecture::SansFichier;
    const QByteArray octets = flux->Read(flux->Length());
    bool malformee = false;
    lue = depuis(octets, &malformee);
    if (lue) return Lecture::Ok;
    return malformee ? Lecture::Malformee : Lecture::PasUneListe;
}

std::optional<BibliothequeIPhoto> BibliothequeIPhoto::depuis(const QByteArray& xml, bool* malformee)
{
    if (malformee) *malformee = false;
    std::optional<PlistValue> racine = PlistValue::parse(xml);
    if (!racine) return std::nullopt;
    const auto refuser = [&]() -> std::optional<BibliothequeIPhoto> {
        if (malformee) *malformee = true;
        return std::nullopt;
    };
    if (!racine->isDict()) return refuser();
    const PlistValue* liste = racine->value(QStringLiteral("List of Albums"));
    if (!liste || !liste->isArray()) return refuser();
    if (const PlistValue* photos = racine->value(QStringLiteral("Master Image List")); photos && !photosValides(*photos))
        return refuser();

    BibliothequeIPhoto b;
    for (const PlistValue& a : liste->items()) {
        if (!a.isDict()) return refuser();
        const PlistValue* nom = a.value(QStringLiteral("AlbumName"));
        if (!nom || !nom->isString()) return refuser();
        Album album;
        album.nom = nom->text();
        if (const PlistValue* cles = a.value(QStringLiteral("KeyList"))) {
            if (!cles->isArray()) return refuser();
            album.aCles = true;
            for (const PlistValue& k : cles->items()) {
                const std::optional<long long> n = cle(k);
                if (!n) return refuser();
                album.cles.push_back(*n);
            }
        }
        b.albums_.push_back(std::move(album));
    }
    b.racine_ = std::move(racine);
    return b;
}

BibliothequeIPhoto::Photo BibliothequeIPhoto::photo(long long cle) const
{
    Photo p;
    if (!racine_) return p;
    const PlistValue* photos = racine_->value(QStringLiteral("Master Image List"), PlistValue::Kind::Dict);
    if (!photos) return p;
    const PlistValue* d = photos->value(QString::number(cle), PlistValue::Kind::Dict);
    if (!d) return p;
    p.trouvee = true;
    if (const PlistValue* t = d->value(QStringLiteral("Caption"), PlistValue::Kind::String)) p.titre = t->text();
    if (const PlistValue* c = d->value(QStringLiteral("ImagePath"), PlistValue::Kind::String)) p.chemin = c->text();
    return p;
}
