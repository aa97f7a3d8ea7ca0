#include "startwindow/ouverture/Images.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "stores/Erreurs.h"
#include "startwindow/WinOpen.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"

#include <QStringList>

namespace projet {

namespace {

constexpr int kVignette = 20;

// A picture file of the package's IMAGES folder, or an empty path when it would leave the package.
std::filesystem::path fichierImage(int id)
{
    return fw::itemInside(etat().CheminProjet, QStringLiteral("IMAGES/") + fw::Str(id) + QStringLiteral(".pct")).path();
}

}  // namespace

void progressionOuverture(int maximum, int valeur)
{
    if (!WinOpen::isOpen()) return;
    fw::ProgressBar& bar = WinOpen::instance().ProgressBar2;
    if (maximum >= 0) bar.setMaximum(maximum);
    if (valeur >= 0) bar.setValuePaced(valeur);
}

bool chargerImagesProjet(std::vector<int>* manquantes)
{
    AppState& a = etat();
    if (!a.dbProjet) return false;
    auto rs = a.dbProjet->SQLSelect(QStringLiteral("select id,largeur,hauteur from images"));
    if (!rs) return false;
    progressionOuverture(rs->RecordCount(), -1);
    for (int i = 1; i <= rs->RecordCount() && !rs->EOF_(); ++i) {
        progressionOuverture(-1, i);
        const int id = rs->IdxField(1).IntegerValue();
        const std::filesystem::path file = fichierImage(id);
        PictureRef pic = file.empty() ? nullptr : fw::Picture::Open(QString::fromStdString(file.string()));
        if (pic) {
            auto vignette = std::make_shared<fw::Picture>(kVignette, kVignette, 32);
            vignette->Graphics().DrawPicture(*pic, 0, 0, kVignette, kVignette, 0, 0, pic->Width(), pic->Height());
            a.image.set(id, std::move(pic));
            a.imageTumb.set(id, std::move(vignette));
        } else {
            a.image.remove(id);
            a.imageTumb.remove(id);
            if (manquantes) manquantes->push_back(id);
        }
        rs->MoveNext();
        fw::loopYield();
    }
    return true;
}

bool composerFonds()
{
    AppState& a = etat();
    cachesProjet().imageFond.clear();
    if (!a.dbProjet) return false;
    // Nothing is made here: a project of thousands of slides would hold 3.3 MB for each.
    return a.dbProjet->SQLSelect(QStringLiteral("select id from diapositives where 0")) != nullptr;
}

bool chargerImages()
{
    std::vector<int> manquantes;
    chargerImagesProjet(&manquantes);
    if (WinOpen::isOpen()) WinOpen::instance().bulleOuverture(3);
    composerFonds();
    if (manquantes.empty()) return true;
    // Each file with what is wrong with it: missing, no regular file (a FIFO is never read), out of the package
    // by a link, or no picture; these the project was changed outside. A picture too large to show is the
    // project's as it was: it goes under its own headline.
    QStringList dehors, tropGrandes;
    for (int id : manquantes) {
        const std::filesystem::path f = fichierImage(id);
        bool tropGrande = false;
        QString raison = erreurs::raisonImage(f.empty() ? fw::FolderItem() : fw::FolderItem(f), &tropGrande);
        if (raison.isEmpty()) raison = tradErreurs::TpasUneImage();  // unreadable a moment ago
        (tropGrande ? tropGrandes : dehors) << QStringLiteral("IMAGES/") + fw::Str(id) + QStringLiteral(".pct : ") + raison;
    }
    QStringList blocs;
    if (!dehors.isEmpty()) blocs << tradErreurs::TmodifieDehors() + QStringLiteral(" :\n") + dehors.join(QLatin1Char('\n'));
    if (!tropGrandes.isEmpty())
        blocs << tradErreurs::TimagesNonMontrees() + QStringLiteral(" :\n") + tropGrandes.join(QLatin1Char('\n'));
    etat().messageAlert(blocs.join(QStringLiteral("\n\n")), QString(), 1);
    return false;
}

}  // namespace projet
