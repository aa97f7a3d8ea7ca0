#include "stores/ImagesGardees.h"

#include "framework/shapes/ShapeCache.h"

#include <QByteArray>
#include <QtGlobal>

#include <atomic>

namespace imagesGardees {

namespace {
std::atomic<bool> gActives{true};
}

bool actives() { return gActives.load(std::memory_order_relaxed); }

void lireEnvironnement()
{
    const QByteArray v = qgetenv("ORV_SANS_IMAGES_GARDEES");
    // Unset, the framework's own setting is left as it is (a benchmark may have turned it off).
    if (!v.isEmpty() && v != "0") activer(false);
}

void activer(bool on)
{
    gActives.store(on, std::memory_order_relaxed);
    fw::setShapeKeeping(on);
}

}  // namespace imagesGardees
