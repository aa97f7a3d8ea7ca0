// Resizing of the main window: the slide and the sonogram keep their 4:3 white sheets, centred in their grey
// surrounds, and inspector page 1 shares its height between its two lists.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "mainwindow/WinInfo.h"
#include "model/dict.h"

#include <algorithm>

void WinGen::placerFeuilles()
{
    const double s = std::min(fondGris.Width() / 1024.0, fondGris.Height() / 768.0);
    taillePlan[0] = int(1024.0 * s);
    taillePlan[1] = int(768.0 * s);
    const int w = taillePlan[0] - 1, h = taillePlan[1] - 1;
    fondBlanc.setBounds(fondGris.Left() + (fondGris.Width() - w) / 2, fondGris.Top() + (fondGris.Height() - h) / 2,
                        w, h);
    // The slide canvas covers its sheet less one pixel at the left and at the bottom, as in the design.
    cPlan.setBounds(fondBlanc.Left() + 1, fondBlanc.Top(), std::max(0, w - 1), std::max(0, h - 1));
}

void WinGen::placerFeuilleSonagramme()
{
    const int w = taillePlan[0] - 1, h = taillePlan[1] - 1;
    fondBlanc2.setBounds(fondGris1.Left() + (fondGris1.Width() - w) / 2,
                         fondGris1.Top() + (fondGris1.Height() - h) / 2, w, h);
    cSonagramme.setBounds(fondBlanc2.Left(), fondBlanc2.Top(), w, h);
}

void WinGen::placerListesInspecteur()
{
    // The two lists of inspector page 1 come with the inspector's pages; until then there is nothing to share.
    fw::Control* liste1 = control(QStringLiteral("ListBox1"));
    fw::Control* titre = control(QStringLiteral("StaticText94"));
    fw::Control* separateur = control(QStringLiteral("Separator9"));
    fw::Control* liste4 = control(QStringLiteral("ListBox4"));
    if (!liste1) return;
    const int h = (Height() - 509) / 2;
    liste1->setHeight(h);
    const int bas = liste1->Top() + liste1->Height();
    if (titre) titre->setTop(bas + 8);
    if (separateur && titre) separateur->setTop(titre->Top() + 11);
    if (liste4) {
        liste4->setTop(bas + 37);
        liste4->setHeight(h);
    }
}

void WinGen::Event_Resizing()
{
    const App& a = app();
    redimWindowEnCours = true;
    placerFeuilles();
    placerListesInspecteur();
    // No commit of the background picture is armed here: a change of the window's size moves no picture,
    // and a commit would add an undo step for nothing.
    placerFeuilleSonagramme();
    if (a.SonnaDisponible) cSonagramme.setBackdrop(nullptr);
    if (Visible()) {
        if (a.sonnaAffichage) {
            dict::modifZoomDiapo(0, 50);
            cSonagramme.Refresh();
        } else {
            dict::modifZoomDiapo(diapo, zoomDiapo.value);
            cPlan.Refresh();
        }
    }
    positionCurseur();
}

void WinGen::Event_Resized()
{
    const App& a = app();
    redimWindowEnCours = false;
    placerFeuilles();
    placerListesInspecteur();
    // The slide background pictures are rebuilt at the new scale by their painter's own code; the sonogram's
    // page backgrounds are made for the new size of its canvas.
    placerFeuilleSonagramme();
    if (a.SonnaDisponible) {
        enrSonaFond(cSonagramme.Width(), cSonagramme.Height());
        cSonagramme.setBackdrop(a.eyeScenario[4] ? a.sonaFond[SonagrammeEnCours] : nullptr);
    }
    if (WinInfoOpen && WinInfo::isOpen()) WinInfo::instance().docker();
    if (Visible()) dict::MAJAnnoFonctions(-1, -1);
    zoomDiapo.Refresh();
}
