#include "mainwindow/plan/ImagesPlan.h"

#include "framework/graphics/Picture.h"

#include <QString>

// The resources live in this static library: register them before the first read.
static void registerPlanPictures() { Q_INIT_RESOURCE(imagesPlan); }

namespace imagesPlan {

namespace {

std::shared_ptr<fw::Picture> charger(const QString& nom, const QString& masque = QString())
{
    static const bool registered = (registerPlanPictures(), true);
    (void)registered;
    auto pic = fw::Picture::Open(QStringLiteral(":/plan/") + nom);
    if (pic && !masque.isEmpty())
        if (const auto m = fw::Picture::Open(QStringLiteral(":/plan/") + masque)) pic->ApplyMask(*m);
    return pic;
}

}  // namespace

const std::shared_ptr<fw::Picture>& postIt()
{
    static const std::shared_ptr<fw::Picture> pic = charger(QStringLiteral("PostIt.png"));
    return pic;
}

std::shared_ptr<fw::Picture> multimedia(int type)
{
    static const std::shared_ptr<fw::Picture> symboles[3] = {
        charger(QStringLiteral("blanc1.png"), QStringLiteral("multiSon.png")),
        charger(QStringLiteral("blanc2.png"), QStringLiteral("multiVideo.png")),
        charger(QStringLiteral("blanc3.png"), QStringLiteral("multiImage.png")),
    };
    return type >= 1 && type <= 3 ? symboles[type - 1] : nullptr;
}

}  // namespace imagesPlan
