// The iPhoto page of the picture import window: the library read, its albums listed, an album's pictures
// listed when its row opens, a picture chosen by selecting its row.

#include "import/WinImage.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/threads/Thread.h"

std::optional<BibliothequeIPhoto> WinImage::LoadPictureDictionary()
{
    std::optional<BibliothequeIPhoto> lue;
    const fw::FolderItem fichier = BibliothequeIPhoto::fichierAlbums();
    // The library's file is named with what is wrong with it.
    switch (BibliothequeIPhoto::lire(fichier, lue)) {
    case BibliothequeIPhoto::Lecture::Ok:
        break;
    case BibliothequeIPhoto::Lecture::SansDossier:
        etat().messageAlert(erreurs::message(tradErreurs::TbibliothequeIntrouvable(), fichier, QString()),
                            QStringLiteral("(WinImage.LoadPictureDictionary:2)"), 0);
        break;
    case BibliothequeIPhoto::Lecture::SansFichier:
        etat().messageAlert(erreurs::message(tradErreurs::TbibliothequeIntrouvable(), fichier, erreurs::raisonFichier(fichier)),
                            QStringLiteral("(WinImage.LoadPictureDictionary:1)"), 0);
        break;
    case BibliothequeIPhoto::Lecture::PasUneListe:
        break;
    case BibliothequeIPhoto::Lecture::Malformee:
        etat().messageAlert(erreurs::message(tradErreurs::TbibliothequeMalformee(), fichier, QString()),
                            QStringLiteral("(WinImage.LoadPictureDictionary:3)"), 0);
        break;
    }
    return lue;
}

void WinImage::ShowPlaylists()
{
    if (!TheLib) return;
    const auto& albums = TheLib->albums();
    if (morceaux.size() < albums.size()) morceaux.resize(albums.size());
    if (morceauxNbr.size() < albums.size()) morceauxNbr.resize(albums.size(), -1);
    for (std::size_t a = 0; a < albums.size(); ++a) {
        const BibliothequeIPhoto::Album& album = albums[a];
        List1.AddFolder(album.aCles ? album.nom + QStringLiteral(" (") + QString::number(album.cles.size()) +
                                          QLatin1Char(')')
                                    : album.nom);
        // An album without a key list lists nothing: no entry of an earlier listing stays behind for it.
        morceaux[a] = album.cles;
        morceauxNbr[a] = int(album.cles.size()) - 1;
        fw::loopYield();
    }
}

void WinImage::List1_ExpandRow(int row)
{
    if (!TheLib) return;
    // The album's position: the album rows above it, whatever albums above are open.
    int a = 0;
    for (int r = 0; r < row; ++r)
        if (List1.RowDepth(r) == 0) ++a;
    if (a >= int(morceauxNbr.size()) || morceauxNbr[std::size_t(a)] < 0) return;
    for (int k = 0; k <= morceauxNbr[std::size_t(a)]; ++k) {
        const BibliothequeIPhoto::Photo p = TheLib->photo(morceaux[std::size_t(a)][std::size_t(k)]);
        List1.AddRow(p.trouvee ? p.titre : QString());
        if (p.trouvee && !p.chemin.isEmpty()) List1.setRowTag(List1.LastIndex(), fw::Variant(p.chemin));
        fw::loopYield();
    }
}

void WinImage::List1_Change()
{
    if (List1.ListCount() == 0 || List1.ListIndex() < 0) return;
    const fw::Variant tag = List1.RowTag(List1.ListIndex());
    if (tag.IsNull()) return;
    f = fw::FolderItem(tag.StringValue());
    if (f.Exists()) {
        Canvas2.Refresh();
        type = 1;
    } else {
        PushButton6.setEnabled(false);
    }
}
