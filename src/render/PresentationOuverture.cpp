// The presentation's opening and its way out. Opening fits the page of the view to the screen (beside the
// movie when the project's video is shown), puts the main window in full-screen mode so that its scale, shapes
// and backgrounds are taken from the presentation's canvas, and sets that canvas's backdrop. Leaving gives the
// main window back its pictures, shapes, guides, preferences, counter, play line and scroll at the play time,
// restarts the time line's backdrop drawing, and fades the window out (there are no window-server
// transitions here).

#include "render/WinPE.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/playback/WinVideo.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/media/Movie.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

WinPE::MiseEnPage WinPE::miseEnPage(QSize ecran, std::optional<QSize> film)
{
    MiseEnPage m;
    const int SW = ecran.width(), SH = ecran.height();
    // A movie of no width has no proportions: the page goes without it.
    if (film && film->width() <= 0) film.reset();
    if (film) {
        m.echelle = std::min((SW - 312) / 1024.0, (SH - 22) / 768.0);
        const int w = fw::toInt(1024 * m.echelle), h = fw::toInt(768 * m.echelle);
        // Centred, then 162 pixels right of the movie's column, but never past the screen's right edge.
        const int gauche = std::min(fw::toInt((SW - w) / 2.0 + 162), SW - w);
        m.canvas = QRect(gauche, fw::toInt((SH - 20 - h) / 2.0), w, h);
        const double r = film->width() / 300.0;
        m.hauteurFilm = fw::toInt(film->height() / r);
    } else {
        m.echelle = std::min(SW / 1024.0, (SH - 22) / 768.0);
        const int w = fw::toInt(1024 * m.echelle), h = fw::toInt(768 * m.echelle);
        m.canvas = QRect(fw::toInt((SW - w) / 2.0), fw::toInt((SH - 20 - h) / 2.0), w, h);
    }
    m.barre = QRect(0, SH - 20, SW, 20);
    return m;
}

void WinPE::ouvrir(bool sansVideo)
{
    WinGen* w = gen::fenetre();
    if (!w || !etatExiste()) return;
    AppState& a = etat();
    rendu_ = false;
    setOpacity(0.0);

    // On the main window's screen: the window takes that screen's size.
    QScreen* ecran = w->widget() && w->widget()->screen() ? w->widget()->screen() : QGuiApplication::primaryScreen();
    const QRect geo = ecran ? ecran->geometry() : QRect(0, 0, 1024, 768);
    setFullScreenScreen(ecran);
    setBounds(geo.x(), geo.y(), geo.width(), geo.height());

    const bool sona = a.sonnaAffichage;
    std::shared_ptr<fw::Movie> film;
    const bool video = !sansVideo && a.video && fw::textEquals(a.preferences[3], QStringLiteral("true"));
    if (video && a.cheminVideo.IsValid()) film = fw::Movie::Open(a.cheminVideo.NativePath());
    std::optional<QSize> tailleFilm;
    if (film) tailleFilm = QSize(film->MovieWidth(), film->MovieHeight());
    const MiseEnPage m = miseEnPage(geo.size(), tailleFilm);
    // A video that does not open, or has no picture, leaves the page without it.
    avecVideo_ = video && film && film->MovieWidth() > 0;

    fw::Canvas& canvas = canvasVue();
    canvas.setBounds(m.canvas.x(), m.canvas.y(), m.canvas.width(), m.canvas.height());
    if (avecVideo_) {
        fw::MoviePlayer& p = sona ? MoviePlayer2 : MoviePlayer1;
        p.setHeight(m.hauteurFilm);
        p.setMovie(film);
        p.setVolume(0);
    }
    Canvas1.setBounds(m.barre.x(), m.barre.y(), m.barre.width(), m.barre.height());

    // From here the scale, the shapes and the backgrounds are those of the canvas in use.
    w->PE = true;
    if (!sona) {
        // Backgrounds are composed when read, at the size of the canvas in use: the current slide's now.
        dict::MAJAnnoFonctions(-1, -1);
        const dict::Record* d = dict::dProprietes.find(w->diapo);
        const bool montre = d && d->integer(5) > 0 && d->boolean(4) && a.eyeScenario[4];
        canvas.setBackdrop(montre ? cachesProjet().imageFond[w->diapo] : nullptr);
    } else {
        w->enrSonaFond(canvas.Width(), canvas.Height());
        dict::MAJAnnoFonctions(canvas.Width(), canvas.Height());
    }
    // The page of the play time taken anew, with its backdrop on the presentation's canvas.
    w->SonagrammeEnCours = -1;
    w->calculSonagramme(-1.0, false);
    StaticText1.setText(WinGen::timeDoubleString(WinGen::SoundPlayerPosition(-1)));
}

void WinPE::rendreReglages()
{
    if (rendu_ || !etatExiste()) return;
    rendu_ = true;
    AppState& a = etat();
    if (WinGen* w = gen::fenetre()) {
        w->PE = false;
        gen::setCheckBox38(a.guidesPE);
    }
    a.preferences.set(4, a.preferencePE[0]);
    a.preferences.set(15, a.preferencePE[1]);
}

void WinPE::fermeture()
{
    // Already on its way out: a second Escape during the fade changes nothing.
    if (disparaitre()) return;
    WinGen* w = gen::fenetre();
    if (!w || !etatExiste()) {
        Close();
        return;
    }
    AppState& a = etat();
    objetsTemps::controleLecture(QStringLiteral("pause"));
    w->PE = false;
    const auto t = [] { return WinGen::SoundPlayerPosition(-1); };

    // The backgrounds and shapes for the main window's canvases again: the slide at the play time made current
    // in full, so that the main window's plan takes its background (the presentation's canvases had it), also
    // when the slide is the one made current in full screen and also in the sonogram, for the way back to the
    // slides.
    w->diapoFonction = true;
    w->MdiapoEnCours();
    if (a.sonnaAffichage) {
        w->enrSonaFond(w->cSonagramme.Width(), w->cSonagramme.Height());
        w->SonagrammeEnCours = -1;
        w->calculSonagramme(-1.0, false);
    }
    dict::MAJAnnoFonctions(-1, -1);
    rendreReglages();
    w->redessincPlan = true;
    (a.sonnaAffichage ? w->cSonagramme : w->cPlan).Refresh();
    w->cScenario.Refresh();
    w->positionCurseur();
    w->palette.StaticText1.setText(WinGen::Affcompteur(t()));

    // The time line's page turned to the play line when it lies outside the visible part; at zoom 1 there is
    // nothing to turn to, and without a duration no line to place.
    const int Wc = w->cScenario.Width();
    const int W = Wc * int(w->zoomScenario.value);
    w->curseurPosition[0] = w->curseurPosition[1];
    if (W > Wc && a.dureeMax > 0) {
        const double S = w->ScrollBar1.Value() * double(W - Wc) / 100.0;
        const int x = fw::toInt(t() * W / a.dureeMax - S);
        if (x > Wc || x < 0) {
            w->ScrollBar1.setValue(std::clamp(fw::toInt((x + S) * 100.0 / (W - Wc)), 0, 100));
            w->cScenario.Refresh();
        }
    }
    if (PagePanel1.Value() == 1 && a.videoAffichage && WinVideo::isOpen()) WinVideo::instance().setPosition(t());
    w->relancerMPictureCalcul();

    MoviePlayer1.Stop();
    MoviePlayer2.Stop();
    // A fade-in still under way would hold the window up against the fade-out.
    apparition.Mode = 0;
    disparition.Mode = 2;
}
