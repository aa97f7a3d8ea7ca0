#include "mainwindow/playback/WinVideo.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "texts/tradMenuWinGen.h"

#include "framework/core/Numbers.h"
#include "framework/media/Movie.h"
#include "framework/ui/WindowOwner.h"

#include <algorithm>

namespace {

// The highest top edge a load or a move leaves the window at, below the menu bar's place.
constexpr int kHautMinimal = 35;

double tempsProjet() { return WinGen::SoundPlayerPosition(-1); }

}  // namespace

WinVideo::WinVideo() : fw::Window(fw::FrameFloating)
{
    setTitle(QString());
    setAccessibleTitle(tradMenuWinGen::Tmovie());
    setSize(225, 154);
    setMinWidth(64);
    setMinHeight(64);
    setResizeable(true);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);

    // No controller: the picture fills the window.
    MoviePlayer1.setBounds(0, 0, 225, 154);
    MoviePlayer1.setLocks(true, true, true, true);
    MoviePlayer1.setControllerVisible(false);
    MoviePlayer1.setAccessibleName(tradMenuWinGen::Tmovie());
    MoviePlayer1.Event_Play = [this] { MoviePlayer1_Play(); };
    MoviePlayer1.Event_Stop = [this] { MoviePlayer1_Stop(); };

    // Its keys act as in the main window (the space bar starts or pauses the project), Escape too.
    WinGen::servir(*this);
    setEscapeCloses(false);
    Resizing = [this] { Event_Resizing(); };
    Resized = [this] { Event_Resized(); };
    Moved = [this] { Event_Moved(); };
    Open = [] {
        if (etatExiste()) etat().videoAffichage = true;
    };
    Event_Close = [] {
        if (etatExiste()) etat().videoAffichage = false;
    };
}

int WinVideo::hauteurProportionnelle(int largeur, int hauteur, int w)
{
    if (largeur <= 0 || hauteur <= 0 || w <= 0) return 0;
    const double r = double(largeur) / double(w);
    return fw::toInt(double(hauteur) / r);
}

void WinVideo::chargementVideo(const fw::FolderItem& f)
{
    block = true;
    std::shared_ptr<fw::Movie> film = f.Exists() ? fw::Movie::Open(f.NativePath()) : nullptr;
    MoviePlayer1.setMovie(film);
    // The project's own sound plays; this player never makes a sound.
    MoviePlayer1.setVolume(0);
    largeur = film ? film->MovieWidth() : 0;
    hauteur = film ? film->MovieHeight() : 0;
    // The limits of an earlier live resize no longer hold for this movie.
    setMaxHeight(32000);
    setMinHeight(64);
    setMaxWidth(32000);
    AppState& a = etat();
    if (WinGen::isOpen()) fw::setOwner(*this, WinGen::instance());
    if (a.winVideoCoor[2] == 0) {
        if (largeur > 0 && hauteur > 0) setSize(largeur, hauteur);
        // The main window's own, first shown in its middle: never over its toolbar and palette at the
        // screen's corner, where the window system would leave it without a window manager.
        if (WinGen::isOpen() && !Visible()) {
            WinGen& g = WinGen::instance();
            setLeft(g.Left() + (g.Width() - Width()) / 2);
            setTop(g.Top() + (g.Height() - Height()) / 2);
        }
    } else {
        setLeft(Left() >= 0 ? a.winVideoCoor[0] : 0);
        setTop(Top() >= kHautMinimal ? a.winVideoCoor[1] : kHautMinimal);
        setSize(a.winVideoCoor[2], a.winVideoCoor[3]);
    }
    if (largeur > 0) setMaxWidth(largeur);
    block = false;
}

void WinVideo::Event_Resizing()
{
    if (block || largeur <= 0 || hauteur <= 0) return;
    const int h = hauteurProportionnelle(largeur, hauteur, Width());
    // Limits set in an order that never crosses (min above max), so the height lands on h at once.
    if (h >= MinHeight()) {
        setMaxHeight(h);
        setMinHeight(h);
    } else {
        setMinHeight(h);
        setMaxHeight(h);
    }
    setMaxWidth(largeur);
}

void WinVideo::Event_Resized()
{
    if (block) return;
    AppState& a = etat();
    a.winVideoCoor[2] = Width();
    a.winVideoCoor[3] = Height();
    if (!Visible()) Show();
}

void WinVideo::Event_Moved()
{
    if (block) return;
    const QPoint ici(Left(), Top());
    if (correction_ && *correction_ == ici) return;
    correction_.reset();
    AppState& a = etat();
    a.winVideoCoor[0] = ici.x();
    a.winVideoCoor[1] = ici.y();
    // What the user chose is stored; the window itself is brought back to the screen's corner.
    const QPoint corrige(std::max(ici.x(), 0), std::max(ici.y(), kHautMinimal));
    if (corrige == ici) return;
    correction_ = corrige;
    setLeft(corrige.x());
    setTop(corrige.y());
}

void WinVideo::MoviePlayer1_Play()
{
    // Never plays on its own: only while the project plays, and at the project's time.
    if (!gen::lecture()) MoviePlayer1.Stop();
    MoviePlayer1.setPosition(tempsProjet());
}

void WinVideo::MoviePlayer1_Stop()
{
    if (!gen::lecture()) return;
    // A project still playing starts it again at its time, unless that time lies at or past the movie's end:
    // there the movie stays on its last picture (started again it would only stop again, without end).
    const std::shared_ptr<fw::Movie> film = MoviePlayer1.Movie();
    if (!film || tempsProjet() >= film->Duration()) return;
    MoviePlayer1.Play();
}
