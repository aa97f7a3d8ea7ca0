// The sonogram view of the main window: the page of a time prepared (WinGen.calculSonagramme), its backgrounds
// made for the canvas's size (WinGen.enrSonaFond), the pitch read-out, a polygon's box and times, and the
// canvas's events. What the model reads of this view is among the window's call points (WinGenModele.cpp).

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "sonogram/PagesSonagramme.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"
#include "render/WinPE.h"
#include "sonogram/PageSonagramme.h"
#include "sonogram/Spectre.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

#include <algorithm>

namespace {

// The canvas that shows the pages: the main window's, or in full screen the presentation's in use.
fw::Canvas& canvasMontre(WinGen& w)
{
    if (fw::Canvas* c = w.PE ? WinPE::canvasEnUsage() : nullptr) return *c;
    return w.cSonagramme;
}

double echelle(const fw::Canvas& c) { return std::min(c.Width() / 1024.0, c.Height() / 768.0); }

bool pointsEnListe(const QString& type, bool& bezier)
{
    bezier = fw::textEquals(type, QStringLiteral("bezier"));
    return bezier || fw::textEquals(type, QStringLiteral("polygone")) || fw::textEquals(type, QStringLiteral("dessin"));
}

}  // namespace

void WinGen::calculSonagramme(double t, bool flag)
{
    if (!etatExiste()) return;
    AppState& a = etat();
    bool repeint = false;
    fw::Canvas& canvas = canvasMontre(*this);
    const int W = canvas.Width();
    const int P = a.SonnaTaillePage;
    const double T = t == -1.0 ? dict::soundPlayerPosition(-1) : t;
    const int p = sonagramme::pageDuTemps(T, P);

    if (p != SonagrammeEnCours) {
        SonagrammeEnCours = p;
        if (a.sonnaAffichage) {
            pageMontree(true, p);
            const auto dates = sonagramme::datesPage(p, P);
            datesSonaEnCours[0] = dates[0];
            datesSonaEnCours[1] = dates[1];
            const double debut = dates[0], fin = dates[1];
            dict::listeAnno(t == -1.0 ? dict::soundPlayerPosition(-1) : t, 0, -1.0);
            dict::listeFonctions(0);

            // The sonogram annotations follow their times onto the page; point lists only where they overlap it.
            const double s = echelle(canvas);
            for (std::size_t i = 0; i < dict::annoListe.size(); ++i) {
                const int id = dict::annoListe[i];
                dict::Record* r = dict::aProprietes.find(id);
                if (r && fw::toInt(r->real(26)) == -1) {
                    sonagramme::placerAnnotation(*r, debut, W, P, s);
                    bool bezier = false;
                    if (pointsEnListe(r->text(10), bezier) && debut < r->real(9) && r->real(8) < fin) {
                        if (auto texte = sonagramme::recalerPoints(r->text(33), bezier, fw::toInt(r->real(4)))) {
                            r->setValue(33, *texte);
                            dict::createAnno(0, id, 50, false, false, -1, -1, -1);
                        }
                    }
                }
                fw::loopYield();
            }
            // Every function's box starts at its start time on this page (those off the page fall outside).
            for (std::size_t i = 0; i < dict::fonctionListe.size(); ++i) {
                if (dict::Record* f = dict::fProprietes.find(dict::fonctionListe[i]); f && P > 0 && s > 0)
                    f->setValue(33, ((f->real(18) - debut) * W) / P / s);
                fw::loopYield();
            }
            dict::MAJAnnoNoteSpecial();

            if (t == -1.0) {
                canvas.setBackdrop(a.eyeScenario[4] ? cachesSonagramme().sonaFond[p] : nullptr);
                // Playback crosses into the next page with its background ready.
                cachesSonagramme().sonaFond.prevoir(p + 1);
                canvas.Refresh();
                repeint = &canvas == &cSonagramme;
            }
        }
    }
    if (flag && !repeint) cSonagramme.Refresh();
}

void WinGen::enrSonaFond(int w, int h)
{
    if (!etatExiste()) return;
    FondsSonagramme& fonds = cachesSonagramme().sonaFond;
    fonds.construire(w, h);
    // The page of the play time is made ahead on the worker pool: the switch to the view finds it ready.
    fonds.prevoir(sonagramme::pageDuTemps(dict::soundPlayerPosition(-1), etat().SonnaTaillePage));
}

QString WinGen::affichageHauteur(int f) const { return sonagramme::affichageHauteur(f, hauteurNotes, hauteurNotesNum); }


sonagramme::ReglePage gen::reglePageSona()
{
    const int P = etatExiste() ? etat().SonnaTaillePage : 0;
    if (!WinGen::isOpen()) return {dict::datesSonaEnCours()[0], 1024, P, 1.0};
    const WinGen& w = WinGen::instance();
    return {w.datesSonaEnCours[0], w.cSonagramme.Width(), P, echelle(w.cSonagramme)};
}

void WinGen::MAJPolySonaScenario()
{
    if (!etatExiste()) return;
    dict::Record* r = dict::aProprietes.find(annoSelect);
    if (!r) return;
    const sonagramme::ReglePage regle = gen::reglePageSona();
    sonagramme::bornesPolygone(*r, regle.echelle, regle.taillePage, regle.largeur, regle.debut);
}

void WinGen::brancherSonagramme()
{
    memoireSonagramme_ = std::make_unique<plan::Memoire>();
    cSonagramme.Paint = [this](fw::Graphics& g) { cSonagramme_Paint(g); };
    palette.dessinSona.Event_Run = [this] { dessinSona_Run(); };
    // A press on the canvas holds the background drawings until the release.
    brancherSonagrammeEdition();
    // After the editing's: the release ends a free-hand stroke and resumes the background drawings.
    brancherSonagrammeSurvol();
    palette.buttonMacOSX1.MouseDown = [this](int, int) {
        palette.buttonMacOSX1.pressed = true;
        palette.buttonMacOSX1.Refresh();
        stopSona = true;
        return false;
    };
}
