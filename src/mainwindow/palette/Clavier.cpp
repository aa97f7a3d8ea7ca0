// The keyboard dispatcher of the main window and the program's own set of what it reads and calls.

#include "mainwindow/palette/Clavier.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/playback/WinVideo.h"

#include "framework/ui/Gesture.h"
#include "framework/ui/Keyboard.h"

namespace clavier {

void raccourcis(const QString& touche, const Commandes& c)
{
    // The timing key of the quick-cursor assistant, whatever else is held.
    if (touche == QLatin1String("c") && c.appui(kC) && c.etapeCurseurRapide() == 3) c.tempsCurseurRapide();

    if (c.commande()) {
        if (c.appui(kRetour)) c.controleLecture(QStringLiteral("stop"));
        if (c.touche(kDroite)) c.marqueurSuivant();
        if (c.touche(kGauche)) c.marqueurPrecedent();
        c.synchroVideo();
        if (c.appui(kHaut) && c.sonagrammeDisponible() && !c.sonagrammeAffiche()) c.affSonagramme(true);
        if (c.appui(kBas) && c.sonagrammeAffiche()) c.affSonagramme(false);
        return;
    }
    if (c.option()) {
        if (c.touche(kDroite)) c.curseurSuivant();
        if (c.touche(kGauche)) c.curseurPrecedent();
        c.synchroVideo();
        return;
    }
    if (c.majuscule()) {
        if (!c.sonagrammeAffiche()) {
            if (c.touche(kDroite)) c.diapoSuivante();
            if (c.touche(kGauche)) c.diapoPrecedente();
        } else {
            if (c.touche(kDroite)) c.pageSonagramme(true);
            if (c.touche(kGauche)) c.pageSonagramme(false);
        }
        // Shift-Escape: the presentation without the project's video, this once.
        if (c.appui(kEchap) && !c.presentation()) c.pleinEcran(true);
        c.synchroVideo();
        return;
    }

    if (c.appui(kEspace)) c.controleLecture(c.enLecture() ? QStringLiteral("pause") : QStringLiteral("play"));
    for (int code : {kDroite, kGauche, kHaut, kBas})
        if (c.touche(code)) c.fleche(code);
    if (c.touche(kEffacer) || c.touche(kSupprimer)) c.effacer();
    // Any plain key ends a shape under construction; Escape opens the presentation only when none is.
    if (c.polygoneEnCours() > 0) c.finirPolygone();
    else if (c.bezierEnCours() > 0) c.finirBezier();
    else if (c.appui(kEchap) && !c.presentation()) c.pleinEcran(false);
}

}  // namespace clavier

