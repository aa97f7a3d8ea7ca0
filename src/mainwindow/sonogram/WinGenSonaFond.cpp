// The sonogram's page backgrounds: every computed page scaled once to the size of the canvas that shows it, so
// that turning a page during playback only swaps the canvas's backdrop.

#include "mainwindow/WinGen.h"

#include "app/App.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

#include <cmath>

void WinGen::enrSonaFond(int largeur, int hauteur)
{
    App& a = app();
    if (!a.SonnaDisponible || a.imageSonagramme.size() <= 1) return;
    for (std::size_t p = 1;; ++p) {
        // The page count is read again before every page.
        const double page = a.SonnaTaillePage;
        const std::size_t n = page > 0 ? std::size_t(std::ceil(a.dureeMax / page)) : 0;
        if (p > n) break;
        a.sonaFond.resize(p + 1);
        auto fond = std::make_shared<fw::Picture>(largeur, hauteur, 32);
        const double f = a.SonnaFiltre;
        if (p < a.imageSonagramme.size() && a.imageSonagramme[p])
            fond->Graphics().DrawPicture(*a.imageSonagramme[p], 0, fw::toInt(-(f * 768.0)), largeur,
                                         fw::toInt(hauteur * (1.0 + f)), 0, 0, 1024, 768);
        a.sonaFond[p] = std::move(fond);
        fw::loopYield();
    }
}
