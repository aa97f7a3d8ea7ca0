/*
 * Renders the open project to an 800 x 600 picture, saves it as a JPEG and saves a reduced copy
 * beside it. The target folder is prepared first, then the display mode in the shared AppState
 * picks the sonogram or the earliest valid slide. Rendering goes through the same dict lists and
 * shapes as the screen, so the shapes are rebuilt for the screen and the current view refreshed
 * afterwards, even when no picture was made.
 */
#include "model/QuickLook.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "model/Impression.h"
#include "model/dict.h"
#include "model/ProjectSchema.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace projet {

namespace {

// The folder as a real directory: a link or a file in its place is removed first.
bool preparerDossier(const fs::path& dossier)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a folder does not count as a directory
    // and is removed, not its target.
    const fs::file_status st = fs::symlink_status(dossier, ec);
    if (fs::exists(st) && !fs::is_directory(st)) fs::remove(dossier, ec);
    if (!fs::exists(fs::symlink_status(dossier, ec))) fs::create_directory(dossier, ec);
    // Errors of the steps above are not tested one by one; this last look at the disk decides.
    if (!fs::is_directory(fs::symlink_status(dossier, ec))) return false;
    fs::remove(dossier / "Preview.jpg", ec);
    fs::remove(dossier / "Thumbnail.jpg", ec);
    return true;
}

constexpr double kEchelle = 0.78125;  // min(800 / 1024, 600 / 768)

std::shared_ptr<fw::Picture> apercuPlan()
{
    AppState& a = etat();
    if (!a.dbProjet) return nullptr;
    auto rs = a.dbProjet->SQLSelect(QStringLiteral("select * from diapositives where ") +
                                          QLatin1String(kDiapositiveValide) + QStringLiteral(" order by debut ASC"));
    if (!rs || rs->EOF_()) return nullptr;
    // Fields are read by position, counted from 1, in a "select *": the column order of
    // diapositives matters here.
    const int id = rs->IdxField(1).IntegerValue();
    const double debut = rs->IdxField(6).DoubleValue();
    const int zoom = rs->IdxField(13).IntegerValue();
    a.eyeFct = 1;
    dict::MAJAnnoFonctions(kApercuLargeur, kApercuHauteur);
    const double z = dict::facteurZoom(zoom);
    dict::listeAnno(debut, id, debut);
    dict::listeFonctions(id);
    return renduPlan(debut, id, debut, dict::echelleDiapo(kEchelle, z), kApercuLargeur, kApercuHauteur, zoom);
}

std::shared_ptr<fw::Picture> apercuSonagramme()
{
    etat().eyeFct = 1;
    const auto& v = vueCommandes();
    // The view's hook may be unset; when present it runs before the lists and the rendering at
    // time 0.
    if (v.calculSonagramme) v.calculSonagramme(0.0, false);
    dict::listeAnno(0.0, 0, -1.0);
    dict::listeFonctions(0);
    dict::MAJAnnoFonctions(kApercuLargeur, kApercuHauteur);
    return renduSonagramme(0.0, 0, 0.0, kEchelle, kApercuLargeur, kApercuHauteur, 50);
}

}  // namespace

bool MAJQuicklook(const fw::FolderItem& dossier)
{
    if (!dossier.IsValid() || !preparerDossier(dossier.path())) return false;
    AppState& a = etat();
    const std::shared_ptr<fw::Picture> image = a.sonnaAffichage ? apercuSonagramme() : apercuPlan();

    bool ecrit = false;
    if (image) {
        const QString apercu = QString::fromStdString((dossier.path() / "Preview.jpg").string());
        const QString vignette = QString::fromStdString((dossier.path() / "Thumbnail.jpg").string());
        image->Graphics().end();  // the pixels complete before they are written
        ecrit = image->Save(apercu, QStringLiteral("JPEG"));
        // Both sides shrink by the same factor, 128 / 800 = 96 / 600 = 0.16, so nothing is
        // distorted.
        fw::Picture petite(kVignetteLargeur, kVignetteHauteur, 32);
        petite.Graphics().DrawPicture(*image, 0, 0, kVignetteLargeur, kVignetteHauteur, 0, 0, kApercuLargeur,
                                      kApercuHauteur);
        petite.Graphics().end();
        // Save stands left of && so that the thumbnail is still written when the preview failed.
        ecrit = petite.Save(vignette, QStringLiteral("JPEG")) && ecrit;
    }
    // The shapes go back to the screen's size whether or not a picture was made (a plan preview rebuilt them).
    dict::MAJAnnoFonctions(-1, -1);
    const auto& v = vueCommandes();
    if (!a.sonnaAffichage) {
        if (v.rafraichirPlan) v.rafraichirPlan();
    } else if (v.rafraichirSonagramme) {
        v.rafraichirSonagramme();
    }
    return ecrit;
}

}  // namespace projet
