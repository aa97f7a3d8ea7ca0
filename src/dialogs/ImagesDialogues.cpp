#include "dialogs/ImagesDialogues.h"

#include "framework/graphics/Picture.h"

#include <QString>

// The resources live in this static library: register them before the first read.
static void registerDialogPictures() { Q_INIT_RESOURCE(imagesDialogues); }

namespace ImagesDialogues {

namespace {

std::shared_ptr<fw::Picture> charger(const QString& nom)
{
    static const bool registered = (registerDialogPictures(), true);
    (void)registered;
    return fw::Picture::Open(QStringLiteral(":/pictures/") + nom);
}

}  // namespace

std::shared_ptr<fw::Picture> fondInit()
{
    static const std::shared_ptr<fw::Picture> fond = charger(QStringLiteral("fondinit.png"));
    return fond;
}

std::shared_ptr<fw::Picture> iconeApplication()
{
    static const std::shared_ptr<fw::Picture> icone = [] {
        auto pic = charger(QStringLiteral("icone-2.0.png"));
        const auto mask = charger(QStringLiteral("icone-2.0-Mask.png"));
        if (pic && mask) pic->ApplyMask(*mask);
        return pic;
    }();
    return icone;
}

}  // namespace ImagesDialogues
