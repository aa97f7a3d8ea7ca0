#include "startwindow/ouverture/Images.h"

#include "app/App.h"
#include "app/Erreurs.h"
#include "startwindow/WinOpen.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "model/ProjectSchema.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>

namespace projet {

namespace {

constexpr int kVignette = 20;
constexpr int kFondW = 1040;
constexpr int kFondH = 790;

// A picture file of the package's IMAGES folder, or an empty path when it would leave the package.
std::filesystem::path fichierImage(int id)
{
    return fw::itemInside(app().CheminProjet, QStringLiteral("IMAGES/") + fw::Str(id) + QStringLiteral(".pct")).path();
}

std::array<std::uint8_t, 256> tableContraste(double x)
{
    std::array<std::uint8_t, 256> t{};
    for (int v = 0; v < 256; ++v) {
        const double r = 128.0 + (v - 128.0) * x;
        t[v] = static_cast<std::uint8_t>(std::clamp(fw::toInt(r), 0, 255));
    }
    return t;
}

}  // namespace

void progressionOuverture(int maximum, int valeur)
{
    if (!WinOpen::isOpen()) return;
    fw::ProgressBar& bar = WinOpen::instance().ProgressBar2;
    if (maximum >= 0) bar.setMaximum(maximum);
    if (valeur >= 0) bar.setValue(valeur);
}

std::shared_ptr<fw::Picture> changerContraste(const fw::Picture& source, double xr, double xg, double xb)
{
    std::shared_ptr<fw::Picture> p = source.Clone();
    if (xr == 1.0 && xg == 1.0 && xb == 1.0) return p;
    p->RGBSurface().Transform(tableContraste(xr), tableContraste(xg), tableContraste(xb));
    return p;
}

bool chargerImagesProjet(std::vector<int>* manquantes)
{
    App& a = app();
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

bool composerFonds(int largeurPlan, int hauteurPlan)
{
    App& a = app();
    if (!a.dbProjet) return false;
    auto rs = a.dbProjet->SQLSelect(QStringLiteral(
        "select imageX,imageY,image,imageW,imageH,imageWo,imageHo,couleurFond,id,zoom,imageVisible,contraste "
        "from diapositives where ") + QLatin1String(kDiapositiveValide));
    if (!rs) return false;
    const double r = std::min(largeurPlan / 1024.0, hauteurPlan / 768.0);
    progressionOuverture(rs->RecordCount(), -1);
    for (int i = 1; i <= rs->RecordCount() && !rs->EOF_(); ++i) {
        progressionOuverture(-1, i);
        const double s = dict::facteurZoom(rs->IdxField(10).IntegerValue()) * r;
        auto fond = std::make_shared<fw::Picture>(kFondW, kFondH, 32);
        fw::Graphics& g = fond->Graphics();
        g.ForeColor = fw::Color::FromText(rs->IdxField(8).StringValue());
        g.FillRect(0, 0, kFondW, kFondH);
        const int image = rs->IdxField(3).IntegerValue();
        if (image > 0 && rs->IdxField(11).BooleanValue()) {
            // A picture that did not load was named by the picture step; the slide shows its colour alone.
            if (const PictureRef& source = a.image[image]) {
                const double c = rs->IdxField(12).IntegerValue() / 100.0;
                // Factor 1 gives the same pixels: no copy of the picture then.
                const auto p = c == 1.0 ? source : changerContraste(*source, c, c, c);
                g.DrawPicture(*p, fw::toInt(rs->IdxField(1).IntegerValue() * s),
                              fw::toInt(rs->IdxField(2).IntegerValue() * s),
                              fw::toInt(rs->IdxField(4).IntegerValue() * s),
                              fw::toInt(rs->IdxField(5).IntegerValue() * s), 0, 0, rs->IdxField(6).IntegerValue(),
                              rs->IdxField(7).IntegerValue());
            }
        }
        a.imageFond.set(rs->IdxField(9).IntegerValue(), std::move(fond));
        rs->MoveNext();
        fw::loopYield();
    }
    return true;
}

bool chargerImages()
{
    std::vector<int> manquantes;
    chargerImagesProjet(&manquantes);
    if (WinOpen::isOpen()) WinOpen::instance().bulleOuverture(3);
    const QSize plan = dict::taillePlan();
    composerFonds(plan.width(), plan.height());
    if (manquantes.empty()) return true;
    // Each file with what is wrong with it: missing, no regular file (a FIFO is never read), out of the package
    // by a link, or no picture.
    QStringList lignes;
    for (int id : manquantes) {
        const std::filesystem::path f = fichierImage(id);
        const QString raison = erreurs::raisonFichier(f.empty() ? fw::FolderItem() : fw::FolderItem(f));
        lignes << QStringLiteral("IMAGES/") + fw::Str(id) + QStringLiteral(".pct : ") +
                      (raison.isEmpty() ? tradErreurs::TpasUneImage() : raison);
    }
    app().messageAlert(tradErreurs::TmodifieDehors() + QStringLiteral(" :\n") + lignes.join(QLatin1Char('\n')),
                       QString(), 1);
    return false;
}

}  // namespace projet
