// The palette's tools that make objects. A tool makes nothing itself: pressing it starts a drag whose type and
// payload name the object, with an outline of the object's size at the current scale centred on the pointer;
// the drop handler of the canvas it is released on makes the object where the outline's corner lies. The
// free-hand toggle starts no drag: it turns the plan's stroke recording on for one gesture.

#include "mainwindow/WinGen.h"

#include "mainwindow/EtatGen.h"
#include "texts/tradGeneral.h"

#include "framework/core/Numbers.h"
#include "framework/ui/DragDrop.h"

namespace {

// One drag source: its drag type and payload, and the outline's half-width and half-height in stored units
// (a half-width below 0 is that of the default text, 6 units a character).
struct Outil {
    fw::BevelButton WinGenPalette::*bouton;
    const char* type;
    const char* donnee;
    double a, b;
};

constexpr Outil kOutils[] = {
    {&WinGenPalette::BevelButton70, "creationAnno", "1", -1, 20},
    {&WinGenPalette::BevelButton71, "creationAnno", "2", 75, 50},
    {&WinGenPalette::BevelButton72, "creationAnno", "3", 75, 50},
    {&WinGenPalette::BevelButton73, "creationAnno", "4", 75, 50},
    {&WinGenPalette::BevelButton74, "creationAnno", "5", 75, 15},
    {&WinGenPalette::BevelButton75, "creationAnno", "6", 75, 75},
    {&WinGenPalette::BevelButton110, "creationAnno", "7", 5, 5},
    {&WinGenPalette::BevelButton111, "creationAnno", "8", 75, 50},
    {&WinGenPalette::BevelButton117, "creationAnno", "9", 75, 75},
    {&WinGenPalette::BevelButton112, "creationAnno", "10", 15, 15},
    {&WinGenPalette::BevelButton115, "creationAnno", "11", 50, 50},
    {&WinGenPalette::BevelButton119, "creationAnno", "12", 20, 20},
    {&WinGenPalette::BevelButton120, "creationAnno", "13", 5, 5},
    {&WinGenPalette::BevelButton97, "fonction", "1", 20, 20},
    {&WinGenPalette::BevelButton98, "fonction", "2", 20, 20},
};

}  // namespace

void WinGen::brancherOutilsCreation()
{
    for (const Outil& o : kOutils) {
        fw::BevelButton& b = palette.*(o.bouton);
        b.MouseDown = [this, &b, &o](int x, int y) {
            const double z = facteurZoom();
            const double a = o.a < 0 ? 6.0 * double(tradGeneral::TentrezTexte().size()) : o.a;
            const int xw = x + b.Left(), yw = y + b.Top();
            std::unique_ptr<fw::DragItem> item =
                NewDragItem(fw::toInt(xw - a * z), fw::toInt(yw - o.b * z), fw::toInt(2 * a * z),
                            fw::toInt(2 * o.b * z));
            item->setRawData(QString::fromLatin1(o.type), QByteArray(o.donnee));
            item->Drag();
            return true;
        };
    }
    // The guides: an empty outline; the canvas under the pointer shows the guide where it would be laid.
    const auto guide = [this](int element, const char* donnee) {
        return [this, element, donnee](int, int) {
            guideCreat[std::size_t(element)] = true;
            std::unique_ptr<fw::DragItem> item = NewDragItem(0, 0, 0, 0);
            item->setRawData(QStringLiteral("guide"), QByteArray(donnee));
            item->Drag();
            // The drag is over, dropped on a canvas or not: no guide is being placed any more.
            if (guideCreat[std::size_t(element)]) {
                guideCreat[std::size_t(element)] = false;
                cPlan.Refresh();
                cSonagramme.Refresh();
            }
            return true;
        };
    };
    palette.BevelButton89.MouseDown = guide(0, "1");
    palette.BevelButton90.MouseDown = guide(1, "2");

    palette.BevelButton118.Action = [this] {
        dessinMainLibre = palette.BevelButton118.Value();
        if (dessinMainLibre) gen::setPagePanel1(20);
    };
}
