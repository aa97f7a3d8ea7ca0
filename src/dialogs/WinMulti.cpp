#include "dialogs/WinMulti.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/media/Movie.h"

#include <QGuiApplication>
#include <QScreen>

WinMulti::WinMulti() : fw::Window(fw::FrameFloating)
{
    setCloseButton(true);
    setSize(320, 240);
    // Its keys act as in the main window, on the main window's state.
    WinGen::renvoyerClavier(*this);
    Canvas1.setBounds(0, 0, 320, 240);
    Canvas1.setLocks(true, true, true, true);
    Canvas1.Paint = [this](fw::Graphics& g) {
        if (vue_.isNull()) return;
        g.DrawPicture(fw::Picture(vue_), 0, 0, Canvas1.Width(), Canvas1.Height(), 0, 0, vue_.width(), vue_.height());
    };
    Open = [this] {
        // The viewer takes the user's attention: playback pauses first.
        objetsTemps::controleLecture(QStringLiteral("pause"));
        if (App::exists()) app().AffWinMedia = true;
        charger();
    };
    Event_Close = [] {
        if (App::exists()) app().AffWinMedia = false;
    };
}

void WinMulti::charger()
{
    item_ = WinGen::isOpen() ? WinGen::instance().multiSelect[0] : 0;
    const dict::Record& m = dict::multiProprietes[item_];
    setTitle(m.text(11));
    vue_ = QImage();
    if (!App::exists() || m.empty()) return;
    // The file lives in the package's MEDIAS folder under the name the record keeps.
    const fw::FolderItem item = fw::itemInside(app().CheminProjet, QStringLiteral("MEDIAS/") + m.text(7));
    if (!item.IsValid()) return;
    const QString fichier = item.NativePath();
    if (m.integer(6) == 3)
        if (const auto picture = fw::Picture::Open(fichier)) vue_ = picture->image();
    if (vue_.isNull())
        if (auto film = fw::Movie::Open(fichier); film && film->HasVideo()) vue_ = film->FrameImageAt(0.0);
    if (vue_.isNull()) return;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const QSize place = ecran ? ecran->availableGeometry().size() * 0.9 : QSize(1024, 768);
    const QSize taille = vue_.size().scaled(place, Qt::KeepAspectRatio).boundedTo(vue_.size());
    setSize(taille.width(), taille.height());
}