clavier::Commandes WinGen::commandesClavier()
{
    clavier::Commandes c;
    // A key held on one of the window's controls (an arrow stepping a slider) is the control's, not the window's:
    // another key pressed meanwhile does not move the selection by it too.
    c.touche = [this](int code) {
        return fw::Keyboard::AsyncKeyDown(code) && !fw::Gesture::keyHeldByControl(fw::qtKeyForMacKeyCode(code)) &&
               !flecheCoupee(code);
    };
    c.appui = [](int code) { return fw::Keyboard::KeyPressed(code); };
    c.commande = [] { return fw::Keyboard::AsyncCommandKey(); };
    c.option = [] { return fw::Keyboard::AsyncOptionKey(); };
    c.majuscule = [] { return fw::Keyboard::AsyncShiftKey(); };
    c.etapeCurseurRapide = [this] { return curseurRapide; };
    c.videoAffichee = [] { return etat().videoAffichage; };
    c.sonagrammeDisponible = [] { return etat().SonnaDisponible; };
    c.sonagrammeAffiche = [] { return etat().sonnaAffichage; };
    c.enLecture = [this] { return lecture; };
    c.presentation = [this] { return PE; };
    c.polygoneEnCours = [this] { return polygoneEnCours; };
    c.bezierEnCours = [this] { return bezierEnCours; };
    c.tempsCurseurRapide = [] {
        if (!etat().editionVerrouillee()) objetsTemps::curseurRapide();
    };
    c.controleLecture = [](const QString& commande) { objetsTemps::controleLecture(commande); };
    c.marqueurSuivant = [] { objetsTemps::marqueurSuivant(); };
    c.marqueurPrecedent = [] { objetsTemps::marqueurPrecedent(); };
    c.curseurSuivant = [] { objetsTemps::curseurSuivant(); };
    c.curseurPrecedent = [] { objetsTemps::curseurPrecedent(); };
    c.diapoSuivante = [] { objetsTemps::diapoSuivante(); };
    c.diapoPrecedente = [] { objetsTemps::diapoPrecedente(); };
    c.pageSonagramme = [](bool suivante) { objetsTemps::SonaPageSuivantePrec(suivante); };
    c.affSonagramme = [](bool sonagramme) { objetsTemps::AffSonagramme(sonagramme); };
    // The video window follows the play position; it is not opened for it.
    c.synchroVideo = [] {
        if (etat().videoAffichage && WinVideo::isOpen()) WinVideo::instance().setPosition(objetsTemps::tempsLecture());
    };
    // The editing keys; a project locked for editing takes none of them.
    c.fleche = [this](int code) {
        if (!etat().editionVerrouillee()) clavier::fleche(*this, code);
    };
    c.effacer = [this] {
        if (!etat().editionVerrouillee()) clavier::effacer(*this);
    };
    c.finirPolygone = [this] {
        if (!etat().editionVerrouillee()) clavier::finirPolygone(*this);
    };
    c.finirBezier = [this] {
        if (!etat().editionVerrouillee()) clavier::finirBezier(*this);
    };
    c.pleinEcran = [](bool sansVideo) { objetsTemps::pleinEcran(sansVideo); };
    return c;
}

void WinGen::raccourcis(const QString& touche)
{
    // Keys a text field with the focus lets through (Up, Down, Escape...) are still its own.
    if (!etatExiste() || !etat().dbProjet || fw::Keyboard::textInputHasFocus()) return;
    if (!commandesClavier_) commandesClavier_ = std::make_shared<clavier::Commandes>(commandesClavier());
    clavier::raccourcis(touche, *commandesClavier_);
}

bool WinGen::Event_KeyDown(const QString& touche)
{
    // Another key than the arrows (a modifier alone never comes here) ends their run before it acts; arrows held
    // together move as one run.
    const bool fleche = touche.size() == 1 && touche.at(0).unicode() >= 28 && touche.at(0).unicode() <= 31;
    if (!fleche && !fw::Keyboard::KeyRepeating()) couperFleches();
    raccourcis(touche);
    return false;
}

void WinGen::toucheRelachee() { clavier::finFleches(*this); }

namespace {

constexpr std::array<int, 4> kFleches{clavier::kDroite, clavier::kGauche, clavier::kHaut, clavier::kBas};

}  // namespace

void WinGen::couperFleches()
{
    if (!flechesEnAttente) return;
    for (std::size_t i = 0; i < kFleches.size(); ++i)
        flechesCoupees[i] = fw::Keyboard::AsyncKeyDown(kFleches[i]) ? fw::Keyboard::KeyHold(kFleches[i]) : 0;
    clavier::finFleches(*this, true);
}

bool WinGen::flecheCoupee(int code) const
{
    for (std::size_t i = 0; i < kFleches.size(); ++i)
        if (kFleches[i] == code) return flechesCoupees[i] != 0 && fw::Keyboard::KeyHold(code) == flechesCoupees[i];
    return false;
}

void WinGen::brancherClavier()
{
    KeyDown = [this](const QString& touche) { return Event_KeyDown(touche); };
    // The undo step of a run of arrow moves, once the last arrow is let go.
    KeyUp = [this](const QString&) {
        toucheRelachee();
        return false;
    };
    // A press anywhere (another object chosen on the plan, a palette, another window) or a reader's ends the
    // arrows' run first.
    HoldsEnd = [this] { couperFleches(); };
    // A window left with an arrow still down hears no release: the run ends there.
    Deactivate = [this] {
        Event_Deactivate();
        clavier::finFleches(*this, true);
    };
}
