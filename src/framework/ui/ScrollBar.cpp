/*
 * Puts a QScrollBar behind the range model and finds it an accessible name by geometry. Among the
 * shown siblings that are not scroll bars, the named one sharing the longest stretch of the bar's
 * long side lends its name, and without one the result is empty.
 */
#include "framework/ui/ScrollBar.h"

#include "framework/ui/Accessible.h"
#include "framework/ui/Window.h"

#include <QScrollBar>

#include <algorithm>

namespace fw {

ScrollBar::ScrollBar(fw::Window& window, const QString& name, int index)
    : RangeControl(window, name, index, new QScrollBar())
{
    geometryChanged();
}

QString ScrollBar::fallbackAccessibleName() const
{
    const auto* barre = qobject_cast<const QScrollBar*>(widget());
    if (!barre || !Window()) return {};
    const bool verticale = barre->orientation() == Qt::Vertical;
    const QRect r = bounds();
    const fw::Control* defile = nullptr;
    int meilleur = 0;
    for (int i = 0; i < Window()->ControlCount(); ++i) {
        const fw::Control* c = Window()->Control(i);
        if (c == this || c->Parent() != Parent() || !c->isShown() || dynamic_cast<const ScrollBar*>(c)) continue;
        const QRect b = c->bounds();
        // Its long side against the control's (a few pixels apart at most), along at least half its length.
        const int ecart = verticale ? std::min(std::abs(r.left() - (b.right() + 1)), std::abs(b.left() - (r.right() + 1)))
                                    : std::min(std::abs(r.top() - (b.bottom() + 1)), std::abs(b.top() - (r.bottom() + 1)));
        // Edges are inclusive, so this is one less than the pixels shared (0 to 99 beside 0 to 99
        // gives 99), and negative when the two are apart.
        const int commun = verticale ? std::min(r.bottom(), b.bottom()) - std::max(r.top(), b.top())
                                     : std::min(r.right(), b.right()) - std::max(r.left(), b.left());
        if (ecart > 4 || 2 * commun < (verticale ? r.height() : r.width()) || commun <= meilleur) continue;
        // Tested before meilleur is raised, so an unnamed neighbour does not keep out a named one
        // with a shorter overlap.
        if (c->accessibleName().isEmpty()) continue;
        defile = c;
        meilleur = commun;
    }
    return defile ? accessibility::scrollBarName(barre->orientation(), defile->accessibleName()) : QString();
}

}  // namespace fw
