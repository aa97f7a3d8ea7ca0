#include "mainwindow/objects/WinMulti.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "stores/EcranPrincipal.h"
#include "controls/Images.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinGen.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/graphics/PngReader.h"
#include "framework/io/FolderItem.h"
#include "framework/media/Movie.h"

#include <QFile>

#include <algorithm>

namespace {

// The design's height: header 20, controller strip 16, bottom margin 1.
constexpr int kChrome = 37;
// Rows of the main screen a fitted window leaves free.
constexpr int kMarge = 45;

}  // namespace

WinMulti::WinMulti()
{
    // Its keys act as in the main window, Escape too (the full-screen presentation).
    setEscapeCloses(false);
    setTitle(QString());
    setAccessibleTitle(tradWinGen::TlecMulti());
    setSize(300, kChrome);
    setMinWidth(64);
    setMinHeight(20);
    setResizeable(false);
    setCloseButton(false);
    setMinimizeButton(false);
    setMaximizeButton(false);

    Canvas1.setBounds(4, 4, 13, 13);
    Canvas1.Paint = [this](fw::Graphics& g) { Canvas1_Paint(g); };
    Canvas1.MouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
    nommerFermeture(Canvas1);

    MoviePlayer1.setBounds(0, 20, 300, 16);
    MoviePlayer1.setLocks(true, true, true, true);
    MoviePlayer1.setControllerVisible(true);
    // The page's multimedia item it plays, alone in the window.
    MoviePlayer1.setAccessibleName(tradInspecteur::Tnav4());
    MoviePlayer1.setSpeaker(true);
    MoviePlayer1.setHasStepControls(true);

    Event_Open = [this] { WinMulti_Open(); };
    Event_Close = [this] { WinMulti_Close(); };
}

QSize WinMulti::taillePour(int type, int w, int h, QSize ecran)
{
    switch (type) {
    case 1:
        return {300, 35};
    case 2:
    case 3: {
        const int sw = ecran.width(), sh = ecran.height();
        if (w < sw && h + kChrome < sh - kMarge) return {w, h + kChrome};
        if (sw <= 0 || sh - kMarge <= 0) return {w, h + kChrome};
        const double r = std::max(double(w) / sw, double(h + kChrome) / double(sh - kMarge));
        return {fw::toInt(w / r), fw::toInt((h + kChrome) / r)};
    }
    default:
        return {300, kChrome};
    }
}

QPoint WinMulti::centrePour(QSize fenetre, QSize ecran)
{
    return {fw::toInt((ecran.width() - fenetre.width()) / 2.0), fw::toInt((ecran.height() - fenetre.height()) / 2.0)};
}

void WinMulti::WinMulti_Open()
{
    AppState& a = etat();
    a.AffWinMedia = true;
    const WinGen* g = gen::fenetre();
    item_ = g ? g->multiSelect[0] : 0;
    const dict::Record* r = dict::multiProprietes.find(item_);
    const int type = r ? r->integer(6) : 0;

    const QSize ecran = StartupHooks::tailleEcranPrincipal();
    if (type >= 1 && type <= 3) {
        const QSize t = taillePour(type, r->integer(8), r->integer(9), ecran);
        setSize(t.width(), t.height());
        MoviePlayer1.setControllerVisible(type != 3);
    }
    // Under the header, to the edges, one row above the bottom.
    MoviePlayer1.setBounds(0, 20, Width(), std::max(0, Height() - 21));
    const QPoint coin = centrePour(QSize(Width(), Height()), ecran);
    setLeft(coin.x());
    setTop(coin.y());

    // The item takes the user's attention: the project pauses (and stays paused when the window goes).
    if (gen::lecture()) objetsTemps::controleLecture(QStringLiteral("pause"));

    setTitle(r ? r->text(11) : QString());
    DoRefresh(true);

    if (!r) return;  // no item: nothing to play (its callers always name one)
    // The file is taken inside the package's MEDIAS folder only; one that is missing, leads out or does not
    // play is said, and the window stays with its title and an empty player.
    const QString chemin = r->text(7);
    const fw::FolderItem media = fw::itemInside(a.CheminProjet, QStringLiteral("MEDIAS/") + chemin);
    QString raison = chemin.isEmpty() ? tradErreurs::Tintrouvable() : erreurs::raisonFichier(media);
    std::shared_ptr<fw::Movie> film;
    if (raison.isEmpty()) {
        QString detail;
        bool imageAbimee = false;
        film = fw::Movie::Open(media.NativePath(), &detail, &imageAbimee);
        if (!film) {
            // The movie the drop made of a picture holds that picture as it is: its damage is a picture's.
            QFile fichier(media.NativePath());
            raison = imageAbimee || (fichier.open(QIODevice::ReadOnly) && fw::png::isPng(fichier.peek(8)))
                         ? tradErreurs::TpasUneImage()
                         : tradErreurs::TpasUnSon();
            erreurs::journal(QStringLiteral("WinMulti.Open"), 0, detail);
        }
    }
    if (!film) {
        a.messageAlert(erreurs::message(tradErreurs::TmediaIlisible(),
                                        erreurs::cheminDans(a.CheminProjet, QStringLiteral("MEDIAS/") + chemin), raison),
                       QStringLiteral("(WinMulti.Open)"), 1);
        return;
    }
    MoviePlayer1.setMovie(film);
    MoviePlayer1.Play();
}

void WinMulti::WinMulti_Close()
{
    if (etatExiste()) etat().AffWinMedia = false;
    // The movie goes with the window; the project's playback is not resumed.
    MoviePlayer1.Stop();
}

void WinMulti::Canvas1_Paint(fw::Graphics& g)
{
    peindreFermeture(g, Canvas1.Width(), Canvas1.Height());
}

bool WinMulti::Canvas1_MouseDown(int, int)
{
    Close();
    return false;
}
