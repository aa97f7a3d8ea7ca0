#include "startwindow/ouverture/Video.h"

#include "stores/AppState.h"
#include "startwindow/ouverture/ReglagesProjet.h"

#include "framework/db/Database.h"
#include "framework/io/FolderItem.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace projet {

namespace {

std::optional<QString> ligneInfo(int id)
{
    return etat().dbProjet ? lireInfo(*etat().dbProjet, id) : std::nullopt;
}

// The movie inside the package's VIDEO folder, by the last component of the stored text, so that a stored
// name can never reach outside the package.
fw::FolderItem dansVideo(const QString& texte)
{
    const QString nom = QFileInfo(QDir::fromNativeSeparators(texte)).fileName();
    if (nom.isEmpty()) return {};
    return fw::itemInside(etat().CheminProjet, QStringLiteral("VIDEO/") + nom);
}

}  // namespace

bool videoProjetOuvert()
{
    AppState& a = etat();
    const std::optional<QString> film = ligneInfo(98);
    if (!film || film->isEmpty()) return a.video;
    a.video = true;
    const QString son = ligneInfo(23).value_or(QString());
    if (son.isEmpty() || !QDir::isAbsolutePath(*film)) a.cheminVideo = dansVideo(*film);
    else a.cheminVideo = fw::FolderItem(*film);
    return a.video;
}

}  // namespace projet
