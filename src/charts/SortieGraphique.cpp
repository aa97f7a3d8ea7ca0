#include "charts/SortieGraphique.h"

#include "app/App.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenuWinGen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Dialogs.h"

#include <QPainter>

#include <algorithm>

namespace graphiques {

namespace {
std::shared_ptr<fw::Picture> image()
{
    auto& f = graphiqueCourant();
    return f ? f() : nullptr;
}
}  // namespace

std::function<std::shared_ptr<fw::Picture>()>& graphiqueCourant()
{
    static std::function<std::shared_ptr<fw::Picture>()> f;
    return f;
}

void imprimerGraphique()
{
    const auto pic = image();
    if (!pic || pic->Width() < 1 || pic->Height() < 1) return;
    auto job = fw::OpenPrinterDialog();
    if (!job) return;
    const QRect zone = job->painter().viewport();
    const double echelle = std::min(1.0, std::min(double(zone.width()) / pic->Width(), double(zone.height()) / pic->Height()));
    job->graphics().DrawPicture(*pic, 0, 0, int(pic->Width() * echelle), int(pic->Height() * echelle), 0, 0,
                                pic->Width(), pic->Height());
    job->Close();
}

void exporterGraphique()
{
    const auto pic = image();
    if (!pic) return;
    fw::SaveAsDialog d;
    d.SuggestedFileName = tradMenuWinGen::tf8() + QStringLiteral(".png");
    const auto f = d.ShowModal();
    if (!f) return;
    if (!pic->Save(f->NativePath(), QStringLiteral("PNG")))
        app().messageAlert(tradGeneral::Terreur() + QStringLiteral("1"), QStringLiteral("(App.exporterGraphique)"), 0);
}

}  // namespace graphiques
