#include "mainwindow/playback/MyAppleRemote.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "render/WinPE.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class MediaKeyFilter : public QObject {
public:
    explicit MediaKeyFilter(MyAppleRemote& remote) : remote_(remote) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key that no widget takes travels up to the parents: look at it only where it was first sent, the
        // focus widget, or the window when nothing has the focus.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() && premierDestinataire(watched)) {
            const int bouton = MyAppleRemote::boutonDeTouche(static_cast<QKeyEvent*>(event)->key());
            if (bouton != 0 && remote_.ButtonPressed) return remote_.ButtonPressed(bouton);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool premierDestinataire(QObject* watched)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? watched == focus : static_cast<QWidget*>(watched)->isWindow();
    }

    MyAppleRemote& remote_;
};

}  // namespace

MyAppleRemote::MyAppleRemote() : ButtonPressed(&MyAppleRemote::boutonPresse) {}

bool MyAppleRemote::boutonPresse(int bouton)
{
    // Listening goes on after the main window closed: reaching for it now would make a new, empty one.
    if (!commandes::projetOuvert()) return false;
    switch (bouton) {
    case PlayPause:
        objetsTemps::controleLecture(gen::lecture() ? QStringLiteral("pause") : QStringLiteral("play"));
        return true;
    case Stop: objetsTemps::controleLecture(QStringLiteral("stop")); return true;
    case Suivant: objetsTemps::diapoSuivante(); return true;
    case Precedent: objetsTemps::diapoPrecedente(); return true;
    case Menu:
        // The menu button toggles the presentation.
        if (gen::presentation()) {
            if (WinPE::isOpen()) WinPE::instance().fermeture();
        } else {
            objetsTemps::pleinEcran();
        }
        return true;
    default: return false;
    }
}

MyAppleRemote::~MyAppleRemote() { stopListening(); }

bool MyAppleRemote::isRemoteAvailable() const { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

void MyAppleRemote::startListening()
{
    if (filter_ || !isRemoteAvailable()) return;
    filter_ = std::make_unique<MediaKeyFilter>(*this);
    QCoreApplication::instance()->installEventFilter(filter_.get());
}

void MyAppleRemote::stopListening()
{
    if (!filter_) return;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(filter_.get());
    filter_.reset();
}

int MyAppleRemote::boutonDeTouche(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause: return PlayPause;
    case Qt::Key_MediaNext: return Suivant;
    case Qt::Key_MediaPrevious: return Precedent;
    case Qt::Key_MediaStop: return Stop;
    // A remote's menu button reaches the window system as the menu key of multimedia keyboards.
    case Qt::Key_MenuKB: return Menu;
    default: return 0;
    }
}
